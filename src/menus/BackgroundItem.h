#pragma once
// One cloud or wave of the menus' animated background.
#include <cstdint>

struct BackgroundItem {
    double x = 0.0;         // lateral position
    double depth = 0.0;     // 1 nearest .. 20 farthest
    double nearLimit = 0.0; // reborn when the depth falls below it
    std::int32_t cloudImage = 0;
    std::uint8_t isWave = 0;
};
