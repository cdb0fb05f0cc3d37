#pragma once
// A menu decoration: a sprite that flies in from off the screen to a target
// point on a damped spring, spinning and animating, and rests there. A node of
// FlyingSpriteList. Positions are 640 x 480 screen coordinates (origin lower
// left); its draws come from its list's instance seed only.
#include "world/sprites/RotatingSprite.h"

#include <cstdint>

class Random;
class SpriteImage;
class VideoTimer;

class FlyingSprite {
public:
    static constexpr double kSpring = 20.0;
    static constexpr double kDamping = 6.9;
    static constexpr double kEdgeMargin = 64.0;

    FlyingSprite() { Clear(); }

    void Clear();
    // Seeds the list's generator with the tick count; false for a null timer,
    // image or generator.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage, Random* newRandom);
    void StartFromEdge(SpriteImage* image, double targetX, double targetY, double framesPerSecond,
                       double spinRate, double delay);
    void StartFrom(SpriteImage* image, double startX, double startY, double targetX, double targetY,
                   double framesPerSecond, double spinRate, double delay);
    void Start(SpriteImage* image, double startX, double startY, double targetX, double targetY,
               double velocityX, double velocityY, double framesPerSecond, double spinRate, double delay);
    // A point 64 units above the top or below the bottom edge.
    void PickEdgePoint(double& x, double& y);

    void Update();
    void Draw();
    void DrawWithEffect(int effect, double amount);
    void DrawShadow() {}

    bool IsActive() const { return m_active != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    int GetState() const { return m_state; }
    double GetX() const { return m_targetX + m_offsetX; }
    double GetY() const { return m_targetY + m_offsetY; }
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }
    double GetVelocityX() const { return m_velocityX; }
    double GetVelocityY() const { return m_velocityY; }
    const RotatingSprite& GetSprite() const { return m_sprite; }
    // When a delayed start begins to fly (game clock).
    double GetStartTime() const { return m_startTime; }

private:
    VideoTimer* m_timer = nullptr;
    Random* m_random = nullptr;
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    int m_state = 0;
    RotatingSprite m_sprite;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_targetX = 0.0;
    double m_targetY = 0.0;
    double m_velocityX = 0.0;
    double m_velocityY = 0.0;
    double m_startTime = 0.0;
};
