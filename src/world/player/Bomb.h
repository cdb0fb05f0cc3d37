#pragma once
// One of the player's bombs. Released 14 units ahead of the aircraft at the
// flying altitude, it drifts on while slowing down, falls for one second and
// lands where its spinning impact marker lies, the sight distance ahead of
// the point of release. The frames of the bomb sheet run from the first at
// release to the last at the ground.
//
// Slot states: free, falling (active), landing (active and landed: the bomb
// pass of the collision checks tests it in this step only), then free again.
// A bomb never registers in the collision grid: it keeps the cell it lies in.
#include "platform/Random.h"
#include "world/sprites/MovingSprite.h"
#include "world/sprites/ProjectileFlight.h"

#include <cstdint>

class Collisions;
class ExplosionList;
class General;
class ParticleList;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Bomb : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kReleaseDistance = 14.0;
    static constexpr double kReleaseSpeed = 125.0;
    static constexpr double kDrag = 50.0;             // forward slowing, units/s^2
    static constexpr double kGravity = 64.0;          // units/s^2
    static constexpr double kMarkerFramesPerSecond = 32.0;
    static constexpr double kMarkerSpin = 6.283185307; // radians per second
    static constexpr double kTurn = 6.283185307;

    Bomb();

    // Every pointer null; initialized, active and the cell 0.
    void Clear();
    // Stores general, the two images and the four lists (false at the first
    // null one) and binds the bomb and marker sprites to the timer.
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* bombImage, SpriteImage* markerImage,
                    ExplosionList* explosions, SplashList* splashes, ParticleList* particles,
                    Collisions* grid);
    // Starts the bomb from (x, y) along heading; the marker lies
    // sightDistance ahead of (x, y).
    void Drop(double x, double y, double heading, double damage, double sightDistance);

    void Update();
    void Draw();
    void DrawShadow();
    // The bomb and its ground marker draw through the view.
    void BindView(const WorldView& view)
    {
        MovingSprite::BindView(view);
        m_marker.BindView(view);
    }

    // ---- what the bomb pass reads and changes ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    void Deactivate() { m_isActive = 0; }
    bool HasLanded() const { return m_flight.landed != 0; }
    double GetDamage() const { return m_flight.damage; }
    std::int16_t GetCellX() const { return m_flight.cellX; }
    std::int16_t GetCellY() const { return m_flight.cellY; }
    ExplosionList* GetExplosions() const { return m_explosions; }
    SplashList* GetSplashes() const { return m_splashes; }
    ParticleList* GetParticles() const { return m_particles; }

    // ---- state readers (tests, the world hash) ----
    double GetBombX() const { return m_flight.posX; }
    double GetBombY() const { return m_flight.posY; }
    double GetBombAltitude() const { return m_flight.bombAltitude; }
    double GetForwardSpeed() const { return m_flight.speed; }
    double GetVerticalSpeed() const { return m_flight.fallSpeed; }
    double GetBombHeading() const { return m_flight.heading; }
    double GetFramePosition() const { return m_flight.framePosition; }
    double GetMarkerX() const { return m_flight.markerX; }
    double GetMarkerY() const { return m_flight.markerY; }
    double GetMarkerAngle() const { return m_flight.markerAngle; }
    double GetMarkerFramePosition() const { return m_flight.markerFramePosition; }
    const MovingSprite& GetSprite() const { return *this; }
    const BaseSprite& GetMarker() const { return m_marker; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    General* m_general = nullptr;
    ExplosionList* m_explosions = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_particles = nullptr;
    Collisions* m_grid = nullptr;
    SpriteImage* m_bombImage = nullptr;
    SpriteImage* m_markerImage = nullptr;
    BaseSprite m_marker;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    Random m_random;
    // What one flight changes; each start begins from a fresh one.
    // The speed is the forward speed, which the drag runs down; the frame
    // position follows the altitude (its own rule), and the bomb has no
    // velocity or expiry of its own: it falls until it lands.
    struct Flight : ProjectileFlight {
        std::uint8_t landed = 0;
        double bombAltitude = 0.0;
        double fallSpeed = 0.0;
        double damage = 0.0;
        double markerX = 0.0;
        double markerY = 0.0;
        double markerAngle = 0.0;
        double markerFramePosition = 0.0;
    };
    Flight m_flight;
};
