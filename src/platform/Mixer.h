#pragma once
// The game's own software mixer. It holds static sound buffers (PCM data
// loaded once, shared by any number of duplicates), each with its own play
// position, looping flag, volume, pan and playback rate, plus one stream
// voice that songs are fed into through a ring. Volumes and pans use the
// hundredths-of-a-decibel scale the game's sound code was written against:
// volume 0 is full, -10000 silent; pan -10000 is full left, 10000 full right,
// and attenuates only the far side.
//
// Buffers play sample for sample at their own rate (or the frequency they are
// given) on a bus of that rate; each bus, and the song, goes to the output
// rate through a band-limited converter (RateConverter), so nothing is
// interpolated by hand. A bus or song at the output rate is copied as it is.
//
// The sound device calls Mix from its audio callback; tests call it directly.
// Every change takes the mixer's lock; Mix neither allocates nor frees, but
// for the few blocks a song's converter takes in its first reads (it is not
// primed, so that a song starts, and changes rate, without a gap).
#include "platform/RateConverter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The format of a PCM buffer, as a wave file's "fmt " chunk gives it.
struct WaveFormat {
    std::uint16_t formatTag = 1; // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

class Mixer;

// One playable buffer (a master or a duplicate), DirectSound-buffer style.
// Move-only; the destructor releases it. It keeps its mixer alive, so a
// buffer may safely outlive the device that made it.
class SoundBuffer {
public:
    SoundBuffer() = default;
    ~SoundBuffer() { Release(); }
    SoundBuffer(SoundBuffer&& other) noexcept;
    SoundBuffer& operator=(SoundBuffer&& other) noexcept;
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    // A new buffer sharing this one's data, stopped at position 0 with the
    // volume, pan and frequency of a fresh buffer. Invalid on failure.
    SoundBuffer Duplicate() const;

    bool Play(bool looping);           // from the current position
    void Stop();                       // keeps the position
    void SetCurrentPosition(std::uint32_t bytes);
    std::uint32_t GetCurrentPosition() const; // in bytes
    void SetVolume(std::int32_t hundredthsDb); // clamped to -10000..0
    std::int32_t GetVolume() const;
    void SetPan(std::int32_t pan);             // clamped to -10000..10000
    std::int32_t GetPan() const;
    // 0 restores the buffer's own rate; others are held to 100..200000 Hz. A
    // rate that finds no free bus (more than MaxBuses rates at once) leaves
    // the frequency as it was.
    void SetFrequency(std::uint32_t hz);
    std::uint32_t GetFrequency() const;
    bool IsPlaying() const;
    bool IsLooping() const;
    std::uint32_t GetSize() const;             // data bytes
    WaveFormat GetFormat() const;

    void Release();

private:
    friend class Mixer;
    SoundBuffer(std::shared_ptr<Mixer> mixer, std::uint32_t id) : m_mixer(std::move(mixer)), m_id(id) {}

    std::shared_ptr<Mixer> m_mixer;
    std::uint32_t m_id = 0;
};

class Mixer : public std::enable_shared_from_this<Mixer> {
public:
    static constexpr int DefaultVoiceCapacity = 4096;
    static constexpr std::int32_t SilentVolume = -10000;
    static constexpr std::uint32_t MaxBufferBytes = 0x0FFFFFFF;
    static constexpr std::size_t ChunkFrames = 512;
    static constexpr int MaxBuses = 8; // rates playing at once
    static constexpr std::uint32_t MinFrequency = 100;
    static constexpr std::uint32_t MaxFrequency = 200000;

    // Create mixers with std::make_shared: buffers hold a reference.
    explicit Mixer(int outputRate = 22250, int voiceCapacity = DefaultVoiceCapacity);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int OutputRate() const { return m_outputRate; }

    // A static buffer of PCM data (format tag 1, 1 or 2 channels, 8-bit
    // unsigned or 16-bit signed little-endian, a rate of 1..200000 Hz).
    // Whole frames only; invalid for any other format, no data, or no voice.
    SoundBuffer CreateBuffer(const WaveFormat& format, const std::uint8_t* data, std::size_t bytes);
    // The same, but 16-bit samples at a 2-byte boundary are played where they
    // lie (on a little-endian machine) instead of copied: keeper is whatever
    // keeps the bytes alive (a MappedFile, say), held until the last buffer
    // on them is released. Any other data is copied as above, and keeper is
    // let go at once.
    SoundBuffer CreateBuffer(const WaveFormat& format, const std::uint8_t* data, std::size_t bytes,
                             std::shared_ptr<const void> keeper);

    // Mixes `frames` stereo frames (interleaved left, right) into out,
    // overwriting it, and advances every playing voice.
    void Mix(std::int16_t* out, std::size_t frames);

    // Number of voices currently playing (stream voice not counted).
    int PlayingVoices() const;
    int BufferCount() const;

    // ---- the stream voice (songs) ----
    // Makes a ring of `capacityFrames` stereo 16-bit frames at `rate` Hz,
    // empty, paused, at gain 1. Allocates here, never in Mix.
    bool StreamOpen(std::uint32_t rate, std::size_t capacityFrames);
    void StreamClose();
    bool StreamIsOpen() const;
    // The frames written from now on are at `rate`; those already queued
    // keep theirs. False while an earlier change still waits for its frames
    // to play out (ask again later), or for an invalid rate.
    bool StreamSetRate(std::uint32_t rate);
    // Copies up to `frames` interleaved stereo frames into the ring; returns
    // how many fitted.
    std::size_t StreamWrite(const std::int16_t* samples, std::size_t frames);
    std::size_t StreamQueued() const;  // frames waiting in the ring
    std::size_t StreamSpace() const;   // frames that still fit
    void StreamClear();                // drops what is queued
    void StreamSetGain(float gain);    // linear, 0 silent, 1 full
    void StreamPlay(bool playing);     // paused keeps what is queued
    bool StreamIsPlaying() const;
    std::uint64_t StreamUnderruns() const; // output frames played as silence (about, when converted)

    // Gain of a volume in hundredths of a decibel: 10^(mB/2000), 0 at -10000.
    static float GainOf(std::int32_t hundredthsDb);

private:
    friend class SoundBuffer;

    struct SharedData {
        const std::int16_t* samples = nullptr; // interleaved 16-bit: owned's, or the keeper's bytes
        std::vector<std::int16_t> owned;       // converted copy, when not played in place
        std::shared_ptr<const void> keeper;    // keeps borrowed samples alive
        std::uint32_t frames = 0;
        std::uint16_t channels = 1;
        std::uint32_t bytesPerFrame = 1;
        std::uint32_t byteSize = 0;
        WaveFormat format;
    };

    struct Voice {
        std::uint32_t generation = 0;
        bool used = false;
        bool playing = false;
        bool looping = false;
        std::shared_ptr<const SharedData> data; // held by the main thread's calls
        const SharedData* raw = nullptr;       // what Mix reads
        std::uint32_t position = 0;            // frames
        std::uint32_t frequency = 0;           // 0 = the data's own rate
        int bus = -1;                          // the bus of its rate
        std::int32_t volume = 0;
        std::int32_t pan = 0;
        float gainLeft = 1.0f;
        float gainRight = 1.0f;
    };

    // The voices of one rate, mixed at that rate and converted as a whole.
    struct Bus {
        Mixer* owner = nullptr;
        int index = 0;
        std::uint32_t rate = 0; // 0: never used
        int voices = 0;         // buffers on it, playing or not; 0: free for another rate
        std::unique_ptr<RateConverter> converter; // null at the output rate
        // 2 x RateConverter::MaxPull: the bus's frames at its own rate. Each
        // bus has its own, so a new bus's converter, primed outside the lock,
        // writes nothing the callback reads.
        std::vector<float> input;
    };

    Voice* Find(std::uint32_t id);
    const Voice* Find(std::uint32_t id) const;
    std::uint32_t Allocate(std::shared_ptr<const SharedData> data, int bus);
    static void UpdateGains(Voice& voice);
    void MixVoice(Voice& voice, float* accum, std::size_t frames);
    void MixVoicesOf(int bus, float* accum, std::size_t frames);
    void MixBuses(float* accum, std::size_t frames);
    void MixStream(float* accum, std::size_t frames);
    std::size_t CopyStream(float* accum, std::size_t frames);
    void SwitchStreamRate();
    static std::size_t PullBus(void* state, const void** data, std::size_t wanted);
    static std::size_t PullStream(void* state, const void** data, std::size_t wanted);
    std::unique_ptr<RateConverter> MakeStreamConverter(std::uint32_t rate);

    // The bus of a rate, made when none has it; -1 when every bus is taken.
    // Called without the lock; counts one more buffer on the bus.
    int AcquireBus(std::uint32_t rate);
    int FindBus(std::uint32_t rate) const; // with the lock held

    // Called by SoundBuffer.
    std::uint32_t DuplicateId(std::uint32_t id);
    void ReleaseId(std::uint32_t id);
    void SetFrequencyOf(std::uint32_t id, std::uint32_t hz);

    int m_outputRate;
    mutable std::mutex m_lock;
    std::vector<Voice> m_voices;
    std::vector<int> m_freeSlots;
    std::vector<float> m_accum;      // 2 x ChunkFrames, made at construction
    std::vector<float> m_converted;  // 2 x ChunkFrames (and a spare frame): a converter's output
    std::vector<std::int16_t> m_silence; // 2 x RateConverter::MaxPull zeros
    std::array<Bus, MaxBuses> m_buses;

    struct Stream {
        std::vector<std::int16_t> ring; // 2 x capacity samples
        std::size_t capacity = 0;
        std::size_t readIndex = 0;
        std::size_t count = 0;
        std::uint32_t rate = 0;
        std::unique_ptr<RateConverter> converter; // null at the output rate
        // A rate change waits for the frames queued before it.
        bool changePending = false;
        std::uint32_t nextRate = 0;
        std::size_t framesBeforeChange = 0;
        std::unique_ptr<RateConverter> nextConverter;
        std::unique_ptr<RateConverter> retired; // freed by the game's thread
        float gain = 1.0f;
        bool open = false;
        bool playing = false;
        std::uint64_t underruns = 0;
    } m_stream;
};
