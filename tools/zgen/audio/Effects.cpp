/*
 * Synthesises the game's short sound effects, with MakeEffect choosing a recipe by index. The
 * basic generators walk through time t, shape noise and tones with envelopes, and usually fade the
 * end and set the level last. Richer effects layer these results with MixInto or Concat and
 * normalise again, because a sum changes the level. Noise comes from fixed seeds, and filters and
 * oscillators carry state from sample to sample, so both the loop order and the order of random
 * draws shape the result.
 */
#include "audio/Effects.h"

#include <algorithm>
#include <cmath>

namespace zaudio {

namespace {

constexpr double R = kEffectRate;

// A gun report: a crack of bright noise over a short falling thump.
Samples Gunshot(std::uint32_t seed, double length, double thumpHz, double brightness)
{
    Samples s(SampleCount(length));
    Noise n(seed);
    OnePole lp, hp;
    Oscillator thump;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        // The crack and the body take separate draws from one noise source, so swapping the lines
        // would change the sound.
        double crack = n.Next() * AttackDecay(t, 0.0008, 0.012 * brightness);
        double body = lp.LowPass(n.Next(), 2500.0 * brightness, R) * AttackDecay(t, 0.001, 0.045);
        // The thump falls to 0.35 of its start: 170 Hz ends near 60 Hz.
        double boom = thump.Sine(ExpSweep(thumpHz, thumpHz * 0.35, t / length), R) * AttackDecay(t, 0.001, 0.05);
        double v = hp.HighPass(static_cast<float>(crack), 800.0, R) * 0.9 + body * 1.2 + boom * 1.1;
        // The gain comes before SoftClip, so it sets how hard the peaks are squashed. The loudness
        // is set afterwards by Normalize.
        s[i] = SoftClip(static_cast<float>(v * 1.6));
    }
    FadeEdges(s, 0.0, 0.01);
    Normalize(s, 0.9);
    return s;
}

// A blast: rumbling low noise with a falling cutoff, a deep boom and crackle.
Samples Explosion(std::uint32_t seed, double length, double boomHz, double brightness, double crackle)
{
    Samples s(SampleCount(length));
    Noise n(seed);
    OnePole lp1, lp2, hp;
    Oscillator boom;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        double f = t / length;
        double env = AttackDecay(t, 0.004, length * 0.28);
        // The square root makes the cutoff drop early: a quarter of the way through, the sweep is
        // already half done.
        double cutoff = ExpSweep(4000.0 * brightness, 180.0, std::sqrt(f));
        double rumble = lp2.LowPass(lp1.LowPass(n.Next(), cutoff, R), cutoff * 1.2, R) * 2.2;
        // Doubling f brings the boom to 0.4 of its pitch by half the length, so 55 Hz is down to
        // 22 Hz there.
        double low = boom.Sine(ExpSweep(boomHz, boomHz * 0.4, f * 2.0), R) * AttackDecay(t, 0.003, 0.25);
        double pop = 0.0;
        // The chance is per sample and fades to nothing: crackle 1.5 starts at 0.006. A hit takes
        // one more draw, so changing crackle also alters the noise that follows.
        if (n.Uniform() < crackle * (1.0 - f) * 0.004)
            pop = n.Next() * 3.0;
        // The high-pass runs on silent samples as well, so that a pop can ring out after its
        // single sample.
        double v = rumble * env + low * 1.3 + hp.HighPass(static_cast<float>(pop), 1500.0, R) * env;
        s[i] = SoftClip(static_cast<float>(v * 1.4));
    }
    // The fade is 0.3 of the length but at most 0.3 seconds: a 1.1 second blast would give 0.33
    // and is held to 0.3.
    FadeEdges(s, 0.0, std::min(0.3, length * 0.3));
    Normalize(s, 0.95);
    return s;
}

// A solid hit: a short thud with a metallic ring of a few inharmonic partials.
Samples Impact(std::uint32_t seed, double length, double ringHz, double metal)
{
    Samples s(SampleCount(length));
    Noise n(seed);
    OnePole lp;
    Oscillator a, b, c, thud;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        double knock = lp.LowPass(n.Next(), 1800.0, R) * AttackDecay(t, 0.0005, 0.02) * 2.0;
        double body = thud.Sine(ExpSweep(140.0, 60.0, t / length), R) * AttackDecay(t, 0.001, 0.06);
        // Ratios that are not whole numbers make it sound like struck metal instead of a musical
        // note. The metal value sets both level and ring: 1.0 decays over 0.12 seconds, 0.2 over
        // 0.048.
        double ring = (a.Sine(ringHz, R) + 0.6 * b.Sine(ringHz * 2.76, R) + 0.4 * c.Sine(ringHz * 5.4, R)) *
                      AttackDecay(t, 0.0005, 0.03 + 0.09 * metal) * metal * 0.5;
        s[i] = SoftClip(static_cast<float>((knock + body + ring) * 1.3));
    }
    FadeEdges(s, 0.0, 0.02);
    Normalize(s, 0.85);
    return s;
}

// Water: a slap followed by a hissing, bubbling wash.
Samples Splash(std::uint32_t seed, double length, double size)
{
    Samples s(SampleCount(length));
    Noise n(seed);
    StateVariable sv;
    OnePole lp;
    Oscillator bubble;
    double bubbleHz = 400.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        double f = t / length;
        double slap = lp.LowPass(n.Next(), 900.0 * size + 400.0, R) * AttackDecay(t, 0.002, 0.05 * size) * 2.5;
        // Run must come before sv.band is read, as it updates that output for this sample.
        sv.Run(n.Next(), ExpSweep(3500.0, 900.0, f), 1.2, R);
        double wash = sv.band * AttackHoldRelease(t, 0.03, length * 0.15, length * 0.8) * 1.5;
        // Now and then the bubble tone jumps to a new pitch between 300 and 1200 Hz and holds it
        // until the next jump.
        if (n.Uniform() < 0.0015)
            bubbleHz = 300.0 + n.Uniform() * 900.0;
        // Picking one of two levels at random for each sample roughens the tone. Its pitch rises
        // by up to half while it fades.
        double bub = bubble.Sine(bubbleHz * (1.0 + 0.5 * f), R) * 0.18 * (1.0 - f) * (n.Uniform() < 0.5 ? 1.0 : 0.6);
        s[i] = SoftClip(static_cast<float>(slap + wash + bub));
    }
    FadeEdges(s, 0.0, length * 0.3);
    Normalize(s, 0.8);
    return s;
}

// Rushing air: band-passed noise swept between two centre frequencies.
Samples Whoosh(std::uint32_t seed, double length, double fromHz, double toHz, double q, double attack)
{
    Samples s(SampleCount(length));
    Noise n(seed);
    StateVariable sv;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        double f = t / length;
        sv.Run(n.Next(), ExpSweep(fromHz, toHz, f), q, R);
        // Attack, hold and release add up to exactly the length, so no closing fade is needed:
        // 0.02 + 0.22 + 0.86 = 1.1. The attack must stay under 0.8 of the length, or the release
        // turns negative.
        double env = AttackHoldRelease(t, attack, length * 0.2, length - attack - length * 0.2);
        s[i] = static_cast<float>(sv.band * env * 2.0);
    }
    Normalize(s, 0.8);
    return s;
}

// A rocket motor igniting: a pop, then a roaring whoosh that fades away.
Samples MissileLaunch(std::uint32_t seed, double length, double pitch)
{
    // pitch moves only this sweep, so 0.8 gives 480 to 1920 Hz. The pop and the low roar below
    // keep their own pitch.
    Samples s = Whoosh(seed, length, 600.0 * pitch, 2400.0 * pitch, 0.9, 0.02);
    Samples pop = Gunshot(seed + 7, 0.12, 90.0, 0.6);
    MixInto(s, pop, 0, 0.7);
    Noise n(seed + 3);
    OnePole lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        s[i] += static_cast<float>(lp.LowPass(n.Next(), 300.0, R) * AttackDecay(t, 0.01, length * 0.35) * 1.6);
    }
    FadeEdges(s, 0.0, length * 0.3);
    Normalize(s, 0.85);
    return s;
}

// A tone with a pitch glide and an optional vibrato: blips, zaps, whistles.
Samples Glide(double length, double fromHz, double toHz, int wave, double attack, double decay, double vibratoHz = 0.0)
{
    Samples s(SampleCount(length));
    Oscillator o, lfo;
    OnePole lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        double hz = ExpSweep(fromHz, toHz, t / length);
        // The vibrato swings the pitch by 3 percent either way, on top of the glide.
        if (vibratoHz > 0.0)
            hz *= 1.0 + 0.03 * lfo.Sine(vibratoHz, R);
        // wave is 0 for sine, 1 for triangle and 2 for square, with any other value giving a saw.
        double v = wave == 0 ? o.Sine(hz, R) : wave == 1 ? o.Triangle(hz, R) : wave == 2 ? o.Square(hz, R) : o.Saw(hz, R);
        // Square and saw are rich in harmonics, so they are softened by a cutoff that follows the
        // pitch at four times its value.
        if (wave >= 2)
            v = lp.LowPass(static_cast<float>(v), hz * 4.0, R);
        s[i] = static_cast<float>(v * AttackDecay(t, attack, decay));
    }
    FadeEdges(s, 0.002, 0.02);
    // Returned without normalising, so callers set the level themselves or mix it with a gain.
    return s;
}

// Notes in a row (semitones above base), each a bell-like tone.
Samples Chime(const std::vector<int>& semis, double base, double spacing, double ring, int wave, double peak)
{
    // The last note starts at (n - 1) * spacing and lasts ring + spacing, so it ends exactly here.
    // Two notes with spacing 0.07 and ring 0.25 take 0.39 seconds.
    double length = spacing * static_cast<double>(semis.size()) + ring;
    Samples s(SampleCount(length));
    for (std::size_t k = 0; k < semis.size(); ++k) {
        // Twelve semitones double the frequency, so 7 above 660 Hz is about 989 Hz.
        double hz = base * std::pow(2.0, semis[k] / 12.0);
        Samples note(SampleCount(ring + spacing));
        // Declared inside the loop so that each note starts with fresh oscillators.
        Oscillator o1, o2, o3;
        for (std::size_t i = 0; i < note.size(); ++i) {
            double t = i / R;
            double v = wave == 0 ? o1.Sine(hz, R) + 0.35 * o2.Sine(hz * 2.0, R) + 0.15 * o3.Sine(hz * 3.01, R)
                                 : 0.6 * o1.Square(hz, R, 0.25) + 0.4 * o2.Triangle(hz * 2.0, R);
            note[i] = static_cast<float>(v * AttackDecay(t, 0.003, ring * 0.35));
        }
        MixInto(s, note, SampleCount(spacing * static_cast<double>(k)), 0.5);
    }
    FadeEdges(s, 0.0, 0.05);
    Normalize(s, peak);
    return s;
}

// A short mechanical click.
Samples Click(std::uint32_t seed, double hz, double decay, double peak)
{
    // The length is fixed, so decay has to stay well below 0.06 seconds or the click is cut short.
    Samples s(SampleCount(0.06));
    Noise n(seed);
    OnePole hp;
    Oscillator o;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = i / R;
        double v = hp.HighPass(n.Next(), 2000.0, R) * AttackDecay(t, 0.0003, decay * 0.5) +
                   o.Sine(hz, R) * AttackDecay(t, 0.0005, decay);
        s[i] = static_cast<float>(v);
    }
    FadeEdges(s, 0.0, 0.01);
    Normalize(s, peak);
    return s;
}

// Engine-like clunk with a hiss of air: docking and release of the tanker hose.
Samples Clunk(std::uint32_t seed, double hissLength, double hissFrom, double hissTo, bool clunkFirst)
{
    // The extra 0.3 seconds leaves room for both orders: a hiss delayed by 0.08, or a 0.25 second
    // clunk starting at 0.6 of the hiss.
    Samples s(SampleCount(hissLength + 0.3));
    Samples clunk = Impact(seed, 0.25, 320.0, 0.8);
    Samples hiss = Whoosh(seed + 1, hissLength, hissFrom, hissTo, 0.7, 0.05);
    if (clunkFirst) {
        MixInto(s, clunk, 0, 0.9);
        MixInto(s, hiss, SampleCount(0.08), 0.45);
    } else {
        MixInto(s, hiss, 0, 0.45);
        MixInto(s, clunk, SampleCount(hissLength * 0.6), 0.9);
    }
    Normalize(s, 0.8);
    return s;
}

Samples Concat(const Samples& a, const Samples& b, double overlapSeconds, double gainB)
{
    Samples s = a;
    // b starts overlapSeconds before a ends, or at 0 when a is shorter than that. A 0.06 second
    // click with overlap 0.03 puts b at 0.03. The two are summed there, with no crossfade.
    std::size_t at = a.size() > SampleCount(overlapSeconds) ? a.size() - SampleCount(overlapSeconds) : 0;
    s.resize(std::max(s.size(), at + b.size()), 0.0f);
    MixInto(s, b, at, gainB);
    return s;
}

Samples PlayerLost()
{
    Samples s = Explosion(1000, 2.6, 55.0, 1.2, 1.5);
    // The falling saw whine ends after 1.2 seconds, leaving the rest of the 2.6 second blast
    // alone.
    Samples whine = Glide(1.2, 1400.0, 180.0, 3, 0.005, 0.6, 6.0);
    MixInto(s, whine, 0, 0.35);
    Normalize(s, 0.95);
    return s;
}

Samples Touchdown()
{
    // Tyres bite the runway: a thump and a short rubbery squeal.
    Samples s = Impact(1007, 0.5, 180.0, 0.2);
    Samples squeal = Glide(0.35, 1900.0, 1500.0, 3, 0.01, 0.15, 23.0);
    Noise n(77);
    StateVariable sv;
    for (std::size_t i = 0; i < squeal.size(); ++i) {
        sv.Run(n.Next(), 2200.0, 3.0, R);
        // Half the saw tone is mixed with noise around 2200 Hz, so the squeal sounds scraped and
        // not purely pitched.
        squeal[i] = static_cast<float>(squeal[i] * 0.5 + sv.band * 0.6 * AttackDecay(i / R, 0.01, 0.12));
    }
    MixInto(s, squeal, SampleCount(0.02), 0.6);
    Normalize(s, 0.8);
    return s;
}

Samples GoodyShot()
{
    Samples s = Glide(0.55, 1800.0, 120.0, 3, 0.002, 0.25, 30.0);
    Samples pop = Impact(1026, 0.3, 900.0, 0.9);
    MixInto(s, pop, 0, 0.8);
    Normalize(s, 0.85);
    return s;
}

Samples BombOnLand()
{
    Samples s = Explosion(1031, 1.6, 45.0, 0.7, 0.6);
    Samples thud = Impact(1131, 0.4, 90.0, 0.1);
    // The thud goes in at full gain over a dull, low blast, so the hit stands out at the start.
    MixInto(s, thud, 0, 1.0);
    Normalize(s, 0.95);
    return s;
}

Samples BombDropped()
{
    // Release latch, then the first part of a falling whistle.
    Samples s = Click(1032, 600.0, 0.02, 0.6);
    Samples whistle = Glide(0.9, 2200.0, 1300.0, 0, 0.08, 0.5);
    s = Concat(s, whistle, 0.03, 0.4);
    Normalize(s, 0.6);
    return s;
}

Samples BailOut()
{
    // Canopy blows off with a pop, then wind rushes past the pilot.
    Samples pop = Gunshot(1038, 0.2, 120.0, 0.8);
    Samples wind = Whoosh(1138, 1.6, 500.0, 1400.0, 0.6, 0.15);
    Samples s = Concat(pop, wind, 0.12, 0.7);
    Normalize(s, 0.85);
    return s;
}

Samples FadeOutSweep()
{
    Samples s = Whoosh(1037, 0.9, 3000.0, 300.0, 1.5, 0.05);
    // As long as the whoosh and falling with it, so both end together.
    Samples tone = Glide(0.9, 880.0, 220.0, 0, 0.02, 0.4);
    MixInto(s, tone, 0, 0.25);
    Normalize(s, 0.55);
    return s;
}

} // namespace

// Seeds passed in the cases below are 1000 plus the index, and added layers often use 1100 plus
// it. Changing a seed changes the generated bytes.
Samples MakeEffect(int index)
{
    switch (index) {
    case 0: return PlayerLost();
    case 1: return Impact(1001, 0.30, 420.0, 0.7);
    case 2: return Impact(1002, 0.25, 610.0, 0.9);
    case 3: return Impact(1003, 0.35, 300.0, 0.5);
    case 4: return Impact(1004, 0.28, 780.0, 1.0);
    case 5: return Gunshot(1005, 0.16, 170.0, 1.0);
    case 6: return MissileLaunch(1006, 1.1, 1.0);
    case 7: return Touchdown();
    case 8: return Impact(1008, 0.22, 1250.0, 1.0);
    case 9: return Impact(1009, 0.20, 950.0, 0.8);
    case 10: return Impact(1010, 0.24, 1500.0, 1.0);
    case 11: return Impact(1011, 0.18, 700.0, 0.6);
    case 12: return Explosion(1012, 1.6, 60.0, 1.0, 1.0);
    case 13: return Explosion(1013, 1.9, 50.0, 0.8, 1.4);
    case 14: return Explosion(1014, 1.3, 70.0, 1.3, 0.8);
    case 15: return Explosion(1015, 2.2, 42.0, 0.9, 1.8);
    case 16: return Explosion(1016, 1.1, 80.0, 1.5, 0.6);
    case 17: return Explosion(1017, 1.7, 55.0, 1.1, 2.0);
    case 18: return Explosion(1018, 2.0, 48.0, 0.7, 1.2);
    case 19: return Gunshot(1019, 0.13, 260.0, 0.7);
    case 20: return MissileLaunch(1020, 0.9, 0.8);
    case 21: {
        Samples s = Impact(1021, 0.5, 240.0, 1.0);
        MixInto(s, Splash(1121, 0.5, 0.5), 0, 0.5);
        Normalize(s, 0.85);
        return s;
    }
    case 22: return Splash(1022, 1.3, 1.5);
    case 23: return Splash(1023, 1.1, 1.2);
    case 24: return Splash(1024, 0.6, 0.4);
    case 25: {
        Samples s = Chime({0, 7}, 660.0, 0.07, 0.25, 1, 0.6);
        return s;
    }
    case 26: return GoodyShot();
    case 27: return Chime({0, 4, 7, 12}, 784.0, 0.055, 0.4, 0, 0.7);
    case 28: return Clunk(1028, 0.9, 900.0, 400.0, true);
    case 29: return Clunk(1029, 0.7, 500.0, 1600.0, false);
    case 30: return Chime({0, 4, 7, 12, 16}, 523.25, 0.08, 0.7, 0, 0.7);
    case 31: return BombOnLand();
    case 32: return BombDropped();
    case 33: return Click(1033, 1200.0, 0.012, 0.6);
    case 34: {
        Samples s = Glide(0.05, 1900.0, 2300.0, 0, 0.002, 0.015);
        // Glide leaves its level unset, so this quiet blip is scaled here.
        Normalize(s, 0.3);
        return s;
    }
    case 35: return Chime({0, 4, 7, 12, 7, 12}, 392.0, 0.11, 0.6, 1, 0.75);
    // Twelve notes at 0.1 seconds and a 1.0 second ring make 2.2 seconds.
    case 36: return Chime({0, 4, 7, 12, 0, 5, 9, 17, 12, 16, 19, 24}, 392.0, 0.1, 1.0, 0, 0.8);
    case 37: return FadeOutSweep();
    case 38: return BailOut();
    // An unknown index gives a tenth of a second of silence, not an empty buffer.
    default: return Samples(SampleCount(0.1), 0.0f);
    }
}

} // namespace zaudio
