#pragma once
// A one-shot animation that may wait before it plays: waiting (state 0)
// until its start time, playing its sheet once (state 1), then done (state 2)
// and inactive. It casts no shadow. Explosion and Splash build on it and
// choose how the sheet is started and drawn.
#include "world/sprites/AnimatedSprite.h"

#include <cstdint>

class DelayedAnimation : public AnimatedSprite {
public:
    enum State : std::int32_t { Waiting = 0, Playing = 1, Done = 2 };

    DelayedAnimation() : AnimatedSprite() { Clear(); }

    void Clear()
    {
        m_isInitialized = 0;
        m_isActive = 0;
        m_animationFlight.state = Done;
        m_animationFlight.startTime = 0.0;
    }
    // AnimatedSprite::Initialize at altitude 0; inactive afterwards. The
    // state and start time are left as they were.
    bool Initialize(VideoTimer* timer, SpriteImage* image);
    // Waits for the start time, then plays once and goes inactive when the
    // sheet ends.
    void Update();
    void DrawShadow() {}

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    std::int32_t GetState() const { return m_animationFlight.state; }
    double GetStartTime() const { return m_animationFlight.startTime; }

protected:
    // Active from now: playing at once for a delay of 0 or less, otherwise
    // waiting until the clock reaches now + delay. Needs m_timer.
    void BeginAfter(double delay);
    // True while the sheet is being played (the only time it is drawn).
    bool IsShowing() const { return m_isActive != 0 && m_animationFlight.state == Playing; }

    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    // What one flight changes; each start begins from a fresh one.
    struct AnimationFlight {
        std::int32_t state = Done;
        double startTime = 0.0;
    };
    AnimationFlight m_animationFlight;
};
