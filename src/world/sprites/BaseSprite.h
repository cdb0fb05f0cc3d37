#pragma once
// The common base of every sprite in the play area: one frame of a sprite
// sheet at a position, drawing angle and altitude, with the fall under gravity
// and the shadow drawing that all world objects share.
//
// Conventions: headings and drawing angles are radians clockwise from +y (a
// heading h moves along (sin h, cos h)); altitude 32 is the flying altitude,
// drawn at scale altitude / 128 + 0.75 (1.0 at 32); a shadow is the same frame
// at the sea-level scale 0.75, shifted on screen by (+altitude, -altitude),
// darkening at 0.5.
//
// Plain class without virtual operations: a derived class holds it as its
// first part and calls the operations it needs by name; an operation of the
// same name in the derived class hides this one.
//
// A sprite draws in the world through the view it is bound to (BindView),
// once, when its owner is made part of a world; Reset keeps that binding. A
// sprite bound to no view draws nothing in the world; screen-space drawing
// needs no view.
#include "platform/WorldGeometry.h"
#include "platform/WorldView.h"

#include <cstdint>

class SpriteImage;
class VideoTimer;

class BaseSprite {
public:
    static constexpr double kFlyingAltitude = 32.0;
    static constexpr double kShadowScale = 0.75;
    static constexpr double kShadowAmount = 0.5;
    static constexpr double kGravity = 48.0;

    BaseSprite() { Reset(); }

    // Inactive, no timer or image, at the origin on the ground, not falling.
    void Reset();
    // Reset, then binds the timer and image and makes the sprite active;
    // false (sprite left inactive) for a null timer or image.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage, double newAltitude,
                    double newVerticalSpeed);
    // False for null (nothing changes); otherwise stores it and activates.
    bool SetImage(SpriteImage* newImage);
    SpriteImage* GetImage() const { return m_image; }
    VideoTimer* GetTimer() const { return m_timer; }

    // The view the sprite maps its world position through when it draws.
    void BindView(const WorldView& view) { m_view = &view; }
    const WorldView* GetView() const { return m_view; }

    bool IsActive() const { return m_active != 0; }
    void SetActive(bool active) { m_active = active ? 1 : 0; }

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetPositionX() const { return m_x; }
    double GetPositionY() const { return m_y; }
    double GetAngle() const { return m_angle; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetAngle(double angle) { m_angle = angle; }
    void SetPlacement(double x, double y, double angle)
    {
        m_x = x;
        m_y = y;
        m_angle = angle;
    }
    void ClearPosition() { SetPlacement(0.0, 0.0, 0.0); }

    // A value >= 0 becomes the altitude (vertical speed 0, grounded exactly
    // at 0); a negative value is ignored. Either way the fall ends.
    void SetAltitude(double newAltitude);
    void SetAltitudeForward(double newAltitude) { SetAltitude(newAltitude); }
    double GetAltitude() const { return m_altitude; }

    // Stores v; a non-zero v starts the fall (falling 1, grounded 0).
    void SetVerticalSpeed(double v);
    double GetVerticalSpeed() const { return m_verticalSpeed; }
    void StartFalling() { m_falling = 1; }
    bool IsFalling() const { return m_falling != 0; }
    bool IsGrounded() const { return m_grounded != 0; }

    std::uint16_t GetFrame() const { return m_frame; }
    void SetFrame(std::uint16_t frame) { m_frame = frame; }

    // A heading brought into [0, 2 pi) by whole turns of 6.283185307 (far
    // angles first by fmod, so the loops stay short); a non-finite heading
    // becomes 0.
    static double WrapHeading(double heading);

    static double ScaleForAltitude(double altitude) { return altitude * 0.0078125 + 0.75; }
    // The scale the sprite draws at: 1.0 grounded, else its altitude scale.
    double GetDrawScale() const { return m_grounded ? 1.0 : ScaleForAltitude(m_altitude); }

    // One step of the fall (only while falling): gravity 48 units/s^2; at the
    // ground the sprite lands and leaves play (inactive).
    void UpdateFall();

    // World-space drawing: nothing unless active, on screen and the frame
    // lies within the sheet.
    void Draw();
    void DrawEffect(int effect, double amount);
    void DrawShadow();

    // Screen-space drawing at the stored x, y (no active or on-screen test).
    void DrawAtScreenPosition();
    void DrawEffectAtScreenPosition(int effect, double amount);
    // The current frame at the given screen point, scale 1.0.
    void DrawAt(double x, double y);

protected:
    // True when the image is set and the current frame lies within it.
    bool CanDrawFrame() const;
    // The screen point of the sprite shifted by (+offset, -offset); false
    // when inactive, the frame is outside the sheet or the point is off
    // screen, or no view is bound.
    bool MapToScreen(double offset, double& sx, double& sy) const;

    const WorldView* m_view = nullptr;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_image = nullptr;
    std::uint8_t m_active = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_angle = 0.0;
    double m_altitude = 0.0;
    std::uint8_t m_grounded = 1;
    double m_verticalSpeed = 0.0;
    std::uint8_t m_falling = 0;
    std::uint16_t m_frame = 0;
};
