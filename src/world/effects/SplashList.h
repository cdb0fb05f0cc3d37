#pragma once
// A pool of 100 splashes, all showing the one splash sheet.
#include "game/LinkedObjectList.h"
#include "world/effects/Splash.h"

#include <cstdint>

class SpriteImage;
class VideoTimer;

class SplashList : public LinkedObjectList<Splash> {
public:
    static constexpr std::uint16_t kCapacity = 100;

    SplashList() = default;

    bool Initialize(VideoTimer* timer, SpriteImage* image);
    bool IsInitialized() const { return m_ready != 0; }

    // count splashes at uniform points of the width x height box around
    // (x, y), the i-th delayed firstDelay + i (lastDelay - firstDelay) / count,
    // each at a frame rate in [20, 28). Draws dx, dy and the rate for every
    // splash, even when the pool is full.
    void SpawnSplashes(std::int32_t count, double x, double y, double width, double height,
                       double firstDelay, double lastDelay);
    // One splash; nothing when the pool is full.
    void SpawnSplash(double x, double y, double delay, double framesPerSecond);
    Splash* AddSplash() { return AddObject(); }
    SpriteImage* GetImage() const { return m_image; }

private:
    std::uint8_t m_ready = 0;
    SpriteImage* m_image = nullptr;
};
