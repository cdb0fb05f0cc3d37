/*
 * Turns cairo drawings or ready pixels into the bytes of two kinds of file, a sprite sheet and a
 * picture, and returns them as vectors without writing anything to disk. RenderSheet has the
 * drawer paint each grid cell on one surface, SurfaceToRgba takes the alpha back out of the
 * colours, and BuildSheetFile puts the header in front. BuildPictureFile takes RGB bytes directly.
 * No state is kept between calls.
 */
#include "gfx/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gfx {
namespace {
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = std::uint8_t(v >> 24);
    out[at + 1] = std::uint8_t(v >> 16);
    out[at + 2] = std::uint8_t(v >> 8);
    out[at + 3] = std::uint8_t(v);
}
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = std::uint8_t(v >> 8);
    out[at + 1] = std::uint8_t(v);
}
// Whole part and fraction in 1/65536; the reader cuts to one decimal, so the
// fraction is rounded up a little to survive that cut (1.5 stays 1.5).
void PutScale(std::vector<std::uint8_t>& out, std::size_t at, double scale)
{
    double whole = std::floor(scale);
    double frac = scale - whole;
    std::uint32_t f = std::uint32_t(std::lround(frac * 65536.0));
    // For 1.1 the fraction 6553.6 rounds to 6554 and is stored as 6555. Zero is left alone, so a
    // whole scale stays exact. lround can yield 65536, which would turn into 0 in 16 bits, hence
    // the cap below.
    if (f > 0 && f < 65535)
        f += 1;
    if (f > 65535)
        f = 65535;
    PutU16(out, at, std::uint16_t(whole));
    PutU16(out, at + 2, std::uint16_t(f));
}
} // namespace

std::uint8_t Unmultiplied(std::uint8_t premultiplied, std::uint8_t alpha)
{
    if (alpha == 0)
        return 0;
    // Capping the level at the alpha keeps the quotient within 255. Level 64 at alpha 128 gives
    // (16320 + 64) / 128 = 128.
    const unsigned c = std::min<unsigned>(premultiplied, alpha);
    // Rounded to the nearest level; multiplied by the alpha and rounded
    // again (as the game does at load) it gives back the level it came from.
    return std::uint8_t((c * 255u + alpha / 2u) / alpha);
}

std::vector<std::uint8_t> SurfaceToRgba(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the stride, which counts bytes and may exceed w * 4. Each pixel
        // is one native-endian word, so the shifts below work on either byte order.
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            std::uint8_t a = std::uint8_t(p >> 24);
            std::uint8_t r = std::uint8_t(p >> 16), g = std::uint8_t(p >> 8), b = std::uint8_t(p);
            std::uint8_t* o = &rgba[(std::size_t(y) * w + x) * 4];
            o[0] = Unmultiplied(r, a);
            o[1] = Unmultiplied(g, a);
            o[2] = Unmultiplied(b, a);
            o[3] = a;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> BuildSheetFile(const SheetSpec& spec, const std::vector<std::uint8_t>& rgba)
{
    // Header bytes that are not set below stay zero, and the pixels start at offset 112.
    std::vector<std::uint8_t> out(112, 0);
    std::memcpy(out.data(), "QX-OpenGLSprite ", 16);
    PutU32(out, 84, 1); // RGBA
    PutU32(out, 88, std::uint32_t(spec.width));
    PutU32(out, 92, std::uint32_t(spec.height));
    PutU32(out, 96, std::uint32_t(spec.across));
    PutU32(out, 100, std::uint32_t(spec.down));
    PutScale(out, 104, spec.scaleX);
    PutScale(out, 108, spec.scaleY);
    out.insert(out.end(), rgba.begin(), rgba.end());
    return out;
}

std::vector<std::uint8_t> RenderSheet(const SheetSpec& spec, const FrameDrawer& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
    cairo_t* cr = cairo_create(surface);
    // Integer division gives whole-pixel cells, 256 / 8 = 32; a remainder would stay undrawn at
    // the right or bottom edge. Both grid counts must be at least 1.
    double fw = double(spec.width / spec.across);
    double fh = double(spec.height / spec.down);
    int frames = spec.across * spec.down;
    for (int f = 0; f < frames; ++f) {
        int col = f % spec.across, row = f / spec.across;
        // Save and restore confine the origin, the clip and the drawer's own settings to one
        // frame. In a grid 8 across, frame 9 lands in column 1, row 1.
        cairo_save(cr);
        cairo_translate(cr, col * fw, row * fh);
        cairo_rectangle(cr, 0, 0, fw, fh);
        cairo_clip(cr);
        cairo_new_path(cr);
        draw(cr, f, fw, fh);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::vector<std::uint8_t> rgba = SurfaceToRgba(surface);
    cairo_surface_destroy(surface);
    return BuildSheetFile(spec, rgba);
}

std::vector<std::uint8_t> BuildPictureFile(int width, int height, const std::vector<std::uint8_t>& rgbTopFirst)
{
    std::vector<std::uint8_t> out(96, 0);
    std::memcpy(out.data(), "QX-OpenGLPicture", 16);
    PutU32(out, 84, 0); // RGB
    PutU32(out, 88, std::uint32_t(width));
    PutU32(out, 92, std::uint32_t(height));
    std::size_t rowBytes = std::size_t(width) * 3;
    // Counting down turns the picture over: with height 2, input row 1 is written before row 0.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = &rgbTopFirst[std::size_t(y) * rowBytes];
        out.insert(out.end(), row, row + rowBytes);
    }
    return out;
}

std::string SheetPath(const std::string& gameFolder, int number)
{
    return gameFolder + "/Graphics/OGLS." + std::to_string(number) + ".dat";
}

} // namespace gfx
