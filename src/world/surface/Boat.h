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
class WorldHash;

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
    std::int32_t GetKind() const { return m_flight.kind; }
    std::int32_t GetState() const { return m_flight.state; }
    double GetBoatX() const { return m_flight.boatX; }
    double GetBoatY() const { return m_flight.boatY; }
    double GetHeading() const { return m_flight.boatHeading; }
    double GetBoatSpeed() const { return m_flight.boatSpeed; }
    double GetBaseSpeed() const { return m_flight.baseSpeed; }
    double GetMaximumYawRate() const { return m_flight.maximumYawRate; }
    double GetTurnRate() const { return m_flight.turnRate; }
    double GetBoxSize() const { return m_flight.halfLength; }
    double GetHitOffset1() const { return m_flight.hitOffset[0]; }
    double GetHitOffset2() const { return m_flight.hitOffset[1]; }
    double GetHitOffset3() const { return m_flight.hitOffset[2]; }
    double GetHitRadius1Squared() const { return m_flight.hitRadiusSquared[0]; }
    double GetHitRadius2Squared() const { return m_flight.hitRadiusSquared[1]; }
    double GetHitRadius3Squared() const { return m_flight.hitRadiusSquared[2]; }
    double GetShields() const { return m_flight.shields; }
    double GetMaxShields() const { return m_flight.maxShields; }
    double GetDyingStart() const { return m_flight.dyingStart; }
    double GetLastSmoke() const { return m_flight.lastSmoke; }
    double GetNextWake() const { return m_flight.nextWake; }
    double GetNextGunShot() const { return m_flight.nextGunShot; }
    double GetNextMissileShot() const { return m_flight.nextMissileShot; }
    double GetFade() const { return m_flight.fade; }
    double GetSteeringDirection() const { return m_flight.steeringDirection; }
    double GetSteeringStrength() const { return m_flight.steeringStrength; }
    std::uint16_t GetIndex() const { return m_index; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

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
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ExplosionList* m_groundExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_groundParticles = nullptr;
    AuraList* m_groundAuras = nullptr;
    Collisions* m_collisions = nullptr;
    const BoatParameters* m_parameters = nullptr;
    std::uint16_t m_index = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::int32_t kind = 0;
        std::int32_t state = Sailing;
        double shields = 0.0;
        double maxShields = 0.0;
        double dyingStart = 0.0;
        double lastSmoke = 0.0;
        double boatX = 0.0;
        double boatY = 0.0;
        double boatSpeed = 0.0;
        double baseSpeed = 0.0;
        double boatHeading = 0.0;
        double turnRate = 0.0;
        double maximumYawRate = 0.0;
        double hitRadiusSquared[3] = {};
        double hitOffset[3] = {};
        double nextGunShot = 0.0;
        double nextMissileShot = 0.0;
        double nextWake = 0.0;
        double halfLength = 0.0;
        double fade = 0.0;
        double steeringDirection = 0.0;
        double steeringStrength = 0.0;
    };
    Flight m_flight;
};
