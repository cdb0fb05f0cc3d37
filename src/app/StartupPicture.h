#pragma once
// What the window shows while the game starts: the splash picture and a row
// of progress icons above its centre, one more for every step of the start-up.
// The whole picture is redrawn before every swap.
#include "app/SplashScreen.h"

#include <cstdint>

class StartupPicture {
public:
    // No icon yet.
    static constexpr std::int32_t kNoIconYet = 80;
    static constexpr int kIconSpacing = 14;

    // Drawn with the renderer of the window's context.
    explicit StartupPicture(Renderer& renderer) : m_draw(renderer), m_splash(renderer) {}
    StartupPicture(const StartupPicture&) = delete;
    StartupPicture& operator=(const StartupPicture&) = delete;

    // The display mode the picture is centred in.
    void SetModeSize(int width, int height);

    SplashScreen& Splash() { return m_splash; }
    const SplashScreen& Splash() const { return m_splash; }

    // Black, the splash, and every progress icon drawn so far. No swap.
    void Draw() const;
    // The splash alone on black, flushed and swapped.
    void ShowSplash() const;
    // Draws the next progress icon into both buffers and services the window.
    void AddProgressIcon();

    // The right edge of the last icon; kNoIconYet before the first.
    std::int32_t GetProgressX() const { return m_progressX; }
    int GetIconCount() const { return m_iconCount; }

private:
    Draw2D m_draw;
    SplashScreen m_splash;
    int m_modeWidth = 640;
    int m_modeHeight = 480;
    std::int32_t m_progressX = kNoIconYet;
    int m_iconCount = 0;
};
