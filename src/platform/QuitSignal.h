#pragma once
// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the program to quit. The
// handler only notes that one came; the window's pump turns it into the quit
// message, so the program ends through its normal quit whatever is on
// screen, and a message box or dialog that waits ends at once. (A window's
// close button is no signal: a box still waits through it.) After the first,
// a further SIGHUP is ignored: a closing terminal hangs up more than once
// (the kernel to its foreground group, the shell to its jobs), and a hang-up
// carries no second request. A second SIGTERM or SIGINT ends the program at
// once by that signal, for a game that no longer pumps. A SIGHUP or SIGINT
// that is ignored when the program starts (nohup, a background job of a
// script) stays ignored; SIGTERM is always taken. SDL is told to leave the
// signals alone.
class QuitSignal {
public:
    // Takes SIGTERM, and SIGINT and SIGHUP unless they are ignored; the
    // actions the signals it takes had are kept for Remove. Does nothing
    // while installed.
    static void Install();
    // Gives the signals it took their earlier actions back and forgets one
    // that came.
    static void Remove();
    static bool IsInstalled();
    // A signal has come since Install.
    static bool Raised();
};
