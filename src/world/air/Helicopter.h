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
#include "world/air/CraftParameters.h"
#include "world/air/LargeCraft.h"
#include "world/sprites/SpinningObject.h"

#include <cstdint>

class EnemyMissileList;

class Helicopter : public LargeCraft {
public:
    static constexpr std::int32_t kKinds = 4;
    static constexpr std::int32_t kChinook = 3;
    static constexpr double kCourseRatio = 0.3333;
    static constexpr double kSmokeInterval = 0.05;
    static constexpr double kDyingTime = 0.5;
    static constexpr double kDyingSpin = 12.5664;

    // The list's tuning, shared by every helicopter of the level: the tuning
    // both large craft read, then the course ratio and the missiles' times.
    struct Parameters : CraftParameters {
        double courseRatio = kCourseRatio;
        double minimumInitialMissileTime = 0.0;
        double maximumInitialMissileTime = 0.0;
        double minimumReloadMissileTime = 0.0;
        double maximumReloadMissileTime = 0.0;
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
    // False for a null collaborator (the enemy missiles checked last).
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
    // The body and both rotors draw through the view.
    void BindView(const WorldView& view)
    {
        LargeCraft::BindView(view);
        m_rotor1.BindView(view);
        m_rotor2.BindView(view);
    }
    void FireGun();
    void FireMissile();

    // ---- what the collision checks, missiles, radar and drones read ----
    double GetHitRadiusSquared() const { return m_flight.hitRadiusSquared; }
    double GetRamDamageToHelicopter() const { return m_craft.ramDamageToSelf; }

    // ---- state readers (tests, the world hash) ----
    double GetHeliX() const { return m_craft.posX; }
    double GetHeliY() const { return m_craft.posY; }
    double GetHeliSpeed() const { return m_craft.speed; }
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
    const SpinningObject& GetRotor1() const { return m_rotor1; }
    const SpinningObject& GetRotor2() const { return m_rotor2; }
    bool HasSecondRotor() const { return m_craft.kind == kChinook; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Turn(double now, double dt);
    void Die(double now, double dt);
    void PlaceRotors();

    SpriteImage* m_bodyImage = nullptr;
    SpriteImage* m_rotorImage = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    const Parameters* m_parameters = nullptr;
    SpinningObject m_rotor1;
    SpinningObject m_rotor2;
    // What one flight changes besides the craft's own; each start begins
    // from a fresh one.
    struct Flight {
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
    };
    Flight m_flight;
};
