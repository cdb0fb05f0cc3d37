#pragma once
// A band-limited sample-rate converter for interleaved stereo, on libsoxr.
// It pulls its input from a source function as it needs it and gives out
// exactly the frames asked for, so sound mixed at its own rate can go to a
// device at another without the images and aliases of an interpolation.
// Open and the destructor allocate and free (the game's thread); Read does
// not once it has run for a while (Prime runs it that while ahead), so the
// audio callback may call it.
#include <cstddef>

struct soxr;

class RateConverter {
public:
    // The input of a pull: up to `wanted` interleaved stereo frames at *data
    // (floats or 16-bit samples, as opened). Returning 0 ends the input: what
    // the converter still holds then comes out, and Read gives fewer frames.
    using Source = std::size_t (*)(void* state, const void** data, std::size_t wanted);

    enum class Input { Float, Int16 };
    // Short: a low-latency filter for sound effects, flat to 10 kHz at
    // 22050 Hz, holding an effect of that rate back by 9 ms at most; Long:
    // the steepest filter, for songs, which may lag.
    enum class Filter { Short, Long };

    // The most frames a source is asked for at a time.
    static constexpr std::size_t MaxPull = 128;
    // Every output buffer given to Read needs this many frames beyond those
    // asked for: libsoxr reads (never writes) 8 bytes past the end of the
    // output it fills, at every rate pair.
    static constexpr std::size_t SpareFrames = 1;

    RateConverter() = default;
    ~RateConverter();
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    // Output floats are in the input's units (16-bit input comes out at
    // -32768..32767, not scaled to 1).
    bool Open(double inputRate, double outputRate, Input input, Filter filter, Source source, void* state);
    bool IsOpen() const { return m_soxr != nullptr; }

    // Fills `frames` interleaved stereo float frames; fewer only when the
    // source has ended its input. `out` holds frames + SpareFrames frames.
    std::size_t Read(float* out, std::size_t frames);

    // Runs the converter on a second of silence, so that its buffers have
    // grown to their size before the audio callback reads it. Its output then
    // starts with its filter's delay of silence; where that matters (a song
    // that must start and change rate in time) leave it unprimed.
    void Prime();

private:
    static std::size_t Silence(void* state, const void** data, std::size_t wanted);

    soxr* m_soxr = nullptr;
    Source m_source = nullptr;
    void* m_state = nullptr;
};
