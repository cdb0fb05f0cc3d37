#pragma once
// A one-shot water animation, optionally delayed (see DelayedAnimation).
// Drawn plainly.
#include "world/effects/DelayedAnimation.h"

class WorldHash;

class Splash : public DelayedAnimation {
public:
    Splash() : DelayedAnimation() {}

    // A null image leaves the splash inactive.
    void Start(SpriteImage* image, double x, double y, double delay, double fps);
    void Draw();

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;
};
