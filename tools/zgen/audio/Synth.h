#pragma once
// Small deterministic synthesis kit for the generated sound effects, engine
// drones and songs: a seeded noise source, oscillators, filters and envelope
// shapes working on float buffers. Nothing here reads the clock or any global
// state, so the same calls always give the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zaudio {

constexpr int kEffectRate = 22050;   // sounds, speech and drones
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<float>;

// White noise from a 32-bit linear congruential generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_State(seed * 2654435761u + 12345u) {}
    float Next();                    // uniform in [-1, 1)
    double Uniform();                // uniform in [0, 1)
    int Below(int n);                // 0..n-1
private:
    std::uint32_t m_State;
};

// One-pole low-pass filter with a cutoff that may change per sample.
class OnePole {
public:
    float LowPass(float x, double cutoffHz, double rate);
    float HighPass(float x, double cutoffHz, double rate);
private:
    float m_Low = 0.0f;
    double m_Cutoff = -1.0, m_Rate = 0.0, m_Coefficient = 0.0; // last coefficient, reused while unchanged
};

// State-variable filter (low, band, high outputs) for resonant sweeps.
class StateVariable {
public:
    void Run(float x, double cutoffHz, double q, double rate);
    float low = 0.0f, band = 0.0f, high = 0.0f;
};

// Phase accumulator oscillator; phase in cycles [0, 1).
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : m_Phase(phase) {}
    double Step(double hz, double rate);   // returns the phase before the step
    float Sine(double hz, double rate);
    float Saw(double hz, double rate);     // naive saw, softened by callers' filters
    float Square(double hz, double rate, double duty = 0.5);
    float Triangle(double hz, double rate);
private:
    double m_Phase;
};

// Envelope shapes, t in seconds from the start of the note.
double AttackDecay(double t, double attack, double decay);   // exponential decay after a linear attack
double AttackHoldRelease(double t, double attack, double hold, double release);
double Lerp(double a, double b, double f);
double ExpSweep(double from, double to, double f);            // geometric sweep, f 0..1

// Buffer helpers.
std::size_t SampleCount(double seconds, int rate = kEffectRate);
void Normalize(Samples& s, double peak);
void FadeEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds, int rate = kEffectRate);
void MixInto(Samples& dst, const Samples& src, std::size_t offset, double gain);
float SoftClip(float x);

} // namespace zaudio
