#pragma once
// The ten colours a text page's colour tag picks from.
#include <array>

struct TextColour {
    double r, g, b;
};
extern const std::array<TextColour, 10> TextColours;
