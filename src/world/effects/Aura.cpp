/*
 * Runs one glow through a single flight record. Start fixes its place, its times and the three
 * coefficients of a quadratic in elapsed time; Update evaluates that quadratic for the scale and a
 * straight line for the alpha; Draw shows the image with both. Initialize has to supply the timer
 * first, or Start does nothing, while the image may change with each Start. All three read the
 * same timer.
 */
#include "world/effects/Aura.h"

#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"
#include "game/WorldHash.h"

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
    // The flight is wiped before the checks, so a refused Start leaves an inactive aura with
    // nothing of its last flight.
    m_flight = {};
    m_isActive = 0;
    if (!image || !m_auraTimer)
        return;
    m_isInitialized = 1;
    m_auraImage = image;
    m_flight.auraX = WorldGeometry::Fold(x);
    m_flight.auraY = WorldGeometry::Fold(y);
    m_flight.drawX = m_flight.auraX;
    m_flight.drawY = m_flight.auraY;
    m_flight.kind = kind;
    m_flight.auraAngle = angle;
    m_flight.startTime = m_auraTimer->GetCurrentTime() + delay;
    m_flight.endTime = m_flight.startTime + duration;
    m_flight.duration = duration;
    // The duration is a divisor here and in the coefficients below, so it must not be 0; AuraList
    // passes 0.6 to 1.5.
    m_flight.inverseDuration = 1.0 / duration;
    m_isActive = 1;
    m_flight.startScale = startScale;
    m_flight.endScale = endScale;
    m_flight.scaleChange = endScale - startScale;
    m_flight.scale = startScale;
    if (kind == 0 || kind == 2) {
        m_flight.alpha = 1.0;
        m_flight.a = startScale;
        // Fast at first, with the growth rate reaching 0 at the end. From 0.2 to 2.0 the change is
        // 1.8: halfway the scale is 0.2 + 1.8 - 0.45 = 1.55, at the end 2.0.
        m_flight.b = 2.0 * m_flight.scaleChange / duration;
        m_flight.c = -m_flight.scaleChange / (duration * duration);
    } else if (kind == 1) {
        m_flight.alpha = 0.0;
        m_flight.a = startScale;
        m_flight.b = 0.0;
        // Slow at first, then faster. From 1.5 to 0.3 the change is -1.2: halfway the scale is 1.5
        // - 0.3 = 1.2, at the end 0.3.
        m_flight.c = m_flight.scaleChange / (duration * duration);
    }
}

void Aura::Update()
{
    if (!m_isActive || !m_auraTimer)
        return;
    const double now = m_auraTimer->GetCurrentTime();
    if (now > m_flight.endTime) {
        m_isActive = 0;
        return;
    }
    if (now < m_flight.startTime)
        return;
    const double t = now - m_flight.startTime;
    m_flight.scale = m_flight.a + m_flight.b * t + m_flight.c * t * t;
    if (m_flight.kind == 0 || m_flight.kind == 2)
        m_flight.alpha = 1.0 - t / m_flight.duration;
    else if (m_flight.kind == 1)
        m_flight.alpha = t / m_flight.duration;
}

void Aura::Draw()
{
    if (!m_isActive || !m_auraTimer || !m_auraImage || !m_view)
        return;
    if (m_auraTimer->GetCurrentTime() < m_flight.startTime)
        return;
    double sx = 0.0;
    double sy = 0.0;
    m_view->WorldToScreenWithMargin(m_auraImage, m_flight.drawX, m_flight.drawY, sx, sy, 0.0);
    if (!WorldGeometry::IsOnScreen(sx, sy, m_auraImage->GetRadius()))
        return;
    m_auraImage->DrawFrameWithEffect(sx, sy, 0, m_flight.auraAngle, m_flight.scale, SpriteImage::EffectGlow,
                                     m_flight.alpha);
}

// An aura keeps its place, angle and scale in its own flight, not in the
// sprite base (which it never places), so the flight is what it hashes.
void Aura::HashInto(WorldHash& h) const
{
    const Flight& f = m_flight;
    h.Add(static_cast<std::int64_t>(f.kind));
    // The fields are listed by hand, so one added to Flight enters the hash only when it is added
    // here too.
    for (double value : {f.auraX, f.auraY, f.drawX, f.drawY, f.auraAngle, f.startScale, f.endScale, f.scaleChange,
                         f.scale, f.a, f.b, f.c, f.alpha, f.startTime, f.endTime, f.duration, f.inverseDuration})
        h.Add(value);
}
