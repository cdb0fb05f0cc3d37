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

    void SetPresent(bool present) { m_present = present ? 1 : 0; }
    bool IsPresent() const { return m_present != 0; }
    std::int32_t GetKind() const { return m_kind; }
    std::int32_t GetState() const { return m_state; }
    double GetWorldX() const { return m_worldX; }
    double GetWorldY() const { return m_worldY; }
    double GetHitRadius() const { return m_hitRadius; }
    double GetHitRadiusSquared() const { return m_hitRadiusSquared; }
    std::int16_t GetDebrisKind() const { return m_debrisKind; }
    double GetShields() const { return m_shields; }
    double GetMaxShields() const { return m_maxShields; }
    double GetFacing() const { return m_facing; }
    void SetFacing(double facing) { m_facing = facing; }
    double GetLastSmokeTime() const { return m_lastSmokeTime; }
    double GetNextShotTime() const { return m_nextShotTime; }
    double GetSlide(int barrel) const { return m_slide[static_cast<std::size_t>(barrel)]; }
    bool IsRecoiling(int barrel) const { return m_recoiling[static_cast<std::size_t>(barrel)] != 0; }
    bool IsReturning(int barrel) const { return m_returning[static_cast<std::size_t>(barrel)] != 0; }
    std::uint32_t GetShotsTried() const { return m_shotsTried; }

private:
    void Fire(double now);
    void MoveBarrels(double dt);
    void Smoke(double now, double interval);

    std::int32_t m_kind = SmallGun;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_liveImages = nullptr;
    SpriteImage* m_barrelImages = nullptr;
    SpriteImage* m_deadImages = nullptr;
    double m_halfWidth = 0.0;
    double m_halfHeight = 0.0;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    BossProjectileList* m_projectiles = nullptr;
    ParticleList* m_particles = nullptr;
    Collisions* m_collisions = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    const TurretTiming* m_timing = nullptr;
    std::uint8_t m_present = 0;
    std::int32_t m_state = Alive;
    std::uint16_t m_index = 0;
    double m_worldX = 0.0;
    double m_worldY = 0.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
    std::array<double, 2> m_lateral = {0.0, 0.0};
    std::array<double, 2> m_slide = {0.0, 0.0};
    std::array<std::uint8_t, 2> m_returning = {0, 0};
    std::array<std::uint8_t, 2> m_recoiling = {0, 0};
    double m_facing = 0.0;
    double m_lastSmokeTime = 0.0;
    double m_nextShotTime = 0.0;
    double m_rangeSquared = kRangeSquared;
    double m_shields = 0.0;
    double m_maxShields = 0.0;
    double m_hitRadius = 0.0;
    double m_hitRadiusSquared = 0.0;
    std::int16_t m_debrisKind = 0;
    std::uint32_t m_shotsTried = 0;
};
