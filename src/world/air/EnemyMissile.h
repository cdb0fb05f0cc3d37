#pragma once
// One enemy homing missile. It turns towards the player aircraft's commanded
// position while the aircraft flies (state 8) and flies straight otherwise,
// trails smoke, and after its life falls into the sea, still steering, and
// splashes. Kinds 0 and 1 turn at the level's yaw rate; kind 2 turns harder
// and slows down the further the aircraft lies off its nose.
//
// The missile keeps its own position, heading and speed; the base sprite
// (whose own speed stays 0) is only drawn and supplies the fall. While it
// flies it registers in the collision grid as an enemy missile.
#include "world/sprites/MovingSprite.h"
#include "world/sprites/ProjectileFlight.h"

#include <cstdint>

class Collisions;
class General;
class ParticleList;
class PlayerShip;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class EnemyMissile : public MovingSprite {
public:
    static constexpr double kPi = 3.141592654;
    static constexpr double kTurn = 6.283185307;
    static constexpr double kHalfPi = 1.570796327;
    static constexpr double kAltitude = 32.0;
    static constexpr double kTrailInterval = 0.06;
    static constexpr double kFramesPerSecond = 64.0;

    enum FlightState : std::int32_t { Flying = 0, Falling = 1, Done = 2 };

    EnemyMissile();

    void Clear();
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    SplashList* splashes, ParticleList* groundParticles, Collisions* grid, std::int16_t index);
    // False, inactive, for a null image or before Initialize; the kind is
    // held in 0..2.
    bool Start(SpriteImage* image, std::int32_t kind, double x, double y, double speed, double heading,
               double yawRate, double maximumYawRate, double life, double damage);

    void Update();
    void Draw();
    void DrawShadow();

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    void Kill() { m_isActive = 0; }
    // Non-zero once the missile no longer flies.
    std::int32_t IsExploding() const { return m_flight.state; }
    double GetDamage() const { return m_flight.damage; }
    double GetBoxSize() const { return m_flight.halfWidth; }
    double GetMissileX() const { return m_flight.posX; }
    double GetMissileY() const { return m_flight.posY; }
    double GetRadiusSquared() const { return m_flight.radiusSquared; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetKind() const { return m_flight.kind; }
    std::int32_t GetFlightState() const { return m_flight.state; }
    double GetMissileSpeed() const { return m_flight.speed; }
    double GetMissileHeading() const { return m_flight.heading; }
    double GetYawRate() const { return m_flight.yawRate; }
    double GetMaximumYawRate() const { return m_flight.maximumYawRate; }
    double GetSpeedConstant() const { return m_flight.speedConstant; }
    double GetFramePosition() const { return m_flight.framePosition; }
    double GetEndTime() const { return m_flight.expiryTime; }
    double GetLastTrailTime() const { return m_flight.lastTrailTime; }
    std::int16_t GetCellX() const { return m_flight.cellX; }
    std::int16_t GetCellY() const { return m_flight.cellY; }
    const MovingSprite& GetSprite() const { return *this; }

    // The angle between the course and the line of sight to (tx, ty), in
    // [0, pi], and the turn sign towards it (+1 clockwise); false when the
    // direction is undefined (on top of it, or without speed).
    bool LineOfSight(double tx, double ty, double& angle, double& sign) const;

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    // Turns towards the aircraft at the rate, never past the line of sight.
    void Turn(double rate, double dt, double angle, double sign);

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_groundParticles = nullptr;
    Collisions* m_grid = nullptr;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    std::int16_t m_index = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight : ProjectileFlight {
        std::int32_t state = Done;
        std::int32_t kind = 0;
        double yawRate = 0.0;
        double maximumYawRate = 0.0;
        double speedConstant = 0.0;
        double lastTrailTime = 0.0;
        double damage = 0.0;
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        double radiusSquared = 0.0;
    };
    Flight m_flight;
};
