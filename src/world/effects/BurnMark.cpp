/*
 * Runs a mark from Start, which wipes the previous flight and puts it at the origin, until Update
 * finds its lifetime over and clears the active flag that Draw tests; a Start that fails leaves
 * the mark inactive.
 */
#include "world/effects/BurnMark.h"

#include "platform/VideoTimer.h"
#include "world/sprites/SpriteHash.h"

void BurnMark::Clear()
{
    m_initialized = 0;
    m_markActive = 0;
    ClearPosition();
}

bool BurnMark::Start(VideoTimer* newTimer, SpriteImage* newImage)
{
    m_initialized = 0;
    Clear();
    if (!BaseSprite::Initialize(newTimer, newImage, 0.0, 0.0))
        return false;
    m_markTimer = newTimer;
    m_initialized = 1;
    m_markActive = 1;
    m_birthTime = newTimer->GetCurrentTime();
    return true;
}

void BurnMark::Update()
{
    if (!m_initialized || !m_markActive || !m_markTimer)
        return;
    if (m_markTimer->GetCurrentTime() > m_birthTime + kLifeTime + VideoTimer::SumTolerance)
        m_markActive = 0;
}

void BurnMark::Draw()
{
    if (m_initialized && m_markActive)
        BaseSprite::Draw();
}

void BurnMark::HashInto(WorldHash& h) const
{
    HashSprite(h, *this);
}
