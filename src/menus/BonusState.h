#pragma once
// The bonus screen's state for one visit: its string list and whether the
// set-up running is the visit's first, the only one that adds the bonuses to
// the score (the set-ups after the pause and save-game screens show them).
#include "media/StringList.h"

#include <cstdint>

struct BonusState {
    StringList strings;
    std::uint8_t firstSetUp = 0;
};
