#pragma once
// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the program to quit. The
// handler only notes that one came; the window's pump takes the request and
// turns it into the quit message, so the program ends through its normal
// quit whatever is on screen, and a message box or dialog that waits ends at
// once. (A window's close button is no signal: a box still waits through
// it.) Every quit signal that comes before the request is taken is part of
// that one request, however many there are and in whatever order: a shell
// that closes with the game stopped sends SIGHUP, SIGTERM and SIGCONT at
// once, and all of them arrive together when the game goes on. Once the
// request is taken, a further SIGHUP is ignored (a closing terminal hangs up
// more than once: the kernel to its foreground group, the shell to its
// jobs), while a further SIGTERM or SIGINT ends the program at once by that
// signal, for a game that no longer pumps. A SIGHUP or SIGINT that is
// ignored when the program starts (nohup, a background job of a script)
// stays ignored; SIGTERM is always taken. SDL is told to leave the signals
// alone.
class QuitSignal {
public:
    // Takes SIGTERM, and SIGINT and SIGHUP unless they are ignored; the
    // actions the signals it takes had are kept for Remove. Does nothing
    // while installed.
    static void Install();
    // Gives the signals it took their earlier actions back and forgets a
    // request that came.
    static void Remove();
    static bool IsInstalled();
    // A signal has come since Install.
    static bool Raised();
    // For whoever acts on the request (the pump, a dialog, a box): true when
    // a signal has come. The first time it is true, the signals Install took
    // change to what they do once the quit is under way: SIGHUP ignored,
    // SIGTERM and SIGINT back to their default action. Only on the thread
    // that runs the program.
    static bool Take();
};
