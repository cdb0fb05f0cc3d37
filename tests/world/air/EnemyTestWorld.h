#pragma once
// The world the enemy tests stand in: a ship parked at the origin on the
// fixed-step clock, the splash and ground particle lists, the collision grid
// and the shared seed, put back when the test ends.
#include "game/General.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "support/PlatformState.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace worldtest {

class EnemyWorldTest : public WorldGlTest {
protected:
    SavedPlatformState platform; // the shared seed and timer the tests move

    // False (the test skipped or failed) without a GL context or when a
    // piece cannot be built.
    bool BuildWorld(std::int32_t seed, int difficulty, int level)
    {
        WorldGlTest::SetUp();
        if (IsSkipped())
            return false;
        Random::SetSharedSeed(seed);
        m_timer.Init(VideoTimer::FixedStep);
        m_general.SetDifficulty(difficulty);
        m_general.SetLevel(level);
        if (!LoadSheet(m_gl.GetRenderer(), m_splashImage, 12000, 8, 8, 4) ||
            !m_ship.Initialize(&m_general, &m_timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window))
            return false;
        m_ship.SetX(0.0);
        m_ship.SetY(0.0);
        m_view.SetHalfSize(240.0, 240.0);
        m_ship.BindView(m_view);
        m_splashes.BindView(m_view);
        m_particles.BindView(m_view);
        return m_splashes.Allocate(SplashList::kCapacity) && m_splashes.Initialize(&m_timer, &m_splashImage) &&
               m_particles.Allocate(ParticleList::kCapacity) &&
               m_particles.Initialize(&m_general, &m_ship, &m_timer, m_particleImages.data());
    }

    VideoTimer m_timer;
    General m_general;
    // The play view the aircraft centres and the lists draw through.
    WorldView m_view;
    std::array<SpriteImage, 4> m_shipImages;
    SpriteImage m_sphere;
    Collisions m_grid;
    CWindow m_window;
    PlayerShip m_ship;
    SpriteImage m_splashImage;
    SplashList m_splashes;
    std::array<SpriteImage, ParticleList::kImageSets> m_particleImages;
    ParticleList m_particles;
};

} // namespace worldtest
