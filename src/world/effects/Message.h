#pragma once
// A short text floating over the play area where something happened: shown
// for 2 s while it drifts away from its point, then faded out over 0.5 s.
// Drawn in world coordinates.
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"

#include <cstdint>

class TextRenderer;
class WorldHash;

class Message {
public:
    static constexpr int kTextCapacity = 256; // 255 characters and the terminator
    static constexpr double kShowTime = 2.0;
    static constexpr double kFadeTime = 0.5;
    // The game clock is a sum of 0.01 s steps; its comparisons allow for the
    // rounding of that sum, so a message lives exactly 250 steps.
    static constexpr double kTimeTolerance = VideoTimer::SumTolerance;

    enum State : std::int32_t { Shown = 0, Fading = 1, Done = 2 };

    Message() { Clear(); }

    void Clear();
    // False at the first null collaborator.
    bool Initialize(VideoTimer* newTimer, TextRenderer* newRenderer);
    // A null text, or a node without its clock, does nothing: a message
    // already shown goes on as it was. At most 255 characters are kept.
    void Start(const char* newText, std::int32_t newFont, double newX, double newY, double red,
               double green, double blue, double newSpeed, double newDirection);
    void Update();
    void Draw();

    bool IsActive() const { return m_active != 0; }
    // A word to the player only a live game says (the score's rank): a
    // replay shows none, so it is no part of the world a replay repeats.
    void SetAnnouncement(bool announcement) { m_flight.announcement = announcement ? 1 : 0; }
    bool IsAnnouncement() const { return m_flight.announcement != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    std::int32_t GetState() const { return m_flight.state; }
    const char* GetText() const { return m_flight.text; }
    std::int32_t GetFont() const { return m_flight.font; }
    double GetX() const { return m_flight.x; }
    double GetY() const { return m_flight.y; }
    double GetFade() const { return m_flight.fade; }
    double GetFadeStart() const { return m_flight.fadeStart; }
    double GetEndTime() const { return m_flight.endTime; }
    double GetRed() const { return m_flight.red; }
    double GetGreen() const { return m_flight.green; }
    double GetBlue() const { return m_flight.blue; }
    double GetSpeed() const { return m_flight.speed; }
    double GetDirection() const { return m_flight.direction; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    VideoTimer* m_timer = nullptr;
    TextRenderer* m_renderer = nullptr;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        std::uint8_t announcement = 0;
        std::int32_t state = Done;
        char text[kTextCapacity] = {};
        std::int32_t font = 0;
        double x = 0.0;
        double y = 0.0;
        double speed = 0.0;
        double direction = 0.0;
        double velocityX = 0.0;
        double velocityY = 0.0;
        double fadeStart = 0.0;
        double endTime = 0.0;
        double fade = 0.0;
        double red = 0.0;
        double green = 0.0;
        double blue = 0.0;
    };
    Flight m_flight;
};
