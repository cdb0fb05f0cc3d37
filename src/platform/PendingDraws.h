#pragma once
// Draws queued above the platform (the media layer's quad batch) and the GL
// state they left wanted but not yet set. The window sends them out before it
// touches GL itself (scissor box, viewport, projection) and before a frame is
// shown, so a queued quad never lands after the swap or in another scissor
// box. The batch with quads waiting installs itself as the flusher; until
// then Flush does nothing.
class PendingDraws {
public:
    PendingDraws() = delete;

    static void SetFlusher(void (*flusher)(void* context), void* context)
    {
        s_flusher = flusher;
        s_context = context;
    }
    static void* Context() { return s_context; }
    static void Flush()
    {
        if (s_flusher)
            s_flusher(s_context);
    }

private:
    static inline void (*s_flusher)(void*) = nullptr;
    static inline void* s_context = nullptr;
};
