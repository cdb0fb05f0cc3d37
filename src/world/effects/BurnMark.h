#pragma once
// A scorch mark left on land where a bomb hit nothing; it vanishes 10 s after
// its start.
#include "world/sprites/BaseSprite.h"

#include <cstdint>

class WorldHash;

class BurnMark : public BaseSprite {
public:
    static constexpr double kLifeTime = 10.0;

    BurnMark() : BaseSprite() { Clear(); }

    void Clear();
    // Starts the mark on the ground now; the caller places it afterwards.
    // False for a null timer or image.
    bool Start(VideoTimer* newTimer, SpriteImage* newImage);
    void SetPlacement(double x, double y, double angle) { BaseSprite::SetPlacement(x, y, angle); }

    // Leaves play once the game time is more than 10 s past its start: the
    // comparison allows for the rounding of the clock's sum of steps, so a
    // mark lives exactly 1000 steps from whichever step it starts on.
    void Update();
    void Draw();

    bool IsActive() const { return m_markActive != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    double GetBirthTime() const { return m_birthTime; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    std::uint8_t m_initialized = 0;
    std::uint8_t m_markActive = 0;
    VideoTimer* m_markTimer = nullptr;
    double m_birthTime = 0.0;
};
