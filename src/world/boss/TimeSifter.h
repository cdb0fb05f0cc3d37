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
class WorldHash;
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
    bool IsActive() const { return m_level.sifterActive != 0; }
    bool IsStarted() const { return m_level.started != 0; }
    bool IsPlayerInRange() const { return m_level.playerInRange != 0; }
    bool IsRangeAlertShown() const { return m_level.rangeAlertShown != 0; }
    void SetRangeAlertShown() { m_level.rangeAlertShown = 1; }
    bool IsVulnerable() const { return m_level.exposed != 0; }
    std::int32_t GetState() const { return m_level.state; }
    double GetHeading() const { return m_level.sifterHeading; }
    std::int32_t GetHitPointCount() const { return m_level.hitCircleCount; }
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
    std::int32_t GetWeaponCount() const { return m_level.weaponCount; }
    const TimeSifterWeapon& GetWeapon(int i) const { return m_weapons[static_cast<std::size_t>(i)]; }
    TimeSifterWeapon& GetWeapon(int i) { return m_weapons[static_cast<std::size_t>(i)]; }
    std::int32_t GetCraterCount() const { return m_level.craterCount; }
    const Crater& GetCrater(int i) const { return m_level.craters[static_cast<std::size_t>(i)]; }
    double GetSifterX() const { return m_level.posX; }
    double GetSifterY() const { return m_level.posY; }
    double GetHeadingSine() const { return m_level.sinH; }
    double GetHeadingCosine() const { return m_level.cosH; }
    double GetSifterSpeed() const { return m_level.sifterSpeed; }
    const CraftSteering& GetSteering() const { return m_level.steering; }
    double GetShields() const { return m_level.shields; }
    double GetMaxShields() const { return m_level.maxShields; }
    double GetDeathTime() const { return m_level.deathTime; }
    double GetFade() const { return m_level.fade; }
    std::int32_t GetSeed() const { return m_level.random.GetSeed(); }
    // Puts the time sifter at (x, y) along heading (the tests' scenes).
    void Place(double x, double y, double heading);
    // The time sifter with its turrets and craters, for the world hash.
    void HashInto(WorldHash& h) const;

private:
    const TimeSifterWeapon* Turret(int i) const;
    void CopyToSprite();
    void PlaceCrater(Crater& crater) const;

    std::uint8_t m_initialized = 0;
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

    // What one level's time sifter does: reset whole by Reset, which every
    // level's Initialize runs first, so nothing of an earlier one reaches
    // the next level.
    struct Level {
        std::uint8_t sifterActive = 0;
        std::int32_t state = Alive;
        std::int32_t weaponCount = 0;
        std::int32_t hitCircleCount = 0;
        const HitCircle* hitCircles = nullptr;
        double posX = 0.0;
        double posY = 0.0;
        double sifterSpeed = 0.0;
        double sifterHeading = 0.0;
        double sinH = 0.0;
        double cosH = 1.0;
        CraftSteering steering;
        double rangeSquared = kRangeSquared;
        double shields = 0.0;
        double maxShields = 0.0;
        double deathTime = 0.0;
        double fade = 0.0;
        std::uint8_t started = 0;
        std::uint8_t exposed = 0;
        std::int32_t craterCount = 0;
        std::array<Crater, kMaxCraters> craters{};
        std::uint8_t playerInRange = 0;
        std::uint8_t rangeAlertShown = 0;
        // The crater smoke's own generator, seeded as the time sifter starts.
        Random random;
    };
    Level m_level;

    // The turrets keep their own level state, which Start sets up as the
    // time sifter starts; until then Initialize has them out of use.
    std::array<TimeSifterWeapon, kWeaponSlots> m_weapons;
    // The level's parameters, read again by every level's Initialize.
    double m_minimumVelocity = 0.0;
    double m_maximumVelocity = 0.0;
    TurretTiming m_timing;
};
