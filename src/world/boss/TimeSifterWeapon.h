#pragma once
// One of the time sifter's fifteen turrets: a small gun that fires bullets
// or a large launcher that throws projectiles of a random kind, each from
// two barrels that fire alternately at random and recoil. It turns towards
// the aircraft at a quarter turn per second and fires while it points within
// 10 degrees, on the time sifter's bullet timing. Only bombs hurt it.
//
// States: 1 alive, 2 destroyed.
#include "world/sprites/BaseSprite.h"
#include "world/boss/BossWeapon.h"

#include <array>
#include <cstdint>

class BossProjectileList;
class Collisions;
class EnemyBulletList;
class EnemyMissileList;
class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SpriteImage;
class VideoTimer;
class WorldHash;

class TimeSifterWeapon : public BaseSprite {
public:
    static constexpr double kRangeSquared = 90000.0;
    static constexpr double kTurnRate = 1.570796327;
    static constexpr double kFireCone = 0.1745329252;
    static constexpr double kDamagedSmokeInterval = 0.15;
    static constexpr double kDestroyedSmokeInterval = 0.2;

    enum Kind : std::int32_t { SmallGun = 0, LargeLauncher = 1 };
    enum State : std::int32_t { Alive = 1, Destroyed = 2 };

    // The constants of a kind.
    struct KindRecord {
        double lateral;       // barrels at -lateral and +lateral
        double basePoint;     // ahead of the turret centre, for drawing
        double muzzleAhead;   // the muzzle (+-lateral, muzzleAhead)
        double restSlide;
        double recoiledSlide;
        double recoilSpeed;
        double returnSpeed;
        double shieldFactor;
        double hitRadius;
        std::int16_t debrisKind;
    };
    static const std::array<KindRecord, 2> kKinds;

    TimeSifterWeapon();

    void Clear();
    // enemyBullets is the boss bullet list.
    bool Start(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* liveImages,
               SpriteImage* barrelImages, SpriteImage* deadImages, EnemyBulletList* enemyBullets,
               EnemyMissileList* enemyMissiles, BossProjectileList* projectiles,
               ParticleList* particles, Collisions* collisions, std::uint16_t soundList, SoundEffects* sounds,
               const TurretTiming* timing, std::uint16_t index, std::int32_t kind, double dx, double dy);
    void Update(double hullX, double hullY, double hullHeading, double sinH, double cosH);
    void Draw();

    // Below 0 (exactly 0 still lives): destroyed, with the dead image.
    bool TakeDamage(double amount);

    void SetPresent(bool present) { m_level.present = present ? 1 : 0; }
    bool IsPresent() const { return m_level.present != 0; }
    std::int32_t GetKind() const { return m_level.kind; }
    std::int32_t GetState() const { return m_level.state; }
    double GetWorldX() const { return m_level.worldX; }
    double GetWorldY() const { return m_level.worldY; }
    double GetHitRadius() const { return m_level.hitRadius; }
    double GetHitRadiusSquared() const { return m_level.hitRadiusSquared; }
    std::int16_t GetDebrisKind() const { return m_level.debrisKind; }
    double GetShields() const { return m_level.shields; }
    double GetMaxShields() const { return m_level.maxShields; }
    double GetFacing() const { return m_level.facing; }
    void SetFacing(double facing) { m_level.facing = facing; }
    double GetLastSmokeTime() const { return m_level.lastSmokeTime; }
    double GetNextShotTime() const { return m_level.nextShotTime; }
    double GetSlide(int barrel) const { return m_level.slide[static_cast<std::size_t>(barrel)]; }
    bool IsRecoiling(int barrel) const { return m_level.recoiling[static_cast<std::size_t>(barrel)] != 0; }
    bool IsReturning(int barrel) const { return m_level.returning[static_cast<std::size_t>(barrel)] != 0; }
    std::uint32_t GetShotsTried() const { return m_level.shotsTried; }
    // In use, state, shields, facing, the timers and both barrels, for the
    // world hash.
    void HashInto(WorldHash& h) const;

private:
    void Fire(double now);
    void MoveBarrels(double dt);
    void Smoke(double now, double interval);

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_liveImages = nullptr;
    SpriteImage* m_barrelImages = nullptr;
    SpriteImage* m_deadImages = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    BossProjectileList* m_projectiles = nullptr;
    ParticleList* m_particles = nullptr;
    Collisions* m_collisions = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    const TurretTiming* m_timing = nullptr;

    // What one time sifter's turret does: reset whole by every Start, as
    // the level's time sifter starts.
    struct Level {
        std::int32_t kind = SmallGun;
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::uint8_t present = 0;
        std::int32_t state = Alive;
        std::uint16_t index = 0;
        double worldX = 0.0;
        double worldY = 0.0;
        double dx = 0.0;
        double dy = 0.0;
        std::array<double, 2> lateral = {0.0, 0.0};
        std::array<double, 2> slide = {0.0, 0.0};
        std::array<std::uint8_t, 2> returning = {0, 0};
        std::array<std::uint8_t, 2> recoiling = {0, 0};
        double facing = 0.0;
        double lastSmokeTime = 0.0;
        double nextShotTime = 0.0;
        double rangeSquared = kRangeSquared;
        double shields = 0.0;
        double maxShields = 0.0;
        double hitRadius = 0.0;
        double hitRadiusSquared = 0.0;
        std::int16_t debrisKind = 0;
        std::uint32_t shotsTried = 0;
    };
    Level m_level;
};
