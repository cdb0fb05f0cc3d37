/*
 * Carries one splash from its start to its end: Start sets the placement, the due time and the
 * first state, Update moves the state on and Draw shows the sprite only while it plays.
 */
#include "world/Splash.h"

#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"

bool Splash::Initialize(VideoTimer* timer, SpriteImage* image)
{
    m_isInitialized = 0;
    m_isActive = 0;
    if (!AnimatedSprite::Initialize(timer, image, 0.0))
        return false;
    m_isInitialized = 1;
    return true;
}

void Splash::Start(SpriteImage* image, double x, double y, double delay, double fps)
{
    if (!image || !m_timer)
        return;
    StartAnimation(image, false, fps, 0.0);
    SetPlacement(x, y, 0.0);
    m_isActive = 1;
    m_startTime = m_timer->GetCurrentTime() + delay;
    m_state = delay <= 0.0 ? Playing : Waiting;
}

void Splash::Update()
{
    if (!m_isActive || m_state == Done || !m_timer)
        return;
    if (m_state == Waiting) {
        // Started at 5.0 with a delay of 0.5, the splash returns here until the clock reads 5.5,
        // then goes on to animate in that same step.
        if (m_timer->GetCurrentTime() < m_startTime)
            return;
        m_state = Playing;
    }
    Animate();
    if (!IsPlaying()) {
        m_isActive = 0;
        m_state = Done;
    }
}

void Splash::Draw()
{
    if (!m_isActive || m_state != Playing)
        return;
    AnimatedSprite::Draw();
}
