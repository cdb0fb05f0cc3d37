#pragma once
// The game's own message box: a small window drawn with Dear ImGui showing
// the caption, the kind's icon, the text line by line and one OK button,
// modal on the main thread. While it waits, the owner window goes on being
// serviced (MessageBoxOwner); OK, Return, Escape and the box's close button
// all answer it. The box waits for its answer: the program's quit request,
// whether it was waiting when the box opened or comes while it is up, is the
// owner's to keep for after the box. A quit signal (QuitSignal) is no
// request to wait through: it ends the box at once, and no box opens after
// it.
#include <string>

class MessageBoxOwner;

class MessageBoxWindow {
public:
    // What one pass of the box's loop has shown (tests drive the box from it).
    struct Pass {
        unsigned windowId = 0; // the box window's SDL id
        int okX = 0;           // the OK button's centre, in window pixels
        int okY = 0;
        int number = 0; // 0 for the first pass
        int kind = 0;
        std::string text; // the lines shown, joined by line breaks
    };
    using PassHook = void (*)(const Pass& pass);
    // Called after every pass drawn; nullptr (the default) for none.
    static void SetPassHook(PassHook hook);

    // Shows the box until it is answered or a quit signal comes. False when
    // no box window could be opened (no display): nothing was shown then.
    static bool Run(int kind, const std::string& text, const char* caption, MessageBoxOwner* owner);
};
