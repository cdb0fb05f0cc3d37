/*
 * Composes a song from a table of moods and a seed, then mixes it sample by sample. RenderSong
 * takes tempo, key and chords from kMoods, has MakePhrase write three short phrases, and turns
 * scale degrees into pitches with DegreeMidi. The note and drum functions add into a Track whose
 * positions wrap, so tails at the end land in the opening bars. The lead has its own track for the
 * echo before it joins the mix; offset removal and limiting come last because they need the
 * finished sum. The random seeds depend only on category and index.
 */
#include "audio/Songs.h"
#include "audio/Mp3Encoder.h"
#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zaudio {

const char* const kMusicCategoryNames[kMusicCategoryCount] = {
    "Interface Songs",   "High Score Songs",  "Game Over Songs",   "Game Won Songs",    "Game Play Songs 1",
    "Game Play Songs 2", "Game Play Songs 3", "Game Play Songs 4", "Game Play Songs 5"};

namespace {

constexpr double R = kSongRate;

enum Lead { Square, Brass, Soft, Pulse };

struct Mood {
    double bpm;
    int root;                       // MIDI note of the key
    std::array<int, 7> scale;       // semitones of the seven degrees
    // Degrees count from 0, so {0, 4, 5, 3} in a major key is the I, V, vi, IV loop. Each set has
    // four entries, one per bar, and RenderSong repeats it.
    std::array<std::array<int, 4>, 3> progressions; // chord degrees per bar, one set per song
    int drums;                      // 0 none, 1 soft, 2 pop, 3 driving, 4 march
    Lead lead;
    int arp;                        // 0 none, 1 eighths, 2 sixteenths
    double targetSeconds;
    std::array<const char*, kSongsPerCategory> titles;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

const Mood kMoods[kMusicCategoryCount] = {
    // Interface: bright, heroic, mid tempo
    {112, 60, kMajor, {{{0, 4, 5, 3}, {0, 3, 4, 4}, {5, 3, 0, 4}}}, 2, Square, 1, 30,
     {"Blue Horizon", "Hangar Lights", "Wings Over The Bay"}},
    // High score: fanfare
    {126, 62, kMajor, {{{0, 3, 4, 0}, {0, 5, 3, 4}, {3, 4, 0, 0}}}, 4, Brass, 1, 26,
     {"Ace Of Aces", "Medal Parade", "Top Of The Board"}},
    // Game over: slow and sad
    {72, 57, kMinor, {{{0, 5, 2, 6}, {0, 3, 0, 4}, {5, 3, 0, 6}}}, 1, Soft, 0, 28,
     {"Grey Sea", "Last Patrol", "Empty Hangar"}},
    // Game won: majestic
    {96, 58, kMajor, {{{0, 5, 3, 4}, {3, 4, 2, 5}, {0, 3, 5, 4}}}, 4, Brass, 1, 32,
     {"History Restored", "Victory Roll", "Home Before Sunset"}},
    // Levels 0-5: jaunty early aviation
    {120, 65, kMajor, {{{0, 3, 0, 4}, {0, 5, 1, 4}, {3, 0, 4, 0}}}, 4, Pulse, 1, 30,
     {"Canvas And Wire", "Barnstormer", "Sunday Biplane"}},
    // Levels 6-11: swinging into the war years
    {128, 62, kMixolydian, {{{0, 6, 3, 0}, {0, 3, 6, 4}, {6, 3, 0, 0}}}, 2, Square, 1, 30,
     {"Propeller Swing", "Convoy Escort", "Tail Gunner"}},
    // Levels 12-17: darker, faster
    {136, 62, kDorian, {{{0, 3, 0, 6}, {0, 6, 5, 3}, {0, 2, 3, 3}}}, 3, Pulse, 2, 28,
     {"Jet Age", "Contrails", "Sound Barrier"}},
    // Levels 18-23: driving minor
    {144, 64, kMinor, {{{0, 5, 6, 0}, {0, 3, 6, 2}, {5, 6, 0, 0}}}, 3, Square, 2, 27,
     {"Afterburner", "Radar Lock", "Missile Alley"}},
    // Levels 24-29: intense, the Baron's own era
    {152, 57, kHarmonicMinor, {{{0, 3, 4, 0}, {0, 5, 3, 4}, {5, 4, 0, 4}}}, 3, Brass, 2, 26,
     {"Time Sifter", "Future Shock", "The Baron Rises"}},
};

// Note 69 is 440 Hz and 12 notes double the frequency, so 57 gives 220 Hz. Fractions are allowed.
double MidiHz(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Stereo buffer that wraps: a note running past the end continues at the
// start, so the song loops without a gap or a cut-off tail.
// Constant-power pan position, -1 left .. 1 right.
struct Pan {
    // The squares of the two gains add up to 1, so loudness holds as a sound moves across. The
    // centre gives about 0.707 on both sides, not 0.5.
    explicit Pan(double pan)
        : left(static_cast<float>(std::cos((pan + 1.0) * kPi / 4.0))),
          right(static_cast<float>(std::sin((pan + 1.0) * kPi / 4.0)))
    {
    }
    float left, right;
};

// Add sums into what is there, so parts may overlap freely and be rendered in whatever order. The
// length must be above zero, because the wrap divides by it.
struct Track {
    explicit Track(std::size_t n) : left(n, 0.0f), right(n, 0.0f) {}
    void Add(std::size_t at, float v, const Pan& pan)
    {
        std::size_t i = at % left.size();
        left[i] += v * pan.left;
        right[i] += v * pan.right;
    }
    std::vector<float> left, right;
};

// Level at t seconds into a note held for length seconds. The release scales whatever level the
// earlier stages give at that moment, so a note let go during its decay does not jump. The result
// is zero from length + release on, which is why callers render that much and no more.
double Adsr(double t, double length, double attack, double decay, double sustain, double release)
{
    double v;
    if (t < attack)
        v = t / attack;
    else if (t < attack + decay)
        v = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
        v = sustain;
    if (t > length)
        v *= std::max(0.0, 1.0 - (t - length) / release);
    return v;
}

void LeadNote(Track& tr, Lead lead, std::size_t at, double length, double midi, double vel, double panPos)
{
    const Pan pan(panPos);
    const double release = lead == Soft ? 0.3 : 0.1;
    // The release is rendered past the nominal length, so a note overlaps the start of the next
    // one.
    std::size_t n = static_cast<std::size_t>((length + release) * R);
    Oscillator o1, o2, lfo;
    OnePole lp;
    double hz = MidiHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        double t = i / R;
        // Vibrato waits 0.18 s, which leaves short notes steady. The lfo is not advanced before
        // then, so its cycle starts with the vibrato. A depth of 0.006 is about 10 cents either
        // way.
        double vib = t > 0.18 ? 1.0 + 0.006 * lfo.Sine(5.5, R) : 1.0;
        double v = 0.0, cutoff = 4000.0;
        switch (lead) {
        // The second oscillator runs 0.3 percent sharp, so the two drift in and out of step: at
        // 440 Hz they beat about 1.3 times a second.
        case Square: v = o1.Square(hz * vib, R, 0.5) * 0.5 + o2.Square(hz * vib * 1.003, R, 0.5) * 0.3;
            cutoff = 2500.0 + 2500.0 * std::exp(-t * 6.0); break;
        case Pulse: // a quarter-duty pulse averages -0.5: centred, so no note carries an offset
            v = (o1.Square(hz * vib, R, 0.25) + 0.5) * 0.6; cutoff = 3000.0 + 3000.0 * std::exp(-t * 8.0); break;
        case Brass: v = o1.Saw(hz * vib, R) * 0.45 + o2.Saw(hz * vib * 0.997, R) * 0.35;
            cutoff = 600.0 + 3400.0 * std::min(1.0, t / 0.06) * (0.6 + 0.4 * std::exp(-t * 3.0)); break;
        case Soft: v = o1.Triangle(hz * vib, R) * 0.7 + o2.Sine(hz * 2.0, R) * 0.15; cutoff = 3000.0; break;
        }
        double env = lead == Soft ? Adsr(t, length, 0.04, 0.2, 0.7, release)
                                  : Adsr(t, length, 0.008, 0.12, 0.65, release);
        tr.Add(at + i, static_cast<float>(lp.LowPass(static_cast<float>(v), cutoff, R) * env * vel), pan);
    }
}

void BassNote(Track& tr, std::size_t at, double length, double midi, double vel)
{
    const Pan pan(0.0);
    std::size_t n = static_cast<std::size_t>((length + 0.06) * R);
    Oscillator o1, o2;
    OnePole lp;
    double hz = MidiHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        double t = i / R;
        // The sine sits an octave below the note and gives it weight, while the falling cutoff,
        // from 1120 towards 220 Hz, lets only the start of the saw through brightly.
        double v = o1.Saw(hz, R) * 0.6 + o2.Sine(hz * 0.5, R) * 0.5;
        double cutoff = 220.0 + 900.0 * std::exp(-t * 12.0);
        double env = Adsr(t, length, 0.004, 0.15, 0.75, 0.06);
        tr.Add(at + i, static_cast<float>(lp.LowPass(static_cast<float>(v), cutoff, R) * env * vel), pan);
    }
}

// Each chord tone is a pair of saws tuned slightly apart, placed left, centre and right. The 0.5 s
// release runs into the next bar while that bar's chord takes 0.35 s to rise, so chords
// cross-fade.
void PadChord(Track& tr, std::size_t at, double length, const std::array<double, 3>& midis, double vel)
{
    std::size_t n = static_cast<std::size_t>((length + 0.5) * R);
    for (int k = 0; k < 3; ++k) {
        Oscillator a(0.13 * k), b(0.41 * k);
        OnePole lp1, lp2;
        double hz = MidiHz(midis[static_cast<std::size_t>(k)]);
        const Pan pan((k - 1) * 0.5);
        for (std::size_t i = 0; i < n; ++i) {
            double t = i / R;
            double v = a.Saw(hz * 1.004, R) + b.Saw(hz * 0.996, R);
            v = lp2.LowPass(lp1.LowPass(static_cast<float>(v), 1300.0, R), 1600.0, R);
            double env = Adsr(t, length, 0.35, 0.3, 0.8, 0.5);
            tr.Add(at + i, static_cast<float>(v * env * vel * 0.25), pan);
        }
    }
}

void Pluck(Track& tr, std::size_t at, double midi, double vel, double panPos)
{
    const Pan pan(panPos);
    std::size_t n = static_cast<std::size_t>(0.3 * R);
    Oscillator o1, o2;
    double hz = MidiHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        double t = i / R;
        double v = o1.Triangle(hz, R) * 0.7 + o2.Sine(hz * 2.0, R) * 0.3;
        // The 2 ms ramp keeps the start from clicking. By the cut at 0.3 s the decay is down to
        // about 1.5 percent, so the end needs no fade.
        tr.Add(at + i, static_cast<float>(v * std::exp(-t * 14.0) * std::min(1.0, t / 0.002) * vel), pan);
    }
}

void Kick(Track& tr, std::size_t at, double vel)
{
    const Pan pan(0.0);
    std::size_t n = static_cast<std::size_t>(0.3 * R);
    Oscillator o;
    for (std::size_t i = 0; i < n; ++i) {
        double t = i / R;
        // The pitch drops from 155 Hz towards 45 Hz, which makes the thump. The constant 0.4
        // during the first 3 ms adds the click of the beater; the small offset it leaves is taken
        // out at the end of RenderSong.
        double hz = 45.0 + 110.0 * std::exp(-t * 30.0);
        double v = o.Sine(hz, R) * std::exp(-t * 9.0) + (t < 0.003 ? 0.4 : 0.0);
        tr.Add(at + i, static_cast<float>(v * vel), pan);
    }
}

// The noise source is the caller's and keeps running between hits, so repeated hits differ. Hat
// draws from the same source, so changing the order or number of drum calls changes the sound of
// later hits.
void Snare(Track& tr, std::size_t at, double vel, Noise& noise)
{
    const Pan pan(0.1);
    std::size_t n = static_cast<std::size_t>(0.25 * R);
    Oscillator o;
    StateVariable sv;
    for (std::size_t i = 0; i < n; ++i) {
        double t = i / R;
        sv.Run(noise.Next(), 3500.0, 0.8, R);
        double v = (sv.band + sv.high * 0.3) * std::exp(-t * 16.0) + o.Sine(185.0, R) * std::exp(-t * 25.0) * 0.6;
        tr.Add(at + i, static_cast<float>(v * vel * 0.8), pan);
    }
}

void Hat(Track& tr, std::size_t at, double vel, bool open, Noise& noise)
{
    const Pan pan(-0.3);
    std::size_t n = static_cast<std::size_t>((open ? 0.2 : 0.05) * R);
    OnePole hp1, hp2;
    double decay = open ? 14.0 : 70.0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = i / R;
        double v = hp2.HighPass(hp1.HighPass(noise.Next(), 7000.0, R), 7000.0, R);
        tr.Add(at + i, static_cast<float>(v * std::exp(-t * decay) * vel * 0.5), pan);
    }
}

struct MelodyNote {
    int start;   // in eighths from the start of the phrase
    int length;  // in eighths
    int degree;  // scale steps above the key's root
};

// Lengths are in eighths and each row adds up to 8, one full bar. A new row must too, or notes
// would spill into the next bar or leave a hole. Adding or removing rows also alters what the
// seeds produce.
const std::vector<std::vector<int>> kRhythmsBusy = {
    {2, 2, 2, 2}, {1, 1, 2, 1, 1, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 2}, {3, 3, 2}};
const std::vector<std::vector<int>> kRhythmsCalm = {{4, 4}, {2, 2, 4}, {3, 1, 4}, {6, 2}, {2, 2, 2, 2}, {8}};

bool IsChordTone(int degree, int chord)
{
    // The second modulo brings negative differences into 0..6: degree -1 over chord 0 gives 6, not
    // -1. Root, third and fifth are then 0, 2 and 4, in whichever octave.
    int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Tries the nearest steps first and goes down on a tie: over chord 0, degree 3 becomes 2, while
// degree 6 becomes 7 because 5 is not in the chord.
int NearestChordTone(int degree, int chord)
{
    for (int off : {0, -1, 1, -2, 2, -3, 3})
        if (IsChordTone(degree + off, chord))
            return degree + off;
    return degree;
}

// A two-bar phrase: chord tones on the downbeats, steps in between.
std::vector<MelodyNote> MakePhrase(Noise& rng, bool calm, int& degree, int chordA, int chordB, bool cadence)
{
    std::vector<MelodyNote> out;
    for (int bar = 0; bar < 2; ++bar) {
        const auto& set = calm ? kRhythmsCalm : kRhythmsBusy;
        std::vector<int> rhythm = set[static_cast<std::size_t>(rng.Below(static_cast<int>(set.size())))];
        // A closing bar uses a fixed rhythm that ends on a long note. The random rhythm has
        // already been drawn by then and is simply replaced.
        if (cadence && bar == 1)
            rhythm = calm ? std::vector<int>{8} : std::vector<int>{2, 2, 4};
        int pos = 0;
        int chord = bar == 0 ? chordA : chordB;
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            // The bar's first note and those starting on its middle may move up to two steps, then
            // snap to the chord. The others move one or two steps without regard to it.
            if (k == 0 || pos % 4 == 0) {
                degree = NearestChordTone(degree + rng.Below(5) - 2, chord);
            } else {
                int step = rng.Below(4);
                degree += step == 0 ? -2 : step == 1 ? -1 : step == 2 ? 1 : 2;
            }
            if (cadence && bar == 1 && k + 1 == rhythm.size()) {
                // End the phrase on the chord's root, the one nearest the line.
                int best = chord;
                // The root is tried an octave down and up as well: with chord 6 and the line at 1,
                // degree -1 is two steps away and wins over 6, which is five away.
                for (int c : {chord - 7, chord + 7})
                    if (std::abs(c - degree) < std::abs(best - degree))
                        best = c;
                degree = best;
            }
            // Keeps the line singable, from one step below the root to three above its octave.
            degree = std::clamp(degree, -1, 10);
            out.push_back({bar * 8 + pos, rhythm[k], degree});
            pos += rhythm[k];
        }
    }
    return out;
}

double DegreeMidi(const Mood& m, int degree, int octaveShift)
{
    // Division rounded down, which plain integer division does not do for negatives. Degree -1
    // gives octave -1 and step 6, so in C major (root 60) it is 60 - 12 + 11 = 59, the B just
    // below.
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return m.root + 12 * (oct + octaveShift) + m.scale[static_cast<std::size_t>(d)];
}

} // namespace

std::vector<SongInfo> SongList()
{
    std::vector<SongInfo> list;
    for (int c = 0; c < kMusicCategoryCount; ++c)
        for (int i = 0; i < kSongsPerCategory; ++i)
            list.push_back({c, i, std::string(kMoods[c].titles[static_cast<std::size_t>(i)]) + ".mp3"});
    return list;
}

void RenderSong(int category, int index, std::vector<float>& left, std::vector<float>& right)
{
    Mood m = kMoods[std::clamp(category, 0, kMusicCategoryCount - 1)];
    // The three songs of a mood differ in tempo, key and chords: at 112 bpm they run at 108, 112
    // and 116, in the table's key, two semitones up and three down.
    m.bpm += index * 4.0 - 4.0;
    m.root += index == 1 ? 2 : index == 2 ? -3 : 0;
    const auto& prog = m.progressions[static_cast<std::size_t>(index % 3)];
    const double beat = 60.0 / m.bpm;
    const double bar = beat * 4.0;
    // Rounded to whole four-bar groups so the chord loop is complete when the song wraps. At 108
    // bpm a bar lasts 2.22 s, and a 30 s target is 13.5 bars, which becomes 12, or about 26.7 s.
    int bars = static_cast<int>(std::lround(m.targetSeconds / bar / 4.0)) * 4;
    bars = std::max(bars, 8);
    const std::size_t barSamples = static_cast<std::size_t>(std::lround(bar * R));
    // At 108 bpm a bar is 98000 samples, an eighth 12250 and a sixteenth 6125. When the division
    // leaves a remainder it stays inside the bar, because positions are counted from each bar's
    // own start, so the error does not build up.
    const std::size_t eighth = barSamples / 8, sixteenth = barSamples / 16;
    const std::size_t total = barSamples * static_cast<std::size_t>(bars);
    Track mix(total), lead(total);
    Noise rng(static_cast<std::uint32_t>(category * 131 + index * 17 + 5));
    // Drums have their own random stream, so changing a drum pattern leaves the melody as it was.
    Noise drumNoise(static_cast<std::uint32_t>(category * 71 + index + 900));
    // Tested after the tempo shift, so one mood can fall on both sides: the 96 bpm mood gives 92
    // and 96, which are calm, and 100, which is not.
    const bool calm = m.bpm < 100.0;

    auto chordOf = [&](int b) { return prog[static_cast<std::size_t>(b % 4)]; };
    auto at = [&](int b, std::size_t offset) { return barSamples * static_cast<std::size_t>(b) + offset; };

    // Melody: a motif and its answer, repeated with the motif re-fitted to
    // the chords, and a livelier second half an octave up on busy songs.
    int degree = 4;
    std::vector<MelodyNote> motif = MakePhrase(rng, calm, degree, chordOf(0), chordOf(1), false);
    std::vector<MelodyNote> answer = MakePhrase(rng, calm, degree, chordOf(2), chordOf(3), true);
    std::vector<MelodyNote> second = MakePhrase(rng, calm, degree, chordOf(0), chordOf(1), false);
    for (int b = 0; b < bars; b += 4) {
        // Groups of four bars play motif, motif, second, motif, each followed by the answer. The
        // octave lift belongs to the fourth group, so a 12-bar song ends before reaching it.
        int section = (b / 4) % 4;
        const auto& first = section == 2 ? second : motif;
        for (int half = 0; half < 2; ++half) {
            const auto& phrase = half == 0 ? first : answer;
            for (const MelodyNote& n : phrase) {
                int barIn = b + half * 2 + n.start / 8;
                int chord = chordOf(barIn);
                int deg = n.degree;
                // Clamping in MakePhrase can move a strong note off its chord. A closing root of
                // 11 over chord 4 is stored as 10, and this brings it back to 11.
                if (n.start % 4 == 0)
                    deg = NearestChordTone(deg, chord);
                int octave = (section == 3 && !calm) ? 1 : 0;
                double len = n.length * (bar / 8.0) * 0.92;
                double vel = (n.start % 4 == 0 ? 0.32 : 0.26);
                LeadNote(lead, m.lead, at(b + half * 2, static_cast<std::size_t>(n.start) * eighth), len,
                         DegreeMidi(m, deg, octave) + 12, vel, 0.15);
            }
        }
    }
    // Echo on the lead, wrapping like everything else.
    {
        // The delay is three quarters of a beat, so repeats fall between the beats. Taps at 0.32,
        // about 0.10 and 0.03 of the level go left, right, left. They read the dry lead and write
        // to wet, so the echo does not feed on itself.
        std::size_t d = static_cast<std::size_t>(std::lround(beat * 0.75 * R));
        Track wet(total);
        for (int tap = 1; tap <= 3; ++tap) {
            double g = std::pow(0.32, tap);
            const Pan pan(tap % 2 ? -0.6 : 0.6);
            for (std::size_t i = 0; i < total; ++i) {
                float v = 0.5f * (lead.left[i] + lead.right[i]);
                wet.Add(i + d * static_cast<std::size_t>(tap), static_cast<float>(v * g), pan);
            }
        }
        for (std::size_t i = 0; i < total; ++i) {
            mix.left[i] += lead.left[i] + wet.left[i];
            mix.right[i] += lead.right[i] + wet.right[i];
        }
    }

    for (int b = 0; b < bars; ++b) {
        int chord = chordOf(b);
        // Stacks every other scale step on the chord, so the key decides major or minor: chord 5
        // in A minor (root 57) gives 65, 69 and 72, an F major triad.
        std::array<double, 3> tones = {DegreeMidi(m, chord, 0), DegreeMidi(m, chord + 2, 0), DegreeMidi(m, chord + 4, 0)};
        PadChord(mix, at(b, 0), bar, tones, calm ? 0.5 : 0.32);
        // Bass: roots, with fifths and octaves on busy songs.
        double rootMidi = DegreeMidi(m, chord, -2);
        if (calm) {
            BassNote(mix, at(b, 0), bar * 0.48, rootMidi, 0.5);
            BassNote(mix, at(b, 4 * eighth), bar * 0.48, DegreeMidi(m, chord + 4, -2), 0.42);
        } else {
            // Semitones above the root, not scale steps: 7 is the fifth, 12 the octave and 5 the
            // fourth, whatever the scale. Driving and march songs skip this table and alternate
            // root and octave.
            static const int walk[8] = {0, 0, 7, 0, 12, 0, 7, 5};
            for (int e = 0; e < 8; ++e) {
                double midi = rootMidi + (m.drums >= 3 ? (e % 2 ? 12 : 0) : walk[e]);
                BassNote(mix, at(b, static_cast<std::size_t>(e) * eighth), bar / 8.0 * 0.8, midi, e % 2 ? 0.38 : 0.5);
            }
        }
        // Arpeggio over the chord.
        if (m.arp > 0 && (b >= 4 || !calm)) {
            int steps = m.arp == 1 ? 8 : 16;
            std::size_t step = m.arp == 1 ? eighth : sixteenth;
            // These are scale steps from the chord, with 7 as its octave. In sixteenths the shape
            // runs twice per bar.
            static const int shape[8] = {0, 2, 4, 7, 4, 2, 0, 4};
            for (int s = 0; s < steps; ++s)
                Pluck(mix, at(b, static_cast<std::size_t>(s) * step), DegreeMidi(m, chord + shape[s % 8], 1),
                      (s % 4 == 0 ? 0.16 : 0.1), s % 2 ? 0.5 : -0.5);
        }
        // Drums, with a fill at the end of every fourth bar.
        bool fill = b % 4 == 3;
        for (int s = 0; s < 16; ++s) {
            std::size_t o = at(b, static_cast<std::size_t>(s) * sixteenth);
            switch (m.drums) {
            case 1:
                if (s == 0 || s == 8) Kick(mix, o, 0.45);
                if (s % 4 == 2) Hat(mix, o, 0.12, false, drumNoise);
                break;
            case 2:
                if (s == 0 || s == 8 || s == 10) Kick(mix, o, 0.7);
                if (s == 4 || s == 12 || (fill && s >= 13)) Snare(mix, o, 0.5, drumNoise);
                if (s % 2 == 0) Hat(mix, o, s % 4 == 0 ? 0.22 : 0.15, s == 14, drumNoise);
                break;
            case 3:
                if (s == 0 || s == 3 || s == 8 || s == 11) Kick(mix, o, 0.75);
                if (s == 4 || s == 12 || (fill && s >= 12)) Snare(mix, o, 0.55, drumNoise);
                Hat(mix, o, s % 4 == 0 ? 0.2 : 0.11, false, drumNoise);
                break;
            case 4:
                if (s % 4 == 0) Kick(mix, o, 0.6);
                if (s == 4 || s == 12 || s == 14 || s == 15 || (fill && s >= 8 && s % 2 == 0))
                    Snare(mix, o, s == 4 || s == 12 ? 0.5 : 0.28, drumNoise);
                if (s % 2 == 0) Hat(mix, o, 0.14, false, drumNoise);
                break;
            default:
                break;
            }
        }
    }

    // Whatever offset is left goes, each side as a whole: the song is a loop,
    // so a constant taken off everywhere keeps its end running into its start.
    for (std::vector<float>* side : {&mix.left, &mix.right}) {
        // Summed in double because a song has over a million samples, and a float total would lose
        // the small ones. This must come before the peak is measured, as it shifts the levels.
        double sum = 0.0;
        for (float v : *side)
            sum += v;
        const auto mean = static_cast<float>(sum / static_cast<double>(total));
        for (float& v : *side)
            v -= mean;
    }

    // Gentle bus limiting and levelling.
    float peak = 0.0f;
    for (std::size_t i = 0; i < total; ++i)
        peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    // The loudest sample is brought to 1.3, where tanh gives about 0.862, and post lifts that to
    // 0.89. A sample at half the peak ends near 0.59 rather than 0.445, so quiet parts gain. One
    // gain serves both sides, which keeps the stereo balance, and a silent mix avoids a division
    // by zero.
    const float pre = peak > 0.0f ? 1.3f / peak : 1.0f;
    const float post = 0.89f / std::tanh(1.3f);
    left.resize(total);
    right.resize(total);
    for (std::size_t i = 0; i < total; ++i) {
        left[i] = std::tanh(mix.left[i] * pre) * post;
        right[i] = std::tanh(mix.right[i] * pre) * post;
    }
}

// Rendering reports no errors, so a false result and its reason come from EncodeMp3.
bool MakeSongMp3(int category, int index, std::vector<std::uint8_t>& mp3, std::string& error)
{
    std::vector<float> left, right;
    RenderSong(category, index, left, right);
    return EncodeMp3(left, right, kSongRate, kSongKbps, mp3, error);
}

} // namespace zaudio
