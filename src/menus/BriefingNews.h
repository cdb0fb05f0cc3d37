#pragma once
// The kinds of each enemy list that the current level meets first, as the
// lists' AppearsInLevel answer them. Boat kind 3 is the sailboat.
#include <array>

struct BriefingNews {
    std::array<bool, 4> landInstallations{};
    std::array<bool, 4> seaInstallations{};
    std::array<bool, 4> boats{};
    std::array<bool, 4> helicopters{};
    std::array<bool, 3> airMines{};
    std::array<bool, 2> blimps{};
};
