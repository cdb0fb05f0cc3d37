/*
 * Synthesises engine sounds that loop without a seam, from harmonic tones, filtered noise and slow
 * changes of level. MakeDrone picks a recipe, which adds its layers sample by sample into a buffer
 * of N samples and sets the level last. Frequencies either go through Grid or are written as
 * multiples of 0.5 Hz, and a new one must do the same or the loop will click.
 */
#include "audio/Drones.h"

#include <algorithm>
#include <cmath>

namespace zaudio {

namespace {

constexpr double R = kEffectRate;
const std::size_t N = SampleCount(kDroneSeconds);

// Snaps a frequency to the loop's grid so it repeats exactly over the loop.
double Grid(double hz)
{
    // For a 2 second loop, 43.7 Hz is 87.4 cycles, rounded to 87, giving 43.5 Hz. The lower limit
    // stops a very slow rate from rounding to 0, which would freeze the modulation.
    return std::max(0.5, std::round(hz * kDroneSeconds) / kDroneSeconds);
}

double Time(std::size_t i)
{
    return static_cast<double>(i) / R;
}

// A harmonic series on f0 with 1/k^tilt amplitudes and fixed random phases.
void AddHarmonics(Samples& s, double f0, int count, double tilt, double gain, std::uint32_t seed)
{
    Noise n(seed);
    // Snapped before multiplying, so the harmonics stay exact multiples of one base and also fit
    // the loop.
    f0 = Grid(f0);
    for (int k = 1; k <= count; ++k) {
        double hz = f0 * k;
        // Stops short of half the sample rate, above which a partial would fold back as a false
        // lower tone.
        if (hz > R * 0.45)
            break;
        double amp = gain / std::pow(static_cast<double>(k), tilt);
        double phase = n.Uniform() * kTwoPi;
        for (std::size_t i = 0; i < N; ++i)
            s[i] += static_cast<float>(amp * std::sin(kTwoPi * hz * Time(i) + phase));
    }
}

// Noise that repeats every loop: a fixed noise buffer filtered around the
// loop twice so the filter state at the seam is already settled.
Samples LoopNoise(std::uint32_t seed, double lowHz, double highHz)
{
    Noise n(seed);
    Samples white(N);
    for (float& v : white)
        v = n.Next();
    Samples out(N);
    OnePole lp1, lp2, hp;
    // The filters are not reset between passes, so the recorded third pass begins with the state
    // left by the last sample, just as the loop will play it.
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < N; ++i) {
            float v = lp2.LowPass(lp1.LowPass(white[i], highHz, R), highHz, R);
            v = hp.HighPass(v, lowHz, R);
            if (pass == 2)
                out[i] = v;
        }
    }
    Normalize(out, 1.0);
    return out;
}

// Periodic amplitude shape: pulses at rateHz with the given sharpness.
double Pulse(double t, double rateHz, double sharpness)
{
    // A cosine raised to the range 0 to 1, peaking at t = 0. A higher sharpness narrows the pulse:
    // the half-way value 0.5 becomes about 0.016 at sharpness 6.
    double c = 0.5 + 0.5 * std::cos(kTwoPi * Grid(rateHz) * t);
    return std::pow(c, sharpness);
}

Samples Propeller(std::uint32_t seed, double fireHz, double roughness)
{
    Samples s(N, 0.0f);
    AddHarmonics(s, fireHz, 48, 0.9, 1.0, seed);
    // Half the rate may fall off the grid and is snapped again: 43.5 Hz gives 21.75, which becomes
    // 22.
    AddHarmonics(s, fireHz * 0.5, 6, 1.0, 0.35, seed + 1);   // uneven cylinders
    Samples rasp = LoopNoise(seed + 2, 150.0, 2200.0);
    for (std::size_t i = 0; i < N; ++i) {
        double t = Time(i);
        double pop = Pulse(t, fireHz, 6.0);
        // These rates bypass Grid, but 0.5 and 1.5 Hz make one and three whole cycles in the loop.
        double sway = 1.0 + 0.08 * std::sin(kTwoPi * 0.5 * t) + 0.04 * std::sin(kTwoPi * 1.5 * t + 1.0);
        s[i] = static_cast<float>((s[i] * 0.35 + rasp[i] * pop * roughness) * sway);
    }
    Normalize(s, 0.6);
    return s;
}

Samples Jet(std::uint32_t seed, double whineHz, double roar)
{
    Samples s(N, 0.0f);
    Samples air = LoopNoise(seed, 60.0, 1400.0);
    Samples hiss = LoopNoise(seed + 1, 2500.0, 7000.0);
    Noise n(seed + 2);
    double w = Grid(whineHz);
    double p1 = n.Uniform() * kTwoPi, p2 = n.Uniform() * kTwoPi;
    for (std::size_t i = 0; i < N; ++i) {
        double t = Time(i);
        // The inner 3 Hz sine wobbles the phase, not the frequency value, and completes six
        // cycles, so the whine still meets itself at the seam.
        double whine = std::sin(kTwoPi * w * t + p1 + 0.6 * std::sin(kTwoPi * 3.0 * t)) * 0.18 +
                       std::sin(kTwoPi * Grid(w * 1.5) * t + p2) * 0.07;
        double swell = 1.0 + 0.1 * std::sin(kTwoPi * 0.5 * t);
        s[i] = static_cast<float>((air[i] * roar + hiss[i] * 0.15 + whine) * swell);
    }
    // Added after the swell, so this low hum stays steady.
    AddHarmonics(s, 55.0, 6, 1.2, 0.12, seed + 3);
    Normalize(s, 0.55);
    return s;
}

Samples Helicopter()
{
    Samples s(N, 0.0f);
    Samples air = LoopNoise(309, 80.0, 1800.0);
    for (std::size_t i = 0; i < N; ++i) {
        double t = Time(i);
        // The air never falls below 0.15 of its level between beats. The beat and the thump below
        // share 11.5 Hz, 23 beats per loop, and must change together.
        s[i] = static_cast<float>(air[i] * (0.15 + 0.85 * Pulse(t, 11.5, 10.0)));
    }
    AddHarmonics(s, 11.5, 20, 0.7, 0.35, 310);   // blade thump
    AddHarmonics(s, 92.0, 8, 1.0, 0.08, 311);    // gearbox
    for (std::size_t i = 0; i < N; ++i)
        s[i] += static_cast<float>(0.05 * std::sin(kTwoPi * Grid(1830.0) * Time(i)));
    Normalize(s, 0.6);
    return s;
}

Samples Blimp()
{
    Samples s(N, 0.0f);
    AddHarmonics(s, 8.0, 40, 0.8, 0.6, 410);     // slow putt-putt motor
    AddHarmonics(s, 48.0, 5, 1.5, 0.3, 411);     // hull hum
    Samples air = LoopNoise(412, 100.0, 900.0);
    for (std::size_t i = 0; i < N; ++i) {
        double t = Time(i);
        // The pulse moves motor and hum between 0.7 and 1.0, while the air is added outside it and
        // stays even.
        s[i] = static_cast<float>(s[i] * (0.7 + 0.3 * Pulse(t, 8.0, 3.0)) + air[i] * 0.12);
    }
    Normalize(s, 0.5);
    return s;
}

Samples Mine(std::uint32_t seed, double humHz, double warbleHz, double depth)
{
    Samples s(N, 0.0f);
    double c = Grid(humHz);
    double m = Grid(warbleHz);
    for (std::size_t i = 0; i < N; ++i) {
        double t = Time(i);
        double mod = depth * std::sin(kTwoPi * m * t);
        // The modulation is multiplied along with the harmonic number, so the first three partials
        // glide together. The fifth is left unmodulated and rubs against them.
        double v = std::sin(kTwoPi * c * t + mod) + 0.5 * std::sin(kTwoPi * 2.0 * c * t + 2.0 * mod) +
                   0.25 * std::sin(kTwoPi * 3.0 * c * t + 3.0 * mod) + 0.12 * std::sin(kTwoPi * 5.0 * c * t);
        double trem = 0.75 + 0.25 * std::sin(kTwoPi * Grid(warbleHz * 2.0) * t);
        s[i] = static_cast<float>(v * trem);
    }
    Samples fizz = LoopNoise(seed, 3000.0, 8000.0);
    for (std::size_t i = 0; i < N; ++i)
        s[i] += fizz[i] * 0.06f;
    Normalize(s, 0.45);
    return s;
}

Samples LateBoss()
{
    Samples s(N, 0.0f);
    AddHarmonics(s, 33.0, 30, 0.8, 1.0, 514);
    AddHarmonics(s, 49.5, 10, 1.0, 0.4, 515);
    Samples air = LoopNoise(516, 40.0, 600.0);
    for (std::size_t i = 0; i < N; ++i) {
        double t = Time(i);
        double throb = 0.6 + 0.4 * Pulse(t, 1.5, 2.0);
        // The sweep is added outside the throb and keeps its level between the three swells of a
        // loop.
        double sweep = 0.08 * std::sin(kTwoPi * Grid(740.0) * t + 3.0 * std::sin(kTwoPi * 0.5 * t));
        s[i] = static_cast<float>((s[i] * 0.4 + air[i] * 0.5) * throb + sweep);
    }
    Normalize(s, 0.6);
    return s;
}

} // namespace

Samples MakeDrone(int master)
{
    switch (master) {
    case 0: return Propeller(300, 38.0, 0.5);
    case 1: return Propeller(301, 43.5, 0.6);
    case 2: return Propeller(302, 49.0, 0.45);
    case 3: return Propeller(303, 56.5, 0.7);
    case 4: return Jet(304, 1620.0, 0.8);
    case 5: return Jet(305, 1380.0, 1.0);
    case 6: return Jet(306, 2150.0, 0.7);
    case 7: return Jet(307, 2640.0, 0.9);
    case 8: {
        Samples s = Propeller(308, 46.0, 0.5);
        Samples j = Jet(318, 1900.0, 0.8);
        // Both layers are N samples long, so one index serves for both.
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = 0.6f * s[i] + 0.5f * j[i];
        Normalize(s, 0.6);
        return s;
    }
    case 9: return Helicopter();
    case 10: return Blimp();
    case 11: return Mine(311, 110.0, 2.0, 1.5);
    case 12: return Mine(312, 82.5, 3.5, 2.5);
    case 13: return Mine(313, 146.5, 6.0, 3.5);
    case 14: return LateBoss();
    // An unknown master gives silence of full loop length.
    default: return Samples(N, 0.0f);
    }
}

} // namespace zaudio
