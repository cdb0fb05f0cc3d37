// The quad batch: a run goes out where the state that matters for its quads
// changes and before anything outside the batch reads or draws; the quads
// keep their order, corners, texture coordinates and colours; the picture is
// the one drawn quad by quad; and the pixel count still sees every quad.
#include "media/QuadBatch.h"

#include "MediaTestSupport.h"
#include "media/Draw2D.h"
#include "media/GlTexture.h"
#include "media/PixelCount.h"
#include "media/SpriteImage.h"
#include "platform/PendingDraws.h"
#include "support/GlTestContext.h"
#include "support/QuadRunRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace mediatest;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<std::uint8_t> ReadFrame()
{
    PendingDraws::Flush();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

class QuadBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.Ok());
        const unsigned char red[4] = {255, 0, 0, 255};
        const unsigned char green[4] = {0, 255, 0, 128};
        ASSERT_TRUE(m_red.UploadPicture(m_gl.GetRenderer(), red, 1, 1, true));
        ASSERT_TRUE(m_green.UploadPicture(m_gl.GetRenderer(), green, 1, 1, true));
        Start();
    }
    void TearDown() override
    {
        Batch().SetSubmitEachQuad(false);
        Start();
    }
    // Blending and texturing off, white, nothing waiting, a black frame.
    void Start()
    {
        Draw().SetScissoring(false);
        Draw().SetBlending(false);
        Draw().SetTexturing(false);
        Batch().BindTexture(0);
        Draw().SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        Draw().Clear(0.0f, 0.0f, 0.0f, 1.0f);
        Draw().Flush();
    }

    // Draws the scene again from a black frame with every quad sent on its
    // own, in the order it came: the bytes of that picture unlike frame's.
    std::size_t BytesDifferingFromQuadByQuad(const std::function<void()>& scene, const std::vector<std::uint8_t>& frame)
    {
        Start();
        Batch().SetSubmitEachQuad(true);
        scene();
        const std::vector<std::uint8_t> inOrder = ReadFrame();
        Batch().SetSubmitEachQuad(false);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < frame.size() && i < inOrder.size(); ++i)
            differing += frame[i] != inOrder[i];
        return differing;
    }

    // The 2D calls, batch and count of the context's renderer.
    Draw2D Draw() { return Draw2D(m_gl.GetRenderer()); }
    QuadBatch& Batch() { return m_gl.GetRenderer().Batch(); }
    PixelCount& Count() { return m_gl.GetRenderer().Pixels(); }

    GlTestContext m_gl{kWidth, kHeight};
    TempDir m_dir;
    GlTexture m_red;
    GlTexture m_green;
};

TEST_F(QuadBatchTest, ARunEndsWhereTheStateOfItsQuadsChangesOrSomethingOutsideTheBatchComes)
{
    const unsigned int red = m_red.Name();
    const unsigned int green = m_green.Name();
    struct Case {
        const char* between;         // what happens between the two quads
        std::function<void()> act;
        std::vector<int> runs;       // quads in each run sent
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, {2}},
        {"another colour", [this] { Draw().SetColour(0.5f, 0.25f, 1.0f, 1.0f); }, {2}},
        {"a blend function with blending off",
         [this] { Batch().SetBlendFunction(GL_ONE, GL_ONE); }, {2}},
        {"blending on", [this] { Draw().SetAlphaBlending(); }, {1, 1}},
        {"texturing on", [this] { Draw().SetTexturing(true); }, {1, 1}},
        {"a texture with texturing off", [this, red] { Batch().BindTexture(red); }, {2}},
        {"the picture cleared", [this] { Draw().Clear(0.0f, 0.0f, 0.0f, 1.0f); }, {1, 1}},
        {"a scissor box", [this] { Draw().SetScissorPixels(0, 0, 320, 240); }, {1, 1}},
        {"scissoring on and off",
         [this] {
             Draw().SetScissoring(true);
             Draw().SetScissoring(false);
         },
         {1, 1}},
        {"a new projection", [this] { Draw().SetProjection(640.0, 480.0); }, {1, 1}},
        {"a line loop",
         [this] {
             const Draw2D::Point line[2] = {{0, 0}, {1, 1}};
             Draw().DrawLineLoop(line, 2, 1.0f);
         },
         {1, 1}},
        {"the window's own GL calls", [] { PendingDraws::Flush(); }, {1, 1}},
        {"a colour read back", [this] { (void)Draw().GetColour(); }, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        Start();
        QuadRunRecorder recorder(m_gl.GetRenderer());
        Draw().FillRect(10, 10, 20, 20);
        c.act();
        Draw().FillRect(30, 10, 40, 20);
        Draw().Flush();
        std::vector<int> runs;
        for (const QuadRunRecorder::Recorded& r : recorder.runs)
            runs.push_back(r.quads);
        EXPECT_EQ(runs, c.runs);
    }

    // With texturing on, another texture or texture mode ends the run.
    struct TexturedCase {
        const char* between;
        std::function<void()> act;
        int runs;
    };
    const std::vector<TexturedCase> textured = {
        {"nothing", [] {}, 1},
        {"another texture", [this, green] { Batch().BindTexture(green); }, 2},
        {"another texture mode", [this] { Batch().SetTextureMode(GL_REPLACE); }, 2},
    };
    for (const TexturedCase& c : textured) {
        SCOPED_TRACE(c.between);
        Start();
        Draw().SetTexturing(true);
        Batch().BindTexture(m_red.Name());
        QuadRunRecorder recorder(m_gl.GetRenderer());
        Draw().FillRect(10, 10, 20, 20);
        c.act();
        Draw().FillRect(30, 10, 40, 20);
        Draw().Flush();
        EXPECT_EQ(static_cast<int>(recorder.runs.size()), c.runs);
        ASSERT_FALSE(recorder.runs.empty());
        EXPECT_TRUE(recorder.runs[0].state.texturing);
        EXPECT_EQ(recorder.runs[0].state.texture, m_red.Name());
    }
}

TEST_F(QuadBatchTest, AfterAFlushTheGlHoldsTheStateTheCallsLeft)
{
    Draw().SetAlphaBlending();
    Draw().SetTexturing(true);
    Batch().BindTexture(m_green.Name());
    Batch().SetTextureMode(GL_REPLACE);
    Draw().SetColour(0.25f, 0.5f, 0.75f, 1.0f);
    Draw().FillRect(10, 10, 20, 20);
    Draw().SetBlending(false);
    Draw().Flush();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0, mode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(static_cast<unsigned>(bound), m_green.Name());
    EXPECT_EQ(mode, GL_REPLACE);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    Batch().SetTextureMode(GL_MODULATE);
}

// A scene of every kind of quad: flat and shaded rectangles, sprites turned
// and scaled in their own matrices, one- and two-pass effects, runs of
// frames (as text draws them) in several colours, some wholly outside the
// view or the scissor box.
void DrawScene(const Draw2D& draw, SpriteImage& sheet, SpriteImage& glow)
{
    draw.SetColour(0.0f, 0.0f, 0.26f, 1.0f);
    draw.FillRect(4, 4, 476, 476);
    draw.SetAlphaBlending();
    const Draw2D::Point corners[4] = {{500, 10}, {630, 10}, {620, 200}, {510, 190}};
    const Draw2D::Colour colours[4] = {
        {1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, {1, 1, 1, 0.25f}};
    draw.FillShadedQuad(corners, colours);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.SetTexturing(true);
    for (int i = 0; i < 12; ++i)
        sheet.DrawFrame(40.0 + 37.3 * i, 300.0 - 11.1 * i, static_cast<std::uint16_t>(i % 4), 0.37 * i,
                        0.8 + 0.1 * i);
    for (int i = 0; i < 6; ++i)
        glow.DrawFrameWithEffect(100.0 + 50.5 * i, 120.0, 0, 0.2 * i, 1.5, SpriteImage::EffectGlow, 0.7);
    sheet.DrawWithEffect(300, 300, 0.5, 2.0, 5, 0.3); // two passes
    sheet.DrawWithEffect(-200, 300, 0.0, 1.0, 2, 0.3); // off the view
    draw.SetScissoring(true);
    draw.SetScissorPixels(0, 0, 320, 480);
    std::vector<SpriteImage::FramePlacement> text;
    for (int i = 0; i < 40; ++i)
        text.push_back({20.0 + 16.5 * i, 400.0 - 3.0 * (i % 5), static_cast<std::uint16_t>(i % 4)});
    for (int k = 0; k < 3; ++k) {
        sheet.SetTint(0.2 * k, 1.0 - 0.3 * k, 0.5);
        sheet.DrawFramesWithEffect(text.data(), static_cast<int>(text.size()), 1.0 + 0.25 * k,
                                   SpriteImage::EffectTintedText, 0.1 * k);
    }
    draw.SetScissoring(false);
    draw.SetTexturing(false);
    draw.SetBlending(false);
    draw.Flush();
}

TEST_F(QuadBatchTest, TheBatchedPictureIsTheOneDrawnQuadByQuadFromTheSameQuadsInTheSameOrder)
{
    const std::vector<std::uint8_t> pixels = RgbaPixels(16, 16, [](int x, int y) -> std::array<std::uint8_t, 4> {
        return {static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y), 200,
                static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 40 + 13 * x)};
    });
    SheetSpec four;
    four.width = 16;
    four.height = 16;
    four.across = 2;
    four.down = 2;
    WriteSprite(60, SpriteBytes(four, &pixels));
    SheetSpec lum;
    lum.format = 2;
    WriteSprite(61, SpriteBytes(lum));
    SpriteImage sheet, glow;
    ASSERT_TRUE(sheet.Initialize(60, m_gl.GetRenderer()));
    ASSERT_TRUE(glow.Initialize(61, m_gl.GetRenderer()));

    QuadRunRecorder batched(m_gl.GetRenderer());
    Start();
    batched.runs.clear();
    DrawScene(Draw(), sheet, glow);
    const std::vector<std::uint8_t> batchedFrame = ReadFrame();
    const QuadRunRecorder::Recorded batchedQuads = batched.Joined();
    const std::size_t batchedRuns = batched.runs.size();
    EXPECT_GT(batchedQuads.culled, 0) << "the frames past the scissor box are left out";

    Start();
    Batch().SetSubmitEachQuad(true);
    QuadRunRecorder single(m_gl.GetRenderer());
    DrawScene(Draw(), sheet, glow);
    const std::vector<std::uint8_t> singleFrame = ReadFrame();
    Batch().SetSubmitEachQuad(false);
    const QuadRunRecorder::Recorded singleQuads = single.Joined();

    EXPECT_EQ(singleQuads.culled, 0);
    EXPECT_LT(batchedRuns, single.runs.size());
    EXPECT_EQ(batchedQuads.quads + batchedQuads.culled, singleQuads.quads);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < batchedFrame.size(); ++i)
        differing += batchedFrame[i] != singleFrame[i];
    EXPECT_EQ(differing, 0u);

    // The quads kept are the unbatched ones, in their order, less the culled.
    // Unculled, the batch sends the same streams.
    Start();
    QuadRunRecorder unculled(m_gl.GetRenderer());
    Draw().SetScissoring(false);
    Draw().SetTexturing(true);
    std::vector<SpriteImage::FramePlacement> row;
    for (int i = 0; i < 20; ++i)
        row.push_back({30.0 + 20.25 * i, 200.0, static_cast<std::uint16_t>(i % 4)});
    sheet.DrawFramesWithEffect(row.data(), static_cast<int>(row.size()), 1.0, SpriteImage::EffectTintedText, 0.0);
    Draw().Flush();
    const QuadRunRecorder::Recorded rowBatched = unculled.Joined();
    ASSERT_EQ(unculled.runs.size(), 1u);
    Start();
    Batch().SetSubmitEachQuad(true);
    QuadRunRecorder rowSingle(m_gl.GetRenderer());
    Draw().SetTexturing(true);
    sheet.DrawFramesWithEffect(row.data(), static_cast<int>(row.size()), 1.0, SpriteImage::EffectTintedText, 0.0);
    Draw().Flush();
    Batch().SetSubmitEachQuad(false);
    const QuadRunRecorder::Recorded rowOneByOne = rowSingle.Joined();
    EXPECT_EQ(rowSingle.runs.size(), row.size());
    EXPECT_EQ(rowBatched.positions, rowOneByOne.positions);
    EXPECT_EQ(rowBatched.texCoords, rowOneByOne.texCoords);
    EXPECT_EQ(rowBatched.colours, rowOneByOne.colours);
    // The corners in GL_QUADS order: upper left, lower left, lower right, upper right.
    ASSERT_GE(rowBatched.positions.size(), 8u);
    EXPECT_FLOAT_EQ(rowBatched.positions[0], rowBatched.positions[2]);
    EXPECT_GT(rowBatched.positions[1], rowBatched.positions[3]);
    EXPECT_FLOAT_EQ(rowBatched.positions[3], rowBatched.positions[5]);
}

// A quad goes out with the last waiting run of its state when it covers
// none of the quads it would then go before; one that overlaps them keeps
// its place. The picture is the one drawn quad by quad.
TEST_F(QuadBatchTest, AQuadJoinsAnEarlierRunOfItsStateOnlyPastQuadsItDoesNotCover)
{
    const unsigned int red = m_red.Name();
    const unsigned int green = m_green.Name();
    const auto scene = [this, red, green] {
        Draw().SetTexturing(true);
        Draw().SetAlphaBlending();
        Draw().SetColour(1.0f, 1.0f, 1.0f, 0.6f);
        const auto quad = [this](unsigned int texture, double x) {
            Batch().BindTexture(texture);
            Draw().FillRect(x, 10.0, x + 10.0, 30.0);
        };
        quad(red, 10.0);
        quad(green, 30.0);
        quad(red, 50.0);
        quad(green, 70.0);
        quad(red, 75.0);  // over the last green: stays after it
        quad(green, 100.0); // clear of that red: joins the greens
        Draw().Flush();
    };

    Start();
    QuadRunRecorder joined(m_gl.GetRenderer());
    scene();
    const std::vector<std::uint8_t> joinedFrame = ReadFrame();
    ASSERT_EQ(joined.runs.size(), 3u);
    const int quads[3] = {2, 3, 1};
    const unsigned int textures[3] = {red, green, red};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(joined.runs[i].quads, quads[i]);
        EXPECT_EQ(joined.runs[i].state.texture, textures[i]);
    }

    EXPECT_EQ(BytesDifferingFromQuadByQuad(scene, joinedFrame), 0u);
}

// Quads that add onto the frame (GL_ONE or GL_SRC_ALPHA onto GL_ONE) give
// the same pixels in any order: overlapping, they still go out grouped by
// sheet; a quad blended any other way that they overlap keeps its place
// between them.
TEST_F(QuadBatchTest, QuadsThatAddGoOutOneRunASheetAndTheOthersKeepTheirPlace)
{
    const unsigned int red = m_red.Name();
    const unsigned int green = m_green.Name();
    const auto scene = [this, red, green] {
        Draw().SetTexturing(true);
        Draw().SetBlending(true);
        const auto add = [this](unsigned int texture, unsigned int source, double x) {
            Batch().BindTexture(texture);
            Batch().SetBlendFunction(source, GL_ONE);
            Draw().FillRect(x, 10.0, x + 40.0, 50.0);
        };
        Draw().SetColour(0.5f, 0.5f, 0.5f, 0.5f);
        add(red, GL_ONE, 10.0);
        add(green, GL_SRC_ALPHA, 20.0);
        add(red, GL_ONE, 30.0);
        add(green, GL_SRC_ALPHA, 40.0);
        // Over them, blended by alpha: the order with this one matters.
        Draw().SetColour(1.0f, 1.0f, 1.0f, 0.75f);
        Batch().BindTexture(green);
        Batch().SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Draw().FillRect(15.0, 20.0, 60.0, 40.0);
        Draw().SetColour(0.5f, 0.5f, 0.5f, 0.5f);
        add(red, GL_ONE, 25.0);
        add(green, GL_SRC_ALPHA, 35.0);
        add(red, GL_ONE, 45.0);
        Draw().Flush();
    };

    Start();
    QuadRunRecorder grouped(m_gl.GetRenderer());
    scene();
    const std::vector<std::uint8_t> groupedFrame = ReadFrame();
    struct Run {
        int quads;
        unsigned int texture;
        unsigned int source;
        unsigned int destination;
    };
    const std::vector<Run> expected = {
        {2, red, GL_ONE, GL_ONE},
        {2, green, GL_SRC_ALPHA, GL_ONE},
        {1, green, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {2, red, GL_ONE, GL_ONE},
        {1, green, GL_SRC_ALPHA, GL_ONE},
    };
    ASSERT_EQ(grouped.runs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grouped.runs[i].quads, expected[i].quads);
        EXPECT_EQ(grouped.runs[i].state.texture, expected[i].texture);
        EXPECT_EQ(grouped.runs[i].state.blendSource, expected[i].source);
        EXPECT_EQ(grouped.runs[i].state.blendDestination, expected[i].destination);
    }

    EXPECT_EQ(BytesDifferingFromQuadByQuad(scene, groupedFrame), 0u);
}

TEST_F(QuadBatchTest, ThePixelCountSeesEveryQuadOfARun)
{
    SheetSpec two;
    two.across = 2;
    two.width = 8;
    WriteSprite(62, SpriteBytes(two));
    SpriteImage sheet;
    ASSERT_TRUE(sheet.Initialize(62, m_gl.GetRenderer()));
    std::vector<SpriteImage::FramePlacement> glyphs;
    for (int i = 0; i < 9; ++i)
        glyphs.push_back({50.0 + 10.0 * i, 50.0, static_cast<std::uint16_t>(i % 2)});

    QuadRunRecorder recorder(m_gl.GetRenderer());
    Count().SetCounting(true);
    const char* outer = Draw().BeginPixelSection("batched");
    Draw().FillRect(0, 0, 10, 10);
    Draw().FillRect(20, 0, 30, 10);
    Draw().SetTexturing(true);
    sheet.DrawFramesWithEffect(glyphs.data(), static_cast<int>(glyphs.size()), 1.0, SpriteImage::EffectTintedText,
                               0.0);
    Draw().BeginPixelSection(outer);
    Draw().Flush();
    Count().SetCounting(false);

    const PixelCount::Section* section = Count().FindSection("batched");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->quads, 11u);
    EXPECT_EQ(section->empty, 0u);
    // The rectangles untextured and opaque, the glyphs textured and blended:
    // 2 x 100 units and 9 x 16 at 1 pixel a unit.
    EXPECT_NEAR(section->total, 200.0 + 9 * 16.0, 1e-3);
    EXPECT_NEAR(section->textured, 9 * 16.0, 1e-3);
    EXPECT_NEAR(section->blended, 9 * 16.0, 1e-3);
    // Both runs count in the section that drew them, the glyphs' too, though
    // they were still waiting when the section ended.
    EXPECT_EQ(section->runs, 2u);
    EXPECT_EQ(Count().Total().runs, 2u);
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[0].quads, 2);
    EXPECT_EQ(recorder.runs[1].quads, 9);
    Count().Reset();
}

TEST_F(QuadBatchTest, APlainDrawOfAnOpaqueSheetGoesUnblendedAndLooksTheSame)
{
    const std::vector<std::uint8_t> solid = RgbaPixels(8, 8, [](int x, int y) -> std::array<std::uint8_t, 4> {
        return {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y), 90, 255};
    });
    SheetSpec opaque;
    opaque.width = 8;
    opaque.height = 8;
    WriteSprite(63, SpriteBytes(opaque, &solid));
    std::vector<std::uint8_t> holed = solid;
    holed[3] = 254;
    WriteSprite(64, SpriteBytes(opaque, &holed));
    SpriteImage image, almost;
    ASSERT_TRUE(image.Initialize(63, m_gl.GetRenderer()));
    ASSERT_TRUE(almost.Initialize(64, m_gl.GetRenderer()));
    EXPECT_TRUE(image.IsOpaque());
    EXPECT_FALSE(almost.IsOpaque());

    auto draw = [&](auto how) {
        Start();
        Draw().SetColour(0.2f, 0.6f, 0.4f, 1.0f);
        Draw().FillRect(0, 0, 640, 480);
        how();
        return ReadFrame();
    };
    QuadRunRecorder recorder(m_gl.GetRenderer());
    const std::vector<std::uint8_t> plain = draw([&] {
        image.Draw(100.5, 80.25, 0.3);
        image.DrawScaled(300, 200, 1.1, 3.0);
        image.DrawFrame(500, 300, 0, 0.0, 2.0);
    });
    int unblended = 0;
    for (const QuadRunRecorder::Recorded& r : recorder.runs)
        unblended += r.state.texturing && !r.state.blending ? r.quads : 0;
    EXPECT_EQ(unblended, 3);
    // The plain effect blends, as source plus destination times one minus
    // source alpha: at alpha 1 that is the source.
    const std::vector<std::uint8_t> blended = draw([&] {
        image.DrawWithEffect(100.5, 80.25, 0.3, 1.0, SpriteImage::EffectPlain, 0.0);
        image.DrawWithEffect(300, 200, 1.1, 3.0, SpriteImage::EffectPlain, 0.0);
        image.DrawFrameWithEffect(500, 300, 0, 0.0, 2.0, SpriteImage::EffectPlain, 0.0);
    });
    EXPECT_TRUE(plain == blended);
    Draw().SetTexturing(true);
    recorder.runs.clear();
    almost.Draw(100, 100, 0.0);
    Draw().Flush();
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_TRUE(recorder.runs[0].state.blending);
}

// A run left out whole, beyond the view or of no area, draws nothing and does
// not even give the GL its state: what the GL held stays.
TEST_F(QuadBatchTest, ARunLeftOutWholeLeavesTheGlStateAsItWas)
{
    QuadRunRecorder recorder(m_gl.GetRenderer());
    const double offX[4] = {700, 700, 720, 720}, offY[4] = {10, 0, 0, 10};
    const double flatX[4] = {100, 100, 100, 100}, flatY[4] = {10, 0, 0, 10};
    Draw().SetBlending(true);
    Draw().SetTexturing(true);
    Batch().BindTexture(m_red.Name());
    for (int i = 0; i < 3; ++i)
        Batch().AddQuad(offX, offY);
    for (int i = 0; i < 3; ++i)
        Batch().AddQuad(flatX, flatY);
    Batch().Submit();
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(recorder.runs[0].quads, 0);
    EXPECT_EQ(recorder.runs[0].culled, 6);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // One quad that shows among them sends the run, with its state.
    for (int i = 0; i < 3; ++i)
        Batch().AddQuad(offX, offY);
    const double inX[4] = {10, 10, 20, 20}, inY[4] = {10, 0, 0, 10};
    Batch().AddQuad(inX, inY);
    Batch().Submit();
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[1].quads, 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// A sprite's corners are placed by the media layer rather than by a matrix
// of its own: the quad lands where glTranslated, glRotated and glScaled
// would have put it, to the rounding of a corner (an edge pixel here and
// there a level or two apart), turned the same way, flipped by a negative
// scale, in the frame asked for; and the sprites of one sheet drawn one
// after another go to the GL as one run.
TEST_F(QuadBatchTest, SpritesLandWhereAMatrixOfTheirOwnWouldPutThemAndShareOneRun)
{
    // 2 x 2 frames of 16 x 8 texels, each in colours of its own, with a
    // transparent border; the sheet's own scale is 2 across and 1.5 down.
    const std::vector<std::uint8_t> pixels = RgbaPixels(32, 16, [](int x, int y) -> std::array<std::uint8_t, 4> {
        const int fx = x % 16, fy = y % 8;
        const bool border = fx == 0 || fx == 15 || fy == 0 || fy == 7;
        return {static_cast<std::uint8_t>(16 * fx), static_cast<std::uint8_t>(30 * fy),
                static_cast<std::uint8_t>(x < 16 ? 200 : 40),
                static_cast<std::uint8_t>(border ? 0 : (y < 8 ? 255 : 160))};
    });
    SheetSpec spec;
    spec.width = 32;
    spec.height = 16;
    spec.across = 2;
    spec.down = 2;
    spec.scaleXWhole = 2;
    spec.scaleYFraction = 32768;
    WriteSprite(65, SpriteBytes(spec, &pixels));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(65, m_gl.GetRenderer()));

    struct Placement {
        double x, y, angle, scale;
        std::uint16_t frame;
    };
    const Placement kPlacements[] = {
        {100.25, 80.5, 0.0, 1.0, 0},       {220.0, 300.75, 0.7, 2.5, 1}, {400.5, 120.0, -2.3, 1.0, 2},
        {520.0, 380.0, 3.14159265, 3.0, 3}, {300.0, 200.0, 1.5707963, -1.5, 1},
    };
    auto draw = [&](auto how) {
        Start();
        Draw().SetColour(0.2f, 0.4f, 0.6f, 1.0f);
        Draw().FillRect(0, 0, 640, 480);
        Draw().SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        for (const Placement& p : kPlacements)
            how(p);
        return ReadFrame();
    };
    QuadRunRecorder recorder(m_gl.GetRenderer());
    const std::vector<std::uint8_t> placed =
        draw([&](const Placement& p) { image.DrawFrame(p.x, p.y, p.frame, p.angle, p.scale); });
    int spriteRuns = 0, spriteQuads = 0;
    for (const QuadRunRecorder::Recorded& r : recorder.runs)
        if (r.state.texture == image.GetTextureName()) {
            ++spriteRuns;
            spriteQuads += r.quads;
        }
    EXPECT_EQ(spriteRuns, 1);
    EXPECT_EQ(spriteQuads, 5);

    // The same quads as a frame draw once made them: a matrix each.
    const std::vector<std::uint8_t> byMatrix = draw([&](const Placement& p) {
        double left = 0, right = 0, top = 0, lower = 0;
        ASSERT_TRUE(image.GetFrameTexCoords(p.frame, left, right, top, lower));
        Batch().Submit();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(p.x, p.y, 0.0);
        glRotated(p.angle * -57.295779506, 0.0, 0.0, 1.0);
        glScaled(p.scale * image.GetScaleX(), p.scale * image.GetScaleY(), p.scale);
        Batch().SetBlending(true);
        Batch().SetTextureMode(GL_REPLACE);
        // An RGBA sheet's texture is premultiplied.
        Batch().SetBlendFunction(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Batch().SetTexturing(true);
        Batch().BindTexture(image.GetTextureName());
        const double w = image.GetHalfWidth(), h = image.GetHalfHeight();
        const double qx[4] = {-w, -w, w, w}, qy[4] = {h, -h, -h, h};
        const double qs[4] = {left, left, right, right}, qt[4] = {top, lower, lower, top};
        Batch().AddQuad(qx, qy, qs, qt);
        Batch().Submit();
        glPopMatrix();
        Batch().SetBlending(false);
    });
    ASSERT_EQ(placed.size(), byMatrix.size());
    int differing = 0, beyond = 0;
    for (std::size_t i = 0; i < placed.size(); i += 3) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(placed[i + k]) - int(byMatrix[i + k])));
        differing += worst > 0;
        beyond += worst > 4;
    }
    // Rounding moves a filtered texel's share by a level or so at a few edge
    // pixels; a sprite turned the other way, flipped wrongly, in the wrong
    // frame or a pixel out of place is off by tens of levels, and at
    // hundreds of pixels. (The ground's colour is exact in eight bits: at
    // the half-way point between two levels llvmpipe's rounding may go
    // either way from one frame to the next.)
    EXPECT_EQ(beyond, 0);
    EXPECT_LE(differing, 40);
    std::printf("sprites placed by the media layer against a matrix each: %d pixels differ, none by more than 4\n",
                differing);
    // And the sprites are there: most of their 7,500 pixels (less the
    // transparent borders) differ from the ground.
    const std::vector<std::uint8_t> ground = draw([](const Placement&) {});
    int drawn = 0;
    for (std::size_t i = 0; i < placed.size(); i += 3)
        drawn += placed[i] != ground[i] || placed[i + 1] != ground[i + 1] || placed[i + 2] != ground[i + 2];
    EXPECT_GT(drawn, 5000);
}

} // namespace
