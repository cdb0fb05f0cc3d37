#pragma once
// A piece thrown out by a kill: it flies out at its launch velocity, slowing
// linearly to a stop over 2.5 s (so it travels at most 1.25 x its speed),
// rises at sin(elevation) x its ground speed and falls back under gravity,
// looping its animation. On reaching the sea it makes a splash, a few spray
// particles and, one time in four, a splash sound, and leaves play.
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/sprites/AnimatedSprite.h"

#include <cstdint>

class General;
class ParticleList;
class SoundEffects;
class SplashList;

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
    double GetX() const { return m_posX; }
    double GetY() const { return m_posY; }
    double GetLaunchVerticalSpeed() const { return m_launchVerticalSpeed; }
    double GetHorizontalSpeed() const { return m_horizontalSpeed; }

    // The distance factor t (1 - 0.2 t) with t held at the flight time.
    static double TravelFactor(double t);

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
    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_vx = 0.0;
    double m_vy = 0.0;
    double m_launchVerticalSpeed = 0.0;
    double m_horizontalSpeed = 0.0;
    double m_launchAltitude = 0.0;
    double m_elevation = 0.0;
    double m_posX = 0.0;
    double m_posY = 0.0;
    double m_startTime = 0.0;
    double m_flightTime = kFlightTime;
    WorldGeometry m_worldGeometry;
    Random m_random;
};
