#pragma once
// One of the player's bullets. It flies straight (kinds 0 to 3, which differ
// only by image), weaves across its path (kind 4) or circles around it (kind
// 5), leaves a fading trail of four images, and once its range is used up it
// drops towards the sea, still flying along its path, where it splashes and
// throws a little spray.
//
// The bullet keeps its own position, heading, speed and velocity; the base
// sprite is only what is drawn. The base's position is copied from the
// bullet's every step, it flies at altitude 32 and supplies the fall; its own
// speed and velocity stay zero, so MovingSprite::Move only runs the fall.
//
// A bullet never registers in the collision grid: it keeps the cell it lies
// in, and the bullet pass of the collision checks looks into that cell.
//
// Slot states: free (inactive), reserved (active and reserved: taken for a
// volley and not fired yet), flying (flight state 0), falling (1) and done
// (2, inactive). A bullet still reserved at its next update or draw was taken
// for a volley that never fired, and goes back to the pool there.
#include "world/sprites/MovingSprite.h"
#include "world/sprites/ProjectileFlight.h"

#include <array>
#include <cstdint>

class Collisions;
class General;
class ParticleList;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Bullet : public MovingSprite {
public:
    static constexpr int kTrailLength = 4;
    static constexpr std::int32_t kLastKind = 5;
    static constexpr std::int32_t kWeaveKind = 4;
    static constexpr std::int32_t kCircleKind = 5;
    static constexpr double kAltitude = 32.0;
    static constexpr double kAmplitudeGrowth = 24.0;       // units per second
    static constexpr double kPhaseRate = 18.84955592;      // 6 pi radians per second
    static constexpr double kTurn = 6.283185307;
    static constexpr double kFramesPerSecond = 64.0;
    // Trail images, oldest first, and how faded each is drawn.
    static constexpr std::array<double, kTrailLength> kTrailFade = {0.9, 0.75, 0.6, 0.45};

    enum FlightState : std::int32_t { Flying = 0, Falling = 1, Done = 2 };

    Bullet();

    // Collaborators null; initialized, active and reserved 0; cell 0.
    void Clear();
    // Stores general, splashes, particles and grid (false at the first null
    // one) and binds the base sprite to the timer and image at altitude 32.
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* image, SplashList* splashes,
                    ParticleList* particles, Collisions* grid);
    // Starts the bullet from (x, y) along heading. False, with nothing
    // changed, before Initialize; false, and the slot freed, for a null image.
    bool Fire(SpriteImage* image, std::int32_t kind, double x, double y, double speed,
              double heading, double wavePhase, double waveStartAmplitude,
              double waveMaximumAmplitude, double lifeTime, double damage);
    // Active and reserved 0.
    void Release()
    {
        m_isActive = 0;
        m_reserved = 0;
    }
    // Taken for a volley: active and reserved.
    void Reserve()
    {
        m_isActive = 1;
        m_reserved = 1;
    }

    void Update();
    void Draw();
    void DrawShadow();

    // ---- what the hit passes read and change ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    bool IsReserved() const { return m_reserved != 0; }
    void Deactivate() { m_isActive = 0; }
    double GetX() const { return m_flight.posX; }
    double GetY() const { return m_flight.posY; }
    void SetX(double x) { m_flight.posX = x; }
    void SetY(double y) { m_flight.posY = y; }
    double GetHeading() const { return m_flight.heading; }
    // Stores the heading and turns the velocity to it (a ricochet).
    void SetHeading(double heading);
    double GetSpeed() const { return m_flight.speed; }
    double GetVelocityX() const { return m_flight.velocityX; }
    double GetVelocityY() const { return m_flight.velocityY; }
    double GetDamage() const { return m_flight.damage; }
    std::int16_t GetCellX() const { return m_flight.cellX; }
    std::int16_t GetCellY() const { return m_flight.cellY; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetKind() const { return m_flight.kind; }
    std::int32_t GetFlightState() const { return m_flight.flightState; }
    double GetExpiryTime() const { return m_flight.expiryTime; }
    double GetWavePhase() const { return m_flight.wavePhase; }
    double GetWaveAmplitude() const { return m_flight.waveAmplitude; }
    double GetWaveStartAmplitude() const { return m_flight.waveStartAmplitude; }
    double GetWaveMaximumAmplitude() const { return m_flight.waveMaximumAmplitude; }
    double GetCentreX() const { return m_flight.centreX; }
    double GetCentreY() const { return m_flight.centreY; }
    double GetTrailX(int i) const { return m_flight.trailX[static_cast<std::size_t>(i)]; }
    double GetTrailY(int i) const { return m_flight.trailY[static_cast<std::size_t>(i)]; }
    double GetFramePosition() const { return m_flight.framePosition; }
    // The drawn sprite (position, altitude, fall, frame).
    const MovingSprite& GetSprite() const { return *this; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    General* m_general = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_particles = nullptr;
    Collisions* m_grid = nullptr;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    std::uint8_t m_reserved = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight : ProjectileFlight {
        std::int32_t kind = 0;
        std::int32_t flightState = Done;
        std::array<double, kTrailLength> trailX{};
        std::array<double, kTrailLength> trailY{};
        double centreX = 0.0;
        double centreY = 0.0;
        double wavePhase = 0.0;
        double waveAmplitude = 0.0;
        double waveStartAmplitude = 0.0;
        double waveMaximumAmplitude = 0.0;
        double damage = 0.0;
    };
    Flight m_flight;
};
