#pragma once
// The last level's final opponent: a huge slow craft with fifteen turrets.
// While any turret lives its hull cannot be hurt; once every turret is
// bombed away the hull is exposed, takes bomb damage, shows a burning crater
// at every hit and finally dies like the boss.
//
// States: 0 set up, 1 alive, 2 dying (0.5 s), 3 gone.
#include "platform/Random.h"
#include "world/boss/BossWeapon.h"
#include "world/boss/CraftSteering.h"
#include "world/sprites/MovingSprite.h"
#include "world/boss/TimeSifterWeapon.h"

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

class TimeSifter : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kRangeSquared = 90000.0;
    static constexpr double kDyingTime = 0.5;
    static constexpr int kWeaponSlots = 36;
    static constexpr int kTurretIndexBound = 20;
    static constexpr int kMaxCraters = 24;
    static constexpr double kCraterSmokeInterval = 0.15;

    enum State : std::int32_t { SetUp = 0, Alive = 1, Dying = 2, Gone = 3 };

    struct Crater {
        double dx = 0.0; // the hit point in the hull's frame
        double dy = 0.0;
        double angle = 0.0; // drawn turned by this plus the heading
        double worldX = 0.0;
        double worldY = 0.0;
        double lastSmokeTime = 0.0;
    };

    TimeSifter();

    void Reset();
    // Every level; newEnemyBulletList is the boss bullet list.
    bool Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer,
                    SpriteImage* newTimeSifterImage, SpriteImage* newLiveWeaponImage,
                    SpriteImage* newWeaponBarrelImage, SpriteImage* newDeadWeaponImage,
                    SpriteImage* newBombCraterImage, EnemyBulletList* newEnemyBulletList,
                    EnemyMissileList* newEnemyMissileList, ExplosionList* newExplosionList, DebrisList* newDebrisList,
                    ParticleList* newParticleList, AuraList* newAuraList, Collisions* newCollisions,
                    BossProjectileList* newBossProjectileList, MessageList* newMessageList, std::uint16_t soundList,
                    SoundEffects* newMainSoundList);
    void LoadParameters();

    void StartTimeSifter();
    void Update();
    void Draw();
    void DrawShadow();

    // Only alive and exposed: records a crater at (x, y) while fewer than 24
    // are recorded; true when this hit emptied the shields.
    bool TakeDamage(double amount, double x, double y);
    void Kill();

    bool IsInitialized() const { return m_initialized != 0; }
    bool IsActive() const { return m_sifterActive != 0; }
    bool IsStarted() const { return m_started != 0; }
    bool IsPlayerInRange() const { return m_playerInRange != 0; }
    bool IsRangeAlertShown() const { return m_rangeAlertShown != 0; }
    void SetRangeAlertShown() { m_rangeAlertShown = 1; }
    bool IsVulnerable() const { return m_exposed != 0; }
    std::int32_t GetState() const { return m_state; }
    double GetHeading() const { return m_sifterHeading; }
    std::int32_t GetHitPointCount() const { return m_hitCircleCount; }
    bool GetHitPoint(std::int16_t i, double& x, double& y, double& r, double& r2) const;
    // The hull's scaled half width: the box half-size of the hit tests.
    double GetBoxSize() const { return m_halfWidth; }

    // Turret readers for the hit handlers: 0 for i < 0, i >= 20 or a slot
    // not in use. GetTurretState answers the turret's kind (0 small gun,
    // 1 large launcher), as the hit handlers have always read it.
    std::int32_t GetTurretState(int i) const;
    double GetTurretX(int i) const;
    double GetTurretY(int i) const;
    double GetTurretBoxSize(int i) const;
    double GetTurretHitRadiusSquared(int i) const;
    std::int16_t GetTurretDebrisKind(int i) const;
    bool DamageTurret(int i, double amount);

    // The rest of the replayed state, for the world hash and the tests.
    std::int32_t GetWeaponCount() const { return m_weaponCount; }
    const TimeSifterWeapon& GetWeapon(int i) const { return m_weapons[static_cast<std::size_t>(i)]; }
    TimeSifterWeapon& GetWeapon(int i) { return m_weapons[static_cast<std::size_t>(i)]; }
    std::int32_t GetCraterCount() const { return m_craterCount; }
    const Crater& GetCrater(int i) const { return m_craters[static_cast<std::size_t>(i)]; }
    double GetSifterX() const { return m_posX; }
    double GetSifterY() const { return m_posY; }
    double GetHeadingSine() const { return m_sinH; }
    double GetHeadingCosine() const { return m_cosH; }
    double GetSifterSpeed() const { return m_sifterSpeed; }
    const CraftSteering& GetSteering() const { return m_steering; }
    double GetShields() const { return m_shields; }
    double GetMaxShields() const { return m_maxShields; }
    double GetDeathTime() const { return m_deathTime; }
    double GetFade() const { return m_fade; }
    std::int32_t GetSeed() const { return m_random.GetSeed(); }
    // Puts the time sifter at (x, y) along heading (the tests' scenes).
    void Place(double x, double y, double heading);

private:
    const TimeSifterWeapon* Turret(int i) const;
    void CopyToSprite();
    void PlaceCrater(Crater& crater) const;

    std::uint8_t m_initialized = 0;
    std::uint8_t m_sifterActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_hullImage = nullptr;
    SpriteImage* m_liveWeaponImages = nullptr;
    SpriteImage* m_barrelImages = nullptr;
    SpriteImage* m_deadWeaponImages = nullptr;
    SpriteImage* m_craterImage = nullptr;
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
    std::int32_t m_weaponCount = 0;
    std::array<TimeSifterWeapon, kWeaponSlots> m_weapons;
    std::int32_t m_hitCircleCount = 0;
    const HitCircle* m_hitCircles = nullptr;
    double m_posX = 0.0;
    double m_posY = 0.0;
    double m_sifterSpeed = 0.0;
    double m_sifterHeading = 0.0;
    double m_sinH = 0.0;
    double m_cosH = 1.0;
    CraftSteering m_steering;
    double m_minimumVelocity = 0.0;
    double m_maximumVelocity = 0.0;
    double m_rangeSquared = kRangeSquared;
    TurretTiming m_timing;
    double m_shields = 0.0;
    double m_maxShields = 0.0;
    double m_deathTime = 0.0;
    double m_fade = 0.0;
    std::uint8_t m_started = 0;
    std::uint8_t m_exposed = 0;
    std::int32_t m_craterCount = 0;
    std::array<Crater, kMaxCraters> m_craters;
    std::uint8_t m_playerInRange = 0;
    std::uint8_t m_rangeAlertShown = 0;
    Random m_random;
};
