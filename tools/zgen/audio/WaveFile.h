#pragma once
// RIFF WAVE files as the game's wave loader reads them: "RIFF", size, "WAVE",
// a 16-byte "fmt " chunk (PCM, mono, 16 bits) and a "data" chunk whose size
// matches the samples that follow.
#include "audio/Synth.h"

#include <cstdint>
#include <vector>

namespace zaudio {

// Float samples (clipped to [-1, 1]) as a 16-bit mono PCM wave file.
std::vector<std::uint8_t> BuildWave16(const Samples& samples, int rate = kEffectRate);

// Reads 16-bit PCM (mono, or the first channel of several) from wave bytes.
// The RIFF and data sizes may be placeholders, as a streamed wave has them:
// the data then runs to the end of the bytes. False when the bytes are not
// 16-bit PCM wave data.
bool ParseWave16(const std::vector<std::uint8_t>& bytes, Samples& out, int& rate);

} // namespace zaudio
