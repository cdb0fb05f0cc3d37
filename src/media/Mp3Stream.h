#pragma once
// Plays one MP3 song through the mixer's stream voice: libmpg123 decodes it
// on the game's thread (from MoviesTask, once a frame) into the mixer's ring
// of about 1.5 s, as stereo signed 16-bit samples at the file's own rate; the
// mixer converts them to the device's rate. Where the rate changes inside a
// file, the frames already queued keep their rate. At the end of the file it seeks back to the start, so the
// song loops, each pass as long as the song itself (the encoder's delay and
// padding left out); a pass that decodes nothing ends the loop instead of
// spinning.
// When decoding falls behind the mixer plays silence.
#include "media/MusicBackEnd.h"
#include "platform/Mixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpg123_handle_struct;

class Mp3Stream : public MusicBackEnd {
public:
    static constexpr double RingSeconds = 1.5;
    static constexpr int FullVolume = 256;

    Mp3Stream() = default;
    ~Mp3Stream() override;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // The mixer to play on; without one, the sound device's mixer is used.
    void SetMixer(std::shared_ptr<Mixer> mixer) { m_mixer = std::move(mixer); }

    int OpenMovieFile(const std::string& path) override;
    bool NewMovieFromFile() override;
    void CloseMovieFile() override;
    int GetMovieVolume() override { return FullVolume; }
    void SetMovieVolume(int volume) override;
    void StartMovie() override;
    void StopMovie() override;
    void MoviesTask() override;
    void DisposeMovie() override;

    // Decodes until the ring is full or the song has ended.
    void Fill();
    bool IsOpen() const { return m_handle != nullptr; }
    bool HasEnded() const { return m_ended; }
    long Rate() const { return m_rate; }
    std::uint64_t FramesDecoded() const { return m_framesDecoded; }
    int Loops() const { return m_loops; }

private:
    void CloseHandle();

    std::shared_ptr<Mixer> m_mixer;
    std::shared_ptr<Mixer> m_active; // the mixer of the current song
    mpg123_handle_struct* m_handle = nullptr;
    std::vector<std::int16_t> m_decode;
    long m_rate = 0;
    long m_pendingRate = 0; // a rate change the mixer could not take yet
    bool m_made = false;
    bool m_playing = false;
    bool m_ended = false;
    std::uint64_t m_framesSinceSeek = 0;
    std::uint64_t m_framesDecoded = 0;
    int m_loops = 0;
    int m_volume = FullVolume;
};
