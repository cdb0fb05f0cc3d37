#pragma once
// A cloud drifting across the sky at flying altitude, with its shadow on the
// sea.
#include "world/sprites/MovingSprite.h"

#include <cstdint>

class WorldHash;

class Cloud : public MovingSprite {
public:
    Cloud() : MovingSprite() { Clear(); }

    void Clear();
    // A moving sprite at altitude 32; false for a null timer or image.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage);
    void SetPlacement(double x, double y, double angle) { BaseSprite::SetPlacement(x, y, angle); }

    // Drifts by its velocity, wrapped at the world's edges.
    void Update() { Move(); }
    void Draw();
    void DrawShadow();

    bool IsActive() const { return m_cloudActive != 0; }
    bool IsInitialized() const { return m_initialized != 0; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    VideoTimer* m_cloudTimer = nullptr;
    SpriteImage* m_cloudImage = nullptr;
    std::uint8_t m_initialized = 0;
    std::uint8_t m_cloudActive = 0;
};
