#pragma once
// The game engine reaches the kinds that join the object holder later
// through these, so the step and draw tables stand before the kinds do: a
// kind not yet held gives null.
#include "engine/GameObjects.h"
#include "world/BulletList.h"
#include "world/PlayerParachute.h"

template <class O>
BulletList* PlayerBulletsOf(O& o)
{
    if constexpr (requires { o.playerBullets; })
        return &o.playerBullets;
    else if constexpr (requires { o.bullets; })
        return &o.bullets;
    else
        return nullptr;
}

template <class O>
PlayerParachute* ParachuteOf(O& o)
{
    if constexpr (requires { o.playerParachute; })
        return &o.playerParachute;
    else if constexpr (requires { o.parachute; })
        return &o.parachute;
    else
        return nullptr;
}
