#include "world/effects/Message.h"

#include "media/TextRenderer.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"

void Message::Clear()
{
    m_initialized = 0;
    m_active = 0;
    m_state = Done;
    m_fadeStart = 0.0;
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
    m_state = Done;
    m_fadeStart = 0.0;
    m_endTime = 0.0;
    m_fade = 0.0;
    return true;
}

void Message::Start(const char* newText, std::int32_t newFont, double newX, double newY,
                    double red, double green, double blue, double newSpeed, double newDirection)
{
    if (!newText || !m_timer)
        return;
    m_active = 1;
    m_announcement = 0;
    int n = 0;
    while (n < kTextCapacity - 1 && newText[n] != '\0') {
        m_text[n] = newText[n];
        ++n;
    }
    m_text[n] = '\0';
    m_font = newFont;
    m_x = newX;
    m_y = newY;
    m_speed = newSpeed;
    m_direction = newDirection;
    const double s = TrigTable::Sin(newDirection);
    const double c = TrigTable::Cos(newDirection);
    m_velocityX = s * newSpeed;
    m_velocityY = c * newSpeed;
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_fadeStart = m_timer->GetCurrentTime() + kShowTime;
    m_endTime = m_fadeStart + kFadeTime;
    m_fade = 0.0;
    m_state = Shown;
}

void Message::Update()
{
    if (!m_active || !m_timer)
        return;
    const double dt = m_timer->GetFrameTime();
    m_x = WorldGeometry::WrapAdd(m_x, m_velocityX * dt);
    m_y = WorldGeometry::WrapAdd(m_y, m_velocityY * dt);
    const double now = m_timer->GetCurrentTime();
    if (now > m_fadeStart + kTimeTolerance)
        m_state = Fading;
    if (m_state == Fading) {
        if (now >= m_endTime - kTimeTolerance) {
            m_active = 0;
            m_state = Done;
        } else {
            m_fade = (now - m_fadeStart) / kFadeTime;
        }
    }
}

void Message::Draw()
{
    if (!m_initialized || !m_active || !m_renderer)
        return;
    if (m_state == Shown)
        m_renderer->DrawString(m_text, m_font, m_x, m_y, 0, 1, m_red, m_green, m_blue, 0.0, 1.0);
    else if (m_state == Fading)
        m_renderer->DrawString(m_text, m_font, m_x, m_y, 0, 1, m_red, m_green, m_blue, m_fade,
                               1.0);
}
