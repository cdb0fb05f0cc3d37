#include "gfx/Fonts.h"

#include "gfx/Paint.h"
#include "gfx/Sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace gfx {

const double kGlyphAdvances[4][96] = {
    {8,  10, 10, 23, 16, 29, 22, 5,  11, 11, 15, 25, 8,  10, 8,  9,  16, 16, 16, 16, 16, 16, 16, 16,
     16, 16, 8,  8,  25, 25, 25, 12, 30, 18, 19, 21, 22, 17, 15, 22, 22, 9,  9,  19, 16, 29, 23, 23,
     18, 23, 19, 16, 18, 23, 17, 28, 21, 16, 20, 12, 9,  12, 30, 15, 15, 16, 16, 14, 16, 15, 9,  15,
     16, 7,  7,  15, 7,  25, 16, 16, 16, 16, 12, 11, 11, 16, 12, 21, 14, 13, 14, 15, 15, 15, 25, 18},
    {4,  5, 5, 11, 7, 14, 10, 2, 5, 5, 7, 12, 4, 5,  4, 4,  7,  7,  7, 7, 7, 7, 7, 7,
     7,  7, 4, 4,  12, 12, 12, 6, 14, 8, 9, 10, 10, 8, 7, 10, 10, 4, 4, 9, 7, 13, 11, 11,
     8,  11, 9, 7, 8, 11, 8, 13, 10, 8, 9, 6, 4,  6, 14, 7,  7,  7,  7, 7, 7, 7, 4, 7,
     7,  3, 3, 7,  3, 12, 7, 7, 8, 7, 6, 5, 5,  7, 6, 10, 7,  6,  6,  7, 7, 7, 12, 8},
    {3, 3, 3, 8, 5, 10, 7, 2, 4, 4, 5, 8, 3, 3, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 8, 8, 8, 4,
     10, 6, 6, 7, 7, 6, 5, 7, 7, 3, 3, 6, 5, 10, 8, 8, 6, 8, 6, 5, 6, 8, 6, 9, 7, 5, 7, 4, 3, 4, 10, 5,
     5, 5, 5, 5, 5, 5, 3, 5, 5, 2, 2, 5, 2, 8, 5, 5, 5, 5, 4, 4, 4, 5, 4, 7, 5, 4, 5, 5, 5, 5, 8, 6},
    {4, 4, 7, 12, 8, 13, 10, 4, 6, 6, 7, 10, 4, 5, 4, 6, 9, 4, 9, 8, 8, 9, 9, 7, 9, 9, 4, 4, 11, 10, 11, 8,
     12, 7, 9, 9, 9, 7, 7, 9, 9, 4, 7, 7, 6, 10, 8, 9, 9, 9, 9, 8, 6, 9, 7, 9, 7, 6, 7, 5, 4, 6, 9, 9,
     6, 8, 7, 7, 7, 6, 6, 7, 7, 3, 6, 7, 6, 9, 7, 7, 7, 7, 7, 6, 7, 7, 8, 8, 7, 7, 8, 8, 10, 8, 10, 13},
};

namespace {
struct FontLook {
    const char* file;
    int pixelSize;
    int baseline; // row of the baseline inside the cell
    // Coverage gain: the smallest font's strokes are thinner than a pixel,
    // so their coverage is raised (capped at full) to give the side panel's
    // digits an ink that stands out from what lies behind them.
    double gain;
};

FontLook LookOf(int font)
{
    switch (font) {
    case 0: return {kFontSansBold, 24, 24, 1.0};
    case 1: return {kFontSans, 11, 12, 1.0};
    case 2: return {kFontSans, 8, 11, 1.45};
    default: return {kFontCondBold, 12, 12, 1.0};
    }
}
} // namespace

int FontCellWidth(int font) { return font == 0 ? 32 : 16; }
int FontCellHeight(int font) { return font == 0 ? 32 : 16; }

std::vector<std::uint8_t> RenderFontSheet(int font, bool high)
{
    const int cw = FontCellWidth(font), ch = FontCellHeight(font);
    const int frames = high ? 64 : 32;
    const int across = 8, down = frames / across;
    SheetSpec spec;
    spec.width = cw * across;
    spec.height = ch * down;
    spec.across = across;
    spec.down = down;
    std::vector<std::uint8_t> rgba(std::size_t(spec.width) * spec.height * 4, 0);
    FontLook look = LookOf(font);
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, look.file, 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(look.pixelSize)) == 0) {
        for (int f = 0; f < frames; ++f) {
            int c = (high ? 64 : 32) + f;
            if (c == 32 || c == 127)
                continue;
            int advance = int(kGlyphAdvances[font][c - 32]);
            int limit = std::min(advance, cw);
            double squeeze = 1.0;
            FT_GlyphSlot g = nullptr;
            for (int attempt = 0; attempt < 8; ++attempt) {
                FT_Matrix m{FT_Fixed(squeeze * 65536.0), 0, 0, 0x10000};
                FT_Set_Transform(face, squeeze < 1.0 ? &m : nullptr, nullptr);
                FT_Int32 flags = FT_LOAD_RENDER | (squeeze < 1.0 ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT);
                if (FT_Load_Char(face, FT_ULong(c), flags) != 0) {
                    g = nullptr;
                    break;
                }
                g = face->glyph;
                int bw = int(g->bitmap.width);
                if (bw <= limit)
                    break;
                squeeze *= double(limit) / double(bw) * 0.97;
            }
            FT_Set_Transform(face, nullptr, nullptr);
            if (!g)
                continue;
            const FT_Bitmap& bm = g->bitmap;
            int bw = int(bm.width), bh = int(bm.rows);
            int x0 = (cw - bw) / 2;
            int y0 = look.baseline - g->bitmap_top;
            int col = f % across, row = f / across;
            for (int y = 0; y < bh; ++y) {
                int py = y0 + y;
                if (py < 0 || py >= ch)
                    continue;
                for (int x = 0; x < bw; ++x) {
                    int px = x0 + x;
                    // Keep the ink inside the advance centred in the cell.
                    int left = (cw - limit) / 2;
                    if (px < left || px >= left + limit || px < 0 || px >= cw)
                        continue;
                    std::uint8_t v = bm.buffer[y * bm.pitch + x];
                    if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                        v = (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                    v = static_cast<std::uint8_t>(std::min(255.0, std::round(v * look.gain)));
                    std::uint8_t* o = &rgba[((std::size_t(row) * ch + py) * spec.width + std::size_t(col) * cw + px) * 4];
                    // White ink, covered by the glyph's coverage.
                    o[0] = o[1] = o[2] = v == 0 ? 0 : 255;
                    o[3] = v;
                }
            }
        }
    }
    if (face)
        FT_Done_Face(face);
    if (lib)
        FT_Done_FreeType(lib);
    return BuildSheetFile(spec, rgba);
}

} // namespace gfx
