#pragma once
// The window's icon (the player's aircraft) and the game cursor (a gunsight
// whose hot spot is its centre), written in the platform's icon and cursor
// file formats with one 32-bit image each.
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

constexpr int kIconSide = 32;
constexpr int kCursorSide = 32;
constexpr int kCursorHotX = 15;
constexpr int kCursorHotY = 15;

// An icon (type 1) or cursor (type 2) file of one 32-bit image, from
// straight RGBA pixels, top row first.
std::vector<std::uint8_t> BuildIconFile(std::uint16_t type, int width, int height, int hotX, int hotY,
                                        const std::vector<std::uint8_t>& rgba);

std::vector<std::uint8_t> MakeWindowIcon();
std::vector<std::uint8_t> MakeGameCursor();

// Where the game reads them, below the game folder.
std::string WindowIconPath(const std::string& gameFolder);
std::string GameCursorPath(const std::string& gameFolder);

} // namespace gfx
