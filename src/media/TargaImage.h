#pragma once
// One uncompressed true-colour TGA file (24 or 32 bits per pixel), as the
// start-up splash tiles are stored.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TargaImage {
public:
    // Pixel order: as in the file (blue, green, red[, alpha], bottom row first)
    // or converted for OpenGL (red, green, blue[, alpha], top row first).
    enum PixelOrder : std::int32_t { File24 = 0, File32 = 1, OpenGL24 = 2, OpenGL32 = 3 };

    TargaImage();
    ~TargaImage() = default;
    TargaImage(const TargaImage&) = delete;
    TargaImage& operator=(const TargaImage&) = delete;

    // Reads the file; on failure the error text says why.
    bool Load(const std::string& path);
    // Puts the pixels into OpenGL order (true) or back into file order (false).
    bool Convert(bool toOpenGL);

    std::uint16_t GetWidth() const { return m_width; }
    std::uint16_t GetHeight() const { return m_height; }
    int GetBytesPerPixel() const { return m_bitsPerPixel / 8; }
    const std::uint8_t* GetPixels() const { return m_pixels.get(); }
    std::int32_t GetPixelOrder() const { return m_pixelOrder; }
    const char* GetErrorText() const { return m_errorText.c_str(); }

    void FreePixels();
    // Frees the pixels, sizes 0, error text "No Error".
    void Reset();

private:
    std::array<std::uint8_t, 12> m_expectedHeader;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::uint8_t m_bitsPerPixel = 0;
    std::uint8_t m_descriptor = 0;
    std::unique_ptr<std::uint8_t[]> m_pixels;
    std::string m_errorText;
    std::int32_t m_pixelOrder = File24;
};
