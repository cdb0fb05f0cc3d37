#pragma once
// A level's world of the test's own, with no engine above it, to set combat
// up in by hand: the collision passes and hit handlers are run on targets a
// test places and registers itself, on an emptied grid. The world has its
// own frame timer and random generator, its images in a hidden GL context
// and its data in the test's own folder.
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "world/LevelWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace worldtest {

class CombatWorld : public ::testing::Test {
protected:
    CombatWorld() { timer.Init(VideoTimer::FixedStep); }

    // The level of the game state (or the given level index) with fresh
    // statistics, lives and score, nobody at the controls.
    void SetUp() override { StartCombatLevel(-1); }
    void TearDown() override { g_LogFile.Close(); }

    void StartCombatLevel(int level)
    {
        ASSERT_TRUE(gl.Ok());
        PrepareGameFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        Random::SetSharedSeed(12345);
        ASSERT_TRUE(o.StartUp());
        o.general.StartGame(0.0);
        if (level >= 0)
            o.general.SetLevel(level);
        ASSERT_TRUE(o.StartLevel());
    }

    // Steps the game until the aircraft flies under control and, unless
    // asked otherwise, can be hurt; then empties the grid.
    void Fly(bool vulnerable = true)
    {
        for (int i = 0; i < 2000 && o.world.playerShip.GetState() != ShipState::Flying; ++i)
            o.Step();
        ASSERT_EQ(o.world.playerShip.GetState(), ShipState::Flying);
        if (vulnerable)
            o.world.playerShip.SetInvulnerable(false);
        o.world.collisions.Clear();
    }

    SavedPlatformState platform; // seeds, view, log
    TempDir dir;
    GlTestContext gl;
    VideoTimer timer;
    Random random;
    // On the heap (a level's world is several megabytes), gone before the
    // context its textures belong to.
    std::unique_ptr<LevelObjects> objects = std::make_unique<LevelObjects>(timer, random);
    LevelObjects& o = *objects;
};

} // namespace worldtest
