/*
 * Paints islands, clouds, a landing deck, turrets, bases, boats, burn marks and waves as vector
 * art on a sheet of w by h. Shapes are layered back to front around the middle of the sheet, and
 * since the fill helpers keep the path, the code clears it before starting the next shape. Random
 * variation comes from local generators seeded from the arguments or a constant, so adding,
 * removing or moving a draw from one changes everything drawn after it. Frame arguments change
 * only lamps, rings and wave crests, which lets the frames of one object line up.
 */
#include "gfx/Art.h"

#include <algorithm>
#include <cmath>

namespace gfx {
namespace {

// LookOf fills this by position, so the order of the fields must match its lists.
struct IslandLook {
    Rgb sand, wetSand, land, landDark, hill, tree;
    bool palms, snow;
};

// Only the low two bits count, so any set number gives a look; set 5 is drawn like set 1.
IslandLook LookOf(int set)
{
    switch (set & 3) {
    case 0: // temperate
        return {Hex(0xe3d29a), Hex(0xb9a66f), Hex(0x5f9a45), Hex(0x3f7433), Hex(0x7a8a55), Hex(0x2b5a26), false, false};
    case 1: // tropical
        return {Hex(0xf2e6b8), Hex(0xcdbd85), Hex(0x4fae4a), Hex(0x2f8a35), Hex(0x5b9a3e), Hex(0x1f6e2a), true, false};
    case 2: // arid
        return {Hex(0xe8cf96), Hex(0xc0a46a), Hex(0xc29a5a), Hex(0x9a7440), Hex(0xa5673a), Hex(0x6f7a3a), false, false};
    default: // northern
        return {Hex(0xcfcab8), Hex(0xa39e8c), Hex(0x8a9488), Hex(0x6a7468), Hex(0xe8eef2), Hex(0x3a5a48), false, true};
    }
}

// Polar outline of an island: radius at angle a.
struct Outline {
    double base;
    // Wave heights as fractions of base. DrawIsland keeps their sum below about 0.28, so the
    // radius stays well above zero.
    double amp[5];
    double phase[5];
    // Sums five sine waves that run 2 to 6 times around the circle. Whole numbers of waves make
    // the outline meet itself at the full turn, and leaving out the single wave avoids one that
    // would mostly push the whole island to one side.
    double Radius(double a) const
    {
        double r = 1.0;
        for (int k = 0; k < 5; ++k)
            r += amp[k] * std::sin((k + 2) * a + phase[k]);
        return base * r;
    }
};

// Appends the outline as 96 straight steps. shrink is taken off the radius before sx and sy apply,
// so a shrink of 10 with sy 0.8 moves the shore in by only 8 at the top and bottom. Calls with the
// same outline and a growing shrink give the nested bands of an island.
void PathOutline(cairo_t* cr, const Outline& o, double cx, double cy, double shrink, double sx = 1, double sy = 1)
{
    const int n = 96;
    for (int i = 0; i <= n; ++i) {
        double a = i * 2 * M_PI / n;
        // The floor of 4 stops a large shrink from turning the radius negative and the outline
        // inside out.
        double r = std::max(4.0, o.Radius(a) - shrink);
        double x = cx + std::cos(a) * r * sx, y = cy + std::sin(a) * r * sy;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

} // namespace

// Draws from the shore inward: wet sand, dry sand, foam, land, then hills, trees and rocks clipped
// to the land. The seed keeps the sets apart while index stays below 100; set 0 with index 100
// would repeat set 1 with index 0.
void DrawIsland(cairo_t* cr, int set, int index, double w, double h)
{
    Rng rng(std::uint32_t(set * 100 + index + 7));
    IslandLook look = LookOf(set);
    double cx = w / 2, cy = h / 2;
    Outline o;
    // Sizes vary, but every island keeps a broad solid interior.
    o.base = w * (0.30 + 0.12 * rng.Uniform());
    double total = 0;
    for (int k = 0; k < 5; ++k) {
        // Faster waves get lower limits, from 0.09 for the first down to about 0.035 for the
        // fifth, which keeps the coast from looking jagged.
        o.amp[k] = rng.Range(0.0, 0.09 / (1 + k * 0.4));
        // The sum of the heights is the most the outline can bulge, reached only if the waves all
        // peak at one angle.
        total += o.amp[k];
        o.phase[k] = rng.Range(0, 2 * M_PI);
    }
    // Every third island stays round, the next is flattened and the one after narrowed. The
    // factors never exceed 1, so the size limit below still holds.
    double sx = 1.0, sy = 1.0;
    if (index % 3 == 1)
        sx = 1.0, sy = 0.8;
    if (index % 3 == 2)
        sx = 0.82, sy = 1.0;
    // Keep the outline inside the sheet.
    double maxR = o.base * (1 + total);
    // With w 200, base 84 and total 0.2 the outline could reach 100.8, over the limit of 94, so
    // base shrinks to about 78.3. The limit comes from w alone and applies vertically too.
    if (maxR > w * 0.47)
        o.base *= (w * 0.47) / maxR;
    // Wet sand rim, dry sand, land.
    cairo_new_path(cr);
    PathOutline(cr, o, cx, cy, 0, sx, sy);
    FillFlat(cr, look.wetSand);
    cairo_new_path(cr);
    // Drawn 2.5 further in, so a rim of the wet sand stays visible around the dry sand.
    PathOutline(cr, o, cx, cy, 2.5, sx, sy);
    FillRadial(cr, look.sand, cx - w * 0.1, cy - h * 0.12, w * 0.5, 1.12, 0.9);
    cairo_new_path(cr);
    // Foam line along the shore.
    PathOutline(cr, o, cx, cy, 0.8, sx, sy);
    SetRgb(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    PathOutline(cr, o, cx, cy, 10 + rng.Range(0, 5), sx, sy);
    FillRadial(cr, look.land, cx - w * 0.12, cy - h * 0.14, w * 0.45, 1.2, 0.75);
    cairo_save(cr);
    // Uses up the land path that FillRadial kept. Until the matching restore, hills, trees and
    // rocks are cut off at the land's edge and cannot spill onto the beach.
    cairo_clip(cr);
    // Hills with a lit side.
    int hills = 2 + rng.Below(3);
    for (int i = 0; i < hills; ++i) {
        double hx = cx + rng.Range(-0.35, 0.35) * o.base, hy = cy + rng.Range(-0.35, 0.35) * o.base;
        double hr = o.base * rng.Range(0.2, 0.38);
        cairo_new_path(cr);
        PathEllipse(cr, hx, hy, hr, hr * rng.Range(0.7, 1.0));
        FillRadial(cr, look.hill, hx - hr * 0.4, hy - hr * 0.4, hr * 1.3, 1.35, 0.6, 0.9);
        cairo_new_path(cr);
        // The cap is smaller than the hill and shifted up and left, towards the lit side.
        if (look.snow) {
            PathEllipse(cr, hx - hr * 0.1, hy - hr * 0.1, hr * 0.45, hr * 0.4);
            FillFlat(cr, {0.97, 0.98, 1.0}, 0.9);
            cairo_new_path(cr);
        }
    }
    // Trees: clumps of dark round crowns with a highlight.
    int trees = 40 + rng.Below(40);
    for (int i = 0; i < trees; ++i) {
        // The square root spreads the trees evenly by area; without it they would crowd the
        // middle. A draw of 0.25 gives half the maximum distance.
        double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Uniform()) * o.base * 0.8;
        double tx = cx + std::cos(a) * d * sx, ty = cy + std::sin(a) * d * sy;
        double tr = rng.Range(2.0, 4.5);
        if (look.palms) {
            cairo_save(cr);
            cairo_translate(cr, tx, ty);
            for (int k = 0; k < 5; ++k) {
                // The turns add up, so the fronds stand about 83 degrees apart and the fifth ends
                // about 57 degrees past a full turn. They are gathered in one path and stroked
                // together after the loop.
                cairo_rotate(cr, 2 * M_PI / 5 + 0.2);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, tr, -tr * 0.5, tr * 1.6, 0, tr * 2.0, tr * 0.6);
            }
            SetRgb(cr, look.tree, 0.9);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
            cairo_restore(cr);
        } else {
            cairo_new_path(cr);
            // A shadow one pixel down and right, drawn before the crown that covers most of it.
            cairo_arc(cr, tx + 1, ty + 1, tr, 0, 2 * M_PI);
            SetRgb(cr, {0, 0, 0}, 0.25);
            cairo_fill(cr);
            cairo_arc(cr, tx, ty, tr, 0, 2 * M_PI);
            FillRadial(cr, look.tree, tx - tr * 0.4, ty - tr * 0.4, tr * 1.4, 1.6, 0.7);
            cairo_new_path(cr);
        }
    }
    // A few rocks or huts.
    for (int i = 0; i < 4; ++i) {
        // There is no square root here, unlike for the trees, so these gather towards the middle.
        double a = rng.Range(0, 2 * M_PI), d = rng.Uniform() * o.base * 0.6;
        double rx = cx + std::cos(a) * d, ry = cy + std::sin(a) * d;
        cairo_new_path(cr);
        PathEllipse(cr, rx, ry, rng.Range(1.5, 3), rng.Range(1.2, 2.5));
        FillRadial(cr, {0.55, 0.53, 0.5}, rx - 1, ry - 1, 3.5, 1.5, 0.6);
    }
    cairo_restore(cr);
    // Restoring the state drops the clip but not the path, so the last rock's outline is cleared
    // separately.
    cairo_new_path(cr);
}

// Builds the cloud from 10 to 19 soft discs painted in two passes. Expects an empty path, as the
// first arc would otherwise be joined to it.
void DrawCloud(cairo_t* cr, int index, double w, double h, const CloudLook& look)
{
    Rng rng(std::uint32_t(index * 31 + 101));
    double cx = w / 2, cy = h / 2;
    int puffs = 10 + rng.Below(10);
    // These spreads and the puff radii below keep the cloud on the sheet: at worst an underside
    // reaches 0.28 w plus 1.2 times 0.17 w, about 0.484 w from the centre, just short of the edge.
    double spreadX = w * rng.Range(0.18, 0.28), spreadY = h * rng.Range(0.10, 0.22);
    struct P {
        double x, y, r;
    };
    // The puffs are kept because both passes must use the same ones; finishing all undersides
    // first keeps them from darkening the lit tops of neighbours.
    std::vector<P> ps;
    for (int i = 0; i < puffs; ++i) {
        double x = cx + rng.Range(-1, 1) * spreadX, y = cy + rng.Range(-1, 1) * spreadY;
        double r = std::min(w, h) * rng.Range(0.09, 0.17);
        ps.push_back({x, y, r});
    }
    // Shaded underside first, lit tops over it.
    for (const P& p : ps) {
        cairo_pattern_t* g = cairo_pattern_create_radial(p.x + p.r * 0.15, p.y + p.r * 0.2, 0, p.x + p.r * 0.15,
                                                         p.y + p.r * 0.2, p.r * 1.05);
        const Rgb& u = look.underside;
        const Rgb& ue = look.undersideEdge;
        cairo_pattern_add_color_stop_rgba(g, 0, u.r, u.g, u.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0.7, ue.r, ue.g, ue.b, 0.45);
        // Fading to zero alpha at the rim lets overlapping puffs merge without visible edges.
        cairo_pattern_add_color_stop_rgba(g, 1, ue.r, ue.g, ue.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, p.x + p.r * 0.15, p.y + p.r * 0.2, p.r * 1.05, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (const P& p : ps) {
        // The bright point is off centre towards the upper left, about 0.39 of the puff radius,
        // and so stays inside the outer circle of 0.9, as the gradient needs to cover the whole
        // disc.
        cairo_pattern_t* g = cairo_pattern_create_radial(p.x - p.r * 0.25, p.y - p.r * 0.3, 0, p.x, p.y, p.r * 0.9);
        const Rgb& t = look.top;
        const Rgb& tm = look.topMiddle;
        const Rgb& te = look.topEdge;
        cairo_pattern_add_color_stop_rgba(g, 0, t.r, t.g, t.b, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0.6, tm.r, tm.g, tm.b, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, te.r, te.g, te.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, p.x, p.y, p.r * 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Widths are fixed pixels: the hull reaches 40 to either side of the centre, so w must be a little
// over 80 to hold its outline. Only the length follows h.
void DrawRunway(cairo_t* cr, double w, double h)
{
    // A floating landing deck: hull, deck and a strip running north-south.
    double cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 34, 20, cx + 40, 40, cx + 40, 70);
    cairo_line_to(cr, cx + 40, h - 8);
    cairo_line_to(cr, cx - 40, h - 8);
    cairo_line_to(cr, cx - 40, 70);
    cairo_curve_to(cr, cx - 40, 40, cx - 34, 20, cx, 2);
    cairo_close_path(cr);
    // Equal y values make the gradient run purely across the deck, lit on the left.
    FillShaded(cr, Hex(0x5d646c), cx - 40, 0, cx + 40, 0, 1.15, 0.6);
    SetRgb(cr, {0.15, 0.15, 0.18});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Strip.
    cairo_rectangle(cr, cx - 25, 14, 52, h - 24);
    FillShaded(cr, Hex(0x3a3d42), cx - 25, 0, cx + 27, 0, 1.2, 0.8);
    cairo_new_path(cr);
    // Edge lines, centre dashes, threshold bars, touchdown marks: a mid
    // grey and a dim amber, since a landing's white and yellow texts stand
    // over the deck.
    SetRgb(cr, {0.5, 0.5, 0.52});
    // The strip spans cx - 25 to cx + 27, so its true middle is cx + 1. These two-pixel lines, the
    // dashes and the lamps are placed around that middle; the lines leave one pixel of strip
    // outside them.
    cairo_rectangle(cr, cx - 24, 14, 2, h - 24);
    cairo_rectangle(cr, cx + 24, 14, 2, h - 24);
    cairo_fill(cr);
    // Nine pixels of paint and nine of gap, kept 40 clear of the top so the dashes do not run into
    // the threshold bars.
    for (double y = 40; y < h - 40; y += 18)
        cairo_rectangle(cr, cx, y, 2, 9);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Six bars 7.4 apart run from cx - 20 to cx + 21. They end at h - 12, two pixels before
        // the strip does.
        cairo_rectangle(cr, cx - 20 + i * 7.4, h - 24, 4, 12);
        cairo_rectangle(cr, cx - 20 + i * 7.4, 18, 4, 12);
    }
    cairo_fill(cr);
    SetRgb(cr, {0.55, 0.42, 0.08});
    // Gives three rows, at h - 70, h - 58 and h - 46.
    for (double y = h - 70; y < h - 40; y += 12) {
        cairo_rectangle(cr, cx - 14, y, 6, 3);
        cairo_rectangle(cr, cx + 10, y, 6, 3);
    }
    cairo_fill(cr);
    // Edge lights, a mid green for the same texts.
    for (double y = 18; y < h - 10; y += 16) {
        // Both lamp rows stand five pixels outside the strip.
        Glow(cr, cx - 30, y, 2.5, {0.2, 0.6, 0.2}, 1.0);
        Glow(cr, cx + 32, y, 2.5, {0.2, 0.6, 0.2}, 1.0);
    }
    // Island superstructure at the side.
    cairo_new_path(cr);
    // Drawn last, so it covers the right-hand lamps along its length. It ends at cx + 39, one
    // pixel inside the hull's side.
    PathRoundRect(cr, cx + 30, h * 0.45, 9, 34, 2);
    FillShaded(cr, Hex(0x7a8088), cx + 30, 0, cx + 39, 0);
    SetRgb(cr, {0.2, 0.2, 0.2});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Works in a 64-unit square around the origin, scaled to the shorter side of the sheet, so the
// sizes below are in those units: a sheet of 128 doubles them. Used directly for wrecks and bare
// barrels, and by DrawLandTop and DrawSeaTop for live turrets.
void DrawTurret(cairo_t* cr, int kind, bool dead, bool barrelOnly, double w, double h, Rgb base)
{
    double cx = w / 2, cy = h / 2, s = std::min(w, h) / 64.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // A wreck has its own fixed colours; base and barrelOnly have no effect on it.
    if (dead) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
        FillRadial(cr, {0.22, 0.2, 0.18}, -4, -4, 18, 1.4, 0.5);
        cairo_new_path(cr);
        Rng rng(std::uint32_t(kind + 77));
        for (int i = 0; i < 7; ++i) {
            double a = rng.Range(0, 2 * M_PI), d = rng.Range(2, 11);
            cairo_move_to(cr, 0, 0);
            // The scars are 8 to 17 long, so the longer ones stick out past the disc of radius 14.
            cairo_line_to(cr, std::cos(a) * (d + 6), std::sin(a) * (d + 6));
        }
        SetRgb(cr, {0.08, 0.07, 0.06}, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -3, -2);
        cairo_line_to(cr, 6, -18);
        SetRgb(cr, {0.3, 0.28, 0.26});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        // This early return needs its own restore to balance the save above, or the shift and
        // scale would leak into later drawing.
        cairo_restore(cr);
        return;
    }
    // Even kinds have one barrel and odd kinds two; kinds from 2 up also get longer barrels and a
    // square body.
    int barrels = (kind % 2 == 0) ? 1 : 2;
    double len = kind >= 2 ? 26 : 22;
    // Barrels point ahead (up).
    for (int b = 0; b < barrels; ++b) {
        double x = barrels == 1 ? 0 : (b == 0 ? -4.5 : 4.5);
        cairo_new_path(cr);
        // The barrel runs from the centre upward, and the body painted later hides its lower part.
        cairo_rectangle(cr, x - 2, -len, 4, len);
        FillShaded(cr, {0.3, 0.32, 0.34}, x - 2, 0, x + 2, 0, 1.7, 0.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 2.6, -len, 5.2, 4);
        FillFlat(cr, {0.15, 0.15, 0.15});
        cairo_new_path(cr);
    }
    if (!barrelOnly) {
        cairo_new_path(cr);
        if (kind >= 2)
            PathRoundRect(cr, -11, -10, 22, 22, 5);
        else
            cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
        FillRadial(cr, base, -4, -5, 18, 1.5, 0.55);
        SetRgb(cr, Scale(base, 0.35));
        cairo_set_line_width(cr, 1.2);
        // The stroke clears the body path, so the hatch that follows starts fresh and is filled
        // alone.
        cairo_stroke(cr);
        cairo_arc(cr, 0, 2, 4, 0, 2 * M_PI);
        FillFlat(cr, Scale(base, 0.6));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// Living and destroyed bases share the same pad outline, so the footprint does not change when one
// is destroyed. The wreck returns early, without sandbags or lamp, and ignores frame.
void DrawLandBase(cairo_t* cr, int kind, int frame, bool dead, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    double r = w * 0.36;
    // A solid pad: its opaque area is the footprint the site search fits on land.
    cairo_new_path(cr);
    if (kind == 2 || kind == 3)
        PathRoundRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.25);
    else
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    if (dead) {
        FillRadial(cr, {0.3, 0.27, 0.24}, cx - r * 0.3, cy - r * 0.3, r * 1.4, 1.2, 0.5);
        cairo_new_path(cr);
        Rng rng(std::uint32_t(kind * 13 + 5));
        for (int i = 0; i < 14; ++i) {
            // Debris centres stay within 0.8 of the pad radius, which keeps the pieces on the pad
            // at usual sizes. The seed depends on kind alone, so a kind's wreck looks the same
            // each time.
            double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, r * 0.8);
            cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(1.5, 4), 0, 2 * M_PI);
            SetRgb(cr, rng.Below(2) ? Rgb{0.12, 0.1, 0.09} : Rgb{0.45, 0.42, 0.38}, 1);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * M_PI);
        SetRgb(cr, {0.05, 0.04, 0.03}, 0.85);
        cairo_fill(cr);
        return;
    }
    FillRadial(cr, Hex(0x8c8a80), cx - r * 0.35, cy - r * 0.35, r * 1.5, 1.25, 0.6);
    SetRgb(cr, {0.25, 0.25, 0.22});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Sandbag ring.
    for (int i = 0; i < 16; ++i) {
        // Sixteen bags, one every 22.5 degrees. The ring is a circle even on the square pads.
        double a = i * 2 * M_PI / 16;
        cairo_new_path(cr);
        PathEllipse(cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78, 3, 2.2);
        FillRadial(cr, Hex(0xb5a577), cx + std::cos(a) * r * 0.78 - 1, cy + std::sin(a) * r * 0.78 - 1, 4, 1.3, 0.6);
    }
    cairo_new_path(cr);
    // Status lamp blinking with the frame.
    Rgb lamp = frame == 0 ? Rgb{1.0, 0.2, 0.1} : Rgb{0.3, 0.05, 0.05};
    // The offset of 0.62 r on both axes puts the lamp about 0.88 r from the centre, between the
    // sandbags at 0.78 r and the edge of a round pad. Frame 0 is the lit one; other frames show it
    // small and dim.
    Glow(cr, cx + r * 0.62, cy - r * 0.62, frame == 0 ? 4 : 2.5, lamp, 1.0);
}

// Only the colour wraps at four kinds. DrawTurret gets kind unchanged, so kind 4 would take the
// first colour but the heavier body.
void DrawLandTop(cairo_t* cr, int kind, int frame, double w, double h)
{
    static const Rgb bases[4] = {Hex(0x6b7a4a), Hex(0x7a6a4a), Hex(0x5a6a7a), Hex(0x7a5a5a)};
    DrawTurret(cr, kind, false, false, w, h, bases[kind & 3]);
    if (kind == 3) {
        // Missile rack: two missiles on the launcher.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            // These offsets are sheet pixels, not the scaled units of DrawTurret, so the two match
            // in size only on a sheet whose shorter side is 64.
            PathRoundRect(cr, w / 2 + side * 6 - 2, h / 2 - 20, 4, 18, 2);
            FillShaded(cr, {0.9, 0.9, 0.88}, w / 2 + side * 6 - 2, 0, w / 2 + side * 6 + 2, 0);
            cairo_new_path(cr);
        }
    }
    if (frame == 1)
        Glow(cr, w / 2, h / 2 + 2, 3, {1.0, 0.9, 0.3}, 0.9);
}

// The four platform shapes differ only in the path, a square, a disc, a hexagon or a narrow slab,
// and share the fill, border and lights below.
void DrawSeaBase(cairo_t* cr, int kind, int frame, double w, double h)
{
    double cx = w / 2, cy = h / 2, r = w * 0.38;
    cairo_new_path(cr);
    switch (kind & 3) {
    case 0:
        PathRoundRect(cr, cx - r, cy - r, 2 * r, 2 * r, 4);
        break;
    case 1:
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        break;
    case 2:
        for (int i = 0; i < 6; ++i) {
            // Starting at 30 degrees puts corners at the top and bottom and flat sides left and
            // right.
            double a = i * M_PI / 3 + M_PI / 6;
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            else
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        break;
    default:
        PathRoundRect(cr, cx - r * 0.7, cy - r, r * 1.4, 2 * r, r * 0.5);
        break;
    }
    FillRadial(cr, Hex(0x6e7378), cx - r * 0.4, cy - r * 0.4, r * 1.6, 1.3, 0.55);
    SetRgb(cr, {0.9, 0.75, 0.1});
    cairo_set_line_width(cr, 2.0);
    cairo_set_dash(cr, (const double[]){4.0, 3.0}, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays on the context after a stroke, so it is removed to keep later lines
    // solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Corner lights chase around with the frame.
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + M_PI / 4;
        // One light of four is lit, moving clockwise; frame 5 lights the same one as frame 1. At
        // 0.8 r on the diagonals the lights sit 0.57 r out on each axis, which still fits the
        // narrow slab of half width 0.7 r.
        bool on = (i == frame % 4);
        Glow(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, on ? 4 : 2, on ? Rgb{1, 1, 0.5} : Rgb{0.5, 0.4, 0.1},
             1.0);
    }
}

void DrawSeaTop(cairo_t* cr, int kind, int frame, double w, double h)
{
    static const Rgb bases[4] = {Hex(0x56708a), Hex(0x6a6a80), Hex(0x4a6a6a), Hex(0x7a6a5a)};
    DrawTurret(cr, kind, false, false, w, h, bases[kind & 3]);
    // Lit on odd frames, so this blinks twice in one round of the base's lights.
    if (frame % 2 == 1)
        Glow(cr, w / 2, h / 2 + 2, 2.5, {0.4, 1.0, 1.0}, 0.9);
}

// Draws three rings that widen from 0.27 w to 0.47 w and fade as they go. frames must be above
// zero.
void DrawSeaWake(cairo_t* cr, int frame, int frames, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    for (int ring = 0; ring < 3; ++ring) {
        // The rings are a third of a cycle apart. The phase wraps after frames steps, so the
        // animation loops; a ring has faded almost to nothing when it jumps back to the start.
        double t = std::fmod(double(frame) / frames + ring / 3.0, 1.0);
        double r = w * (0.27 + 0.2 * t);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        SetRgb(cr, {0.9, 0.97, 1.0}, 0.55 * (1 - t));
        cairo_set_line_width(cr, 2.5 + 2 * t);
        cairo_stroke(cr);
    }
}

// Hull sizes are fixed pixels and do not scale with w and h, so the sheet must be larger than the
// boat; the longest needs more than 104 in height. Kind 3, like any unlisted kind, gets the small
// pale hull, but only kind 3 itself carries the sail.
void DrawBoat(cairo_t* cr, int kind, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    double len, beam;
    Rgb hull;
    switch (kind) {
    case 0: len = 42; beam = 13; hull = Hex(0x6f7a86); break;
    case 1: len = 76; beam = 20; hull = Hex(0x66717c); break;
    case 2: len = 104; beam = 28; hull = Hex(0x5b6570); break;
    default: len = 36; beam = 12; hull = Hex(0xf0ece0); break;
    }
    // Wake foam astern.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - beam * 0.4, cy + len * 0.45);
    // Limits the foam to the room behind the stern. With h 120 and length 104 there are 8 pixels
    // free and the foam takes 7.2.
    cairo_line_to(cr, cx - beam * 0.9, cy + len * 0.5 + std::min(12.0, (h - len) * 0.45));
    cairo_line_to(cr, cx + beam * 0.9, cy + len * 0.5 + std::min(12.0, (h - len) * 0.45));
    cairo_line_to(cr, cx + beam * 0.4, cy + len * 0.45);
    cairo_close_path(cr);
    SetRgb(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    // Hull: pointed bow, square stern.
    auto hullPath = [&](double inset) {
        double b = beam / 2 - inset, l = len / 2 - inset;
        cairo_move_to(cr, cx, cy - l);
        cairo_curve_to(cr, cx + b * 0.9, cy - l * 0.6, cx + b, cy - l * 0.2, cx + b, cy + l * 0.2);
        cairo_line_to(cr, cx + b * 0.85, cy + l);
        cairo_line_to(cr, cx - b * 0.85, cy + l);
        cairo_line_to(cr, cx - b, cy + l * 0.2);
        cairo_curve_to(cr, cx - b, cy - l * 0.2, cx - b * 0.9, cy - l * 0.6, cx, cy - l);
        cairo_close_path(cr);
    };
    cairo_new_path(cr);
    hullPath(0);
    FillShaded(cr, hull, cx - beam / 2, 0, cx + beam / 2, 0, 1.3, 0.55);
    SetRgb(cr, Scale(hull, 0.3));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_new_path(cr);
    hullPath(2.2);
    FillFlat(cr, kind == 3 ? Hex(0xb08a5a) : Scale(hull, 0.85));
    cairo_new_path(cr);
    if (kind == 3) {
        // Mast and sail.
        cairo_move_to(cr, cx, cy - len * 0.28);
        cairo_curve_to(cr, cx + beam * 1.3, cy - len * 0.1, cx + beam * 1.2, cy + len * 0.2, cx, cy + len * 0.32);
        cairo_close_path(cr);
        FillShaded(cr, {0.98, 0.98, 0.95}, cx, 0, cx + beam, 0, 1.05, 0.75);
        SetRgb(cr, {0.5, 0.5, 0.5});
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy - len * 0.05, 1.5, 0, 2 * M_PI);
        FillFlat(cr, {0.3, 0.2, 0.1});
        cairo_new_path(cr);
        // The sailing boat ends here, without superstructure or guns.
        return;
    }
    // Superstructure and guns.
    cairo_new_path(cr);
    PathRoundRect(cr, cx - beam * 0.3, cy - len * 0.1, beam * 0.6, len * 0.3, 2);
    FillShaded(cr, Scale(hull, 1.15), cx - beam * 0.3, 0, cx + beam * 0.3, 0, 1.4, 0.6);
    SetRgb(cr, Scale(hull, 0.4));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + len * 0.02, beam * 0.12, 0, 2 * M_PI);
    FillFlat(cr, {0.2, 0.2, 0.2});
    cairo_new_path(cr);
    int guns = kind == 0 ? 1 : (kind == 1 ? 2 : 3);
    for (int g = 0; g < guns; ++g) {
        double gy = g == 0 ? cy - len * 0.28 : (g == 1 ? cy + len * 0.32 : cy - len * 0.18 + 0.0);
        // The third gun is placed here, ahead of the stern one. On the 104 hull they stand about
        // 12.5 apart, more than their two radii of 5.6, so they do not overlap.
        if (g == 2)
            gy = cy + len * 0.2;
        double gr = beam * 0.2;
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - 1, gy - gr * 2.3 * (g == 1 ? -1 : 1) - (g == 1 ? 0 : 0), 2, gr * 2.2);
        FillFlat(cr, {0.2, 0.2, 0.22});
        cairo_new_path(cr);
        cairo_arc(cr, cx, gy, gr, 0, 2 * M_PI);
        FillRadial(cr, Scale(hull, 1.1), cx - 1, gy - 1, gr * 1.5, 1.4, 0.5);
        cairo_new_path(cr);
    }
}

// The constant seed makes this the same mark each time. Ten faint blobs build up darkness where
// they overlap, near the middle. A blob reaches at most 4 + 0.42 w from the centre, so the soft
// edge stays on the sheet when w is 50 or more.
void DrawBurnMark(cairo_t* cr, double w, double h)
{
    Rng rng(75);
    double cx = w / 2, cy = h / 2;
    for (int i = 0; i < 10; ++i) {
        double x = cx + rng.Range(-4, 4), y = cy + rng.Range(-4, 4), r = w * rng.Range(0.18, 0.42);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.04, 0.03, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.05, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// frames must be above zero. A crest swells and fades over one cycle while staying in place,
// because the seed depends on index and not on frame.
void DrawWave(cairo_t* cr, int index, int frame, int frames, double w, double h)
{
    double t = double(frame) / frames;
    // Rises from 0 to 1 and back: frame 0 is fully transparent and frame 4 of 8 is the peak. It
    // drives length, height and opacity together, and the empty start hides the loop's seam.
    double a = std::sin(t * M_PI);
    Rng rng(std::uint32_t(index * 9 + 1));
    int crests = 2 + index % 2;
    for (int c = 0; c < crests; ++c) {
        double x0 = w * rng.Range(0.15, 0.4), y = h * rng.Range(0.3, 0.7);
        // A crest grows from 60 percent of its length to all of it, and ends at 0.9 w at the
        // latest.
        double len = w * rng.Range(0.3, 0.5) * (0.6 + 0.4 * a);
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y);
        cairo_curve_to(cr, x0 + len * 0.3, y - 3 * a, x0 + len * 0.7, y - 3 * a, x0 + len, y);
        SetRgb(cr, {0.92, 0.97, 1.0}, 0.75 * a);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

} // namespace gfx
