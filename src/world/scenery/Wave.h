#pragma once
// A small looping wave animation on the sea surface.
#include "world/sprites/AnimatedSprite.h"

#include <cstdint>

class WorldHash;

class Wave : public AnimatedSprite {
public:
    Wave() : AnimatedSprite() { Clear(); }

    void Clear()
    {
        m_initialized = 0;
        m_waveActive = 0;
    }
    // An animated sprite on the sea surface; false for a null timer or image.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage);
    // A null image does nothing; otherwise placed and looping at the rate
    // from the start frame position.
    void Start(SpriteImage* newImage, double x, double y, double angle, double framesPerSecond,
               double startFrame);

    // Advances the animation; a wave whose animation stopped leaves play.
    void Update();
    void Draw();

    bool IsActive() const { return m_waveActive != 0; }
    bool IsInitialized() const { return m_initialized != 0; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    std::uint8_t m_initialized = 0;
    std::uint8_t m_waveActive = 0;
};
