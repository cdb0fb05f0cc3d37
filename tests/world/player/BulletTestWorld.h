#pragma once
// The world a bullet flies through, for the bullet and bullet-pool tests: the
// player's ship, real splash and particle pools and the collision grid on the
// fixed-step clock. The images hold no pixels (nothing is drawn).
#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/CWindow.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace worldtest {

class BulletWorldTest : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed goes back as it was
    // The sine tables, the shared sequence at seed and the fixed-step clock.
    void StartClock(std::int32_t seed)
    {
        Random::SetSharedSeed(seed);
        m_timer.Init(VideoTimer::FixedStep);
    }

    // The ship, then the splash and particle pools; fails at the first step
    // that does.
    ::testing::AssertionResult BuildWorld()
    {
        if (!m_ship.Initialize(&m_general, &m_timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window))
            return ::testing::AssertionFailure() << "ship";
        if (!m_splashes.Allocate(SplashList::kCapacity) || !m_splashes.Initialize(&m_timer, &m_splashImage))
            return ::testing::AssertionFailure() << "splash pool";
        if (!m_particles.Allocate(ParticleList::kCapacity) ||
            !m_particles.Initialize(&m_general, &m_ship, &m_timer, m_particleImages.data()))
            return ::testing::AssertionFailure() << "particle pool";
        return ::testing::AssertionSuccess();
    }

    VideoTimer m_timer;
    General m_general;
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
