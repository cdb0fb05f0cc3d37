// The renderer: a back-end that draws nothing builds and sends no quad yet
// leaves the colour a drawn quad would; a recorder in front of the GL sees
// the runs and sprites and leaves the picture as it is; two renderers in one
// context each draw in the state they asked for; each counts its own pixels
// and the file images of its own sprites.
#include "media/Renderer.h"

#include "MediaTestSupport.h"
#include "media/Draw2D.h"
#include "media/NullRenderBackEnd.h"
#include "media/RecordingRenderBackEnd.h"
#include "media/SpriteImage.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using namespace mediatest;

namespace {

using Rgb = std::array<int, 3>;

Rgb PixelAt(int x, int y)
{
    unsigned char rgba[4] = {};
    GlTestContext::ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Black, blending and texturing off, white, everything sent.
void Start(const Draw2D& draw)
{
    draw.SetScissoring(false);
    draw.SetBlending(false);
    draw.SetTexturing(false);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    draw.Flush();
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.Ok());
        Start(Draw2D(m_gl.GetRenderer()));
    }
    void TearDown() override { m_gl.GetRenderer().SetBackEnd(nullptr); }

    // A 4 x 4 opaque sheet of one grey level (white by default) through the
    // renderer.
    static bool LoadWhiteSheet(SpriteImage& image, int number, Renderer& renderer, std::uint8_t level = 255)
    {
        SheetSpec spec;
        const std::vector<std::uint8_t> pixels =
            RgbaPixels(4, 4, [level](int, int) { return std::array<std::uint8_t, 4>{level, level, level, 255}; });
        WriteSprite(number, SpriteBytes(spec, &pixels));
        return image.Initialize(static_cast<std::int16_t>(number), renderer);
    }

    GlTestContext m_gl;
    TempDir m_dir;
};

TEST_F(RendererTest, ANullBackEndDrawsAndSendsNothingAndLeavesTheColourADrawnQuadWould)
{
    Renderer& renderer = m_gl.GetRenderer();
    const Draw2D draw(renderer);
    SpriteImage sheet;
    ASSERT_TRUE(LoadWhiteSheet(sheet, 900, renderer));
    NullRenderBackEnd nothing;
    renderer.SetBackEnd(&nothing);
    EXPECT_FALSE(renderer.Draws());
    const std::uint64_t runs = renderer.Batch().RunsSubmitted();

    const Draw2D::Point corners[4] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    const Draw2D::Colour colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.25f, 0.5f, 0.75f, 1}};
    draw.FillShadedQuad(corners, colours);
    EXPECT_EQ(renderer.Batch().WaitingQuads(), 0);
    const Draw2D::Colour left = draw.GetColour();
    EXPECT_FLOAT_EQ(left.r, 0.25f);
    EXPECT_FLOAT_EQ(left.g, 0.5f);
    EXPECT_FLOAT_EQ(left.b, 0.75f);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.FillRect(100, 100, 200, 200);
    draw.SetTexturing(true);
    sheet.DrawScaled(300, 300, 0.0, 8.0);
    draw.SetTexturing(false);
    EXPECT_EQ(renderer.Batch().WaitingQuads(), 0);
    draw.Flush();
    EXPECT_EQ(renderer.Batch().RunsSubmitted(), runs);
    EXPECT_EQ(PixelAt(35, 35), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(150, 150), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(300, 300), (Rgb{0, 0, 0}));

    // Back on the GL the same calls draw.
    renderer.SetBackEnd(nullptr);
    EXPECT_TRUE(renderer.Draws());
    draw.FillRect(100, 100, 200, 200);
    draw.SetTexturing(true);
    sheet.DrawScaled(300, 300, 0.0, 8.0);
    draw.SetTexturing(false);
    draw.Flush();
    EXPECT_EQ(PixelAt(150, 150), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(300, 300), (Rgb{255, 255, 255}));
}

TEST_F(RendererTest, ARecorderInFrontOfTheGlSeesRunsAndSpritesAndLeavesThePictureAsItIs)
{
    Renderer& renderer = m_gl.GetRenderer();
    const Draw2D draw(renderer);
    SpriteImage sheet;
    ASSERT_TRUE(LoadWhiteSheet(sheet, 901, renderer));
    auto scene = [&] {
        draw.SetColour(0.0f, 0.5f, 1.0f, 1.0f);
        draw.FillRect(10, 10, 60, 60);
        draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        draw.SetTexturing(true);
        sheet.DrawScaled(200, 100, 0.5, 4.0);
        sheet.DrawScaled(-100, 100, 0.0, 1.0); // off the view
        draw.SetTexturing(false);
        draw.Flush();
    };
    scene();
    const Rgb rect = PixelAt(35, 35);
    const Rgb sprite = PixelAt(200, 100);
    EXPECT_EQ(rect, (Rgb{0, 127, 255}));
    EXPECT_EQ(sprite, (Rgb{255, 255, 255}));

    Start(draw);
    RecordingRenderBackEnd recorder(&renderer.GlBackEnd());
    renderer.SetBackEnd(&recorder);
    scene();
    renderer.SetBackEnd(nullptr);
    EXPECT_EQ(PixelAt(35, 35), rect);
    EXPECT_EQ(PixelAt(200, 100), sprite);
    ASSERT_EQ(recorder.sprites.size(), 2u);
    EXPECT_EQ(recorder.sprites[0].image, &sheet);
    EXPECT_DOUBLE_EQ(recorder.sprites[0].x, 200.0);
    EXPECT_DOUBLE_EQ(recorder.sprites[0].angle, 0.5);
    EXPECT_DOUBLE_EQ(recorder.sprites[1].x, -100.0);
    // The flat rectangle, then the two sprite quads in one run.
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_FALSE(recorder.runs[0].state.texturing);
    EXPECT_EQ(recorder.runs[0].quads, 1);
    ASSERT_EQ(recorder.runs[0].colours.size(), 16u);
    EXPECT_FLOAT_EQ(recorder.runs[0].colours[1], 0.5f);
    EXPECT_TRUE(recorder.runs[1].state.texturing);
    EXPECT_EQ(recorder.runs[1].state.texture, sheet.GetTextureName());
    EXPECT_EQ(recorder.runs[1].quads + recorder.runs[1].culled, 2);

    // Without the GL behind it, nothing is drawn and no quad is left out.
    Start(draw);
    RecordingRenderBackEnd alone;
    renderer.SetBackEnd(&alone);
    scene();
    renderer.SetBackEnd(nullptr);
    EXPECT_EQ(PixelAt(35, 35), (Rgb{0, 0, 0}));
    ASSERT_EQ(alone.runs.size(), 2u);
    EXPECT_EQ(alone.runs[1].quads, 2);
    EXPECT_EQ(alone.runs[1].culled, 0);
}

// Each step draws one 20 x 20 square at its own place in one renderer; a
// renderer's half-strength red is blended over black (128) or not (255).
TEST_F(RendererTest, TwoRenderersInOneContextEachDrawInTheStateTheyAskedFor)
{
    Renderer& first = m_gl.GetRenderer();
    Renderer second;
    struct Step {
        const char* name;
        bool second;   // drawn by the second renderer
        bool blended;  // with alpha blending
        bool textured; // with the white sheet's texture
        Rgb expected;
    };
    const std::vector<Step> steps = {
        {"first, blended", false, true, false, {128, 0, 0}},
        {"second, plain", true, false, false, {255, 0, 0}},
        {"first, blended again", false, true, false, {128, 0, 0}},
        {"second, blended", true, true, false, {128, 0, 0}},
        {"first, plain", false, false, false, {255, 0, 0}},
        {"second, blended again", true, true, false, {128, 0, 0}},
        {"first, textured", false, false, true, {255, 0, 0}},
        {"second, untextured", true, false, false, {255, 0, 0}},
        {"first, textured again", false, false, true, {255, 0, 0}},
    };
    SpriteImage sheet;
    ASSERT_TRUE(LoadWhiteSheet(sheet, 902, first));
    const unsigned int texture = sheet.GetTextureName();
    std::vector<std::unique_ptr<SpriteImage>> uploads;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.name);
        const Draw2D draw(s.second ? second : first);
        draw.SetTexturing(s.textured);
        (s.second ? second : first).Batch().BindTexture(s.textured ? texture : 0);
        if (s.blended)
            draw.SetAlphaBlending();
        else
            draw.SetBlending(false);
        draw.SetColour(1.0f, 0.0f, 0.0f, 0.5f);
        const double x = 20.0 + 40.0 * static_cast<double>(i);
        draw.FillRect(x, 20.0, x + 20.0, 40.0);
        // The square's first half sent, then a black texture uploaded through
        // the other renderer (it stays bound in the GL).
        if (s.textured) {
            (s.second ? second : first).Batch().Submit();
            uploads.emplace_back(std::make_unique<SpriteImage>());
            ASSERT_TRUE(LoadWhiteSheet(*uploads.back(), 904 + static_cast<int>(i), s.second ? first : second, 0));
        }
        draw.FillRect(x, 40.0, x + 20.0, 60.0);
    }
    // Read once everything is drawn: a read sends what waits.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        const int x = 30 + 40 * static_cast<int>(i);
        for (int y : {30, 50}) {
            const Rgb got = PixelAt(x, y);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], steps[i].expected[k], 1) << "y " << y << " component " << k;
        }
    }
    Draw2D(first).SetTexturing(false);
    Draw2D(second).SetTexturing(false);
    Draw2D(second).Flush();
    first.Batch().BindTexture(0);
    second.Batch().BindTexture(0);
}

TEST_F(RendererTest, EachRendererCountsItsOwnPixelsAndTheFileImagesOfItsOwnSprites)
{
    Renderer& first = m_gl.GetRenderer();
    Renderer second;
    first.Pixels().SetCounting(true);
    first.BeginPixelSection("mine");
    second.BeginPixelSection("mine");
    Draw2D(first).FillRect(0, 0, 10, 10);
    Draw2D(second).FillRect(0, 0, 20, 20);
    first.Pixels().SetCounting(false);
    const PixelCount::Section* mine = first.Pixels().FindSection("mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->quads, 1u);
    EXPECT_NEAR(mine->total, 100.0, 0.01);
    EXPECT_EQ(second.Pixels().SectionCount(), 0);
    first.BeginPixelSection(nullptr);
    second.BeginPixelSection(nullptr);

    const std::size_t before = first.FileBytesHeld();
    {
        SpriteImage sheet;
        ASSERT_TRUE(LoadWhiteSheet(sheet, 920, second));
        EXPECT_EQ(first.FileBytesHeld(), before);
        EXPECT_GE(second.FileBytesHeld(), sheet.GetPixelDataSize());
        // Loaded again through the first, its file image is the first's.
        ASSERT_TRUE(sheet.Initialize(920, first));
        EXPECT_EQ(second.FileBytesHeld(), 0u);
        EXPECT_GE(first.FileBytesHeld(), before + sheet.GetPixelDataSize());
    }
    EXPECT_EQ(first.FileBytesHeld(), before);
    Draw2D(second).Flush();
}

} // namespace
