/*
 * Makes and shapes sound one sample at a time, then finishes whole buffers. Noise, filters and
 * oscillators carry their state from call to call, so each voice needs its own object and one call
 * per sample, in order. The envelope functions keep no state and depend on the time passed in
 * alone.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace zaudio {

float Noise::Next()
{
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

double Noise::Uniform()
{
    m_State = m_State * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the top 24 are used; dividing by 2^24
    // keeps the result below 1.
    return static_cast<double>(m_State >> 8) / 16777216.0;
}

int Noise::Below(int n)
{
    // Returns without drawing a number, so the noise sequence does not move on.
    if (n <= 1)
        return 0;
    return static_cast<int>(Uniform() * n) % n;
}

float OnePole::LowPass(float x, double cutoffHz, double rate)
{
    // exp is costly, so the coefficient is worked out again only on a change. 1000 Hz at 22050
    // gives about 0.248.
    if (cutoffHz != m_Cutoff || rate != m_Rate) {
        m_Cutoff = cutoffHz;
        m_Rate = rate;
        m_Coefficient = 1.0 - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0, rate * 0.49) / rate);
    }
    m_Low += static_cast<float>(m_Coefficient * (x - m_Low));
    return m_Low;
}

float OnePole::HighPass(float x, double cutoffHz, double rate)
{
    return x - LowPass(x, cutoffHz, rate);
}

void StateVariable::Run(float x, double cutoffHz, double q, double rate)
{
    double f = 2.0 * std::sin(kPi * std::clamp(cutoffHz, 5.0, rate * 0.2) / rate);
    double damp = 1.0 / std::max(q, 0.5);
    // The order matters: high uses the new low but the old band.
    low += static_cast<float>(f * band);
    high = static_cast<float>(x - low - damp * band);
    band += static_cast<float>(f * high);
}

double Oscillator::Step(double hz, double rate)
{
    double p = m_Phase;
    m_Phase += hz / rate;
    // floor also wraps a negative frequency back into [0, 1).
    m_Phase -= std::floor(m_Phase);
    return p;
}

float Oscillator::Sine(double hz, double rate)
{
    return static_cast<float>(std::sin(kTwoPi * Step(hz, rate)));
}

float Oscillator::Saw(double hz, double rate)
{
    return static_cast<float>(2.0 * Step(hz, rate) - 1.0);
}

float Oscillator::Square(double hz, double rate, double duty)
{
    return Step(hz, rate) < duty ? 1.0f : -1.0f;
}

float Oscillator::Triangle(double hz, double rate)
{
    double p = Step(hz, rate);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

double AttackDecay(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double AttackHoldRelease(double t, double attack, double hold, double release)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    if (t < attack + hold)
        return 1.0;
    double r = (t - attack - hold) / release;
    return r >= 1.0 ? 0.0 : 1.0 - r;
}

double Lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

double ExpSweep(double from, double to, double f)
{
    // Both ends must be non-zero with the same sign; 400 to 100 at f 0.5 gives 200.
    return from * std::pow(to / from, std::clamp(f, 0.0, 1.0));
}

std::size_t SampleCount(double seconds, int rate)
{
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

void Normalize(Samples& s, double peak)
{
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // Silence stays silent instead of dividing by zero.
    if (m <= 0.0f)
        return;
    float g = static_cast<float>(peak / m);
    for (float& v : s)
        v *= g;
}

void FadeEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds, int rate)
{
    std::size_t in = std::min(s.size(), SampleCount(fadeInSeconds, rate));
    std::size_t out = std::min(s.size(), SampleCount(fadeOutSeconds, rate));
    // The outermost samples become exactly 0. In a short buffer the two fades overlap and
    // multiply.
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void MixInto(Samples& dst, const Samples& src, std::size_t offset, double gain)
{
    if (offset >= dst.size())
        return;
    // The part past the end of dst is dropped; dst never grows.
    std::size_t n = std::min(src.size(), dst.size() - offset);
    for (std::size_t i = 0; i < n; ++i)
        dst[offset + i] += static_cast<float>(src[i] * gain);
}

float SoftClip(float x)
{
    return std::tanh(x);
}

} // namespace zaudio
