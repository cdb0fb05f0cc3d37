#pragma once
// A projectile thrown by the boss or the time sifter's launchers. It leaves
// at its start speed, slows evenly to its final speed until the coast start,
// coasts until its end time and then bursts into a ring of bullets and
// missiles whose pattern its kind gives; kinds 0 and 1 instead drop into the
// sea and splash there.
//
// States: 0 slowing, 1 coasting, 2 falling, 3 done.
#include "world/sprites/AnimatedSprite.h"

#include <array>
#include <cstdint>

class Collisions;
class EnemyBulletList;
class EnemyMissileList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class SpriteImage;
class VideoTimer;
class WorldHash;

class BossProjectile : public AnimatedSprite {
public:
    static constexpr std::int32_t kKindCount = 11;
    static constexpr double kLaunchOffset = 15.0;
    static constexpr double kAltitude = 32.0;

    enum State : std::int32_t { Slowing = 0, Coasting = 1, Falling = 2, Done = 3 };

    // What a kind does at its end time.
    struct KindRecord {
        double finalSpeedFactor;
        std::int32_t shots;   // 0: falls into the sea
        double step;          // between the burst's directions
        std::int32_t pattern; // 0 bullets, 1 missiles, 2 alternating from a bullet
        double turnLow, turnHigh; // magnitude of the turn rate; 0 for none
    };
    static const std::array<KindRecord, kKindCount> kKinds;

    BossProjectile();

    void Clear();
    // False at the first null collaborator; the sprite waits on the first
    // image of the array.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* airExplosions, SplashList* splashes, ParticleList* airParticles,
                    ParticleList* groundParticles, Collisions* collisions, std::uint16_t index,
                    std::uint16_t soundList, SoundEffects* sounds);

    // Aimed at the aircraft, with a scatter of up to accuracy units when the
    // lead test passes.
    void StartAimed(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double accuracy,
                    double life, double coast, double damage);
    void StartDirected(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading,
                       double life, double coast, double damage);

    void Update();
    void Draw();
    void DrawShadow();

    // The heading to the aircraft's commanded position; always true.
    bool AimAtPlayer(double x, double y, double& heading, double& px, double& py) const;
    // False when a projectile of this speed cannot meet the aircraft.
    bool LeadAim(double x, double y, double speed) const;

    bool IsInitialized() const { return m_initialized != 0; }
    bool IsActive() const { return m_projectileActive != 0; }
    void Kill() { m_projectileActive = 0; }
    double GetX() const { return m_flight.posX; }
    double GetY() const { return m_flight.posY; }
    double GetRadiusSquared() const { return m_flight.radiusSquared; }
    double GetDamage() const { return m_flight.damage; }
    std::int32_t GetKind() const { return m_flight.kind; }
    std::int32_t GetState() const { return m_flight.state; }
    double GetHeading() const { return m_flight.heading; }
    double GetStartSpeed() const { return m_flight.startSpeed; }
    double GetFinalSpeed() const { return m_flight.finalSpeed; }
    double GetDeceleration() const { return m_flight.deceleration; }
    double GetStartTime() const { return m_flight.startTime; }
    double GetCoastStart() const { return m_flight.coastStart; }
    double GetEndTime() const { return m_flight.endTime; }
    double GetTurnRate() const { return m_flight.turnRate; }
    // The speed of the last step.
    double GetCurrentSpeed() const { return m_flight.currentSpeed; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    void Launch(std::int32_t kind, SpriteImage* image, double x, double y, double speed);
    void Finish(double life, double coast, double damage);
    void Burst();

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_images = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    ExplosionList* m_airExplosions = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_airParticles = nullptr;
    ParticleList* m_groundParticles = nullptr;
    Collisions* m_collisions = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    std::uint8_t m_initialized = 0;
    std::uint8_t m_projectileActive = 0;
    std::uint16_t m_index = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        std::int32_t kind = 0;
        std::int32_t state = Done;
        double posX = 0.0;
        double posY = 0.0;
        double startSpeed = 0.0;
        double heading = 0.0;
        double turnRate = 0.0;
        double startTime = 0.0;
        double coastStart = 0.0;
        double endTime = 0.0;
        double finalSpeed = 0.0;
        double deceleration = 0.0;
        double damage = 0.0;
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        double radiusSquared = 0.0;
        double currentSpeed = 0.0;
    };
    Flight m_flight;
};
