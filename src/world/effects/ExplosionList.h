#pragma once
// A pool of 1000 explosions (the game has a ground and an air list) and the
// operations that start them. Sizes: 0 small, 1 medium, 2 large, two images
// each. Random draws come from the shared sequence, one per statement, in the
// order below.
#include "game/LinkedObjectList.h"
#include "world/effects/Explosion.h"

#include <cstdint>

class General;
class SpriteImage;
class VideoTimer;

class ExplosionList : public LinkedObjectList<Explosion> {
public:
    static constexpr std::uint16_t kCapacity = 1000;
    enum Size : std::int32_t { Small = 0, Medium = 1, Large = 2 };
    static constexpr double kFramesPerSecond = 18.0;

    ExplosionList() = default;

    // Each pair points at two consecutive images. False at the first null
    // collaborator or a failed element.
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* smallPair,
                    SpriteImage* mediumPair, SpriteImage* largePair);
    bool IsInitialized() const { return m_ready != 0; }

    // count explosions at uniform points of the width x height box centred on
    // (x, y), the i-th delayed firstDelay + i (lastDelay - firstDelay) / count.
    // Kind 0 is all small; kind 1 half small, half medium; kind 2 a quarter
    // large, half medium, a quarter small. A kind outside 0..2 does nothing.
    // The detail cap (more than 250, 125 or 50 live at detail 1, 2, 3) ends
    // the burst.
    void SpawnExplosions(std::int32_t kind, std::int16_t count, double x, double y, double width,
                         double height, double firstDelay, double lastDelay);
    // One explosion of a size with a random angle and one of its two images;
    // nothing (and no draws) when the pool is full or the size is unknown.
    void SpawnExplosion(std::int32_t size, double x, double y, double delay);
    // A free node for a caller that starts it itself, or null.
    Explosion* AddExplosion() { return AddObject(); }

    bool IsAtDetailCap() const;
    static int DetailCap(int detailLevel);
    SpriteImage* GetImagePair(std::int32_t size) const
    {
        return size >= Small && size <= Large ? m_images[size] : nullptr;
    }

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    SpriteImage* m_images[3] = {nullptr, nullptr, nullptr};
};
