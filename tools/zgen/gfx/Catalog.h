#pragma once
// Every sprite sheet the game reads, by number, with the recipe that draws it.
#include "gfx/Sheet.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

struct SheetJob {
    int number = 0;
    std::function<std::vector<std::uint8_t>()> make; // the whole file
    // For a sheet drawn with cairo (every one but the fonts): its layout and
    // the drawing of each frame, so a frame can be drawn over a background too.
    SheetSpec spec;
    FrameDrawer draw;
};

std::vector<SheetJob> AllSheets();

// The side-panel picture file (160 x 480, RGB).
std::vector<std::uint8_t> MakeSidePanel();

} // namespace gfx
