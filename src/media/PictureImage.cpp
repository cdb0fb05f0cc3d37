/*
 * Loads a picture file whole into memory, checks its header and size, and copies its pixels to the
 * frame buffer through the renderer's back end. Initialize takes over the file's pixels and size
 * only once the checks have passed, then calls Finalize, which stores the renderer and sets the
 * valid flag that both drawing methods test. Draw sets up alpha blending in the quad batch and
 * hands over to DrawPixels, which brings the GL state up to date before the copy. The renderer is
 * held by pointer, so it must outlive the drawing.
 */
#include "media/PictureImage.h"

#include "media/PixelCount.h"
#include "media/Renderer.h"

#include "platform/AtomicFile.h"
#include "platform/PlatformGlobals.h"
#include "platform/DataPath.h"
#include "platform/ReadOnlyFile.h"
#include "platform/Trace.h"

#include <SDL_opengl.h>

#include <cstring>
#include <string>


namespace {
constexpr char kMagic[16] = {'Q', 'X', '-', 'O', 'p', 'e', 'n', 'G', 'L', 'P', 'i', 'c', 't', 'u', 'r', 'e'};
constexpr std::size_t kMaxFileSize = std::size_t{1} << 28;

std::uint32_t Be32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}
} // namespace

bool PictureImage::Initialize(std::int16_t pictureNumber, Renderer& renderer)
{
    ZX_TRACE("PictureImage::Initialize");
    ZX_LOG("Creating new picture.");
    ZX_LOGF("  Resource ............. %d", pictureNumber);
    if (m_valid)
        ZX_LOG("  Picture already valid, attempting to replace.");
    // Cleared before the first check so that each early return leaves a picture that draws
    // nothing, even when an earlier load had succeeded.
    m_valid = 0;
    m_pictureNumber = pictureNumber;

    const std::string path = "graphics/OGLP." + std::to_string(pictureNumber) + ".dat";
    const std::string resolved = DataPath::Resolve(path);
    std::vector<std::uint8_t> bytes;
    int error = 0;
    if (!AtomicFile::ReadAll(resolved, bytes, kMaxFileSize, &error)) {
        ZX_LOGF(" Could Not Find OGLP! %s: %s", resolved.c_str(), ReadOnlyFile::Describe(error));
        return false;
    }
    if (bytes.size() < kHeaderSize) {
        ZX_LOGF("  Picture file too short for its header: %d bytes", static_cast<int>(bytes.size()));
        ZX_LOG("  Picture initialization failed!");
        return false;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        std::string text = "  Picture format incorrect: ";
        text.append(reinterpret_cast<const char*>(bytes.data()), 16);
        ZX_LOG(text.c_str());
        ZX_LOG("  Picture initialization failed!");
        return false;
    }
    const std::uint32_t code = Be32(bytes.data() + 84);
    unsigned int format = 0;
    std::uint64_t bytesPerPixel = 0;
    if (code == 0) {
        format = GL_RGB;
        bytesPerPixel = 3;
        ZX_LOG("  Format ................ GL_RGB");
    } else if (code == 1) {
        format = GL_RGBA;
        bytesPerPixel = 4;
        ZX_LOG("  Format ................ GL_RGBA");
    } else {
        ZX_LOGF("  Unknown pixel format code: %d", static_cast<int>(code));
        ZX_LOG("  Picture initialization failed!");
        return false;
    }
    const std::uint16_t width = static_cast<std::uint16_t>(Be32(bytes.data() + 88));
    const std::uint16_t height = static_cast<std::uint16_t>(Be32(bytes.data() + 92));
    ZX_LOGF("  Total picture width ... %d", width);
    ZX_LOGF("  Total picture height .. %d", height);
    // Worked out in 64 bits, as 65535 x 65535 pixels of 4 bytes would overflow 32. A 100 x 50 RGB
    // picture needs 96 + 15000 = 15096 bytes; a longer file is accepted and its tail ignored.
    const std::uint64_t needed = kHeaderSize + std::uint64_t{width} * height * bytesPerPixel;
    if (needed > bytes.size()) {
        ZX_LOGF("  Picture file too short for its pixels: %d bytes", static_cast<int>(bytes.size()));
        ZX_LOG("  Picture initialization failed!");
        return false;
    }
    m_format = format;
    m_width = width;
    m_height = height;
    m_fileImage = std::move(bytes);
    // Taken after the move and pointing into the member's own buffer, so m_fileImage must not be
    // resized while the picture is in use.
    m_pixels = m_fileImage.data() + kHeaderSize;
    Finalize(renderer);
    ZX_LOG("  Picture initialization complete and successful.");
    return true;
}

bool PictureImage::Finalize(Renderer& renderer)
{
    ZX_TRACE("PictureImage::Finalize");
    ZX_LOG("Finalizing picture and loading to main memory.");
    m_renderer = &renderer;
    m_valid = 1;
    ZX_LOG("Picture finalized and loaded to main memory successfully.");
    return true;
}

void PictureImage::Draw(double x, double y)
{
    if (!m_valid || !m_pixels)
        return;
    QuadBatch& batch = m_renderer->Batch();
    batch.SetBlending(true);
    batch.SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch.SetTextureMode(GL_MODULATE);
    batch.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    DrawPixels(x, y);
    batch.SetBlending(false);
}

void PictureImage::DrawPixels(double x, double y)
{
    // Tested again because this method can be called directly; the copy then uses whatever
    // blending the batch was last asked for.
    if (!m_valid || !m_pixels)
        return;
    Renderer& renderer = *m_renderer;
    // The copy reads the blending and the current colour from the GL.
    renderer.Batch().Sync();
    RenderBackEnd::PixelCopy copy;
    copy.x = x;
    copy.y = y;
    copy.width = m_width;
    copy.height = m_height;
    copy.format = m_format;
    copy.pixels = m_pixels;
    // A 1280 x 960 window gives 2.0 both ways; a window that is not 4:3 stretches the picture.
    copy.zoomX = static_cast<float>(g_Window.GetWidth() / 640.0);
    copy.zoomY = static_cast<float>(g_Window.GetHeight() / 480.0);
    copy.blended = renderer.Batch().Wanted().blending;
    copy.textured = renderer.Batch().Wanted().texturing;
    renderer.BackEnd().DrawPixels(copy, renderer.Pixels());
}
