/*
 * Hands out auras from a fixed pool and gives each its look by kind. Initialize prepares every
 * pooled aura with the timer and a first image, which Start later replaces with the sheet picked
 * for that spawn. SpawnAura takes a free aura before it makes any random draw, then passes the
 * finished set of values to Start.
 */
#include "world/effects/AuraList.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr double kTwoPi = 6.283185307;
}

bool AuraList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                          SpriteImage* expandingImages, SpriteImage* collapsingImages)
{
    m_ready = 0;
    if (!general)
        return false;
    m_general = general;
    if (!ship || !timer)
        return false;
    if (!expandingImages)
        return false;
    m_expanding = expandingImages;
    if (!collapsingImages)
        return false;
    m_collapsing = collapsingImages;
    if (!LinkedObjectList<Aura>::Initialize())
        return false;
    // One aura that fails leaves m_ready at 0, so the list reports itself initialized only when
    // the whole pool is.
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i) {
        Aura* aura = GetAllocatedObject(i);
        if (!aura || !aura->Initialize(general, timer, expandingImages))
            return false;
    }
    m_ready = 1;
    return true;
}

void AuraList::SpawnAura(std::int32_t kind, double x, double y)
{
    if (kind < 0 || kind > 2 || !m_expanding || !m_collapsing)
        return;
    Aura* aura = AddObject();
    if (!aura)
        return;
    double duration = 1.0;
    double delay = 0.0;
    SpriteImage* image = nullptr;
    double startScale = 0.0;
    double endScale = 0.0;
    if (kind == 0) {
        duration = Random::RandomRange(0.6, 0.8);
        // Both bounds are 0, so the aura starts at once; removing the call could still shift the
        // random sequence.
        delay = Random::RandomRange(0.0, 0.0);
        const std::int16_t index = Random::RandomBelow(kImagesPerSet);
        image = m_expanding + index;
        startScale = 0.2;
        endScale = 2.0;
    } else if (kind == 1) {
        duration = 1.0;
        delay = Random::RandomRange(0.0, 0.0);
        const std::int16_t index = Random::RandomBelow(kImagesPerSet);
        image = m_collapsing + index;
        startScale = 1.5;
        endScale = 0.3;
    } else {
        duration = Random::RandomRange(1.0, 1.5);
        delay = Random::RandomRange(0.0, 0.0);
        const std::int16_t index = Random::RandomBelow(kImagesPerSet);
        image = m_expanding + index;
        startScale = 0.5;
        endScale = 5.0;
    }
    // The result is thrown away, but the draw moves the sequence on: without it the angle and
    // later random effects would change.
    static_cast<void>(Random::RandomUpTo(kTwoPi));
    const double angle = Random::RandomUpTo(kTwoPi);
    aura->Start(image, kind, x, y, startScale, endScale, angle, delay, duration);
}
