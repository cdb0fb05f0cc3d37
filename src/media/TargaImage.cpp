#include "media/TargaImage.h"

#include "platform/ReadOnlyFile.h"
#include "platform/Trace.h"

#include <cstring>
#include <vector>

namespace {
// The splash tiles are 256 x 256. A header claiming far more is broken (or
// made to hurt), and is refused before its pixel buffer is asked for.
constexpr std::uint16_t kMaxSide = 4096;
constexpr std::size_t kMaxPixelBytes = std::size_t{16} << 20; // 2048 x 2048 at 32 bits
} // namespace

TargaImage::TargaImage()
    : m_expectedHeader{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, m_errorText("No Error")
{
}

bool TargaImage::Load(const std::string& path)
{
    // Whatever an earlier load left goes first: a refused header's sides
    // must never be paired with the old pixels (a later Convert would run
    // past them).
    FreePixels();
    m_width = 0;
    m_height = 0;
    m_bitsPerPixel = 0;
    // A FIFO or a folder in the tile's place cannot be opened, like a
    // missing tile, and the open never waits.
    ReadOnlyFile file;
    if (!file.Open(path)) {
        m_errorText = "Could Not Open File";
        return false;
    }
    std::uint8_t header[18] = {};
    std::size_t got = 0;
    file.Read(header, sizeof header, got);
    if (got < 12 || std::memcmp(header, m_expectedHeader.data(), 12) != 0) {
        m_errorText = "Invalid Header";
        return false;
    }
    // Fields a short file leaves unread count as zero.
    m_width = static_cast<std::uint16_t>(header[12] | (header[13] << 8));
    m_height = static_cast<std::uint16_t>(header[14] | (header[15] << 8));
    m_bitsPerPixel = header[16];
    m_descriptor = header[17];
    if (m_bitsPerPixel == 24) {
        m_pixelOrder = File24;
    } else if (m_bitsPerPixel == 32) {
        m_pixelOrder = File32;
    } else {
        m_errorText = "Invalid BitDepth";
        return false;
    }
    std::size_t size = static_cast<std::size_t>(m_width) * m_height * (m_bitsPerPixel / 8);
    if (m_width > kMaxSide || m_height > kMaxSide || size > kMaxPixelBytes) {
        std::string line = "Image too large: " + path + ", " + std::to_string(m_width) + " x " +
                           std::to_string(m_height) + " x " + std::to_string(m_bitsPerPixel) + " bits";
        ZX_LOG(line.c_str());
        m_errorText = "Image Too Large";
        return false;
    }
    // A file shorter than its pixel block leaves the rest black.
    m_pixels = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
    std::memset(m_pixels.get(), 0, size == 0 ? 1 : size);
    // The pixels follow the 18 header bytes; a header cut short leaves the
    // file at its end.
    if (got == sizeof header && size > 0)
        file.Read(m_pixels.get(), size, got);
    return true;
}

bool TargaImage::Convert(bool toOpenGL)
{
    if (!m_pixels) {
        m_errorText = "No Data";
        return false;
    }
    bool inOpenGLOrder = m_pixelOrder == OpenGL24 || m_pixelOrder == OpenGL32;
    if (toOpenGL == inOpenGLOrder)
        return true;
    std::size_t bpp = static_cast<std::size_t>(m_bitsPerPixel / 8);
    std::size_t rowBytes = m_width * bpp;
    std::size_t size = rowBytes * m_height;
    std::uint8_t* p = m_pixels.get();
    for (std::size_t i = 0; i + bpp <= size; i += bpp)
        std::swap(p[i], p[i + 2]);
    if (rowBytes > 0 && m_height > 1) {
        std::vector<std::uint8_t> copy(p, p + size);
        for (std::size_t row = 0; row < m_height; ++row)
            std::memcpy(p + row * rowBytes, copy.data() + (m_height - 1 - row) * rowBytes, rowBytes);
    }
    switch (m_pixelOrder) {
    case File24: m_pixelOrder = OpenGL24; break;
    case File32: m_pixelOrder = OpenGL32; break;
    case OpenGL24: m_pixelOrder = File24; break;
    default: m_pixelOrder = File32; break;
    }
    return true;
}

void TargaImage::FreePixels()
{
    m_pixels.reset();
}

void TargaImage::Reset()
{
    FreePixels();
    m_width = 0;
    m_height = 0;
    m_errorText = "No Error";
}
