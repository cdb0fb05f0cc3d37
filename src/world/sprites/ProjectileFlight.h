#pragma once
// What every projectile's flight keeps and does alike: where it is on the
// wrapping sea, its heading and speed and the velocity they give, the grid
// cell it lies in, how far its animation has run, when its flight ends, and
// the splash and spray it throws where it reaches the sea. Each kind's own
// flight value builds on this one, so a new flight still starts from one
// fresh value; the kinds keep their own rules (weaving, homing, falling) and
// their own order of the products in their moves.
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/sprites/BaseSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

class Collisions;
class ParticleList;
class SplashList;

struct ProjectileFlight {
    static constexpr double kSplashFramesPerSecond = 24.0;
    static constexpr std::int32_t kSprayKind = 5; // splash drops
    static constexpr std::int32_t kSprayCount = 15;

    // How the animation folds back at its last frame: once the position has
    // run past the frame count, or once it reaches it.
    enum class FrameWrap { PastEnd, AtEnd };

    double posX = 0.0;
    double posY = 0.0;
    double heading = 0.0;
    double speed = 0.0;
    double velocityX = 0.0;
    double velocityY = 0.0;
    double framePosition = 0.0;
    double expiryTime = 0.0;
    std::int16_t cellX = 0;
    std::int16_t cellY = 0;

    // The angle of a cosine, for the homing missiles' line of sight:
    // rounding can carry a cosine a hair past +-1 when the target lies
    // straight ahead or behind.
    static double ArcCos(double v) { return std::acos(std::clamp(v, -1.0, 1.0)); }

    bool HasExpired(double now) const { return now >= expiryTime; }
    // The velocity along the heading at the speed.
    void AimVelocity()
    {
        velocityX = TrigTable::Sin(heading) * speed;
        velocityY = TrigTable::Cos(heading) * speed;
    }
    // Both coordinates brought back onto the sea by one world width.
    void FoldPosition()
    {
        posX = WorldGeometry::Fold(posX);
        posY = WorldGeometry::Fold(posY);
    }
    // The drawn sprite put where the flight is.
    void PlaceSprite(BaseSprite& sprite) const
    {
        sprite.SetX(posX);
        sprite.SetY(posY);
    }
    // The cell of the collision grid the position lies in.
    void TakeCell(const Collisions& grid);
    // Runs the animation at rate frames a second over an image of frames
    // frames; false, with nothing changed, for an image of one frame or none.
    bool AdvanceFrame(std::uint16_t frames, double rate, double dt, FrameWrap wrap, std::uint16_t& frame);
    // The splash where it lies and the spray thrown along (vx, vy).
    void SplashDown(SplashList& splashes, ParticleList& particles, double vx, double vy) const;
    // The same, the spray along the heading at the speed.
    void SplashDown(SplashList& splashes, ParticleList& particles) const;
};
