/*
 * Turns a game folder's finished sprite files back into pictures and lays them out on numbered PNG
 * pages. WriteContactSheets collects and sorts the sheet numbers, then for each one reads the
 * file, has SheetSurface decode it and paints the result over a checkerboard in its cell, so that
 * transparent parts can be told from black ones. A sheet that can't be read or decoded is labelled
 * BAD and the run goes on, while a failed write ends it. The side panel follows as a picture of
 * its own, since its pixels start at another offset and have no alpha.
 */
#include "gfx/ContactSheet.h"

#include "WriteFileAtomically.h"
#include "gfx/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace gfx {
namespace {

// Reads four bytes, most significant first. It doesn't check the range, so callers make sure that
// at + 3 is inside the buffer. The casts keep a high byte of 128 or more from being shifted into
// the sign bit of an int.
std::uint32_t BeU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// False means only that the file couldn't be opened; an empty file gives true and an empty buffer,
// which the callers' size checks then turn away.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A cairo surface holding a sprite file's pixels, or null when the file is malformed.
cairo_surface_t* SheetSurface(const std::vector<std::uint8_t>& f, int& across, int& down)
{
    if (f.size() < 112 || std::memcmp(f.data(), "QX-OpenGLSprite ", 16) != 0)
        return nullptr;
    std::uint32_t format = BeU32(f, 84);
    int w = int(BeU32(f, 88) & 0xFFFF), h = int(BeU32(f, 92) & 0xFFFF);
    across = int(BeU32(f, 96) & 0xFFFF);
    down = int(BeU32(f, 100) & 0xFFFF);
    int bpp = format == 0 ? 3 : format == 1 ? 4 : format == 3 ? 2 : 1;
    // The loop below reads without further checks, so the size has to be proved here: a 64 x 64
    // sheet in format 1 needs 112 + 16384 = 16496 bytes.
    if (w <= 0 || h <= 0 || f.size() < 112 + std::size_t(w) * h * bpp)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &f[112 + (std::size_t(y) * w + x) * bpp];
            std::uint32_t r, g, b, a;
            switch (bpp) {
            case 4: r = p[0]; g = p[1]; b = p[2]; a = p[3]; break;
            case 3: r = p[0]; g = p[1]; b = p[2]; a = 255; break;
            // Grey with alpha: cairo wants colours already multiplied by alpha, so grey 200 at
            // alpha 128 becomes 200 * 128 / 255 = 100.
            case 2: a = p[1]; r = g = b = (p[0] * a) / 255; break;
            default: a = p[0]; r = g = b = a; break;
            }
            // Cairo's ARGB32 is premultiplied, and a channel above alpha isn't a valid pixel, so
            // each is capped: red 255 at alpha 128 is stored as 128.
            row[x] = (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void Checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            double v = ((i + j) % 2) ? 0.16 : 0.22;
            cairo_set_source_rgb(cr, v * 0.8, v * 0.95, v * 1.2);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Encodes a page as PNG in memory and writes it like every other file.
bool WritePng(cairo_surface_t* surface, const std::string& path)
{
    std::vector<std::uint8_t> png;
    // A lambda without captures, because cairo takes a plain function pointer; the buffer comes in
    // through the closure argument.
    cairo_write_func_t append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "zgen: cannot encode %s\n", path.c_str());
        return false;
    }
    return WriteFileAtomically(path, png);
}

} // namespace

int WriteContactSheets(const std::string& gameFolder, const std::string& outFolder)
{
    namespace fs = std::filesystem;
    std::vector<int> numbers;
    std::error_code ec;
    // With the error_code forms a missing folder or a failed step ends the loop with ec set and
    // doesn't throw, and the test after the loop returns -1.
    for (fs::directory_iterator it(gameFolder + "/Graphics", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        int n = 0;
        if (std::sscanf(name.c_str(), "OGLS.%d.dat", &n) == 1)
            numbers.push_back(n);
    }
    if (ec)
        return -1;
    std::sort(numbers.begin(), numbers.end());
    fs::create_directories(outFolder, ec);
    const int cols = 8, rows = 6, cellW = 200, cellH = 190, pageW = cols * cellW, pageH = rows * cellH;
    const int perPage = cols * rows;
    int pages = 0;
    // 100 sheets make three pages, the last with four cells filled; no sheets make no page.
    for (std::size_t start = 0; start < numbers.size(); start += perPage) {
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageW, pageH);
        cairo_t* cr = cairo_create(page);
        cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
        cairo_paint(cr);
        for (std::size_t k = start; k < numbers.size() && k < start + perPage; ++k) {
            int idx = int(k - start);
            double cx = (idx % cols) * cellW, cy = (idx / cols) * cellH;
            std::vector<std::uint8_t> file;
            char path[64];
            std::snprintf(path, sizeof path, "/Graphics/OGLS.%d.dat", numbers[k]);
            int across = 1, down = 1;
            cairo_surface_t* s = nullptr;
            if (ReadFile(gameFolder + path, file))
                s = SheetSurface(file, across, down);
            double boxW = cellW - 8, boxH = cellH - 24;
            Checker(cr, cx + 4, cy + 4, boxW, boxH);
            char label[64];
            if (s) {
                int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
                // Sheets are fitted to a box of 192 x 166. Enlarging uses whole factors so that
                // pixels stay even: 32 x 32 would fit 5.19 times and is drawn 5 times. Larger
                // sheets shrink by the exact fraction, 512 x 512 to 0.324.
                double sc = std::min(boxW / w, boxH / h);
                if (sc > 1)
                    sc = std::floor(sc);
                cairo_save(cr);
                cairo_translate(cr, cx + 4 + (boxW - w * sc) / 2, cy + 4 + (boxH - h * sc) / 2);
                cairo_scale(cr, sc, sc);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), sc >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                std::snprintf(label, sizeof label, "%d  %dx%d  %dx%d", numbers[k], w, h, across, down);
                cairo_surface_destroy(s);
            } else {
                std::snprintf(label, sizeof label, "%d  BAD", numbers[k]);
            }
            DrawText(cr, kFontSans, 12, cx + 6, cy + cellH - 6, label, 0, {0.9, 0.9, 0.9});
        }
        cairo_destroy(cr);
        char name[32];
        std::snprintf(name, sizeof name, "/contact-%02d.png", pages);
        bool written = WritePng(page, outFolder + name);
        cairo_surface_destroy(page);
        if (!written)
            return -1;
        ++pages;
    }
    // The side panel, drawn bottom row first in its file.
    std::vector<std::uint8_t> pic;
    if (ReadFile(gameFolder + "/graphics/OGLP.1000.dat", pic) && pic.size() >= 96) {
        int w = int(BeU32(pic, 88) & 0xFFFF), h = int(BeU32(pic, 92) & 0xFFFF);
        if (pic.size() >= 96 + std::size_t(w) * h * 3) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
            unsigned char* data = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            for (int y = 0; y < h; ++y) {
                // The file's first row goes to the bottom of the image: with 480 rows, y 0 lands
                // on row 479.
                std::uint32_t* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(h - 1 - y) * stride);
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* p = &pic[96 + (std::size_t(y) * w + x) * 3];
                    row[x] = (0xFFu << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
                }
            }
            cairo_surface_mark_dirty(s);
            bool written = WritePng(s, outFolder + "/panel.png");
            cairo_surface_destroy(s);
            if (!written)
                return -1;
        }
    }
    // The panel isn't counted, and a missing or short panel file is passed over without an error.
    return pages;
}

} // namespace gfx
