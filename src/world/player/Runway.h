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
#include "platform/WorldGeometry.h"
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class General;
class MessageList;
class Music;
class PlayerShip;
class SoundEffects;
class SpriteImage;
class VideoTimer;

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

    std::int32_t GetState() const { return m_state; }
    bool IsInitialized() const { return m_initialized != 0; }
    bool IsRunwayActive() const { return m_runwayActive != 0; }
    double GetX() const { return m_posX; }
    double GetY() const { return m_posY; }
    double GetHalfLength() const;
    double GetBandLeft() const { return m_bandLeft; }
    double GetBandRight() const { return m_bandRight; }
    double GetDeceleration() const { return m_deceleration; }
    double GetDescentRate() const { return m_descentRate; }
    double GetLastWarning() const { return m_lastWarning; }

private:
    static double FoldOnce(double c);
    void ComputeBounds();
    void Place();

    std::uint8_t m_initialized = 0;
    std::uint8_t m_runwayActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_clock = nullptr;
    SpriteImage* m_runwayImage = nullptr;
    MessageList* m_messages = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_soundEffects = nullptr;
    Music* m_music = nullptr;
    std::int32_t m_state = 0;
    double m_posX = 0.0;
    double m_posY = 0.0;
    double m_driftSpeed = 0.0;
    double m_bandLeft = 0.0;
    double m_bandRight = 0.0;
    double m_northNear = 0.0;
    double m_northFar = 0.0;
    double m_southFar = 0.0;
    double m_southNear = 0.0;
    double m_brakeStartSpeed = 0.0;
    double m_deceleration = 0.0;
    double m_descentRate = 0.0;
    double m_phaseStart = 0.0;
    double m_lastWarning = 0.0;
    WorldGeometry m_worldGeometry;
    Random m_random;
};
