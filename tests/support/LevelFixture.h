#pragma once
// The test's own game objects (TestProgram) started in a folder of its own, and
// a level set up the way the level loop sets it up, short of its screens,
// live or as the replay of the level recorded last: for tests that fly
// levels step by step and compare a replay with its recording.
#include "support/TestProgram.h"
#include "game/Journal.h"
#include "platform/ErrorBox.h"
#include "support/BindingsState.h"
#include "support/Files.h"
#include "support/GameWorld.h"
#include "media/NullRenderBackEnd.h"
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
    Engine().SetGameInProgress(true);
    StopRequested = 0;
    Engine().SetLive(live);
    if (!Globals().InitializeNewLevel())
        return false;
    // Started as the level loop starts it; the bar charts are left as they
    // were.
    Objects().world.StartLevel();
    Engine().BeginLevelInput(live);
    Objects().hudDisplay.BeginLevel();
    Objects().aircraftDrone.Reset();
    return true;
}

// Loads a recording and sets its level up for the replay with the game state
// and weapons it began with, as the engine's replay restores them.
inline bool StartReplay()
{
    g_DirectInput.KeyboardState.fill(0);
    Engine().SetLive(false);
    return Engine().LoadReplayedLevel() && StartLevel(false);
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
    return why + "the journal is " + (Engine().GetJournal().IsActive() ? "busy" : "free");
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
        Objects().renderer.SetBackEnd(nullptr);
        Engine().SetStepObserver(nullptr);
        Engine().GetJournal().EndPlayback();
        Engine().GetJournal().DiscardRecording();
        Engine().SetGameInProgress(false);
        g_LogFile.Close();
    }

    static void StartLevel(bool live) { ASSERT_TRUE(TestGame::StartLevel(live)); }
    // The frames go undrawn from here to the end of the test: the game's
    // renderer draws nothing.
    void DrawNothing() { Objects().renderer.SetBackEnd(&drawNothing); }
    NullRenderBackEnd drawNothing;
    SavedPlatformState platform; // seed, timer, view, keyboard, stop flag
    SavedBindings bindings;
    TempDir dir;
    GlTestContext gl;
    // The test's own game objects, start-up object and engine; gone before
    // the context their textures belong to.
    TestProgram program;
};

} // namespace TestGame
