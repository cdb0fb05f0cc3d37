#pragma once
// A full-colour picture kept in main memory and copied to the frame buffer
// pixel by pixel, zoomed with the window so that it covers the same part of
// the virtual 640 x 480 screen at any window size. The game's one picture is
// the side panel, "graphics/OGLP.1000.dat".
//
// File layout (multi-byte numbers big-endian), 96 header bytes:
//   0  16  magic "QX-OpenGLPicture"
//   84  4  pixel format code: 0 RGB, 1 RGBA
//   88  4  width (low 16 bits used)     92  4  height
//   96     the pixels, lowest row first, rows packed
#include <cstddef>
#include <cstdint>
#include <vector>

class Renderer;

class PictureImage {
public:
    static constexpr std::size_t kHeaderSize = 96;

    PictureImage() = default;
    PictureImage(const PictureImage&) = delete;
    PictureImage& operator=(const PictureImage&) = delete;

    // Loads "graphics/OGLP.<pictureNumber>.dat" to be drawn with the
    // renderer; false for a missing or malformed file (the picture is then
    // invalid).
    bool Initialize(std::int16_t pictureNumber, Renderer& renderer);
    // Marks the loaded picture valid, drawn with the renderer; always true.
    bool Finalize(Renderer& renderer);
    // Draws the picture with its lower-left corner at (x, y) of the 640 x 480
    // screen, zoomed by the window's size over 640 x 480.
    void Draw(double x, double y);
    void DrawPixels(double x, double y);

    bool IsValid() const { return m_valid != 0; }
    std::int16_t GetPictureNumber() const { return m_pictureNumber; }
    std::uint16_t GetWidth() const { return m_width; }
    std::uint16_t GetHeight() const { return m_height; }
    // GL_RGB or GL_RGBA; 0 when nothing is loaded.
    unsigned int GetFormat() const { return m_format; }
    const std::uint8_t* GetPixels() const { return m_pixels; }

private:
    unsigned char m_valid = 0;
    std::int16_t m_pictureNumber = 0;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    unsigned int m_format = 0;
    std::vector<std::uint8_t> m_fileImage;
    const std::uint8_t* m_pixels = nullptr;
    Renderer* m_renderer = nullptr; // the one it was finalized with
};
