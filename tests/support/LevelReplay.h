#pragma once
// A level set up the way the level loop sets it up, short of its screens, and
// the replay of the level recorded last, for tests that fly a level live and
// then replay it step by step.
#include "engine/GlobalObjects.h"
#include "game/Journal.h"
#include "platform/ErrorBox.h"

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
    return true;
}

// Loads a recording and sets its level up for the replay with the game state
// and weapons it began with, as the engine's replay restores them.
inline bool StartReplay()
{
    g_DirectInput.KeyboardState.fill(0);
    Journal& journal = g_GameEngine.GetJournal();
    g_GameEngine.SetLive(false);
    JournalHeader header;
    if (!journal.LoadRandomRecording(header))
        return false;
    Journal::RestoreIntoGame(header, g_Objects.general);
    g_Objects.playerBullets.RestorePowerLevel(header.gunPowerLevel);
    g_Objects.playerMissiles.RestoreMissiles(header.missiles);
    g_Objects.playerBombs.RestoreAllowance(header.bombs);
    g_Objects.playerShip.RestoreShields(header.shields);
    Journal::RestoreSeed(header);
    return StartLevel(false);
}

} // namespace TestGame
