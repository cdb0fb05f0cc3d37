#pragma once
// The level's boss: one large aircraft of type 0..10 with 8 to 12 turrets.
// It comes in at the far corner of the world once the sky is clear, wanders
// in slow random curves, throws projectiles at the aircraft from random
// points of its body and loses turrets as its shields wear down.
//
// States: 0 set up, 1 alive, 2 dying (0.5 s), 3 gone.
#include "world/boss/BossWeapon.h"
#include "world/boss/CraftSteering.h"
#include "world/sprites/MovingSprite.h"

#include <array>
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
class SpriteImage;
class VideoTimer;
class WorldHash;
struct HitCircle;

class Boss : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kRangeSquared = 90000.0;
    static constexpr double kDyingTime = 0.5;
    static constexpr int kWeaponSlots = 36;

    enum State : std::int32_t { SetUp = 0, Alive = 1, Dying = 2, Gone = 3 };

    Boss();

    void Reset();
    // Every level; newEnemyBulletList is the boss bullet list.
    bool Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer, SpriteImage* newBossImage,
                    SpriteImage* newLiveWeaponImage, SpriteImage* newDeadWeaponImage,
                    EnemyBulletList* newEnemyBulletList, EnemyMissileList* newEnemyMissileList,
                    ExplosionList* newExplosionList, DebrisList* newDebrisList, ParticleList* newParticleList,
                    AuraList* newAuraList, Collisions* newCollisions, BossProjectileList* newBossProjectileList,
                    MessageList* newMessageList, std::uint16_t soundList, SoundEffects* newMainSoundList);
    void LoadParameters();

    void StartBoss();
    void Update();
    void Draw();
    void DrawShadow();

    // Only alive: true when this hit emptied the shields.
    bool TakeDamage(double amount);
    void Kill();
    // One turret lost when the shields have gone down by a larger share
    // than the turrets.
    bool DestroyRandomWeapon();

    bool IsInitialized() const { return m_initialized != 0; }
    bool IsActive() const { return m_level.bossActive != 0; }
    bool IsStarted() const { return m_level.started != 0; }
    bool IsPlayerInRange() const { return m_level.playerInRange != 0; }
    bool IsRangeAlertShown() const { return m_level.rangeAlertShown != 0; }
    void SetRangeAlertShown() { m_level.rangeAlertShown = 1; }
    std::int32_t GetState() const { return m_level.state; }
    // The boss type 0..10, which names its debris through BossTypes.
    std::int32_t GetDebrisKind() const { return m_level.bossType; }
    double GetHeading() const { return m_level.bossHeading; }
    std::int32_t GetHitCircleCount() const { return m_level.hitCircleCount; }
    // The circle's centre in the world (not wrapped), from the last
    // update's sine and cosine.
    bool GetHitCircle(std::int16_t i, double& x, double& y, double& r, double& r2) const;
    // Half the boss image's width: the box half-size of the hit tests.
    double GetBoxSize() const { return m_halfWidth; }
    double GetRamDamageToShip() const { return m_ramDamageToShip; }
    double GetRamDamageToBoss() const { return m_ramDamageToBoss; }

    // The rest of the replayed state, for the world hash and the tests.
    std::int32_t GetWeaponCount() const { return m_level.weaponCount; }
    const BossWeapon& GetWeapon(int i) const { return m_weapons[static_cast<std::size_t>(i)]; }
    BossWeapon& GetWeapon(int i) { return m_weapons[static_cast<std::size_t>(i)]; }
    double GetBossX() const { return m_level.posX; }
    double GetBossY() const { return m_level.posY; }
    double GetHeadingSine() const { return m_level.sinH; }
    double GetHeadingCosine() const { return m_level.cosH; }
    double GetBossSpeed() const { return m_level.bossSpeed; }
    const CraftSteering& GetSteering() const { return m_level.steering; }
    double GetShields() const { return m_level.shields; }
    double GetMaxShields() const { return m_level.maxShields; }
    double GetDeathTime() const { return m_level.deathTime; }
    double GetNextProjectileTime() const { return m_level.nextProjectileTime; }
    double GetFade() const { return m_level.fade; }
    const TurretTiming& GetTiming() const { return m_timing; }
    // Puts the boss at (x, y) along heading (the tests' scenes).
    void Place(double x, double y, double heading);
    // The boss with its turrets, for the world hash.
    void HashInto(WorldHash& h) const;

private:
    void CopyToSprite();

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_bossImage = nullptr;
    SpriteImage* m_liveWeaponImage = nullptr;
    SpriteImage* m_deadWeaponImage = nullptr;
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

    // What one level's boss does: reset whole by Reset, which every level's
    // Initialize runs first, so nothing of an earlier boss (its type above
    // all) reaches the next level, which its replay would not have.
    struct Level {
        std::uint8_t bossActive = 0;
        std::int32_t state = Alive;
        std::int32_t bossType = 0;
        std::int32_t weaponCount = 0;
        std::int32_t deadWeaponCount = 0;
        std::int32_t hitCircleCount = 0;
        const HitCircle* hitCircles = nullptr;
        double posX = 0.0;
        double posY = 0.0;
        double bossSpeed = 0.0;
        double bossHeading = 0.0;
        double sinH = 0.0;
        double cosH = 1.0;
        CraftSteering steering;
        double nextProjectileTime = 0.0;
        double rangeSquared = kRangeSquared;
        double shields = 0.0;
        double maxShields = 0.0;
        double deathTime = 0.0;
        double fade = 0.0;
        std::uint8_t started = 0;
        std::uint8_t playerInRange = 0;
        std::uint8_t rangeAlertShown = 0;
    };
    Level m_level;

    // The turrets keep their own level state, which Mount sets up as the
    // boss starts; until then Initialize has them out of use.
    std::array<BossWeapon, kWeaponSlots> m_weapons;
    // The level's parameters, read again by every level's Initialize.
    double m_minimumVelocity = 0.0;
    double m_maximumVelocity = 0.0;
    TurretTiming m_timing;
    double m_ramDamageToShip = 0.0;
    double m_ramDamageToBoss = 0.0;
    double m_minimumProjectileReload = 0.0;
    double m_maximumProjectileReload = 0.0;
};
