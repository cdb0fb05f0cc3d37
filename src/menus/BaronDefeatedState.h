#pragma once
// The Baron-defeated screen's state for one visit: the finished game's rank
// (not shown), the orbiting images, the time of the last burst, whether the
// particles are there for the bursts, and the speech clip "Okay" played (-1
// before it).
#include "menus/OrbitRecord.h"

#include <array>
#include <cstdint>

struct BaronDefeatedState {
    std::int32_t finishedGameRank = 10;
    std::array<OrbitRecord, 3> orbitRecords{};
    double completedScreenTime = 0.0;
    bool burstsReady = false;
    std::int32_t closingClip = -1;
};
