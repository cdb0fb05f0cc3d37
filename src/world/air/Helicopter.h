#pragma once
// An enemy helicopter of the late levels. It wanders in timed turns: the body
// swings round first and the course follows at a third of the rate, so the
// craft slews sideways through every turn. Its rotors spin on their own
// sprites (the Chinook has two), it fires aimed enemy bullets and enemy
// missiles while the player aircraft flies within the 300-unit box around
// it, smokes once damaged and, shot down, spins and slows for half a second
// while it fades.
//
// States: 0 flying, 1 dying, 2 gone (inactive). Kinds: 0 Apache, 1 Cobra,
// 2 Stallion, 3 Chinook.
#include "world/sprites/MovingSprite.h"
#include "world/sprites/SpinningObject.h"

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

class Helicopter : public MovingSprite {
public:
    static constexpr std::int32_t kKinds = 4;
    static constexpr std::int32_t kChinook = 3;
    static constexpr double kAltitude = 32.0;
    static constexpr double kCourseRatio = 0.3333;
    static constexpr double kSmokeInterval = 0.05;
    static constexpr double kDyingTime = 0.5;
    static constexpr double kDyingSpin = 12.5664;
    static constexpr double kDyingDeceleration = 300.0;
    static constexpr double kFireBox = 300.0;
    static constexpr double kTurn = 6.283185307;

    enum State : std::int32_t { Flying = 0, Dying = 1, Gone = 2 };

    // The list's tuning, shared by every helicopter of the level (bearing
    // changes in radians, times in seconds).
    struct Parameters {
        double minimumVelocity = 0.0;
        double maximumVelocity = 0.0;
        double minimumTurnTime = 0.0;
        double maximumTurnTime = 0.0;
        double minimumBearingChange = 0.0;
        double maximumBearingChange = 0.0;
        double courseRatio = kCourseRatio;
        double minimumTurnDelay = 0.0;
        double maximumTurnDelay = 0.0;
        double minimumInitialBulletTime = 0.0;
        double maximumInitialBulletTime = 0.0;
        double minimumReloadBulletTime = 0.0;
        double maximumReloadBulletTime = 0.0;
        double minimumInitialMissileTime = 0.0;
        double maximumInitialMissileTime = 0.0;
        double minimumReloadMissileTime = 0.0;
        double maximumReloadMissileTime = 0.0;
        double shields = 0.0;
    };

    // What a kind is made of.
    struct KindRecord {
        double rotor1Offset;
        double rotor2Offset;
        double rotor1Spin;
        double hitRadiusSquared;
        std::int32_t bulletKind;
    };
    static const KindRecord kKindTable[kKinds];

    Helicopter();

    void Clear();
    // False at the first null collaborator, in argument order.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                    EnemyMissileList* enemyMissiles, ExplosionList* airExplosions, DebrisList* debris,
                    ParticleList* airParticles, AuraList* airAuras, Collisions* grid, const Parameters* parameters,
                    std::uint16_t index);
    // Starts one helicopter of the kind at (x, y) flying at speed along
    // heading; two shared draws (the rotors' angles). False for a kind
    // outside 0..3, a null image or before Initialize.
    bool Start(std::int32_t kind, SpriteImage* bodyImage, SpriteImage* rotorImage, double x, double y, double speed,
               double heading);

    void Update();
    void Draw();
    void DrawShadow();
    void FireGun();
    void FireMissile();

    // Shot down by this hit (false once dying, and for a hit it survives).
    bool TakeDamage(double amount);

    // ---- what the collision checks, missiles, radar and drones read ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    // The state: non-zero once shot down.
    std::int32_t IsDestroyed() const { return m_flight.state; }
    double GetHitRadiusSquared() const { return m_flight.hitRadiusSquared; }
    double GetBoxSize() const { return m_flight.halfWidth; }
    double GetRamDamageToShip() const { return m_flight.ramDamageToShip; }
    double GetRamDamageToHelicopter() const { return m_flight.ramDamageToSelf; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetState() const { return m_flight.state; }
    std::int32_t GetKind() const { return m_flight.kind; }
    std::uint16_t GetIndex() const { return m_index; }
    double GetHalfHeight() const { return m_flight.halfHeight; }
    double GetShields() const { return m_flight.shields; }
    double GetMaxShields() const { return m_flight.maxShields; }
    double GetDyingStart() const { return m_flight.dyingStart; }
    double GetLastSmoke() const { return m_flight.lastSmoke; }
    double GetHeliX() const { return m_flight.posX; }
    double GetHeliY() const { return m_flight.posY; }
    double GetHeliSpeed() const { return m_flight.heliSpeed; }
    double GetTurnBase() const { return m_flight.turnBase; }
    double GetBodyHeading() const { return m_flight.bodyHeading; }
    double GetCourseHeading() const { return m_flight.courseHeading; }
    double GetBearingChange() const { return m_flight.bearingChange; }
    double GetBodyTurned() const { return m_flight.bodyTurned; }
    double GetCourseTurned() const { return m_flight.courseTurned; }
    double GetBodyTurnRate() const { return m_flight.bodyTurnRate; }
    double GetCourseTurnRate() const { return m_flight.courseTurnRate; }
    double GetNextTurn() const { return m_flight.nextTurn; }
    double GetNextGunShot() const { return m_flight.nextGunShot; }
    double GetNextMissileShot() const { return m_flight.nextMissileShot; }
    double GetFade() const { return m_flight.fade; }
    const SpinningObject& GetRotor1() const { return m_rotor1; }
    const SpinningObject& GetRotor2() const { return m_rotor2; }
    bool HasSecondRotor() const { return m_flight.kind == kChinook; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Turn(double now, double dt);
    void Smoke(double now);
    void Die(double now, double dt);
    void PlaceRotors();
    // True while the aircraft flies within the fire box.
    bool InFireWindow() const;

    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_bodyImage = nullptr;
    SpriteImage* m_rotorImage = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ExplosionList* m_airExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_airParticles = nullptr;
    AuraList* m_airAuras = nullptr;
    Collisions* m_grid = nullptr;
    const Parameters* m_parameters = nullptr;
    SpinningObject m_rotor1;
    SpinningObject m_rotor2;
    std::uint16_t m_index = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::int32_t kind = 0;
        std::int32_t state = Flying;
        double shields = 0.0;
        double maxShields = 0.0;
        double ramDamageToShip = 0.0;
        double ramDamageToSelf = 0.0;
        double dyingStart = 0.0;
        double lastSmoke = 0.0;
        double posX = 0.0;
        double posY = 0.0;
        double heliSpeed = 0.0;
        double turnBase = 0.0;
        double bodyHeading = 0.0;
        double courseHeading = 0.0;
        double bearingChange = 0.0;
        double bodyTurned = 0.0;
        double courseTurned = 0.0;
        double bodyTurnRate = 0.0;
        double courseTurnRate = 0.0;
        double nextTurn = 0.0;
        double rotor1Offset = 0.0;
        double rotor1Dx = 0.0;
        double rotor1Dy = 0.0;
        double rotor2Offset = 0.0;
        double rotor2Dx = 0.0;
        double rotor2Dy = 0.0;
        double nextGunShot = 0.0;
        double nextMissileShot = 0.0;
        double hitRadiusSquared = 0.0;
        double fade = 0.0;
    };
    Flight m_flight;
};
