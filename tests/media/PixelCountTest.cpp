// The pixel count: the area of each quad that Draw2D and the sprite images
// submit, in window pixels, clipped to the viewport and the scissor box, in
// the section the caller named, split into blended and textured area.
#include "media/PixelCount.h"

#include "media/Draw2D.h"
#include "media/SpriteImage.h"
#include "MediaTestSupport.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace mediatest;

namespace {

TEST(PixelCountAreaTest, ConvexPolygonsAreClippedToTheBox)
{
    struct Case {
        const char* name;
        std::vector<double> x, y;
        double area;
        double outline;
    };
    const double r = std::sqrt(2.0) * 10.0; // a 20 x 20 square turned 45 degrees
    const std::vector<Case> cases = {
        {"inside", {10, 30, 30, 10}, {10, 10, 20, 20}, 200.0, 60.0},
        {"clockwise", {10, 10, 30, 30}, {10, 20, 20, 10}, 200.0, 60.0},
        {"across the left edge", {-10, 10, 10, -10}, {0, 0, 10, 10}, 100.0, 40.0},
        {"over every edge", {-50, 150, 150, -50}, {-50, -50, 150, 150}, 100.0 * 100.0, 400.0},
        {"wholly outside", {200, 210, 210, 200}, {0, 0, 10, 10}, 0.0, 0.0},
        {"turned, inside", {50, 50 + r, 50, 50 - r}, {50 - r, 50, 50 + r, 50}, 400.0, 80.0},
        {"turned, centred on a corner", {0, r, 0, -r}, {-r, 0, r, 0}, 100.0, 2.0 * r + 20.0},
        {"flat", {10, 20, 20, 10}, {10, 10, 10, 10}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PixelCount::ClippedArea(c.x.data(), c.y.data(), 4, 0.0, 0.0, 100.0, 100.0), c.area, 1e-9);
        EXPECT_NEAR(PixelCount::ClippedOutline(c.x.data(), c.y.data(), 4, 0.0, 0.0, 100.0, 100.0), c.outline, 1e-9);
    }
}

// A hidden 800 x 600 window showing the 640 x 480 screen: 1.25 window
// pixels a unit each way, 1.5625 square pixels a square unit. The GL keeps
// its matrices in floats, so counts agree to a hundredth of a pixel.
class PixelCountTest : public ::testing::Test {
protected:
    static constexpr double kPixelsPerUnit = 1.5625;

    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        ASSERT_FALSE(count.IsCounting());
        draw.SetTexturing(false);
        draw.SetBlending(false);
        draw.SetScissoring(false);
    }
    void TearDown() override
    {
        count.SetCounting(false);
        count.Reset();
        draw.BeginPixelSection(nullptr);
        draw.SetTexturing(false);
        draw.SetBlending(false);
        draw.SetScissoring(false);
    }

    // An 8 x 8 opaque sheet of one frame, or 4 x 4 frames of 8 x 8.
    bool LoadSheet(SpriteImage& image, int number, std::uint32_t across)
    {
        SheetSpec s;
        s.format = 1;
        s.width = 8 * across;
        s.height = 8 * across;
        s.across = across;
        s.down = across;
        // One texel not quite opaque: the plain draws blend (a wholly opaque
        // sheet's plain draw goes unblended).
        std::vector<std::uint8_t> pixels(std::size_t{s.width} * s.height * 4, 0xFF);
        pixels[3] = 0x80;
        WriteSprite(number, SpriteBytes(s, &pixels));
        return image.Initialize(static_cast<std::int16_t>(number), gl.GetRenderer());
    }

    double Area(const char* section)
    {
        const PixelCount::Section* s = count.FindSection(section);
        return s ? s->total : -1.0;
    }

    GlTestContext gl{800, 600};
    Draw2D draw{gl.GetRenderer()};
    PixelCount& count = gl.GetRenderer().Pixels();
    TempDir dir;
};

TEST_F(PixelCountTest, FlatQuadsAddTheirWindowAreaToTheNamedSection)
{
    count.SetCounting(true);
    EXPECT_EQ(draw.BeginPixelSection("sea"), nullptr);
    draw.FillRect(0.0, 0.0, 640.0, 480.0);
    EXPECT_STREQ(draw.BeginPixelSection("panel"), "sea");
    draw.SetBlending(true);
    const Draw2D::Point corners[4] = {{10, 10}, {30, 20}, {100, 100}, {110, 120}};
    draw.FillRects(corners, 2);
    const Draw2D::Point quad[4] = {{200, 200}, {240, 200}, {240, 220}, {200, 220}};
    const Draw2D::Colour colours[4] = {};
    draw.FillShadedQuad(quad, colours);
    count.SetCounting(false);
    // Drawn while not counting: not in the table.
    draw.FillRect(0.0, 0.0, 640.0, 480.0);

    ASSERT_EQ(count.SectionCount(), 2);
    const PixelCount::Section* sea = count.FindSection("sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_DOUBLE_EQ(sea->total, 800.0 * 600.0);
    EXPECT_NEAR(sea->edges, 2.0 * (800.0 + 600.0), 0.01);
    EXPECT_DOUBLE_EQ(sea->blended, 0.0);
    EXPECT_DOUBLE_EQ(sea->textured, 0.0);
    EXPECT_EQ(sea->quads, 1u);
    const PixelCount::Section* panel = count.FindSection("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->total, (200.0 + 200.0 + 800.0) * kPixelsPerUnit, 0.01);
    // Two rectangles of 20 x 10 units and one of 40 x 20, 1.25 pixels a unit.
    EXPECT_NEAR(panel->edges, (60.0 + 60.0 + 120.0) * 1.25, 0.01);
    EXPECT_DOUBLE_EQ(panel->blended, panel->total);
    EXPECT_EQ(panel->quads, 3u);
    EXPECT_DOUBLE_EQ(count.Total().total, sea->total + panel->total);
    EXPECT_DOUBLE_EQ(count.Total().edges, sea->edges + panel->edges);
}

TEST_F(PixelCountTest, TheScissorBoxCutsTheCountOnlyWhileScissoringIsOn)
{
    count.SetCounting(true);
    draw.BeginPixelSection("cut");
    draw.SetScissorPixels(100, 50, 200, 100);
    draw.SetScissoring(true);
    draw.FillRect(-100.0, -100.0, 1000.0, 1000.0);
    draw.BeginPixelSection("whole");
    draw.SetScissoring(false);
    draw.FillRect(-100.0, -100.0, 1000.0, 1000.0);
    EXPECT_DOUBLE_EQ(Area("cut"), 200.0 * 100.0);
    EXPECT_DOUBLE_EQ(Area("whole"), 800.0 * 600.0);
}

TEST_F(PixelCountTest, SpritesCountTheirTurnedScaledQuadsAsBlendedAndTextured)
{
    SpriteImage one, sheet;
    ASSERT_TRUE(LoadSheet(one, 700, 1));
    ASSERT_TRUE(LoadSheet(sheet, 701, 4));
    count.SetCounting(true);
    struct Case {
        const char* name;
        void (*draw)(SpriteImage& one, SpriteImage& sheet);
        double units; // square units of the 640 x 480 screen
    };
    const Case cases[] = {
        {"plain", [](SpriteImage& o, SpriteImage&) { o.Draw(100.0, 100.0, 0.0); }, 64.0},
        {"turned", [](SpriteImage& o, SpriteImage&) { o.Draw(100.0, 100.0, 0.7); }, 64.0},
        {"scaled", [](SpriteImage& o, SpriteImage&) { o.DrawScaled(100.0, 100.0, 0.0, 2.0); }, 256.0},
        {"on the corner", [](SpriteImage& o, SpriteImage&) { o.Draw(0.0, 0.0, 0.0); }, 16.0},
        {"frame", [](SpriteImage&, SpriteImage& s) { s.DrawFrame(100.0, 100.0, 5, 0.0, 1.0); }, 64.0},
        // Effects 3 to 9 draw the quad twice.
        {"two-pass effect", [](SpriteImage& o, SpriteImage&) { o.DrawWithEffect(100.0, 100.0, 0.0, 1.0, 3, 0.5); },
         128.0},
        // The batch the text renderer draws its glyphs with.
        {"batch",
         [](SpriteImage&, SpriteImage& s) {
             const SpriteImage::FramePlacement glyphs[3] = {{100.0, 100.0, 1}, {120.0, 100.0, 2}, {140.0, 100.0, 3}};
             s.DrawFramesWithEffect(glyphs, 3, 1.0, SpriteImage::EffectTintedText, 0.0);
         },
         3 * 64.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw.BeginPixelSection(c.name);
        c.draw(one, sheet);
        const PixelCount::Section* s = count.FindSection(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->total, c.units * kPixelsPerUnit, 0.01);
        EXPECT_DOUBLE_EQ(s->blended, s->total);
        EXPECT_DOUBLE_EQ(s->textured, s->total);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PixelCountTest, CountingOnStartsAnEmptyTable)
{
    count.SetCounting(true);
    draw.BeginPixelSection("first");
    draw.FillRect(0.0, 0.0, 10.0, 10.0);
    count.SetCounting(true);
    EXPECT_EQ(count.SectionCount(), 0);
    EXPECT_EQ(count.FindSection("first"), nullptr);
    // The section named before stays current.
    draw.FillRect(0.0, 0.0, 10.0, 10.0);
    EXPECT_NEAR(Area("first"), 100.0 * kPixelsPerUnit, 0.01);
}

} // namespace
