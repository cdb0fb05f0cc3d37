#pragma once
// One enemy bullet. It starts either aimed (at a point between the player
// aircraft and where it will be when the bullet meets it, blended by level,
// with random scatter) or directed (along a given heading), flies one of
// twelve trajectory kinds for its life, leaves a fading trail of four ghost
// images, then falls to the sea, still moving by its kind, and splashes.
//
// Kinds: 0, 1 straight; 2 slowing to a stop; 3 hanging at the muzzle; 4
// speeding up; 5 sideways for 0.5 s, then ahead; 6 an arc that ends on the
// aim line; 7, 8 weaving; 9 zig-zag legs of growing length; 10 a spiral
// about the muzzle; 11 zig-zag legs of random length.
//
// The bullet keeps its own position and velocity; the animated base sprite
// is what is drawn (its angle is the bullet's spin) and supplies the fall.
// While it flies it registers in the collision grid under its list's kind.
#include "world/sprites/AnimatedSprite.h"
#include "world/sprites/ProjectileFlight.h"

#include <array>
#include <cstdint>

class Collisions;
class General;
class ParticleList;
class PlayerShip;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class EnemyBullet : public AnimatedSprite {
public:
    static constexpr int kTrailLength = 4;
    static constexpr std::int32_t kKinds = 12;
    static constexpr double kPi = 3.141592654;
    static constexpr double kTurn = 6.283185307;
    static constexpr double kMuzzle = 14.0;
    static constexpr double kAltitude = 32.0;
    static constexpr double kFramesPerSecond = 16.0;
    static constexpr double kArcOffset = 0.9272952180; // 2 atan(0.5)
    static constexpr double kArcTurn = 1.8545904360;   // 4 atan(0.5)
    static constexpr double kEighthTurn = 0.7853981635;
    static constexpr double kSplitLeg = 0.2748893572;  // 15.75 degrees
    // Trail images, oldest first, and how faded each is drawn.
    static constexpr std::array<double, kTrailLength> kFlyingTrailFade = {0.9, 0.85, 0.8, 0.75};
    static constexpr std::array<double, kTrailLength> kFallingTrailFade = {0.95, 0.9, 0.85, 0.8};

    enum FlightState : std::int32_t { Flying = 0, Falling = 1, Done = 2 };

    EnemyBullet();

    // Collaborators null; initialized and active 0.
    void Clear();
    // Stores the collaborators (false at the first null one), binds the
    // sprite at altitude 0 and keeps the node index and grid kind.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    SplashList* splashes, ParticleList* groundParticles, Collisions* grid, std::int16_t index,
                    std::int16_t collisionKind);

    // Aimed at the player aircraft from (x, y). Draws the spin, the scatter
    // radius and angle (only when the lead aim succeeds), a further drawing
    // angle, and the kind's own set-up draw. False, inactive, for a null
    // image or a kind outside 0..11.
    bool StartAimed(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double accuracy,
                    double life, double damage);
    // Along heading from (x, y); no draw of its own and the spin is kept.
    bool StartDirected(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading,
                       double life, double damage);

    void Update();
    void Draw();
    void DrawShadow();

    // The heading from (x, y) to the aircraft's commanded position, in
    // [0, 2 pi), and that position.
    bool AimAtPlayer(double x, double y, double& heading, double& px, double& py) const;
    // Where a bullet of the speed from (x, y) meets the aircraft if it holds
    // its course; false when it cannot.
    bool LeadAim(double x, double y, double speed, double& ix, double& iy) const;

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    void Kill() { m_isActive = 0; }

    // ---- what the collision checks read ----
    double GetBulletX() const { return m_flight.posX; }
    double GetBulletY() const { return m_flight.posY; }
    double GetDamage() const { return m_flight.damage; }
    double GetRadiusSquared() const { return m_flight.radiusSquared; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetKind() const { return m_flight.kind; }
    std::int32_t GetFlightState() const { return m_flight.state; }
    std::int16_t GetIndex() const { return m_index; }
    std::int16_t GetCollisionKind() const { return m_collisionKind; }
    double GetStartX() const { return m_flight.startX; }
    double GetStartY() const { return m_flight.startY; }
    double GetBulletSpeed() const { return m_flight.speed; }
    double GetBulletHeading() const { return m_flight.heading; }
    double GetBulletVelocityX() const { return m_flight.velocityX; }
    double GetBulletVelocityY() const { return m_flight.velocityY; }
    double GetSpin() const { return m_spin; }
    double GetStartTime() const { return m_flight.startTime; }
    double GetEndTime() const { return m_flight.expiryTime; }
    double GetNextSwitch() const { return m_flight.nextSwitch; }
    double GetSwitchInterval() const { return m_flight.switchInterval; }
    double GetTurnRate() const { return m_flight.turnRate; }
    bool GetLegFlag() const { return m_flight.legFlag != 0; }
    double GetTrailX(int i) const { return m_flight.trailX[static_cast<std::size_t>(i)]; }
    double GetTrailY(int i) const { return m_flight.trailY[static_cast<std::size_t>(i)]; }
    const AnimatedSprite& GetSprite() const { return *this; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void SetupKind();
    // Common to both starts: the image, animation and wrapped start point.
    bool Begin(std::int32_t kind, SpriteImage* image, double x, double y, double speed);
    void Launch(double heading, double life, double damage);
    void MoveByKind(double now, double dt);

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_groundParticles = nullptr;
    Collisions* m_grid = nullptr;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    std::int16_t m_index = 0;
    // Outside the flight by design: a directed shot keeps the node's spin
    // across shots (an aimed one draws a new one).
    double m_spin = 0.0;
    std::int16_t m_collisionKind = 4;
    // What one flight changes; each start begins from a fresh one.
    // Its animation is the animated sprite's, and it takes no cell: it
    // registers in the collision grid while it flies.
    struct Flight : ProjectileFlight {
        std::int32_t kind = 0;
        std::int32_t state = Done;
        double startX = 0.0;
        double startY = 0.0;
        std::array<double, kTrailLength> trailX{};
        std::array<double, kTrailLength> trailY{};
        double travel = 0.0;
        double startTime = 0.0;
        double life = 0.0;
        double inverseLife = 0.0;
        double damage = 0.0;
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        double radiusSquared = 0.0;
        double nextSwitch = 0.0;
        double switchInterval = 0.0;
        double waveX = 0.0;
        double waveY = 0.0;
        double turnRate = 0.0;
        double spiralGrowth = 0.0;
        std::uint8_t legFlag = 0;
        double secondVelocityX = 0.0;
        double secondVelocityY = 0.0;
    };
    Flight m_flight;
};
