#include "world/effects/Particle.h"

#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"

#include <cmath>

namespace {

// Below -1024 up by one world, above 1024 down by one.
double WrapStart(double v)
{
    if (v < -1024.0)
        return v + 2048.0;
    if (v > 1024.0)
        return v - 2048.0;
    return v;
}

// At or below -1024 up by one world, at or above 1024 down by one.
double WrapMoving(double v)
{
    if (v <= -1024.0)
        return v + 2048.0;
    if (v >= 1024.0)
        return v - 2048.0;
    return v;
}

} // namespace

bool Particle::Initialize(General* general, VideoTimer* timer, SpriteImage* image)
{
    m_initialized = 0;
    m_active = 0;
    m_general = general;
    if (!general)
        return false;
    m_timer = timer;
    if (!timer)
        return false;
    m_image = image;
    if (!image)
        return false;
    m_initialized = 1;
    return true;
}

void Particle::Start(SpriteImage* image, std::int32_t kind, double x, double y, double speed,
                     double direction, double acceleration, double angle, double frame,
                     double delay, double life)
{
    if (!image || !m_timer) {
        m_active = 0;
        return;
    }
    m_image = image;
    m_kind = kind;
    m_startX = WrapStart(x);
    m_startY = WrapStart(y);
    m_speed = speed;
    m_direction = direction;
    m_acceleration = acceleration;
    m_halfAcceleration = acceleration * 0.5;
    m_directionSine = TrigTable::Sin(direction);
    m_directionCosine = TrigTable::Cos(direction);
    m_x = m_startX;
    m_y = m_startY;
    m_angle = angle;
    m_frame = (std::isfinite(frame) && std::fabs(frame) < 32768.0) ? static_cast<std::int16_t>(frame)
                                                                     : std::int16_t{0};
    m_startTime = m_timer->GetCurrentTime() + delay;
    m_endTime = m_startTime + life;
    m_life = life;
    m_inverseLife = 1.0 / life;
    m_active = 1;
}

void Particle::Update()
{
    if (!m_active || !m_timer)
        return;
    const double now = m_timer->GetCurrentTime();
    if (now < m_startTime)
        return;
    if (now > m_endTime) {
        m_active = 0;
        return;
    }
    const double age = now - m_startTime;
    const int frames = m_image ? static_cast<int>(m_image->GetNumberFrames()) : 0;
    const double f = static_cast<double>(frames) * age * m_inverseLife;
    if (frames <= 0)
        m_frame = 0;
    else if (!(f < static_cast<double>(frames - 1)))
        m_frame = static_cast<std::int16_t>(frames - 1);
    else if (f >= 0.0)
        // Below frames - 1 and not negative: the conversion's truncation is
        // the floor, without the library call.
        m_frame = static_cast<std::int16_t>(static_cast<int>(f));
    else
        m_frame = static_cast<std::int16_t>(std::floor(f));
    const double distance = age * (m_speed + m_halfAcceleration * age);
    m_x = WrapMoving(m_startX + distance * m_directionSine);
    m_y = WrapMoving(m_startY + distance * m_directionCosine);
}

bool Particle::IsAdditive(std::int32_t kind)
{
    switch (kind) {
    case KindSmoke:
    case KindSplash:
    case KindCloud:
    case KindExhaust:
        return false;
    default:
        return true;
    }
}

void Particle::Draw()
{
    if (!m_active || !m_timer || !m_image)
        return;
    if (m_timer->GetCurrentTime() < m_startTime)
        return;
    double sx = 0.0;
    double sy = 0.0;
    m_geometry.WorldToScreenWithMargin(m_image, m_x, m_y, sx, sy, 0.0);
    if (!m_geometry.IsOnScreen(sx, sy, m_image->GetRadius()))
        return;
    if (m_frame < 0 || m_frame >= static_cast<int>(m_image->GetNumberFrames()))
        return;
    const auto frame = static_cast<std::uint16_t>(m_frame);
    if (IsAdditive(m_kind))
        m_image->DrawFrameWithEffect(sx, sy, frame, m_angle, 1.0, SpriteImage::EffectGlow, 1.0);
    else
        m_image->DrawFrame(sx, sy, frame, m_angle, 1.0);
}
