#pragma once
// The 15 engine drones (sound numbers 3000..3014). The game loops each one, so
// a drone is exactly kDroneSeconds long and every tone and modulation in it
// repeats a whole number of times over that length: the last sample runs on
// into the first without a click. Masters: 0-3 propeller formations, 4-7 jet
// formations (4 is also the player's engine), 8 mixed formations,
// 9 helicopter, 10 blimp, 11-13 air mines, 14 the late bosses.
#include "audio/Synth.h"

namespace zaudio {

constexpr int kDroneCount = 15;
constexpr int kDroneFirst = 3000;
constexpr double kDroneSeconds = 2.0;   // every frequency is a multiple of 0.5 Hz

Samples MakeDrone(int master);

} // namespace zaudio
