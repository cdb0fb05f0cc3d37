#include "gfx/Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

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

void PathMirrored(cairo_t* cr, const Pts& half)
{
    if (half.empty())
        return;
    cairo_move_to(cr, half[0].first, half[0].second);
    for (std::size_t i = 1; i < half.size(); ++i)
        cairo_line_to(cr, half[i].first, half[i].second);
    for (std::size_t i = half.size(); i-- > 0;)
        cairo_line_to(cr, -half[i].first, half[i].second);
    cairo_close_path(cr);
}

void PathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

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
    cairo_pattern_destroy(p);
}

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

void Sphere(cairo_t* cr, double x, double y, double r, Rgb base)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillRadial(cr, base, x - r * 0.35, y - r * 0.4, r * 1.35, 1.9, 0.35);
    cairo_new_path(cr);
}

namespace {
struct FtHolder {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};
cairo_user_data_key_t g_ftKey;
void FreeHolder(void* data)
{
    FtHolder* h = static_cast<FtHolder*>(data);
    if (h->face)
        FT_Done_Face(h->face);
    if (h->lib)
        FT_Done_FreeType(h->lib);
    delete h;
}
} // namespace

void DrawText(cairo_t* cr, const char* fontFile, double size, double x, double baselineY, const char* text, int align,
              Rgb colour, double alpha, double outline, Rgb outlineColour)
{
    FtHolder* h = new FtHolder;
    if (FT_Init_FreeType(&h->lib) != 0 || FT_New_Face(h->lib, fontFile, 0, &h->face) != 0) {
        FreeHolder(h);
        return;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(h->face, 0);
    if (cairo_font_face_set_user_data(cf, &g_ftKey, h, FreeHolder) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        FreeHolder(h);
        return;
    }
    cairo_save(cr);
    cairo_set_font_face(cr, cf);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    double w = ext.x_advance;
    double sx = align == 1 ? x - w / 2 : (align == 2 ? x - w : x);
    cairo_move_to(cr, sx, baselineY);
    cairo_text_path(cr, text);
    if (outline > 0) {
        SetRgb(cr, outlineColour, alpha);
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetRgb(cr, colour, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_font_face_destroy(cf);
}

} // namespace gfx
