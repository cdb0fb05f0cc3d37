#pragma once
// The pool of 50 projectiles that the boss throws at the aircraft and the
// time sifter's launchers fire straight ahead. Its speed, life, coast time,
// damage, aiming scatter and the number allowed in flight come from the
// level's parameters; the number is held to the pool's 50.
#include "game/LinkedObjectList.h"
#include "world/boss/BossProjectile.h"

#include <cstdint>

class Collisions;
class EnemyBulletList;
class EnemyMissileList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class SpriteImage;
class VideoTimer;

class BossProjectileList : public LinkedObjectList<BossProjectile> {
public:
    static constexpr std::uint16_t kCapacity = 50;

    BossProjectileList() = default;

    // images: one per projectile kind 0..10.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* airExplosions, SplashList* splashes, ParticleList* airParticles,
                    ParticleList* groundParticles, Collisions* collisions, std::uint16_t soundList,
                    SoundEffects* sounds);
    void ReadLevelParameters();

    // A projectile of kind 0..10 aimed at the aircraft, or along heading;
    // nothing for another kind, before Initialize or with no free node.
    void Fire(std::int32_t kind, double x, double y);
    void FireDirected(std::int32_t kind, double x, double y, double heading);

    // By node index, as the collision grid holds it; an index at or past the
    // allocation is refused (nothing, false or 0).
    void KillProjectile(std::uint16_t i);
    bool GetProjectilePosition(std::uint16_t i, double& x, double& y);
    double GetProjectileRadiusSquared(std::uint16_t i);
    double GetProjectileDamage(std::uint16_t i);
    std::uint16_t GetCapacity() const { return GetNumberAllocated(); }

    bool IsInitialized() const { return m_ready != 0; }
    double GetVelocity() const { return m_velocity; }
    double GetLifeTime() const { return m_lifeTime; }
    double GetCoastTime() const { return m_coastTime; }
    double GetDamage() const { return m_damage; }
    double GetAccuracy() const { return m_accuracy; }

private:
    BossProjectile* Take(std::int32_t kind, double x, double y);

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_images = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    double m_velocity = 0.0;
    double m_lifeTime = 0.0;
    double m_coastTime = 0.0;
    double m_damage = 0.0;
    double m_accuracy = 0.0;
};
