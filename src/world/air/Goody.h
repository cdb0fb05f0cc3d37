#pragma once
// A collectable bonus item drifting over the sea, turning and animating. The
// aircraft picks it up by flying over it; a goody shot once by the player's
// bullets is armed and blinks red, shot again it is destroyed. Taken either
// way, it fades out over 0.5 s and is gone.
//
// States: 0 waiting (possibly armed), 1 taken (fading), 2 gone (freed at its
// next update). Kinds 0..14; the image of kind k is sprite 15000 + k.
#include "platform/Random.h"
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class AuraList;
class Collisions;
class DebrisList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Goody : public MovingSprite {
public:
    static constexpr std::int32_t kKinds = 15;
    static constexpr double kAltitude = 32.0;
    static constexpr double kFramesPerSecond = 16.0;
    static constexpr double kBlinkStart = -0.15;
    static constexpr double kBlinkEnd = 0.25;
    static constexpr double kFadeTime = 0.5;
    static constexpr double kArmedTint = 0.7;
    static constexpr std::uint16_t kCollisionKind = 1024;

    enum State : std::int32_t { Waiting = 0, Taken = 1, Gone = 2 };

    Goody();

    void Clear();
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, DebrisList* debris,
                    ParticleList* particles, AuraList* auras, Collisions* grid, std::uint16_t index);
    // Starts the goody of the kind at (x, y) drifting at speed along heading;
    // one shared draw for its start frame. False for a null image.
    bool Start(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading);

    void Update();
    void Draw();
    void DrawShadow();

    // ---- what the collision checks read and change ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    std::int32_t GetKind() const { return m_flight.kind; }
    bool IsTaken() const { return m_flight.state != Waiting; }
    double GetBoxSize() const { return m_flight.halfWidth; }
    // The pickup: taken now, when still waiting.
    void Collect();
    // A bullet hit: the first arms the goody (false), the second destroys it
    // (true). Nothing once taken or while goodies are protected.
    bool TakeHit();
    DebrisList* GetDebris() const { return m_debris; }
    ParticleList* GetParticles() const { return m_particles; }
    AuraList* GetAuras() const { return m_auras; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetState() const { return m_flight.state; }
    bool IsArmed() const { return m_flight.armed != 0; }
    double GetBlinkTimer() const { return m_flight.blinkTimer; }
    double GetTakenTime() const { return m_flight.takenTime; }
    double GetFade() const { return m_flight.fade; }
    double GetFramePosition() const { return m_flight.framePosition; }
    std::uint16_t GetIndex() const { return m_index; }
    double GetHalfHeight() const { return m_flight.halfHeight; }
    // Whether the draw pass shows it red this frame.
    bool IsTinted() const { return m_flight.state == Waiting && m_flight.armed && m_flight.blinkTimer < 0.0; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_goodyImage = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_particles = nullptr;
    AuraList* m_auras = nullptr;
    Collisions* m_grid = nullptr;
    std::uint16_t m_index = 0;
    Random m_random;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::int32_t kind = 0;
        std::int32_t state = Waiting;
        double framePosition = 0.0;
        double blinkTimer = 0.0;
        double takenTime = 0.0;
        double fade = 0.0;
        std::uint8_t armed = 0;
    };
    Flight m_flight;
};
