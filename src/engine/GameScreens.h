#pragma once
// The blocking screens a game passes through. The menus provide them and the
// program hands them to the game engine at start-up, so the engine never
// reaches up into the menus. Where no screen is given, the game carries on as
// if the player had gone straight through it.
#include <functional>

struct GameScreens {
    std::function<bool()> missionBriefing; // true: the game was abandoned
    std::function<bool()> pause;           // true: the game was abandoned
    std::function<void()> bonus;
    std::function<void()> baronDefeated;
    std::function<void()> gameOver;
    std::function<bool()> nameEntry;       // true: a name was confirmed
    std::function<void()> highScore;
    std::function<void()> leaveMenu;       // back from a screen into the game
};
