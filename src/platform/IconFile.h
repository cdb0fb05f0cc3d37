#pragma once
// The window's icon and the game cursor, read from the game folder in the
// platform's own icon and cursor file formats (".ico", ".cur"): a directory
// of images, each a device-independent bitmap stored upside down with its
// colour mask doubled in height. Only 32-bit images (blue, green, red,
// alpha) are taken; the first such image of the directory is used. A cursor
// entry also holds the hot spot, the pixel that points.
//
//   offset 0  uint16  0            offset 2  uint16  1 icon, 2 cursor
//   offset 4  uint16  image count, then 16 bytes an image:
//     width, height (bytes, 0 = 256), colours, 0,
//     uint16 planes (icon) or hot spot x (cursor),
//     uint16 bits a pixel (icon) or hot spot y (cursor),
//     uint32 size of the image, uint32 its offset in the file
//   each image: a 40-byte bitmap header (size 40, width, 2 x height, 1
//   plane, 32 bits, no compression), the pixels bottom row first, then the
//   1-bit transparency mask (ignored: the alpha says it).
// All numbers little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IconFile {
public:
    enum Kind : std::uint16_t { KindIcon = 1, KindCursor = 2 };
    static constexpr int kMaxSide = 256;

    // Reads the file at path (resolved in the game folder); false, with the
    // reason in Error(), when it is missing or not an image this reads.
    bool Load(const std::string& path, Kind kind);
    bool Read(const std::uint8_t* bytes, std::size_t size, Kind kind);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int HotX() const { return m_hotX; }
    int HotY() const { return m_hotY; }
    // Straight RGBA, four bytes a pixel, top row first.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const char* reason);

    int m_width = 0;
    int m_height = 0;
    int m_hotX = 0;
    int m_hotY = 0;
    std::vector<std::uint8_t> m_pixels;
    std::string m_error;
};
