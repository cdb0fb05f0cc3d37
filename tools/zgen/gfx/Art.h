#pragma once
// The drawings of the scenery, effects and interface sheets. Each draws one
// frame into a cell of w x h pixels whose top-left corner is the origin.
#include "gfx/Paint.h"

#include <string>

namespace gfx {

// Scenery.
void DrawIsland(cairo_t* cr, int set, int index, double w, double h);
// The colours of a cloud's puffs: the shaded undersides, centre and edge,
// and the lit tops, centre, middle and edge.
struct CloudLook {
    Rgb underside{0.78, 0.8, 0.86};
    Rgb undersideEdge{0.8, 0.82, 0.88};
    Rgb top{1.0, 1.0, 1.0};
    Rgb topMiddle{0.97, 0.98, 1.0};
    Rgb topEdge{0.95, 0.96, 1.0};
};
// White clouds in daylight (the world's); the menus' clouds at dusk, dark
// enough that every menu text reads over them; the title's lit by the moon,
// under nothing but white text.
inline constexpr CloudLook kDayCloud{};
inline constexpr CloudLook kDuskCloud{{0.06, 0.07, 0.11}, {0.07, 0.08, 0.12}, {0.11, 0.12, 0.17}, {0.1, 0.11, 0.16},
                                      {0.09, 0.1, 0.15}};
inline constexpr CloudLook kMoonlitCloud{{0.26, 0.29, 0.38}, {0.28, 0.31, 0.4}, {0.44, 0.48, 0.6}, {0.42, 0.46, 0.58},
                                         {0.4, 0.44, 0.56}};
void DrawCloud(cairo_t* cr, int index, double w, double h, const CloudLook& look = kDayCloud);
void DrawRunway(cairo_t* cr, double w, double h);
void DrawLandBase(cairo_t* cr, int kind, int frame, bool dead, double w, double h);
void DrawLandTop(cairo_t* cr, int kind, int frame, double w, double h);
void DrawSeaBase(cairo_t* cr, int kind, int frame, double w, double h);
void DrawSeaTop(cairo_t* cr, int kind, int frame, double w, double h);
void DrawSeaWake(cairo_t* cr, int frame, int frames, double w, double h);
void DrawBoat(cairo_t* cr, int kind, double w, double h);
void DrawBurnMark(cairo_t* cr, double w, double h);
void DrawWave(cairo_t* cr, int index, int frame, int frames, double w, double h);

// Effects.
void DrawExplosion(cairo_t* cr, int variant, int frame, int frames, double w, double h, std::uint32_t seed);
void DrawSplash(cairo_t* cr, int frame, int frames, double w, double h);
void DrawDebris(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawParticle(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawAura(cairo_t* cr, int index, bool collapsing, double w, double h);
void DrawSpark(cairo_t* cr, int index, double w, double h);
void DrawPlayerBullet(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawGunDrone(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawMissile(cairo_t* cr, int kind, bool enemy, int frame, double w, double h);
void DrawEnemyBullet(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawBossProjectile(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawAirMine(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawMineGlow(cairo_t* cr, double w, double h);
void DrawBomb(cairo_t* cr, int frame, int frames, double w, double h);
void DrawBombSight(cairo_t* cr, double w, double h);
void DrawBombImpact(cairo_t* cr, int frame, int frames, double w, double h);
void DrawLockBrackets(cairo_t* cr, double w, double h);
void DrawSphere(cairo_t* cr, double w, double h);
void DrawParachute(cairo_t* cr, int frame, int frames, double w, double h);
void DrawCrater(cairo_t* cr, double w, double h);
void DrawTurret(cairo_t* cr, int kind, bool dead, bool barrelOnly, double w, double h, Rgb base);

// Interface.
void DrawGoody(cairo_t* cr, int kind, int frame, int frames, double w, double h);
void DrawRadarBlip(cairo_t* cr, int index, double w, double h);
void DrawCaptureCircle(cairo_t* cr, int frame, double w, double h);
void DrawFuelNeedle(cairo_t* cr, double w, double h);
void DrawShieldGauge(cairo_t* cr, int index, double w, double h);
void DrawBlankingCircle(cairo_t* cr, double w, double h);
void DrawBarChart(cairo_t* cr, int index, double w, double h);
void DrawJen(cairo_t* cr, int mood, int mouth, bool baseOnly, double w, double h);
void DrawBaron(cairo_t* cr, bool mad, int mouth, double w, double h);
void DrawLockOn(cairo_t* cr, int frame, double w, double h);
void DrawHudBackground(cairo_t* cr, double w, double h);
void DrawLogo(cairo_t* cr, double w, double h);
void DrawPortrait(cairo_t* cr, int who, double w, double h);
void DrawControl(cairo_t* cr, int kind, int state, double w, double h);
void DrawSkyGradient(cairo_t* cr, bool sea, double w, double h);
void DrawMenuWave(cairo_t* cr, double w, double h);
void DrawWinImage(cairo_t* cr, int index, double w, double h);

// The side panel picture (160 x 480), drawn top row first.
void DrawSidePanel(cairo_t* cr, double w, double h);

// The gun display: each frame the game blanks a disc centred at screen
// (504, 273), y up, with sprite 26007 at its own size, and draws the first
// gun's bullet (16 x 16 frames) over it. The panel keeps a round window there,
// and the disc sprite is exactly as wide as the window's black inside.
constexpr double kGunDisplayX = 504.0;
constexpr double kGunDisplayY = 273.0;
constexpr int kGunWindowRadius = 16;

// The fuel gauge: the dial face (sprite 26006, 128 x 128) is drawn centred at
// (560, 301) and the needle (sprite 26000, 8 x 64, pivot at its lower end)
// turns about (559, 303): straight up at full, through the left to straight
// down at empty. The needle reaches kFuelNeedleReach from the pivot, short
// enough to stay clear of the gun display's window below and left of it.
constexpr double kFuelDialX = 560.0;
constexpr double kFuelDialY = 301.0;
constexpr double kFuelPivotX = 559.0;
constexpr double kFuelPivotY = 303.0;
constexpr double kFuelNeedleReach = 38.0;

// The title logo (sprite 27000, 512 x 128): the main menu draws it unscaled
// centred at x 140 of the 640-wide screen, so only the sheet's columns from
// 256 - 140 = 116 on are on screen; the name and swoosh are drawn there.
constexpr double kLogoScreenX = 140.0;
constexpr double kMenuScreenWidth = 640.0;

} // namespace gfx
