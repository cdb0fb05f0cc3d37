/*
 * Carries out the steps projectiles share: finding the grid cell, running the animation and
 * throwing the splash with its spray. Each works from the position, heading and speed held in the
 * flight value.
 */
#include "world/sprites/ProjectileFlight.h"

#include "platform/TrigTable.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SplashList.h"

void ProjectileFlight::TakeCell(const Collisions& grid)
{
    std::uint16_t column = 0;
    std::uint16_t row = 0;
    grid.GetCell(posX, posY, column, row);
    cellX = static_cast<std::int16_t>(column);
    cellY = static_cast<std::int16_t>(row);
}

bool ProjectileFlight::AdvanceFrame(std::uint16_t frames, double rate, double dt, FrameWrap wrap,
                                    std::uint16_t& frame)
{
    if (frames <= 1)
        return false;
    framePosition += rate * dt;
    // Folds once per call, so a step should stay below one run of the sheet. With 8 frames,
    // PastEnd keeps a position of exactly 8.0 and the clamp below shows frame 7, while AtEnd folds
    // it to 0.
    if (wrap == FrameWrap::PastEnd ? framePosition > frames : framePosition >= frames)
        framePosition -= frames;
    frame = static_cast<std::uint16_t>(framePosition);
    if (frame >= frames)
        frame = static_cast<std::uint16_t>(frames - 1);
    return true;
}

void ProjectileFlight::SplashDown(SplashList& splashes, ParticleList& particles, double vx, double vy) const
{
    splashes.SpawnSplash(posX, posY, 0.0, kSplashFramesPerSecond);
    particles.SpawnParticles(kSprayKind, kSprayCount, posX, posY, vx, vy, 0.0, 0.0);
}

void ProjectileFlight::SplashDown(SplashList& splashes, ParticleList& particles) const
{
    SplashDown(splashes, particles, TrigTable::Sin(heading) * speed, TrigTable::Cos(heading) * speed);
}
