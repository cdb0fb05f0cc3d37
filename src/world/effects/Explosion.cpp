/*
 * Places a delayed one-shot animation and draws it with the glow effect while it is playing, so a
 * waiting explosion stays invisible.
 */
#include "world/effects/Explosion.h"

#include "media/SpriteImage.h"
#include "world/sprites/SpriteHash.h"

bool Explosion::Initialize(VideoTimer* timer, SpriteImage* image)
{
    Clear();
    return DelayedAnimation::Initialize(timer, image);
}

void Explosion::Start(SpriteImage* image, double x, double y, double angle, double fps,
                      double delay, double startFrame)
{
    // An element that was never bound to the clock cannot be timed.
    if (!m_timer)
        return;
    StartFreshAnimation(image, false, fps, startFrame);
    SetPlacement(x, y, angle);
    // Comes last, as it makes the explosion active with its sheet and placement already set.
    BeginAfter(delay);
}

void Explosion::Draw()
{
    if (!IsShowing())
        return;
    AnimatedSprite::DrawEffect(SpriteImage::EffectGlow, 1.0);
}

void Explosion::HashInto(WorldHash& h) const
{
    HashAnimated(h, *this);
}
