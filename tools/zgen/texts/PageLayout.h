#pragma once
// How the game lays out a text page: line-start tags (<iD> indent, <cD>
// colour, <fL|M|S|C> font), word wrap at blanks and hyphens against the
// fonts' advance widths, at most 63 records. The generator uses it to check
// that every page fits its screen; the tests use it too.
#include <string>
#include <string_view>
#include <vector>

namespace ztext {

constexpr int kMaxRecords = 63;

struct PageRecord {
    int font = 1;
    double indent = 0.0;
    int colour = -1;      // TextColours index, -1 for the page's default
    std::string text;
};

// Advance width of character c (32..127) in font 0..3; 0 for anything else.
double Advance(int font, unsigned char c);
double StringWidth(std::string_view text, int font);

// Wraps a page file's bytes into records exactly as the page reader does.
std::vector<PageRecord> LayOutPage(std::string_view bytes, int defaultFont, double wrapWidth);

} // namespace ztext
