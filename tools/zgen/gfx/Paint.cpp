/*
 * Builds paths, gradient fills and text on a cairo context. The path helpers append to the current
 * path, the fill helpers paint it and keep it, and StrokeLine paints and clears it, so a shape is
 * built, filled, then outlined, and the path must be cleared before an unrelated shape follows.
 * Text bypasses cairo's font support: DrawText opens the font through FreeType on each call, turns
 * the glyph outlines into one cairo path and paints that.
 */
#include "gfx/Paint.h"

#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>

namespace gfx {

const char* const kFontSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFontSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kFontCondBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const kFontSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

void SetRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void PathPolygon(cairo_t* cr, const Pts& pts)
{
    if (pts.empty())
        return;
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

// Walks the half outline forward, then backward with x negated, so the two sides join without
// crossing. The points (0,-5), (3,0) give (0,-5), (3,0), (-3,0), (0,-5).
void PathMirrored(cairo_t* cr, const Pts& half)
{
    if (half.empty())
        return;
    cairo_move_to(cr, half[0].first, half[0].second);
    for (std::size_t i = 1; i < half.size(); ++i)
        cairo_line_to(cr, half[i].first, half[i].second);
    // Testing before the decrement lets the unsigned index reach 0 without wrapping: three points
    // are visited as 2, 1, 0.
    for (std::size_t i = half.size(); i-- > 0;)
        cairo_line_to(cr, -half[i].first, half[i].second);
    cairo_close_path(cr);
}

void PathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A zero scale cannot be inverted and would put the context into an error state that stops all
    // later drawing.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new subpath cairo_arc would draw a line from the current point to the start of the
    // ellipse.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scaling does not, so a later stroke keeps an even
    // width around the ellipse.
    cairo_restore(cr);
}

// Four quarter arcs, starting at the top right; cairo joins them with the straight sides. r is not
// clamped, so keep it within half the shorter side.
void PathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double light, double dark,
                double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgb l = Scale(base, light), d = Scale(base, dark);
    cairo_pattern_add_color_stop_rgba(p, 0, l.r, l.g, l.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
}

// Parts of the path farther than r from the highlight take the dark end colour, so r need not
// cover the whole shape.
void FillRadial(cairo_t* cr, Rgb base, double hx, double hy, double r, double light, double dark, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, 0, hx, hy, r);
    Rgb l = Scale(base, light), d = Scale(base, dark);
    cairo_pattern_add_color_stop_rgba(p, 0, l.r, l.g, l.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void FillFlat(cairo_t* cr, Rgb c, double alpha)
{
    SetRgb(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void StrokeLine(cairo_t* cr, Rgb c, double width, double alpha)
{
    SetRgb(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The centre is white whatever c is, and full colour is reached at corePart, or at 0.15 when that
// is not positive. Keep corePart below 0.55, where the dimmer stop lies. Call it with an empty
// path, since any path already there is filled with the glow too.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a, double corePart)
{
    if (r <= 0)
        return;
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
    cairo_pattern_add_color_stop_rgba(p, corePart > 0 ? corePart : 0.15, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The highlight lies about 0.53 r up and left of the centre, so the far rim is 1.53 r from it,
// beyond the gradient's 1.35 r, and gets the full dark tone.
void Sphere(cairo_t* cr, double x, double y, double r, Rgb base)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillRadial(cr, base, x - r * 0.35, y - r * 0.4, r * 1.35, 1.9, 0.35);
    cairo_new_path(cr);
}

namespace {
// Glyph outlines go straight from FreeType into a cairo path, so text needs
// no font configuration and draws the same on every machine.
struct OutlineSink {
    cairo_t* cr;
    double ox, oy, scale; // pen origin; FreeType units are 1/64 pixel, y up
    // End of the last segment in cairo coordinates. Each callback updates it because ConicTo needs
    // the start point, which FreeType does not pass.
    double lastX = 0, lastY = 0;
    double X(const FT_Vector* v) const { return ox + v->x * scale; }
    // Flips the axis: with a baseline at 50, a point 640 units up lands at 40.
    double Y(const FT_Vector* v) const { return oy - v->y * scale; }
};

int MoveTo(const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    // FreeType reports no end of contour, so the start of the next one closes the one before.
    cairo_close_path(s->cr);
    cairo_move_to(s->cr, s->X(to), s->Y(to));
    s->lastX = s->X(to);
    s->lastY = s->Y(to);
    return 0;
}
int LineTo(const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    cairo_line_to(s->cr, s->X(to), s->Y(to));
    s->lastX = s->X(to);
    s->lastY = s->Y(to);
    return 0;
}
// Cairo has only cubic curves, so the quadratic is raised by a degree: each new control point lies
// two thirds of the way from an end to the old control. For 0, 3, 6 the controls become 2 and 4.
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    double cx = s->X(c), cy = s->Y(c), x = s->X(to), y = s->Y(to);
    cairo_curve_to(s->cr, s->lastX + 2.0 / 3.0 * (cx - s->lastX), s->lastY + 2.0 / 3.0 * (cy - s->lastY),
                   x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x, y);
    s->lastX = x;
    s->lastY = y;
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* s = static_cast<OutlineSink*>(user);
    cairo_curve_to(s->cr, s->X(c1), s->Y(c1), s->X(c2), s->Y(c2), s->X(to), s->Y(to));
    s->lastX = s->X(to);
    s->lastY = s->Y(to);
    return 0;
}
} // namespace

// Measures the text first to place the pen, then collects the glyphs in one path. Each byte is
// taken as one character code, so multi-byte text is not decoded. A FreeType failure draws
// nothing.
void DrawText(cairo_t* cr, const char* fontFile, double size, double x, double baselineY, const char* text, int align,
              Rgb colour, double alpha, double outline, Rgb outlineColour)
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    // At 72 dpi a point equals a pixel, so size is in user units; 12 is passed as 768 in 26.6
    // format.
    if (FT_New_Face(lib, fontFile, 0, &face) != 0 || FT_Set_Char_Size(face, 0, FT_F26Dot6(size * 64.0), 72, 72) != 0) {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(lib);
        return;
    }
    const FT_Int32 flags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    double width = 0;
    for (const char* p = text; *p; ++p)
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(*p)), flags) == 0)
            width += face->glyph->advance.x / 64.0;
    // With x 100 and width 40 the pen starts at 100, 80 or 60 for align 0, 1 or 2.
    double pen = align == 1 ? x - width / 2 : (align == 2 ? x - width : x);
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    cairo_save(cr);
    cairo_new_path(cr);
    for (const char* p = text; *p; ++p) {
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(*p)), flags) != 0)
            continue;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            OutlineSink sink{cr, pen, baselineY, 1.0 / 64.0};
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
            cairo_close_path(cr);
        }
        pen += face->glyph->advance.x / 64.0;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (outline > 0) {
        SetRgb(cr, outlineColour, alpha);
        // The stroke straddles the glyph edge and the fill then covers its inner half, so double
        // width leaves the requested outline visible outside.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetRgb(cr, colour, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

// Size and load flags must match those in DrawText, or aligned and measured text drift apart.
// Returns 0 on failure, the same as for empty text.
double TextWidth(const char* fontFile, double size, const char* text)
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return 0.0;
    double width = 0.0;
    if (FT_New_Face(lib, fontFile, 0, &face) == 0 && FT_Set_Char_Size(face, 0, FT_F26Dot6(size * 64.0), 72, 72) == 0) {
        for (const char* p = text; *p; ++p)
            if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(*p)), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
                width += face->glyph->advance.x / 64.0;
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return width;
}

bool FontFilesAvailable()
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "zgen: FreeType does not start\n");
        return false;
    }
    bool ok = true;
    for (const char* file : {kFontSans, kFontSansBold, kFontCondBold, kFontSerifBold}) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, file, 0, &face) != 0) {
            std::fprintf(stderr, "zgen: cannot open the font %s (packages fonts-dejavu-core and fonts-dejavu-extra)\n",
                         file);
            ok = false;
            break;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}

} // namespace gfx
