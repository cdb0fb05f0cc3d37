#pragma once
// What every sprite adds to the world hash: its placement, altitude and
// frame, and for an animated one its place in the sheet and its rate. Kept
// as templates so a kind that hides a reader (its own GetX, say) is hashed
// through its own.
#include "game/WorldHash.h"

#include <cstdint>

template <class Sprite>
void HashSprite(WorldHash& h, const Sprite& s)
{
    h.Add(s.GetX());
    h.Add(s.GetY());
    h.Add(s.GetAngle());
    h.Add(s.GetAltitude());
    h.Add(static_cast<std::int64_t>(s.GetFrame()));
}

template <class Animated>
void HashAnimated(WorldHash& h, const Animated& s)
{
    HashSprite(h, s);
    h.Add(s.GetPosition());
    h.Add(s.GetFramesPerSecond());
}
