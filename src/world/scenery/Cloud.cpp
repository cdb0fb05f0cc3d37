/*
 * Sets up a drifting cloud and lets its draws through only between a successful Initialize and the
 * next Clear.
 */
#include "world/scenery/Cloud.h"

#include "world/sprites/SpriteHash.h"

void Cloud::Clear()
{
    m_cloudTimer = nullptr;
    m_cloudImage = nullptr;
    m_initialized = 0;
    m_cloudActive = 0;
    ClearPosition();
}

bool Cloud::Initialize(VideoTimer* newTimer, SpriteImage* newImage)
{
    m_initialized = 0;
    Clear();
    // Both flags stay 0 when this fails, so a cloud without a timer or image draws nothing.
    if (!MovingSprite::Initialize(newTimer, newImage, BaseSprite::kFlyingAltitude, 0.0))
        return false;
    m_cloudTimer = newTimer;
    m_cloudImage = newImage;
    m_initialized = 1;
    m_cloudActive = 1;
    return true;
}

void Cloud::Draw()
{
    if (m_initialized && m_cloudActive)
        BaseSprite::Draw();
}

void Cloud::DrawShadow()
{
    if (m_initialized && m_cloudActive)
        BaseSprite::DrawShadow();
}

void Cloud::HashInto(WorldHash& h) const
{
    HashSprite(h, *this);
    h.Add(GetHeading());
    h.Add(GetSpeed());
}
