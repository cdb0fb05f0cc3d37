#include "gfx/Fonts.h"

#include "gfx/Paint.h"
#include "gfx/Sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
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
    // The room a letter's ink leaves inside its advance. The text renderer
    // centres every glyph in its advance, so this is also the gap between
    // two letters.
    double gap;
};

FontLook LookOf(int font)
{
    switch (font) {
    case 0: return {kFontSansBold, 24, 24, 1.0, 2.0};
    case 1: return {kFontSans, 11, 12, 1.0, 1.0};
    case 2: return {kFontSans, 8, 11, 1.45, 0.6};
    default: return {kFontCondBold, 12, 12, 1.0, 1.0};
    }
}

// Loads the outline of character c scaled across by squeeze, hinted only
// vertically (the light target), not yet rendered.
bool LoadOutline(FT_Face face, int c, double squeeze)
{
    FT_Matrix m{FT_Fixed(squeeze * 65536.0), 0, 0, 0x10000};
    FT_Set_Transform(face, squeeze != 1.0 ? &m : nullptr, nullptr);
    const bool ok = FT_Load_Char(face, FT_ULong(c), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
                    face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    FT_Set_Transform(face, nullptr, nullptr);
    return ok;
}

// The horizontal extent of the loaded outline's ink, in pixels from the pen.
void InkExtent(FT_Face face, double& left, double& right)
{
    FT_BBox box{};
    FT_Outline_Get_BBox(&face->glyph->outline, &box);
    left = double(box.xMin) / 64.0;
    right = double(box.xMax) / 64.0;
}

// How much character c is scaled across. The advance table belongs to
// another typeface than the one drawn, so a glyph at its own width would
// leave gaps that change from letter to letter. A letter or digit is
// scaled to fill its advance less the font's gap (within 0.7 to 1.25 of its
// own width; left alone when a third of a pixel off or less); any other
// glyph is only narrowed, to its advance.
double HorizontalScale(FT_Face face, int c, int advance, double gap)
{
    if (!LoadOutline(face, c, 1.0))
        return 1.0;
    double left = 0.0, right = 0.0;
    InkExtent(face, left, right);
    const double width = right - left;
    if (width <= 0.0)
        return 1.0;
    if (std::isalnum(c)) {
        const double target = double(advance) - gap;
        if (std::fabs(target - width) <= 1.0 / 3.0)
            return 1.0;
        return std::clamp(target / width, 0.7, 1.25);
    }
    return width > advance ? double(advance) / width : 1.0;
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
            const int advance = int(kGlyphAdvances[font][c - 32]);
            const double squeeze = HorizontalScale(face, c, advance, look.gap);
            if (!LoadOutline(face, c, squeeze))
                continue;
            // The ink's centre goes on the cell's centre, to the 64th of a
            // pixel: the fraction moves the outline, the whole pixels the
            // bitmap.
            double inkLeft = 0.0, inkRight = 0.0;
            InkExtent(face, inkLeft, inkRight);
            const double shift = cw / 2.0 - (inkLeft + inkRight) / 2.0;
            const double whole = std::floor(shift);
            FT_Outline_Translate(&face->glyph->outline, FT_Pos(std::lround((shift - whole) * 64.0)), 0);
            if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
                continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            int bw = int(bm.width), bh = int(bm.rows);
            int x0 = int(whole) + g->bitmap_left;
            int y0 = look.baseline - g->bitmap_top;
            int col = f % across, row = f / across;
            for (int y = 0; y < bh; ++y) {
                int py = y0 + y;
                if (py < 0 || py >= ch)
                    continue;
                for (int x = 0; x < bw; ++x) {
                    int px = x0 + x;
                    if (px < 0 || px >= cw)
                        continue;
                    std::uint8_t v = bm.buffer[y * bm.pitch + x];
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
