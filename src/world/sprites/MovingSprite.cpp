/*
 * Turns a speed and a heading into a stored velocity and steps the position by it. The setters
 * refresh that velocity, so a move only scales it by the frame time; an inactive sprite gets a
 * frame time of 0 and stays where it is.
 */
#include "world/sprites/MovingSprite.h"

#include "platform/VideoTimer.h"

void MovingSprite::Clear()
{
    Reset();
    m_speed = 0.0;
    m_heading = 0.0;
    m_velocityX = 0.0;
    m_velocityY = 0.0;
}

bool MovingSprite::Initialize(VideoTimer* newTimer, SpriteImage* newImage, double newAltitude,
                              double newVerticalSpeed)
{
    // Clearing first means a refused timer or image leaves speed and velocity at 0.
    Clear();
    if (!BaseSprite::Initialize(newTimer, newImage, newAltitude, newVerticalSpeed))
        return false;
    Activate();
    return true;
}

void MovingSprite::ComputeVelocity()
{
    double s = 0.0;
    double c = 0.0;
    TrigTable::SinCos(m_heading, s, c);
    m_velocityX = s * m_speed;
    m_velocityY = c * m_speed;
}

void MovingSprite::SetSpeed(double newSpeed)
{
    m_speed = newSpeed;
    ComputeVelocity();
}

void MovingSprite::SetHeading(double newHeading)
{
    m_heading = newHeading;
    ComputeVelocity();
    m_angle = newHeading;
}

double MovingSprite::GetFrameTime() const
{
    return (m_active && m_timer) ? m_timer->GetFrameTime() : 0.0;
}

void MovingSprite::Move()
{
    const double dt = GetFrameTime();
    AddX(dt * m_velocityX);
    AddY(dt * m_velocityY);
    UpdateFall();
}
