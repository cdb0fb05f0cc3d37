#pragma once
// A gun or missile site on an island: the base, the turret over it and, once
// bombed below zero shields, the dead base with no turret for the rest of the
// level (still active, no longer in the collision grid, firing nothing).
// Kinds 0 and 1 fire bullet kinds 4 and 11; no shadow.
#include "world/surface/Installation.h"

#include <cstdint>

class WorldHash;

class LandInstallation : public Installation {
public:
    static constexpr double kFramesPerSecond = 1.0;
    static constexpr std::uint16_t kCollisionKind = 8;

    LandInstallation() { Clear(); }

    void Clear();
    bool Initialize(PlayerShip* ship, VideoTimer* timer, const InstallationParameters* parameters,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
                    DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions,
                    std::uint16_t index);
    // Standing at (x, y) with the turret along the angle; false for a null
    // image or a sprite that cannot start.
    bool Start(std::int32_t kind, SpriteImage* liveBase, SpriteImage* liveTop, SpriteImage* deadBase, double x,
               double y, double angle);

    void Update();
    void Draw();
    void DrawShadow() {}

    bool IsDestroyed() const { return m_landFlight.destroyed != 0; }
    // True when this hit destroyed it (shields below 0, strictly); nothing
    // while inactive or already destroyed.
    bool TakeDamage(double amount);
    static std::int32_t BulletKindOf(std::int32_t kind) { return kind == 0 ? 4 : 11; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    SpriteImage* m_deadBaseImage = nullptr;
    // What one flight changes; each start begins from a fresh one.
    struct LandFlight {
        std::uint32_t destroyed = 0;
    };
    LandFlight m_landFlight;
};
