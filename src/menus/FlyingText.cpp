/*
 * Flies one line of text to its target, holds it there and fades it out once dismissed.
 * StartFromEdge picks the start point and velocity and passes them to Start, which copies the text
 * and sets state 1 (waiting) or 2 (flying). Update steps the spring and, after Dismiss, the fade,
 * and it frees the node when the fade is complete. Draw reads the results, so it shows the
 * position and fade of the last Update.
 */
#include "menus/FlyingText.h"

#include "menus/FlyingSpring.h"
#include "media/TextRenderer.h"
#include "platform/Random.h"
#include "platform/TickCount.h"
#include "platform/VideoTimer.h"

// The text, font, colours, scale and shadow are left as they are; Start overwrites all of them
// before the node becomes active.
void FlyingText::Clear()
{
    m_timer = nullptr;
    m_renderer = nullptr;
    m_random = nullptr;
    m_initialized = 0;
    m_active = 0;
    m_state = 0;
    m_offsetX = m_offsetY = 0.0;
    m_targetX = m_targetY = 0.0;
    m_velocityX = m_velocityY = 0.0;
    m_startTime = 0.0;
    m_dismissed = 0;
    m_dismissTime = 0.0;
    m_fadeProgress = 0.0;
}

bool FlyingText::Initialize(VideoTimer* newTimer, TextRenderer* newRenderer, Random* newRandom)
{
    Clear();
    if (!newTimer || !newRenderer || !newRandom)
        return false;
    m_timer = newTimer;
    m_renderer = newRenderer;
    m_random = newRandom;
    m_random->SetSeed(static_cast<std::int32_t>(TickCount() + 78u));
    m_initialized = 1;
    return true;
}

void FlyingText::PickEdgePoint(double& x, double& y)
{
    x = m_random->RandomUpToOwn(640.0);
    const int bit = m_random->RandomBit();
    // These are the screen's height plus a margin of 64, and the same margin below the bottom
    // edge.
    y = bit == 0 ? 544.0 : -64.0;
}

void FlyingText::StartFromEdge(const char* text, double targetX, double targetY, int font, int alignment, double red,
                               double green, double blue, double fade, double scale, double shadow, double delay)
{
    if (!m_initialized || !text)
        return;
    double x = 0.0, y = 0.0;
    PickEdgePoint(x, y);
    const double vx = m_random->RandomRangeOwn(-64.0, 64.0);
    const double vy = m_random->RandomRangeOwn(-64.0, 64.0);
    Start(text, x, y, targetX, targetY, vx, vy, font, alignment, red, green, blue, fade, scale, shadow, delay);
}

void FlyingText::Start(const char* text, double startX, double startY, double targetX, double targetY,
                       double velocityX, double velocityY, int font, int alignment, double red, double green,
                       double blue, double fade, double scale, double shadow, double delay)
{
    if (!m_initialized || !text)
        return;
    std::size_t n = 0;
    // The bound keeps one place for the terminator: a text of 300 characters is cut to its first
    // 255.
    for (; n + 1 < kTextSize && text[n] != '\0'; ++n)
        m_text[n] = text[n];
    m_text[n] = '\0';
    m_targetX = targetX;
    m_targetY = targetY;
    m_offsetX = startX - targetX;
    m_offsetY = startY - targetY;
    m_velocityX = velocityX;
    m_velocityY = velocityY;
    m_font = font;
    m_alignment = alignment;
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_fade = fade;
    m_scale = scale;
    m_shadow = shadow;
    if (delay != 0.0) {
        m_startTime = m_timer->GetCurrentTime() + delay;
        m_state = 1;
    } else {
        m_state = 2;
    }
    // A reused node may still be marked as dismissed. Without this reset its old dismiss time
    // would end the new text on its first update.
    m_dismissed = 0;
    m_dismissTime = 0.0;
    m_fadeProgress = 0.0;
    m_active = 1;
}

void FlyingText::Dismiss()
{
    if (!m_active || !m_timer)
        return;
    m_dismissed = 1;
    // A second call during the fade moves its start to now, so the text returns to its own fade
    // amount and fades again.
    m_dismissTime = m_timer->GetCurrentTime();
}

void FlyingText::Update()
{
    if (!m_initialized || !m_active)
        return;
    const double now = m_timer->GetCurrentTime();
    if (m_state == 0) {
        m_active = 0;
        return;
    }
    // The update that ends the delay does not step the spring, so the first frame drawn shows the
    // text at its start point.
    if (m_state == 1) {
        if (now > m_startTime)
            m_state = 2;
    } else {
        FlyingSpring::Step(m_offsetX, m_offsetY, m_velocityX, m_velocityY, m_timer->GetFrameTime(), kSpring,
                           kDamping);
    }
    // This runs in the waiting state as well, so a text dismissed during a long delay can end
    // without ever being drawn.
    if (m_dismissed) {
        // Dismissed at clock 10.0, a text is at 0.5 at 10.25 and is switched off at 10.5.
        m_fadeProgress = (now - m_dismissTime) / kDismissTime;
        if (m_fadeProgress >= 1.0) {
            m_active = 0;
            m_state = 0;
        }
    }
}

double FlyingText::GetDrawnFade() const
{
    // Moves from the text's own fade to 1 as the progress runs from 0 to 1: a fade of 0.2 at
    // progress 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    return m_dismissed ? m_fade + (1.0 - m_fade) * m_fadeProgress : m_fade;
}

void FlyingText::Draw()
{
    if (!m_initialized || !m_active || m_state != 2)
        return;
    const double x = m_targetX + m_offsetX;
    const double y = m_targetY + m_offsetY;
    const double fade = GetDrawnFade();
    // A shadow of exactly 0 selects the plain draw; any other value is passed on to the shadowed
    // one.
    if (m_shadow == 0.0)
        m_renderer->DrawString(m_text.data(), m_font, x, y, 1, m_alignment, m_red, m_green, m_blue, fade, m_scale);
    else
        m_renderer->DrawStringShadowed(m_text.data(), m_font, x, y, m_shadow, 1, m_alignment, m_red, m_green,
                                       m_blue, fade, m_scale);
}
