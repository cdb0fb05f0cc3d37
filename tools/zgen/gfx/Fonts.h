#pragma once
// The four bitmap fonts: glyph sheets of white coverage (R = G = B = A),
// each glyph centred in its frame on one baseline and no wider than its advance.
#include <cstdint>
#include <vector>

namespace gfx {

// Advance widths of characters 32..127 for fonts 0..3 (the game's own tables).
extern const double kGlyphAdvances[4][96];

// Frame size of a font's glyph cells.
int FontCellWidth(int font);
int FontCellHeight(int font);

// The sheet file of a font: high = false for characters 32..63 (32 frames),
// true for 64..127 (64 frames).
std::vector<std::uint8_t> RenderFontSheet(int font, bool high);

} // namespace gfx
