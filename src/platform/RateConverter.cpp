#include "platform/RateConverter.h"

#include <soxr.h>

#include <algorithm>
#include <array>
#include <cstdint>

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
    soxr_quality_spec_t quality = soxr_quality_spec(filter == Filter::Short ? SOXR_LQ : SOXR_HQ, 0);
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1); // no threads of its own in the audio callback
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
    std::array<float, 2 * 512> out;
    for (int i = 0; i < 100; ++i)
        Read(out.data(), 1 + (static_cast<std::size_t>(i) * 37) % 512); // the callback's uneven reads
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
