#pragma once
// The main menu's own state for one visit: which of its two sub-menus are
// open. Every set-up of the title (on entry and after each screen, game or
// demonstration it ran) starts it afresh with both closed.
#include <cstdint>

struct MainMenuState {
    std::uint8_t optionsMenuOpen = 0;
    std::uint8_t settingsMenuOpen = 0;
};
