/*
 * Builds the list of sprite sheets, one job per number, and the side panel picture. AllSheets only
 * describes: each job holds a closure that renders the whole sheet when it is called, so building
 * the list draws nothing. Spec gives a sheet's pixel size and the number of frames it is cut into,
 * and Add ties that to a lambda that draws frame f into a cell of the size it is passed. The
 * lambdas adapt the drawing functions to one common signature. MakeSidePanel, by contrast, draws
 * at once and returns the finished file.
 */
#include "gfx/Catalog.h"

#include "gfx/Aircraft.h"
#include "gfx/Art.h"
#include "gfx/Fonts.h"
#include "gfx/Sheet.h"

#include <cmath>

namespace gfx {
namespace {

// w and h are the size of the whole sheet, not of a frame: 512 x 64 cut 8 across and 1 down gives
// frames of 64 x 64. Nothing here checks that the counts divide the size evenly, so keep them to
// exact divisors.
SheetSpec Spec(int number, int w, int h, int across = 1, int down = 1, double sx = 1.0, double sy = 1.0)
{
    SheetSpec s;
    s.number = number;
    s.width = w;
    s.height = h;
    s.across = across;
    s.down = down;
    s.scaleX = sx;
    s.scaleY = sy;
    return s;
}

// The closure holds its own copies of spec and draw because it runs after the arguments here are
// gone. For the same reason the lambdas passed in capture their loop variables by value; a
// reference would dangle once AllSheets returns.
void Add(std::vector<SheetJob>& jobs, const SheetSpec& spec, FrameDrawer draw)
{
    jobs.push_back({spec.number, [spec, draw]() { return RenderSheet(spec, draw); }, spec, draw});
}

} // namespace

// Jobs come out in the order they are added, which is not strictly by number, and nothing checks
// for a number used twice. Each loop's base and count therefore have to leave the next range free,
// as with 13500 to 13503 and 13504 to 13507 ahead of the wake at 13508.
std::vector<SheetJob> AllSheets()
{
    std::vector<SheetJob> j;
    // Player aircraft: 8 banking frames of 64 x 64, level flight in frame 4.
    for (int t = 0; t < 4; ++t)
        Add(j, Spec(2000 + t, 512, 64, 8, 1), [t](cairo_t* cr, int f, double w, double h) {
            // Bank runs from -1 at frame 1 through 0 at frame 4 to 1 at frame 7. Frame 0 would
            // give -4/3, outside the range DrawPlane takes, so it repeats frame 1.
            int fr = f == 0 ? 1 : f;
            double bank = (fr - 4) / 3.0;
            DrawPlane(cr, PlayerStyle(t), w / 2, h / 2, 1.0, bank);
        });
    Add(j, Spec(2200, 128, 128), [](cairo_t* cr, int, double w, double h) { DrawSphere(cr, w, h); });
    Add(j, Spec(2400, 128, 32, 4, 1), [](cairo_t* cr, int f, double w, double h) { DrawParachute(cr, f, 4, w, h); });
    // 8 x 8 cells of 16 x 16 pixels. The count 64 passed on must equal across times down, because
    // the drawing divides by it to find its place in the cycle. The same holds wherever a frame
    // count is passed below.
    for (int k = 0; k < 6; ++k)
        Add(j, Spec(3000 + k, 128, 128, 8, 8),
            [k](cairo_t* cr, int f, double w, double h) { DrawPlayerBullet(cr, k, f, 64, w, h); });
    for (int k = 0; k < 6; ++k)
        Add(j, Spec(3100 + k, 64, 64, 4, 4), [k](cairo_t* cr, int f, double w, double h) { DrawGunDrone(cr, k, f, 16, w, h); });
    for (int k = 0; k < 3; ++k)
        Add(j, Spec(3200 + k, 128, 32, 8, 1), [k](cairo_t* cr, int f, double w, double h) { DrawMissile(cr, k, false, f, w, h); });
    Add(j, Spec(3300, 64, 64), [](cairo_t* cr, int, double w, double h) { DrawLockBrackets(cr, w, h); });
    Add(j, Spec(3400, 128, 16, 8, 1), [](cairo_t* cr, int f, double w, double h) { DrawBomb(cr, f, 8, w, h); });
    Add(j, Spec(3401, 32, 32), [](cairo_t* cr, int, double w, double h) { DrawBombSight(cr, w, h); });
    Add(j, Spec(3402, 256, 32, 8, 1), [](cairo_t* cr, int f, double w, double h) { DrawBombImpact(cr, f, 8, w, h); });
    for (int k = 0; k < 12; ++k)
        Add(j, Spec(4000 + k, 128, 16, 8, 1), [k](cairo_t* cr, int f, double w, double h) { DrawEnemyBullet(cr, k, f, 8, w, h); });
    for (int k = 0; k < 3; ++k)
        Add(j, Spec(4100 + k, 128, 32, 8, 1), [k](cairo_t* cr, int f, double w, double h) { DrawMissile(cr, k, true, f, w, h); });
    // Explosions: large 128, medium 64, small 32 pixel frames, 16 frames each.
    for (int v = 0; v < 2; ++v) {
        // The sheet's own number is the seed, so the six sheets start from six different seeds,
        // while the 16 frames of one sheet share theirs and show a single blast developing.
        Add(j, Spec(5000 + v, 512, 512, 4, 4),
            [v](cairo_t* cr, int f, double w, double h) { DrawExplosion(cr, v, f, 16, w, h, 5000u + v); });
        Add(j, Spec(5002 + v, 256, 256, 4, 4),
            [v](cairo_t* cr, int f, double w, double h) { DrawExplosion(cr, v, f, 16, w, h, 5002u + v); });
        Add(j, Spec(5004 + v, 128, 128, 4, 4),
            [v](cairo_t* cr, int f, double w, double h) { DrawExplosion(cr, v, f, 16, w, h, 5004u + v); });
    }
    Add(j, Spec(6000, 256, 256), [](cairo_t* cr, int, double w, double h) { DrawRunway(cr, w, h); });
    Add(j, Spec(6200, 512, 512), [](cairo_t* cr, int, double w, double h) { DrawTimeSifter(cr, w / 2, h / 2, 1.0); });
    // k picks both the size, 32 or 64 pixels, and the base colour. The turret kind isn't the same
    // in the three calls: for the larger size it is 3 for the whole turret, 2 for the barrel alone
    // and 1 for the wreck.
    for (int k = 0; k < 2; ++k) {
        int sz = k == 0 ? 32 : 64;
        Rgb base = k == 0 ? Hex(0x6a6480) : Hex(0x7a6a9a);
        Add(j, Spec(6400 + k, sz, sz), [k, base](cairo_t* cr, int, double w, double h) { DrawTurret(cr, k == 0 ? 0 : 3, false, false, w, h, base); });
        Add(j, Spec(6600 + k, sz, sz), [k, base](cairo_t* cr, int, double w, double h) { DrawTurret(cr, k == 0 ? 0 : 2, false, true, w, h, base); });
        Add(j, Spec(6800 + k, sz, sz), [k, base](cairo_t* cr, int, double w, double h) { DrawTurret(cr, k, true, false, w, h, base); });
    }
    Add(j, Spec(6900, 32, 32), [](cairo_t* cr, int, double w, double h) { DrawCrater(cr, w, h); });
    // Sixteen islands for each of four sets, set by set: set 2, island 5 is sheet 7000 + 32 + 5 =
    // 7037. The last is 7063.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 16; ++i)
            Add(j, Spec(7000 + 16 * t + i, 256, 256), [t, i](cairo_t* cr, int, double w, double h) { DrawIsland(cr, t, i, w, h); });
    Add(j, Spec(7200, 32, 32, 4, 4), [](cairo_t* cr, int f, double w, double h) { DrawRadarBlip(cr, f, w, h); });
    Add(j, Spec(7500, 32, 32), [](cairo_t* cr, int, double w, double h) { DrawBurnMark(cr, w, h); });
    for (int i = 0; i < 16; ++i)
        Add(j, Spec(8000 + i, 256, 256), [i](cairo_t* cr, int, double w, double h) { DrawCloud(cr, i, w, h); });
    for (int i = 0; i < 4; ++i)
        Add(j, Spec(9000 + i, 128, 128, 4, 4), [i](cairo_t* cr, int f, double w, double h) { DrawWave(cr, i, f, 16, w, h); });
    // DrawDebris has six shapes and repeats them by kind % 6, adding a flame from kind 24 on, so
    // the 36 sheets are 24 plain ones and 12 burning ones.
    for (int k = 0; k < 36; ++k)
        Add(j, Spec(10000 + k, 128, 16, 8, 1), [k](cairo_t* cr, int f, double w, double h) { DrawDebris(cr, k, f, 8, w, h); });
    for (int k = 0; k < 3; ++k)
        Add(j, Spec(11000 + k, 128, 128, 4, 4), [k](cairo_t* cr, int f, double w, double h) { DrawAirMine(cr, k, f, 16, w, h); });
    Add(j, Spec(11003, 64, 64), [](cairo_t* cr, int, double w, double h) { DrawMineGlow(cr, w, h); });
    Add(j, Spec(12000, 256, 256, 4, 4), [](cairo_t* cr, int f, double w, double h) { DrawSplash(cr, f, 16, w, h); });
    for (int k = 0; k < 4; ++k) {
        Add(j, Spec(13000 + k, 128, 64, 2, 1), [k](cairo_t* cr, int f, double w, double h) { DrawLandBase(cr, k, f, false, w, h); });
        Add(j, Spec(13004 + k, 128, 64, 2, 1), [k](cairo_t* cr, int f, double w, double h) { DrawLandTop(cr, k, f, w, h); });
        Add(j, Spec(13008 + k, 64, 64), [k](cairo_t* cr, int, double w, double h) { DrawLandBase(cr, k, 0, true, w, h); });
        Add(j, Spec(13500 + k, 256, 64, 4, 1), [k](cairo_t* cr, int f, double w, double h) { DrawSeaBase(cr, k, f, w, h); });
        Add(j, Spec(13504 + k, 256, 64, 4, 1), [k](cairo_t* cr, int f, double w, double h) { DrawSeaTop(cr, k, f, w, h); });
    }
    Add(j, Spec(13508, 512, 256, 4, 2), [](cairo_t* cr, int f, double w, double h) { DrawSeaWake(cr, f, 8, w, h); });
    for (int k = 0; k < 15; ++k)
        Add(j, Spec(15000 + k, 128, 128, 4, 4), [k](cairo_t* cr, int f, double w, double h) { DrawGoody(cr, k, f, 16, w, h); });
    for (int k = 0; k < 13; ++k)
        Add(j, Spec(16000 + k, 16, 16), [k](cairo_t* cr, int, double w, double h) { DrawSpark(cr, k, w, h); });
    // Font sheets are rendered whole by RenderFontSheet, so their spec and draw stay empty. Code
    // that walks the jobs must test draw before calling it, as an empty std::function throws.
    for (int font = 0; font < 4; ++font) {
        j.push_back({17000 + font, [font]() { return RenderFontSheet(font, false); }, {}, {}});
        j.push_back({17100 + font, [font]() { return RenderFontSheet(font, true); }, {}, {}});
    }
    for (int k = 0; k < 4; ++k) {
        int sz = (k == 1 || k == 2) ? 128 : 64;
        Add(j, Spec(18000 + k, sz, sz), [k](cairo_t* cr, int, double w, double h) { DrawBoat(cr, k, w, h); });
    }
    for (int k = 0; k < 11; ++k)
        Add(j, Spec(19000 + k, 128, 128, 4, 4), [k](cairo_t* cr, int f, double w, double h) { DrawParticle(cr, k, f, 16, w, h); });
    for (int k = 0; k < 4; ++k) {
        Add(j, Spec(19200 + k, 128, 128), [k](cairo_t* cr, int, double w, double h) { DrawAura(cr, k, false, w, h); });
        Add(j, Spec(19400 + k, 128, 128), [k](cairo_t* cr, int, double w, double h) { DrawAura(cr, k, true, w, h); });
    }
    // Enemy aircraft: kinds 0..3 fit a hit radius of 14 (32 pixel frames),
    // kind 4 a radius of 28 (64 pixel frames).
    for (int level = 0; level < 30; ++level)
        for (int k = 0; k < 5; ++k) {
            // The style's sizes suit a 64 pixel frame, so w / 64 below scales the plane to its
            // cell: 0.5 for kinds 0 to 3, where a span of 56 becomes 28, and 1.0 for kind 4.
            int sz = k == 4 ? 64 : 32;
            Add(j, Spec(20000 + 5 * level + k, sz, sz), [level, k](cairo_t* cr, int, double w, double h) {
                DrawPlane(cr, EnemyStyle(level, k), w / 2, h / 2, w / 64.0, 0);
            });
        }
    for (int k = 0; k < 4; ++k) {
        Add(j, Spec(21000 + k, 64, 64), [k](cairo_t* cr, int, double w, double h) { DrawHelicopterBody(cr, k, w / 2, h / 2, 1.0); });
        Add(j, Spec(21004 + k, 64, 64), [k](cairo_t* cr, int, double w, double h) { DrawRotor(cr, k, w / 2, h / 2, 1.0); });
    }
    for (int k = 0; k < 2; ++k)
        Add(j, Spec(22000 + k, 128, 128), [k](cairo_t* cr, int, double w, double h) { DrawBlimp(cr, k, w / 2, h / 2, 1.0); });
    for (int b = 0; b < 11; ++b) {
        Add(j, Spec(23000 + b, 256, 256), [b](cairo_t* cr, int, double w, double h) { DrawBossHull(cr, b, w / 2, h / 2); });
        // The ten in the divisor is the last boss index, so the mix runs from 0 for boss 0 to
        // exactly 1 for boss 10. It has to change with the number of bosses.
        Rgb base = Mix(Hex(0x6a6a70), Hex(0x8a5a4a), b / 10.0);
        Add(j, Spec(23400 + b, 32, 32), [b, base](cairo_t* cr, int, double w, double h) { DrawTurret(cr, b % 4, false, false, w, h, base); });
        Add(j, Spec(23600 + b, 32, 32), [b, base](cairo_t* cr, int, double w, double h) { DrawTurret(cr, b % 4, true, false, w, h, base); });
    }
    for (int k = 0; k < 11; ++k)
        Add(j, Spec(24000 + k, 256, 32, 8, 1), [k](cairo_t* cr, int f, double w, double h) { DrawBossProjectile(cr, k, f, 8, w, h); });
    for (int v = 0; v < 2; ++v)
        Add(j, Spec(25000 + v, 128, 128), [v](cairo_t* cr, int, double w, double h) { DrawTanker(cr, v, w / 2, h / 2, 1.0); });
    Add(j, Spec(25002, 256, 64, 4, 1), [](cairo_t* cr, int f, double w, double h) { DrawCaptureCircle(cr, f, w, h); });
    Add(j, Spec(26000, 8, 64), [](cairo_t* cr, int, double w, double h) { DrawFuelNeedle(cr, w, h); });
    // Index 5 lands on 26006, the dial face that the needle of 26000 turns over.
    for (int i = 0; i < 6; ++i)
        Add(j, Spec(26001 + i, 128, 128), [i](cairo_t* cr, int, double w, double h) { DrawShieldGauge(cr, i, w, h); });
    // Taken from kGunWindowRadius and not written as 32, so the sheet follows when the window is
    // resized.
    Add(j, Spec(26007, 2 * kGunWindowRadius, 2 * kGunWindowRadius),
        [](cairo_t* cr, int, double w, double h) { DrawBlankingCircle(cr, w, h); });
    for (int i = 0; i < 3; ++i)
        Add(j, Spec(26200 + i, 128, 16), [i](cairo_t* cr, int, double w, double h) { DrawBarChart(cr, i, w, h); });
    Add(j, Spec(26400, 128, 128), [](cairo_t* cr, int, double w, double h) { DrawJen(cr, 0, 0, true, w, h); });
    for (int m = 0; m < 4; ++m)
        Add(j, Spec(26401 + m, 512, 128, 4, 1), [m](cairo_t* cr, int f, double w, double h) { DrawJen(cr, m, f, false, w, h); });
    Add(j, Spec(26405, 256, 128, 2, 1), [](cairo_t* cr, int f, double w, double h) { DrawLockOn(cr, f, w, h); });
    Add(j, Spec(26406, 128, 128), [](cairo_t* cr, int, double w, double h) { DrawHudBackground(cr, w, h); });
    for (int i = 0; i < 3; ++i) {
        Add(j, Spec(26407 + i, 128, 128), [i](cairo_t* cr, int, double w, double h) { DrawBaron(cr, false, i, w, h); });
        Add(j, Spec(26410 + i, 128, 128), [i](cairo_t* cr, int, double w, double h) { DrawBaron(cr, true, i, w, h); });
    }
    Add(j, Spec(27000, 512, 128), [](cairo_t* cr, int, double w, double h) { DrawLogo(cr, w, h); });
    for (int i = 0; i < 4; ++i)
        Add(j, Spec(27001 + i, 256, 256), [i](cairo_t* cr, int, double w, double h) { DrawPortrait(cr, i, w, h); });
    for (int i = 0; i < 4; ++i)
        Add(j, Spec(27005 + i, 256, 128),
            [i](cairo_t* cr, int, double w, double h) { DrawCloud(cr, 20 + i, w, h, kMoonlitCloud); });
    // Three states follow one another for each control: kind 17, state 2 is 28000 + 51 + 2 =
    // 28053, which stays clear of 28100.
    for (int kind = 0; kind < 18; ++kind)
        for (int state = 0; state < 3; ++state) {
            int w = 32, h = 32;
            if (kind == 0 || kind == 1 || kind == 4 || kind == 5 || kind == 17)
                w = 128;
            if (kind >= 6 && kind <= 16)
                w = 16;
            Add(j, Spec(28000 + 3 * kind + state, w, h),
                [kind, state](cairo_t* cr, int, double fw, double fh) { DrawControl(cr, kind, state, fw, fh); });
        }
    Add(j, Spec(28100, 32, 32), [](cairo_t* cr, int, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    });
    // Sky and sea halves: 64 x 512 stretched 32 times across (2048 x 512).
    Add(j, Spec(28200, 64, 512, 1, 1, 32.0, 1.0), [](cairo_t* cr, int, double w, double h) { DrawSkyGradient(cr, false, w, h); });
    Add(j, Spec(28201, 64, 512, 1, 1, 32.0, 1.0), [](cairo_t* cr, int, double w, double h) { DrawSkyGradient(cr, true, w, h); });
    Add(j, Spec(28202, 64, 16), [](cairo_t* cr, int, double w, double h) { DrawMenuWave(cr, w, h); });
    Add(j, Spec(28203, 128, 64), [](cairo_t* cr, int, double w, double h) { DrawCloud(cr, 40, w, h); });
    // The menus' background clouds: the world's shapes at dusk.
    for (int i = 0; i < 16; ++i)
        Add(j, Spec(28204 + i, 256, 256), [i](cairo_t* cr, int, double w, double h) { DrawCloud(cr, i, w, h, kDuskCloud); });
    for (int i = 0; i < 3; ++i)
        Add(j, Spec(30000 + i, 256, 256), [i](cairo_t* cr, int, double w, double h) { DrawWinImage(cr, i, w, h); });
    return j;
}

std::vector<std::uint8_t> MakeSidePanel()
{
    const int w = 160, h = 480;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    DrawSidePanel(cr, w, h);
    cairo_destroy(cr);
    std::vector<std::uint8_t> rgba = SurfaceToRgba(s);
    cairo_surface_destroy(s);
    // The picture has no alpha, so three of every four bytes are kept: pixel 2 takes bytes 8, 9
    // and 10 to 6, 7 and 8. Transparency left by the drawing would be lost here, so DrawSidePanel
    // has to cover the whole area.
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return BuildPictureFile(w, h, rgb);
}

} // namespace gfx
