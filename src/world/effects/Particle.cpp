/*
 * Flies one image along a straight line under constant acceleration and spreads its frames over
 * its life. Start fixes the values of the flight; Update works out frame and position from the
 * age, not from the previous position, so uneven frame times add no drift. Draw shows the result
 * once the start time is reached, glowing or plain according to the kind.
 */
#include "world/effects/Particle.h"

#include "game/WorldHash.h"
#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"

#include <cmath>

namespace {

// Below -1024 up by one world, above 1024 down by one.
double WrapStart(double v)
{
    // One shift only: 1100 becomes -948, but 3500 would become 1452 and still lie outside. Both
    // edges stay as they are here, unlike in WrapMoving.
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
    // Reset before the check, so a refused start also wipes the earlier flight and leaves the
    // particle inactive.
    m_flight = {};
    if (!image || !m_timer) {
        m_active = 0;
        return;
    }
    m_image = image;
    m_flight.kind = kind;
    m_flight.startX = WrapStart(x);
    m_flight.startY = WrapStart(y);
    m_flight.speed = speed;
    m_flight.direction = direction;
    m_flight.acceleration = acceleration;
    m_flight.halfAcceleration = acceleration * 0.5;
    m_flight.directionSine = TrigTable::Sin(direction);
    m_flight.directionCosine = TrigTable::Cos(direction);
    m_flight.x = m_flight.startX;
    m_flight.y = m_flight.startY;
    m_flight.angle = angle;
    // Converting a double that does not fit the integer type is undefined, so a NaN, an infinity
    // or a value too large becomes frame 0.
    m_flight.frame = (std::isfinite(frame) && std::fabs(frame) < 32768.0) ? static_cast<std::int16_t>(frame)
                                                                     : std::int16_t{0};
    m_flight.startTime = m_timer->GetCurrentTime() + delay;
    m_flight.endTime = m_flight.startTime + life;
    m_flight.life = life;
    m_flight.inverseLife = 1.0 / life;
    m_active = 1;
}

void Particle::Update()
{
    if (!m_active || !m_timer)
        return;
    const double now = m_timer->GetCurrentTime();
    // A waiting particle stays active at its start point and keeps the frame Start gave it.
    if (now < m_flight.startTime)
        return;
    if (now > m_flight.endTime) {
        m_active = 0;
        return;
    }
    const double age = now - m_flight.startTime;
    const int frames = m_image ? static_cast<int>(m_image->GetNumberFrames()) : 0;
    // With 8 frames and a life of 2, an age of 0.5 gives 2, and the full age gives 8, which is
    // held to frame 7. The negated comparison below also catches a NaN, as from age 0 with a life
    // of 0, and picks the last frame.
    const double f = static_cast<double>(frames) * age * m_flight.inverseLife;
    if (frames <= 0)
        m_flight.frame = 0;
    else if (!(f < static_cast<double>(frames - 1)))
        m_flight.frame = static_cast<std::int16_t>(frames - 1);
    else if (f >= 0.0)
        // Below frames - 1 and not negative: the conversion's truncation is
        // the floor, without the library call.
        m_flight.frame = static_cast<std::int16_t>(static_cast<int>(f));
    else
        m_flight.frame = static_cast<std::int16_t>(std::floor(f));
    // Speed times age plus half the acceleration times age squared, factored. Speed 10 and
    // acceleration -4 give 12 at age 2; past age 2.5 the distance shrinks and the particle flies
    // back.
    const double distance = age * (m_flight.speed + m_flight.halfAcceleration * age);
    m_flight.x = WrapMoving(m_flight.startX + distance * m_flight.directionSine);
    m_flight.y = WrapMoving(m_flight.startY + distance * m_flight.directionCosine);
}

bool Particle::IsAdditive(std::int32_t kind)
{
    // A kind not listed here glows, so a new kind that should be drawn plain needs its own case.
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
    if (!m_active || !m_timer || !m_image || !m_view)
        return;
    // A delayed particle is already active, so the wait has to be tested here as well as in
    // Update.
    if (m_timer->GetCurrentTime() < m_flight.startTime)
        return;
    double sx = 0.0;
    double sy = 0.0;
    m_view->WorldToScreenWithMargin(m_image, m_flight.x, m_flight.y, sx, sy, 0.0);
    if (!WorldGeometry::IsOnScreen(sx, sy, m_image->GetRadius()))
        return;
    // Until the first Update past the start time, the frame is the one given to Start, which was
    // not checked against the sheet.
    if (m_flight.frame < 0 || m_flight.frame >= static_cast<int>(m_image->GetNumberFrames()))
        return;
    const auto frame = static_cast<std::uint16_t>(m_flight.frame);
    if (IsAdditive(m_flight.kind))
        m_image->DrawFrameWithEffect(sx, sy, frame, m_flight.angle, 1.0, SpriteImage::EffectGlow, 1.0);
    else
        m_image->DrawFrame(sx, sy, frame, m_flight.angle, 1.0);
}

void Particle::HashInto(WorldHash& h) const
{
    h.Add(GetX());
    h.Add(GetY());
}
