#pragma once
// The software renderer (Mesa's llvmpipe) fills the frame on as many threads
// as the machine has cores unless LP_NUM_THREADS says otherwise. Past eight,
// on a 15-core machine, the extra threads add CPU to every frame (each takes
// its share of the tiles and the threads wait on each other at the frame's
// end) and the frames still come in well inside the display's period, so
// where the user has not set the count the game asks for at most eight.
// The user's own setting, 0 (everything on the calling thread) included, is
// kept. Other drivers do not read the variable.
//
// The driver reads the count when it makes its screen, so this runs before
// the window's GL context is made.
class RendererThreads {
public:
    static constexpr const char* kVariable = "LP_NUM_THREADS";
    static constexpr int kMostThreads = 8;

    RendererThreads() = delete;

    // The count for a machine of that many cores: all of them up to eight,
    // never fewer than one.
    static int CountForCores(int cores);
    // Sets the variable to the count for this machine's online cores unless
    // it is already set (to anything, even empty); true when it set it.
    static bool SetUnlessSet();
};
