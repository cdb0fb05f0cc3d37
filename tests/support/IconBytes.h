#pragma once
// An icon (type 1) or cursor (type 2) file of one image for the window tests:
// the directory, a 40-byte bitmap header of the given bits a pixel and the
// pixels bottom row first; the byte b of pixel (x, row from the top) is
// 16 x row + 4 x x + b, so every sample names where it came from. The alpha
// (b = 3) is 255 on the top row, so that row is opaque.
#include <cstdint>
#include <vector>

inline void IconPut16(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

inline void IconPut32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    IconPut16(v, x & 0xFFFF);
    IconPut16(v, x >> 16);
}

inline std::vector<std::uint8_t> IconBytes(std::uint16_t type, int w, int h, int hotX = 0, int hotY = 0,
                                           std::uint16_t bits = 32)
{
    const std::uint32_t pixels = static_cast<std::uint32_t>(w * h * bits / 8);
    const std::uint32_t mask = static_cast<std::uint32_t>((w + 31) / 32 * 4 * h);
    std::vector<std::uint8_t> v;
    IconPut16(v, 0);
    IconPut16(v, type);
    IconPut16(v, 1);
    v.push_back(static_cast<std::uint8_t>(w == 256 ? 0 : w));
    v.push_back(static_cast<std::uint8_t>(h == 256 ? 0 : h));
    v.push_back(0);
    v.push_back(0);
    IconPut16(v, type == 2 ? static_cast<std::uint32_t>(hotX) : 1);
    IconPut16(v, type == 2 ? static_cast<std::uint32_t>(hotY) : bits);
    IconPut32(v, 40 + pixels + mask);
    IconPut32(v, 22);
    IconPut32(v, 40);
    IconPut32(v, static_cast<std::uint32_t>(w));
    IconPut32(v, static_cast<std::uint32_t>(2 * h));
    IconPut16(v, 1);
    IconPut16(v, bits);
    for (int i = 0; i < 6; ++i)
        IconPut32(v, 0);
    for (int row = h - 1; row >= 0; --row)
        for (int x = 0; x < w; ++x)
            for (int b = 0; b < bits / 8; ++b)
                v.push_back(static_cast<std::uint8_t>(b == 3 && row == 0 ? 255 : 16 * row + 4 * x + b));
    v.resize(v.size() + mask, 0);
    return v;
}
