/*
 * Starts a pooled water animation at a point after a delay, draws it only while it shows, and
 * hashes its animated state.
 */
#include "world/effects/Splash.h"

#include "world/sprites/SpriteHash.h"

void Splash::Start(SpriteImage* image, double x, double y, double delay, double fps)
{
    if (!image || !m_timer)
        return;
    StartFreshAnimation(image, false, fps, 0.0);
    SetPlacement(x, y, 0.0);
    BeginAfter(delay);
}

void Splash::Draw()
{
    if (!IsShowing())
        return;
    AnimatedSprite::Draw();
}

void Splash::HashInto(WorldHash& h) const
{
    HashAnimated(h, *this);
}
