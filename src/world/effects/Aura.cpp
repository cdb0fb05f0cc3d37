#include "world/effects/Aura.h"

#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"

bool Aura::Initialize(General* general, VideoTimer* timer, SpriteImage* image)
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!general)
        return false;
    m_auraTimer = timer;
    if (!timer)
        return false;
    m_auraImage = image;
    if (!image)
        return false;
    m_isInitialized = 1;
    return true;
}

void Aura::Start(SpriteImage* image, std::int32_t kind, double x, double y, double startScale,
                 double endScale, double angle, double delay, double duration)
{
    m_isActive = 0;
    if (!image || !m_auraTimer)
        return;
    m_isInitialized = 1;
    m_auraImage = image;
    m_auraX = WorldGeometry::Fold(x);
    m_auraY = WorldGeometry::Fold(y);
    m_drawX = m_auraX;
    m_drawY = m_auraY;
    m_kind = kind;
    m_auraAngle = angle;
    m_startTime = m_auraTimer->GetCurrentTime() + delay;
    m_endTime = m_startTime + duration;
    m_duration = duration;
    m_inverseDuration = 1.0 / duration;
    m_isActive = 1;
    m_startScale = startScale;
    m_endScale = endScale;
    m_scaleChange = endScale - startScale;
    m_scale = startScale;
    if (kind == 0 || kind == 2) {
        m_alpha = 1.0;
        m_a = startScale;
        m_b = 2.0 * m_scaleChange / duration;
        m_c = -m_scaleChange / (duration * duration);
    } else if (kind == 1) {
        m_alpha = 0.0;
        m_a = startScale;
        m_b = 0.0;
        m_c = m_scaleChange / (duration * duration);
    }
}

void Aura::Update()
{
    if (!m_isActive || !m_auraTimer)
        return;
    const double now = m_auraTimer->GetCurrentTime();
    if (now > m_endTime) {
        m_isActive = 0;
        return;
    }
    if (now < m_startTime)
        return;
    const double t = now - m_startTime;
    m_scale = m_a + m_b * t + m_c * t * t;
    if (m_kind == 0 || m_kind == 2)
        m_alpha = 1.0 - t / m_duration;
    else if (m_kind == 1)
        m_alpha = t / m_duration;
}

void Aura::Draw()
{
    if (!m_isActive || !m_auraTimer || !m_auraImage)
        return;
    if (m_auraTimer->GetCurrentTime() < m_startTime)
        return;
    double sx = 0.0;
    double sy = 0.0;
    m_auraGeometry.WorldToScreenWithMargin(m_auraImage, m_drawX, m_drawY, sx, sy, 0.0);
    if (!m_auraGeometry.IsOnScreen(sx, sy, m_auraImage->GetRadius()))
        return;
    m_auraImage->DrawFrameWithEffect(sx, sy, 0, m_auraAngle, m_scale, SpriteImage::EffectGlow,
                                     m_alpha);
}
