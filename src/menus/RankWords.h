#pragma once
// How the game-over screen words a finished game's rank: the rank text, the
// sentence that blinks under the table, their colour and the rank kept.
#include "menus/MenuFormat.h"

struct RankWords {
    MenuText text{}, sentence{}; // the sentence empty when none blinks
    double red = 1.0, green = 1.0, blue = 1.0;
    int rank = 10;               // 10: none, no sentence
};
