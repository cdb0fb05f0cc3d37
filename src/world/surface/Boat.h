#pragma once
// An enemy boat on the water at altitude 4: it sails straight at its own
// speed, leaves a wake at its stern, turns only when its list steers it away
// from islands, platforms and other boats, fires aimed bullets and missiles
// at the aircraft's commanded position while it is near, smokes once damaged
// and, bombed to zero shields or below, stops and fades for half a second.
// Kinds: 0 Small, 1 Medium, 2 Large (armed), 3 Sail (unarmed).
//
// States: 0 sailing, 1 sinking, 2 gone.
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class AuraList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class EnemyMissileList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;

// The level's boat tuning, shared by every boat of the list.
struct BoatParameters {
    double minimumVelocity = 0.0;
    double maximumVelocity = 0.0;
    double minimumYawRate = 0.0;
    double maximumYawRate = 0.0;
    double minimumInitialBulletTime = 0.0;
    double maximumInitialBulletTime = 0.0;
    double minimumReloadBulletTime = 0.0;
    double maximumReloadBulletTime = 0.0;
    double minimumInitialMissileTime = 0.0;
    double maximumInitialMissileTime = 0.0;
    double minimumReloadMissileTime = 0.0;
    double maximumReloadMissileTime = 0.0;
    double shields[4] = {}; // by kind
};

class Boat : public MovingSprite {
public:
    static constexpr std::int32_t kKinds = 4;
    static constexpr std::int32_t kSail = 3;
    static constexpr double kAltitude = 4.0;
    static constexpr double kSinkTime = 0.5;
    static constexpr double kWakeInterval = 0.15;
    static constexpr double kSmokeInterval = 0.1;
    static constexpr double kFiringBox = 300.0;
    static constexpr std::int32_t kBulletKind = 6;
    static constexpr std::uint16_t kCollisionKind = 32;
    static constexpr double kFullTurn = 6.283185307;

    enum State : std::int32_t { Sailing = 0, Sinking = 1, Gone = 2 };
    // Steering commands: 1 turns to lower headings, 2 to higher ones.
    enum Command : std::int32_t { Straight = 0, TurnDown = 1, TurnUp = 2 };

    Boat();

    void Clear();
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                    EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions, DebrisList* debris,
                    ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions,
                    const BoatParameters* parameters, std::uint16_t index);
    // Sailing at (x, y) along heading at a speed and turn rate drawn from the
    // parameters (speed, sign, rate); false for a null image or a kind
    // outside 0..3.
    bool Start(std::int32_t kind, SpriteImage* image, double x, double y, double heading);
    void Update(std::int32_t command, double steeringDirection, double steeringStrength);
    void Draw();
    void DrawShadow();

    // True when this hit sank it (shields at 0 or below); nothing unless sailing.
    bool TakeDamage(double amount);

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    std::int32_t GetKind() const { return m_kind; }
    std::int32_t GetState() const { return m_state; }
    double GetBoatX() const { return m_boatX; }
    double GetBoatY() const { return m_boatY; }
    double GetHeading() const { return m_boatHeading; }
    double GetBoatSpeed() const { return m_boatSpeed; }
    double GetBaseSpeed() const { return m_baseSpeed; }
    double GetMaximumYawRate() const { return m_maximumYawRate; }
    double GetTurnRate() const { return m_turnRate; }
    double GetBoxSize() const { return m_halfLength; }
    double GetHitOffset1() const { return m_hitOffset[0]; }
    double GetHitOffset2() const { return m_hitOffset[1]; }
    double GetHitOffset3() const { return m_hitOffset[2]; }
    double GetHitRadius1Squared() const { return m_hitRadiusSquared[0]; }
    double GetHitRadius2Squared() const { return m_hitRadiusSquared[1]; }
    double GetHitRadius3Squared() const { return m_hitRadiusSquared[2]; }
    double GetShields() const { return m_shields; }
    double GetMaxShields() const { return m_maxShields; }
    double GetDyingStart() const { return m_dyingStart; }
    double GetLastSmoke() const { return m_lastSmoke; }
    double GetNextWake() const { return m_nextWake; }
    double GetNextGunShot() const { return m_nextGunShot; }
    double GetNextMissileShot() const { return m_nextMissileShot; }
    double GetFade() const { return m_fade; }
    double GetSteeringDirection() const { return m_steeringDirection; }
    double GetSteeringStrength() const { return m_steeringStrength; }
    std::uint16_t GetIndex() const { return m_index; }

private:
    void FireGun(double now);
    void FireMissile(double now);
    bool AircraftInRange() const;
    bool WeaponDue(double now, double& nextShot, double minimumInitial, double maximumInitial) const;

    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_boatImage = nullptr;
    double m_halfWidth = 0.0;
    double m_halfHeight = 0.0;
    std::int32_t m_kind = 0;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ExplosionList* m_groundExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_groundParticles = nullptr;
    AuraList* m_groundAuras = nullptr;
    Collisions* m_collisions = nullptr;
    const BoatParameters* m_parameters = nullptr;
    std::int32_t m_state = Sailing;
    std::uint16_t m_index = 0;
    double m_shields = 0.0;
    double m_maxShields = 0.0;
    double m_dyingStart = 0.0;
    double m_lastSmoke = 0.0;
    double m_boatX = 0.0;
    double m_boatY = 0.0;
    double m_boatSpeed = 0.0;
    double m_baseSpeed = 0.0;
    double m_boatHeading = 0.0;
    double m_turnRate = 0.0;
    double m_maximumYawRate = 0.0;
    double m_hitRadiusSquared[3] = {};
    double m_hitOffset[3] = {};
    double m_nextGunShot = 0.0;
    double m_nextMissileShot = 0.0;
    double m_nextWake = 0.0;
    double m_halfLength = 0.0;
    double m_fade = 0.0;
    double m_steeringDirection = 0.0;
    double m_steeringStrength = 0.0;
};
