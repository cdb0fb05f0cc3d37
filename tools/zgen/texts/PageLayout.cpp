/*
 * Splits the bytes of a text page into records, each holding one displayed line with its font,
 * indent and colour. LayOutPage walks the page once: at each record start it lets ApplyTag consume
 * the tags, then measures growing prefixes with StringWidth until the line ends or grows too wide,
 * and backs up to a blank or hyphen. The functions share only the constant width table.
 */
#include "texts/PageLayout.h"

#include <array>

namespace ztext {

namespace {

// Advance widths of characters 32..127, fonts 0..3.
constexpr std::array<std::array<unsigned char, 96>, 4> kAdvances = {{
    {8, 10, 10, 23, 16, 29, 22, 5, 11, 11, 15, 25, 8, 10, 8, 9, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 8, 8,
     25, 25, 25, 12, 30, 18, 19, 21, 22, 17, 15, 22, 22, 9, 9, 19, 16, 29, 23, 23, 18, 23, 19, 16, 18, 23, 17,
     28, 21, 16, 20, 12, 9, 12, 30, 15, 15, 16, 16, 14, 16, 15, 9, 15, 16, 7, 7, 15, 7, 25, 16, 16, 16, 16, 12,
     11, 11, 16, 12, 21, 14, 13, 14, 15, 15, 15, 25, 18},
    {4, 5, 5, 11, 7, 14, 10, 2, 5, 5, 7, 12, 4, 5, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 12, 12, 12, 6, 14,
     8, 9, 10, 10, 8, 7, 10, 10, 4, 4, 9, 7, 13, 11, 11, 8, 11, 9, 7, 8, 11, 8, 13, 10, 8, 9, 6, 4, 6, 14, 7, 7,
     7, 7, 7, 7, 7, 4, 7, 7, 3, 3, 7, 3, 12, 7, 7, 8, 7, 6, 5, 5, 7, 6, 10, 7, 6, 6, 7, 7, 7, 12, 8},
    {3, 3, 3, 8, 5, 10, 7, 2, 4, 4, 5, 8, 3, 3, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 8, 8, 8, 4, 10, 6, 6,
     7, 7, 6, 5, 7, 7, 3, 3, 6, 5, 10, 8, 8, 6, 8, 6, 5, 6, 8, 6, 9, 7, 5, 7, 4, 3, 4, 10, 5, 5, 5, 5, 5, 5, 5,
     3, 5, 5, 2, 2, 5, 2, 8, 5, 5, 5, 5, 4, 4, 4, 5, 4, 7, 5, 4, 5, 5, 5, 5, 8, 6},
    {4, 4, 7, 12, 8, 13, 10, 4, 6, 6, 7, 10, 4, 5, 4, 6, 9, 4, 9, 8, 8, 9, 9, 7, 9, 9, 4, 4, 11, 10, 11, 8, 12,
     7, 9, 9, 9, 7, 7, 9, 9, 4, 7, 7, 6, 10, 8, 9, 9, 9, 9, 8, 6, 9, 7, 9, 7, 6, 7, 5, 4, 6, 9, 9, 6, 8, 7, 7,
     7, 6, 6, 7, 7, 3, 6, 7, 6, 9, 7, 7, 7, 7, 7, 6, 7, 7, 8, 8, 7, 7, 8, 8, 10, 8, 10, 13},
}};

// Reads a tag at p (all four characters inside the page) and applies it.
bool ApplyTag(std::string_view b, std::size_t p, PageRecord& r)
{
    // A tag is exactly four characters: "<i4>" sets an indent of 32, "<fS>" font 2. Anything
    // unrecognised returns false and stays in the page as ordinary text.
    if (p + 3 >= b.size() || b[p] != '<' || b[p + 3] != '>')
        return false;
    char letter = b[p + 1], arg = b[p + 2];
    if (letter == 'i' && arg >= '0' && arg <= '9') {
        r.indent = (arg - '0') * 8.0;
        return true;
    }
    if (letter == 'c' && arg >= '0' && arg <= '9') {
        r.colour = arg - '0';
        return true;
    }
    if (letter == 'f') {
        static const char fonts[] = "LMSC";
        for (int f = 0; f < 4; ++f)
            if (arg == fonts[f]) {
                r.font = f;
                return true;
            }
    }
    return false;
}

} // namespace

double Advance(int font, unsigned char c)
{
    if (font < 0 || font > 3 || c < 32 || c > 127)
        return 0.0;
    return kAdvances[static_cast<std::size_t>(font)][c - 32u];
}

double StringWidth(std::string_view text, int font)
{
    double w = 0.0;
    // Without the cast, bytes above 127 could arrive as negative values where char is signed; with
    // it they fall outside the table and add 0.
    for (char c : text)
        w += Advance(font, static_cast<unsigned char>(c));
    return w;
}

std::vector<PageRecord> LayOutPage(std::string_view b, int defaultFont, double wrapWidth)
{
    std::vector<PageRecord> records;
    std::size_t cur = 0;
    bool wrapped = false;
    while (cur < b.size() && static_cast<int>(records.size()) < kMaxRecords) {
        PageRecord r;
        r.font = defaultFont;
        while (ApplyTag(b, cur, r))
            cur += 4;
        // A continuation keeps the indent and font of the line it was broken from, so a wrapped
        // "<i2>" item stays aligned. After a carriage return nothing is inherited, and each source
        // line needs its own tags.
        if (!records.empty() && wrapped) {
            const PageRecord& prev = records.back();
            r.indent = prev.indent;
            r.font = prev.font;
            if (prev.colour >= 0)
                r.colour = prev.colour;
        }
        wrapped = false;
        // Fit: p stops at a line end or one past the longest prefix that fits.
        std::size_t p = 0;
        for (;;) {
            if (cur + p >= b.size() || b[cur + p] == '\r')
                break;
            if (StringWidth(b.substr(cur, p), r.font) > wrapWidth - r.indent)
                break;
            ++p;
        }
        // Example with digits 7 wide, a blank 4 and a wrap width of 20: "12 34" stops at p = 4,
        // since "12 3" measures 25. Backing up to the blank makes p = 2, so the records are "12"
        // and "34".
        if (p > 1 && cur + p - 1 < b.size() && cur + p < b.size() && b[cur + p] != '\r') {
            std::string_view head = b.substr(cur, p);
            if (head.find_first_of(" -") != std::string_view::npos) {
                wrapped = true;
                while (b[cur + p] != ' ' && b[cur + p] != '-')
                    --p;
            }
        }
        r.text = std::string(b.substr(cur, p));
        cur += p;
        if (cur < b.size() && b[cur] == '\r') {
            ++cur;
            wrapped = false;
        }
        // Drops the blank at which the line was broken, so that the next record starts with its
        // word. Blanks that follow a carriage return go the same way.
        while (cur < b.size() && b[cur] == ' ')
            ++cur;
        records.push_back(std::move(r));
    }
    return records;
}

} // namespace ztext
