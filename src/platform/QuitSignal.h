#pragma once
// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the program to quit. The
// handler only notes that one came; the window's pump turns it into the quit
// message, so the program ends through its normal quit whatever is on
// screen, and a message box or dialog that waits ends at once. (A window's
// close button is no signal: a box still waits through it.) A second signal
// ends the program at once by that signal, for a game that no longer pumps.
// SDL is told to leave the signals alone.
class QuitSignal {
public:
    // Takes the three signals; the actions they had are kept for Remove.
    // Does nothing while installed.
    static void Install();
    // Gives the signals their earlier actions back and forgets one that came.
    static void Remove();
    static bool IsInstalled();
    // A signal has come since Install.
    static bool Raised();
};
