#pragma once
// The start-up settings dialog: resolution, colour depth, windowed, and
// whether to skip the dialog at the next starts. A small window of its own
// drawn with Dear ImGui; Return is OK, Escape and the close box are Cancel.

struct DisplayModeChoice {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    unsigned char fullscreen = 0; // 1 full screen, 0 windowed
    unsigned char useDefault = 0; // 1 skip the dialog at the next starts
};

class SetupDialog {
public:
    enum Result : int { CannotShow = -1, Cancelled = 0, Accepted = 1 };

    static constexpr int kResolutionCount = 4;
    static constexpr const char* kResolutions[kResolutionCount] = {"640x480", "800x600", "1024x768",
                                                                   "1152x864"};
    static constexpr const char* kDepths[2] = {"16", "32"};

    // The mode the dialog's controls stand for. resolutionIndex -1 means none selected.
    static DisplayModeChoice MapChoice(int resolutionIndex, int depthIndex, bool runWindowed,
                                       bool useAsDefault);

    // Shows the dialog until OK (choice filled, Accepted) or Cancel (Cancelled);
    // CannotShow when no window could be opened.
    static int Run(DisplayModeChoice& choice);
};
