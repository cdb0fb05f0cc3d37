#pragma once
// One aircraft of an enemy formation. It does not steer: every step its
// formation hands it the reference point, heading, turn radius and speed, and
// the plane takes its grid slot (gx across the course, gy along it, 32 units
// a step), the heading of its arc, enters the collision grid and, once
// damaged, trails smoke and fire. Shot down it dies for 0.3 s, drifting to a
// stop while it fades, and is then gone.
//
// States: 0 flying, 1 dying, 2 gone. Kinds 0..4 (the formation's member kinds).
#include "platform/Random.h"
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class Collisions;
class DebrisList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

class EnemyPlane : public MovingSprite {
public:
    static constexpr std::int32_t kKinds = 5;
    static constexpr double kDyingTime = 0.3;
    static constexpr double kSmokeInterval = 0.07;
    static constexpr double kGridStep = 32.0;
    static constexpr std::uint16_t kCollisionKind = 2;

    enum State : std::int32_t { Flying = 0, Dying = 1, Gone = 2 };

    EnemyPlane();

    void Clear();
    // False at the first null collaborator, a failed sprite set-up or a kind
    // outside 0..4 (the kind is then 0).
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                    ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                    Collisions* grid, std::int32_t kind, std::int16_t formationIndex, std::int16_t memberIndex,
                    double shields, double gridX, double gridY, double hitRadiusSquared, std::int32_t altitude);

    // One step on the formation's reference point (x, y), heading, turn
    // radius and speed.
    void Update(double referenceX, double referenceY, double heading, double turnRadius, double speed);
    void Draw();
    void DrawShadow();

    // True when this hit shoots the plane down (shields below 0).
    bool TakeDamage(double amount);
    // Clearing also makes the plane gone.
    void SetActive(bool active);
    // Kinds outside 0..4 are refused (false, nothing changes).
    bool SetKind(std::int32_t kind);
    // A null image changes nothing.
    void SetImage(SpriteImage* image);

    // The heading of the member at grid (gx, gy) on an arc of turn radius r
    // around a formation heading h: h + 32 gy / (r - 32 gx), folded once.
    // A quotient that is not finite (r = 32 gx) leaves h.
    static double ArcHeading(double h, double gx, double gy, double r);

    bool IsAlive() const { return m_isActive != 0; }
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    std::int32_t GetState() const { return m_flight.state; }
    std::int32_t GetKind() const { return m_flight.kind; }
    double GetX() const { return m_flight.lastX; }
    double GetY() const { return m_flight.lastY; }
    double GetHeading() const { return m_flight.planeHeading; }
    double GetHitRadiusSquared() const { return m_flight.hitRadiusSquared; }
    double GetImageHalfWidth() const { return m_flight.halfWidth; }
    double GetImageHalfHeight() const { return m_flight.halfHeight; }
    double GetRamDamageToShip() const { return m_flight.ramDamageToShip; }
    double GetRamDamageToPlane() const { return m_flight.ramDamageToPlane; }
    double GetShields() const { return m_flight.shields; }
    double GetMaxShields() const { return m_flight.maxShields; }
    double GetLastSmokeTime() const { return m_flight.lastSmokeTime; }
    double GetDyingStart() const { return m_flight.dyingStart; }
    double GetDyingEnd() const { return m_flight.dyingEnd; }
    double GetDyingVelocityX() const { return m_flight.dyingVelocityX; }
    double GetDyingVelocityY() const { return m_flight.dyingVelocityY; }
    double GetFlightVelocityX() const { return m_flight.flightVelocityX; }
    double GetFlightVelocityY() const { return m_flight.flightVelocityY; }
    double GetFade() const { return m_flight.fade; }
    double GetGridX() const { return m_flight.gridX; }
    double GetGridY() const { return m_flight.gridY; }
    std::int16_t GetFormationIndex() const { return m_flight.formationIndex; }
    std::int16_t GetMemberIndex() const { return m_flight.memberIndex; }
    SpriteImage* GetPlaneImage() const { return m_planeImage; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void UpdateFlying(double referenceX, double referenceY, double heading, double turnRadius, double speed);
    void UpdateDying();

    std::uint8_t m_isInitialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_planeTimer = nullptr;
    SpriteImage* m_planeImage = nullptr;
    ExplosionList* m_airExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_airParticles = nullptr;
    Collisions* m_grid = nullptr;
    std::uint8_t m_isActive = 0;
    Random m_random;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        std::int32_t state = Gone;
        std::int32_t kind = 0;
        std::int16_t formationIndex = 0;
        std::int16_t memberIndex = 0;
        double shields = 0.0;
        double maxShields = 0.0;
        double ramDamageToShip = 0.0;
        double ramDamageToPlane = 0.0;
        double lastSmokeTime = 0.0;
        double dyingStart = 0.0;
        double dyingEnd = 0.0;
        double planeX = 0.0;
        double planeY = 0.0;
        double lastX = 0.0;
        double lastY = 0.0;
        double dyingVelocityX = 0.0;
        double dyingVelocityY = 0.0;
        double flightVelocityX = 0.0;
        double flightVelocityY = 0.0;
        double gridX = 0.0;
        double gridY = 0.0;
        double planeHeading = 0.0;
        double hitRadiusSquared = 0.0;
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        double fade = 0.0;
    };
    Flight m_flight;
};
