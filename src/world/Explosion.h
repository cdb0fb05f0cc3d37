#pragma once
// A one-shot additive animation, optionally delayed: it waits (state 0) until
// its start time, plays its sheet once (state 1) and is then done (state 2)
// and inactive. It casts no shadow.
#include "world/AnimatedSprite.h"

#include <cstdint>

class Explosion : public AnimatedSprite {
public:
    enum State : std::int32_t { Waiting = 0, Playing = 1, Done = 2 };

    Explosion() : AnimatedSprite() { Clear(); }

    void Clear()
    {
        m_isInitialized = 0;
        m_isActive = 0;
        m_state = Done;
        m_startTime = 0.0;
    }
    bool Initialize(VideoTimer* timer, SpriteImage* image);
    // Plays the image once from the start frame at fps, after the delay.
    void Start(SpriteImage* image, double x, double y, double angle, double fps, double delay,
               double startFrame);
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
