#pragma once
// The game-over screen's state for one visit: the finished game's rank in its
// difficulty's table (10 for none), the rank sentence and its blink.
#include "menus/MenuFormat.h"

#include <cstdint>

struct GameOverState {
    std::int32_t finishedGameRank = 10;
    double rankBlinkTime = 0.0;
    MenuText rankMessage{};
    // Whether the last frame showed the sentence.
    bool rankSentenceShown = false;
};
