#pragma once
// A piece thrown out by a kill: it flies out at its launch velocity, slowing
// linearly to a stop over 2.5 s (so it travels at most 1.25 x its speed),
// rises at sin(elevation) x its ground speed and falls back under gravity,
// looping its animation. On reaching the sea it makes a splash, a few spray
// particles and, one time in four, a splash sound, and leaves play.
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "world/sprites/AnimatedSprite.h"

#include <cstdint>

class General;
class ParticleList;
class SoundEffects;
class SplashList;
class WorldHash;

class Debris : public AnimatedSprite {
public:
    static constexpr double kFlightTime = 2.5;

    Debris() : AnimatedSprite() { Clear(); }

    void Clear()
    {
        m_general = nullptr;
        m_splashes = nullptr;
        m_particles = nullptr;
        m_isInitialized = 0;
        m_isActive = 0;
    }
    // False at the first null collaborator or a failed sprite set-up.
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* image, SplashList* splashes,
                    ParticleList* particles, std::uint16_t soundList, SoundEffects* sounds);
    void Start(SpriteImage* image, double x, double y, double vx, double vy, double angle,
               double altitude, double elevation, double fps);
    void Update();
    void Draw();
    void DrawShadow();

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    double GetX() const { return m_flight.posX; }
    double GetY() const { return m_flight.posY; }
    double GetLaunchVerticalSpeed() const { return m_flight.launchVerticalSpeed; }
    double GetHorizontalSpeed() const { return m_flight.horizontalSpeed; }

    // The distance factor t (1 - 0.2 t) with t held at the flight time.
    static double TravelFactor(double t);

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    // The flight from (x, y) at the launch velocity, looping the image at
    // fps from frame 0. Needs an image and m_timer (Start checks both).
    void Launch(SpriteImage* image, double x, double y, double vx, double vy, double angle,
                double altitude, double elevation, double fps);
    // The sea closes the flight: splash, spray and perhaps the sound.
    void Land(double s, int sprayCount);

    friend class Spark;

    General* m_general = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_particles = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    Random m_random;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        double startX = 0.0;
        double startY = 0.0;
        double vx = 0.0;
        double vy = 0.0;
        double launchVerticalSpeed = 0.0;
        double horizontalSpeed = 0.0;
        double launchAltitude = 0.0;
        double elevation = 0.0;
        double posX = 0.0;
        double posY = 0.0;
        double startTime = 0.0;
        double flightTime = kFlightTime;
    };
    Flight m_flight;
};
