#pragma once
// The program's own game objects started in a folder of the test's own, and
// a level set up the way the level loop sets it up, short of its screens,
// live or as the replay of the level recorded last: for tests that fly
// levels step by step and compare a replay with its recording.
#include "engine/GlobalObjects.h"
#include "game/Journal.h"
#include "platform/ErrorBox.h"
#include "support/BindingsState.h"
#include "support/Files.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace TestGame {

// The level of the game state, live (recorded once StartLevelRecording ran)
// or replayed. False when the level could not be built.
inline bool StartLevel(bool live)
{
    g_GameEngine.SetGameInProgress(true);
    StopRequested = 0;
    g_GameEngine.SetLive(live);
    if (!g_Globals.InitializeNewLevel())
        return false;
    g_VideoTimer.Init(VideoTimer::FixedStep);
    g_Globals.Initializegeneral();
    g_Objects.playerBullets.ConfigureGuns();
    g_GameEngine.BeginLevelInput(live);
    g_Objects.hudDisplay.BeginLevel();
    g_Objects.aircraftDrone.Reset();
    return true;
}

// Loads a recording and sets its level up for the replay with the game state
// and weapons it began with, as the engine's replay restores them.
inline bool StartReplay()
{
    g_DirectInput.KeyboardState.fill(0);
    g_GameEngine.SetLive(false);
    return g_GameEngine.LoadReplayedLevel() && StartLevel(false);
}

// Why a replay would not start: what each recording's header holds, and
// whether the journal is still busy.
inline std::string ReplayRefusal()
{
    std::string why = "the replay did not start: ";
    for (int n : Journal::ExistingRecordings()) {
        const std::vector<std::uint8_t> file = ReadBytes(Journal::FileName(n));
        if (file.size() < Journal::kHeaderSize) {
            why += "recording " + std::to_string(n) + " has no header; ";
            continue;
        }
        const JournalHeader h = Journal::DecodeHeader(file.data());
        why += "recording " + std::to_string(n) + (Journal::IsHeaderValid(h) ? " is valid" : " is refused") +
               " (level " + std::to_string(h.level) + ", difficulty " + std::to_string(h.difficulty) +
               ", lives " + std::to_string(h.lives) + ", power " + std::to_string(h.gunPowerLevel) +
               ", missiles " + std::to_string(h.missiles) + ", bombs " + std::to_string(h.bombs) +
               ", extra lives " + std::to_string(h.extraLivesAwarded) + ", detail " +
               std::to_string(h.detailLevelPlusOne) + ", shields " + std::to_string(h.shields) + " of " +
               std::to_string(h.maxShields) + "); ";
    }
    return why + "the journal is " + (g_GameEngine.GetJournal().IsActive() ? "busy" : "free");
}

// Started game objects with the scripted tests' key bindings, on a window of
// the test's own; a test leaves no level, recording, replay or step observer
// behind, whether it passed or not.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        ASSERT_TRUE(StartGlobals());
        BindKeys();
    }
    void TearDown() override
    {
        // The shields go on from level to level, and into a level's record:
        // a test that gave the aircraft more than its maximum (or left it
        // none) would have the next test's recording refused.
        g_Objects.playerShip.RestoreShields(g_Objects.playerShip.GetMaxShields());
        g_GameEngine.SetStepObserver(nullptr);
        g_GameEngine.GetJournal().EndPlayback();
        g_GameEngine.GetJournal().DiscardRecording();
        g_GameEngine.SetGameInProgress(false);
        g_LogFile.Close();
    }

    static void StartLevel(bool live) { ASSERT_TRUE(TestGame::StartLevel(live)); }
    SavedPlatformState platform; // seed, timer, view, keyboard, stop flag
    SavedBindings bindings;
    TempDir dir;
    GlTestContext gl;
};

} // namespace TestGame
