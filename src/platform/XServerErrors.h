#pragma once
// Errors the X server reports about the game's requests. One that names a
// window the game has already destroyed (BadWindow) comes from a request that
// was made while the window stood and reached the server after it went: it
// is written to the log and the game goes on. Every other error goes to the
// handler that was there before: Xlib's own prints it and ends the program,
// since an error the game does not expect means that what it holds of the
// display is wrong, and going on would hide that fault.
struct SDL_Window;

class XServerErrors {
public:
    // Installs the handler once, before SDL first opens the display: SDL's
    // own handler, set up then, hands every error on to it.
    static void Install();
    // Remembers the window's X id, right before the game destroys it. Does
    // nothing for a window of another video driver.
    static void NoteDestroying(SDL_Window* window);
    // Whether an error of that X error code about that resource is only
    // logged.
    static bool IsPassedOver(int errorCode, unsigned long resource);
    // The X ids remembered, the latest ones kept.
    static constexpr int kRememberedWindows = 64;
};
