#pragma once
// The last level's final opponent: a huge slow craft with fifteen turrets.
// While any turret lives its hull cannot be hurt; once every turret is
// bombed away the hull is exposed, takes bomb damage, shows a burning crater
// at every hit and finally dies like the boss.
#include "platform/Random.h"
#include "world/boss/BossCraft.h"
#include "world/boss/TimeSifterWeapon.h"

#include <array>
#include <cstdint>

class SpriteImage;

class TimeSifter : public BossCraft {
public:
    static constexpr int kTurretIndexBound = 20;
    static constexpr int kMaxCraters = 24;
    static constexpr double kCraterSmokeInterval = 0.15;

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
    // The hull, the craters and every turret draw through the view.
    void BindView(const WorldView& view)
    {
        BossCraft::BindView(view);
        for (TimeSifterWeapon& weapon : m_weapons)
            weapon.BindView(view);
    }

    // Only alive and exposed: records a crater at (x, y) while fewer than 24
    // are recorded; true when this hit emptied the shields.
    bool TakeDamage(double amount, double x, double y);

    bool IsVulnerable() const { return m_level.exposed != 0; }
    std::int32_t GetHitPointCount() const { return m_hull.hitCircleCount; }
    bool GetHitPoint(std::int16_t i, double& x, double& y, double& r, double& r2) const;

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
    const TimeSifterWeapon& GetWeapon(int i) const { return m_weapons[static_cast<std::size_t>(i)]; }
    TimeSifterWeapon& GetWeapon(int i) { return m_weapons[static_cast<std::size_t>(i)]; }
    std::int32_t GetCraterCount() const { return m_level.craterCount; }
    const Crater& GetCrater(int i) const { return m_level.craters[static_cast<std::size_t>(i)]; }
    double GetSifterX() const { return m_hull.posX; }
    double GetSifterY() const { return m_hull.posY; }
    double GetSifterSpeed() const { return m_hull.speed; }
    std::int32_t GetSeed() const { return m_level.random.GetSeed(); }
    // The time sifter with its turrets and craters, for the world hash.
    void HashInto(WorldHash& h) const;

private:
    const TimeSifterWeapon* Turret(int i) const;
    void PlaceCrater(Crater& crater) const;
    // Exposed: the craters follow the hull and smoke.
    void SmokeCraters(double now);
    // The launch point a boss would pick (three shared draws), unused.
    void PickLaunchPoint();
    // Once every turret is gone: the hull exposed, its craters cleared.
    void ExposeWhenDisarmed(double shipX, double shipY);

    SpriteImage* m_hullImage = nullptr;
    SpriteImage* m_liveWeaponImages = nullptr;
    SpriteImage* m_barrelImages = nullptr;
    SpriteImage* m_deadWeaponImages = nullptr;
    SpriteImage* m_craterImage = nullptr;

    // What one level's time sifter does besides its hull: reset whole by
    // Reset, so nothing of an earlier one reaches the next level.
    struct Level {
        std::uint8_t exposed = 0;
        std::int32_t craterCount = 0;
        std::array<Crater, kMaxCraters> craters{};
        // The crater smoke's own generator, seeded as the time sifter starts.
        Random random;
    };
    Level m_level;

    // The turrets keep their own level state, which Start sets up as the
    // time sifter starts; until then Initialize has them out of use.
    std::array<TimeSifterWeapon, kWeaponSlots> m_weapons;
};
