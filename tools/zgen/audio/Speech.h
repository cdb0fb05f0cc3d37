#pragma once
// The co-pilot's and the Baron's spoken lines (sound numbers 2000..2179), one
// clip per line, in 22 categories of consecutive clips. The lines are spoken
// by espeak-ng at generation time, then trimmed, levelled and stored as
// 16-bit mono at kEffectRate.
#include "audio/Synth.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zaudio {

constexpr int kSpeechCount = 180;
constexpr int kSpeechFirst = 2000;
constexpr int kSpeechCategoryCount = 22;
constexpr std::array<int, kSpeechCategoryCount> kSpeechCategorySizes = {
    3, 21, 4, 7, 12, 16, 10, 7, 6, 8, 4, 6, 1, 1, 1, 16, 1, 16, 1, 37, 1, 1};

enum class Voice { JenNormal, JenHappy, JenMad, JenShocked, BaronNormal, BaronMad };

struct SpeechLine {
    int category;
    Voice voice;
    const char* text;
};

// All 180 lines in sound-number order (line i is sound 2000 + i).
const std::array<SpeechLine, kSpeechCount>& SpeechLines();

// How espeak-ng is run for one line: its arguments (the text and the voice
// settings) and its whole environment; nothing of the generator's own
// environment is passed on. espeak-ng links the PulseAudio client and connects
// it even when it only writes a wave to its standard output. While the home
// folder has no PulseAudio runtime link yet (the first run on a freshly set-up
// machine), that client picks random folder names with the C library's
// rand(), the very generator the breath noise of Jen's voice variant draws
// from, and her clip comes out different from later runs. A private home and a
// PulseAudio server socket in the private folder keep the client away from
// rand(), from the user's sound set-up and from the display; with no
// espeak-ng-data folder in that home and no ESPEAK_DATA_PATH, espeak-ng reads
// its installed voice data.
struct EspeakRun {
    std::vector<std::string> arguments;   // arguments[0] is "espeak-ng"
    std::vector<std::string> environment; // NAME=value, the whole of it
};
EspeakRun EspeakRunFor(const SpeechLine& line, const std::string& privateFolder);

// Runs espeak-ng for one line in a private folder made for the run and
// removed after it, and returns the wave bytes it writes to its standard
// output; false with a reason in error when espeak-ng cannot be run.
bool RunEspeak(const SpeechLine& line, std::vector<std::uint8_t>& wave, std::string& error);

// Our side of a clip: espeak-ng's wave bytes resampled, trimmed to the
// talking, given the Baron's radio echo, levelled and faded. Nothing here is
// random, so the same bytes always give the same clip. False with a reason in
// error when the bytes hold no usable sound.
bool ShapeSpeech(const SpeechLine& line, const std::vector<std::uint8_t>& wave, Samples& out, std::string& error);

// Speaks one line (RunEspeak, then ShapeSpeech); false with a reason in error
// when espeak-ng cannot be run or gives no usable sound.
bool SpeakLine(const SpeechLine& line, Samples& out, std::string& error);

} // namespace zaudio
