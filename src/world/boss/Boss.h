#pragma once
// The level's boss: one large aircraft of type 0..10 with 8 to 12 turrets.
// It comes in at the far corner of the world once the sky is clear, wanders
// in slow random curves, throws projectiles at the aircraft from random
// points of its body and loses turrets as its shields wear down.
#include "world/boss/BossCraft.h"
#include "world/boss/BossWeapon.h"

#include <array>
#include <cstdint>

class SpriteImage;

class Boss : public BossCraft {
public:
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
    // The hull and every turret draw through the view.
    void BindView(const WorldView& view)
    {
        BossCraft::BindView(view);
        for (BossWeapon& weapon : m_weapons)
            weapon.BindView(view);
    }

    // Only alive: true when this hit emptied the shields.
    bool TakeDamage(double amount);
    // One turret lost when the shields have gone down by a larger share
    // than the turrets.
    bool DestroyRandomWeapon();

    // The boss type 0..10, which names its debris through BossTypes.
    std::int32_t GetDebrisKind() const { return m_level.bossType; }
    std::int32_t GetHitCircleCount() const { return m_hull.hitCircleCount; }
    // The circle's centre in the world (not wrapped), from the last
    // update's sine and cosine.
    bool GetHitCircle(std::int16_t i, double& x, double& y, double& r, double& r2) const;
    double GetRamDamageToShip() const { return m_ramDamageToShip; }
    double GetRamDamageToBoss() const { return m_ramDamageToBoss; }

    // The rest of the replayed state, for the world hash and the tests.
    const BossWeapon& GetWeapon(int i) const { return m_weapons[static_cast<std::size_t>(i)]; }
    BossWeapon& GetWeapon(int i) { return m_weapons[static_cast<std::size_t>(i)]; }
    double GetBossX() const { return m_hull.posX; }
    double GetBossY() const { return m_hull.posY; }
    double GetBossSpeed() const { return m_hull.speed; }
    double GetNextProjectileTime() const { return m_level.nextProjectileTime; }
    // The boss with its turrets, for the world hash.
    void HashInto(WorldHash& h) const;

private:
    // A projectile from a random point of a random hit circle, then the
    // reload (four shared draws).
    void ThrowProjectile(double now);

    SpriteImage* m_bossImage = nullptr;
    SpriteImage* m_liveWeaponImage = nullptr;
    SpriteImage* m_deadWeaponImage = nullptr;

    // What one level's boss does besides its hull: reset whole by Reset, so
    // nothing of an earlier boss (its type above all) reaches the next level.
    struct Level {
        std::int32_t bossType = 0;
        std::int32_t deadWeaponCount = 0;
        double nextProjectileTime = 0.0;
    };
    Level m_level;

    // The turrets keep their own level state, which Mount sets up as the
    // boss starts; until then Initialize has them out of use.
    std::array<BossWeapon, kWeaponSlots> m_weapons;
    // The level's parameters of its own, read again by every level's
    // Initialize.
    double m_ramDamageToShip = 0.0;
    double m_ramDamageToBoss = 0.0;
    double m_minimumProjectileReload = 0.0;
    double m_maximumProjectileReload = 0.0;
};
