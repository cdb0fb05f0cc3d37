/*
 * Draws the aircraft with cairo, nose up, around a centre the caller gives. Planes go through a
 * PlaneStyle: EnemyStyle, PlayerStyle or DrawTanker fills one in, and DrawPlane paints it in
 * layers from back to front. The big hulls are built from lists of circles instead, which
 * DrawCircleHull joins, plates and decorates. The drawing helpers share the context's current
 * path, so the order of building, filling and outlining a shape matters. Random details come from
 * fixed seeds, so the same input gives the same picture.
 */
#include "gfx/Aircraft.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gfx {
namespace {

const Rgb kDark{0.08, 0.08, 0.1};

// Strokes whatever path is current, in a dark shade of the shape's own colour, and leaves the path
// empty, because cairo_stroke uses it up. It therefore comes last for a shape, after the fill.
void Outline(cairo_t* cr, Rgb base, double w = 0.8)
{
    SetRgb(cr, Scale(base, 0.35), 0.85);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Half width of the body at position t (0 nose .. 1 tail).
double BodyProfile(const PlaneStyle& st, double t)
{
    // The result scales this half width with a factor that reaches 1 at the widest point. Biplanes
    // start blunt at 0.7, are widest at t 0.2 and end at 0.2; jets start at a sharp point with 0
    // and are widest at t 0.3. A jet with bodyW 8 at t 0.9 gives 4 * (1 - 0.6 * 0.7) = 2.32.
    double hw = st.bodyW * 0.5;
    switch (st.era) {
    case Era::Pioneer:
    case Era::Biplane:
        return hw * (t < 0.2 ? 0.7 + 1.5 * t : std::max(0.18, 1.0 - (t - 0.2) * 1.0));
    case Era::Prop:
        return hw * (t < 0.25 ? 0.55 + 1.8 * t : std::max(0.2, 1.0 - (t - 0.25) * 1.05));
    default:
        return hw * (t < 0.3 ? std::sqrt(t / 0.3) : std::max(0.45, 1.0 - (t - 0.3) * 0.7));
    }
}

void PathBody(cairo_t* cr, const PlaneStyle& st, double L)
{
    Pts half;
    const int n = 18;
    // Takes 19 points down one side, from the nose at -L/2 to the tail at L/2, and leaves the
    // other side to PathMirrored.
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        half.push_back({BodyProfile(st, t), -L * 0.5 + t * L});
    }
    PathMirrored(cr, half);
}

void PathWing(cairo_t* cr, double rootX, double y, double halfSpan, double chord, double tipChord, double sweep,
              bool rounded, int side)
{
    // Builds one wing, with side -1 for left and 1 for right. halfSpan is measured from the centre
    // line, not from rootX, and sweep moves the tip back. Player type 2 has its root at y -6 with
    // chord 18, half span 26 and sweep 14, so the root runs from -6 to 12 and the tip, at x 26,
    // from 8 to 15. The wing is added to the current path, which the caller must have cleared.
    double sx = side;
    if (rounded) {
        cairo_move_to(cr, sx * rootX, y);
        cairo_curve_to(cr, sx * (rootX + halfSpan * 0.6), y + sweep * 0.3 - 1, sx * halfSpan, y + sweep,
                       sx * halfSpan, y + sweep + tipChord * 0.5);
        cairo_curve_to(cr, sx * halfSpan, y + sweep + tipChord, sx * (rootX + halfSpan * 0.6), y + chord + 1,
                       sx * rootX, y + chord);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, sx * rootX, y);
        cairo_line_to(cr, sx * halfSpan, y + sweep);
        cairo_line_to(cr, sx * halfSpan, y + sweep + tipChord);
        cairo_line_to(cr, sx * rootX, y + chord);
        cairo_close_path(cr);
    }
}

void Marking(cairo_t* cr, int kind, double x, double y, double r, Rgb accent)
{
    cairo_new_path(cr);
    switch (kind) {
    case 0: // roundel
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        FillFlat(cr, {0.1, 0.2, 0.6});
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.66, 0, 2 * M_PI);
        FillFlat(cr, {0.95, 0.95, 0.95});
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.33, 0, 2 * M_PI);
        FillFlat(cr, accent);
        break;
    case 1: // cross
        // The two bars overlap in the middle. Both rectangles run the same way round, so the
        // default winding rule fills the crossing too; an even-odd fill would leave a hole there.
        cairo_rectangle(cr, x - r, y - r * 0.3, 2 * r, r * 0.6);
        cairo_rectangle(cr, x - r * 0.3, y - r, r * 0.6, 2 * r);
        FillFlat(cr, {0.95, 0.95, 0.95});
        cairo_new_path(cr);
        cairo_rectangle(cr, x - r * 0.8, y - r * 0.15, 1.6 * r, r * 0.3);
        cairo_rectangle(cr, x - r * 0.15, y - r * 0.8, r * 0.3, 1.6 * r);
        FillFlat(cr, kDark);
        break;
    case 2: { // star
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        FillFlat(cr, {0.95, 0.95, 0.95});
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5;
            // Ten corners, 36 degrees apart, alternate between a far and a near radius and so give
            // five points. The first is at -90 degrees, which is straight up because y grows
            // downwards.
            double rr = (i % 2 == 0) ? r * 0.9 : r * 0.38;
            if (i == 0)
                cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
            else
                cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        }
        cairo_close_path(cr);
        FillFlat(cr, accent);
        break;
    }
    default:
        cairo_arc(cr, x, y, r * 0.8, 0, 2 * M_PI);
        FillFlat(cr, accent);
        break;
    }
    // Leaves no path behind, so the next shape does not pick up parts of the marking.
    cairo_new_path(cr);
}

void Propeller(cairo_t* cr, double x, double y, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetRgb(cr, {0.85, 0.85, 0.85}, 0.12);
    cairo_fill(cr);
    // The lower limit keeps the blades visible on a small propeller, where 18 percent of the
    // radius would be thinner than a hairline; the hub has the same limit.
    cairo_set_line_width(cr, std::max(0.8, r * 0.18));
    SetRgb(cr, {0.15, 0.15, 0.15}, 0.8);
    cairo_move_to(cr, x - r, y);
    cairo_line_to(cr, x + r, y);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, std::max(0.8, r * 0.2), 0, 2 * M_PI);
    SetRgb(cr, {0.3, 0.3, 0.3});
    cairo_fill(cr);
}

void Camo(cairo_t* cr, const PlaneStyle& st, double span, double L)
{
    // Needs the wing outline as the current path and uses it as a clip. The blotches are scattered
    // over the whole plane, so a wing shows just those that fall on it. The generator starts from
    // the same seed on each call, which gives both wings parts of one pattern. The path is gone
    // afterwards, since cairo_restore brings back the clip but not the path, so a caller that
    // wants to outline the wing must build it again.
    Rng rng(st.seed * 7 + 3);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    Rgb c = Scale(st.wing, 0.7);
    for (int i = 0; i < 9; ++i) {
        PathEllipse(cr, rng.Range(-span / 2, span / 2), rng.Range(-L / 2, L / 2), rng.Range(2, span * 0.12),
                    rng.Range(2, L * 0.1));
        SetRgb(cr, c, 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Exhaust(cairo_t* cr, double x, double y, double r, Rgb c)
{
    Glow(cr, x, y, r, c, 0.9, 0.2);
}

} // namespace

void DrawPlane(cairo_t* cr, const PlaneStyle& st, double cx, double cy, double s, double bank)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    const double L = st.length, hs = st.span * 0.5;
    // A bank is shown by narrowing the plane across: bank 1 or -1 leaves 68 percent of the width.
    // The sign matters for the light alone, where bank 1 makes the left wing 1.28 times as bright
    // and the right one 0.72 times.
    const double roll = 1.0 - 0.32 * std::fabs(bank);
    const bool rounded = st.era == Era::Prop || st.era == Era::Pioneer;
    // Light comes from the upper left; a bank tilts one wing into the light.
    auto wingShade = [&](int side) {
        double f = 1.0 - 0.28 * bank * side;
        return Scale(st.wing, f);
    };

    // Tailplane.
    double tailY = L * 0.5 - st.tailChord - 1;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The squeeze is in force just while the path is built. Cairo stores path points already
        // transformed, so the shape stays narrow after the restore, while line widths and
        // gradients keep their full proportions.
        cairo_scale(cr, roll, 1);
        if (st.twinBoom) {
            PathWing(cr, 0, tailY, st.tailSpan * 0.5, st.tailChord, st.tailChord, 0, false, side);
        } else {
            // Tests such as this one rely on the order of the Era values, with the propeller eras
            // before Jet and the later ones after it.
            double sw = (st.era >= Era::Jet) ? st.tailChord * 0.8 : 0;
            PathWing(cr, BodyProfile(st, 0.9) * 0.8, tailY, st.tailSpan * 0.5, st.tailChord, st.tailChord * 0.6, sw,
                     rounded, side);
        }
        cairo_restore(cr);
        FillShaded(cr, wingShade(side), -hs, -L / 2, hs, L / 2);
        Outline(cr, st.wing, 0.7);
    }

    // Biplanes show their lower wing a little behind.
    auto drawWings = [&](double y, double chord, double tipChord, double span2, double shade) {
        // Each side is drawn as a path, a fill, optional camouflage and an outline. Span, chord
        // and brightness are parameters so that a biplane's second wing can use the same steps.
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_scale(cr, roll, 1);
            PathWing(cr, st.bodyW * 0.35, y, span2, chord, tipChord, st.sweep, rounded, side);
            cairo_restore(cr);
            FillShaded(cr, Scale(wingShade(side), shade), -hs, y - 4, hs * 0.6, y + chord + 4);
            if (st.camo) {
                Camo(cr, st, st.span, L);
                cairo_save(cr);
                cairo_scale(cr, roll, 1);
                // Camo used up the wing path, so it is built once more with the same values;
                // otherwise the outline below would have nothing to stroke.
                PathWing(cr, st.bodyW * 0.35, y, span2, chord, tipChord, st.sweep, rounded, side);
                cairo_restore(cr);
            }
            Outline(cr, st.wing);
            // Rib lines on fabric wings.
            if (st.era == Era::Biplane || st.era == Era::Pioneer) {
                SetRgb(cr, Scale(st.wing, 0.7), 0.5);
                cairo_set_line_width(cr, 0.5);
                for (int i = 1; i < 6; ++i) {
                    // Five ribs split the wing from root to half span into six equal parts. They
                    // are drawn outside the squeezed transform, so roll has to be multiplied in by
                    // hand to keep them on the narrowed wing.
                    double x = side * (st.bodyW * 0.35 + (span2 - st.bodyW * 0.35) * i / 6.0) * roll;
                    cairo_move_to(cr, x, y + 1);
                    cairo_line_to(cr, x, y + chord - 1);
                }
                cairo_stroke(cr);
            }
        }
    };
    if (st.era == Era::Biplane) {
        // Painted first so that the upper wing covers most of it. It lies 5 units further back,
        // reaches 88 percent of the half span and has 75 percent of the brightness, which makes it
        // look lower.
        drawWings(st.wingY + 5, st.chord * 0.9, st.tipChord * 0.9, hs * 0.88, 0.75);
    }
    if (!st.canard || true)
        drawWings(st.wingY, st.chord, st.tipChord, hs, 1.0);
    if (st.era == Era::Biplane) {
        // Struts between the wings.
        SetRgb(cr, kDark, 0.7);
        cairo_set_line_width(cr, 0.9);
        for (int side = -1; side <= 1; side += 2) {
            double x = side * hs * 0.62 * roll;
            cairo_move_to(cr, x, st.wingY + 2);
            cairo_line_to(cr, x, st.wingY + st.chord - 1);
        }
        cairo_stroke(cr);
    }
    if (st.canard) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_scale(cr, roll, 1);
            PathWing(cr, st.bodyW * 0.4, -L * 0.3, st.tailSpan * 0.4, st.tailChord, st.tailChord * 0.5,
                     st.tailChord * 0.6, false, side);
            cairo_restore(cr);
            FillShaded(cr, wingShade(side), -hs, -L / 2, hs, 0);
            Outline(cr, st.wing, 0.6);
        }
    }

    // Wing engines.
    for (int e = 0; e < st.engines; ++e) {
        // Even numbers go left and odd ones right; the first pair sits at 38 percent of the half
        // span and later ones at 68 percent. With span 62 that is 11.78 and 21.08 units from the
        // centre when level. An odd count looks lopsided, and a fifth engine would land on top of
        // the third.
        int side = (e % 2 == 0) ? -1 : 1;
        double frac = (e < 2) ? 0.38 : 0.68;
        double x = side * hs * frac * roll;
        // Follows the sweep, so that an engine further out also sits further back on a slanted
        // wing.
        double y = st.wingY + st.sweep * frac - 3;
        cairo_new_path(cr);
        if (st.era >= Era::Jet) {
            PathRoundRect(cr, x - st.bodyW * 0.3, y + 2, st.bodyW * 0.6, st.chord * 0.9, st.bodyW * 0.25);
            FillShaded(cr, Scale(st.body, 0.85), x - 3, y, x + 3, y + 6);
            Outline(cr, st.body, 0.6);
            Exhaust(cr, x, y + 2 + st.chord * 0.95, st.bodyW * 0.35, {1.0, 0.6, 0.2});
        } else {
            PathEllipse(cr, x, y + st.chord * 0.4, st.bodyW * 0.32, st.chord * 0.55);
            FillShaded(cr, Scale(st.body, 0.8), x - 3, y, x + 3, y + 6);
            Outline(cr, st.body, 0.6);
            Propeller(cr, x, y - st.chord * 0.15, st.bodyW * 0.75);
        }
    }

    // Twin booms.
    if (st.twinBoom) {
        for (int side = -1; side <= 1; side += 2) {
            // The booms stand at 42 percent of the tail span, just inside the tips of the
            // tailplane at 50 percent. Their length is chosen so that they end at L/2 - 1, exactly
            // at the tailplane's trailing edge.
            double x = side * st.tailSpan * 0.42 * roll;
            cairo_new_path(cr);
            PathRoundRect(cr, x - st.bodyW * 0.22, st.wingY - 4, st.bodyW * 0.44, L * 0.5 - st.wingY + 3,
                          st.bodyW * 0.2);
            FillShaded(cr, st.body, x - 3, 0, x + 3, 0);
            Outline(cr, st.body, 0.6);
        }
    }

    // Fuselage.
    cairo_new_path(cr);
    PathBody(cr, st, L);
    // The gradient's ends shift sideways with the bank, so the bright side of the body moves as
    // the plane rolls although its outline stays the same.
    FillShaded(cr, st.body, -st.bodyW * 0.6 - bank * 2, 0, st.bodyW * 0.6 - bank * 2, 0, 1.45, 0.55);
    Outline(cr, st.body);
    // Spine highlight.
    cairo_move_to(cr, -st.bodyW * 0.12, -L * 0.3);
    cairo_line_to(cr, -st.bodyW * 0.12, L * 0.35);
    SetRgb(cr, {1, 1, 1}, 0.18);
    cairo_set_line_width(cr, st.bodyW * 0.18);
    cairo_stroke(cr);

    // Markings on the wings and a band on the body.
    if (st.span > 20) {
        // The smaller of two limits keeps the marking on the wing, whether the wing is narrow or
        // short. Player type 0 has chord 12 and half span 28, so 3.84 wins over 3.92.
        double mr = std::min(st.chord * 0.32, hs * 0.14);
        for (int side = -1; side <= 1; side += 2)
            Marking(cr, st.marking, side * hs * 0.7 * roll, st.wingY + st.sweep * 0.7 + st.chord * 0.5 - 0.5, mr,
                    st.accent);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, -st.bodyW, L * 0.32, st.bodyW * 2, L * 0.05);
    cairo_save(cr);
    PathBody(cr, st, L);
    cairo_clip(cr);
    cairo_rectangle(cr, -st.bodyW, L * 0.3, st.bodyW * 2, L * 0.05);
    SetRgb(cr, st.accent, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);

    // Cockpit.
    double ck = (st.era >= Era::Jet) ? -L * 0.28 : -L * 0.06;
    PathEllipse(cr, 0, ck, st.bodyW * 0.28, st.era >= Era::Jet ? L * 0.09 : L * 0.06);
    // The early eras get an open cockpit, a dark hole with the pilot's head in it; the others get
    // a shaded glass canopy.
    if (st.era == Era::Pioneer || st.era == Era::Biplane) {
        FillFlat(cr, {0.2, 0.12, 0.05});
        cairo_new_path(cr);
        cairo_arc(cr, 0, ck, st.bodyW * 0.18, 0, 2 * M_PI);
        FillFlat(cr, {0.45, 0.3, 0.2});
    } else {
        FillRadial(cr, {0.35, 0.65, 0.95}, -st.bodyW * 0.1, ck - L * 0.04, L * 0.12, 2.2, 0.4);
        Outline(cr, {0.3, 0.3, 0.3}, 0.5);
    }
    cairo_new_path(cr);

    // Nose: propeller or intake/exhaust.
    if (st.era <= Era::Prop && st.engines == 0)
        Propeller(cr, 0, -L * 0.5 + 1.0, st.bodyW * 0.9);
    if (st.era >= Era::Jet) {
        double ex = L * 0.5;
        Rgb flame = st.era == Era::Future ? Rgb{0.4, 0.8, 1.0} : Rgb{1.0, 0.65, 0.25};
        // A plane with engines on its wings has had its flames drawn there, so the tail flame is
        // for planes without them.
        if (st.engines == 0) {
            Exhaust(cr, 0, ex, st.bodyW * 0.6, flame);
        }
        if (st.era == Era::Future) {
            for (int side = -1; side <= 1; side += 2)
                Glow(cr, side * hs * 0.85 * roll, st.wingY + st.sweep + st.tipChord * 0.5, st.bodyW * 0.35,
                     {0.5, 1.0, 0.9}, 0.8);
        }
    }
    cairo_restore(cr);
}

namespace {
const std::array<Rgb, 10> kEnemyBodies = {Hex(0x8a8f6a), Hex(0x6b6e73), Hex(0x9b3328), Hex(0x4f6a45),
                                          Hex(0x7d8ea3), Hex(0x5a4f3f), Hex(0x3f4a5c), Hex(0xa0a4aa),
                                          Hex(0x2f3438), Hex(0x6d5a7a)};
}

PlaneStyle EnemyStyle(int level, int kind)
{
    // Works from the general to the special: colours and marking first, then the size and shape of
    // the era, then the twin-boom kind, and last the heavy kind. Later steps overwrite earlier
    // ones, so moving a block changes the result. Level and kind must not be negative, since they
    // lead to an array index through a remainder.
    PlaneStyle st;
    Rng rng(std::uint32_t(level * 37 + kind * 11 + 5));
    st.seed = std::uint32_t(level * 5 + kind + 1);
    // Neighbouring kinds are three colours apart, so the first four kinds of a level differ
    // clearly: level 5 gives colours 5, 8, 1 and 4 for kinds 0 to 3.
    Rgb base = kEnemyBodies[std::size_t((level + kind * 3) % 10)];
    st.body = base;
    st.wing = Mix(base, Scale(base, 1.2), 0.5);
    st.accent = (level % 3 == 0) ? Rgb{0.85, 0.1, 0.1} : (level % 3 == 1 ? Rgb{1.0, 0.85, 0.1} : Rgb{0.95, 0.95, 0.95});
    // Gives 1 to 3 and never 0, the roundel that PlayerStyle and DrawTanker use. Level 4 with kind
    // 0 gives 1 + 4 % 3 = 2, a star, which is then made red whatever accent the level chose.
    st.marking = 1 + (level + kind) % 3;
    if (st.marking == 2)
        st.accent = {0.8, 0.1, 0.1};
    bool big = kind == 4;
    // One draw per style, from a seed made of level and kind. It varies the span a little, by up
    // to 4 units either way for most eras and up to 6 for the two jet eras, and comes out the same
    // each time.
    double v = rng.Range(-1, 1);
    if (level == 0) {
        st.era = Era::Pioneer;
        st.span = 54 + 4 * v; st.length = 44; st.bodyW = 5; st.chord = 11; st.tipChord = 9; st.wingY = -12;
        st.tailSpan = 16; st.tailChord = 6;
        st.body = Hex(0xc8b27c); st.wing = Hex(0xe2d3a6); st.marking = 3;
    } else if (level <= 3) {
        st.era = Era::Biplane;
        st.span = 56 + 4 * v; st.length = 46; st.bodyW = 7; st.chord = 11; st.tipChord = 10; st.wingY = -10;
        st.tailSpan = 18; st.tailChord = 6;
        st.wing = Mix(base, Rgb{0.85, 0.8, 0.6}, 0.4);
        if (kind == 1 && level == 2) { st.body = st.wing = Hex(0xb02418); }
    } else if (level <= 11) {
        st.era = Era::Prop;
        st.span = 58 + 4 * v; st.length = 50; st.bodyW = 8; st.chord = 12; st.tipChord = 7; st.wingY = -6;
        st.tailSpan = 20; st.tailChord = 6;
        st.camo = (kind % 2 == 1);
    } else if (level <= 17) {
        st.era = Era::Jet;
        st.span = 50 + 6 * v; st.length = 56; st.bodyW = 8; st.chord = 16; st.tipChord = 7;
        st.sweep = 10 + 6 * rng.Uniform(); st.wingY = -6; st.tailSpan = 20; st.tailChord = 7;
    } else if (level <= 23) {
        st.era = Era::ModernJet;
        st.span = 46 + 6 * v; st.length = 58; st.bodyW = 9; st.chord = 24; st.tipChord = 5; st.sweep = 20;
        st.wingY = -10; st.tailSpan = 22; st.tailChord = 8; st.canard = (kind == 2);
    } else {
        st.era = Era::Future;
        st.span = 56 + 4 * v; st.length = 54; st.bodyW = 10; st.chord = 26; st.tipChord = 8; st.sweep = 16;
        st.wingY = -14; st.tailSpan = 18; st.tailChord = 7; st.canard = (kind % 2 == 0);
        st.body = Mix(base, Rgb{0.2, 0.22, 0.3}, 0.5);
        st.wing = Mix(st.body, Rgb{0.4, 0.45, 0.6}, 0.4);
        st.accent = Rgb{0.2, 0.9, 1.0};
    }
    // Comes after the era block because it replaces the body width set there. The two engines also
    // suppress the nose propeller in DrawPlane, which is drawn when engines is 0.
    if (kind == 3 && level >= 4 && level <= 11)
        st.twinBoom = true, st.engines = 2, st.bodyW = 7;
    // Runs last because it replaces the span, length and body width of the era. The wing position
    // and the tail sizes are not touched and stay those of the era.
    if (big) {
        // Bombers and heavies: long straight wings and engines on them.
        st.span = 62; st.length = 52; st.bodyW = 9;
        // A first choice that the eras below may narrow: a Future heavy at level 26 gets 4 here
        // and ends with 2, while the propeller heavies of levels 4 to 11 keep their 4.
        st.engines = (level >= 4) ? 4 : 2;
        if (st.era == Era::Pioneer || st.era == Era::Biplane)
            st.engines = 2, st.chord = 12;
        if (st.era == Era::Jet || st.era == Era::ModernJet)
            st.chord = 16, st.tipChord = 8, st.sweep = 14, st.engines = 4;
        if (st.era == Era::Future)
            st.engines = 2, st.chord = 30, st.sweep = 22;
        st.canard = false;
        st.twinBoom = false;
        st.camo = (level >= 4 && level <= 11);
    }
    return st;
}

PlaneStyle PlayerStyle(int type)
{
    // Types 0 to 2 have their own case and any other number gets the Future plane. Fields that a
    // case does not name, such as the engine count, keep the default of PlaneStyle.
    PlaneStyle st;
    st.seed = 900 + std::uint32_t(type);
    st.accent = {0.1, 0.25, 0.8};
    st.marking = 0;
    switch (type) {
    case 0:
        st.era = Era::Prop; st.span = 56; st.length = 48; st.bodyW = 8; st.chord = 12; st.tipChord = 7; st.wingY = -6;
        st.tailSpan = 20; st.tailChord = 6; st.body = Hex(0x4d7a5a); st.wing = Hex(0x5b8a66); st.accent = Hex(0xf2c230);
        break;
    case 1:
        st.era = Era::Prop; st.span = 58; st.length = 52; st.bodyW = 9; st.chord = 13; st.tipChord = 6; st.wingY = -4;
        st.tailSpan = 20; st.tailChord = 6; st.body = Hex(0x8c99a8); st.wing = Hex(0x9aa6b4); st.accent = Hex(0xd4302a);
        break;
    case 2:
        st.era = Era::Jet; st.span = 52; st.length = 58; st.bodyW = 9; st.chord = 18; st.tipChord = 7; st.sweep = 14;
        st.wingY = -6; st.tailSpan = 22; st.tailChord = 8; st.body = Hex(0xb8bec6); st.wing = Hex(0xc6ccd3);
        st.accent = Hex(0x2060d0);
        break;
    default:
        st.era = Era::Future; st.span = 54; st.length = 58; st.bodyW = 10; st.chord = 26; st.tipChord = 8;
        st.sweep = 18; st.wingY = -14; st.tailSpan = 20; st.tailChord = 7; st.canard = true;
        st.body = Hex(0x2c4a7a); st.wing = Hex(0x3d5f95); st.accent = Hex(0x40e0ff);
        break;
    }
    return st;
}

void DrawHelicopterBody(cairo_t* cr, int kind, double cx, double cy, double s)
{
    static const Rgb colours[4] = {Hex(0x56603e), Hex(0x6b6f52), Hex(0x5f676e), Hex(0x7a6a3e)};
    // The mask keeps the colour index in 0 to 3 for any kind. The shape tests below compare the
    // unmasked kind, so kind 7 would have the colour of 3 but not its tandem body.
    Rgb c = colours[kind & 3];
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // Kind 3 is the long tandem, 52 by 11; the others are 44 long, with width 8 for kind 0 and 9
    // for the rest. The later parts are placed as fractions of these two numbers.
    double len = kind == 3 ? 52 : 44, w = kind == 0 ? 8 : (kind == 3 ? 11 : 9);
    // Tail boom.
    cairo_new_path(cr);
    PathRoundRect(cr, -1.8, -2, 3.6, len * 0.55 + 4, 1.5);
    FillShaded(cr, c, -2, 0, 2, 0);
    Outline(cr, c, 0.6);
    // Tail rotor / fin.
    cairo_new_path(cr);
    cairo_rectangle(cr, -7, len * 0.5, 14, 3);
    FillShaded(cr, c, -7, 0, 7, 0);
    Outline(cr, c, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 4.5, len * 0.5 - 2, 4, 0, 2 * M_PI);
    SetRgb(cr, {0.8, 0.8, 0.8}, 0.3);
    cairo_fill(cr);
    // Stub wings with weapons (attack types).
    if (kind <= 1) {
        cairo_new_path(cr);
        cairo_rectangle(cr, -13, -3, 26, 4);
        FillShaded(cr, c, -13, 0, 13, 0);
        Outline(cr, c, 0.6);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            PathRoundRect(cr, side * 11 - 1.8, -7, 3.6, 10, 1.6);
            FillFlat(cr, {0.25, 0.25, 0.25});
            Outline(cr, {0.3, 0.3, 0.3}, 0.4);
        }
    }
    // Cabin.
    cairo_new_path(cr);
    // The tandem's box runs from y -26 to about 11.4, long enough to carry both hubs. The rounded
    // cabin of the others runs from about -21.1 to 5.3 and covers the front end of the boom.
    if (kind == 3) {
        PathRoundRect(cr, -w / 2, -len * 0.5, w, len * 0.72, w * 0.45);
    } else {
        PathEllipse(cr, 0, -len * 0.18, w / 2, len * 0.3);
    }
    FillShaded(cr, c, -w / 2, -len / 2, w / 2, len / 4, 1.5, 0.5);
    Outline(cr, c);
    // Canopy.
    cairo_new_path(cr);
    PathEllipse(cr, 0, -len * 0.36, w * 0.3, len * 0.1);
    FillRadial(cr, {0.3, 0.6, 0.9}, -1, -len * 0.4, len * 0.12, 2.0, 0.4);
    cairo_new_path(cr);
    if (kind == 3) {
        // Second rotor hub of a tandem.
        cairo_arc(cr, 0, len * 0.15, 2.5, 0, 2 * M_PI);
        FillFlat(cr, {0.2, 0.2, 0.2});
        cairo_new_path(cr);
    }
    // The single hub lies at -5.28, and the tandem's front hub at -15.6 with the second one, drawn
    // above, at 7.8. A rotor from DrawRotor has to be centred on these points, times the scale, to
    // sit on its hub.
    cairo_arc(cr, 0, kind == 3 ? -len * 0.3 : -len * 0.12, 2.5, 0, 2 * M_PI);
    FillFlat(cr, {0.2, 0.2, 0.2});
    cairo_new_path(cr);
    // A star marking on the boom.
    cairo_arc(cr, 0, len * 0.25, 2.2, 0, 2 * M_PI);
    FillFlat(cr, {0.9, 0.9, 0.9});
    cairo_new_path(cr);
    cairo_restore(cr);
}

void DrawRotor(cairo_t* cr, int kind, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // The radius is 29 for all kinds, before scaling, and the rotor's own centre is the origin. A
    // tandem therefore needs two calls.
    double r = 29;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    // The blurred disc is strongest at 85 percent of the way out, about radius 25, and fades to
    // nothing at the rim, so no hard edge shows. Cairo holds its own reference to the pattern
    // while it is the source, so destroying it after the fill gives back just ours.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 2, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 0.8, 0.8, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0.85, 0.85, 0.85, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.9, 0.9, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    int blades = kind == 2 ? 6 : (kind == 3 ? 3 : 4);
    for (int i = 0; i < blades; ++i) {
        // The blades share the circle evenly: 60 degrees apart for six, 120 for three and 90 for
        // four. The save and restore around each blade keep the turns from adding up.
        double a = i * 2 * M_PI / blades;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        PathRoundRect(cr, 1, -1.4, r - 1.5, 2.8, 1.2);
        SetRgb(cr, {0.12, 0.12, 0.12}, 0.85);
        cairo_fill(cr);
        cairo_new_path(cr);
        // The stripe covers 24 to 27.5 along the blade, which itself ends at 28.5, so a dark tip
        // remains outside it.
        cairo_rectangle(cr, r - 5, -1.4, 3.5, 2.8);
        SetRgb(cr, {0.9, 0.85, 0.2}, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
    FillRadial(cr, {0.4, 0.4, 0.4}, -1, -1, 4);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void DrawBlimp(cairo_t* cr, int kind, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    double len = kind == 0 ? 110 : 116, w = kind == 0 ? 46 : 30;
    Rgb c = kind == 0 ? Hex(0xb9b4a6) : Hex(0x9aa0a8);
    // Fins.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * w * 0.2, len * 0.28);
        cairo_line_to(cr, side * (w * 0.5 + 9), len * 0.44);
        cairo_line_to(cr, side * (w * 0.5 + 9), len * 0.5);
        cairo_line_to(cr, side * w * 0.1, len * 0.48);
        cairo_close_path(cr);
        FillShaded(cr, {0.7, 0.15, 0.12}, -w, 0, w, 0);
        Outline(cr, {0.5, 0.1, 0.1}, 0.7);
    }
    cairo_new_path(cr);
    PathEllipse(cr, 0, 0, w / 2, len / 2);
    FillRadial(cr, c, -w * 0.18, -len * 0.2, len * 0.6, 1.45, 0.45);
    Outline(cr, c, 1.0);
    // Panel seams.
    SetRgb(cr, Scale(c, 0.6), 0.45);
    cairo_set_line_width(cr, 0.7);
    for (int i = -3; i <= 3; ++i) {
        double x = i * w / 8.0;
        // Height of the ellipse at this x, so that the seams end 2 units inside the envelope. For
        // kind 0 the outermost seam has x 17.25 against a half width of 23: the root of 1 - 0.5625
        // is about 0.66, which times 55 gives 36.4.
        double hh = len / 2 * std::sqrt(std::max(0.0, 1 - (x * x) / (w * w / 4)));
        cairo_move_to(cr, x, -hh + 2);
        cairo_line_to(cr, x, hh - 2);
    }
    cairo_stroke(cr);
    // Gondola.
    cairo_new_path(cr);
    PathRoundRect(cr, -5, -len * 0.12, 10, len * 0.22, 4);
    FillShaded(cr, {0.35, 0.32, 0.3}, -5, 0, 5, 0);
    Outline(cr, {0.3, 0.3, 0.3}, 0.6);
    // Engines.
    for (int side = -1; side <= 1; side += 2) {
        Propeller(cr, side * (w * 0.5 + 2), len * 0.05, 5);
    }
    // Band.
    cairo_save(cr);
    cairo_new_path(cr);
    PathEllipse(cr, 0, 0, w / 2, len / 2);
    // The band is a plain rectangle twice as wide as the blimp; the clip gives it the curved ends.
    // It has to be undone before anything else is drawn, hence the inner save and restore.
    cairo_clip(cr);
    cairo_rectangle(cr, -w, -len * 0.3, 2 * w, 5);
    SetRgb(cr, {0.75, 0.12, 0.1}, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void DrawTanker(cairo_t* cr, int variant, double cx, double cy, double s)
{
    // Fills in its own style and lets DrawPlane do the work, with no bank. The Jet era together
    // with four engines gives exhaust glow under the wings and none at the tail.
    PlaneStyle st;
    st.era = Era::Jet;
    st.span = 118; st.length = 104; st.bodyW = 14; st.chord = 26; st.tipChord = 10; st.sweep = 22; st.wingY = -14;
    st.tailSpan = 40; st.tailChord = 12; st.engines = 4;
    st.body = variant == 0 ? Hex(0xc9ccd1) : Hex(0x9ea8a0);
    st.wing = Scale(st.body, 1.05);
    st.accent = variant == 0 ? Hex(0x1f4fb0) : Hex(0xe0a020);
    st.marking = 0;
    DrawPlane(cr, st, cx, cy, s, 0);
    // Refuelling boom trailing behind.
    cairo_save(cr);
    // DrawPlane has restored the context by now, so the same centre and scale are set again. The
    // tail ends at y 52; the boom starts under it at 50 and sticks out to 62.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, 50);
    cairo_line_to(cr, 0, 62);
    SetRgb(cr, {0.2, 0.2, 0.2}, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 62, 2.5, 0, 2 * M_PI);
    SetRgb(cr, {0.9, 0.9, 0.2}, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {
struct Circle {
    double x, y, r;
};

const std::vector<std::vector<Circle>>& BossCircles()
{
    // One list per boss type, in the order that DrawBossHull's colour tables also follow, so a new
    // type needs an entry in all three. y points ahead here, against the sheet's direction. The
    // order within a list counts as well: the first circle is the root of the strut tree, and the
    // rivets draw their random numbers circle by circle.
    static const std::vector<std::vector<Circle>> t = {
        {{-106, 14, 20}, {106, 14, 20}, {-70, 16, 20}, {70, 16, 20}, {-38, 16, 22}, {38, 16, 22}, {0, 36, 18},
         {0, -18, 30}, {-14, -58, 18}, {14, -58, 18}},
        {{-103, -6, 25}, {103, -6, 25}, {-60, -6, 28}, {60, -6, 28}, {-19, -3, 30}, {19, -3, 30}, {0, 35, 15},
         {0, -39, 11}, {0, -59, 11}, {0, -79, 11}, {-21, -96, 16}, {21, -96, 16}, {0, -98, 16}},
        {{0, 6, 36}, {-48, 6, 34}, {48, 6, 34}, {-96, -4, 26}, {96, -4, 26}, {0, -40, 30}, {-18, -74, 20},
         {18, -74, 20}},
        {{-104, 16, 24}, {104, 16, 24}, {-70, 14, 26}, {70, 14, 26}, {-36, 14, 29}, {35, 14, 29}, {-10, 54, 17},
         {3, 16, 31}, {34, 53, 16}, {35, -21, 14}, {-10, -24, 16}, {-10, -51, 15}, {-10, -77, 14}, {-16, -99, 21},
         {-51, -100, 17}},
        {{-108, 0, 14}, {108, 0, 14}, {-80, 0, 20}, {80, 0, 20}, {-50, 2, 20}, {50, 2, 20}, {0, 18, 44},
         {-36, 42, 20}, {36, 42, 20}, {0, -36, 14}, {0, -60, 20}, {0, -90, 20}, {-28, -92, 14}, {28, -92, 14}},
        {{-29, 28, 42}, {29, 28, 42}, {9, 74, 14}, {9, -17, 13}, {-72, -1, 17}, {72, -1, 17}, {0, 99, 14},
         {0, -40, 13}, {-97, -17, 15}, {97, -17, 15}, {-116, -28, 12}, {116, 28, 12}, {0, -63, 13}, {0, -97, 25},
         {-31, -112, 13}, {31, -112, 13}},
        {{-112, 14, 16}, {112, 14, 16}, {-31, -83, 19}, {31, -83, 19}, {-83, 15, 20}, {83, 15, 20}, {0, 83, 19},
         {0, -83, 19}, {0, -32, 50}, {-44, 26, 35}, {44, 26, 35}, {0, 45, 28}},
        {{-109, -45, 14}, {109, -45, 14}, {-29, -113, 14}, {29, -113, 14}, {0, 117, 11}, {-88, -30, 16},
         {88, -30, 16}, {0, -96, 23}, {0, 96, 12}, {-62, -14, 20}, {62, -14, 20}, {0, -63, 10}, {0, 74, 12},
         {-24, 2, 32}, {24, 2, 32}, {0, -37, 18}, {0, 38, 25}},
        {{-104, -22, 16}, {104, -22, 16}, {-76, -8, 18}, {76, -8, 18}, {-46, 8, 22}, {46, 8, 22}, {-14, 24, 32},
         {14, 24, 32}, {0, 64, 20}, {0, 100, 14}, {0, -20, 14}, {0, -44, 12}, {0, -64, 10}, {0, -88, 18},
         {-26, -100, 14}, {26, -100, 14}},
        {{-68, -70, 16}, {68, -70, 16}, {-16, -109, 17}, {16, -109, 17}, {0, 104, 12}, {-40, -51, 22},
         {40, -51, 22}, {0, -73, 22}, {0, 80, 14}, {0, -27, 40}, {0, 55, 15}, {0, 25, 18}},
        {{0, -1, 43}, {-36, -10, 29}, {36, -10, 29}, {-71, -10, 17}, {71, -10, 17}, {-91, -22, 16}, {91, -22, 16},
         {-110, -29, 14}, {110, -29, 14}},
    };
    return t;
}

const std::vector<Circle>& SifterCircles()
{
    // The same frame as the boss lists. The first circle is the big one that DrawTimeSifter puts
    // its glow on by a position written out there, so moving it means changing both.
    static const std::vector<Circle> t = {{-16.5, -39, 99}, {-39, -150, 39}, {40.5, -150, 39}, {-39, 147, 39},
                                          {40.5, 147, 39},  {102, -33, 45},  {-34.5, 87, 52.5}, {13.5, 51, 82.5},
                                          {0, -156, 34.5},  {0, 156, 34.5},  {-85.5, -88.5, 34.5},
                                          {-85.5, 15, 34.5}, {46.5, -105, 34.5}};
    return t;
}

// A hull shaped by its hit circles: each circle is armour, and neighbouring
// circles are joined by struts no wider than the smaller circle, so the
// drawn hull never leaves the area that can be hit. Circle (x, y) is in the
// hull frame: x to the right, y ahead (up on the sheet).
void DrawCircleHull(cairo_t* cr, const std::vector<Circle>& cs, Rgb base, Rgb trim, std::uint32_t seed, double s)
{
    // Needs at least one circle, since the first is used as the start of the tree and of the front
    // and rear search without a test.
    const std::size_t n = cs.size();
    // Turns a centre into sheet coordinates: scaled, with y flipped, so (0, -18) at scale 1 is
    // drawn 18 below the middle.
    auto P = [&](std::size_t i) { return std::pair<double, double>{cs[i].x * s, -cs[i].y * s}; };
    // Minimum spanning tree over the centres.
    std::vector<int> parent(n, -1);
    std::vector<bool> in(n, false);
    std::vector<double> best(n, 1e18);
    best[0] = 0;
    // Prim's method: each round joins the circle nearest to those already in the tree, then checks
    // whether it offers the rest a shorter link. This connects n circles with n - 1 struts of the
    // least total length. The first circle has no parent and gets no strut of its own.
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t u = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!in[i] && (u == n || best[i] < best[u]))
                u = i;
        in[u] = true;
        for (std::size_t v = 0; v < n; ++v) {
            if (in[v])
                continue;
            double dx = cs[u].x - cs[v].x, dy = cs[u].y - cs[v].y;
            // The square of the distance is enough, as it is merely compared. In the first boss
            // list, circles 0 and 2 are 36 across and 2 along apart, so 1300.
            double d = dx * dx + dy * dy;
            if (d < best[v]) {
                best[v] = d;
                parent[v] = int(u);
            }
        }
    }
    auto hullPath = [&](double shrink) {
        for (std::size_t i = 0; i < n; ++i) {
            auto [x, y] = P(i);
            // Without a new sub-path cairo would draw a line from the end of one circle to the
            // start of the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, std::max(1.0, cs[i].r * s * 0.95 - shrink), 0, 2 * M_PI);
        }
    };
    auto struts = [&](double shrink, Rgb c, double alpha) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (std::size_t v = 0; v < n; ++v) {
            if (parent[v] < 0)
                continue;
            auto [x0, y0] = P(v);
            auto [x1, y1] = P(std::size_t(parent[v]));
            // Circles are drawn with 95 percent of their radius, so 1.9 radii across; 1.5 radii of
            // the smaller one keeps the strut thinner than either. Radii 20 and 22 give a width of
            // 30 against a drawn circle of 38.
            double w = std::min(cs[v].r, cs[std::size_t(parent[v])].r) * s * 1.5 - 2 * shrink;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            SetRgb(cr, c, alpha);
            cairo_set_line_width(cr, std::max(1.0, w));
            cairo_stroke(cr);
        }
    };
    // Dark rim, then the lit plates.
    struts(0, Scale(base, 0.35), 1);
    cairo_new_path(cr);
    hullPath(0);
    SetRgb(cr, Scale(base, 0.35));
    // The circles overlap, and the winding rule fills them as one area; even-odd would punch holes
    // where two meet. The setting stays in force for the second fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // The same shape again, 1.6 units smaller on each side, so that a dark rim of that width
    // remains around the hull. Struts come before circles in both passes, which hides their ends
    // under the plates.
    struts(1.6 * s, Scale(base, 0.85), 1);
    cairo_new_path(cr);
    hullPath(1.6 * s);
    cairo_pattern_t* p = cairo_pattern_create_linear(-130 * s, -130 * s, 130 * s, 130 * s);
    Rgb l = Scale(base, 1.4), d = Scale(base, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Domed plates on each circle.
    for (std::size_t i = 0; i < n; ++i) {
        auto [x, y] = P(i);
        double r = cs[i].r * s * 0.78;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        FillRadial(cr, base, x - r * 0.4, y - r * 0.45, r * 1.5, 1.35, 0.7, 0.8);
        SetRgb(cr, Scale(base, 0.45), 0.6);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Rivets, panel lines and a trim stripe along the centre line.
    Rng rng(seed);
    for (std::size_t i = 0; i < n; ++i) {
        auto [x, y] = P(i);
        double r = cs[i].r * s * 0.6;
        // Six to eleven rivets per circle. Each random number comes from one running sequence, so
        // a further draw anywhere in this loop would change the details of the circles after it.
        int k = 6 + rng.Below(6);
        for (int j = 0; j < k; ++j) {
            double a = j * 2 * M_PI / k + rng.Range(0, 0.3);
            cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), 0.9, 0, 2 * M_PI);
            SetRgb(cr, Scale(base, 0.4), 0.7);
            cairo_fill(cr);
        }
        if (rng.Below(3) == 0) {
            cairo_rectangle(cr, x - r * 0.5, y - r * 0.12, r, r * 0.24);
            SetRgb(cr, trim, 0.8);
            cairo_fill(cr);
        }
    }
    // Cockpit at the foremost circle on the centre line, exhausts at the rearmost.
    std::size_t front = 0, back = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Compares the outer edges, centre plus radius, not the centres, so a large circle can win
        // over a small one that sits further ahead. On a tie the earlier circle stays. In the
        // first boss list the front is the circle at y 36 with radius 18, whose edge is at 54.
        if (cs[i].y + cs[i].r > cs[front].y + cs[front].r)
            front = i;
        if (cs[i].y - cs[i].r < cs[back].y - cs[back].r)
            back = i;
    }
    {
        auto [x, y] = P(front);
        double r = cs[front].r * s;
        cairo_new_path(cr);
        PathEllipse(cr, x, y - r * 0.2, r * 0.35, r * 0.5);
        FillRadial(cr, {0.3, 0.7, 1.0}, x - r * 0.1, y - r * 0.4, r * 0.6, 2.0, 0.35);
        SetRgb(cr, {0.1, 0.1, 0.15}, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    {
        auto [x, y] = P(back);
        double r = cs[back].r * s;
        // y was flipped, so adding moves the glow towards the rear edge, just as the cockpit above
        // is moved ahead by subtracting.
        Glow(cr, x, y + r * 0.55, r * 0.45, {1.0, 0.5, 0.15}, 0.9);
    }
    cairo_new_path(cr);
}
} // namespace

void DrawBossHull(cairo_t* cr, int type, double cx, double cy)
{
    static const Rgb bases[11] = {Hex(0x6f7a5a), Hex(0x7f7568), Hex(0x5c6670), Hex(0x6a5d4a), Hex(0x707a82),
                                  Hex(0x4f5b6e), Hex(0x6e6e60), Hex(0x5a4a5e), Hex(0x3f4f63), Hex(0x4a5a58),
                                  Hex(0x403a50)};
    static const Rgb trims[11] = {Hex(0xc03020), Hex(0xe0c030), Hex(0xd03030), Hex(0xf0f0f0), Hex(0xe08020),
                                  Hex(0xc02020), Hex(0xf0d040), Hex(0x40c0e0), Hex(0xe03030), Hex(0x40e0a0),
                                  Hex(0xff40c0)};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // type must be 0 to 10: it indexes the circle lists and both colour tables without a check.
    const auto& cs = BossCircles()[std::size_t(type)];
    DrawCircleHull(cr, cs, bases[type], trims[type], std::uint32_t(type * 17 + 3), 1.0);
    cairo_restore(cr);
}

void DrawTimeSifter(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    DrawCircleHull(cr, SifterCircles(), Hex(0x5a5570), Hex(0x60f0ff), 4242, s);
    // A glowing time core in the big circle.
    Glow(cr, -16.5 * s, 39 * s, 40 * s, {0.5, 0.9, 1.0}, 0.55);
    cairo_restore(cr);
}

} // namespace gfx
