#pragma once
// Every sprite sheet the game reads, by number, with the recipe that draws it.
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

struct SheetJob {
    int number = 0;
    std::function<std::vector<std::uint8_t>()> make; // the whole file
};

std::vector<SheetJob> AllSheets();

// The side-panel picture file (160 x 480, RGB).
std::vector<std::uint8_t> MakeSidePanel();

} // namespace gfx
