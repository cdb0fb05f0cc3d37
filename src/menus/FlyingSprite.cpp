/*
 * Flies one sprite to its target and draws it there. StartFromEdge picks a start point, StartFrom
 * adds a random velocity, and both end in Start, which sets state 1 (waiting for the delay) or 2
 * (flying). Update moves state 1 on to 2 by the timer's clock and then steps the spring each
 * frame. The position is held as an offset from the target, so the spring always pulls towards
 * zero. Until Initialize has succeeded, the start, update and draw calls do nothing.
 */
#include "menus/FlyingSprite.h"

#include "menus/FlyingSpring.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TickCount.h"
#include "platform/VideoTimer.h"

void FlyingSprite::Clear()
{
    m_timer = nullptr;
    m_random = nullptr;
    m_initialized = 0;
    m_active = 0;
    m_state = 0;
    m_offsetX = m_offsetY = 0.0;
    m_targetX = m_targetY = 0.0;
    m_velocityX = m_velocityY = 0.0;
    m_startTime = 0.0;
}

bool FlyingSprite::Initialize(VideoTimer* newTimer, SpriteImage* newImage, Random* newRandom)
{
    Clear();
    if (!newTimer || !newRandom || !newImage)
        return false;
    m_timer = newTimer;
    m_random = newRandom;
    m_random->SetSeed(static_cast<std::int32_t>(TickCount()));
    if (!m_sprite.Initialize(newTimer, newImage, 0.0))
        return false;
    m_sprite.SetActive(false);
    // Set only once the inner sprite is ready too, so a failure at any earlier step leaves the
    // node unusable.
    m_initialized = 1;
    return true;
}

void FlyingSprite::PickEdgePoint(double& x, double& y)
{
    x = m_random->RandomUpToOwn(640.0);
    const int bit = m_random->RandomBit();
    // Bit 0 gives y = 544, above the top edge, and bit 1 gives y = -64, below the bottom.
    y = bit == 0 ? 480.0 + kEdgeMargin : -kEdgeMargin;
}

void FlyingSprite::StartFromEdge(SpriteImage* image, double targetX, double targetY, double framesPerSecond,
                                 double spinRate, double delay)
{
    if (!m_initialized)
        return;
    double x = 0.0, y = 0.0;
    PickEdgePoint(x, y);
    StartFrom(image, x, y, targetX, targetY, framesPerSecond, spinRate, delay);
}

void FlyingSprite::StartFrom(SpriteImage* image, double startX, double startY, double targetX, double targetY,
                             double framesPerSecond, double spinRate, double delay)
{
    if (!m_initialized)
        return;
    // A random push of up to 64 units a second on each axis makes sprites with the same start and
    // target take different paths.
    const double vx = m_random->RandomRangeOwn(-64.0, 64.0);
    const double vy = m_random->RandomRangeOwn(-64.0, 64.0);
    Start(image, startX, startY, targetX, targetY, vx, vy, framesPerSecond, spinRate, delay);
}

void FlyingSprite::Start(SpriteImage* image, double startX, double startY, double targetX, double targetY,
                         double velocityX, double velocityY, double framesPerSecond, double spinRate,
                         double delay)
{
    if (!m_initialized || !image)
        return;
    m_sprite.SetSpinRate(spinRate);
    m_sprite.StartAnimation(image, true, framesPerSecond, 0.0);
    m_targetX = targetX;
    m_targetY = targetY;
    m_offsetX = startX - targetX;
    m_offsetY = startY - targetY;
    m_velocityX = velocityX;
    m_velocityY = velocityY;
    m_sprite.SetX(startX);
    m_sprite.SetY(startY);
    // With a delay of 0.5 at clock 12.0 the flight begins on the first update after 12.5. A zero
    // delay skips the waiting state.
    if (delay != 0.0) {
        m_startTime = m_timer->GetCurrentTime() + delay;
        m_state = 1;
    } else {
        m_state = 2;
    }
    m_active = 1;
}

void FlyingSprite::Update()
{
    if (!m_initialized || !m_active)
        return;
    switch (m_state) {
    case 0:
        m_active = 0;
        return;
    case 1:
        if (m_timer->GetCurrentTime() > m_startTime) {
            m_state = 2;
            m_sprite.SetX(m_targetX + m_offsetX);
            m_sprite.SetY(m_targetY + m_offsetY);
        }
        // The update that ends the delay only places the sprite at its start point; the spring
        // takes its first step on the next one.
        return;
    default:
        break;
    }
    // With a frame time of 0.01, a sprite at rest 100 units right of its target gains a velocity
    // of about -20 and moves to an offset of about 99.8. Nothing here leaves state 2, so a landed
    // sprite goes on being updated.
    FlyingSpring::Step(m_offsetX, m_offsetY, m_velocityX, m_velocityY, m_timer->GetFrameTime(), kSpring, kDamping);
    m_sprite.SetX(m_targetX + m_offsetX);
    m_sprite.SetY(m_targetY + m_offsetY);
    m_sprite.Update();
}

void FlyingSprite::Draw()
{
    // A sprite still waiting out its delay is not drawn.
    if (m_initialized && m_active && m_state == 2)
        m_sprite.Draw();
}

void FlyingSprite::DrawWithEffect(int effect, double amount)
{
    if (m_initialized && m_active && m_state == 2)
        m_sprite.DrawWithEffect(effect, amount);
}
