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
    std::int32_t GetState() const { return m_state; }
    std::int32_t GetKind() const { return m_kind; }
    double GetX() const { return m_lastX; }
    double GetY() const { return m_lastY; }
    double GetHeading() const { return m_planeHeading; }
    double GetHitRadiusSquared() const { return m_hitRadiusSquared; }
    double GetImageHalfWidth() const { return m_halfWidth; }
    double GetImageHalfHeight() const { return m_halfHeight; }
    double GetRamDamageToShip() const { return m_ramDamageToShip; }
    double GetRamDamageToPlane() const { return m_ramDamageToPlane; }
    double GetShields() const { return m_shields; }
    double GetMaxShields() const { return m_maxShields; }
    double GetLastSmokeTime() const { return m_lastSmokeTime; }
    double GetDyingStart() const { return m_dyingStart; }
    double GetDyingEnd() const { return m_dyingEnd; }
    double GetDyingVelocityX() const { return m_dyingVelocityX; }
    double GetDyingVelocityY() const { return m_dyingVelocityY; }
    double GetFlightVelocityX() const { return m_flightVelocityX; }
    double GetFlightVelocityY() const { return m_flightVelocityY; }
    double GetFade() const { return m_fade; }
    double GetGridX() const { return m_gridX; }
    double GetGridY() const { return m_gridY; }
    std::int16_t GetFormationIndex() const { return m_formationIndex; }
    std::int16_t GetMemberIndex() const { return m_memberIndex; }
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
    std::int32_t m_state = Gone;
    std::int32_t m_kind = 0;
    std::int16_t m_formationIndex = 0;
    std::int16_t m_memberIndex = 0;
    double m_shields = 0.0;
    double m_maxShields = 0.0;
    double m_ramDamageToShip = 0.0;
    double m_ramDamageToPlane = 0.0;
    double m_lastSmokeTime = 0.0;
    double m_dyingStart = 0.0;
    double m_dyingEnd = 0.0;
    double m_planeX = 0.0;
    double m_planeY = 0.0;
    double m_lastX = 0.0;
    double m_lastY = 0.0;
    double m_dyingVelocityX = 0.0;
    double m_dyingVelocityY = 0.0;
    double m_flightVelocityX = 0.0;
    double m_flightVelocityY = 0.0;
    double m_gridX = 0.0;
    double m_gridY = 0.0;
    double m_planeHeading = 0.0;
    double m_hitRadiusSquared = 0.0;
    double m_halfWidth = 0.0;
    double m_halfHeight = 0.0;
    double m_fade = 0.0;
    Random m_random;
};
