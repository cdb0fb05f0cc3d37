/*
 * Draws single frames of the effects, each sized to its cell of w x h. Some functions turn the
 * frame into a time t between 0 and 1 and fade or shrink with it; others turn it into an angle, so
 * that the last frame leads back to the first. Where random numbers are used they restart from the
 * same seed in each call, which keeps the pieces in place from frame to frame. The functions share
 * nothing that changes but the cairo context, and its path carries over from one drawing step to
 * the next unless it is cleared.
 */
#include "gfx/Art.h"

#include <algorithm>
#include <cmath>

namespace gfx {

// Every frame restarts the generator with the same seed and draws the numbers in the same order,
// so blob i keeps its direction and only its distance, size and colour move with t. A random
// number inserted ahead of the existing ones would change every blast. The sparks take theirs
// last, and so can be left out of late frames without moving smoke or fire.
void DrawExplosion(cairo_t* cr, int variant, int frame, int frames, double w, double h, std::uint32_t seed)
{
    // The half puts t at the middle of the frame: 16 frames run from 0.031 to 0.969, so the first
    // isn't empty and the last hasn't quite vanished.
    double t = (frame + 0.5) / frames; // 0 .. 1 over the blast
    double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.48;
    Rng rng(seed);
    // Smoke ring growing and darkening late.
    int blobs = 12;
    for (int i = 0; i < blobs; ++i) {
        double a = rng.Range(0, 2 * M_PI), d = rng.Range(0.1, 0.55) * R * (0.4 + t);
        double r = R * rng.Range(0.22, 0.38) * (0.5 + 0.7 * t);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        // The smoke fades in until t = 0.25 and out from t = 0.375, where 1.6 * (1 - t) falls
        // below 1. Frame 0 of 16 has 0.75 * 0.125 = 0.094, frame 4 the full 0.75.
        double alpha = 0.75 * std::min(1.0, 1.6 * (1 - t)) * std::min(1.0, t * 4);
        Rgb smoke = Mix({0.45, 0.38, 0.32}, {0.18, 0.17, 0.17}, t);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, smoke.r, smoke.g, smoke.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, smoke.r, smoke.g, smoke.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Fireballs: bright early, shrinking and reddening.
    double heat = std::max(0.0, 1.0 - t * 1.3);
    int balls = 7;
    for (int i = 0; i < balls; ++i) {
        double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 0.45) * R * (0.3 + t);
        double r = R * rng.Range(0.35, 0.55) * (0.5 + 0.8 * std::sqrt(t)) * (0.55 + 0.6 * heat);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        Rgb core = Mix({1.0, 0.5, 0.1}, {1.0, 0.95, 0.6}, heat);
        Rgb edge = variant == 1 ? Rgb{0.9, 0.25, 0.05} : Rgb{1.0, 0.4, 0.05};
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, 0.95 * (0.3 + heat));
        cairo_pattern_add_color_stop_rgba(g, 0.6, edge.r, edge.g, edge.b, 0.7 * (0.2 + heat));
        cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g * 0.5, 0, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Early flash and sparks.
    if (t < 0.3)
        Glow(cr, cx, cy, R * (0.5 + t), {1.0, 0.95, 0.8}, 1.0 - t * 3);
    if (variant == 1 && t < 0.6) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 10; ++i) {
            double a = rng.Range(0, 2 * M_PI);
            double r0 = R * (0.2 + t), r1 = R * (0.35 + t * 1.1);
            cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
            cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
        }
        SetRgb(cr, {1.0, 0.85, 0.4}, 0.9 * (1 - t / 0.6));
        cairo_set_line_width(cr, std::max(1.0, R * 0.04));
        cairo_stroke(cr);
    }
}

void DrawSplash(cairo_t* cr, int frame, int frames, double w, double h)
{
    double t = (frame + 0.5) / frames;
    double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.46;
    Rng rng(1200);
    // Ring of foam spreading out.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R * (0.2 + 0.75 * t), 0, 2 * M_PI);
    SetRgb(cr, {0.9, 0.96, 1.0}, 0.8 * (1 - t));
    cairo_set_line_width(cr, R * 0.12 * (1 - t) + 1);
    cairo_stroke(cr);
    // Droplets thrown up and out.
    for (int i = 0; i < 18; ++i) {
        double a = rng.Range(0, 2 * M_PI), sp = rng.Range(0.3, 0.9);
        // The sine lets droplets start fast and slow down. It is at its peak from t = 0.83 on,
        // where the min stops it; past a quarter turn the sine would fall again and draw them back
        // inwards.
        double d = R * sp * std::sin(std::min(1.0, t * 1.2) * M_PI / 2);
        double r = R * rng.Range(0.05, 0.1) * (1.0 - 0.6 * t);
        Glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 2, {0.85, 0.93, 1.0}, 0.9 * (1 - t));
    }
    if (t < 0.5)
        Glow(cr, cx, cy, R * 0.45 * (1 - t), {0.95, 0.98, 1.0}, 0.9);
}

void DrawDebris(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    // Shapes are given in a 16 x 16 frame around the centre and scaled to the cell, so the
    // coordinates below, the outline width and the flame needn't know its size.
    double cx = w / 2, cy = h / 2, s = std::min(w, h) / 16.0;
    double a = frame * 2 * M_PI / frames;
    Rng rng(std::uint32_t(kind * 19 + 3));
    static const Rgb colours[6] = {Hex(0x7a7f86), Hex(0x5d6a4a), Hex(0x8a5a3a), Hex(0x9a9a9a), Hex(0x4a4a52),
                                   Hex(0xa08050)};
    Rgb c = colours[kind % 6];
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_scale(cr, s, s);
    // Shape and colour both follow kind % 6, so a given shape has one colour. Below kind 24
    // nothing else depends on kind: 2, 8, 14 and 20 give the same beam.
    int shape = kind % 6;
    cairo_new_path(cr);
    switch (shape) {
    case 0: // wing panel
        PathPolygon(cr, {{-6, -2}, {6, -3}, {5, 2}, {-5, 3}});
        break;
    case 1: // jagged plate
        PathPolygon(cr, {{-5, -4}, {1, -6}, {6, -1}, {3, 5}, {-2, 3}, {-6, 4}});
        break;
    case 2: // beam
        PathRoundRect(cr, -7, -1.3, 14, 2.6, 1);
        break;
    case 3: // wheel
        cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
        break;
    case 4: // tail fin
        PathPolygon(cr, {{-4, 4}, {-1, -6}, {3, -5}, {5, 4}});
        break;
    default: // crate shard
        PathPolygon(cr, {{-4, -4}, {4, -4}, {4, 1}, {0, 4}, {-4, 3}});
        break;
    }
    // The light factor goes from 1.5 at angle 0 to 0.7 at half a turn and back, so the piece
    // flashes as it tumbles. The stroke that follows needs FillShaded to leave the path in place,
    // as it outlines the same shape.
    double light = 1.1 + 0.4 * std::cos(a);
    FillShaded(cr, c, -6, -6, 6, 6, light, 0.5);
    SetRgb(cr, Scale(c, 0.3));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    if (shape == 3) {
        cairo_arc(cr, 0, 0, 1.8, 0, 2 * M_PI);
        FillFlat(cr, {0.7, 0.7, 0.7});
        cairo_new_path(cr);
    }
    // Drawn before the restore, so the flame sits in the piece's own turning frame. Its place
    // comes from the seed, which differs by kind and not by frame, so it stays on one spot of the
    // wreckage.
    if (kind >= 24) {
        // Burning pieces.
        Glow(cr, rng.Range(-2, 2), rng.Range(-2, 2), 3.5, {1.0, 0.6, 0.1}, 0.9);
    }
    cairo_restore(cr);
}

void DrawParticle(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    double t = (frame + 0.5) / frames;
    double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.48;
    // A soft disc that is already down to 60 per cent of its opacity at half the radius. Unlike
    // the Glow kinds, which shrink as they fade, the puffs grow with t.
    auto puff = [&](Rgb c, double r, double a) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
        cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, a * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    };
    switch (kind) {
    case 0: // fire
        puff(Mix({1.0, 0.9, 0.4}, {0.6, 0.1, 0.0}, t), R * (0.4 + 0.5 * t), 0.9 * (1 - t));
        break;
    case 1: // afterburner
        Glow(cr, cx, cy, R * (0.6 - 0.3 * t), Mix({0.6, 0.8, 1.0}, {1.0, 0.4, 0.1}, t), 0.9 * (1 - t));
        break;
    case 2: // smoke
        puff(Mix({0.45, 0.45, 0.45}, {0.25, 0.25, 0.27}, t), R * (0.3 + 0.65 * t), 0.6 * (1 - t));
        break;
    case 3: // wake
        puff({0.92, 0.97, 1.0}, R * (0.3 + 0.6 * t), 0.6 * (1 - t));
        break;
    case 4: // explosion
        puff(Mix({1.0, 0.95, 0.6}, {0.7, 0.2, 0.05}, t), R * (0.35 + 0.6 * t), 0.95 * (1 - t));
        break;
    case 5: // splash
        puff({0.85, 0.93, 1.0}, R * (0.3 + 0.6 * t), 0.8 * (1 - t));
        break;
    case 6: // cloud
        puff({1, 1, 1}, R * (0.5 + 0.5 * t), 0.5 * (1 - t));
        break;
    case 7: // green glow
        Glow(cr, cx, cy, R * (0.7 - 0.3 * t), {0.2, 1.0, 0.3}, 1 - t);
        break;
    case 8: // magenta glow
        Glow(cr, cx, cy, R * (0.7 - 0.3 * t), {1.0, 0.2, 0.9}, 1 - t);
        break;
    case 9: // exhaust
        puff(Mix({0.75, 0.75, 0.78}, {0.5, 0.5, 0.52}, t), R * (0.25 + 0.5 * t), 0.45 * (1 - t));
        break;
    default: // enemy smog
        puff(Mix({0.3, 0.35, 0.2}, {0.15, 0.15, 0.1}, t), R * (0.35 + 0.6 * t), 0.55 * (1 - t));
        break;
    }
}

void DrawAura(cairo_t* cr, int index, bool collapsing, double w, double h)
{
    static const Rgb colours[4] = {{0.4, 0.8, 1.0}, {1.0, 0.6, 0.2}, {0.4, 1.0, 0.4}, {1.0, 0.3, 0.9}};
    Rgb c = colours[index & 3];
    double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.46;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    // Collapsing is brightest in the middle. Otherwise the middle is empty and the light gathers
    // in a white ring at 0.88 of the radius. The last stop drops to opacity 0 at R in both, so no
    // hard edge shows where the arc ends.
    if (collapsing) {
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, 0.4);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    } else {
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 0.88, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    }
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawSpark(cairo_t* cr, int index, double w, double h)
{
    static const Rgb colours[13] = {{1, 0.9, 0.5}, {1, 0.6, 0.2}, {1, 0.3, 0.1}, {1, 1, 1},     {0.5, 0.8, 1},
                                    {0.4, 1, 0.4}, {1, 0.4, 1},   {1, 1, 0.3},   {0.3, 1, 1},   {1, 0.5, 0.5},
                                    {0.8, 0.8, 1}, {1, 0.8, 0.3}, {0.6, 1, 0.8}};
    double cx = w / 2, cy = h / 2;
    Rgb c = colours[index % 13];
    Glow(cr, cx, cy, w * 0.45, c, 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // 4, 6 or 8 rays by index % 3. The count has to stay even: long and short rays alternate by i,
    // and an odd number would put two long ones side by side.
    int rays = 4 + (index % 3) * 2;
    for (int i = 0; i < rays; ++i) {
        double a = i * M_PI / rays * 2 + index * 0.3;
        double r = (i % 2 == 0 ? 0.46 : 0.3) * w;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    SetRgb(cr, Mix(c, {1, 1, 1}, 0.5), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void DrawPlayerBullet(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    static const Rgb colours[6] = {{1.0, 0.9, 0.3}, {1.0, 0.6, 0.2}, {0.4, 1.0, 0.4},
                                   {0.4, 0.8, 1.0}, {1.0, 0.35, 0.9}, {1.0, 1.0, 1.0}};
    Rgb c = colours[kind % 6];
    double cx = w / 2, cy = h / 2;
    // Four beats over the whole sheet, between 0.5 and 1: with 64 frames a beat lasts 16, and
    // since 4 is a whole number the loop has no jump.
    double pulse = 0.75 + 0.25 * std::sin(frame * 2 * M_PI / frames * 4);
    // Half the streak's length and, below, half its width grow with kind: in a 16 pixel cell from
    // 5.1 by 1.6 for kind 0 to 6.1 by 4 for kind 5.
    double len = h * (0.32 + 0.06 * kind / 5.0);
    // A tracer streak with a bright head at the front (top).
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - len, cx, cy + len);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, c.r, c.g, c.b, 0.95 * pulse);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    double bw = w * (0.1 + 0.03 * kind);
    PathRoundRect(cr, cx - bw, cy - len, bw * 2, len * 2, bw);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Glow(cr, cx, cy - len * 0.6, w * 0.22 * pulse, c, 0.8);
}

void DrawGunDrone(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    static const Rgb colours[6] = {Hex(0x8a9098), Hex(0x9a7a4a), Hex(0x5a8a5a), Hex(0x4a7aaa), Hex(0x9a5a9a),
                                   Hex(0xc0c0c8)};
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.3;
    Rgb c = colours[kind % 6];
    double a = frame * 2 * M_PI / frames;
    // A small pod with a spinning band of lights.
    cairo_new_path(cr);
    PathEllipse(cr, cx, cy, r * 0.8, r * 1.2);
    FillRadial(cr, c, cx - r * 0.3, cy - r * 0.4, r * 1.4, 1.6, 0.5);
    SetRgb(cr, Scale(c, 0.3));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 0.6, cy - r * 1.6, 1.2, r * 0.6);
    FillFlat(cr, {0.2, 0.2, 0.2});
    cairo_new_path(cr);
    // Only x follows the angle, so the light slides from side to side like a lamp circling a pod
    // seen edge on. Frames 4 and 12 of 16 both put it in the middle.
    double lx = cx + std::cos(a) * r * 0.55;
    Glow(cr, lx, cy, r * 0.45, Mix(c, {1, 1, 1}, 0.6), 0.9);
}

void DrawMissile(cairo_t* cr, int kind, bool enemy, int frame, double w, double h)
{
    double cx = w / 2, s = h / 32.0;
    Rgb body = enemy ? (kind == 0 ? Hex(0x8a8a70) : (kind == 1 ? Hex(0x7a5a5a) : Hex(0x505a6a)))
                     : (kind == 0 ? Hex(0xe8e8e0) : (kind == 1 ? Hex(0xd8e0f0) : Hex(0xf0e0c0)));
    Rgb tip = enemy ? Rgb{0.9, 0.15, 0.1} : Rgb{0.2, 0.4, 0.9};
    cairo_save(cr);
    cairo_translate(cr, cx, 0);
    cairo_scale(cr, s, s);
    // Flame (flickers by frame).
    double fl = 6 + 3 * std::sin(frame * 1.7) + (frame % 3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 24, 0, 24 + fl);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.6, 0.2, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.0, 0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, -2.2, 24);
    cairo_line_to(cr, 0, 24 + fl);
    cairo_line_to(cr, 2.2, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Fins.
    cairo_new_path(cr);
    PathPolygon(cr, {{-1.5, 17}, {-5, 24}, {5, 24}, {1.5, 17}});
    FillFlat(cr, Scale(body, 0.6));
    cairo_new_path(cr);
    // Kind 2 alone has a second pair of fins further forward. For the others the path is empty
    // here and the fill paints nothing.
    if (kind == 2)
        PathPolygon(cr, {{-1.5, 7}, {-4, 11}, {4, 11}, {1.5, 7}});
    FillFlat(cr, Scale(body, 0.6));
    cairo_new_path(cr);
    // Body and nose.
    cairo_move_to(cr, 0, 2);
    cairo_curve_to(cr, 1.8, 4, 2.0, 6, 2.0, 8);
    cairo_line_to(cr, 2.0, 24);
    cairo_line_to(cr, -2.0, 24);
    cairo_line_to(cr, -2.0, 8);
    cairo_curve_to(cr, -2.0, 6, -1.8, 4, 0, 2);
    cairo_close_path(cr);
    FillShaded(cr, body, -2, 0, 2, 0, 1.4, 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 2);
    cairo_curve_to(cr, 1.8, 4, 2.0, 6, 2.0, 7);
    cairo_line_to(cr, -2.0, 7);
    cairo_curve_to(cr, -2.0, 6, -1.8, 4, 0, 2);
    FillFlat(cr, tip);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void DrawEnemyBullet(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    static const Rgb colours[12] = {{1, 0.3, 0.2}, {1, 0.6, 0.1}, {1, 1, 0.3},   {0.3, 1, 0.3},
                                    {0.3, 0.9, 1}, {0.5, 0.5, 1}, {1, 0.3, 1},   {1, 1, 1},
                                    {1, 0.5, 0.5}, {0.6, 1, 0.6}, {1, 0.8, 0.5}, {0.8, 0.5, 1}};
    Rgb c = colours[kind % 12];
    double cx = w / 2, cy = h / 2;
    double ph = frame * 2 * M_PI / frames;
    double r = w * (0.3 + 0.06 * std::sin(ph));
    Glow(cr, cx, cy, r * 1.4, c, 0.7);
    cairo_new_path(cr);
    // Three shapes take turns by kind: a dot, a star and an upright oval. Only the star turns with
    // the frame; its 8 corners lie alternately far out and close in, which makes 4 points.
    if (kind % 3 == 0) {
        cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * M_PI);
    } else if (kind % 3 == 1) {
        for (int i = 0; i < 8; ++i) {
            double a = ph + i * M_PI / 4;
            double rr = (i % 2 == 0) ? r * 0.75 : r * 0.3;
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            else
                cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        cairo_close_path(cr);
    } else {
        PathEllipse(cr, cx, cy, r * 0.35, r * 0.65);
    }
    FillFlat(cr, Mix(c, {1, 1, 1}, 0.6));
    cairo_new_path(cr);
}

void DrawBossProjectile(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    static const Rgb colours[11] = {{1, 0.4, 0.1}, {1, 0.2, 0.2}, {1, 0.9, 0.2}, {0.3, 1, 0.3},
                                    {0.2, 0.8, 1}, {0.6, 0.4, 1}, {1, 0.3, 0.9}, {1, 1, 1},
                                    {1, 0.6, 0.6}, {0.5, 1, 0.8}, {1, 0.7, 0.2}};
    Rgb c = colours[kind % 11];
    double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.45;
    double ph = frame * 2 * M_PI / frames;
    Glow(cr, cx, cy, R, c, 0.6 + 0.2 * std::sin(ph));
    // A spiked ball that turns with the frame.
    cairo_new_path(cr);
    // Kinds give 5 to 8 spikes. Each needs two corners, an outer and an inner one, so 5 spikes
    // mean 10 corners 36 degrees apart.
    int spikes = 5 + kind % 4;
    for (int i = 0; i < spikes * 2; ++i) {
        double a = ph + i * M_PI / spikes;
        double rr = (i % 2 == 0) ? R * 0.7 : R * 0.35;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillRadial(cr, Mix(c, {1, 1, 1}, 0.3), cx - R * 0.2, cy - R * 0.2, R, 1.4, 0.6);
    cairo_new_path(cr);
}

void DrawAirMine(cairo_t* cr, int kind, int frame, int frames, double w, double h)
{
    static const Rgb colours[3] = {Hex(0x5a6a5a), Hex(0x7a4a3a), Hex(0x4a4a7a)};
    Rgb c = colours[kind % 3];
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.3;
    double a = frame * 2 * M_PI / frames;
    // Spikes rotate with the frame (the sphere spins).
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Eight spikes stand 45 degrees apart, so with 16 frames the ring looks the same every second
    // frame; it is the light further down that makes each frame differ. The spikes start inside
    // the radius, and the sphere painted later hides their roots.
    for (int i = 0; i < 8; ++i) {
        double b = a + i * M_PI / 4;
        double fore = std::cos(b * 1.0);
        cairo_move_to(cr, cx + std::cos(b) * r * 0.8, cy + std::sin(b) * r * 0.8);
        cairo_line_to(cr, cx + std::cos(b) * r * 1.55, cy + std::sin(b) * r * 1.55);
        SetRgb(cr, Scale({0.6, 0.6, 0.6}, 0.8 + 0.2 * fore));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        cairo_arc(cr, cx + std::cos(b) * r * 1.55, cy + std::sin(b) * r * 1.55, 1.3, 0, 2 * M_PI);
        SetRgb(cr, {0.8, 0.8, 0.8});
        cairo_fill(cr);
    }
    Sphere(cr, cx, cy, r, c);
    // A blinking light that travels around as it spins.
    double lx = cx + std::cos(a) * r * 0.5, ly = cy + std::sin(a) * r * 0.2;
    Glow(cr, lx, ly, r * 0.4, kind == 0 ? Rgb{1, 0.3, 0.2} : (kind == 1 ? Rgb{1, 0.8, 0.2} : Rgb{0.3, 0.8, 1}), 1);
}

void DrawMineGlow(cairo_t* cr, double w, double h) { Glow(cr, w / 2, h / 2, w * 0.48, {1.0, 0.35, 0.2}, 0.85); }

void DrawBomb(cairo_t* cr, int frame, int frames, double w, double h)
{
    // Frames run from just released (large) to just before impact (small).
    double t = double(frame) / std::max(1, frames - 1);
    double s = (1.0 - 0.55 * t) * std::min(w, h) / 16.0;
    double cx = w / 2, cy = h / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    PathPolygon(cr, {{-1, 4}, {-4, 7.5}, {4, 7.5}, {1, 4}});
    FillFlat(cr, {0.3, 0.32, 0.3});
    cairo_new_path(cr);
    PathEllipse(cr, 0, 0, 3, 6);
    FillRadial(cr, Hex(0x4a5a3a), -1, -2, 6, 1.7, 0.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -3, -1.5, 6, 1);
    FillFlat(cr, {0.9, 0.8, 0.2});
    cairo_new_path(cr);
    cairo_restore(cr);
}

void DrawBombSight(cairo_t* cr, double w, double h)
{
    double cx = w / 2, cy = h / 2, r = w * 0.3;
    // The first pass lays a wider dark line under the green one, so that the sight can be read on
    // light ground as well as dark. The stroke at the end of a pass clears the path, which is why
    // it is built twice.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb c = pass == 0 ? Rgb{0, 0, 0} : Rgb{0.4, 1.0, 0.4};
        double lw = pass == 0 ? 2.5 : 1.2;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5);
            cairo_line_to(cr, cx + std::cos(a) * r * 1.5, cy + std::sin(a) * r * 1.5);
        }
        SetRgb(cr, c, pass == 0 ? 0.5 : 0.95);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
}

void DrawBombImpact(cairo_t* cr, int frame, int frames, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    double t = double(frame) / frames;
    double r = w * (0.2 + 0.22 * t);
    // Four arrow heads closing on the spot.
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + M_PI / 4;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The arrow's tip is at its origin and it points along +x, so turning by a + pi aims it at
        // the centre. Points are transformed as they are added, so the four triangles stay in
        // place after each restore and are filled together below.
        cairo_rotate(cr, a + M_PI);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -4, -3);
        cairo_line_to(cr, -4, 3);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    SetRgb(cr, {1.0, 0.9, 0.2}, 0.9 * (1 - 0.5 * t));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 2, 0, 2 * M_PI);
    SetRgb(cr, {1, 0.3, 0.2}, 0.9);
    cairo_fill(cr);
}

void DrawLockBrackets(cairo_t* cr, double w, double h)
{
    double m = w * 0.12, L = w * 0.25;
    for (int pass = 0; pass < 2; ++pass) {
        // i counts the corners: its parity gives left or right, its half top or bottom, and the
        // signs of dx and dy turn both arms inwards. Corner 3 in a 64 pixel cell is at (56.3,
        // 56.3) with arms of 16 pixels to the left and up.
        for (int i = 0; i < 4; ++i) {
            double x = (i % 2 == 0) ? m : w - m, y = (i < 2) ? m : h - m;
            double dx = (i % 2 == 0) ? L : -L, dy = (i < 2) ? L : -L;
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
        }
        SetRgb(cr, pass == 0 ? Rgb{0, 0, 0} : Rgb{1.0, 0.25, 0.2}, pass == 0 ? 0.5 : 1.0);
        cairo_set_line_width(cr, pass == 0 ? 4 : 2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, w / 2, h / 2, 2, 0, 2 * M_PI);
    SetRgb(cr, {1.0, 0.25, 0.2});
    cairo_fill(cr);
}

void DrawSphere(cairo_t* cr, double w, double h)
{
    double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.47;
    // The middle is fully transparent, so what lies under the sphere still shows; the colour
    // gathers in a rim at 0.92 R and is gone again at R.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.6, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.3, 0.6, 1.0, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.92, 0.7, 0.9, 1.0, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.7, 1.0, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Sparkle arcs so the spin shows.
    for (int i = 0; i < 3; ++i) {
        double a = i * 2 * M_PI / 3;
        cairo_arc(cr, cx, cy, R * 0.86, a, a + 0.7);
        SetRgb(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void DrawParachute(cairo_t* cr, int frame, int frames, double w, double h)
{
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    // One swing to each side over the frames, at most 0.15 radians: four frames give 0, 0.15, 0
    // and -0.15.
    double sway = std::sin(frame * 2 * M_PI / frames) * 0.15;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, sway);
    int gores = 8;
    // Wedges of 45 degrees from the centre. Their number has to be even for the two colours to
    // alternate all the way round.
    for (int i = 0; i < gores; ++i) {
        double a0 = i * 2 * M_PI / gores, a1 = (i + 1) * 2 * M_PI / gores;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, a0, a1);
        cairo_close_path(cr);
        SetRgb(cr, i % 2 == 0 ? Rgb{0.95, 0.95, 0.9} : Rgb{0.95, 0.45, 0.1}, 1);
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    SetRgb(cr, {0.3, 0.2, 0.1}, 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, r * 0.15, 0, 2 * M_PI);
    SetRgb(cr, {0.2, 0.2, 0.2});
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawCrater(cairo_t* cr, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    DrawBurnMark(cr, w, h);
    cairo_arc(cr, cx, cy, w * 0.22, 0, 2 * M_PI);
    // The last two factors run from 0.6 to 1.6, where the raised shapes here go from high to low,
    // which makes this read as a hollow.
    FillRadial(cr, {0.15, 0.1, 0.08}, cx + 2, cy + 2, w * 0.3, 0.6, 1.6);
    cairo_new_path(cr);
    Glow(cr, cx, cy, w * 0.2, {1.0, 0.5, 0.1}, 0.9);
}

} // namespace gfx
