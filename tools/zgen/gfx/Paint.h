#pragma once
// Small drawing helpers over cairo shared by the art modules.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace gfx {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Scale(Rgb c, double f)
{
    auto cl = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
    return {cl(c.r * f), cl(c.g * f), cl(c.b * f)};
}
inline Rgb Hex(std::uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// A deterministic generator for art variation (never the game's own).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed * 2654435761u + 12345u) { Next(); }
    std::uint32_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    double Uniform() { return double(Next() & 0xFFFFFF) / double(0x1000000); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint32_t(n)); }

private:
    std::uint32_t m_state;
};

using Pts = std::vector<std::pair<double, double>>;

void SetRgb(cairo_t* cr, Rgb c, double a = 1.0);
void PathPolygon(cairo_t* cr, const Pts& pts);
// Right half (x >= 0) given from front to back; the left half is mirrored.
void PathMirrored(cairo_t* cr, const Pts& rightHalf);
void PathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void PathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path with a linear gradient from light (at x0,y0) to dark
// (at x1,y1) around base, keeping the path.
void FillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double light = 1.35,
                double dark = 0.6, double alpha = 1.0);
// Fills the current path with a radial highlight around (hx,hy) of radius r.
void FillRadial(cairo_t* cr, Rgb base, double hx, double hy, double r, double light = 1.5, double dark = 0.55,
                double alpha = 1.0);
void FillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);
void StrokeLine(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

// Soft radial glow: colour at alpha a in the centre fading to 0 at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1.0, double corePart = 0.0);
// A lit sphere.
void Sphere(cairo_t* cr, double x, double y, double r, Rgb base);

// Text through FreeType with a font file (DejaVu); align 0 left, 1 centre, 2 right.
void DrawText(cairo_t* cr, const char* fontFile, double size, double x, double baselineY, const char* text,
              int align, Rgb colour, double alpha = 1.0, double outline = 0.0, Rgb outlineColour = {0, 0, 0});

// The advance width of text in that font and size, as DrawText lays it out.
double TextWidth(const char* fontFile, double size, const char* text);

// The DejaVu font files.
extern const char* const kFontSans;
extern const char* const kFontSansBold;
extern const char* const kFontCondBold;
extern const char* const kFontSerifBold;

// True when FreeType opens every font file above; otherwise names the first
// one it cannot open on stderr. Text drawn with a missing font would come out
// blank without a word, so the generator stops on this first.
bool FontFilesAvailable();

} // namespace gfx
