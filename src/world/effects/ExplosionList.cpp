/*
 * Scatters explosions over a box and staggers their starts. SpawnExplosions draws a size and a
 * point for each one and hands them to SpawnExplosion, which takes a node from the pool, draws the
 * angle and image, and starts it. Initialize has to store the three image pairs first.
 */
#include "world/effects/ExplosionList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr double kTwoPi = 6.283185307;
}

bool ExplosionList::Initialize(General* general, VideoTimer* timer, SpriteImage* smallPair,
                               SpriteImage* mediumPair, SpriteImage* largePair)
{
    if (!general)
        return false;
    m_general = general;
    if (!LinkedObjectList<Explosion>::Initialize())
        return false;
    m_ready = 0;
    // The medium pair is checked too: a burst of kind 1 or 2 draws from it.
    if (!smallPair || !mediumPair || !largePair)
        return false;
    m_images[Small] = smallPair;
    m_images[Medium] = mediumPair;
    m_images[Large] = largePair;
    // The small pair only serves to set the nodes up; SpawnExplosion passes the image to play at
    // each start.
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        Explosion* explosion = GetAllocatedObject(i);
        if (!explosion || !explosion->Initialize(timer, smallPair))
            return false;
    }
    m_ready = 1;
    return true;
}

int ExplosionList::DetailCap(int detailLevel)
{
    switch (detailLevel) {
    case 1:
        return 250;
    case 2:
        return 125;
    case 3:
        return 50;
    default:
        return 0;
    }
}

bool ExplosionList::IsAtDetailCap() const
{
    if (!m_general)
        return false;
    const int cap = DetailCap(m_general->GetDetailLevel());
    // The count may exceed the cap by one: at detail 3 the 51st explosion still starts, and the
    // 52nd does not.
    return cap > 0 && static_cast<int>(GetNumberObjects()) > cap;
}

void ExplosionList::SpawnExplosions(std::int32_t kind, std::int16_t count, double x, double y,
                                    double width, double height, double firstDelay,
                                    double lastDelay)
{
    if (kind < 0 || kind > 2)
        return;
    for (std::int16_t i = 0; i < count; ++i) {
        if (IsAtDetailCap())
            return;
        // Kind 0 keeps this size without a draw, so it advances the shared sequence less than
        // kinds 1 and 2.
        std::int32_t size = Small;
        if (kind == 1) {
            const int bit = Random::RandomBitShared();
            size = bit == 0 ? Medium : Small;
        } else if (kind == 2) {
            const int bits = Random::RandomBitSum();
            size = bits == 0 ? Large : (bits == 1 ? Medium : Small);
        }
        // Y is drawn before x; swapping the two statements would give each the other's random
        // value.
        const double pointY = Random::RandomRange(y - height / 2.0, y + height / 2.0);
        const double pointX = Random::RandomRange(x - width / 2.0, x + width / 2.0);
        // Delays of 0 to 1 with a count of 4 give 0, 0.25, 0.5 and 0.75: the last delay itself is
        // not reached.
        const double delay = firstDelay + i * (lastDelay - firstDelay) / count;
        SpawnExplosion(size, pointX, pointY, delay);
    }
}

void ExplosionList::SpawnExplosion(std::int32_t size, double x, double y, double delay)
{
    if (size < Small || size > Large)
        return;
    // A full pool returns before the angle and image draws, though SpawnExplosions has by then
    // drawn the point and, for kinds 1 and 2, the size.
    Explosion* explosion = AddObject();
    if (!explosion)
        return;
    const double angle = Random::RandomUpTo(kTwoPi);
    const int second = Random::RandomBitShared();
    SpriteImage* pair = m_images[size];
    SpriteImage* image = pair ? pair + second : nullptr;
    explosion->Start(image, x, y, angle, kFramesPerSecond, delay, 0.0);
}
