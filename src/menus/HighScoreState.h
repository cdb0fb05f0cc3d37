#pragma once
// The high-score screen's state for one visit: the table shown (the game's
// difficulty on entry, stepped by the arrows) and the row whose details the
// last frame showed (-1 for none).
#include <cstdint>

struct HighScoreState {
    std::int32_t difficulty = 0;
    std::int32_t detailRow = -1;
};
