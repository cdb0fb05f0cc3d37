#include "world/effects/Explosion.h"

#include "media/SpriteImage.h"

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
    StartAnimation(image, false, fps, startFrame);
    SetPlacement(x, y, angle);
    BeginAfter(delay);
}

void Explosion::Draw()
{
    if (!IsShowing())
        return;
    AnimatedSprite::DrawEffect(SpriteImage::EffectGlow, 1.0);
}
