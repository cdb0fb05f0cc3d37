/*
 * Holds a sprite's place, height and frame, and draws it either through the view or straight at
 * screen coordinates. Initialize and SetImage make the sprite active, and landing from a fall
 * makes it inactive. The view draws pass through MapToScreen, which demands an active sprite, a
 * view and an existing frame; the screen draws check only picture and frame.
 */
#include "world/sprites/BaseSprite.h"

#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"

#include <cmath>

double BaseSprite::WrapHeading(double heading)
{
    constexpr double kTurn = 6.283185307;
    if (!std::isfinite(heading))
        return 0.0;
    // Far values go through fmod first, as subtracting one turn at a time would take very long or,
    // for a huge value, change nothing. fmod keeps the sign, so a negative rest still needs the
    // loop below.
    if (std::fabs(heading) >= TrigTable::FarAngle)
        heading = std::fmod(heading, kTurn);
    while (heading < 0.0)
        heading += kTurn;
    // Must come second: adding a turn to a tiny negative such as -1e-20 rounds to exactly kTurn,
    // which this brings to 0.
    while (heading >= kTurn)
        heading -= kTurn;
    return heading;
}

void BaseSprite::Reset()
{
    m_active = 0;
    m_timer = nullptr;
    m_image = nullptr;
    m_x = 0.0;
    m_y = 0.0;
    m_angle = 0.0;
    m_altitude = 0.0;
    m_grounded = 1;
    m_verticalSpeed = 0.0;
    m_falling = 0;
    m_frame = 0;
}

bool BaseSprite::Initialize(VideoTimer* newTimer, SpriteImage* newImage, double newAltitude,
                            double newVerticalSpeed)
{
    Reset();
    if (!newTimer)
        return false;
    m_timer = newTimer;
    if (!newImage)
        return false;
    m_image = newImage;
    // Altitude goes first because SetAltitude zeroes the vertical speed and ends a fall, which
    // would undo SetVerticalSpeed.
    SetAltitude(newAltitude);
    SetVerticalSpeed(newVerticalSpeed);
    m_active = 1;
    return true;
}

bool BaseSprite::SetImage(SpriteImage* newImage)
{
    if (!newImage)
        return false;
    m_image = newImage;
    m_active = 1;
    return true;
}

void BaseSprite::SetAltitude(double newAltitude)
{
    if (newAltitude >= 0.0) {
        m_altitude = newAltitude;
        m_verticalSpeed = 0.0;
        m_grounded = newAltitude == 0.0 ? 1 : 0;
    }
    m_falling = 0;
}

void BaseSprite::SetVerticalSpeed(double v)
{
    m_verticalSpeed = v;
    if (v != 0.0) {
        m_falling = 1;
        m_grounded = 0;
    }
}

void BaseSprite::UpdateFall()
{
    if (!m_falling || !m_timer)
        return;
    const double dt = m_timer->GetFrameTime();
    m_verticalSpeed += kGravity * dt;
    // Positive speed points down: at 20 units per second a step of 0.02 s takes off 0.4.
    m_altitude -= m_verticalSpeed * dt;
    if (m_altitude <= 0.0) {
        m_altitude = 0.0;
        m_falling = 0;
        m_grounded = 1;
        m_active = 0;
    }
}

bool BaseSprite::CanDrawFrame() const
{
    // A one-shot animation can stop with m_frame equal to the frame count, and that frame is
    // refused here.
    return m_image && m_frame < m_image->GetNumberFrames();
}

bool BaseSprite::MapToScreen(double offset, double& sx, double& sy) const
{
    if (!m_active || !m_view || !CanDrawFrame())
        return false;
    m_view->WorldToScreenWithMargin(m_image, m_x, m_y, sx, sy, offset);
    sx += offset;
    sy -= offset;
    // Tested after the shift, so a shadow can show while its sprite is off screen, and the
    // reverse.
    return WorldGeometry::IsOnScreen(sx, sy, m_image->GetRadius());
}

void BaseSprite::Draw()
{
    double sx = 0.0;
    double sy = 0.0;
    if (MapToScreen(0.0, sx, sy))
        m_image->DrawFrame(sx, sy, m_frame, m_angle, GetDrawScale());
}

void BaseSprite::DrawEffect(int effect, double amount)
{
    double sx = 0.0;
    double sy = 0.0;
    if (MapToScreen(0.0, sx, sy))
        m_image->DrawFrameWithEffect(sx, sy, m_frame, m_angle, GetDrawScale(),
                                     static_cast<std::uint32_t>(effect), amount);
}

void BaseSprite::DrawShadow()
{
    // The shadow point is (sx + altitude, sy - altitude).
    double sx = 0.0;
    double sy = 0.0;
    if (!MapToScreen(m_altitude, sx, sy))
        return;
    // A grounded sprite's shadow lies right under it, at the sprite's own
    // scale; an airborne one is cast at sea level.
    const double scale = m_grounded ? 1.0 : kShadowScale;
    m_image->DrawFrameWithEffect(sx, sy, m_frame, m_angle, scale, SpriteImage::EffectShadow,
                                 kShadowAmount);
}

void BaseSprite::DrawAtScreenPosition()
{
    if (!CanDrawFrame())
        return;
    m_image->DrawFrame(m_x, m_y, m_frame, m_angle, GetDrawScale());
}

void BaseSprite::DrawEffectAtScreenPosition(int effect, double amount)
{
    if (!CanDrawFrame())
        return;
    m_image->DrawFrameWithEffect(m_x, m_y, m_frame, m_angle, GetDrawScale(),
                                 static_cast<std::uint32_t>(effect), amount);
}

void BaseSprite::DrawAt(double x, double y)
{
    if (!CanDrawFrame())
        return;
    // Takes the caller's point and scale 1.0, leaving the sprite's own position and draw scale
    // out.
    m_image->DrawFrame(x, y, m_frame, m_angle, 1.0);
}
