#pragma once
// A level's build makes and drops large blocks (each sheet's premultiplied
// copy, the world's lists, the driver's working memory for its uploads), and
// the C library keeps the pages of the free ones in the process: only free
// memory at the very top of the heap is given back by itself. Once a level
// is built the game hands the free pages back to the system, so the level is
// flown holding what it uses and not the peak of its build.
class FreeHeapPages {
public:
    FreeHeapPages() = delete;

    // Gives the free pages of every heap back to the system; true when some
    // went. Does nothing (false) where the C library cannot.
    static bool GiveBack();
};
