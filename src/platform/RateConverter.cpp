#include "platform/RateConverter.h"

#include <soxr.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
constexpr double kEffectRate = 22050.0; // the rate of every sound file
} // namespace

RateConverter::~RateConverter()
{
    if (m_soxr)
        soxr_delete(m_soxr);
}

bool RateConverter::Open(double inputRate, double outputRate, Input input, Filter filter, Source source,
                         void* state)
{
    if (m_soxr) {
        soxr_delete(m_soxr);
        m_soxr = nullptr;
    }
    if (!(inputRate > 0.0) || !(outputRate > 0.0) || !source)
        return false;
    soxr_io_spec_t io = soxr_io_spec(input == Input::Int16 ? SOXR_INT16_I : SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    if (input == Input::Int16)
        io.scale = 32768.0; // keep the samples' own units
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1); // no threads of its own in the audio callback
    if (filter == Filter::Short) {
        // Flat (within 0.2 dB) to 10 kHz of a 22050 Hz effect, 16-bit
        // stopband, minimum phase so the sound is not held back for a linear
        // filter's pre-ringing; images of the last half kilohertz below the
        // input's Nyquist frequency are let through partly.
        quality = soxr_quality_spec(SOXR_16_BITQ | SOXR_MINIMUM_PHASE, 0);
        quality.passband_end = 0.86;
        quality.stopband_begin = 1.08;
        // The smallest transforms keep the blocks it works in short: an
        // effect sounds within 9 ms of its start, about 4.3 ms on average,
        // where the default sizes hold it back by up to 27 ms at 44.1 kHz.
        // Only from the effects' own rate: at some others (100 or 29000 Hz
        // to 48 kHz, say) libsoxr then reads or writes past its buffers;
        // from 22050 Hz it does not, to any device rate.
        if (inputRate == kEffectRate) {
            runtime.log2_min_dft_size = 8;
            runtime.log2_large_dft_size = 8;
        }
    }
    soxr_error_t error = nullptr;
    soxr_t made = soxr_create(inputRate, outputRate, 2, &error, &io, &quality, &runtime);
    if (!made || error)
        return false;
    if (soxr_set_input_fn(made, source, state, MaxPull) != nullptr) {
        soxr_delete(made);
        return false;
    }
    m_soxr = made;
    m_source = source;
    m_state = state;
    return true;
}

std::size_t RateConverter::Silence(void* /*state*/, const void** data, std::size_t wanted)
{
    static const std::array<float, 2 * MaxPull> zeros{}; // zero as 16-bit samples too
    *data = zeros.data();
    return std::min(wanted, MaxPull);
}

void RateConverter::Prime()
{
    if (!m_soxr || soxr_set_input_fn(m_soxr, &RateConverter::Silence, nullptr, MaxPull) != nullptr)
        return;
    constexpr std::size_t kLongestRead = 512;
    std::array<float, 2 * (kLongestRead + SpareFrames)> out;
    for (int i = 0; i < 100; ++i)
        Read(out.data(), 1 + (static_cast<std::size_t>(i) * 37) % kLongestRead); // the callback's uneven reads
    soxr_set_input_fn(m_soxr, m_source, m_state, MaxPull);
}

std::size_t RateConverter::Read(float* out, std::size_t frames)
{
    if (!m_soxr || !out)
        return 0;
    std::size_t done = 0;
    while (done < frames) {
        std::size_t n = soxr_output(m_soxr, out + 2 * done, frames - done);
        if (n == 0)
            break; // the input has ended and all of it is out
        done += n;
    }
    return done;
}
