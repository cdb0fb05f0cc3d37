#pragma once
// An enemy blimp of the middle levels: it drifts in slow timed turns, fires
// aimed enemy bullets while the player aircraft flies within the 300-unit
// box around it, smokes once damaged (from a second point ahead as well
// below half shields) and, shot down, slows and fades for 0.75 s. Its hit
// area is three circles strung along its heading.
//
// States: 0 flying, 1 dying, 2 gone (inactive at its next update). Kinds:
// 0 Fat, 1 Slim.
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class AuraList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Blimp : public MovingSprite {
public:
    static constexpr std::int32_t kKinds = 2;
    static constexpr std::int32_t kFat = 0;
    static constexpr std::int32_t kSlim = 1;
    static constexpr double kAltitude = 32.0;
    static constexpr double kSmokeInterval = 0.07;
    static constexpr double kDyingTime = 0.75;
    static constexpr double kDyingDeceleration = 300.0;
    static constexpr double kFireBox = 300.0;
    static constexpr double kTurn = 6.283185307;

    enum State : std::int32_t { Flying = 0, Dying = 1, Gone = 2 };

    // The list's tuning, shared by every blimp of the level (bearing changes
    // in radians, times in seconds).
    struct Parameters {
        double minimumVelocity = 0.0;
        double maximumVelocity = 0.0;
        double minimumBearingChange = 0.0;
        double maximumBearingChange = 0.0;
        double minimumTurnTime = 0.0;
        double maximumTurnTime = 0.0;
        double minimumTurnDelay = 0.0;
        double maximumTurnDelay = 0.0;
        double minimumInitialBulletTime = 0.0;
        double maximumInitialBulletTime = 0.0;
        double minimumReloadBulletTime = 0.0;
        double maximumReloadBulletTime = 0.0;
        double shields = 0.0;
    };

    // A kind's three hit circles (offset ahead along the heading, radius
    // squared) and the bullets it fires.
    struct KindRecord {
        double offset[3];
        double radiusSquared[3];
        std::int32_t bulletKind;
    };
    static const KindRecord kKindTable[kKinds];

    Blimp();

    void Clear();
    // False at the first null collaborator, in argument order.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                    ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles, AuraList* airAuras,
                    Collisions* grid, const Parameters* parameters, std::uint16_t index);
    // Starts one blimp of the kind at (x, y) drifting at speed along
    // heading; no shared draw. False for a kind outside 0..1, a null image or
    // before Initialize.
    bool Start(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading);

    void Update();
    void Draw();
    void DrawShadow();
    void Fire();

    // Shot down by this hit (false once dying, and for a hit it survives).
    bool TakeDamage(double amount);

    // ---- what the collision checks, missiles, radar and drones read ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    // The state: non-zero once shot down.
    std::int32_t IsDestroyed() const { return m_flight.state; }
    double GetHeading() const { return m_flight.blimpHeading; }
    double GetBoxSize() const { return m_flight.halfWidth; }
    double GetHitOffset1() const { return m_flight.hitOffset[0]; }
    double GetHitOffset2() const { return m_flight.hitOffset[1]; }
    double GetHitOffset3() const { return m_flight.hitOffset[2]; }
    double GetHitRadius1Squared() const { return m_flight.hitRadiusSquared[0]; }
    double GetHitRadius2Squared() const { return m_flight.hitRadiusSquared[1]; }
    double GetHitRadius3Squared() const { return m_flight.hitRadiusSquared[2]; }
    // Circle i (0..2): its centre offset ahead of the sprite's position along
    // the heading (table sine and cosine, not folded into the world) and its
    // radius squared. False for another index.
    bool GetHitCircle(int i, double& x, double& y, double& r2) const;
    double GetRamDamageToShip() const { return m_flight.ramDamageToShip; }
    double GetRamDamageToBlimp() const { return m_flight.ramDamageToSelf; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetState() const { return m_flight.state; }
    std::int32_t GetKind() const { return m_flight.kind; }
    std::uint16_t GetIndex() const { return m_index; }
    double GetHalfHeight() const { return m_flight.halfHeight; }
    double GetShields() const { return m_flight.shields; }
    double GetMaxShields() const { return m_flight.maxShields; }
    double GetDyingStart() const { return m_flight.dyingStart; }
    double GetLastSmoke() const { return m_flight.lastSmoke; }
    double GetBlimpX() const { return m_flight.posX; }
    double GetBlimpY() const { return m_flight.posY; }
    double GetBlimpSpeed() const { return m_flight.blimpSpeed; }
    double GetTurnRate() const { return m_flight.turnRate; }
    double GetTurnEnd() const { return m_flight.turnEnd; }
    double GetNextTurn() const { return m_flight.nextTurn; }
    double GetNextShot() const { return m_flight.nextShot; }
    double GetFade() const { return m_flight.fade; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Turn(double now, double dt);
    void Smoke(double now);
    void Die(double now, double dt);

    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_blimpImage = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    ExplosionList* m_airExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_airParticles = nullptr;
    AuraList* m_airAuras = nullptr;
    Collisions* m_grid = nullptr;
    const Parameters* m_parameters = nullptr;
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
        double blimpSpeed = 0.0;
        double blimpHeading = 0.0;
        double turnRate = 0.0;
        double hitRadiusSquared[3] = {};
        double hitOffset[3] = {};
        double turnEnd = 0.0;
        double nextTurn = 0.0;
        double nextShot = 0.0;
        double fade = 0.0;
    };
    Flight m_flight;
};
