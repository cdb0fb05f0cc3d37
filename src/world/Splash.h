#pragma once
// A one-shot water animation, optionally delayed: waiting (state 0), playing
// once (state 1), done and inactive (state 2). Drawn plainly, no shadow.
#include "world/AnimatedSprite.h"

#include <cstdint>

class Splash : public AnimatedSprite {
public:
    enum State : std::int32_t { Waiting = 0, Playing = 1, Done = 2 };

    Splash() : AnimatedSprite() { Clear(); }

    void Clear()
    {
        m_isInitialized = 0;
        m_isActive = 0;
        m_state = Done;
        m_startTime = 0.0;
    }
    bool Initialize(VideoTimer* timer, SpriteImage* image);
    // A null image leaves the splash inactive.
    void Start(SpriteImage* image, double x, double y, double delay, double fps);
    void Update();
    void Draw();
    void DrawShadow() {}

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    std::int32_t GetState() const { return m_state; }
    double GetStartTime() const { return m_startTime; }

private:
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    std::int32_t m_state = Done;
    double m_startTime = 0.0;
};
