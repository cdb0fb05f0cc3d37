#pragma once
// A menu decoration: a line of text that flies in from off the screen to a
// target point on a damped spring and rests there until it is dismissed,
// when it fades out over 0.5 s. A node of FlyingTextList. Positions are
// 640 x 480 screen coordinates (origin lower left).
#include <array>
#include <cstdint>

class Random;
class TextRenderer;
class VideoTimer;

class FlyingText {
public:
    static constexpr double kSpring = 30.0;
    static constexpr double kDamping = 9.9;
    static constexpr double kDismissTime = 0.5;
    static constexpr std::size_t kTextSize = 256;

    FlyingText() { Clear(); }

    void Clear();
    // Seeds the list's generator with the tick count + 78; false for any null.
    bool Initialize(VideoTimer* newTimer, TextRenderer* newRenderer, Random* newRandom);
    void StartFromEdge(const char* text, double targetX, double targetY, int font, int alignment, double red,
                       double green, double blue, double fade, double scale, double shadow, double delay);
    // Copies at most 255 characters; a null text starts nothing.
    void Start(const char* text, double startX, double startY, double targetX, double targetY, double velocityX,
               double velocityY, int font, int alignment, double red, double green, double blue, double fade,
               double scale, double shadow, double delay);
    void PickEdgePoint(double& x, double& y);
    // On an active text: the fade-out starts now.
    void Dismiss();

    void Update();
    void Draw();
    void DrawShadow() {}

    bool IsActive() const { return m_active != 0; }
    int GetState() const { return m_state; }
    const char* GetText() const { return m_text.data(); }
    double GetX() const { return m_targetX + m_offsetX; }
    double GetY() const { return m_targetY + m_offsetY; }
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }
    double GetVelocityX() const { return m_velocityX; }
    double GetVelocityY() const { return m_velocityY; }
    bool IsDismissed() const { return m_dismissed != 0; }
    // When a delayed start begins to fly (game clock).
    double GetStartTime() const { return m_startTime; }
    // The fade amount the next draw passes to the renderer.
    double GetDrawnFade() const;

private:
    VideoTimer* m_timer = nullptr;
    TextRenderer* m_renderer = nullptr;
    Random* m_random = nullptr;
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    int m_state = 0;
    std::array<char, kTextSize> m_text{};
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_targetX = 0.0;
    double m_targetY = 0.0;
    double m_velocityX = 0.0;
    double m_velocityY = 0.0;
    int m_font = 0;
    int m_alignment = 0;
    double m_red = 1.0;
    double m_green = 1.0;
    double m_blue = 1.0;
    double m_fade = 0.0;
    double m_scale = 1.0;
    double m_shadow = 0.0;
    double m_startTime = 0.0;
    std::uint8_t m_dismissed = 0;
    double m_dismissTime = 0.0;
    double m_fadeProgress = 0.0;
};
