#pragma once
// An enemy blimp of the middle levels: it drifts in slow timed turns, fires
// aimed enemy bullets while the player aircraft flies within the 300-unit
// box around it, smokes once damaged (from a second point ahead as well
// below half shields) and, shot down, slows and fades for 0.75 s. Its hit
// area is three circles strung along its heading.
//
// States: 0 flying, 1 dying, 2 gone (inactive at its next update). Kinds:
// 0 Fat, 1 Slim.
#include "world/air/CraftParameters.h"
#include "world/air/LargeCraft.h"

#include <cstdint>

class Blimp : public LargeCraft {
public:
    static constexpr std::int32_t kKinds = 2;
    static constexpr std::int32_t kFat = 0;
    static constexpr std::int32_t kSlim = 1;
    static constexpr double kSmokeInterval = 0.07;
    static constexpr double kDyingTime = 0.75;

    // The list's tuning, shared by every blimp of the level: the tuning both
    // large craft read.
    using Parameters = CraftParameters;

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

    // ---- what the collision checks, missiles, radar and drones read ----
    double GetHeading() const { return m_flight.blimpHeading; }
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
    double GetRamDamageToBlimp() const { return m_craft.ramDamageToSelf; }

    // ---- state readers (tests, the world hash) ----
    double GetBlimpX() const { return m_craft.posX; }
    double GetBlimpY() const { return m_craft.posY; }
    double GetBlimpSpeed() const { return m_craft.speed; }
    double GetTurnRate() const { return m_flight.turnRate; }
    double GetTurnEnd() const { return m_flight.turnEnd; }
    double GetNextTurn() const { return m_flight.nextTurn; }
    double GetNextShot() const { return m_flight.nextShot; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Turn(double now, double dt);
    void Smoke(double now);

    SpriteImage* m_blimpImage = nullptr;
    const Parameters* m_parameters = nullptr;
    // What one flight changes besides the craft's own; each start begins
    // from a fresh one.
    struct Flight {
        double blimpHeading = 0.0;
        double turnRate = 0.0;
        double hitRadiusSquared[3] = {};
        double hitOffset[3] = {};
        double turnEnd = 0.0;
        double nextTurn = 0.0;
        double nextShot = 0.0;
    };
    Flight m_flight;
};
