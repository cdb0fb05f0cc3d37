#include "world/effects/Spark.h"

#include "platform/VideoTimer.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307;
constexpr int kSprayCount = 10;
} // namespace

void Spark::Start(SpriteImage* image, double x, double y, double vx, double vy, double altitude,
                  double elevation, double spinRate)
{
    m_isActive = 0;
    if (!image || !m_timer)
        return;
    m_spinRate = spinRate;
    const double angle = Random::RandomUpTo(kTwoPi);
    // Unanimated: frame 0 at 0 frames per second.
    Launch(image, x, y, vx, vy, angle, altitude, elevation, 0.0);
}

void Spark::Update()
{
    if (!m_isActive || !m_timer)
        return;
    const double t = m_timer->GetCurrentTime() - m_startTime;
    double s = TravelFactor(t);
    if (s < 0.0)
        s = 0.0;
    m_posX = WorldGeometry::Fold(m_startX + s * m_vx);
    m_posY = WorldGeometry::Fold(m_startY + s * m_vy);
    SetX(m_posX);
    SetY(m_posY);
    m_spinAngle += m_timer->GetFrameTime() * m_spinRate;
    if (m_spinAngle >= kTwoPi)
        m_spinAngle -= kTwoPi;
    else if (m_spinAngle < 0.0)
        m_spinAngle += kTwoPi;
    SetAngle(m_spinAngle);
    Animate();
    if (IsGrounded())
        Land(s, kSprayCount);
}
