#pragma once
// The sound device: opens the SDL audio device and runs the game's own mixer
// from the audio callback. The game asks for a primary format (2 channels,
// 22250 Hz, 8 bits) and is told that format back, but the sound leaves the
// program better than that: as signed 16-bit stereo at the rate the device
// itself prefers, which the mixer works at (it converts every sound to it).
// The sound loaders create and duplicate their buffers on the mixer that
// GetDirectSound hands out; the device itself plays nothing.
#include "platform/Mixer.h"

#include <cstdint>
#include <memory>

class CDirectSound {
public:
    CDirectSound() = default;
    ~CDirectSound();
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;

    // The rate asked of a device that has no preference of its own.
    static constexpr int FallbackOutputRate = 48000;

    // Opens the device; the primary format takes 1 or 2 channels, 8
    // (unsigned) or 16 (signed) bits and 1..200000 Hz.
    bool Init(int channels, int samplesPerSecond, int bitsPerSample);
    // Makes the mixer without opening any device: nothing is heard and the
    // owner drives Mixer::Mix or Render itself (headless tools and tests).
    // The output is then 16-bit stereo at the given rate.
    bool InitWithoutDevice(int samplesPerSecond, int voiceCapacity = Mixer::DefaultVoiceCapacity);
    void Release();

    // The open mixer, null before Init and after Release.
    Mixer* GetDirectSound() const { return m_mixer.get(); }
    std::shared_ptr<Mixer> GetMixer() const { return m_mixer; }

    // The format the primary output was set to.
    const WaveFormat& GetPrimaryFormat() const { return m_primaryFormat; }
    // What the device is fed: 2 channels, 16 bits, at the mixer's rate.
    const WaveFormat& GetOutputFormat() const { return m_outputFormat; }
    bool HasDevice() const { return m_device != 0; }

    // Fills `length` bytes of the output format from the mixer (silence
    // without one): what the audio callback does. It keeps no state of its
    // own, so a test may call it while a device runs.
    void Render(std::uint8_t* stream, int length) const;

private:
    static void AudioCallback(void* userdata, std::uint8_t* stream, int length);
    static WaveFormat PcmFormat(int channels, int samplesPerSecond, int bitsPerSample);

    std::shared_ptr<Mixer> m_mixer;
    std::uint32_t m_device = 0;
    bool m_subsystemStarted = false;
    WaveFormat m_primaryFormat;
    WaveFormat m_outputFormat;
};
