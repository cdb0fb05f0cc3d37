#pragma once
// An air mine: a spinning, glowing sphere drifting at flying altitude. It
// does not shoot; the aircraft is hurt while it touches one, bullets glance
// off it and missiles destroy it. Kind 0, the Floater, drifts straight on;
// kind 1, the Bouncer, changes course and speed every one to three seconds;
// kind 2, the Zipper, dashes from rest to a top speed and brakes to rest
// again, then picks a new direction.
//
// The animated base is the body; a second sprite carries the additive glow,
// which pulses between 0.4 and 1.0. Every step the mine registers in the
// collision grid.
#include "world/sprites/AnimatedSprite.h"
#include "world/sprites/BaseSprite.h"

#include <cstdint>

class Collisions;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

class AirMine : public AnimatedSprite {
public:
    static constexpr std::int32_t kFloater = 0;
    static constexpr std::int32_t kBouncer = 1;
    static constexpr std::int32_t kZipper = 2;
    static constexpr std::int32_t kKinds = 3;
    static constexpr double kTurn = 6.283185307;
    static constexpr double kAltitude = 32.0;
    static constexpr double kGlowRate = 2.0;
    static constexpr double kGlowHigh = 1.0;
    static constexpr double kGlowLow = 0.4;

    AirMine();

    void Clear();
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* glowImage,
                    ParticleList* airParticles, Collisions* grid, std::int16_t index);
    // A mine of the kind at (x, y), heading, spin and speeds drawn (7 draws
    // for a Floater, 8 for the others). False for a null image, a kind
    // outside 0..2 or a sprite that cannot be bound.
    bool Start(std::int32_t kind, SpriteImage* image, double x, double y);

    void Update();
    void Draw();
    void DrawShadow();
    // The mine and its glow draw through the view.
    void BindView(const WorldView& view)
    {
        AnimatedSprite::BindView(view);
        m_glow.BindView(view);
    }

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    void Kill() { m_isActive = 0; }
    // 0 while in play, 1 once removed.
    std::int32_t GetState() const { return m_isActive ? 0 : 1; }
    std::int32_t GetType() const { return m_flight.kind; }
    double GetBoxSize() const { return m_flight.halfWidth; }
    double GetMineX() const { return m_flight.posX; }
    double GetMineY() const { return m_flight.posY; }

    // ---- state readers (tests, the world hash) ----
    double GetMineSpeed() const { return m_flight.speed; }
    double GetMineHeading() const { return m_flight.heading; }
    // Bouncer: the time of the next course change.
    double GetNextTurn() const { return m_flight.nextTurn; }
    double GetAcceleration() const { return m_flight.acceleration; }
    double GetTopSpeed() const { return m_flight.topSpeed; }
    double GetGlowAmount() const { return m_flight.glowAmount; }
    double GetGlowRate() const { return m_flight.glowRate; }
    const AnimatedSprite& GetBody() const { return *this; }
    const BaseSprite& GetGlow() const { return m_glow; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void ComputeVelocity();
    // Zipper: a fresh top speed and the braking that covers the dash.
    void NewDash();

    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_mineTimer = nullptr;
    SpriteImage* m_mineImage = nullptr;
    SpriteImage* m_glowImage = nullptr;
    ParticleList* m_airParticles = nullptr;
    Collisions* m_grid = nullptr;
    BaseSprite m_glow;
    std::int16_t m_index = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::int32_t kind = 0;
        double posX = 0.0;
        double posY = 0.0;
        double velocityX = 0.0;
        double velocityY = 0.0;
        double speed = 0.0;
        double heading = 0.0;
        double nextTurn = 0.0;
        double acceleration = 0.0;
        double topSpeed = 0.0;
        double glowAmount = kGlowHigh;
        double glowRate = kGlowRate;
    };
    Flight m_flight;
};
