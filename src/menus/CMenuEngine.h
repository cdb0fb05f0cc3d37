#pragma once
// The menu engine: the one object whose blocking screen methods run the menus.
// For now it holds the title loop and the frame services the window and the
// start-up rely on; the real screens and controls come with the menus.
#include "engine/GameScreens.h"

#include <cstdint>
#include <ctime>

class CMenuEngine {
public:
    CMenuEngine();
    CMenuEngine(const CMenuEngine&) = delete;
    CMenuEngine& operator=(const CMenuEngine&) = delete;

    // The screens below, as the game engine calls them.
    const GameScreens& GetGameScreens() const { return m_gameScreens; }

    // The title screen: loops (pump one message, draw a frame) until Escape
    // or the window's quit message. Return starts a live game, R a replay of
    // a recorded level. Always returns true.
    bool GameInterfaceScreen();

    // Stand-ins for the screens the game calls, until the menus are built.
    // Each puts the frame timer into real-time mode as the real screens do,
    // honours its contract and pretends nothing: nothing here saves a game,
    // writes a preference or score file, awards a bonus or changes a cheat.
    // The briefing: false (play), true once the window has been closed.
    bool MissionBriefingScreen();
    // Blocks until Return or the pause key (resume, false) or Escape or the
    // window's close (abort, true: drones and music stopped, GameInProgress
    // cleared); returns only once the pause key and Return are released.
    bool PauseScreen();
    void BonusScreen();          // continues at once; clears StopRequested
    void BaronDefeatedScreen();  // sets StopRequested
    void GameOverScreen();       // ends the game
    bool NameEntryScreen();      // false: no name is confirmed
    void HighScoreScreen();      // returns at once

    bool IsInMenu() const { return m_inMenu != 0; }
    void LeaveMenu() { m_inMenu = 0; }

    // Draws one frame of the current screen, flushes and swaps buffers.
    void DrawScreen();

    // The packed window position of a mouse move: x in the low 16 bits, y in the
    // high 16 bits (signed, window pixels from the top left of the view),
    // scaled into the 640 x 480 layout space.
    void OnMouseMove(std::int32_t packedPosition);

    // Stamps the last-activity time (calendar seconds) of the idle timer.
    void ResetIdleTimer();

    std::int16_t GetMouseX() const { return m_mouseX; }
    std::int16_t GetMouseY() const { return m_mouseY; }
    std::time_t GetLastActivityTime() const { return m_lastActivityTime; }

private:
    void DrawTitleBackdrop();
    void EnterScreen();
    static bool KeyDown(std::uint8_t code);

    GameScreens m_gameScreens;
    unsigned char m_inMenu = 0;
    unsigned char m_running = 0;
    std::time_t m_lastActivityTime = 0;
    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
};

extern CMenuEngine g_MenuEngine;
