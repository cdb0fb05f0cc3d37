#pragma once
// A gun or missile platform in the open sea: a wave ring under the base, the
// turret over it. Bombed below zero shields it loses its turret, leaves a
// chain of fourteen splashes spreading over two seconds and sinks out of
// play half a second after the hit. Kinds 0 and 1 fire bullet kinds 5 and 10.
//
// States: 0 standing, 1 destroyed (sinking), 2 gone.
#include "world/sprites/AnimatedSprite.h"
#include "world/surface/Installation.h"

#include <cstdint>

class SplashList;
class WorldHash;

class SeaInstallation : public Installation {
public:
    static constexpr double kFramesPerSecond = 8.0;
    static constexpr double kWaveFramesPerSecond = 8.0;
    static constexpr double kSinkTime = 0.5;
    static constexpr int kSplashes = 14;
    static constexpr double kFirstSplashDelay = 0.7;
    static constexpr double kSplashStep = 0.1;
    static constexpr double kSplashFramesPerSecond = 24.0;
    static constexpr std::uint16_t kCollisionKind = 16;

    enum State : std::int32_t { Standing = 0, Destroyed = 1, Gone = 2 };

    SeaInstallation() { Clear(); }

    void Clear();
    bool Initialize(PlayerShip* ship, VideoTimer* timer, const InstallationParameters* parameters,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
                    DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras, SplashList* splashes,
                    Collisions* collisions, std::uint16_t index);
    // Standing at (x, y) with the turret along the angle and the wave ring
    // at a random frame; false for a null image or a sprite that cannot start.
    bool Start(std::int32_t kind, SpriteImage* liveBase, SpriteImage* liveTop, SpriteImage* waves, double x, double y,
               double angle);

    void Update();
    void Draw();
    void DrawShadow() {}
    // The platform, its gun and its wake draw through the view.
    void BindView(const WorldView& view)
    {
        Installation::BindView(view);
        m_wake.BindView(view);
    }

    // The state: non-zero from the destruction on.
    std::int32_t IsDestroyed() const { return m_seaFlight.state; }
    std::int32_t GetState() const { return m_seaFlight.state; }
    double GetDestroyedAt() const { return m_seaFlight.destroyedAt; }
    const AnimatedSprite& GetWake() const { return m_wake; }
    // True when this hit destroyed it (shields below 0, strictly); nothing
    // while inactive or once destroyed.
    bool TakeDamage(double amount);
    // The splash chain; the platform sinks.
    void Destroy();
    static std::int32_t BulletKindOf(std::int32_t kind) { return kind == 0 ? 5 : 10; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    AnimatedSprite m_wake;
    SpriteImage* m_wavesImage = nullptr;
    SplashList* m_splashes = nullptr;
    // What one flight changes; each start begins from a fresh one.
    struct SeaFlight {
        std::int32_t state = Standing;
        double destroyedAt = 0.0;
    };
    SeaFlight m_seaFlight;
};
