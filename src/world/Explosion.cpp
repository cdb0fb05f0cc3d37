/*
 * Runs a one-shot animation against the shared timer: Initialize binds the timer, Start enters
 * Waiting or Playing, and Update moves the state on to Done, clearing m_isActive with it. Draw
 * shows the Playing state only.
 */
#include "world/Explosion.h"

#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"

bool Explosion::Initialize(VideoTimer* timer, SpriteImage* image)
{
    Clear();
    if (!AnimatedSprite::Initialize(timer, image, 0.0))
        return false;
    m_isInitialized = 1;
    m_isActive = 0;
    m_state = Done;
    return true;
}

void Explosion::Start(SpriteImage* image, double x, double y, double angle, double fps,
                      double delay, double startFrame)
{
    // An element that was never bound to the clock cannot be timed.
    if (!m_timer)
        return;
    StartAnimation(image, false, fps, startFrame);
    SetPlacement(x, y, angle);
    m_isActive = 1;
    m_startTime = m_timer->GetCurrentTime() + delay;
    // Without a delay the state is Playing at once, so Draw shows the explosion even before its
    // first Update.
    m_state = delay <= 0.0 ? Playing : Waiting;
}

void Explosion::Update()
{
    if (!m_isActive || m_state == Done || !m_timer)
        return;
    if (m_state == Waiting) {
        if (m_timer->GetCurrentTime() < m_startTime)
            return;
        // Control goes on to Animate, so the update that ends the wait also animates.
        m_state = Playing;
    }
    Animate();
    if (!IsPlaying()) {
        m_isActive = 0;
        m_state = Done;
    }
}

void Explosion::Draw()
{
    if (!m_isActive || m_state != Playing)
        return;
    AnimatedSprite::DrawEffect(SpriteImage::EffectGlow, 1.0);
}
