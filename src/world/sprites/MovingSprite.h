#pragma once
// A sprite that moves with a speed along a heading over the wrapping world.
// The velocity is speed x (sin heading, cos heading), from the table sines,
// and is recomputed by the speed and heading setters.
#include "platform/TrigTable.h"
#include "world/sprites/BaseSprite.h"

class MovingSprite : public BaseSprite {
public:
    MovingSprite() : BaseSprite() { Clear(); }

    // BaseSprite::Reset; speed, heading and velocity 0.
    void Clear();
    // Clear, BaseSprite::Initialize, then active; false when that fails.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage, double newAltitude,
                    double newVerticalSpeed);
    void Activate() { m_active = 1; }

    void SetSpeed(double newSpeed);
    // Also sets the drawing angle to the heading (not folded).
    void SetHeading(double newHeading);
    void SetSpeedAndHeading(double newSpeed, double newHeading)
    {
        SetSpeed(newSpeed);
        SetHeading(newHeading);
    }
    double GetSpeed() const { return m_speed; }
    double GetHeading() const { return m_heading; }
    double GetVelocityX() const { return m_velocityX; }
    double GetVelocityY() const { return m_velocityY; }

    // The timer's frame time while active, else 0.
    double GetFrameTime() const;
    // The coordinate moved by d and wrapped once.
    void AddX(double d) { m_x = WorldGeometry::WrapAdd(m_x, d); }
    void AddY(double d) { m_y = WorldGeometry::WrapAdd(m_y, d); }
    // One step along the velocity, then the fall step.
    void Move();

protected:
    void ComputeVelocity();

    double m_speed = 0.0;
    double m_heading = 0.0;
    double m_velocityX = 0.0;
    double m_velocityY = 0.0;
};
