#pragma once
// One turret on the boss's body: a gun or a missile launcher at a fixed
// offset. It turns towards the aircraft at a quarter turn per second while
// the aircraft flies within 300 units and fires while it points within 10
// degrees, on the boss's bullet timing. A destroyed turret shows the dead
// image and smokes.
//
// States: 1 alive, 2 destroyed.
#include "world/sprites/BaseSprite.h"

#include <cstdint>

class EnemyBulletList;
class EnemyMissileList;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SpriteImage;
class VideoTimer;
class WorldHash;

// The boss's bullet timing, which every turret reads through a pointer.
struct TurretTiming {
    double minimumInitial = 0.0;
    double maximumInitial = 0.0;
    double minimumReload = 0.0;
    double maximumReload = 0.0;

    // After a shot: an initial wait when the timer was unarmed, else a reload.
    double AfterShot(double next, double now) const;
    // Every step's arming: unarmed out of range or while the aircraft does
    // not fly; armed with an initial wait on coming into range.
    double Arm(double next, double d2, double rangeSquared, bool flying, double now) const;
};

class BossWeapon : public BaseSprite {
public:
    static constexpr double kRangeSquared = 90000.0;
    static constexpr double kTurnRate = 1.570796327;
    static constexpr double kFireCone = 0.1745329252; // 10 degrees
    static constexpr double kSmokeInterval = 0.07;

    enum Kind : std::int32_t { Gun = 0, Launcher = 1 };
    enum State : std::int32_t { Alive = 1, Destroyed = 2 };

    BossWeapon();

    void Clear();
    // Clears active; false at the first null collaborator (ship, timer, the
    // two images, the shot lists, particles, sounds, timing) or a kind other than 0 or 1.
    // Otherwise alive at the offset, facing a random way, unarmed.
    bool Mount(PlayerShip* ship, VideoTimer* timer, SpriteImage* liveImage, SpriteImage* deadImage,
               EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ParticleList* particles, std::uint16_t soundList, SoundEffects* sounds, const TurretTiming* timing,
               std::int32_t kind, double dx, double dy);
    // One step on the boss at (bossX, bossY) with its heading's sine and cosine.
    void Update(double bossX, double bossY, double sinH, double cosH);
    void Draw();

    // The facing after one step's turn from (x, y) towards (toX, toY) at a
    // quarter turn per second; delta gets the difference before the turn,
    // in [-pi, pi].
    static double TurnTowards(double facing, double x, double y, double toX, double toY, double dt,
                              double& delta);

    void SetActive(bool active) { m_level.weaponActive = active ? 1 : 0; }
    bool IsActive() const { return m_level.weaponActive != 0; }
    // State 2 also shows the dead image.
    void SetState(std::int32_t state);
    std::int32_t GetState() const { return m_level.state; }
    std::int32_t GetKind() const { return m_level.kind; }
    double GetWorldX() const { return m_level.worldX; }
    double GetWorldY() const { return m_level.worldY; }
    double GetFacing() const { return m_level.facing; }
    void SetFacing(double facing) { m_level.facing = facing; }
    double GetLastSmokeTime() const { return m_level.lastSmokeTime; }
    double GetNextShotTime() const { return m_level.nextShotTime; }
    void SetNextShotTime(double t) { m_level.nextShotTime = t; }
    // The times it was aligned and due, whether or not a list took the shot.
    std::uint32_t GetShotsTried() const { return m_level.shotsTried; }
    // In use, state, facing and the two timers, for the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Fire(double now);

    PlayerShip* m_ship = nullptr;
    SpriteImage* m_liveImage = nullptr;
    SpriteImage* m_deadImage = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ParticleList* m_particles = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    const TurretTiming* m_timing = nullptr;

    // What one boss's turret does: reset whole by every Mount, as the
    // level's boss starts.
    struct Level {
        std::int32_t kind = Gun;
        std::uint8_t weaponActive = 0;
        std::int32_t state = Alive;
        double worldX = 0.0;
        double worldY = 0.0;
        double dx = 0.0;
        double dy = 0.0;
        double facing = 0.0;
        double lastSmokeTime = 0.0;
        double nextShotTime = 0.0;
        double rangeSquared = kRangeSquared;
        std::uint32_t shotsTried = 0;
    };
    Level m_level;
};
