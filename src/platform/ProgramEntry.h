#pragma once
// Program entry: brings the services up in order, runs the title screen until
// the player quits, and takes everything down again.
#include <cstdint>

struct DisplayModeChoice;

// The chosen display mode; left and top are always 0.
struct ScreenRectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Start-up globals.
extern ScreenRectangle ScreenRect;          // the mode handed to the window; also read by the splash
extern std::int32_t BitDepth;               // 16 or 32 from the settings dialog, else 0 (desktop depth)
extern unsigned char FullscreenFlag;        // 1 full screen, 0 windowed
extern unsigned char UseDefaultResolution;  // 1: skip the settings dialog at the next starts
extern std::int32_t g_ProgressX;            // right edge of the last progress icon; 80 = none yet

class ProgramEntry {
public:
    // 0 after a normal run or a cancelled settings dialog, -1 on a start-up
    // failure and when another copy already runs in this folder.
    static int Run();

    // Replaces the settings dialog (tests): returns 1 OK with the choice
    // filled, 0 Cancel, -1 when it cannot be shown. Null restores the dialog.
    using DialogRunner = int (*)(DisplayModeChoice& choice);
    static void SetDialogRunner(DialogRunner runner);

    // The whole start-up picture: black, the splash, and every progress icon
    // drawn so far. No swap.
    static void DrawStartupPicture();
};

// Draws the next progress icon on the start-up picture and services the window.
void AddProgressIcon();
// Records user activity for the title screen's idle timer.
void NoteUserActivity();
