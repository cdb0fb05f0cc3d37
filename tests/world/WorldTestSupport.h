#pragma once
// Fixtures for the world-object tests: a fixed-step game clock, sprite sheets
// written into the test's folder and loaded under a hidden GL context.
#include "media/MediaTestSupport.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace worldtest {

// A game clock in fixed-step mode: time 0, steps of 0.01 s.
inline VideoTimer FixedTimer()
{
    VideoTimer timer;
    timer.Init(VideoTimer::FixedStep);
    return timer;
}

inline void Steps(VideoTimer& timer, int n)
{
    for (int i = 0; i < n; ++i)
        timer.Update();
}

// Writes sprite `number` as an RGBA sheet of frames across x 1 frames of the
// given pixels and loads it through the renderer; its context must be current.
inline bool LoadSheet(Renderer& renderer, SpriteImage& image, int number, int frameWidth, int frameHeight, int frames,
                      const std::vector<std::uint8_t>* pixels = nullptr)
{
    mediatest::SheetSpec spec;
    spec.format = 1;
    spec.width = static_cast<std::uint32_t>(frameWidth * frames);
    spec.height = static_cast<std::uint32_t>(frameHeight);
    spec.across = static_cast<std::uint32_t>(frames);
    spec.down = 1;
    mediatest::WriteSprite(number, mediatest::SpriteBytes(spec, pixels));
    return image.Initialize(static_cast<std::int16_t>(number), renderer);
}

// A test that needs loaded sheets: a fresh folder, a hidden GL context and the
// sine tables.
class WorldGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_gl.Ok())
            GTEST_SKIP() << "no GL context";
    }

    TempDir m_dir;
    GlTestContext m_gl;
};

} // namespace worldtest
