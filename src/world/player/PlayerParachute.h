#pragma once
// The pilot's parachute: when the aircraft is shot down or runs out of fuel
// the pilot bails out. The parachute is thrown clear towards -x and -y, rises
// a little, drifts towards +x and +y and sinks to the sea, where it lands
// with splashes, spray, sparks and a sound. One global object.
//
// The splash and spark pools are reached through two small spawner hooks
// that start-up installs (SetEffectSpawners), so this class needs nothing of
// those pools but their names; without a hook that effect is skipped.
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "world/sprites/AnimatedSprite.h"

#include <cstdint>

class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SparkList;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class PlayerParachute : public AnimatedSprite {
public:
    static constexpr double kThrowSpeed = 250.0;
    static constexpr double kDriftSpeed = 60.0;
    static constexpr double kSinkSpeed = -16.0;
    static constexpr double kGravity = 48.0;
    static constexpr double kStartAltitude = 32.0;
    static constexpr double kClimbAngle = 0.2;
    static constexpr double kFramesPerSecond = 16.0;
    static constexpr std::int32_t kLandingSoundPriority = 1;

    // (splashes, count, x, y, width, height, first delay, last delay)
    using SplashSpawner = void (*)(SplashList*, std::int32_t, double, double, double, double,
                                   double, double);
    // (sparks, image kind, count, x, y, altitude)
    using SparkSpawner = void (*)(SparkList*, std::int32_t, std::int32_t, double, double, double);
    // Replaces the landing's splash and spark spawns (tests watch them);
    // null spawns straight into the lists.
    void SetEffectSpawners(SplashSpawner splashes, SparkSpawner sparks);

    PlayerParachute();
    PlayerParachute(const PlayerParachute&) = delete;
    PlayerParachute& operator=(const PlayerParachute&) = delete;

    void Clear();
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                    SplashList* splashes, ParticleList* particles, SparkList* sparks,
                    std::uint16_t soundSet, SoundEffects* soundEffects);
    // Throws the parachute from the aircraft's commanded position; nothing
    // before a successful Initialize.
    void Start();
    // Takes the parachute out of the air at once, without its landing: a
    // new level starts with none falling.
    void Stop() { m_level = {}; }
    void Update();
    void Draw();
    void DrawShadow();

    bool IsInitialized() const { return m_initialized != 0; }
    bool IsActive() const { return m_level.parachuteActive != 0; }
    double GetX() const { return m_level.posX; }
    double GetY() const { return m_level.posY; }
    double GetVelocityX() const { return m_level.velocityX; }
    double GetVelocityY() const { return m_level.velocityY; }
    double GetClimbSpeed() const { return m_level.climbSpeed; }
    double GetParachuteAltitude() const { return m_level.parachuteAltitude; }
    double GetDirection() const { return m_level.direction; }
    // A parachute at rest keeps where it last came down; only a falling one
    // counts.
    void HashInto(WorldHash& h) const;

private:
    static double WrapOnce(double c);
    void Land();

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_clock = nullptr;
    SpriteImage* m_parachuteImage = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_particles = nullptr;
    SparkList* m_sparks = nullptr;
    std::uint16_t m_soundSet = 0;
    SoundEffects* m_soundEffects = nullptr;
    std::uint8_t m_initialized = 0;

    // One pilot's way down: reset whole by Stop, which every level's set-up
    // runs, and by Clear.
    struct Level {
        std::uint8_t parachuteActive = 0;
        double posX = 0.0;
        double posY = 0.0;
        double velocityX = 0.0;
        double velocityY = 0.0;
        double climbSpeed = 0.0;
        double speed = 0.0;
        double parachuteAltitude = 0.0;
        double climbAngle = 0.0;
        double direction = 0.0;
    };
    Level m_level;
    Random m_random;

    SplashSpawner m_splashSpawner = nullptr;
    SparkSpawner m_sparkSpawner = nullptr;
};
