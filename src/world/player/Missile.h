#pragma once
// One of the player's homing missiles. It picks the nearest target within
// 300 units of the aircraft inside a narrow cone ahead of its own heading,
// turns towards it at its kind's rate while flying on, trails smoke, shows
// four lock-on brackets around the target, searches again when the target is
// lost, and after its life time falls to the sea, still homing, and splashes.
//
// Kind 0 turns at pi/2 rad/s, kind 1 at pi; kind 2 turns faster and slows
// down the further its target lies off its heading.
//
// The missile keeps its own position, heading and speed; the base sprite is
// only what is drawn (its own speed stays 0, so MovingSprite::Move only runs
// the fall). A missile never registers in the collision grid: it keeps the
// cell it lies in.
#include "world/sprites/BaseSprite.h"
#include "world/sprites/MovingSprite.h"
#include "world/sprites/ProjectileFlight.h"

#include <cstdint>

class Collisions;
class General;
class MissileTargets;
class ParticleList;
class PlayerShip;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Missile : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kTurn = 6.283185307;
    static constexpr double kPi = 3.141592654;
    static constexpr double kHalfPi = 1.570796327;
    static constexpr double kLaunchCone = 0.436332313;     // 25 degrees
    static constexpr double kWideCone = 0.6108652382;      // 35 degrees, kind 2 re-acquiring
    static constexpr double kSearchRangeSquared = 90000.0; // 300 units
    static constexpr double kSmokeInterval = 0.02;
    static constexpr double kFramesPerSecond = 64.0;
    static constexpr double kBracketOffset = 16.0;

    enum FlightState : std::int32_t { Flying = 0, Falling = 1, Done = 2 };
    enum TargetKind : std::int32_t { NoTarget = 0, Aircraft = 1, Blimp = 2, Helicopter = 3, AirMine = 4, Boss = 5 };

    Missile();

    void Clear();
    // Stores general, ship, timer, the target source, splashes, particles and
    // grid (false at the first null one) and binds the missile and bracket
    // sprites.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                    SpriteImage* bracketImage, MissileTargets* targets, SplashList* splashes,
                    ParticleList* particles, Collisions* grid);
    // False, the missile left inactive, for a null image or before Initialize.
    bool Launch(SpriteImage* image, std::int32_t kind, double x, double y, double speed, double heading,
                double lifeTime, double damage);

    void Update();
    void Draw();
    void DrawShadow();
    // The missile and its lock brackets draw through the view.
    void BindView(const WorldView& view)
    {
        MovingSprite::BindView(view);
        m_brackets.BindView(view);
    }
    const BaseSprite& GetBrackets() const { return m_brackets; }

    // The nearest candidate in the cone (half-angle in radians) around the
    // missile's heading, measured from the aircraft; true when one was found.
    bool AcquireTarget(double cone);
    bool IsTargetValid() const;
    bool IsTargetDestroyed() const;
    // Where the missile homes: a flying aircraft's or the object's position.
    void GetTargetPosition(double& x, double& y) const;
    // Where its lock-on brackets go: the target's own position, also while
    // an aircraft target is dying; false without a target or a position.
    bool GetBracketPosition(double& x, double& y) const;

    // ---- what the hit passes and the list read ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    void Deactivate() { m_isActive = 0; }
    double GetX() const { return m_flight.posX; }
    double GetY() const { return m_flight.posY; }
    double GetDamage() const { return m_flight.damage; }
    double GetVelocityX() const;
    double GetVelocityY() const;
    std::int16_t GetCellX() const { return m_flight.cellX; }
    std::int16_t GetCellY() const { return m_flight.cellY; }
    bool IsLockedOn() const { return m_flight.locked != 0; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetKind() const { return m_flight.kind; }
    std::int32_t GetFlightState() const { return m_flight.flightState; }
    double GetMissileSpeed() const { return m_flight.speed; }
    double GetMissileHeading() const { return m_flight.heading; }
    double GetExpiryTime() const { return m_flight.expiryTime; }
    double GetLastSmokeTime() const { return m_flight.lastSmokeTime; }
    double GetFramePosition() const { return m_flight.framePosition; }
    std::int32_t GetTargetKind() const { return m_flight.targetKind; }
    std::int32_t GetTargetIndex() const { return m_flight.targetIndex; }
    std::int32_t GetTargetAircraft() const { return m_flight.targetAircraft; }
    const MovingSprite& GetSprite() const { return *this; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Steer(double dt);

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    MissileTargets* m_targets = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_particles = nullptr;
    Collisions* m_grid = nullptr;
    BaseSprite m_brackets;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight : ProjectileFlight {
        std::int32_t kind = 0;
        std::int32_t flightState = Done;
        double fullSpeedProduct = 0.0;
        double lastSmokeTime = 0.0;
        double damage = 0.0;
        std::int32_t targetKind = NoTarget;
        std::int32_t targetIndex = 0; // formation slot, or the object's slot
        std::int32_t targetAircraft = 0; // the aircraft's slot within its formation
        std::uint8_t locked = 0;
    };
    Flight m_flight;
};
