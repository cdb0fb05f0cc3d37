#pragma once
// The refuelling tanker: one object. When the aircraft's fuel falls below 25
// it comes in at the far side of the world and wanders at 0.7 of the
// aircraft's speed; flown into from behind along its heading without
// afterburner, it docks the aircraft, pulls it into place over 1 s and
// refuels it at 5 units per second. Steering undocks; a full tank sends the
// tanker away, accelerating and trailing smoke until it is 480 units off.
//
// States: 0 absent, 1 wandering, 2 docked, 3 leaving.
#include "world/sprites/BaseSprite.h"
#include "world/sprites/MovingSprite.h"
#include "world/SpeechRequests.h"

#include <cstdint>

class General;
class MessageList;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SpriteImage;
class VideoTimer;
class WorldHash;

class Tanker : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kTurn = 6.283185307;
    static constexpr double kSpeedFraction = 0.7;
    static constexpr double kCallFuel = 25.0;
    static constexpr double kLeaveFuel = 75.0;
    static constexpr double kFirstWarningFuel = 18.0;
    static constexpr double kSecondWarningFuel = 10.0;
    static constexpr double kStayFuel = 50.0;
    static constexpr double kRefuelRate = 5.0;
    static constexpr double kCaptureRangeSquared = 225.0;
    static constexpr double kCircleRangeSquared = 10000.0;
    static constexpr double kCaptureAngle = 0.5235987756; // 30 degrees
    static constexpr double kPullTime = 1.0;
    static constexpr double kRearmTime = 1.0;
    static constexpr double kLeavingAcceleration = 25.0;
    static constexpr double kGoneDistanceSquared = 230400.0; // 480 units
    static constexpr double kSmokeInterval = 0.04;
    static constexpr double kMaxTurnRate = 0.1745326252;
    static constexpr double kDockedFade = 0.8;

    enum State : std::int32_t { Absent = 0, Wandering = 1, Docked = 2, Leaving = 3 };

    Tanker();

    // Every level: false at the first null collaborator (general, the two
    // images, ship, timer, particles, messages, sounds, speech).
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* tankerImage,
                    SpriteImage* circleImage, ParticleList* particles, MessageList* messages,
                    std::uint16_t soundList, SoundEffects* sounds, const SpeechRequests* speech);

    void Update();
    void Draw();
    void DrawShadow();
    // The tanker and its circle draw through the view.
    void BindView(const WorldView& view)
    {
        MovingSprite::BindView(view);
        m_circle.BindView(view);
    }

    // Puts the tanker at (x, y) flying along heading (the test scenes).
    void Place(double x, double y, double heading)
    {
        m_level.posX = x;
        m_level.posY = y;
        m_level.tankerHeading = heading;
    }

    bool IsInitialized() const { return m_initialized != 0; }
    std::int32_t GetState() const { return m_level.state; }
    double GetTankerX() const { return m_level.posX; }
    double GetTankerY() const { return m_level.posY; }
    double GetTankerHeading() const { return m_level.tankerHeading; }
    double GetTankerSpeed() const { return m_level.tankerSpeed; }
    double GetTurnRate() const { return m_level.turnRate; }
    double GetNextTurn() const { return m_level.nextTurn; }
    double GetCircleX() const { return m_level.circleX; }
    double GetCircleY() const { return m_level.circleY; }
    double GetCaptureDistance() const { return m_captureDistance; }
    double GetDockedDistance() const { return m_dockedDistance; }
    double GetPullVelocityX() const { return m_level.pullVelocityX; }
    double GetPullVelocityY() const { return m_level.pullVelocityY; }
    double GetPullEnd() const { return m_level.pullEnd; }
    bool IsPulling() const { return m_level.pulling != 0; }
    bool IsCircleVisible() const { return m_level.circleVisible != 0; }
    bool IsArmed() const { return m_level.armed != 0; }
    double GetRearmTime() const { return m_level.rearmTime; }
    bool IsTooFastShown() const { return m_level.tooFastShown != 0; }
    bool IsWarned18() const { return m_level.warned18 != 0; }
    bool IsWarned10() const { return m_level.warned10 != 0; }
    double GetLastSmoke() const { return m_level.lastSmoke; }
    const BaseSprite& GetCircle() const { return m_circle; }
    // Which capture-circle frame the draw pass shows, -1 for none.
    int GetCircleFrameShown() const;
    // The level's tanker for the world hash.
    void HashInto(WorldHash& h) const;

private:
    void ShowMessage(std::int16_t index);
    void PlaySound(std::int32_t sound, double x, double y);
    void PlaceCapturePoint();
    void Wander(double now, double dt);
    void HoldDocked(double now, double dt);
    void Leave(double now, double dt);

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_tankerImage = nullptr;
    SpriteImage* m_circleImage = nullptr;
    ParticleList* m_particles = nullptr;
    MessageList* m_messages = nullptr;
    std::uint16_t m_soundList = 0;
    SoundEffects* m_sounds = nullptr;
    const SpeechRequests* m_speech = nullptr;
    std::uint8_t m_initialized = 0;
    BaseSprite m_circle;
    // From the images, at every Initialize.
    double m_captureDistance = 0.0;
    double m_dockedDistance = 0.0;

    // What one level's tanker does: reset whole by every level's
    // Initialize, so no call, warning or docking of an earlier level
    // reaches the next, which its replay would not have.
    struct Level {
        std::int32_t state = Absent;
        double posX = 0.0;
        double posY = 0.0;
        double circleX = 0.0;
        double circleY = 0.0;
        double pullVelocityX = 0.0;
        double pullVelocityY = 0.0;
        double pullEnd = 0.0;
        std::uint8_t pulling = 0;
        std::uint8_t circleVisible = 0;
        double tankerHeading = 0.0;
        double tankerSpeed = 0.0;
        double turnRate = 0.0;
        double nextTurn = 0.0;
        std::uint8_t armed = 1;
        double rearmTime = 0.0;
        std::uint8_t tooFastShown = 0;
        std::uint8_t warned18 = 0;
        std::uint8_t warned10 = 0;
        double lastSmoke = 0.0;
    };
    Level m_level;
};
