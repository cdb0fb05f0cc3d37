/*
 * Runs a wave from Start until its animation stops. Start leaves m_initialized alone, and both
 * Update and Draw test it, so Initialize must have succeeded first.
 */
#include "world/scenery/Wave.h"

#include "world/sprites/SpriteHash.h"

bool Wave::Initialize(VideoTimer* newTimer, SpriteImage* newImage)
{
    m_initialized = 0;
    Clear();
    if (!AnimatedSprite::Initialize(newTimer, newImage, 0.0))
        return false;
    m_initialized = 1;
    m_waveActive = 1;
    return true;
}

void Wave::Start(SpriteImage* newImage, double x, double y, double angle, double framesPerSecond,
                 double startFrame)
{
    if (!newImage)
        return;
    AnimatedSprite::SetPlacement(x, y, angle);
    StartFreshAnimation(newImage, true, framesPerSecond, startFrame);
    m_waveActive = 1;
}

void Wave::Update()
{
    if (!m_initialized || !m_waveActive)
        return;
    Animate();
    // A wave initialized but not yet started is not playing either, so Update retires it here;
    // Start puts it back in play.
    if (!IsPlaying())
        m_waveActive = 0;
}

void Wave::Draw()
{
    if (m_initialized && m_waveActive)
        AnimatedSprite::Draw();
}

void Wave::HashInto(WorldHash& h) const
{
    HashAnimated(h, *this);
}
