#pragma once
// What the boss and the time sifter do alike: the collaborators they are set
// up with (and the log of a missing one), the level's speed, turret timing
// and shields, the start at the far corner of the world with a random speed
// and heading, the cruise on their steering, the dying half second, the
// look-out for the player aircraft, the hit circles in the hull's frame,
// the damage to the hull and the hull's part of their hashes. Each keeps
// its own turrets, launch points, craters and grid registration.
//
// States: 0 set up, 1 alive, 2 dying (0.5 s), 3 gone.
#include "game/ParameterTables.h"
#include "world/boss/BossWeapon.h"
#include "world/boss/CraftSteering.h"
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class AuraList;
class BossProjectileList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class EnemyMissileList;
class ExplosionList;
class General;
class MessageList;
class ParticleList;
class PlayerShip;
class SoundEffects;
class VideoTimer;
class WorldHash;
struct HitCircle;

class BossCraft : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kRangeSquared = 90000.0;
    static constexpr double kDyingTime = 0.5;
    static constexpr int kWeaponSlots = 36;

    enum State : std::int32_t { SetUp = 0, Alive = 1, Dying = 2, Gone = 3 };

    // Where the level's values come from.
    struct ParameterIds {
        RealParam minimumVelocity;
        RealParam maximumVelocity;
        RealParam minimumInitialBulletTime;
        RealParam maximumInitialBulletTime;
        RealParam minimumReloadBulletTime;
        RealParam maximumReloadBulletTime;
        RealParam shields;
    };

    void Kill();

    bool IsInitialized() const { return m_initialized != 0; }
    bool IsActive() const { return m_hull.active != 0; }
    bool IsStarted() const { return m_hull.started != 0; }
    bool IsPlayerInRange() const { return m_hull.playerInRange != 0; }
    bool IsRangeAlertShown() const { return m_hull.rangeAlertShown != 0; }
    void SetRangeAlertShown() { m_hull.rangeAlertShown = 1; }
    std::int32_t GetState() const { return m_hull.state; }
    double GetHeading() const { return m_hull.heading; }
    // The box half-size of the hit tests.
    double GetBoxSize() const { return m_halfWidth; }

    // The rest of the replayed state, for the world hash and the tests.
    std::int32_t GetWeaponCount() const { return m_hull.weaponCount; }
    double GetHeadingSine() const { return m_hull.sinH; }
    double GetHeadingCosine() const { return m_hull.cosH; }
    const CraftSteering& GetSteering() const { return m_hull.steering; }
    double GetShields() const { return m_hull.shields; }
    double GetMaxShields() const { return m_hull.maxShields; }
    double GetDeathTime() const { return m_hull.deathTime; }
    double GetFade() const { return m_hull.fade; }
    const TurretTiming& GetTiming() const { return m_timing; }
    // Puts the craft at (x, y) along heading (the tests' scenes).
    void Place(double x, double y, double heading);

protected:
    BossCraft() = default;

    // Logs "<name> was NULL so <craft> initialization failed!" for a null p.
    static bool Missing(const void* p, const char* name, const char* craft);

    // The hull's level state as before a first level, the collaborators
    // null, the sprite at the origin.
    void ResetHull();
    // The general, aircraft and timer, checked in this order.
    bool LinkFrame(General* general, PlayerShip* ship, VideoTimer* timer, const char* craft);
    // The lists, collision grid, messages and sounds, checked in this order.
    bool LinkLists(EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* explosions,
                   DebrisList* debris, ParticleList* particles, AuraList* auras, Collisions* collisions,
                   BossProjectileList* projectiles, MessageList* messages, std::uint16_t soundList,
                   SoundEffects* sounds, const char* craft);
    // The level's speeds, turret timing and shields.
    void ReadParameters(const ParameterIds& ids);

    // Alive at the far corner from the aircraft, with a random speed and
    // heading (two shared draws), its steering and look-out fresh.
    void Launch();
    // The message at the aircraft, the sprite placed, started.
    void Announce(int message);

    // The step's times and the heading's sine and cosine; false for a craft
    // not set up or not active.
    bool BeginStep(double& now, double& dt);
    // Alive: on along the heading, which the steering turns.
    void Cruise(double dt, double targetLow, double targetHigh, double accelerationLow, double accelerationHigh);
    // Dying: slowing down while it fades; gone and inactive after 0.5 s.
    void FadeOut(double now, double dt);
    // The position folded into the world and the sprite placed.
    void Settle();
    // The sprite where the hull is, turned to its heading.
    void CopyToSprite();
    // True while the aircraft flies within range and the hull has circles.
    bool IsShipInRange(double shipX, double shipY) const;
    // The first time the aircraft comes near, in range and the alert due.
    void WatchFor(double shipX, double shipY);
    // Circle i of the hull in the world (not wrapped).
    bool HullCircle(std::int16_t i, double& x, double& y, double& r, double& r2) const;
    // Shields worn down; true, dying from now, when they run out.
    bool Wear(double amount);

    // The hull, faded while dying; false when nothing is drawn.
    bool DrawHull();
    void DrawHullShadow();

    // State, active and started.
    void HashHead(WorldHash& h) const;
    // Position, heading, its sine and cosine, speed, steering, shields and
    // death time.
    void HashMotion(WorldHash& h) const;

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    double m_halfWidth = 0.0;
    double m_halfHeight = 0.0;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ExplosionList* m_airExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_airParticles = nullptr;
    AuraList* m_airAuras = nullptr;
    Collisions* m_collisions = nullptr;
    BossProjectileList* m_projectiles = nullptr;
    MessageList* m_messages = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;

    // What one level's hull does: reset whole by ResetHull, which every
    // level's Initialize runs first, so nothing of an earlier craft reaches
    // the next level, which its replay would not have.
    struct Hull {
        std::uint8_t active = 0;
        std::int32_t state = Alive;
        std::int32_t weaponCount = 0;
        std::int32_t hitCircleCount = 0;
        const HitCircle* hitCircles = nullptr;
        double posX = 0.0;
        double posY = 0.0;
        double speed = 0.0;
        double heading = 0.0;
        double sinH = 0.0;
        double cosH = 1.0;
        CraftSteering steering;
        double rangeSquared = kRangeSquared;
        double shields = 0.0;
        double maxShields = 0.0;
        double deathTime = 0.0;
        double fade = 0.0;
        std::uint8_t started = 0;
        std::uint8_t playerInRange = 0;
        std::uint8_t rangeAlertShown = 0;
    };
    Hull m_hull;

    // The level's parameters, read again by every level's Initialize.
    double m_minimumVelocity = 0.0;
    double m_maximumVelocity = 0.0;
    TurretTiming m_timing;
};
