#pragma once
// A menu test's world: a GL context, a game folder with the generated data,
// game objects of the test's own (or the program's, for a test that plays
// games from the title) started for the test, a fake raw clock that the frame
// hook advances, and faked input. Everything the fixture changes is put back
// when it ends.
#include "support/GameWorld.h"
#include "support/PlatformState.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#include "FakeMenuInput.h"
#include "MenuOwners.h"
#include "menus/CMenuEngine.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"

#include <gtest/gtest.h>

class MenuTestWorld : public ::testing::Test {
protected:
    // First in, last out: everything the world below moves comes back.
    SavedPlatformState platform;
    static constexpr double kFrameTime = 0.02;

    static double Clock() { return s_now; }
    static void Advance(double seconds) { s_now += seconds; }

    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        TestGame::PrepareFolder(dir.Path());
        ASSERT_TRUE(owners.Start());
        // The title's place scales follow the loaded portraits.
        ASSERT_TRUE(m_globals.InitializeTitleCharacters());
        s_now = 1000.0;
        VideoTimer::SetClock(&Clock);
        m_savedTimer = g_VideoTimer;
        m_savedMode = g_VideoTimer.GetMode();
        m_savedSeed = Random::GetSharedSeed();
        m_savedOwnSeed = g_Random.GetSeed();
        g_Random.SetSeed(4242);
    }
    void TearDown() override
    {
        VideoTimer::SetClock(nullptr);
        g_VideoTimer.Init(m_savedMode);
        g_VideoTimer = m_savedTimer;
        Random::SetSharedSeed(m_savedSeed);
        g_Random.SetSeed(m_savedOwnSeed);
        m_gameEngine.SetGameInProgress(false);
    }

    std::unique_ptr<CMenuEngine> MakeMenu() { return owners.MakeMenu(); }

    TempDir dir;
    GlTestContext gl;
    FakeMenuInput input;
    // Gone before the GL context their pictures were loaded into.
    MenuOwners owners;
    CGlobals& m_globals = owners.globals;
    GameObjects& m_objects = owners.objects;
    CGameEngine& m_gameEngine = owners.engine;
    MenuObjects& m_menuObjects = owners.menuObjects;
    static inline double s_now = 1000.0;

private:
    VideoTimer m_savedTimer;
    int m_savedMode = 0;
    std::int32_t m_savedSeed = 0;
    std::int32_t m_savedOwnSeed = 0;
};
