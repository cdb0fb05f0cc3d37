#pragma once
// The landing strip. At the start of every level it lies under the player's
// aircraft, which takes off along it; once the aircraft flies it slides away
// south and is removed. When the level's last big enemy is gone the game step
// calls Appear every step, which places it 1024 units ahead of the aircraft.
// The aircraft must then line up at either end, inside a narrow approach
// zone, in level flight without afterburner; the runway then steers it onto
// the centre line, lowers it from 32 to 2 and brakes it to a stop (landing
// states of the aircraft, ShipState ApproachFromSouth to StoppedFromNorth).
//
// States: 0 under the aircraft at the level start, 1 sliding away, 2 ready
// for landing, 3 gone.
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class General;
class MessageList;
class Music;
class PlayerShip;
class SoundEffects;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Runway : public MovingSprite {
public:
    static constexpr double kCaptureAngle = 0.3490658504; // 20 degrees either side
    static constexpr double kBandHalfWidth = 25.0;
    static constexpr double kWarningInterval = 2.0;

    Runway();
    Runway(const Runway&) = delete;
    Runway& operator=(const Runway&) = delete;

    void Clear();
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                    MessageList* messages, std::uint16_t soundList, SoundEffects* soundEffects,
                    Music* music);
    // The start-of-level state under the aircraft: x - 1, y + 105.
    void PlaceAtStart();
    void Appear();
    void Update();
    void Draw();
    void DrawShadow();

    std::int32_t GetState() const { return m_level.state; }
    bool IsInitialized() const { return m_initialized != 0; }
    bool IsRunwayActive() const { return m_level.runwayActive != 0; }
    double GetX() const { return m_level.posX; }
    double GetY() const { return m_level.posY; }
    double GetHalfLength() const;
    double GetBandLeft() const { return m_level.bandLeft; }
    double GetBandRight() const { return m_level.bandRight; }
    double GetDeceleration() const { return m_level.deceleration; }
    double GetDescentRate() const { return m_level.descentRate; }
    double GetLastWarning() const { return m_level.lastWarning; }
    // For the world hash: the place here, the state apart (the hash has
    // always read it after the time sifter).
    void HashInto(WorldHash& h) const;
    void HashStateInto(WorldHash& h) const;

private:
    static double FoldOnce(double c);
    void ComputeBounds();
    void Place();

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_clock = nullptr;
    SpriteImage* m_runwayImage = nullptr;
    MessageList* m_messages = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_soundEffects = nullptr;
    Music* m_music = nullptr;

    // What one level's runway does: reset whole by Clear, which every
    // level's Initialize runs first.
    struct Level {
        std::uint8_t runwayActive = 0;
        std::int32_t state = 0;
        double posX = 0.0;
        double posY = 0.0;
        double driftSpeed = 0.0;
        double bandLeft = 0.0;
        double bandRight = 0.0;
        double northNear = 0.0;
        double northFar = 0.0;
        double southFar = 0.0;
        double southNear = 0.0;
        double brakeStartSpeed = 0.0;
        double deceleration = 0.0;
        double descentRate = 0.0;
        double phaseStart = 0.0;
        double lastWarning = 0.0;
    };
    Level m_level;
    Random m_random;
};
