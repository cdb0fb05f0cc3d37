#pragma once
// One small short-lived sprite of the effects: it waits its delay invisible,
// then travels from its start point along its direction with a constant
// acceleration, playing its sheet's frames once over its life, and vanishes.
// Particles never collide.
#include "platform/TrigTable.h"
#include "platform/WorldView.h"

#include <cstdint>

class General;
class SpriteImage;
class VideoTimer;
class WorldHash;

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
    // Nothing unless a view is bound (see BindView).
    void Draw();
    void DrawShadow() {}
    // The view the particle draws through; kept by Clear and Start.
    void BindView(const WorldView& view) { m_view = &view; }
    const WorldView* GetView() const { return m_view; }

    bool IsActive() const { return m_active != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    // True for the kinds drawn added onto the background.
    static bool IsAdditive(std::int32_t kind);

    std::int32_t GetKind() const { return m_flight.kind; }
    SpriteImage* GetImage() const { return m_image; }
    double GetX() const { return m_flight.x; }
    double GetY() const { return m_flight.y; }
    double GetStartX() const { return m_flight.startX; }
    double GetStartY() const { return m_flight.startY; }
    double GetSpeed() const { return m_flight.speed; }
    double GetDirection() const { return m_flight.direction; }
    double GetAcceleration() const { return m_flight.acceleration; }
    double GetAngle() const { return m_flight.angle; }
    std::int16_t GetFrame() const { return m_flight.frame; }
    double GetStartTime() const { return m_flight.startTime; }
    double GetEndTime() const { return m_flight.endTime; }
    double GetLife() const { return m_flight.life; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    // What Update reads comes first, so that a walk over a full pool touches
    // as few cache lines per particle as it can.
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_image = nullptr;

    General* m_general = nullptr;
    const WorldView* m_view = nullptr;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        std::int16_t frame = 0;
        std::int32_t kind = 0;
        double startTime = 0.0;
        double endTime = 0.0;
        double inverseLife = 0.0;
        double speed = 0.0;
        double halfAcceleration = 0.0;
        double startX = 0.0;
        double startY = 0.0;
        double directionSine = 0.0;
        double directionCosine = 0.0;
        double x = 0.0;
        double y = 0.0;
        double acceleration = 0.0;
        double direction = 0.0;
        double angle = 0.0;
        double life = 0.0;
    };
    Flight m_flight;
};
