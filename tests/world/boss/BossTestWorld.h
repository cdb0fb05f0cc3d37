/*
 * Builds a complete small world for one test: a seeded random sequence, a fixed-step clock, then
 * the aircraft and the lists, and last the boss and the time sifter that are given them. SetUp
 * runs the aircraft until it flies, so tests begin with a target in flight. A test that needs
 * another level sets it in general and calls InitBoss or InitSifter again. Step then advances the
 * clock and one chosen object, leaving the others still.
 */
#pragma once
// The boss's and the time sifter's collaborators, every one real, around an
// aircraft brought to flight: the fixture of the boss, turret, projectile
// and time sifter tests. Images stay unloaded (no sheet, no size).
#include "game/General.h"
#include "game/MessageTable.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/PlatformState.h"
#include "world/effects/AuraList.h"
#include "world/boss/Boss.h"
#include "world/boss/BossProjectileList.h"
#include "world/combat/Collisions.h"
#include "world/effects/DebrisList.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"
#include "world/effects/SplashList.h"
#include "world/boss/TimeSifter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

class BossWorld : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them.
    SavedPlatformState platform; // the shared seed the tests move
    // A failed ASSERT returns from here at once, and GoogleTest then skips the test body, so tests
    // can rely on all of this having succeeded.
    void SetUp() override
    {
        // A fixed seed makes random choices repeat from run to run. Tests that depend on certain
        // draws set or read the seed themselves.
        Random::SetSharedSeed(2468);
        timer.Init(VideoTimer::FixedStep);
        // Difficulty and level are set before anything is initialized with general, so no object
        // starts from unset values.
        general.SetDifficulty(2);
        general.SetLevel(level);
        std::memset(table, 0, sizeof table);
        // The text carries its index, which lets Shown recognize a message by number.
        for (int i = 0; i < kMessageCount; ++i)
            std::snprintf(table[i], kMessageLength, "text %d", i);
        // Here and below, a list gets its storage from Allocate before Initialize connects it to
        // the others.
        ASSERT_TRUE(messages.Allocate(20));
        ASSERT_TRUE(messages.Initialize(&timer, &renderer, &table));
        ASSERT_TRUE(ship.Initialize(&general, &timer, shipImages.data(), &sphere, &grid, &window));
        ASSERT_TRUE(airParticles.Allocate(ParticleList::kCapacity));
        ASSERT_TRUE(airParticles.Initialize(&general, &ship, &timer, particleImages.data()));
        ASSERT_TRUE(groundParticles.Allocate(ParticleList::kCapacity));
        ASSERT_TRUE(groundParticles.Initialize(&general, &ship, &timer, particleImages.data()));
        ASSERT_TRUE(splashes.Allocate(100));
        ASSERT_TRUE(splashes.Initialize(&timer, &splashImage));
        ASSERT_TRUE(explosions.Allocate(1000));
        // One array of six images serves as three groups starting at 0, 2 and 4; the auras split
        // their eight in the same way at 0 and 4.
        ASSERT_TRUE(explosions.Initialize(&general, &timer, explosionImages.data(), explosionImages.data() + 2,
                                          explosionImages.data() + 4));
        ASSERT_TRUE(debris.Allocate(250));
        ASSERT_TRUE(debris.Initialize(&general, &ship, &timer, debrisImages.data(), &splashes, &groundParticles, 0,
                                      &sounds));
        ASSERT_TRUE(auras.Allocate(100));
        ASSERT_TRUE(auras.Initialize(&general, &ship, &timer, auraImages.data(), auraImages.data() + 4));
        ASSERT_TRUE(bossBullets.Allocate(EnemyBulletList::kBossCapacity));
        ASSERT_TRUE(bossBullets.Initialize(&general, &ship, &timer, bulletImages.data(), &splashes,
                                           &groundParticles, &grid, true, 0, &sounds));
        ASSERT_TRUE(enemyMissiles.Allocate(EnemyMissileList::kCapacity));
        ASSERT_TRUE(enemyMissiles.Initialize(&general, &ship, &timer, missileImages.data(), &splashes,
                                             &groundParticles, &grid, 0, &sounds));
        ASSERT_TRUE(projectiles.Allocate(BossProjectileList::kCapacity));
        ASSERT_TRUE(projectiles.Initialize(&general, &ship, &timer, projectileImages.data(), &bossBullets,
                                           &enemyMissiles, &explosions, &splashes,
                                           &airParticles, &groundParticles, &grid, 0, &sounds));
        ASSERT_TRUE(InitBoss());
        ASSERT_TRUE(InitSifter());
        // The limit stops a ship that never reaches flight from hanging the run; the ASSERT after
        // the loop then reports it.
        for (int i = 0; i < 100000 && ship.GetState() != ShipState::Flying; ++i) {
            timer.Update();
            ship.Update();
        }
        ASSERT_EQ(ship.GetState(), ShipState::Flying);
    }

    // May be called again on the same boss, which is how tests change its type after setting a new
    // level. The result must be checked, as it reports whether initialization succeeded.
    bool InitBoss()
    {
        return boss.Initialize(&general, &ship, &timer, &bossImage, &liveWeapon, &deadWeapon, &bossBullets,
                               &enemyMissiles, &explosions, &debris,
                               &airParticles, &auras, &grid, &projectiles, &messages, 0, &sounds);
    }
    bool InitSifter()
    {
        return sifter.Initialize(&general, &ship, &timer, &hullImage, sifterLive.data(), sifterBarrels.data(),
                                 sifterDead.data(), &craterImage, &bossBullets, &enemyMissiles, &explosions, &debris, &airParticles, &auras,
                                 &grid, &projectiles, &messages, 0, &sounds);
    }

    int Shown(int index) const
    {
        const std::string text = "text " + std::to_string(index);
        int n = 0;
        // Inactive messages may still be in the list and are not counted. The whole text is
        // compared, so index 1 does not match "text 12".
        for (auto* node = messages.GetHead(); node; node = node->next)
            n += node->element.IsActive() && text == node->element.GetText() ? 1 : 0;
        return n;
    }

    // One step of the clock and the given object, the grid cleared first.
    template <class Object>
    void Step(Object& object, int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the object sees the new time in its update.
            timer.Update();
            // Without this, entries from earlier steps would pile up, and GetUsedEntries could not
            // show what the object entered in the last step.
            grid.Clear();
            object.Update();
        }
    }

    // The starting level that SetUp uses; changing it later has no effect, so tests call
    // general.SetLevel instead.
    int level = 0;
    VideoTimer timer;
    General general;
    MessageTexts table;
    TextRenderer renderer;
    MessageList messages;
    std::array<SpriteImage, 4> shipImages;
    SpriteImage sphere;
    Collisions grid;
    CWindow window;
    PlayerShip ship;
    std::array<SpriteImage, ParticleList::kImageSets> particleImages;
    ParticleList airParticles;
    ParticleList groundParticles;
    SpriteImage splashImage;
    SplashList splashes;
    std::array<SpriteImage, 6> explosionImages;
    ExplosionList explosions;
    std::array<SpriteImage, 36> debrisImages;
    DebrisList debris;
    std::array<SpriteImage, 8> auraImages;
    AuraList auras;
    std::array<SpriteImage, 12> bulletImages;
    EnemyBulletList bossBullets;
    std::array<SpriteImage, 3> missileImages;
    EnemyMissileList enemyMissiles;
    // One image for each kind from 0 to 10, indexed by kind when a test launches a projectile
    // directly.
    std::array<SpriteImage, 11> projectileImages;
    BossProjectileList projectiles;
    SoundEffects sounds;
    SpriteImage bossImage, liveWeapon, deadWeapon;
    // Declared after everything InitBoss passes by address, so the boss is destroyed before any of
    // it.
    Boss boss;
    SpriteImage hullImage, craterImage;
    std::array<SpriteImage, 2> sifterLive, sifterBarrels, sifterDead;
    TimeSifter sifter;
};
