#pragma once
// The 39 sound effects of the main sound list (sound numbers 1000..1038):
// guns, impacts, hits, explosions, splashes, goodies, tanker, menu sounds.
#include "audio/Synth.h"

namespace zaudio {

constexpr int kMainSoundCount = 39;
constexpr int kMainSoundFirst = 1000;

// Effect i of the main list (0..38), mono at kEffectRate.
Samples MakeEffect(int index);

} // namespace zaudio
