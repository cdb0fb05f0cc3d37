#pragma once
// A sprite that steps through the frames of its sheet at a rate (frames per
// second, negative plays backwards), looping or stopping at either end.
#include "world/sprites/BaseSprite.h"

class AnimatedSprite : public BaseSprite {
public:
    AnimatedSprite() : BaseSprite() { Clear(); }

    void Clear()
    {
        m_valid = 0;
        m_playing = 0;
    }
    // BaseSprite::Initialize with vertical speed 0; the animation is reset
    // and not playing. False for a null timer or image.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newImage, double newAltitude);
    // A null image changes nothing; otherwise the image is set (sprite made
    // active) and the animation plays from the start position. The shown
    // frame changes at the next Animate.
    void StartAnimation(SpriteImage* newImage, bool loop, double framesPerSecond,
                        double startPosition);
    // StartAnimation for a pooled element's new flight: the frame its last
    // flight ended on is dropped too, so until the first step it shows frame
    // 0 as a never-used element does.
    void StartFreshAnimation(SpriteImage* newImage, bool loop, double framesPerSecond, double startPosition)
    {
        if (newImage)
            m_frame = 0;
        StartAnimation(newImage, loop, framesPerSecond, startPosition);
    }
    // One animation step, then the fall step.
    void Animate();

    // The BaseSprite draws, only while playing.
    void Draw();
    void DrawEffect(int effect, double amount);
    void DrawShadow();

    void SetPlacement(double x, double y, double angle) { BaseSprite::SetPlacement(x, y, angle); }

    bool IsValid() const { return m_valid != 0; }
    bool IsPlaying() const { return m_playing != 0; }
    void SetPlaying(bool playing) { m_playing = playing ? 1 : 0; }
    bool IsLooping() const { return m_loop != 0; }
    double GetPosition() const { return m_position; }
    double GetFramesPerSecond() const { return m_framesPerSecond; }
    void SetFramesPerSecond(double framesPerSecond) { m_framesPerSecond = framesPerSecond; }

protected:
    std::uint8_t m_valid = 0;
    std::uint8_t m_playing = 0;
    std::uint8_t m_loop = 0;
    double m_position = 0.0;
    double m_framesPerSecond = 0.0;
};
