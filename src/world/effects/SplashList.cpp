/*
 * Scatters splashes over a box and staggers their delays so that they appear in turn. Initialize
 * binds every pooled splash to the timer and the shared image; SpawnSplashes then draws a place
 * and rate for each and lets SpawnSplash start a free one.
 */
#include "world/effects/SplashList.h"

#include "platform/Random.h"

bool SplashList::Initialize(VideoTimer* timer, SpriteImage* image)
{
    m_ready = 0;
    if (!image)
        return false;
    if (!LinkedObjectList<Splash>::Initialize())
        return false;
    m_image = image;
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        Splash* splash = GetAllocatedObject(i);
        if (!splash || !splash->Initialize(timer, image))
            return false;
    }
    m_ready = 1;
    return true;
}

void SplashList::SpawnSplashes(std::int32_t count, double x, double y, double width,
                               double height, double firstDelay, double lastDelay)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const double dx = Random::RandomRange(-width / 2.0, width / 2.0);
        const double dy = Random::RandomRange(-height / 2.0, height / 2.0);
        const double fps = Random::RandomRange(20.0, 28.0);
        // Four splashes from 0 to 2 get delays 0, 0.5, 1 and 1.5, one step short of lastDelay.
        const double delay = firstDelay + i * (lastDelay - firstDelay) / count;
        SpawnSplash(x + dx, y + dy, delay, fps);
    }
}

void SplashList::SpawnSplash(double x, double y, double delay, double framesPerSecond)
{
    Splash* splash = AddObject();
    if (!splash)
        return;
    splash->Start(m_image, x, y, delay, framesPerSecond);
}
