#pragma once
// The window a message box is modal for. While the box waits, every event
// that is not the box's own goes to the owner, which services its window
// (repaints, resizes, focus changes, a close request kept for after the box)
// and drops its key and mouse input, as a window under a modal box gets none.
struct SDL_Window;
union SDL_Event;

class MessageBoxOwner {
public:
    virtual SDL_Window* GetBoxOwnerWindow() const = 0;
    // Right before the box window opens (the owner's picture is still whole).
    virtual void BoxOpening() = 0;
    // Called with the owner's GL context not current: the owner makes its own
    // current for the work it does, and leaves the current one as it found it.
    virtual void HandleEventUnderBox(const SDL_Event& event) = 0;
    // Once the box has gone (or could not be opened), with the GL context that
    // was current before the box current again.
    virtual void BoxClosed() = 0;

protected:
    ~MessageBoxOwner() = default;
};
