#pragma once
// A short text floating over the play area where something happened: shown
// for 2 s while it drifts away from its point, then faded out over 0.5 s.
// Drawn in world coordinates.
#include "platform/TrigTable.h"

#include <cstdint>

class TextRenderer;
class VideoTimer;

class Message {
public:
    static constexpr int kTextCapacity = 256; // 255 characters and the terminator
    static constexpr double kShowTime = 2.0;
    static constexpr double kFadeTime = 0.5;
    // The game clock is a sum of 0.01 s steps; its comparisons allow for the
    // rounding of that sum, so a message lives exactly 250 steps.
    static constexpr double kTimeTolerance = 1e-9;

    enum State : std::int32_t { Shown = 0, Fading = 1, Done = 2 };

    Message() { Clear(); }

    void Clear();
    // False at the first null collaborator.
    bool Initialize(VideoTimer* newTimer, TextRenderer* newRenderer);
    // A null text, or a node without its clock, does nothing. At most 255
    // characters are kept.
    void Start(const char* newText, std::int32_t newFont, double newX, double newY, double red,
               double green, double blue, double newSpeed, double newDirection);
    void Update();
    void Draw();

    bool IsActive() const { return m_active != 0; }
    // A word to the player only a live game says (the score's rank): a
    // replay shows none, so it is no part of the world a replay repeats.
    void SetAnnouncement(bool announcement) { m_announcement = announcement ? 1 : 0; }
    bool IsAnnouncement() const { return m_announcement != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    std::int32_t GetState() const { return m_state; }
    const char* GetText() const { return m_text; }
    std::int32_t GetFont() const { return m_font; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetFade() const { return m_fade; }
    double GetFadeStart() const { return m_fadeStart; }
    double GetEndTime() const { return m_endTime; }
    double GetRed() const { return m_red; }
    double GetGreen() const { return m_green; }
    double GetBlue() const { return m_blue; }
    double GetSpeed() const { return m_speed; }
    double GetDirection() const { return m_direction; }

private:
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    std::uint8_t m_announcement = 0;
    VideoTimer* m_timer = nullptr;
    TextRenderer* m_renderer = nullptr;
    std::int32_t m_state = Done;
    char m_text[kTextCapacity] = {};
    std::int32_t m_font = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_speed = 0.0;
    double m_direction = 0.0;
    double m_velocityX = 0.0;
    double m_velocityY = 0.0;
    double m_fadeStart = 0.0;
    double m_endTime = 0.0;
    double m_fade = 0.0;
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
};
