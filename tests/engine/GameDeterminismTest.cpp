// A recorded level replays to the same world at every step, drawing never
// changes the world, and the briefing leaves the shared seed be.
#include "engine/CGameEngine.h"

#include "engine/GlobalObjects.h"
#include "platform/ErrorBox.h"
#include "engine/WorldHash.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TestGame;

class GameDeterminismTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        TestGame::PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        ASSERT_TRUE(TestGame::StartGlobalsOnce());
        BindKeys();
    }
    void TearDown() override
    {
        g_GameEngine.SetGameInProgress(false);
        g_DirectInput.KeyboardState.fill(0);
        g_LogFile.Close();
    }

    // Sets up a level the way the level loop does, short of the screens.
    void StartLevel(bool live)
    {
        g_GameEngine.SetGameInProgress(true);
        StopRequested = 0;
        g_GameEngine.SetLive(live);
        ASSERT_TRUE(g_Globals.InitializeNewLevel());
        g_VideoTimer.Init(VideoTimer::FixedStep);
        g_Globals.Initializegeneral();
        g_GameEngine.BeginLevelInput(live);
        g_Objects.hudDisplay.BeginLevel();
    }

    static void Script(int step)
    {
        auto& k = g_DirectInput.KeyboardState;
        k.fill(0);
        if (step % 37 < 3)
            k[kFire] = 0x80;
        if (step > 150 && step < 260)
            k[kLeft] = 0x80;
        if (step > 300 && step < 330)
            k[kRight] = 0x80;
        if (step > 400 && step < 460)
            k[kBurner] = 0x80;
        if (step > 500 && step < 560) {
            k[kStrafe] = 0x80;
            k[kLeft] = 0x80;
        }
    }

    TempDir dir;
    GlTestContext gl;
};

TEST_F(GameDeterminismTest, AReplayedLevelHasTheRecordedWorldAfterEveryStepAndDrawingChangesNothing)
{
    constexpr int kSteps = 700;
    g_Objects.general.SetLevel(2);
    Random::SetSharedSeed(424242);
    g_GameEngine.SetLive(true);
    g_GameEngine.StartLevelRecording();
    StartLevel(true);
    std::vector<std::uint64_t> live;
    for (int step = 1; step <= kSteps; ++step) {
        Script(step);
        g_GameEngine.UpdateTick();
        std::uint64_t h = WorldHash::Of(g_Objects);
        // Drawing between steps, any number of times, leaves the world be.
        for (int i = 0; i < (step % 2) * 5; ++i)
            g_GameEngine.RenderFrame();
        ASSERT_EQ(WorldHash::Of(g_Objects), h) << "step " << step;
        live.push_back(h);
    }
    ASSERT_TRUE(g_GameEngine.IsGameInProgress());
    g_GameEngine.GetJournal().WriteEndCodes();
    ASSERT_EQ(g_GameEngine.GetJournal().SaveRecording(), Journal::SaveResult::Saved);

    // Something else happens to the world and the seed in between.
    g_Objects.general.SetLevel(7);
    Random::SetSharedSeed(99);
    ASSERT_TRUE(g_Globals.InitializeNewLevel());
    g_DirectInput.KeyboardState.fill(0);

    Journal& journal = g_GameEngine.GetJournal();
    g_GameEngine.SetLive(false);
    JournalHeader header;
    ASSERT_TRUE(journal.LoadRandomRecording(header));
    Journal::RestoreIntoGame(header, g_Objects.general);
    g_Objects.playerShip.RestoreShields(header.shields);
    Journal::RestoreSeed(header);
    StartLevel(false);
    int replayed = 0;
    for (int step = 1; step <= kSteps && g_GameEngine.IsGameInProgress(); ++step) {
        g_GameEngine.UpdateTick();
        if (!g_GameEngine.IsGameInProgress())
            break;
        ASSERT_EQ(WorldHash::Of(g_Objects), live[static_cast<std::size_t>(step - 1)]) << "step " << step;
        for (int i = 0; i < (step % 3 == 0 ? 5 : 0); ++i)
            g_GameEngine.RenderFrame();
        ++replayed;
    }
    // The stream holds every step up to its last change (step 559).
    EXPECT_GE(replayed, 559);
    journal.EndPlayback();
}

} // namespace
