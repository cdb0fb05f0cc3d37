#pragma once
// Two fresh holders of game objects built alike from one seed, for tests that
// run the program's code on world A and what that code should do, written
// out by hand, on world B: the shared seed and the fingerprint of both worlds
// (every effect pool, score, statistic and target) must then agree. Two runs
// of the same code on one world agree whatever order it draws in; a sequence
// written out from what the game must do does not.
//
// Each world is a CGlobals of its own on the heap; the frame timer, log,
// window and devices stay the shared globals, so the worlds see the same
// game time.
#include "engine/HashOfWorld.h"
#include "engine/CGlobals.h"
#include "game/WorldHash.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/EffectsFingerprint.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/TestProgram.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "support/TwinRuns.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

namespace TestGame {

class TwinWorlds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ownSeed = g_Random.GetSeed();
        ASSERT_TRUE(gl.Ok());
        PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        for (auto& w : worlds) {
            w = TestGame::MakeGlobals();
            Random::SetSharedSeed(12345);
            ASSERT_TRUE(w->AllocateListObjects());
            ASSERT_TRUE(w->InitializePlayerShip());
            ASSERT_TRUE(w->InitializeObjects());
            ASSERT_TRUE(w->graphicsLoader.LoadConstantGraphics());
        }
    }
    void TearDown() override
    {
        for (auto& w : worlds)
            w.reset();
        g_LogFile.Close();
        g_Random.SetSeed(ownSeed);
    }

    GameObjects& A() { return worlds[0]->objects; }
    GameObjects& B() { return worlds[1]->objects; }

    // Both worlds at the level and difficulty 0, built from the seed as the
    // level loop builds it, with no effect caps and the aircraft flying
    // under control, vulnerable, a second and more into the level.
    void StartLevel(int level, std::int32_t seed)
    {
        g_VideoTimer.Init(VideoTimer::FixedStep);
        for (auto& w : worlds) {
            GameObjects& o = w->objects;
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
            g_Random.SetSeed(seed);
            ASSERT_TRUE(w->InitializeNewLevel());
            o.world.StartLevel();
            ASSERT_TRUE(w->InitializeBarCharts());
            o.hudDisplay.BeginLevel();
            o.general.SetDetailLevel(0);
            o.world.playerShip.Respawn();
            // A shake of no strength that ends at once: none of the row
            // before is left.
            o.world.playerShip.StartShake(0.01, 0.0);
        }
        for (int i = 0; i < 200; ++i) {
            g_VideoTimer.Update();
            Both([](GameObjects& o) { o.world.playerShip.Update(); });
        }
        for (auto& w : worlds) {
            ASSERT_EQ(w->objects.world.playerShip.GetState(), ShipState::Flying);
            w->objects.world.playerShip.SetInvulnerable(false);
        }
        ASSERT_EQ(HashOfWorld(A()), HashOfWorld(B())) << "the twins were built apart";
    }

    // step on world A, then on world B, each from the shared and the
    // instance seed as they stood; the seeds go on from where A's run left
    // them.
    template <class Step>
    void Both(Step step)
    {
        TwinRuns::Both(g_Random, [&] { step(A()); }, [&] { step(B()); });
    }

    // code on world A and byHand on world B, each from the same seeds: true
    // when both left the shared seed, the effects they started and the whole
    // world alike; a difference is reported under what.
    template <class Code, class ByHand>
    bool Agree(const char* what, Code code, ByHand byHand)
    {
        return TwinRuns::Agree(what, g_Random, A(), B(), [](GameObjects& o) { return HashOfWorld(o); }, code, byHand);
    }

    SavedPlatformState platform; // seeds, timer, log
    TempDir dir;
    GlTestContext gl;
    std::array<TestGame::OwnedGlobals, 2> worlds;
    std::int32_t ownSeed = 0; // g_Random's, put back at the end
};

} // namespace TestGame
