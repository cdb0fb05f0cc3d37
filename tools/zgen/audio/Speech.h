#pragma once
// The co-pilot's and the Baron's spoken lines (sound numbers 2000..2179), one
// clip per line, in 22 categories of consecutive clips. The lines are spoken
// by espeak-ng at generation time, then trimmed, levelled and stored as
// 16-bit mono at kEffectRate.
#include "audio/Synth.h"

#include <array>
#include <string>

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

// Speaks one line; false with a reason in error when espeak-ng cannot be run
// or gives no usable sound.
bool SpeakLine(const SpeechLine& line, Samples& out, std::string& error);

} // namespace zaudio
