#pragma once
// A TGA image for the picture tests: header, then rows bottom first; the
// byte b of pixel (x, row) is 16 x row + 4 x x + b, so every sample names
// where it came from.
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> Tga(int w, int h, int bits, std::uint8_t type = 2)
{
    std::vector<std::uint8_t> v = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    v.push_back(static_cast<std::uint8_t>(w));
    v.push_back(static_cast<std::uint8_t>(w >> 8));
    v.push_back(static_cast<std::uint8_t>(h));
    v.push_back(static_cast<std::uint8_t>(h >> 8));
    v.push_back(static_cast<std::uint8_t>(bits));
    v.push_back(0);
    int bpp = bits / 8;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            for (int b = 0; b < bpp; ++b)
                v.push_back(static_cast<std::uint8_t>(16 * row + 4 * x + b));
    return v;
}
