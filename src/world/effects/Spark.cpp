#include "world/effects/Spark.h"

#include "game/WorldHash.h"
#include "platform/VideoTimer.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307;
constexpr int kSprayCount = 10;
} // namespace

void Spark::Start(SpriteImage* image, double x, double y, double vx, double vy, double altitude,
                  double elevation, double spinRate)
{
    m_sparkFlight = {};
    m_isActive = 0;
    if (!image || !m_timer)
        return;
    m_sparkFlight.spinRate = spinRate;
    const double angle = Random::RandomUpTo(kTwoPi);
    // Unanimated: frame 0 at 0 frames per second.
    Launch(image, x, y, vx, vy, angle, altitude, elevation, 0.0);
}

void Spark::Update()
{
    if (!m_isActive || !m_timer)
        return;
    const double t = m_timer->GetCurrentTime() - m_flight.startTime;
    double s = TravelFactor(t);
    if (s < 0.0)
        s = 0.0;
    m_flight.posX = WorldGeometry::Fold(m_flight.startX + s * m_flight.vx);
    m_flight.posY = WorldGeometry::Fold(m_flight.startY + s * m_flight.vy);
    SetX(m_flight.posX);
    SetY(m_flight.posY);
    m_spinAngle += m_timer->GetFrameTime() * m_sparkFlight.spinRate;
    if (m_spinAngle >= kTwoPi)
        m_spinAngle -= kTwoPi;
    else if (m_spinAngle < 0.0)
        m_spinAngle += kTwoPi;
    SetAngle(m_spinAngle);
    Animate();
    if (IsGrounded())
        Land(s, kSprayCount);
}

void Spark::HashInto(WorldHash& h) const
{
    // A spark's drawing angle is its spin angle, which goes on from wherever
    // the pooled element last stopped: it tells what flew before the level,
    // not how the level went, so its spin rate stands in for it.
    h.Add(GetX());
    h.Add(GetY());
    h.Add(GetAltitude());
    h.Add(static_cast<std::int64_t>(GetFrame()));
    h.Add(GetPosition());
    h.Add(GetFramesPerSecond());
    h.Add(GetSpinRate());
}
