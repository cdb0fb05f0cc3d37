#pragma once
// The pool of enemy homing missiles (20). Whether a level has them, and of
// which kind (0..2, 4 for none), is a level value, as are their speed, turn
// rates, life and damage and how many fly at once. Formations, helicopters,
// land launchers and the boss's projectiles fire them with Fire.
#include "game/ObjectList.h"
#include "world/air/EnemyMissile.h"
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

class EnemyMissileList : public ShotList<ObjectList<EnemyMissile>, EnemyMissile> {
public:
    static constexpr std::uint16_t kCapacity = 20;
    static constexpr std::int32_t kNoMissiles = 4;

    EnemyMissileList() = default;

    // missileImages points at the first of the three sheets 4100-4102 (image
    // k belongs to kind k).
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* missileImages,
                    SplashList* splashes, ParticleList* groundParticles, Collisions* grid, std::uint16_t soundSet,
                    SoundEffects* sounds);
    void ReadLevelParameters();
    bool IsReady() const { return m_ready != 0; }

    // One missile of the level's kind from (x, y) along heading. False on a
    // level without missiles, with all slots in flight, or for a level kind
    // outside 0..2 (which still raises the high-water count).
    bool Fire(double x, double y, double heading);

    // ---- by slot index, for the collision checks; an index at or past the
    // allocation is refused ----
    bool GetMissilePosition(std::int32_t i, double& x, double& y);
    double GetMissileRadiusSquared(std::int32_t i);

    std::int32_t GetMissileType() const { return m_missileType; }
    std::int32_t GetMissileLimit() const { return m_missileLimit; }
    double GetYawRate() const { return m_yawRate; }
    double GetMaximumYawRate() const { return m_maximumYawRate; }
    void SetMissileType(std::int32_t type) { m_missileType = type; }

private:
    VideoTimer* m_timer = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_groundParticles = nullptr;
    Collisions* m_grid = nullptr;
    std::int32_t m_missileLimit = 0;
    std::int32_t m_missileType = kNoMissiles;
    double m_yawRate = 0.0;
    double m_maximumYawRate = 0.0;
};
