#pragma once
// How a world object asks the co-pilot for a spoken line (speech types 0..21)
// without knowing the head-up display: the display, which sits above the
// world, hands its objects one of these. An empty one says nothing.
#include <cstdint>

struct SpeechRequests {
    void* owner = nullptr;
    bool (*say)(void* owner, int type, double delay) = nullptr;

    bool Say(int type, double delay) const { return say ? say(owner, type, delay) : false; }
};
