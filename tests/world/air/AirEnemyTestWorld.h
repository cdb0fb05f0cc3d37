#pragma once
// The helicopter and blimp pools of one world on unloaded sheets (flight,
// timing and the draws need no pixels), with the effect lists, the grid and
// an aircraft that has taken off and flies at the origin.
#include "platform/CWindow.h"
#include "support/PlatformState.h"
#include "world/air/BlimpList.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/EffectTestWorld.h"
#include "world/air/HelicopterList.h"

#include <gtest/gtest.h>

#include <array>

namespace worldtest {

class AirEnemyFixture : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed the tests move

    void SetUp() override
    {
        Random::SetSharedSeed(97531);
        ASSERT_TRUE(world.Build());
        world.general.SetDifficulty(4);
        world.general.SetLevel(0);
        ASSERT_TRUE(world.ship.Initialize(&world.general, &world.timer, shipImages.data(), &sphere, &grid, &window));
        for (int i = 0; i < 100000 && world.ship.GetState() != ShipState::Flying; ++i) {
            world.timer.Update();
            world.ship.Update();
        }
        ASSERT_EQ(world.ship.GetState(), ShipState::Flying);
        bullets.BindView(world.view);
        missiles.BindView(world.view);
        helicopters.BindView(world.view);
        blimps.BindView(world.view);
        ASSERT_TRUE(bullets.Allocate(EnemyBulletList::kEnemyCapacity));
        ASSERT_TRUE(missiles.Allocate(EnemyMissileList::kCapacity));
        ASSERT_TRUE(helicopters.Allocate(HelicopterList::kCapacity));
        ASSERT_TRUE(blimps.Allocate(BlimpList::kCapacity));
    }

    // The enemy weapons and both lists armed for the level, nothing started.
    void SetLevel(int level)
    {
        world.general.SetLevel(level);
        ASSERT_TRUE(bullets.Initialize(&world.general, &world.ship, &world.timer, bulletImages.data(),
                                       &world.splashes, &world.particles, &grid, false, 0, &world.sounds));
        ASSERT_TRUE(missiles.Initialize(&world.general, &world.ship, &world.timer, missileImages.data(),
                                        &world.splashes, &world.particles, &grid, 0, &world.sounds));
        ASSERT_TRUE(InitHelicopters());
        ASSERT_TRUE(InitBlimps());
    }

    bool InitHelicopters()
    {
        return helicopters.Initialize(&world.general, &world.ship, &world.timer, bodyImages.data(),
                                      rotorImages.data(), &bullets, &missiles, &world.explosions, &world.debris,
                                      &world.particles, &world.auras, &grid);
    }
    bool InitBlimps()
    {
        return blimps.Initialize(&world.general, &world.ship, &world.timer, blimpImages.data(), &bullets,
                                 &world.explosions, &world.debris, &world.particles, &world.auras, &grid);
    }

    // One game step of both pools and the particles, on a grid cleared as
    // the game step clears it.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            world.timer.Update();
            grid.Clear();
            world.particles.Update();
            bullets.Update();
            missiles.Update();
            blimps.Update();
            helicopters.Update();
        }
    }

    // The aircraft far away from (x, y) or right on it.
    void PutShipAt(double x, double y)
    {
        world.ship.SetX(x);
        world.ship.SetY(y);
    }

    int LiveParticles() const { return world.particles.CountActive(); }

    EffectWorld world;
    std::array<SpriteImage, 4> shipImages;
    SpriteImage sphere;
    Collisions grid;
    CWindow window;
    std::array<SpriteImage, 12> bulletImages;
    std::array<SpriteImage, 3> missileImages;
    EnemyBulletList bullets;
    EnemyMissileList missiles;
    std::array<SpriteImage, 4> bodyImages;
    std::array<SpriteImage, 4> rotorImages;
    std::array<SpriteImage, 2> blimpImages;
    HelicopterList helicopters;
    BlimpList blimps;
};

} // namespace worldtest
