#pragma once
// One small short-lived sprite of the effects: it waits its delay invisible,
// then travels from its start point along its direction with a constant
// acceleration, playing its sheet's frames once over its life, and vanishes.
// Particles never collide.
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"

#include <cstdint>

class General;
class SpriteImage;
class VideoTimer;

class Particle {
public:
    // Particle kinds; the kind decides how the particle is drawn.
    enum Kind : std::int32_t {
        KindFire = 0,
        KindAfterburner = 1,
        KindSmoke = 2,
        KindWake = 3,
        KindExplosion = 4,
        KindSplash = 5,
        KindCloud = 6,
        KindFastExplosion = 7,
        KindGreenGlow = 8,
        KindMagentaGlow = 9,
        KindExhaust = 10,
        KindEnemySmog = 11,
    };

    Particle() { Clear(); }

    void Clear()
    {
        m_initialized = 0;
        m_active = 0;
    }
    // False at the first null pointer.
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* image);
    // A null image only clears the active flag. The start point is wrapped
    // once into the world; the particle shows from now + delay for life
    // seconds.
    void Start(SpriteImage* image, std::int32_t kind, double x, double y, double speed,
               double direction, double acceleration, double angle, double frame, double delay,
               double life);
    void Update();
    void Draw();
    void DrawShadow() {}

    bool IsActive() const { return m_active != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    // True for the kinds drawn added onto the background.
    static bool IsAdditive(std::int32_t kind);

    std::int32_t GetKind() const { return m_kind; }
    SpriteImage* GetImage() const { return m_image; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetStartX() const { return m_startX; }
    double GetStartY() const { return m_startY; }
    double GetSpeed() const { return m_speed; }
    double GetDirection() const { return m_direction; }
    double GetAcceleration() const { return m_acceleration; }
    double GetAngle() const { return m_angle; }
    std::int16_t GetFrame() const { return m_frame; }
    double GetStartTime() const { return m_startTime; }
    double GetEndTime() const { return m_endTime; }
    double GetLife() const { return m_life; }

private:
    // What Update reads comes first, so that a walk over a full pool touches
    // as few cache lines per particle as it can.
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    std::int16_t m_frame = 0;
    std::int32_t m_kind = 0;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_image = nullptr;
    double m_startTime = 0.0;
    double m_endTime = 0.0;
    double m_inverseLife = 0.0;
    double m_speed = 0.0;
    double m_halfAcceleration = 0.0;
    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_directionSine = 0.0;
    double m_directionCosine = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;

    General* m_general = nullptr;
    double m_acceleration = 0.0;
    double m_direction = 0.0;
    double m_angle = 0.0;
    double m_life = 0.0;
    WorldGeometry m_geometry;
};
