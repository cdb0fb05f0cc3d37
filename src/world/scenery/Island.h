#pragma once
// An island: a still picture on the sea surface (altitude 0). Land
// installations stand on islands, the radar shows each by its small picture,
// and a landing bomb asks whether its point lies on an opaque pixel of one.
#include "world/sprites/BaseSprite.h"

#include <cstdint>

class WorldHash;

class Island : public BaseSprite {
public:
    Island() : BaseSprite() { Clear(); }

    // Not initialized, inactive, at the origin.
    void Clear();
    // The sprite on the sea surface with the picture; the half extent is the
    // picture's bounding radius. False for a null timer or image.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage, std::uint16_t radarImageIndex);
    void SetPlacement(double x, double y, double angle) { BaseSprite::SetPlacement(x, y, angle); }

    void Update() {}
    void Draw();

    bool IsActive() const { return m_islandActive != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    std::uint16_t GetRadarImageIndex() const { return m_radarImageIndex; }
    double GetHalfExtent() const { return m_halfExtent; }
    double GetAngle() const { return BaseSprite::GetAngle(); }

    // True when the island is in play and its half extent is greater than
    // both wrapped distances of (x, y) from its centre.
    bool Covers(double x, double y) const;
    // True when (x, y) lies on an opaque pixel of the island's turned picture
    // (alpha not 0). A picture without kept RGBA pixels counts as sea.
    bool IsOpaqueAt(double x, double y) const;

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    std::uint8_t m_initialized = 0;
    std::uint8_t m_islandActive = 0;
    std::uint16_t m_radarImageIndex = 0;
    double m_halfExtent = 0.0;
};
