#pragma once
// Draws queued above the platform (the media layer's quad batch) and the GL
// state they left wanted but not yet set. The window sends them out before it
// touches GL itself (scissor box, viewport, projection) and before a frame is
// shown, so a queued quad never lands after the swap or in another scissor
// box. The media layer installs the flusher; until then Flush does nothing.
class PendingDraws {
public:
    PendingDraws() = delete;

    static void SetFlusher(void (*flusher)()) { s_flusher = flusher; }
    static void Flush()
    {
        if (s_flusher)
            s_flusher();
    }

private:
    static inline void (*s_flusher)() = nullptr;
};
