#pragma once
// A stored RGB picture for the picture tests: a 24-byte header, then the
// rows bottom to top (as glReadPixels gives them), 3 bytes a pixel,
// compressed with zlib.
//
//   offset 0  4 bytes  "ZXPC"
//   offset 4  uint32   format version, 1
//   offset 8  uint32   width
//   offset 12 uint32   height
//   offset 16 uint32   bytes a pixel, 3
//   offset 20 uint32   size of the compressed data that follows
// All numbers little-endian.
#include "support/Files.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3, bottom row first
};

namespace PictureFile {

constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 24;
// Far above any picture the tests store (1280 x 1024).
constexpr std::uint32_t kMaxSide = 4096;

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline bool Save(const std::filesystem::path& path, const Picture& picture)
{
    const uLong rawSize = static_cast<uLong>(picture.rgb.size());
    if (picture.width <= 0 || picture.height <= 0 ||
        rawSize != static_cast<uLong>(picture.width) * static_cast<uLong>(picture.height) * 3u)
        return false;
    uLongf packedSize = compressBound(rawSize);
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, picture.rgb.data(), rawSize, Z_BEST_COMPRESSION) != Z_OK)
        return false;
    std::vector<std::uint8_t> file = {'Z', 'X', 'P', 'C'};
    PutU32(file, kVersion);
    PutU32(file, static_cast<std::uint32_t>(picture.width));
    PutU32(file, static_cast<std::uint32_t>(picture.height));
    PutU32(file, 3);
    PutU32(file, static_cast<std::uint32_t>(packedSize));
    file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    WriteBytes(path, file);
    return ReadBytes(path) == file;
}

// False for a missing, short, foreign or damaged file.
inline bool Load(const std::filesystem::path& path, Picture& picture)
{
    const std::vector<std::uint8_t> file = ReadBytes(path);
    if (file.size() < kHeaderSize || file[0] != 'Z' || file[1] != 'X' || file[2] != 'P' || file[3] != 'C')
        return false;
    const std::uint32_t version = GetU32(&file[4]);
    const std::uint32_t width = GetU32(&file[8]);
    const std::uint32_t height = GetU32(&file[12]);
    const std::uint32_t channels = GetU32(&file[16]);
    const std::uint32_t packedSize = GetU32(&file[20]);
    if (version != kVersion || channels != 3 || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide || packedSize != file.size() - kHeaderSize)
        return false;
    uLongf rawSize = static_cast<uLongf>(width) * height * 3u;
    std::vector<std::uint8_t> rgb(rawSize);
    if (uncompress(rgb.data(), &rawSize, &file[kHeaderSize], packedSize) != Z_OK || rawSize != rgb.size())
        return false;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb = std::move(rgb);
    return true;
}

// A binary PPM (top row first) to look at a picture with any viewer.
inline void SavePpm(const std::filesystem::path& path, const Picture& picture)
{
    std::string header = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    std::vector<std::uint8_t> file(header.begin(), header.end());
    const std::size_t row = static_cast<std::size_t>(picture.width) * 3u;
    for (int y = picture.height - 1; y >= 0; --y) {
        const auto* begin = picture.rgb.data() + static_cast<std::size_t>(y) * row;
        file.insert(file.end(), begin, begin + row);
    }
    WriteBytes(path, file);
}

} // namespace PictureFile
