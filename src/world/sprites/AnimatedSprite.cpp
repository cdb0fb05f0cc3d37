/*
 * Advances a frame position by time and turns it into the frame that BaseSprite draws.
 * StartAnimation sets picture, rate and position, Animate moves the position one step per call,
 * and m_playing gates both the stepping and the draws. Initialize leaves the sprite not playing,
 * so it stays unseen until an animation starts.
 */
#include "world/sprites/AnimatedSprite.h"

#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"

#include <cmath>

bool AnimatedSprite::Initialize(VideoTimer* newTimer, SpriteImage* newImage, double newAltitude)
{
    m_valid = 0;
    Clear();
    const bool result = BaseSprite::Initialize(newTimer, newImage, newAltitude, 0.0);
    m_valid = 1;
    m_playing = 0;
    m_loop = 0;
    m_position = 0.0;
    m_framesPerSecond = 0.0;
    return result;
}

void AnimatedSprite::StartAnimation(SpriteImage* newImage, bool loop, double framesPerSecond,
                                    double startPosition)
{
    if (!newImage || !SetImage(newImage))
        return;
    m_playing = 1;
    m_loop = loop ? 1 : 0;
    m_framesPerSecond = framesPerSecond;
    m_position = startPosition;
}

void AnimatedSprite::Animate()
{
    if (!m_playing || !m_timer || !m_image)
        return;
    // With 8 frames at 10 per second, position 7.9 and a step of 0.02 s give 8.1; looping carries
    // on at 0.1, so the fraction past the end is kept.
    m_position += m_timer->GetFrameTime() * m_framesPerSecond;
    const double n = static_cast<double>(m_image->GetNumberFrames());
    if (m_position >= n) {
        if (m_loop)
            m_position -= n;
        else
            m_playing = 0;
    } else if (m_position < 0.0) {
        if (m_loop)
            m_position += n;
        else
            m_playing = 0;
    }
    // A stopped animation keeps its unclamped position (its frame may be n or
    // wrap below 0); it is not drawn. A position no frame index can hold
    // gives frame 0.
    if (std::isfinite(m_position) && std::fabs(m_position) < 65536.0)
        m_frame = static_cast<std::uint16_t>(static_cast<int>(m_position));
    else
        m_frame = 0;
    // Reached only when the call began with the animation playing, so a stopped one no longer
    // falls.
    UpdateFall();
}

void AnimatedSprite::Draw()
{
    if (m_playing)
        BaseSprite::Draw();
}

void AnimatedSprite::DrawEffect(int effect, double amount)
{
    if (m_playing)
        BaseSprite::DrawEffect(effect, amount);
}

void AnimatedSprite::DrawShadow()
{
    if (m_playing)
        BaseSprite::DrawShadow();
}
