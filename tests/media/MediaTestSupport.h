#pragma once
// Small fixtures for the image and text tests: sprite and picture file images
// built byte by byte, and a capture of the trace log.
#include "platform/PlatformGlobals.h"
#include "support/Files.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mediatest {

inline void PutBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 24);
    b[at + 1] = static_cast<std::uint8_t>(v >> 16);
    b[at + 2] = static_cast<std::uint8_t>(v >> 8);
    b[at + 3] = static_cast<std::uint8_t>(v);
}

inline void PutBe16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

inline std::size_t BytesPerPixel(std::uint32_t code)
{
    static const std::size_t sizes[5] = {3, 4, 1, 2, 1};
    return code < 5 ? sizes[code] : 4;
}

struct SheetSpec {
    std::uint32_t format = 1;
    std::uint32_t width = 4;
    std::uint32_t height = 4;
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    std::uint16_t scaleXWhole = 1, scaleXFraction = 0;
    std::uint16_t scaleYWhole = 1, scaleYFraction = 0;
    std::string magic = "QX-OpenGLSprite ";
};

// A sprite file image; pixels default to 0xFF and are sized from the header
// (low 16 bits of width and height) unless given.
inline std::vector<std::uint8_t> SpriteBytes(const SheetSpec& s, const std::vector<std::uint8_t>* pixels = nullptr)
{
    std::vector<std::uint8_t> b(112, 0);
    for (std::size_t i = 0; i < 16 && i < s.magic.size(); ++i)
        b[i] = static_cast<std::uint8_t>(s.magic[i]);
    PutBe32(b, 84, s.format);
    PutBe32(b, 88, s.width);
    PutBe32(b, 92, s.height);
    PutBe32(b, 96, s.across);
    PutBe32(b, 100, s.down);
    PutBe16(b, 104, s.scaleXWhole);
    PutBe16(b, 106, s.scaleXFraction);
    PutBe16(b, 108, s.scaleYWhole);
    PutBe16(b, 110, s.scaleYFraction);
    if (pixels) {
        b.insert(b.end(), pixels->begin(), pixels->end());
    } else {
        const std::size_t n = std::size_t{s.width & 0xFFFF} * (s.height & 0xFFFF) * BytesPerPixel(s.format);
        b.insert(b.end(), n, 0xFF);
    }
    return b;
}

inline void WriteSprite(int number, const std::vector<std::uint8_t>& bytes)
{
    WriteBytes("Graphics/OGLS." + std::to_string(number) + ".dat", bytes);
}

// RGBA pixels of a sheet filled by fn(x, y) -> {r, g, b, a}, top row first.
template <class Fn>
std::vector<std::uint8_t> RgbaPixels(int width, int height, Fn fn)
{
    std::vector<std::uint8_t> p;
    p.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 4> c = fn(x, y);
            p.insert(p.end(), c.begin(), c.end());
        }
    return p;
}

// Opens the trace log in the working folder for the life of the capture.
class LogCapture {
public:
    LogCapture()
    {
        g_LogFile.Close();
        g_LogFile.Open("LogFile.txt");
    }
    ~LogCapture() { g_LogFile.Close(); }
    std::string Text()
    {
        g_LogFile.Close();
        std::string text = ReadText("LogFile.txt");
        g_LogFile.Open("LogFile.txt.more");
        return text;
    }
};

} // namespace mediatest
