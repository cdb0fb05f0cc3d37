#pragma once
// What a land installation and a sea platform share: a fixed base sprite with
// a turret drawn over it, the turret's spin or aim, the smoke of a damaged
// site, the 300-unit firing window and its registration in the collision
// grid. Kinds 0 and 1 are spinning turrets that fire an aimed bullet after a
// warning glow, kind 2 a directed gun pair and kind 3 a missile launcher;
// both aim at the aircraft's drawn position.
//
// The owning class (LandInstallation, SeaInstallation) decides when the
// shared steps run and adds its own end.
#include "game/GameTables.h"
#include "world/sprites/BaseSprite.h"

#include <array>

#include <cstdint>

class AuraList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class EnemyMissileList;
class General;
class ExplosionList;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

// The level's timing and strength of one installation list, shared by its
// elements.
struct InstallationParameters {
    double minimumInitialFireTime = 0.0;
    double maximumInitialFireTime = 0.0;
    double minimumReloadTime = 0.0;
    double maximumReloadTime = 0.0;
    double shields = 0.0;
};

// The tables a list reads those from.
struct InstallationTables {
    RealParam minimumInitialFireTime;
    RealParam maximumInitialFireTime;
    RealParam minimumReloadTime;
    RealParam maximumReloadTime;
    RealParam shields;
};

class Installation {
public:
    static constexpr std::int32_t kKinds = 4;
    static constexpr double kFullTurn = 6.283185307;
    static constexpr double kHalfTurn = 3.141592654;
    static constexpr double kSpinRate = 6.283185307;      // kinds 0 and 1, one turn a second
    static constexpr double kAimRate = 1.570796327;       // kinds 2 and 3, radians per second
    static constexpr double kAimTolerance = 0.1745329252; // 10 degrees
    static constexpr double kBarrelSpread = 0.08726646;   // each barrel of the pair, outwards
    static constexpr double kBarrelOffset = 4.0;
    static constexpr double kFiringBox = 300.0;
    static constexpr double kWarningLead = 1.0;
    static constexpr double kSmokeInterval = 0.1;
    static constexpr std::int32_t kWarningAuraKind = 1;

    Installation() { ClearInstallation(); }

    // The base and the turret draw through the view.
    void BindView(const WorldView& view)
    {
        m_base.BindView(view);
        m_turret.BindView(view);
    }

    bool IsActive() const { return m_active != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    std::int32_t GetKind() const { return m_flight.kind; }
    double GetX() const { return m_base.GetX(); }
    double GetY() const { return m_base.GetY(); }
    double GetBoxSize() const { return m_flight.halfWidth; }
    double GetHalfHeight() const { return m_flight.halfHeight; }
    std::uint16_t GetIndex() const { return m_index; }
    double GetTurretAngle() const { return m_flight.turretAngle; }
    double GetBaseFramePosition() const { return m_flight.baseFramePosition; }
    double GetTurretFramePosition() const { return m_flight.turretFramePosition; }
    double GetShields() const { return m_flight.shields; }
    double GetMaxShields() const { return m_flight.maxShields; }
    double GetLastSmoke() const { return m_flight.lastSmoke; }
    double GetNextShot() const { return m_flight.nextShot; }
    bool IsWarningPending() const { return m_flight.warningPending != 0; }
    const BaseSprite& GetBase() const { return m_base; }
    const BaseSprite& GetTurret() const { return m_turret; }

    // Stores x and y and places both sprites there at that drawing angle.
    void SetPosition(double x, double y, double angle);

    // What a list reads at each level, from its tables and its layout
    // table: the timing and shields, the
    // level's count (the leading run of kinds 0..3 in its row) and the first
    // level holding each kind (-1 for none).
    static void ReadLevel(General& general, const InstallationTables& tables, const InstallationLayout& layout,
                          InstallationParameters& parameters, std::int32_t& count,
                          std::array<std::int32_t, kKinds>& firstLevels);
    // True when the current level is the first one holding the kind.
    static bool AppearsInLevel(const General* general, const std::array<std::int32_t, kKinds>& firstLevels,
                               std::int32_t kind);

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

protected:
    void ClearInstallation();
    // The collaborators in the Initialize order; false at the first null one.
    bool Bind(PlayerShip* ship, VideoTimer* timer, const InstallationParameters* parameters,
              EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
              DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions,
              std::uint16_t index);
    // The base and turret sprites on the images; false when either fails.
    bool StartSprites(SpriteImage* liveBase, SpriteImage* liveTop);
    // The standing state at (x, y): turret along the angle, full shields,
    // disarmed with its glow pending.
    void StartStanding(std::int32_t kind, double x, double y, double angle);

    // Both frame positions move on by dt x rate frames, wrapping at their
    // sheet's frame count.
    void Animate(double dt, double framesPerSecond);
    // The turret spins (kinds 0, 1) or turns towards the aircraft and fires
    // (kinds 2, 3), a damaged site smokes, and the turret sprite takes the
    // turret angle.
    void MoveTurret(double now, double dt);
    // The aimed gun of kinds 0 and 1: disarmed outside the window, armed with
    // the initial delay, the glow in the last second, then the shot of
    // bulletKind. Kinds 2 and 3 and sites that can no longer fire (canFire
    // false) only disarm.
    void FiringWindow(double now, bool canFire, std::int32_t bulletKind);
    bool AircraftInRange() const;
    void Register(std::uint16_t collisionKind);

    // ---- the shots, into the enemy bullet and missile lists ----
    void FireAimed(std::int32_t bulletKind, double x, double y);
    void FireDirected(double x, double y, double heading);
    void FireMissile(double x, double y, double heading);

    BaseSprite m_base;
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    VideoTimer* m_timer = nullptr;
    const InstallationParameters* m_parameters = nullptr;
    SpriteImage* m_liveBaseImage = nullptr;
    SpriteImage* m_liveTopImage = nullptr;
    BaseSprite m_turret;
    PlayerShip* m_ship = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ExplosionList* m_groundExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_groundParticles = nullptr;
    AuraList* m_groundAuras = nullptr;
    Collisions* m_collisions = nullptr;
    std::uint16_t m_index = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::int32_t kind = 0;
        double x = 0.0;
        double y = 0.0;
        double baseFramePosition = 0.0;
        double turretFramePosition = 0.0;
        double turretAngle = 0.0;
        double shields = 0.0;
        double maxShields = 0.0;
        double lastSmoke = 0.0;
        double nextShot = 0.0;
        std::uint8_t warningPending = 0;
    };
    Flight m_flight;
};
