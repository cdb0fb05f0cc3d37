/*
 * Runs the wait-then-play cycle of a one-shot sprite: BeginAfter sets the start time and first
 * state, and Update moves it on to Playing and Done. Explosion sets up its sheet before calling
 * BeginAfter.
 */
#include "world/effects/DelayedAnimation.h"

#include "platform/VideoTimer.h"

bool DelayedAnimation::Initialize(VideoTimer* timer, SpriteImage* image)
{
    m_isInitialized = 0;
    m_isActive = 0;
    if (!AnimatedSprite::Initialize(timer, image, 0.0))
        return false;
    m_isInitialized = 1;
    return true;
}

void DelayedAnimation::BeginAfter(double delay)
{
    m_animationFlight = {};
    m_isActive = 1;
    m_animationFlight.startTime = m_timer->GetCurrentTime() + delay;
    m_animationFlight.state = delay <= 0.0 ? Playing : Waiting;
}

void DelayedAnimation::Update()
{
    if (!m_isActive || m_animationFlight.state == Done || !m_timer)
        return;
    if (m_animationFlight.state == Waiting) {
        if (m_timer->GetCurrentTime() < m_animationFlight.startTime)
            return;
        // No return here: the update that reaches the start time also animates.
        m_animationFlight.state = Playing;
    }
    Animate();
    if (!IsPlaying()) {
        m_isActive = 0;
        m_animationFlight.state = Done;
    }
}
