#pragma once
// Two level worlds of the test's own, built alike from one seed, for tests
// that run the program's code on world A and what that code should do,
// written out by hand, on world B: the shared seed and the fingerprint of
// both worlds (every effect pool, score, statistic and target, and what the
// co-pilot was asked) must then agree. Two runs of the same code on one
// world agree whatever order it draws in; a sequence written out from what
// the game must do does not.
//
// The worlds share the test's frame timer and the random generator whose
// own stream picks the combat's sounds, so they see the same game time.
#include "game/WorldHash.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/EffectsFingerprint.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "support/TwinRuns.h"
#include "world/LevelWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace worldtest {

// The fingerprint of a level world: the shared seed, the level and
// difficulty, the level's image choices, every object of the world and the
// co-pilot's requests.
inline std::uint64_t HashOfLevel(LevelObjects& o)
{
    WorldHash h;
    h.Add(static_cast<std::int64_t>(Random::GetSharedSeed()));
    h.Add(static_cast<std::int64_t>(o.general.GetLevel()));
    h.Add(static_cast<std::int64_t>(o.general.GetDifficulty()));
    h.Add(static_cast<std::int64_t>(o.images.islandImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.images.tankerImage.GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.images.enemyAircraftImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.images.bossImage.GetSpriteNumber()));
    o.world.HashInto(h);
    o.coPilot.HashInto(h);
    return h.Value();
}

class TwinLevelWorlds : public ::testing::Test {
protected:
    TwinLevelWorlds() { timer.Init(VideoTimer::FixedStep); }

    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        PrepareGameFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        for (auto& w : worlds) {
            w = std::make_unique<LevelObjects>(timer, random);
            Random::SetSharedSeed(12345);
            ASSERT_TRUE(w->StartUp());
        }
    }
    void TearDown() override
    {
        for (auto& w : worlds)
            w.reset();
        g_LogFile.Close();
    }

    LevelObjects& A() { return *worlds[0]; }
    LevelObjects& B() { return *worlds[1]; }

    // Both worlds at the level and difficulty 0, built from the seed as the
    // level loop builds it, with no effect caps and the aircraft flying
    // under control, vulnerable, a second and more into the level.
    void StartLevel(int level, std::int32_t seed)
    {
        timer.Init(VideoTimer::FixedStep);
        for (auto& w : worlds) {
            LevelObjects& o = *w;
            // What goes on from level to level starts from the same place,
            // whatever the row before did to either world.
            o.general.SetDifficulty(0);
            o.general.SetInvulnerable(0);
            o.general.SetIndestructibleGoodies(0);
            o.general.StartGame(0.0);
            o.general.SetLevel(level);
            o.world.playerBullets.SetPowerLevel(0);
            o.world.playerMissiles.RestoreMissiles(4);
            o.world.playerBombs.RestoreAllowance(5);
            Random::SetSharedSeed(seed);
            random.SetSeed(seed);
            ASSERT_TRUE(o.SetUpLevel());
            o.general.Initialize(o.world.CountLevelTargets(), timer.GetCurrentTime());
            o.world.playerBullets.ConfigureGuns();
            o.general.SetDetailLevel(0);
            o.world.playerShip.Respawn();
            // A shake of no strength that ends at once: none of the row
            // before is left.
            o.world.playerShip.StartShake(0.01, 0.0);
        }
        for (int i = 0; i < 200; ++i) {
            timer.Update();
            Both([](LevelObjects& o) { o.world.playerShip.Update(); });
        }
        for (auto& w : worlds) {
            ASSERT_EQ(w->world.playerShip.GetState(), ShipState::Flying);
            w->world.playerShip.SetInvulnerable(false);
        }
        ASSERT_EQ(HashOfLevel(A()), HashOfLevel(B())) << "the twins were built apart";
    }

    // step on world A, then on world B, each from the shared and the
    // instance seed as they stood; the seeds go on from where A's run left
    // them.
    template <class Step>
    void Both(Step step)
    {
        TwinRuns::Both(random, [&] { step(A()); }, [&] { step(B()); });
    }

    // code on world A and byHand on world B, each from the same seeds: true
    // when both left the shared seed, the effects they started and the whole
    // world alike; a difference is reported under what.
    template <class Code, class ByHand>
    bool Agree(const char* what, Code code, ByHand byHand)
    {
        return TwinRuns::Agree(what, random, A(), B(), [](LevelObjects& o) { return HashOfLevel(o); }, code, byHand);
    }

    SavedPlatformState platform; // seeds, log
    TempDir dir;
    GlTestContext gl;
    VideoTimer timer;
    Random random;
    // Gone before the context their textures belong to.
    std::array<std::unique_ptr<LevelObjects>, 2> worlds;
};

} // namespace worldtest
