/*
 * Checks a bar that shows a value in a range by sliding one picture sideways behind a fixed
 * scissor box. The plain tests need no drawing: they read back the clamped value, the picture's
 * centre and the box in pixels. The fixture tests write a small sprite, draw it in a GL context
 * and probe single pixels. Both rest on one relation: the centre sits on the box's right edge at
 * the maximum and moves left by up to one half width as the value falls to the minimum.
 */
#include "hud/BarChart.h"

#include "game/General.h"
#include "media/MediaTestSupport.h"
#include "media/SpriteImage.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The shields chart's box.
constexpr double kBoxX = 492, kBoxY = 220, kBoxW = 64, kBoxH = 16;

TEST(BarChart, BoundsInEitherOrderAndTheValueClamped)
{
    General general;
    SpriteImage image; // reports half width 0, taken as 1
    BarChart chart;
    // The value comes first, then the two bounds, here the higher one first. 150 is cut to the
    // maximum of 100.
    ASSERT_TRUE(chart.Initialize(&general, &image, 150.0, 100.0, 0.0, kBoxX, kBoxY, kBoxW, kBoxH));
    EXPECT_DOUBLE_EQ(chart.GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(chart.GetMaximum(), 100.0);
    EXPECT_DOUBLE_EQ(chart.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(chart.GetImageHalfWidth(), 1.0);
    EXPECT_DOUBLE_EQ(chart.GetImageY(), kBoxY + kBoxH / 2);

    // The centre is 556 (the right edge, 492 + 64) less half width * (maximum - value) / range.
    // For 50 that is 556 - 1 * 50 / 100 = 555.5.
    struct Case {
        double value, expectedValue, expectedImageX;
    } cases[] = {
        {250.0, 100.0, 556.0},  // above the maximum: full bar, centre on the right edge
        {-5.0, 0.0, 555.0},     // negative on a chart from 0: empty bar
        {50.0, 50.0, 555.5},
    };
    for (const Case& c : cases) {
        chart.SetValue(c.value);
        EXPECT_DOUBLE_EQ(chart.GetValue(), c.expectedValue) << c.value;
        EXPECT_DOUBLE_EQ(chart.GetImageX(), c.expectedImageX) << c.value;
    }

    chart.SetRange(30.0, 40.0, 20.0);
    EXPECT_DOUBLE_EQ(chart.GetMinimum(), 20.0);
    EXPECT_DOUBLE_EQ(chart.GetMaximum(), 40.0);
    EXPECT_DOUBLE_EQ(chart.GetRange(), 20.0);
    // The value 30 lies 10 below the maximum in a range of 20, so the picture moves by half of its
    // half width of 1.
    EXPECT_DOUBLE_EQ(chart.GetImageX(), 556.0 - 10.0 / 20.0);
}

TEST(BarChart, NullCollaboratorsRefused)
{
    General general;
    SpriteImage image;
    BarChart chart;
    EXPECT_FALSE(chart.Initialize(nullptr, &image, 1, 0, 1, kBoxX, kBoxY, kBoxW, kBoxH));
    EXPECT_FALSE(chart.Initialize(&general, nullptr, 1, 0, 1, kBoxX, kBoxY, kBoxW, kBoxH));
    EXPECT_FALSE(chart.IsInitialized());
}

TEST(BarChart, AnEmptyRangeShowsAnEmptyBarWithoutDividingByZero)
{
    General general;
    SpriteImage image;
    BarChart chart;
    // A maximum of 0 on a chart from 0 (no shields, no fuel at level start).
    ASSERT_TRUE(chart.Initialize(&general, &image, 0.0, 0.0, 0.0, kBoxX, kBoxY, kBoxW, kBoxH));
    EXPECT_TRUE(std::isfinite(chart.GetImageX()));
    // An empty range counts as an empty bar, a full half width left of the edge: 556 - 1.
    EXPECT_DOUBLE_EQ(chart.GetImageX(), 555.0);
    chart.SetValue(10.0);
    EXPECT_DOUBLE_EQ(chart.GetValue(), 0.0);
    EXPECT_TRUE(std::isfinite(chart.GetImageX()));
    // Equal bounds away from zero must take the same path, so the test for an empty range can't be
    // a test for a maximum of 0.
    chart.SetRange(5.0, -3.0, -3.0);
    EXPECT_DOUBLE_EQ(chart.GetValue(), -3.0);
    EXPECT_TRUE(std::isfinite(chart.GetImageX()));
}

TEST(BarChart, ScissorBoxScalesToTheViewAndCutsToWholePixels)
{
    General general;
    SpriteImage image;
    BarChart chart;
    ASSERT_TRUE(chart.Initialize(&general, &image, 1, 0, 1, kBoxX, kBoxY, kBoxW, kBoxH));
    // The box is scaled by width / 640 and height / 480, then moved by the view's corner. In the
    // 800 x 600 view both factors are 1.25, so 492 becomes 615 and 220 becomes 275.
    struct Case {
        CWindow::ViewRect view;
        int x, y, w, h;
    } cases[] = {
        {{0, 0, 640, 480}, 492, 220, 64, 16},
        {{0, 0, 800, 600}, 615, 275, 80, 20},
        {{0, 0, 1000, 700}, 768, 320, 100, 23}, // 768.75, 320.83, 100, 23.33
        {{160, 0, 1280, 960}, 160 + 984, 440, 128, 32}, // pillarboxed full screen
        {{0, 60, 640, 480}, 492, 280, 64, 16},          // letterboxed
    };
    for (const Case& c : cases) {
        const BarChart::PixelBox box = chart.ScissorBox(c.view);
        EXPECT_EQ(box.x, c.x) << c.view.width;
        EXPECT_EQ(box.y, c.y) << c.view.width;
        EXPECT_EQ(box.width, c.w) << c.view.width;
        EXPECT_EQ(box.height, c.h) << c.view.width;
    }
}

// A 128 x 16 bar picture: the left half opaque white (the filled bar), the
// right half transparent (the empty part).
class BarChartDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_gl.Ok())
            GTEST_SKIP() << "no GL context";
        // All zero bytes make the whole picture transparent; the loops then fill only columns 0 to
        // 63.
        std::vector<std::uint8_t> pixels(128 * 16 * 4, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x)
                for (int k = 0; k < 4; ++k)
                    pixels[static_cast<std::size_t>((y * 128 + x) * 4 + k)] = 0xFF;
        mediatest::SheetSpec spec;
        spec.format = 1;
        spec.width = 128;
        spec.height = 16;
        // The sheet must be on disk before Initialize, which loads it by the same number.
        mediatest::WriteSprite(26200, mediatest::SpriteBytes(spec, &pixels));
        ASSERT_TRUE(m_image.Initialize(26200, m_gl.GetRenderer()));
        ASSERT_DOUBLE_EQ(m_image.GetHalfWidth(), 64.0);
    }

    static bool Lit(int x, int y)
    {
        unsigned char rgba[4] = {};
        GlTestContext::ReadPixel(x, y, rgba);
        return rgba[0] > 128;
    }

    void Clear()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Declared first, so the folder is made before the GL context and the image and outlives them.
    TempDir m_dir;
    GlTestContext m_gl;
    General m_general;
    SpriteImage m_image;
    const CWindow::ViewRect m_view{0, 0, 640, 480};
};

TEST_F(BarChartDraw, HalfTheRangeShiftsThePicture32UnitsAndTheBoxCutsTheRest)
{
    BarChart chart;
    ASSERT_TRUE(chart.Initialize(&m_general, &m_image, 100.0, 0.0, 100.0, kBoxX, kBoxY, kBoxW, kBoxH));
    EXPECT_DOUBLE_EQ(chart.GetImageX(), 556.0);
    chart.SetValue(50.0);
    // Half of the range moves the centre by half of the 64-unit half width. The picture then spans
    // 460 to 588 and its filled half ends at 524.
    EXPECT_DOUBLE_EQ(chart.GetImageX(), 556.0 - 32.0);

    Clear();
    chart.Draw(m_view);
    const int row = 228;
    EXPECT_TRUE(Lit(495, row));   // filled part inside the box
    EXPECT_TRUE(Lit(520, row));
    EXPECT_FALSE(Lit(530, row));  // empty part of the bar
    EXPECT_FALSE(Lit(485, row));  // the picture reaches here, the box does not
    EXPECT_FALSE(Lit(510, 238));  // above the box
    // Scissoring left on would also confine the next glClear to the box.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    chart.SetValue(100.0);
    Clear();
    chart.Draw(m_view);
    EXPECT_TRUE(Lit(495, row));
    EXPECT_TRUE(Lit(553, row));
    // At the full value the filled half covers 492 to 556, just the box, so 560 stays dark.
    EXPECT_FALSE(Lit(560, row));

    chart.SetValue(-10.0);
    Clear();
    chart.Draw(m_view);
    // The value is clamped to 0 and the centre goes to 492. The filled half then lies wholly left
    // of the box.
    EXPECT_FALSE(Lit(495, row));
    EXPECT_FALSE(Lit(553, row));
}

TEST_F(BarChartDraw, NothingBeforeInitialize)
{
    BarChart chart;
    Clear();
    chart.Draw(m_view);
    for (int x = 480; x < 570; x += 4)
        EXPECT_FALSE(Lit(x, 228)) << x;
}

} // namespace
