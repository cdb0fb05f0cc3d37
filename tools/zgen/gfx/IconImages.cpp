/*
 * Draws the program's window icon and its gunsight cursor with cairo and packs each into the bytes
 * of a one-image ICO or CUR file. Render turns a drawing callback into RGBA pixels, and
 * BuildIconFile wraps those pixels in the headers, colour rows and mask that both formats share.
 * The results are returned in memory; the path functions only name a place under the game folder
 * and write nothing.
 */
#include "gfx/IconImages.h"

#include "gfx/Aircraft.h"
#include "gfx/Paint.h"
#include "gfx/Sheet.h"

#include <cmath>

namespace gfx {
namespace {
// Low byte first, as the format requires; bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A new image surface starts fully transparent, so whatever the callback leaves unpainted keeps
// alpha 0 and later lands in the mask. The pixels must be taken before the surface is destroyed.
std::vector<std::uint8_t> Render(int w, int h, void (*draw)(cairo_t*, double, double))
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr, w, h);
    cairo_destroy(cr);
    std::vector<std::uint8_t> rgba = SurfaceToRgba(surface);
    cairo_surface_destroy(surface);
    return rgba;
}

void DrawIcon(cairo_t* cr, double w, double h)
{
    // The first player aircraft in level flight, its wings across the icon.
    DrawPlane(cr, PlayerStyle(0), w / 2, h / 2, w / 60.0, 0.0);
}

void DrawGunsight(cairo_t* cr, double, double)
{
    // Centred on the middle of pixel (15, 15), the hot spot.
    const double cx = kCursorHotX + 0.5, cy = kCursorHotY + 0.5, r = 9.0;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        // Four ticks run from radius 4 to 14, crossing the circle at 9 and leaving the middle open
        // for the dot. Each move_to starts a new subpath, so no line joins them to the arc.
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            cairo_move_to(cr, cx + std::cos(a) * 4.0, cy + std::sin(a) * 4.0);
            cairo_line_to(cr, cx + std::cos(a) * 14.0, cy + std::sin(a) * 14.0);
        }
        // A dark outline under a bright sight, seen on sky and on buttons.
        SetRgb(cr, pass == 0 ? Rgb{0, 0, 0} : Rgb{0.55, 1.0, 0.45}, pass == 0 ? 0.8 : 1.0);
        cairo_set_line_width(cr, pass == 0 ? 3.2 : 1.4);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, 1.3, 0, 2 * M_PI);
    SetRgb(cr, Rgb{1.0, 0.3, 0.2});
    cairo_fill(cr);
}
} // namespace

// Expects rgba to hold width * height * 4 bytes, top row first. Type 1 makes an icon and 2 a
// cursor; the hot spot is used only for a cursor.
std::vector<std::uint8_t> BuildIconFile(std::uint16_t type, int width, int height, int hotX, int hotY,
                                        const std::vector<std::uint8_t>& rgba)
{
    const std::uint32_t pixelBytes = std::uint32_t(width) * height * 4;
    // Mask rows hold one bit per pixel, padded to 4 bytes: width 32 gives 4 bytes, width 48 gives
    // 8.
    const std::uint32_t maskRow = std::uint32_t((width + 31) / 32) * 4;
    const std::uint32_t imageSize = 40 + pixelBytes + maskRow * std::uint32_t(height);
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1);
    // The size fields are single bytes, so 256 is stored as 0.
    out.push_back(std::uint8_t(width == 256 ? 0 : width));
    out.push_back(std::uint8_t(height == 256 ? 0 : height));
    out.push_back(0);
    out.push_back(0);
    // A cursor keeps its hot spot in the two fields where an icon has its colour planes and bits
    // per pixel.
    Put16(out, type == 2 ? std::uint32_t(hotX) : 1);
    Put16(out, type == 2 ? std::uint32_t(hotY) : 32);
    Put32(out, imageSize);
    // The image starts after the 6-byte header and its single 16-byte entry.
    Put32(out, 6 + 16);
    // The bitmap header: the height counts the colour and the mask.
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height * 2));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, pixelBytes + maskRow * std::uint32_t(height));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // Rows go bottom up and each pixel as blue, green, red, alpha.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            out.push_back(p[3]);
        }
    // The mask: set where the image is clear, for readers that use it.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < width; ++x)
            if (rgba[(std::size_t(y) * width + x) * 4 + 3] == 0)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> MakeWindowIcon()
{
    return BuildIconFile(1, kIconSide, kIconSide, 0, 0, Render(kIconSide, kIconSide, DrawIcon));
}

std::vector<std::uint8_t> MakeGameCursor()
{
    return BuildIconFile(2, kCursorSide, kCursorSide, kCursorHotX, kCursorHotY,
                         Render(kCursorSide, kCursorSide, DrawGunsight));
}

std::string WindowIconPath(const std::string& gameFolder)
{
    return gameFolder + "/Resources/106.ico";
}

std::string GameCursorPath(const std::string& gameFolder)
{
    return gameFolder + "/Resources/108.cur";
}

} // namespace gfx
