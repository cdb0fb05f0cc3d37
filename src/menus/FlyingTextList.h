#pragma once
// The pool of the menus' flying texts: 400 linked nodes allocated at
// start-up, emptied by every screen's set-up, updated and drawn once per menu
// frame. Its generator runs on its own instance seed.
#include "menus/FlyingText.h"
#include "game/LinkedObjectList.h"

class FlyingTextList : public LinkedObjectList<FlyingText> {
public:
    static constexpr std::uint16_t kCapacity = 400;

    // False for a null timer, when nothing is allocated or a node fails (a
    // null renderer fails every node).
    bool Initialize(VideoTimer* newTimer, TextRenderer* newRenderer);
    bool IsReady() const { return m_ready != 0; }

    // Takes a free node and starts it from off an edge; false unless the list
    // is ready, the text is given and a node is free.
    bool AddText(const char* text, double targetX, double targetY, int font, int alignment, double red, double green,
                 double blue, double fade, double scale, double shadow, double delay);
    // Every text starts its fade-out.
    void DismissAll();

private:
    std::uint8_t m_ready = 0;
};
