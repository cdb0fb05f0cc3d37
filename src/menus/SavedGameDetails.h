#pragma once
// The three detail lines of a saved game and whether it is intact.
#include "menus/MenuFormat.h"

struct SavedGameDetails {
    MenuText title{}, weapons{}, state{};
    bool intact = false;
};
