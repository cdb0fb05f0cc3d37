#pragma once
// Program entry: brings the services up in order, runs the title screen until
// the player quits, and takes everything down again.
#include <cstdint>

class CMenuEngine;
class MenuObjects;
struct DisplayModeChoice;
struct WindowEvent;

// The chosen display mode; left and top are always 0.
struct ScreenRectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct DisplayMode {
    ScreenRectangle screenRect;          // the mode handed to the window; also centres the splash
    std::int32_t bitDepth = 0;           // 16 or 32 from the settings dialog, else 0 (desktop depth)
    unsigned char fullscreen = 0;        // 1 full screen, 0 windowed
    unsigned char useDefaultResolution = 0; // 1: skip the settings dialog at the next starts
};

class ProgramEntry {
public:
    // 0 after a normal run or a cancelled settings dialog, -1 on a start-up
    // failure and when another copy already runs in this folder.
    static int Run();

    // Replaces the settings dialog (tests): returns 1 OK with the choice
    // filled, 0 Cancel, -1 when it cannot be shown. Null restores the dialog.
    using DialogRunner = int (*)(DisplayModeChoice& choice);
    static void SetDialogRunner(DialogRunner runner);
    static DialogRunner GetDialogRunner();

    // The mode of this run, as read from the preferences or the dialog.
    static DisplayMode& Display();

    // What the program does with the window's events once it stands: mouse
    // moves go to the menus, a repaint redraws the menu screen or the game.
    static void HandleWindowEvent(const WindowEvent& event);
};
