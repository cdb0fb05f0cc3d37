#pragma once
// An additive glow that grows or shrinks while it fades: kinds 0 and 2 start
// at full strength and fade out while easing to their end scale, kind 1
// fades in while easing in. Invisible and unchanged before its start time,
// inactive after its end time. No shadow.
#include "platform/WorldGeometry.h"
#include "world/sprites/BaseSprite.h"

#include <cstdint>

class General;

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
    std::int32_t GetKind() const { return m_kind; }
    double GetScale() const { return m_scale; }
    double GetAlpha() const { return m_alpha; }
    double GetAuraX() const { return m_auraX; }
    double GetAuraY() const { return m_auraY; }
    double GetAuraAngle() const { return m_auraAngle; }
    double GetStartTime() const { return m_startTime; }
    double GetEndTime() const { return m_endTime; }
    double GetDuration() const { return m_duration; }
    SpriteImage* GetAuraImage() const { return m_auraImage; }

private:
    General* m_general = nullptr;
    VideoTimer* m_auraTimer = nullptr;
    SpriteImage* m_auraImage = nullptr;
    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    std::int32_t m_kind = 0;
    double m_auraX = 0.0;
    double m_auraY = 0.0;
    double m_drawX = 0.0;
    double m_drawY = 0.0;
    double m_auraAngle = 0.0;
    double m_startScale = 0.0;
    double m_endScale = 0.0;
    double m_scaleChange = 0.0;
    double m_scale = 0.0;
    double m_a = 0.0;
    double m_b = 0.0;
    double m_c = 0.0;
    double m_alpha = 0.0;
    double m_startTime = 0.0;
    double m_endTime = 0.0;
    double m_duration = 0.0;
    double m_inverseDuration = 0.0;
    WorldGeometry m_auraGeometry;
};
