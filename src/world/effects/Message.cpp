/*
 * Moves, times and draws one floating text. Start copies the text and fixes a straight-line
 * velocity and the two times that end the showing and the fading. Update then moves the text by
 * the frame time and steps its state, which Draw reads to pass either no fade or the growing one.
 * The world hash takes in the position alone.
 */
#include "world/effects/Message.h"

#include "game/WorldHash.h"
#include "media/TextRenderer.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"

void Message::Clear()
{
    m_initialized = 0;
    m_active = 0;
    m_flight.state = Done;
    m_flight.fadeStart = 0.0;
}

bool Message::Initialize(VideoTimer* newTimer, TextRenderer* newRenderer)
{
    m_initialized = 0;
    Clear();
    if (!newTimer)
        return false;
    m_timer = newTimer;
    if (!newRenderer)
        return false;
    m_renderer = newRenderer;
    m_initialized = 1;
    m_active = 0;
    m_flight.state = Done;
    m_flight.fadeStart = 0.0;
    m_flight.endTime = 0.0;
    m_flight.fade = 0.0;
    return true;
}

void Message::Start(const char* newText, std::int32_t newFont, double newX, double newY,
                    double red, double green, double blue, double newSpeed, double newDirection)
{
    if (!newText || !m_timer)
        return;
    // This also drops the announcement mark, so a caller that wants it has to set it after Start.
    m_flight = {};
    m_active = 1;
    int n = 0;
    while (n < kTextCapacity - 1 && newText[n] != '\0') {
        m_flight.text[n] = newText[n];
        ++n;
    }
    m_flight.text[n] = '\0';
    m_flight.font = newFont;
    m_flight.x = newX;
    m_flight.y = newY;
    m_flight.speed = newSpeed;
    m_flight.direction = newDirection;
    // Sine goes to x and cosine to y, so direction 0 drifts along +y and a quarter turn along +x.
    const double s = TrigTable::Sin(newDirection);
    const double c = TrigTable::Cos(newDirection);
    m_flight.velocityX = s * newSpeed;
    m_flight.velocityY = c * newSpeed;
    m_flight.red = red;
    m_flight.green = green;
    m_flight.blue = blue;
    // A message started at time 10 begins to fade at 12 and ends at 12.5.
    m_flight.fadeStart = m_timer->GetCurrentTime() + kShowTime;
    m_flight.endTime = m_flight.fadeStart + kFadeTime;
    m_flight.state = Shown;
}

void Message::Update()
{
    if (!m_active || !m_timer)
        return;
    const double dt = m_timer->GetFrameTime();
    m_flight.x = WorldGeometry::WrapAdd(m_flight.x, m_flight.velocityX * dt);
    m_flight.y = WorldGeometry::WrapAdd(m_flight.y, m_flight.velocityY * dt);
    const double now = m_timer->GetCurrentTime();
    if (now > m_flight.fadeStart + kTimeTolerance)
        m_flight.state = Fading;
    if (m_flight.state == Fading) {
        // The end is tested before the fade is worked out, so a long frame that jumps past it
        // finishes the message instead of giving a fade above 1.
        if (now >= m_flight.endTime - kTimeTolerance) {
            m_active = 0;
            m_flight.state = Done;
        } else {
            // Rises from 0 towards 1: with a fade start of 12, a time of 12.25 gives 0.5.
            m_flight.fade = (now - m_flight.fadeStart) / kFadeTime;
        }
    }
}

void Message::Draw()
{
    if (!m_initialized || !m_active || !m_renderer)
        return;
    if (m_flight.state == Shown)
        m_renderer->DrawString(m_flight.text, m_flight.font, m_flight.x, m_flight.y, 0, 1, m_flight.red,
                               m_flight.green, m_flight.blue, 0.0, 1.0);
    else if (m_flight.state == Fading)
        m_renderer->DrawString(m_flight.text, m_flight.font, m_flight.x, m_flight.y, 0, 1, m_flight.red,
                               m_flight.green, m_flight.blue, m_flight.fade,
                               1.0);
}

void Message::HashInto(WorldHash& h) const
{
    h.Add(GetX());
    h.Add(GetY());
}
