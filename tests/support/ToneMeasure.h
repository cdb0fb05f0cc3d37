#pragma once
// Measures of a mixed signal for the sound tests: the amplitude of one
// frequency (a Goertzel filter over a whole window, so pick windows that hold
// whole cycles of the frequencies asked about) and the RMS level, both of one
// side of interleaved stereo 16-bit frames.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tone {

constexpr double kPi = 3.14159265358979323846;

// One side (0 left, 1 right) of `count` frames from frame `from`.
inline std::vector<double> Side(const std::vector<std::int16_t>& stereo, int side, std::size_t from, std::size_t count)
{
    std::vector<double> out;
    out.reserve(count);
    for (std::size_t f = from; f < from + count && 2 * f + 1 < stereo.size(); ++f)
        out.push_back(stereo[2 * f + static_cast<std::size_t>(side)]);
    return out;
}

// The peak amplitude of the component at `hz`.
inline double Amplitude(const std::vector<double>& x, double hz, double rate)
{
    const double w = 2.0 * kPi * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (double v : x) {
        const double s = v + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return std::sqrt(std::max(power, 0.0)) * 2.0 / static_cast<double>(x.size());
}

inline double Rms(const std::vector<double>& x)
{
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

inline double Db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

// 16-bit samples of a sine of `amplitude` at `hz`, `channels` alike.
inline std::vector<std::int16_t> Sine(double hz, double rate, std::size_t frames, double amplitude, int channels = 1)
{
    std::vector<std::int16_t> out;
    out.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        auto v = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(i) / rate)));
        for (int c = 0; c < channels; ++c)
            out.push_back(v);
    }
    return out;
}

} // namespace tone
