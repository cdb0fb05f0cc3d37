#include "world/effects/Splash.h"

void Splash::Start(SpriteImage* image, double x, double y, double delay, double fps)
{
    if (!image || !m_timer)
        return;
    StartAnimation(image, false, fps, 0.0);
    SetPlacement(x, y, 0.0);
    BeginAfter(delay);
}

void Splash::Draw()
{
    if (!IsShowing())
        return;
    AnimatedSprite::Draw();
}
