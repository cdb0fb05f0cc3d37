#pragma once
// A pool of 100 auras (the game has a ground and an air list). Kind 0 is a
// quick expanding glow, 1 a collapsing one, 2 a slow large expanding one;
// each picks one of its four images at random.
#include "game/LinkedObjectList.h"
#include "world/effects/Aura.h"

#include <cstdint>

class General;
class PlayerShip;
class SpriteImage;
class VideoTimer;

class AuraList : public LinkedObjectList<Aura> {
public:
    static constexpr std::uint16_t kCapacity = 100;
    static constexpr int kImagesPerSet = 4;

    AuraList() = default;

    // Each image pointer points at four consecutive sheets.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                    SpriteImage* expandingImages, SpriteImage* collapsingImages);
    bool IsInitialized() const { return m_ready != 0; }

    // One aura of kind 0, 1 or 2; nothing (and no draws) for another kind or
    // a full pool.
    void SpawnAura(std::int32_t kind, double x, double y);

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    SpriteImage* m_expanding = nullptr;
    SpriteImage* m_collapsing = nullptr;
};
