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
    bool IsActive() const { return m_bossActive != 0; }
    bool IsStarted() const { return m_started != 0; }
    bool IsPlayerInRange() const { return m_playerInRange != 0; }
    bool IsRangeAlertShown() const { return m_rangeAlertShown != 0; }
    void SetRangeAlertShown() { m_rangeAlertShown = 1; }
    std::int32_t GetState() const { return m_state; }
    // The boss type 0..10, which names its debris through BossTypes.
    std::int32_t GetDebrisKind() const { return m_bossType; }
    double GetHeading() const { return m_bossHeading; }
    std::int32_t GetHitCircleCount() const { return m_hitCircleCount; }
    // The circle's centre in the world (not wrapped), from the last
    // update's sine and cosine.
    bool GetHitCircle(std::int16_t i, double& x, double& y, double& r, double& r2) const;
    // Half the boss image's width: the box half-size of the hit tests.
    double GetBoxSize() const { return m_halfWidth; }
    double GetRamDamageToShip() const { return m_ramDamageToShip; }
    double GetRamDamageToBoss() const { return m_ramDamageToBoss; }

    // The rest of the replayed state, for the world hash and the tests.
    std::int32_t GetWeaponCount() const { return m_weaponCount; }
    const BossWeapon& GetWeapon(int i) const { return m_weapons[static_cast<std::size_t>(i)]; }
    BossWeapon& GetWeapon(int i) { return m_weapons[static_cast<std::size_t>(i)]; }
    double GetBossX() const { return m_posX; }
    double GetBossY() const { return m_posY; }
    double GetHeadingSine() const { return m_sinH; }
    double GetHeadingCosine() const { return m_cosH; }
    double GetBossSpeed() const { return m_bossSpeed; }
    const CraftSteering& GetSteering() const { return m_steering; }
    double GetShields() const { return m_shields; }
    double GetMaxShields() const { return m_maxShields; }
    double GetDeathTime() const { return m_deathTime; }
    double GetNextProjectileTime() const { return m_nextProjectileTime; }
    double GetFade() const { return m_fade; }
    const TurretTiming& GetTiming() const { return m_timing; }
    // Puts the boss at (x, y) along heading (the tests' scenes).
    void Place(double x, double y, double heading);

private:
    void CopyToSprite();

    std::uint8_t m_initialized = 0;
    std::uint8_t m_bossActive = 0;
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
    std::int32_t m_state = Alive;
    std::int32_t m_bossType = 0;
    std::int32_t m_weaponCount = 0;
    std::int32_t m_deadWeaponCount = 0;
    std::array<BossWeapon, kWeaponSlots> m_weapons;
    std::int32_t m_hitCircleCount = 0;
    const HitCircle* m_hitCircles = nullptr;
    double m_posX = 0.0;
    double m_posY = 0.0;
    double m_bossSpeed = 0.0;
    double m_bossHeading = 0.0;
    double m_sinH = 0.0;
    double m_cosH = 1.0;
    CraftSteering m_steering;
    double m_minimumVelocity = 0.0;
    double m_maximumVelocity = 0.0;
    double m_nextProjectileTime = 0.0;
    double m_rangeSquared = kRangeSquared;
    TurretTiming m_timing;
    double m_shields = 0.0;
    double m_maxShields = 0.0;
    double m_ramDamageToShip = 0.0;
    double m_ramDamageToBoss = 0.0;
    double m_deathTime = 0.0;
    double m_minimumProjectileReload = 0.0;
    double m_maximumProjectileReload = 0.0;
    double m_fade = 0.0;
    std::uint8_t m_started = 0;
    std::uint8_t m_playerInRange = 0;
    std::uint8_t m_rangeAlertShown = 0;
};
