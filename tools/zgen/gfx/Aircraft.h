#pragma once
// Aircraft, helicopters, blimps and the big hulls, drawn from above with the
// nose towards the top of the frame.
#include "gfx/Paint.h"

namespace gfx {

enum class Era { Pioneer, Biplane, Prop, Jet, ModernJet, Future };

struct PlaneStyle {
    Era era = Era::Prop;
    double span = 56, length = 48;  // in pixels at scale 1
    double bodyW = 8;
    double chord = 12, tipChord = 8, sweep = 0; // wing shape (sweep: tip leading edge behind root)
    double wingY = -4;                          // root leading edge along the body (negative = forward)
    double tailSpan = 18, tailChord = 6;
    int engines = 0;       // engines on the wings (0, 2 or 4)
    bool twinBoom = false;
    bool canard = false;
    Rgb body{0.6, 0.6, 0.6}, wing{0.6, 0.6, 0.6}, accent{0.8, 0.1, 0.1};
    int marking = 0;       // 0 roundel, 1 cross, 2 star, 3 band
    bool camo = false;
    std::uint32_t seed = 1;
};

// Draws the plane centred at (cx, cy), scaled by s; bank in [-1, 1] rolls it.
void DrawPlane(cairo_t* cr, const PlaneStyle& st, double cx, double cy, double s, double bank = 0.0);

// A style for enemy aircraft kind (0..4) of a level (0..29).
PlaneStyle EnemyStyle(int level, int kind);
// The player's aircraft of ship type 0..3.
PlaneStyle PlayerStyle(int type);

void DrawHelicopterBody(cairo_t* cr, int kind, double cx, double cy, double s);
void DrawRotor(cairo_t* cr, int kind, double cx, double cy, double s);
void DrawBlimp(cairo_t* cr, int kind, double cx, double cy, double s);
void DrawTanker(cairo_t* cr, int variant, double cx, double cy, double s);
// Boss hull of a type, centred in a 256 x 256 cell (one pixel one world unit).
void DrawBossHull(cairo_t* cr, int type, double cx, double cy);
// The time sifter hull, centred, drawn at scale s over its hull-frame units.
void DrawTimeSifter(cairo_t* cr, double cx, double cy, double s);

} // namespace gfx
