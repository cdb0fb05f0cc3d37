/*
 * Paints the game's interface pictures with cairo: pickup tokens, radar marks, gauges, talking
 * faces, menu controls, sky and sea, victory pictures and the side panel. Public functions fill a
 * cell of w by h pixels whose y grows downward, and a kind, index, frame or state argument picks
 * the variant. Nothing is remembered between calls, but several functions begin a path without
 * clearing the old one, so the context has to arrive with an empty path. The comms pictures are
 * layered: Screen lays the monitor, Face is clipped inside it, and ScanLines goes over the result.
 */
#include "gfx/Aircraft.h"
#include "gfx/Art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gfx {

// Glow, disc and rim are common to all kinds; the switch then adds the emblem on top. The rim
// table has one entry for each kind from 0 to 14, in the order of the cases, so a new kind needs
// both. frames must not be zero, because the phase is divided by it, and kind must not be
// negative, because the remainder could then index before the table.
void DrawGoody(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.45;
    // Frames 0 to frames - 1 cover one full turn, so the cycle repeats without a jump. With 8
    // frames, frame 2 gives pi / 2: the glow is at its strongest, 0.35 + 0.15 = 0.5, and the
    // highlight starts at the bottom of the rim, since y grows downward.
    double ph = frame * 2 * M_PI / frames;
    static const Rgb rims[15] = {{0.3, 1, 0.3}, {0.3, 1, 0.3}, {0.3, 1, 0.3}, {0.3, 1, 0.3}, {1, 0.5, 0.2},
                                 {1, 0.5, 0.2}, {1, 0.5, 0.2}, {1, 0.9, 0.2}, {1, 0.85, 0.1}, {0.9, 0.9, 0.9},
                                 {0.3, 0.7, 1}, {0.7, 0.5, 1},  {1, 0.3, 0.3},  {0.6, 0.6, 0.6}, {1, 0.4, 0.9}};
    Rgb rim = rims[kind % 15];
    // A glowing token that pulses as it turns.
    Glow(cr, cx, cy, r, rim, 0.35 + 0.15 * std::sin(ph));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
    FillRadial(cr, {0.12, 0.14, 0.2}, cx - r * 0.3, cy - r * 0.35, r * 1.2, 2.2, 0.5);
    // The rim is stroked along the disc's own path, which has to outlast the fill above. The
    // stroke then empties the path, so the highlight's arc below starts afresh and is not joined
    // to the disc.
    SetRgb(cr, rim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A highlight running round the rim.
    cairo_arc(cr, cx, cy, r * 0.78, ph, ph + 0.8);
    SetRgb(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Emblems are laid out in sixteenths of the glow's radius around an origin at the centre. A 32
    // pixel cell gives r = 14.4 and s = 0.9; the disc's edge lies at 0.78 * 16 = 12.48 units, the
    // room an emblem has.
    double s = r / 16.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Centres a short text on the token. The baseline goes 0.37 of the type size below the centre,
    // about half the height of a capital: size 17 at s = 0.9 is 15.3 pixels, with the baseline 5.7
    // below the middle.
    auto label = [&](const char* t, Rgb c, double size) {
        DrawText(cr, kFontSansBold, size * s, 0, size * s * 0.37, t, 1, c, 1.0, 0.8, {0, 0, 0});
    };
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        DrawPlane(cr, PlayerStyle(kind), 0, 0, s * 0.42, 0);
        break;
    case 4:
    case 5:
    case 6:
        // The missile is given a box of 12 by 18 units, so the origin moves back by half of that
        // to centre it. The inner save and restore undo the move before the letter is drawn over
        // it at the token's centre.
        cairo_save(cr);
        cairo_translate(cr, -6 * s, -9 * s);
        DrawMissile(cr, kind - 4, false, 0, 12 * s, 18 * s);
        cairo_restore(cr);
        label(kind == 4 ? "A" : (kind == 5 ? "S" : "H"), {1, 0.8, 0.4}, 9);
        break;
    case 7: // fuel can
        cairo_new_path(cr);
        PathRoundRect(cr, -6 * s, -7 * s, 12 * s, 14 * s, 2 * s);
        FillShaded(cr, {0.85, 0.2, 0.15}, -6 * s, 0, 6 * s, 0, 1.4, 0.6);
        cairo_new_path(cr);
        label("F", {1, 1, 0.6}, 11);
        break;
    case 8:
        label("$", {1, 0.9, 0.2}, 17);
        break;
    case 9:
        label("P", {1, 1, 1}, 15);
        break;
    case 10: // shield
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -9 * s);
        cairo_line_to(cr, 8 * s, -6 * s);
        cairo_curve_to(cr, 8 * s, 3 * s, 4 * s, 7 * s, 0, 10 * s);
        cairo_curve_to(cr, -4 * s, 7 * s, -8 * s, 3 * s, -8 * s, -6 * s);
        cairo_close_path(cr);
        FillShaded(cr, {0.3, 0.6, 1.0}, -8 * s, -8 * s, 8 * s, 8 * s, 1.5, 0.5);
        cairo_new_path(cr);
        break;
    case 11: // clock
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 8 * s, 0, 2 * M_PI);
        FillFlat(cr, {0.92, 0.92, 0.98});
        SetRgb(cr, {0.3, 0.2, 0.5});
        cairo_set_line_width(cr, 1.2 * s);
        cairo_stroke(cr);
        // Both hands start at the centre as separate subpaths, so one stroke draws them without
        // joining their ends. The short one ends a little below the horizontal, which reads as
        // just past three o'clock.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -6 * s);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 4 * s, 1 * s);
        cairo_set_line_width(cr, 1.5 * s);
        cairo_stroke(cr);
        break;
    case 12: // gun power: three bullets
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            // Bullets stand 5 units apart and are 3.6 wide, leaving gaps of 1.4. The corner radius
            // is half the width, which makes the ends fully round. The outer edges reach 5 + 1.8 =
            // 6.8 units, well inside the disc.
            PathRoundRect(cr, i * 5 * s - 1.8 * s, -7 * s, 3.6 * s, 14 * s, 1.8 * s);
            FillShaded(cr, {1.0, 0.8, 0.3}, i * 5 * s - 2 * s, 0, i * 5 * s + 2 * s, 0, 1.4, 0.6);
            cairo_new_path(cr);
        }
        break;
    case 13: // bomb slot
        cairo_save(cr);
        cairo_translate(cr, -8 * s, -9 * s);
        DrawBomb(cr, 0, 1, 16 * s, 18 * s);
        cairo_restore(cr);
        label("+", {1, 1, 1}, 10);
        break;
    default: // refill lowest
        label("R", {1, 0.6, 1}, 15);
        break;
    }
    cairo_restore(cr);
}

// Shape and size tell the marks apart as well as colour: index 1 is a triangle, 8 and 9 are
// squares, the others discs, and 6 and 7 are larger. The radius comes from the width alone, so the
// cell should be about square.
void DrawRadarBlip(cairo_t* cr, int index, double w, double h)
{
    static const Rgb colours[16] = {{0, 0, 0},     {1, 1, 1},     {1, 0.2, 0.2}, {1, 0.5, 0.2}, {1, 0.8, 0.2},
                                    {1, 0.3, 0.6}, {0.9, 0.1, 0.1}, {0.3, 0.7, 1}, {0.9, 0.6, 0.3}, {0.4, 0.8, 1},
                                    {0.3, 1, 0.3}, {0.8, 0.8, 0.9}, {1, 0.9, 0.5}, {0.9, 0.7, 1}, {1, 1, 0.4},
                                    {0.5, 1, 1}};
    // Index 0 leaves its cell untouched, so it can stand for no mark at all; its table entry only
    // keeps the other colours at their own index.
    if (index == 0)
        return;
    double cx = w / 2, cy = h / 2;
    Rgb c = colours[index % 16];
    double r = (index == 6 || index == 7) ? w * 0.42 : w * 0.32;
    cairo_new_path(cr);
    if (index == 1) {
        // The tip rises further than the base drops, giving a pointer that aims up. At 0.32 * 1.3
        // = 0.416 of the width it still clears the edge of a square cell, which is 0.5 from the
        // centre.
        cairo_move_to(cr, cx, cy - r * 1.3);
        cairo_line_to(cr, cx + r, cy + r);
        cairo_line_to(cr, cx - r, cy + r);
        cairo_close_path(cr);
    } else if (index == 8 || index == 9) {
        cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    } else {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
    SetRgb(cr, c);
    cairo_fill(cr);
}

// Frames 1, 2 and 3 are green, yellow and blue, and any other frame is grey. From frame 2 on, a
// glow is laid over the middle in the same colour.
void DrawCaptureCircle(cairo_t* cr, int frame, double w, double h)
{
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    Rgb c = frame == 1 ? Rgb{0.3, 1.0, 0.3} : (frame == 2 ? Rgb{1.0, 0.9, 0.2} : (frame == 3 ? Rgb{0.3, 0.8, 1.0} : Rgb{0.6, 0.6, 0.6}));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRgb(cr, c, 0.9);
    cairo_set_line_width(cr, 2.0);
    // A dash and its gap are 10 long together, so each frame shifts the pattern by a quarter of a
    // period: 0, 2.5, 5 and 7.5 for frames 0 to 3. Frame 4 would look like frame 0 again, which
    // lets the dashes creep without a jump.
    cairo_set_dash(cr, (const double[]){6.0, 4.0}, 2, frame * 2.5);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, not to the path. Without this reset the inner
    // circle, and whatever is stroked later on the same context, would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    SetRgb(cr, c, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (frame >= 2)
        Glow(cr, cx, cy, r * 0.5, c, 0.5);
}

void DrawFuelNeedle(cairo_t* cr, double w, double h)
{
    // Pivot at the bottom of the cell, tip kFuelNeedleReach above it.
    double cx = w / 2, tip = h - kFuelNeedleReach;
    // The needle is 4.4 wide at its foot, 6 above the cell's bottom. The hub drawn after it spans
    // h - 7.5 to h - 0.5, so it hides the foot and still ends inside the cell.
    cairo_move_to(cr, cx, tip);
    cairo_line_to(cr, cx + 2.2, h - 6);
    cairo_line_to(cr, cx - 2.2, h - 6);
    cairo_close_path(cr);
    FillShaded(cr, {1.0, 0.35, 0.15}, cx - 2, 0, cx + 2, 0, 1.3, 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, cx, h - 4, 3.5, 0, 2 * M_PI);
    FillRadial(cr, {0.7, 0.7, 0.7}, cx - 1, h - 5, 4, 1.5, 0.5);
    cairo_new_path(cr);
}

// Index 5 is the fixed dial with the fuel scale, drawn without a ring. Indices 0 to 4 are the ring
// alone, from full down to one fifth, so a lower index means more shield. The index is used on the
// colour table unchecked and must lie in 0 to 5.
void DrawShieldGauge(cairo_t* cr, int index, double w, double h)
{
    double cx = w / 2, cy = h / 2, R = w * 0.48;
    // Upper half only: the dial sits above its centre (560, 301).
    if (index == 5) {
        cairo_move_to(cr, cx - R, cy);
        // With y growing downward, the angles from pi to 2 pi run from the left over the top to
        // the right, which gives the upper half. Closing the path adds the flat edge.
        cairo_arc(cr, cx, cy, R, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        FillRadial(cr, {0.12, 0.14, 0.18}, cx, cy - R * 0.3, R * 1.1, 1.8, 0.6);
        SetRgb(cr, {0.5, 0.55, 0.6});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The fuel scale follows the needle: the left half of a circle about
        // the needle's pivot, full at the top, half at the left, empty at the
        // bottom, where it reaches below the shield dial.
        const double px = cx + (kFuelPivotX - kFuelDialX), py = cy - (kFuelPivotY - kFuelDialY);
        // The scale's edge lies 2 pixels beyond the needle's tip, so the needle never crosses the
        // outline. Both follow kFuelNeedleReach, so changing that constant moves them together.
        const double rf = kFuelNeedleReach + 2;
        // Direction of the needle at fuel share f, in the cell (y down).
        auto dir = [](double f, double& dx, double& dy) {
            // Share 1 gives angle 0 and the direction (0, -1), straight up; a half gives (-1, 0),
            // left; 0 gives (0, 1), down. The marks and the letters both take their places from
            // this, so they agree with each other.
            const double a = (1.0 - f) * M_PI;
            dx = -std::sin(a);
            dy = -std::cos(a);
        };
        cairo_new_path(cr);
        cairo_move_to(cr, px, py - rf);
        // The negative arc runs anticlockwise from the top through the left to the bottom. A plain
        // cairo_arc with these angles would go round the right side instead.
        cairo_arc_negative(cr, px, py, rf, -M_PI / 2, -3 * M_PI / 2);
        cairo_close_path(cr);
        FillRadial(cr, {0.16, 0.17, 0.22}, px - rf * 0.4, py, rf * 1.2, 1.6, 0.7);
        SetRgb(cr, {0.6, 0.65, 0.7});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The last eighth, the reserve, in red.
        cairo_new_path(cr);
        // The whole scale spans pi, so seven eighths of it are passed before the red begins. At
        // radius rf - 4 and 3 wide, the band covers rf - 5.5 to rf - 2.5 and stays clear of the
        // outline.
        cairo_arc_negative(cr, px, py, rf - 4, -M_PI / 2 - M_PI * 7 / 8, -3 * M_PI / 2);
        SetRgb(cr, {0.9, 0.2, 0.15}, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = 0; i <= 8; ++i) {
            double dx = 0, dy = 0;
            dir(1.0 - i / 8.0, dx, dy);
            // Marks 0, 4 and 8, for full, half and empty, start nearer the pivot and so are longer
            // than those for the other eighths. All nine gather in one path and are stroked
            // together after the loop.
            const double r0 = rf * (i % 4 == 0 ? 0.62 : 0.74), r1 = rf * 0.9;
            cairo_move_to(cr, px + dx * r0, py + dy * r0);
            cairo_line_to(cr, px + dx * r1, py + dy * r1);
        }
        SetRgb(cr, {0.9, 0.9, 0.9}, 0.95);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // F beside the top of the scale, E beside its bottom, just outside it
        // (and inside the shield ring).
        double dx = 0, dy = 0;
        // Shares of 0.92 and 0.08 lie 14.4 degrees from the ends of the scale, which moves the
        // letters slightly to the left of its top and bottom. The extra 3.3 lowers the baseline so
        // that the letter's middle, not its foot, sits on the point.
        dir(0.92, dx, dy);
        DrawText(cr, kFontSansBold, 9, px + dx * (rf + 5.5), py + dy * (rf + 5.5) + 3.3, "F", 1, {0.4, 1, 0.4}, 1.0,
                 0.8, {0, 0, 0});
        dir(0.08, dx, dy);
        DrawText(cr, kFontSansBold, 9, px + dx * (rf + 5.5), py + dy * (rf + 5.5) + 3.3, "E", 1, {1, 0.4, 0.3}, 1.0,
                 0.8, {0, 0, 0});
        DrawText(cr, kFontSans, 8, cx + R * 0.52, cy - 6, "FUEL", 1, {0.8, 0.8, 0.8});
        return;
    }
    // The shield ring: fuller and greener for higher shields.
    static const Rgb colours[5] = {{0.2, 1.0, 0.3}, {0.6, 1.0, 0.2}, {1.0, 0.9, 0.2}, {1.0, 0.5, 0.1}, {1.0, 0.15, 0.1}};
    // Each index step takes a fifth of the half circle away from the right-hand end. Index 3
    // leaves 0.4, an arc from 180 to 252 degrees, in orange.
    double part = 1.0 - index * 0.2;
    Rgb c = colours[index];
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R * 0.9, M_PI, M_PI + M_PI * part);
    SetRgb(cr, c, 0.95);
    cairo_set_line_width(cr, R * 0.12);
    cairo_stroke(cr);
    // The stroke emptied the path, so the arc is built again for a thin pale line along the middle
    // of the ring. The ring itself covers 0.84 R to 0.96 R and stays inside the cell.
    cairo_arc(cr, cx, cy, R * 0.9, M_PI, M_PI + M_PI * part);
    SetRgb(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, R * 0.03);
    cairo_stroke(cr);
}

void DrawBlankingCircle(cairo_t* cr, double w, double h)
{
    // Half a pixel less than the half side keeps the smoothed edge of the disc within the cell.
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 0.5, 0, 2 * M_PI);
    SetRgb(cr, {0, 0, 0});
    cairo_fill(cr);
}

void DrawBarChart(cairo_t* cr, int index, double w, double h)
{
    // The percentages stand on the bar in light green, yellow and orange
    // (with black edges beside them): the filled half is a deep green, amber
    // or blue, its gloss kept to the top rows above the digits, and the
    // empty half is near black, where a low value's digits stand.
    static const Rgb colours[3] = {{0.05, 0.40, 0.13}, {0.52, 0.31, 0.03}, {0.09, 0.22, 0.62}};
    Rgb c = colours[index % 3];
    // Left half full, right half empty: the chart slides the window along.
    double half = w / 2;
    cairo_rectangle(cr, 0, 0, half, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb gloss = Mix(c, {1, 1, 1}, 0.3), top = Scale(c, 1.1), low = Scale(c, 0.8), bottom = Scale(c, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, gloss.r, gloss.g, gloss.b);
    cairo_pattern_add_color_stop_rgb(g, 0.2, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.3, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 0.75, low.r, low.g, low.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this gives
    // back only the one made here. It is needed, or each call would leak a pattern.
    cairo_pattern_destroy(g);
    for (double x = 4; x < half; x += 4) {
        cairo_rectangle(cr, x - 0.5, 1, 0.7, h - 2);
    }
    SetRgb(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, half, 0, half, h);
    SetRgb(cr, Scale(c, 0.1), 1.0);
    cairo_fill(cr);
}

namespace {
// Paints a head and shoulders from back to front, so the order of the parts matters: each covers
// the edges of the one before. Coordinates are relative to the middle of the head, whose half axes
// are 22 and 28; s scales them and the line widths alike. monocle swaps the headset for cap,
// eyeglass and moustache and darkens the clothes. mood runs 0 to 3 and mouth 0 to 3.
void Face(cairo_t* cr, double cx, double cy, double s, Rgb skin, Rgb hair, bool female, int mood, int mouth,
          bool monocle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // Hair behind.
    cairo_new_path(cr);
    if (female) {
        PathEllipse(cr, 0, 2, 30, 36);
        FillRadial(cr, hair, -8, -10, 40, 1.4, 0.5);
    }
    cairo_new_path(cr);
    // Neck and shoulders (flight suit).
    cairo_move_to(cr, -40, 60);
    // The shoulders run down to y = 60, far below the chin at 28. The callers that use a monitor
    // clip them there; without a clip they end in a straight edge.
    cairo_curve_to(cr, -36, 38, -14, 34, -10, 28);
    cairo_line_to(cr, 10, 28);
    cairo_curve_to(cr, 14, 34, 36, 38, 40, 60);
    cairo_close_path(cr);
    FillShaded(cr, monocle ? Hex(0x3a3a46) : Hex(0x4a6a4a), -40, 30, 40, 60, 1.3, 0.6);
    cairo_new_path(cr);
    cairo_rectangle(cr, -7, 22, 14, 10);
    FillFlat(cr, Scale(skin, 0.85));
    cairo_new_path(cr);
    // Head.
    PathEllipse(cr, 0, 0, 22, 28);
    FillRadial(cr, skin, -7, -9, 34, 1.2, 0.7);
    SetRgb(cr, Scale(skin, 0.5), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Hair on top.
    cairo_new_path(cr);
    cairo_move_to(cr, -23, -2);
    cairo_curve_to(cr, -24, -30, 24, -34, 23, -2);
    cairo_curve_to(cr, 14, -18, -8, -22, -23, -2);
    cairo_close_path(cr);
    FillRadial(cr, hair, -6, -22, 26, 1.5, 0.55);
    cairo_new_path(cr);
    if (monocle) {
        // Peaked cap.
        cairo_move_to(cr, -26, -14);
        cairo_curve_to(cr, -24, -40, 24, -40, 26, -14);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x2a2a34), -26, -40, 26, -14, 1.5, 0.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, -27, -17, 54, 5);
        FillFlat(cr, Hex(0x101014));
        cairo_new_path(cr);
        cairo_arc(cr, 0, -25, 4, 0, 2 * M_PI);
        FillFlat(cr, {0.85, 0.7, 0.2});
        cairo_new_path(cr);
    } else {
        // Headset.
        cairo_arc(cr, 0, -2, 25, M_PI * 1.05, M_PI * 1.95);
        SetRgb(cr, {0.2, 0.2, 0.22});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            PathEllipse(cr, side * 23, 2, 4, 7);
            FillFlat(cr, {0.15, 0.15, 0.17});
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -23, 8);
        cairo_curve_to(cr, -20, 20, -12, 22, -6, 19);
        SetRgb(cr, {0.15, 0.15, 0.17});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Eyes and brows by mood: 0 normal, 1 happy, 2 mad, 3 shocked.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side * 9, ey = -3;
        // Shock is shown by taller eyes with smaller irises, joy by flatter eyes. The iris stays
        // at the eye's centre in every mood, so the gaze is straight ahead.
        double eyeH = mood == 3 ? 4.5 : (mood == 1 ? 2.2 : 3.2);
        cairo_new_path(cr);
        PathEllipse(cr, ex, ey, 4.5, eyeH);
        FillFlat(cr, {1, 1, 1});
        cairo_new_path(cr);
        cairo_arc(cr, ex, ey, mood == 3 ? 1.6 : 2.2, 0, 2 * M_PI);
        FillFlat(cr, female ? Hex(0x2a6a3a) : Hex(0x3a2a1a));
        cairo_new_path(cr);
        cairo_arc(cr, ex, ey, 0.9, 0, 2 * M_PI);
        FillFlat(cr, {0, 0, 0});
        cairo_new_path(cr);
        double tilt = mood == 2 ? 3.5 : (mood == 3 ? -2.5 : (mood == 1 ? -1 : 0));
        cairo_move_to(cr, ex - side * 5, ey - 6 - (mood == 3 ? 3 : 0));
        cairo_line_to(cr, ex + side * 5, ey - 6 + tilt - (mood == 3 ? 3 : 0));
        SetRgb(cr, Scale(hair, 0.6));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    if (monocle) {
        // The glass is centred on the same point as the eye at side 1, (9, -3), so it must move
        // along with the eye positions in the loop above. The cord starts at its right edge, 9 + 6
        // = 15.
        cairo_arc(cr, 9, -3, 6, 0, 2 * M_PI);
        SetRgb(cr, {0.85, 0.75, 0.3});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, 15, -3);
        cairo_curve_to(cr, 18, 8, 16, 18, 20, 26);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        // Moustache.
        cairo_move_to(cr, 0, 9);
        cairo_curve_to(cr, -6, 7, -12, 9, -15, 13);
        cairo_curve_to(cr, -10, 11, -5, 12, 0, 11);
        cairo_curve_to(cr, 5, 12, 10, 11, 15, 13);
        cairo_curve_to(cr, 12, 9, 6, 7, 0, 9);
        FillFlat(cr, Scale(hair, 0.7));
        cairo_new_path(cr);
    }
    // Nose.
    cairo_move_to(cr, 0, -1);
    cairo_line_to(cr, -2.5, 6);
    cairo_line_to(cr, 1, 7);
    SetRgb(cr, Scale(skin, 0.6), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Mouth: opening 0..3.
    double open = mouth * 2.2;
    double mw = mood == 1 ? 8 : (mood == 3 ? 5 : 7);
    double my = 15;
    cairo_new_path(cr);
    if (open < 0.5) {
        // Since y grows downward, a positive bend lowers the middle into a smile and a negative
        // one raises it into a frown. The line reaches three quarters of the control points'
        // offset, so 3 sags by 2.25.
        double curve = mood == 1 ? 3 : (mood == 2 ? -2 : (mood == 3 ? 0 : 1));
        cairo_move_to(cr, -mw, my);
        cairo_curve_to(cr, -mw / 2, my + curve, mw / 2, my + curve, mw, my);
        SetRgb(cr, {0.45, 0.12, 0.12});
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    } else {
        double top = mood == 2 ? -1 : 0;
        cairo_move_to(cr, -mw, my + top);
        cairo_curve_to(cr, -mw / 2, my - 1, mw / 2, my - 1, mw, my + top);
        // Returning along the lower lip closes the shape. At mouth 3 the control points lie 8.6
        // below the mouth line, so outside the mad mood the lip drops about 6.5, to y = 21.5, and
        // stays above the chin at 28.
        cairo_curve_to(cr, mw / 2, my + open + 2, -mw / 2, my + open + 2, -mw, my + top);
        cairo_close_path(cr);
        FillFlat(cr, {0.3, 0.05, 0.08});
        SetRgb(cr, {0.6, 0.2, 0.2});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        if (open > 2) {
            cairo_rectangle(cr, -mw * 0.6, my - 0.5, mw * 1.2, 1.5);
            FillFlat(cr, {1, 1, 1});
            cairo_new_path(cr);
        }
    }
    // Cheeks for the happy face.
    if (mood == 1 && !monocle) {
        for (int side = -1; side <= 1; side += 2)
            Glow(cr, side * 13, 8, 5, {1.0, 0.5, 0.5}, 0.35);
    }
    cairo_restore(cr);
}

void Screen(cairo_t* cr, double w, double h, Rgb tint)
{
    // The monitor the faces appear in; the bottom 16 rows stay clear.
    double bh = h - 16;
    cairo_new_path(cr);
    // The outline is inset by 1 and stroked 2 wide, so the frame reaches exactly to the sides of
    // the cell. The fill keeps the path so that the same outline can be stroked.
    PathRoundRect(cr, 1, 1, w - 2, bh - 2, 8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, bh);
    cairo_pattern_add_color_stop_rgb(g, 0, tint.r * 0.5, tint.g * 0.5, tint.b * 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, tint.r * 0.15, tint.g * 0.15, tint.b * 0.15);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, {0.55, 0.6, 0.65});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void ScanLines(cairo_t* cr, double w, double h)
{
    // The lines start 3 pixels in and stop before h - 18, which keeps them off the frame and out
    // of the clear rows. They are collected into one path and darkened in a single fill.
    for (double y = 3; y < h - 18; y += 3) {
        cairo_rectangle(cr, 3, y, w - 6, 1);
    }
    SetRgb(cr, {0, 0, 0}, 0.12);
    cairo_fill(cr);
}
} // namespace

// With baseOnly the monitor is drawn empty and mood and mouth are ignored.
void DrawJen(cairo_t* cr, int mood, int mouth, bool baseOnly, double w, double h)
{
    Screen(cr, w, h, {0.3, 0.55, 0.8});
    if (baseOnly) {
        ScanLines(cr, w, h);
        return;
    }
    cairo_save(cr);
    // The clip ends at h - 18, inside the frame. In a 128 by 128 cell the shoulders would reach
    // 53.8 + 60 * 1.25 = 128.8, over the frame and the clear rows, but are cut at 110. The restore
    // lifts the clip again.
    PathRoundRect(cr, 2, 2, w - 4, h - 20, 7);
    cairo_clip(cr);
    Face(cr, w / 2, h * 0.42, w / 128.0 * 1.25, Hex(0xf0c8a8), Hex(0xc8542a), true, mood, mouth, false);
    cairo_restore(cr);
    ScanLines(cr, w, h);
}

void DrawBaron(cairo_t* cr, bool mad, int mouth, double w, double h)
{
    Screen(cr, w, h, mad ? Rgb{0.8, 0.25, 0.2} : Rgb{0.5, 0.35, 0.6});
    cairo_save(cr);
    PathRoundRect(cr, 2, 2, w - 4, h - 20, 7);
    cairo_clip(cr);
    // The Baron has two moods only, mad or normal, and the monitor's tint changes with them. The
    // face sits a little lower than in DrawJen, as the cap rises higher above the head than the
    // headset does.
    Face(cr, w / 2, h * 0.44, w / 128.0 * 1.25, Hex(0xe0c0a8), Hex(0x6a6a6a), false, mad ? 2 : 0, mouth, true);
    cairo_restore(cr);
    ScanLines(cr, w, h);
}

void DrawLockOn(cairo_t* cr, int frame, double w, double h)
{
    Screen(cr, w, h, frame == 0 ? Rgb{0.9, 0.2, 0.15} : Rgb{0.4, 0.08, 0.06});
    double cx = w / 2, cy = (h - 16) / 2;
    cairo_save(cr);
    // The 64 pixel brackets are centred across and raised by 8, so they end at cy + 24 and leave
    // room for the words, whose baseline is at cy + 36. cy is the middle of the monitor, not of
    // the cell.
    cairo_translate(cr, cx - 32, cy - 40);
    DrawLockBrackets(cr, 64, 64);
    cairo_restore(cr);
    DrawText(cr, kFontSansBold, 16, cx, cy + 36, "LOCK ON", 1, frame == 0 ? Rgb{1, 1, 0.6} : Rgb{0.9, 0.5, 0.4});
}

void DrawHudBackground(cairo_t* cr, double w, double h)
{
    Screen(cr, w, h, {0.2, 0.35, 0.3});
    double cx = w / 2, cy = (h - 16) / 2;
    for (int i = 1; i <= 3; ++i) {
        // cairo joins each new arc to the end of the last one. These circles start and end at
        // angle 0, so the joins run along the horizontal axis, where the cross line covers them; a
        // single stroke keeps the overlap from showing brighter.
        cairo_arc(cr, cx, cy, i * 14, 0, 2 * M_PI);
    }
    cairo_move_to(cr, cx - 48, cy);
    cairo_line_to(cr, cx + 48, cy);
    cairo_move_to(cr, cx, cy - 46);
    cairo_line_to(cr, cx, cy + 46);
    SetRgb(cr, {0.4, 1.0, 0.6}, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DrawText(cr, kFontCondBold, 10, cx, h - 24, "COMMS IDLE", 1, {0.5, 1.0, 0.7}, 0.8);
    ScanLines(cr, w, h);
}

void DrawLogo(cairo_t* cr, double w, double h)
{
    // The columns the screen shows, with a margin for the outline, the drop
    // shadow and the swoosh's round ends.
    const double shown0 = std::max(0.0, w / 2 - kLogoScreenX);
    const double shown1 = std::min(w, w / 2 + kMenuScreenWidth - kLogoScreenX);
    const double x0 = shown0 + 12, x1 = shown1 - 10, cx = (x0 + x1) / 2;
    // Swoosh behind the name.
    cairo_move_to(cr, x0 + 4, h * 0.75);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, h * 0.2, x0 + (x1 - x0) * 0.7, h * 0.95, x1 - 4, h * 0.3);
    SetRgb(cr, {1.0, 0.6, 0.1}, 0.8);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The name as large as the shown span takes it, shadow and outline included.
    const char* name = "ZEPHYRIX";
    double size = h * 0.56;
    // The name loses an outline of 2.5 on both sides and the shadow's shift of 3 from the span.
    // Text width grows in step with its size, so one scaling by room / width makes it fit; a name
    // that already fits is not enlarged.
    const double room = (x1 - x0) - 2 * 2.5 - 3;
    const double width = TextWidth(kFontSansBold, size, name);
    if (width > room)
        size *= room / width;
    DrawText(cr, kFontSansBold, size, cx + 3, h * 0.62 + 3, name, 1, {0, 0, 0}, 0.5);
    DrawText(cr, kFontSansBold, size, cx, h * 0.62, name, 1, {0.95, 0.85, 0.4}, 1.0, 2.5, {0.35, 0.12, 0.05});
    DrawText(cr, kFontSerifBold, h * 0.2, cx, h * 0.92, "S K E L V A N E", 1, {0.85, 0.92, 1.0}, 1.0, 1.5,
             {0.05, 0.1, 0.3});
}

// who runs from 0 to 3 and picks skin, hair and name from parallel tables, whose order must stay
// the same. There is no monitor and no clip here, so the figure stands on whatever the context
// already holds.
void DrawPortrait(cairo_t* cr, int who, double w, double h)
{
    static const Rgb skins[4] = {Hex(0xf0c8a8), Hex(0xd8a880), Hex(0xf5d0b5), Hex(0xb88460)};
    static const Rgb hairs[4] = {Hex(0xc8542a), Hex(0x3a2a1a), Hex(0xe8d070), Hex(0x1a1410)};
    bool female = who == 0 || who == 2;
    // Soft backdrop disc so the figure stands out.
    Glow(cr, w / 2, h * 0.45, w * 0.45, {0.6, 0.8, 1.0}, 0.35);
    Face(cr, w / 2, h * 0.42, w / 128.0 * 0.95, skins[who & 3], hairs[who & 3], female, 1, who == 1 ? 1 : 0, false);
    static const char* names[4] = {"Jen", "Jim", "Jill", "Jake"};
    DrawText(cr, kFontSansBold, 22, w / 2, h - 10, names[who & 3], 1, {1, 1, 1}, 1.0, 2.0, {0.1, 0.15, 0.3});
}

// Kinds 0, 1, 4, 5 and 17 are plain push faces without a label, 2 and 3 are arrows to the right
// and left, and 6 to 16 fall through to the volume bars 0 to 10. State 0 is normal, 1 under the
// pointer, 2 pressed.
void DrawControl(cairo_t* cr, int kind, int state, double w, double h)
{
    // The normal face is light under its black engraved label; under the
    // pointer and pressed the label is white in a blue glow, on deep blue.
    Rgb face = state == 0 ? Hex(0x9aa6b4) : (state == 1 ? Hex(0x2c4a78) : Hex(0x1c3050));
    auto bevel = [&](double x, double y, double bw, double bh, double r) {
        cairo_new_path(cr);
        PathRoundRect(cr, x, y, bw, bh, r);
        // A pressed face runs the same kind of gradient from bottom to top, so its light edge is
        // below and it looks pushed in. The gloss over its upper part is nearly removed for the
        // same reason.
        if (state == 2)
            FillShaded(cr, face, 0, y + bh, 0, y, 1.3, 0.7);
        else
            FillShaded(cr, face, 0, y, 0, y + bh, 1.35, 0.7);
        SetRgb(cr, state == 1 ? Rgb{0.5, 0.85, 1.0} : Rgb{0.2, 0.24, 0.3});
        cairo_set_line_width(cr, state == 1 ? 2.0 : 1.2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        PathRoundRect(cr, x + 2, y + 2, bw - 4, bh * 0.42, r * 0.7);
        SetRgb(cr, {1, 1, 1}, state == 2 ? 0.08 : 0.25);
        cairo_fill(cr);
    };
    if (kind == 0 || kind == 1 || kind == 4 || kind == 5 || kind == 17) {
        // A 92 x 32 push face centred in its cell.
        double bw = std::min(92.0, w), bh = std::min(32.0, h);
        bevel((w - bw) / 2 + 0.5, (h - bh) / 2 + 0.5, bw - 1, bh - 1, 7);
        return;
    }
    if (kind == 2 || kind == 3) {
        bevel(1, 1, w - 2, h - 2, 6);
        // The sign mirrors the arrow about the centre: the tip is 7 from the middle on one side
        // and the base 5 on the other.
        double cx = w / 2, cy = h / 2, s = kind == 2 ? 1 : -1;
        cairo_move_to(cr, cx + s * 7, cy);
        cairo_line_to(cr, cx - s * 5, cy - 8);
        cairo_line_to(cr, cx - s * 5, cy + 8);
        cairo_close_path(cr);
        SetRgb(cr, state == 0 ? Rgb{0.12, 0.14, 0.2} : Rgb{0.6, 0.85, 1.0});
        cairo_fill(cr);
        return;
    }
    // Volume bars 0..10: rising bars, lit when selected.
    int bar = kind - 6;
    // Heights grow evenly from 6 to h - 2. With h = 32, bar 0 is 6 high and starts at row 25,
    // while bar 10 is 30 high and starts at row 1, leaving a row free above and below.
    double bh = 6 + bar * (h - 8) / 10.0;
    double x = 3, bw = w - 6, y = h - 1 - bh;
    cairo_new_path(cr);
    PathRoundRect(cr, x, y, bw, bh, 2);
    Rgb lit = Mix({0.2, 0.9, 0.3}, {1.0, 0.3, 0.2}, bar / 10.0);
    Rgb c = state == 2 ? lit : (state == 1 ? Mix(lit, {1, 1, 1}, 0.3) : Hex(0x4a5260));
    FillShaded(cr, c, x, 0, x + bw, 0, 1.4, 0.6);
    SetRgb(cr, {0.1, 0.1, 0.12});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The sky is lightest at its lower edge and the sea at its upper edge, so the faint light gathers
// where the two meet at a horizon.
void DrawSkyGradient(cairo_t* cr, bool sea, double w, double h)
{
    // A night sky and sea: the menus bank them every way under their texts
    // (white, cyan, red, yellow, green), so no part of either is lighter than
    // a text in the darkest of those colours can stand out from.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    if (!sea) {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.01, 0.02, 0.07);
        cairo_pattern_add_color_stop_rgb(g, 0.6, 0.03, 0.05, 0.15);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.1, 0.22);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.03, 0.06, 0.13);
        cairo_pattern_add_color_stop_rgb(g, 0.3, 0.02, 0.045, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.01, 0.02, 0.06);
    }
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawMenuWave(cairo_t* cr, double w, double h)
{
    // Added to the sea where it is drawn: a faint glint, not a light crest.
    cairo_move_to(cr, 2, h * 0.6);
    cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.7, h * 0.2, w - 2, h * 0.6);
    SetRgb(cr, {0.08, 0.11, 0.16}, 0.8);
    cairo_set_line_width(cr, h * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void DrawWinImage(cairo_t* cr, int index, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    if (index == 0) {
        // A medal on a ribbon.
        cairo_move_to(cr, cx - 30, 10);
        cairo_line_to(cr, cx + 30, 10);
        cairo_line_to(cr, cx + 12, cy);
        cairo_line_to(cr, cx - 12, cy);
        cairo_close_path(cr);
        FillShaded(cr, {0.2, 0.3, 0.8}, cx - 30, 0, cx + 30, 0, 1.4, 0.6);
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - 6, 10, 12, cy - 10);
        FillFlat(cr, {0.9, 0.15, 0.15});
        cairo_new_path(cr);
        for (int i = 0; i < 16; ++i) {
            // Sixteen points an eighth of pi apart, on alternating radii, make a star of eight
            // rays with the first pointing up. It is centred 30 below the middle and drawn after
            // the ribbon, so it hides the ribbon's lower end.
            double a = -M_PI / 2 + i * M_PI / 8;
            double r = (i % 2 == 0) ? w * 0.36 : w * 0.26;
            double x = cx + std::cos(a) * r, y = cy + 30 + std::sin(a) * r;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        FillRadial(cr, {0.95, 0.78, 0.25}, cx - 20, cy + 10, w * 0.45, 1.3, 0.5);
        cairo_new_path(cr);
        DrawText(cr, kFontSerifBold, 30, cx, cy + 42, "HERO", 1, {0.5, 0.3, 0.05});
    } else if (index == 1) {
        // The player's aircraft in triumph.
        Glow(cr, cx, cy, w * 0.48, {1.0, 0.9, 0.5}, 0.5);
        DrawPlane(cr, PlayerStyle(3), cx, cy, w / 64.0 * 0.85, 0);
    } else {
        // The Baron's broken monocle.
        Glow(cr, cx, cy, w * 0.45, {1.0, 0.4, 0.3}, 0.35);
        cairo_arc(cr, cx, cy, w * 0.3, 0, 2 * M_PI);
        FillRadial(cr, {0.7, 0.85, 1.0}, cx - 20, cy - 20, w * 0.4, 1.3, 0.7, 0.6);
        SetRgb(cr, {0.85, 0.7, 0.25});
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        // The crack runs in three pieces across the glass, and the second move_to adds a branch
        // from its first bend. Both are stroked over the finished glass and rim.
        cairo_move_to(cr, cx - 30, cy - 50);
        cairo_line_to(cr, cx + 5, cy - 5);
        cairo_line_to(cr, cx - 10, cy + 20);
        cairo_line_to(cr, cx + 30, cy + 55);
        cairo_move_to(cr, cx + 5, cy - 5);
        cairo_line_to(cr, cx + 50, cy - 20);
        SetRgb(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The three orbit behind the victory page's lines: they glow dimly in
    // the night, dark enough under white, yellow, cyan and green text.
    cairo_save(cr);
    // ATOP paints only where the picture already has colour and keeps its opacity, so the clear
    // surroundings stay clear. White drops to 0.45 + 0.55 * 0.02 = 0.461 in red. The save and
    // restore put the operator back for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawSidePanel(cairo_t* cr, double w, double h)
{
    // Panel coordinates: screen x - 480, and rows counted from the top (480 - screen y).
    auto box = [&](double x0, double y0, double x1, double y1) {
        // Screen y grows upward, so the box's upper edge y1 gives its first row. With h = 480, the
        // box 492, 220 to 556, 236 becomes 64 by 16 at (12, 244). This only adds to the path; the
        // caller sets the colour and fills.
        cairo_rectangle(cr, x0 - 480, h - y1, x1 - x0, y1 - y0);
    };
    // Brushed metal background.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.18, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.28, 0.31, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.14, 0.16, 0.2);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The generator is local with a constant seed, so the grain does not depend on anything drawn
    // earlier. Each streak has its own opacity and therefore needs its own fill.
    Rng rng(160480);
    for (int i = 0; i < 400; ++i) {
        double y = rng.Range(0, h);
        cairo_rectangle(cr, 0, y, w, 0.6);
        SetRgb(cr, {1, 1, 1}, rng.Range(0.0, 0.03));
        cairo_fill(cr);
    }
    // Left edge bevel against the play view.
    cairo_rectangle(cr, 0, 0, 3, h);
    SetRgb(cr, {0.05, 0.05, 0.07});
    cairo_fill(cr);
    cairo_rectangle(cr, 3, 0, 1, h);
    SetRgb(cr, {0.5, 0.55, 0.6});
    cairo_fill(cr);
    // Recessed wells around every area drawn over the panel.
    auto well = [&](double x0, double y0, double x1, double y1, double m) {
        cairo_new_path(cr);
        // m widens the well on all four sides beyond the area it frames, so a border stays visible
        // once the area is painted.
        PathRoundRect(cr, x0 - 480 - m, h - y1 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m, 3);
        SetRgb(cr, {0.06, 0.07, 0.09});
        cairo_fill_preserve(cr);
        SetRgb(cr, {0.55, 0.6, 0.66}, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    well(495, 15, 625, 145, 3);   // radar
    well(495, 301, 624, 366, 3);  // fuel and shield dial
    // This margin is 1 because the display reaches up to y = 479: with h = 480 the well then
    // begins at row 0, while a margin of 3 would put its upper rim outside the panel.
    well(484, 368, 636, 479, 1);  // head-up display
    // The gun display's round window, between the SHIELDS label and the dial
    // well: a bezel in the wells' dark with their light rim, shaded darker at
    // the top left where the recess is in shadow, and a black inside that the
    // game's blanking disc covers exactly.
    {
        const double cx = kGunDisplayX - 480, cy = h - kGunDisplayY, r = kGunWindowRadius;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r + 2, 0, 2 * M_PI);
        SetRgb(cr, {0.06, 0.07, 0.09});
        cairo_fill_preserve(cr);
        cairo_pattern_t* rim = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
        cairo_pattern_add_color_stop_rgba(rim, 0, 0.3, 0.33, 0.37, 0.8);
        cairo_pattern_add_color_stop_rgba(rim, 1, 0.7, 0.75, 0.8, 0.8);
        cairo_set_source(cr, rim);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_pattern_destroy(rim);
        // The black goes on last and leaves a dark ring 2 wide around it; the rim's stroke is
        // centred on the outer edge of that ring and so is not touched.
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        SetRgb(cr, {0, 0, 0});
        cairo_fill(cr);
    }
    // Screws.
    for (double y : {8.0, 160.0, 300.0, 472.0}) {
        for (double x : {8.0, 152.0}) {
            cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
            FillRadial(cr, {0.6, 0.62, 0.66}, x - 0.8, y - 0.8, 3, 1.5, 0.5);
            cairo_new_path(cr);
        }
    }
    // Labels in the gaps above the boxes (rows count from the top).
    DrawText(cr, kFontCondBold, 8, 12, h - 236 - 2, "SHIELDS", 0, {0.6, 0.95, 0.6});
    DrawText(cr, kFontCondBold, 8, 12, h - 209 - 2, "FUEL", 0, {0.95, 0.85, 0.45});
    DrawText(cr, kFontCondBold, 8, 12, h - 182 - 2, "TIME", 0, {0.55, 0.75, 1.0});
    DrawText(cr, kFontCondBold, 8, 84, h - 209 - 2, "LEVEL", 0, {0.82, 0.82, 0.88});
    DrawText(cr, kFontCondBold, 8, 84, h - 182 - 2, "SCORE", 0, {0.82, 0.82, 0.88});
    // LIVES stands beside its box, not above it: it is right-aligned to end 3 pixels before the
    // box's left edge, with the baseline just below the box's middle row.
    DrawText(cr, kFontCondBold, 8, 611 - 480 - 3, h - 270 + 3, "LIVES", 2, {0.82, 0.82, 0.88});
    DrawText(cr, kFontCondBold, 8, 80, h - 145 - 4, "RADAR", 1, {0.5, 1.0, 0.6});
    // The boxes the game clears to black.
    SetRgb(cr, {0, 0, 0});
    // The six boxes form one path and are filled together by the single fill below, in the black
    // set just before.
    box(492, 220, 556, 236);
    box(492, 193, 556, 209);
    box(492, 166, 556, 182);
    box(564, 165, 628, 182);
    box(611, 261, 635, 279);
    box(564, 193, 628, 209);
    cairo_fill(cr);
    // Radar frame interior stays black.
    box(495, 15, 625, 145);
    SetRgb(cr, {0, 0, 0});
    cairo_fill(cr);
}

} // namespace gfx
