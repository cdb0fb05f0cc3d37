#pragma once
// An additive glow that grows or shrinks while it fades: kinds 0 and 2 start
// at full strength and fade out while easing to their end scale, kind 1
// fades in while easing in. Invisible and unchanged before its start time,
// inactive after its end time. No shadow.
#include "world/sprites/BaseSprite.h"

#include <cstdint>

class General;
class WorldHash;

class Aura : public BaseSprite {
public:
    Aura() : BaseSprite() { Clear(); }

    void Clear()
    {
        m_general = nullptr;
        m_isInitialized = 0;
        m_isActive = 0;
    }
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* image);
    void Start(SpriteImage* image, std::int32_t kind, double x, double y, double startScale,
               double endScale, double angle, double delay, double duration);
    void Update();
    void Draw();
    void DrawShadow() {}

    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    std::int32_t GetKind() const { return m_flight.kind; }
    double GetScale() const { return m_flight.scale; }
    double GetAlpha() const { return m_flight.alpha; }
    double GetAuraX() const { return m_flight.auraX; }
    double GetAuraY() const { return m_flight.auraY; }
    double GetAuraAngle() const { return m_flight.auraAngle; }
    double GetStartTime() const { return m_flight.startTime; }
    double GetEndTime() const { return m_flight.endTime; }
    double GetDuration() const { return m_flight.duration; }
    SpriteImage* GetAuraImage() const { return m_auraImage; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    General* m_general = nullptr;
    VideoTimer* m_auraTimer = nullptr;
    SpriteImage* m_auraImage = nullptr;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        std::int32_t kind = 0;
        double auraX = 0.0;
        double auraY = 0.0;
        double drawX = 0.0;
        double drawY = 0.0;
        double auraAngle = 0.0;
        double startScale = 0.0;
        double endScale = 0.0;
        double scaleChange = 0.0;
        double scale = 0.0;
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        double alpha = 0.0;
        double startTime = 0.0;
        double endTime = 0.0;
        double duration = 0.0;
        double inverseDuration = 0.0;
    };
    Flight m_flight;
};
