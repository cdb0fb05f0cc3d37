#pragma once
// SIGTERM and SIGINT ask the program to quit. The handler only notes that one
// came; the window's pump turns it into the quit message, so the program ends
// through its normal quit whatever is on screen, and a message box or dialog
// that waits ends at once. (A window's close button is no signal: a box still
// waits through it.) SDL is told to leave both signals alone.
class QuitSignal {
public:
    // Takes both signals; the actions they had are kept for Remove. Does
    // nothing while installed.
    static void Install();
    // Gives both signals their earlier actions back and forgets one that came.
    static void Remove();
    static bool IsInstalled();
    // A signal has come since Install.
    static bool Raised();
};
