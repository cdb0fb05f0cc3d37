#pragma once
// A one-shot additive animation, optionally delayed (see DelayedAnimation).
#include "world/effects/DelayedAnimation.h"

class WorldHash;

class Explosion : public DelayedAnimation {
public:
    Explosion() : DelayedAnimation() {}

    // Also clears the state and start time first.
    bool Initialize(VideoTimer* timer, SpriteImage* image);
    // Plays the image once from the start frame at fps, after the delay.
    void Start(SpriteImage* image, double x, double y, double angle, double fps, double delay,
               double startFrame);
    void Draw();

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;
};
