#pragma once
// A pool of enemy bullets. Two instances exist: the enemy list (50 nodes,
// grid kind 4) that formations, helicopters, blimps, boats and installations
// fire into, and the boss list (20 nodes, grid kind 2048) for the boss's
// guns. Both read the same level values at every level set-up; the level's
// "Bullet Limit" caps how many fly at once (at most the allocation).
//
// Shooters call Fire (aimed, by trajectory kind 0..11) or FireDirected
// (along a heading); a full pool refuses, and the shooter waits for its next
// reload. The passes are the chained pool's.
#include "game/LinkedObjectList.h"
#include "world/air/EnemyBullet.h"
#include "world/air/ShotList.h"

#include <cstdint>

class Collisions;
class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class SpriteImage;
class VideoTimer;

class EnemyBulletList : public ShotList<LinkedObjectList<EnemyBullet>, EnemyBullet> {
public:
    static constexpr std::uint16_t kEnemyCapacity = 50;
    static constexpr std::uint16_t kBossCapacity = 20;

    EnemyBulletList() = default;

    // bulletImages points at the first of the twelve sheets 4000-4011 (image
    // k belongs to trajectory kind k). False when nothing is allocated or at
    // the first null collaborator.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bulletImages,
                    SplashList* splashes, ParticleList* groundParticles, Collisions* grid, bool bossList,
                    std::uint16_t soundSet, SoundEffects* sounds);
    void ReadLevelParameters();

    // An aimed bullet of the trajectory kind from (x, y). False, with no
    // node taken and nothing drawn, for a kind outside 0..11; false when the
    // pool is not ready or full.
    bool Fire(std::int32_t kind, double x, double y);
    // A bullet of kind 0 along heading, drawn with the level's bullet image.
    bool FireDirected(double x, double y, double heading);

    // ---- by node index, for the collision checks; an index at or past the
    // allocation is refused ----
    void KillBullet(std::int32_t i);
    bool GetBulletPosition(std::int32_t i, double& x, double& y);
    double GetBulletRadiusSquared(std::int32_t i);
    double GetBulletDamage(std::int32_t i);

    std::uint16_t GetCollisionKind() const { return m_collisionKind; }
    std::int32_t GetBulletLimit() const { return m_bulletLimit; }
    std::int32_t GetBulletType() const { return static_cast<std::int32_t>(m_bulletType); }
    double GetAccuracy() const { return m_accuracy; }

private:
    void PlayFireSound(double x, double y);

    std::uint16_t m_collisionKind = 4;
    std::int32_t m_bulletLimit = 0;
    double m_bulletType = 0.0;
    double m_accuracy = 0.0;
};
