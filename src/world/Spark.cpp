/*
 * Moves a spark along a straight line over the ground while it spins and its sheet animates. Start
 * records the launch point, velocity and time; Update works out the position afresh from these,
 * and hands over to Land once the spark is grounded.
 */
#include "world/Spark.h"

#include "platform/VideoTimer.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307;
constexpr int kSprayCount = 10;
} // namespace

void Spark::Start(SpriteImage* image, double x, double y, double vx, double vy, double altitude,
                  double elevation, double spinRate)
{
    // Cleared before the checks, so a refused start also ends a flight in progress.
    m_isActive = 0;
    if (!image || !m_timer)
        return;
    // Unanimated: frame 0 at 0 frames per second.
    StartAnimation(image, true, 0.0, 0.0);
    m_startX = WorldGeometry::Fold(x);
    m_startY = WorldGeometry::Fold(y);
    m_isActive = 1;
    m_vx = vx;
    m_vy = vy;
    m_launchAltitude = altitude;
    m_elevation = elevation;
    m_spinRate = spinRate;
    m_horizontalSpeed = std::sqrt(vx * vx + vy * vy);
    m_launchVerticalSpeed = m_trig.Sin(elevation) * m_horizontalSpeed;
    // An elevation of 0 or a spark without horizontal speed gives exactly 0 here; the launch speed
    // is kept nonzero.
    if (m_launchVerticalSpeed == 0.0)
        m_launchVerticalSpeed = 0.01;
    m_startTime = m_timer->GetCurrentTime();
    m_flightTime = kFlightTime;
    m_posX = m_startX;
    m_posY = m_startY;
    const double angle = Random::RandomUpTo(kTwoPi);
    SetPlacement(m_startX, m_startY, angle);
    SetAltitude(altitude);
    SetVerticalSpeed(-m_launchVerticalSpeed);
}

void Spark::Update()
{
    if (!m_isActive || !m_timer)
        return;
    const double t = m_timer->GetCurrentTime() - m_startTime;
    double s = TravelFactor(t);
    // A negative factor would put the spark behind its launch point.
    if (s < 0.0)
        s = 0.0;
    // Taken from the launch point each time, so rounding does not build up from frame to frame. A
    // start of 1000 with a travel of 100 gives 1100, folded to -948.
    m_posX = WorldGeometry::Fold(m_startX + s * m_vx);
    m_posY = WorldGeometry::Fold(m_startY + s * m_vy);
    SetX(m_posX);
    SetY(m_posY);
    m_spinAngle += m_timer->GetFrameTime() * m_spinRate;
    // One correction is enough as long as a frame turns the spark by less than a full turn.
    if (m_spinAngle >= kTwoPi)
        m_spinAngle -= kTwoPi;
    else if (m_spinAngle < 0.0)
        m_spinAngle += kTwoPi;
    SetAngle(m_spinAngle);
    Animate();
    if (IsGrounded())
        Land(s, kSprayCount);
}
