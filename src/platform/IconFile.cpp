/*
 * Decodes the first usable image of an icon or cursor file into top-down RGBA. Load fetches the
 * bytes and passes them to Read, which walks the directory and checks the bitmap behind each
 * entry. A bitmap of another format is skipped, while a bad range or cut-short pixels end the
 * whole read. Failures go through Fail, so afterwards the object holds either a complete image or
 * an empty one with a reason.
 */
#include "platform/IconFile.h"

#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/DataPath.h"

namespace {
constexpr std::size_t kMaxFileSize = 1u << 20;
constexpr std::uint32_t kBitmapHeaderSize = 40;
} // namespace

// Also wipes what an earlier successful read left; the constant false lets callers return the call
// itself.
bool IconFile::Fail(const char* reason)
{
    m_width = m_height = m_hotX = m_hotY = 0;
    m_pixels.clear();
    m_error = reason;
    return false;
}

bool IconFile::Load(const std::string& path, Kind kind)
{
    std::vector<std::uint8_t> bytes;
    if (!AtomicFile::ReadAll(DataPath::Resolve(path), bytes, kMaxFileSize))
        return Fail("the file cannot be read");
    return Read(bytes.data(), bytes.size(), kind);
}

bool IconFile::Read(const std::uint8_t* bytes, std::size_t size, Kind kind)
{
    // Stands in for null input, so the readers get a real address with length 0.
    static const std::uint8_t kNone = 0;
    if (!bytes) {
        bytes = &kNone;
        size = 0;
    }
    ByteReader directory(bytes, size);
    const std::uint16_t reserved = directory.U16();
    const std::uint16_t type = directory.U16();
    const std::uint16_t count = directory.U16();
    if (!directory.Ok() || reserved != 0 || type != kind)
        return Fail(kind == KindCursor ? "not a cursor file" : "not an icon file");
    for (std::uint16_t i = 0; i < count; ++i) {
        ByteReader entry(bytes, size);
        // 6 bytes of file header, then 16 for each entry: entry 2 starts at 6 + 32 = 38.
        entry.Skip(6 + std::size_t{i} * 16);
        const std::uint8_t widthByte = entry.U8();
        const std::uint8_t heightByte = entry.U8();
        const int width = widthByte == 0 ? kMaxSide : widthByte;
        const int height = heightByte == 0 ? kMaxSide : heightByte;
        entry.Skip(2);
        const std::uint16_t hotX = entry.U16();
        const std::uint16_t hotY = entry.U16();
        const std::uint32_t imageSize = entry.U32();
        const std::uint32_t offset = entry.U32();
        if (!entry.Ok())
            return Fail("the image directory is cut short");
        // Subtracting after the first test avoids a sum that could wrap: with size 1000 and offset
        // 900, imageSize may be at most 100.
        if (offset > size || imageSize > size - offset)
            return Fail("an image lies past the end of the file");

        ByteReader image(bytes + offset, imageSize);
        const std::uint32_t headerSize = image.U32();
        const std::int32_t bitmapWidth = image.I32();
        const std::int32_t bitmapHeight = image.I32();
        const std::uint16_t planes = image.U16();
        const std::uint16_t bits = image.U16();
        const std::uint32_t compression = image.U32();
        // The bitmap must agree with its directory entry: a 32 x 32 entry needs a bitmap height of
        // 64, as the mask is counted in.
        if (!image.Ok() || headerSize != kBitmapHeaderSize || planes != 1 || bits != 32 || compression != 0 ||
            bitmapWidth != width || bitmapHeight != 2 * height)
            continue; // an image of another kind: the next one may do
        // 20 header bytes have been read by now, so this skips the other 20 and lands on the
        // pixels.
        image.Skip(headerSize - 20); // the rest of the header
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        if (image.Remaining() < rowBytes * static_cast<std::size_t>(height))
            return Fail("an image's pixels are cut short");
        m_pixels.assign(rowBytes * static_cast<std::size_t>(height), 0);
        for (int row = 0; row < height; ++row) {
            // Stored bottom row first, each pixel blue, green, red, alpha.
            const std::uint8_t* from = image.Current() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
            std::uint8_t* to = &m_pixels[static_cast<std::size_t>(row) * rowBytes];
            for (int x = 0; x < width; ++x, from += 4, to += 4) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
                to[3] = from[3];
            }
        }
        m_width = width;
        m_height = height;
        m_hotX = kind == KindCursor ? hotX : 0;
        m_hotY = kind == KindCursor ? hotY : 0;
        // The image is already stored here; Fail clears it again.
        if (m_hotX >= width || m_hotY >= height)
            return Fail("the hot spot lies outside the cursor");
        m_error.clear();
        return true;
    }
    return Fail("no 32-bit image in the file");
}
