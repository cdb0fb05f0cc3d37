#include "media/TextRenderer.h"

#include "media/TextColours.h"
#include "media/SpriteImage.h"
#include "MediaTestSupport.h"
#include "platform/PendingDraws.h"
#include "platform/WorldView.h"
#include "support/GlTestContext.h"
#include "support/QuadRunRecorder.h"
#include "support/SpriteDrawRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace mediatest;

namespace {

int g_shipStandIn = 0;
PlayerShip* Ship()
{
    return reinterpret_cast<PlayerShip*>(&g_shipStandIn);
}

class TextPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_text.Initialize(Ship(), m_low, m_high, GlyphAdvanceTables.data()));
    }
    double Width(const char* s, int font) const { return m_text.StringWidth(s, font, -1); }

    SpriteImage m_low[4];
    SpriteImage m_high[4];
    TextRenderer m_text;
};

struct Record {
    std::string text;
    double indent = 0.0;
    int font = 1;
    int colour = -1; // TextColours entry, -1: none of its own
};

void ExpectRecords(const TextRenderer& text, const std::vector<Record>& expected)
{
    ASSERT_EQ(text.GetLineCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TextLine* line = text.GetLine(static_cast<int>(i));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::string(line->text), expected[i].text);
        EXPECT_EQ(line->nonEmpty, expected[i].text.empty() ? 0 : 1);
        EXPECT_DOUBLE_EQ(line->indent, expected[i].indent);
        EXPECT_EQ(line->font, expected[i].font);
        EXPECT_EQ(line->hasColour, expected[i].colour >= 0 ? 1 : 0);
        if (expected[i].colour >= 0) {
            const TextColour& c = TextColours[static_cast<std::size_t>(expected[i].colour)];
            EXPECT_DOUBLE_EQ(line->red, c.r);
            EXPECT_DOUBLE_EQ(line->green, c.g);
            EXPECT_DOUBLE_EQ(line->blue, c.b);
        }
    }
}

TEST_F(TextPageTest, PagesWrapIntoRecords)
{
    struct Case {
        const char* name;
        std::string page;
        double wrap;
        std::vector<Record> records;
    };
    std::string seventy;
    for (int i = 0; i < 70; ++i)
        seventy += "x\r";
    std::vector<Record> sixtyThree(63, Record{"x"});
    const std::string longRun(600, 'a');

    std::vector<Case> cases = {
        {"fits", "short line", 616, {{"short line"}}},
        {"wrap at a blank", "aaaa bbbb", Width("aaaa bb", 1), {{"aaaa"}, {"bbbb"}}},
        {"the break is the first blank that does not fit", "aaaa    bbbb", Width("aaaa  ", 1), {{"aaaa   "}, {"bbbb"}}},
        {"wrap at a hyphen", "well-known", Width("well-kn", 1), {{"well"}, {"-known"}}},
        {"no break point", "aaaaaaaaaa", Width("aaaa", 1), {{"aaaaa"}, {"aaaaa"}}},
        {"CR CR gives an empty record", "one\r\rtwo", 616, {{"one"}, {""}, {"two"}}},
        {"a trailing CR adds nothing", "one\r", 616, {{"one"}}},
        {"a line feed is no line end", "a\nb", 616, {{"a\nb"}}},
        {"63 records at most", seventy, 616, sixtyThree},
        {"tags", "<i2><c3><fS>tagged\rplain", 616, {{"tagged", 16, 2, 3}, {"plain"}}},
        {"tags only at the start", "a <i3>b", 616, {{"a <i3>b"}}},
        {"malformed tags are text", "<x1><i>b<fQ>", 616, {{"<x1><i>b<fQ>"}}},
        {"a tag in the last three bytes is text", "a\r<i2", 616, {{"a"}, {"<i2"}}},
        {"indent wider than the wrap", "<i9>abc", 40, {{"", 72}, {"abc"}}},
        {"a record holds 515 characters", longRun, 1e9, {{std::string(515, 'a')}, {std::string(85, 'a')}}},
        {"a leading hyphen is no break point", "-aaaaaaaa", Width("-aa", 1), {{"-aaa"}, {"aaa"}, {"aa"}}},
        {"empty page", "", 616, {{""}}},
    };
    // A wrapped record goes on with the indent, font and colour of the one
    // before; the line after a CR starts afresh.
    const double wrap = 16 + Width("aaaa bb", 2);
    cases.push_back({"continuation inheritance", "<i2><c3><fS>aaaa bbbb\rcccc", wrap,
                     {{"aaaa", 16, 2, 3}, {"bbbb", 16, 2, 3}, {"cccc"}}});
    cases.push_back({"continuation replaces its own tags", "<i1>aaaa <i5><c2><fL>bb", 8 + Width("aaaa <", 1),
                     {{"aaaa", 8, 1, -1}, {"bb", 8, 1, 2}}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_text.WrapPage(reinterpret_cast<const unsigned char*>(c.page.data()), c.page.size(), 1, c.wrap);
        ExpectRecords(m_text, c.records);
    }
}

TEST_F(TextPageTest, LoadTextFileReadsAPageAndKeepsThePreviousOneOnFailure)
{
    TempDir dir;
    WriteText("zephyrix/TEXT.1000.dat", "<fC>Help\r\rfirst line\r");
    ASSERT_TRUE(m_text.LoadTextFile(1000, 1, 616));
    ExpectRecords(m_text, {{"Help", 0, 3}, {""}, {"first line"}});
    EXPECT_EQ(m_text.GetDefaultFont(), 1);

    LogCapture log;
    EXPECT_FALSE(m_text.LoadTextFile(1001, 2, 616));
    EXPECT_NE(log.Text().find("Could not load zephyrix/TEXT.1001.dat"), std::string::npos);
    ExpectRecords(m_text, {{"Help", 0, 3}, {""}, {"first line"}});
}

// An empty page file reads into no bytes at all (no buffer behind them); it
// still loads, as one empty record in place of the page before. The sanitizer
// build checks that no null pointer reaches the copy of the record text.
TEST_F(TextPageTest, AnEmptyPageFileLoadsAsAnEmptyPage)
{
    TempDir dir;
    WriteText("zephyrix/TEXT.1000.dat", "first\rsecond\r");
    WriteText("zephyrix/TEXT.1001.dat", "");
    ASSERT_TRUE(m_text.LoadTextFile(1000, 1, 616));
    ExpectRecords(m_text, {{"first"}, {"second"}});

    ASSERT_TRUE(m_text.LoadTextFile(1001, 2, 616));
    ExpectRecords(m_text, {{"", 0, 2}});
    EXPECT_EQ(m_text.GetDefaultFont(), 2);

    EXPECT_EQ(m_text.WrapPage(nullptr, 0, 1, 616), 1);
    ExpectRecords(m_text, {{""}});
}

TEST_F(TextPageTest, StringWidthAddsAdvances)
{
    const double* font1 = GlyphAdvanceTables[1];
    EXPECT_DOUBLE_EQ(m_text.StringWidth("AB", 1, 5), font1['A' - 32] + font1['B' - 32]);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("AB", 1, -1), font1['A' - 32] + font1['B' - 32]);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("AB", 1, 1), font1['A' - 32]);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("AB", 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(m_text.StringWidth(nullptr, 1, -1), 0.0);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("", 1, -1), 0.0);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("Hello", 0, -1), 22 + 15 + 7 + 7 + 16);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("~", 3, -1), 10);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("\x7f", 3, -1), 13);
    // Outside 32..127: the blank's advance.
    EXPECT_DOUBLE_EQ(m_text.StringWidth("\t\xE9\n", 0, -1), 3 * 8.0);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("A", 4, -1), 0.0);
    EXPECT_DOUBLE_EQ(m_text.StringWidth("A", -1, -1), 0.0);

    TextRenderer uninitialized;
    EXPECT_DOUBLE_EQ(uninitialized.StringWidth("AB", 1, -1), 0.0);
}

TEST(TextRendererTest, InitializeNeedsEveryCollaborator)
{
    SpriteImage low[4], high[4];
    const double* partial[4] = {GlyphAdvanceTables[0], GlyphAdvanceTables[1], nullptr, GlyphAdvanceTables[3]};
    TextRenderer text;
    EXPECT_FALSE(text.Initialize(nullptr, low, high, GlyphAdvanceTables.data()));
    EXPECT_FALSE(text.Initialize(Ship(), nullptr, high, GlyphAdvanceTables.data()));
    EXPECT_FALSE(text.Initialize(Ship(), low, nullptr, GlyphAdvanceTables.data()));
    EXPECT_FALSE(text.Initialize(Ship(), low, high, nullptr));
    EXPECT_FALSE(text.Initialize(Ship(), low, high, partial));
    EXPECT_FALSE(text.IsValid());
    EXPECT_FALSE(text.LoadTextFile(1000, 1, 616));
    ASSERT_TRUE(text.Initialize(Ship(), low, high, GlyphAdvanceTables.data()));
    EXPECT_TRUE(text.Initialize(nullptr, nullptr, nullptr, nullptr)); // already valid
    text.Release();
    EXPECT_FALSE(text.IsValid());
    EXPECT_EQ(text.GetLine(0), nullptr);
}

// ------------------------------------------------------ drawing under Mesa

// Font sheets written as sprite files: every glyph a full 8 x 8 cell of one
// coverage (white, in straight colour as the files hold it), so any sample
// inside it is exact.
void WriteFlatFont(int font, std::uint8_t coverage)
{
    const std::uint8_t ink = coverage == 0 ? 0 : 255;
    const auto cell = [coverage, ink](int, int) -> std::array<std::uint8_t, 4> {
        return {ink, ink, ink, coverage};
    };
    SheetSpec low;
    low.width = 64;
    low.height = 32;
    low.across = 8;
    low.down = 4;
    const std::vector<std::uint8_t> lowPixels = RgbaPixels(64, 32, cell);
    WriteSprite(17000 + font, SpriteBytes(low, &lowPixels));
    SheetSpec high = low;
    high.height = 64;
    high.down = 8;
    const std::vector<std::uint8_t> highPixels = RgbaPixels(64, 64, cell);
    WriteSprite(17100 + font, SpriteBytes(high, &highPixels));
}

class TextDrawTest : public ::testing::Test {
protected:
    void Load(std::uint8_t coverage)
    {
        ASSERT_TRUE(m_gl.Ok());
        for (int f = 0; f < 4; ++f) {
            WriteFlatFont(f, coverage);
            ASSERT_TRUE(m_low[f].Initialize(static_cast<std::int16_t>(17000 + f), m_gl.GetRenderer()));
            ASSERT_TRUE(m_high[f].Initialize(static_cast<std::int16_t>(17100 + f), m_gl.GetRenderer()));
        }
        ASSERT_TRUE(m_text.Initialize(Ship(), m_low, m_high, GlyphAdvanceTables.data()));
    }
    static void Background(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static std::array<int, 3> Pixel(int x, int y)
    {
        unsigned char p[4];
        GlTestContext::ReadPixel(x, y, p);
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(std::array<int, 3> got, std::array<int, 3> want, const char* what)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], 2)
                << what << " channel " << i;
    }

    GlTestContext m_gl;
    TempDir m_dir;
    SpriteImage m_low[4];
    SpriteImage m_high[4];
    TextRenderer m_text;
};

TEST_F(TextDrawTest, AHalfCoveredGlyphOverAColouredBackground)
{
    Load(128);
    Background(0.0f, 0.0f, 1.0f);
    // 'A' in font 1 (advance 8): the cell is centred at x + 4.
    m_text.DrawString("A", 1, 100, 100, 1, 0, 1.0, 0.5, 0.0, 0.0, 1.0);
    // coverage 0.5: colour x 0.5 plus half the blue below.
    ExpectNear(Pixel(104, 100), {128, 64, 127}, "glyph");
    ExpectNear(Pixel(104, 106), {0, 0, 255}, "above the glyph");
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Fade 0.5: colour less the fade, alpha halved: 64 + 0.75 x 255 of the blue.
    Background(0.0f, 0.0f, 1.0f);
    m_text.DrawString("A", 1, 100, 100, 1, 0, 1.0, 1.0, 1.0, 0.5, 1.0);
    ExpectNear(Pixel(104, 100), {64, 64, 255}, "faded");
}

TEST_F(TextDrawTest, AlignmentAndScalePlaceTheGlyphCells)
{
    Load(255);
    const double w = m_text.StringWidth("@@", 0, -1); // two cells of 30
    ASSERT_DOUBLE_EQ(w, 60.0);
    // Centred at scale 2: the first cell starts at x - 60, its glyph (16 x 16
    // at scale 2) centred at x - 60 + 30.
    Background(0, 0, 0);
    m_text.DrawString("@@", 0, 300, 200, 1, 1, 1.0, 1.0, 1.0, 0.0, 2.0);
    ExpectNear(Pixel(270, 200), {255, 255, 255}, "first glyph");
    ExpectNear(Pixel(330, 200), {255, 255, 255}, "second glyph");
    ExpectNear(Pixel(300, 200), {0, 0, 0}, "between the glyphs");
    // Right-aligned at scale 1: the text ends at x.
    Background(0, 0, 0);
    m_text.DrawString("@", 0, 300, 200, 1, 2, 1.0, 1.0, 1.0, 0.0, 1.0);
    ExpectNear(Pixel(285, 200), {255, 255, 255}, "right-aligned glyph");
    ExpectNear(Pixel(292, 200), {0, 0, 0}, "past the glyph");
    // A character outside 32..127 draws the blank glyph (frame 0) with its advance.
    Background(0, 0, 0);
    m_text.DrawString("\x01@", 0, 100, 100, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    ExpectNear(Pixel(104, 100), {255, 255, 255}, "blank cell (flat sheet)");
    ExpectNear(Pixel(8 + 100 + 15, 100), {255, 255, 255}, "next glyph after one blank advance");
}

// Text at world coordinates (screen 0) is placed through the view it is
// given, and not drawn without one; screen text needs none.
TEST_F(TextDrawTest, WorldTextGoesThroughTheGivenViewAndIsNotDrawnWithoutOne)
{
    Load(255);
    SpriteDrawRecorder recorder(m_gl.GetRenderer());
    m_text.DrawString("@", 0, 10.0, 20.0, 0, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    EXPECT_TRUE(recorder.Take().empty()) << "world text drawn with no view";
    m_text.DrawString("@", 0, 10.0, 20.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    const std::vector<SpriteDrawRecorder::Draw> onScreen = recorder.Take();
    ASSERT_EQ(onScreen.size(), 1u);

    WorldView view;
    view.SetHalfSize(240.0, 240.0);
    view.SetCenter(-100.0, 50.0);
    m_text.SetWorldView(&view);
    m_text.DrawString("@", 0, 10.0, 20.0, 0, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    const std::vector<SpriteDrawRecorder::Draw> inWorld = recorder.Take();
    ASSERT_EQ(inWorld.size(), 1u);
    // (10, 20) lies 350 and 210 from the view's lower-left corner.
    EXPECT_EQ(inWorld[0].x - onScreen[0].x, 340.0);
    EXPECT_EQ(inWorld[0].y - onScreen[0].y, 190.0);
    m_text.DrawString("@", 0, 10.0, 20.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    const std::vector<SpriteDrawRecorder::Draw> screenAgain = recorder.Take();
    ASSERT_EQ(screenAgain.size(), 1u);
    EXPECT_EQ(screenAgain[0].x, onScreen[0].x);
    EXPECT_EQ(screenAgain[0].y, onScreen[0].y);
}

TEST_F(TextDrawTest, ShadowedPagesDrawEachRecordLowerByTheSpacing)
{
    Load(255);
    WriteText("zephyrix/TEXT.1000.dat", "<c8>red\r\r<i2>white\r");
    ASSERT_TRUE(m_text.LoadTextFile(1000, 1, 616));
    Background(0.5f, 0.5f, 0.5f);
    m_text.DrawTextLines(100, 300, 16, 2, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    const double r = GlyphAdvanceTables[1]['r' - 32] / 2;
    ExpectNear(Pixel(static_cast<int>(100 + r), 300), {255, 0, 0}, "own colour");
    ExpectNear(Pixel(static_cast<int>(100 + r), 284), {128, 128, 128}, "empty record");
    const double wCell = GlyphAdvanceTables[1]['w' - 32] / 2;
    ExpectNear(Pixel(static_cast<int>(116 + wCell), 268), {255, 255, 255}, "indented, third row");
    // The shadow lies right and below, half dark.
    ExpectNear(Pixel(static_cast<int>(116 + wCell) + 1, 268 - 5), {64, 64, 64}, "shadow");
}

TEST_F(TextDrawTest, ALongStringOverBothSheetsDrawsEveryGlyphOnceInOrder)
{
    Load(255);
    // 150 glyphs, longer than a batch, switching sheet every few letters.
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "!!A";
    SpriteDrawRecorder recorder(m_gl.GetRenderer());
    Background(0, 0, 0);
    m_text.DrawString(text.c_str(), 1, 10, 100, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    const std::vector<SpriteDrawRecorder::Draw> plain = recorder.Take();
    ASSERT_EQ(plain.size(), text.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const bool low = text[i] < 64;
        EXPECT_EQ(plain[i].image, low ? &m_low[1] : &m_high[1]) << i;
        EXPECT_EQ(plain[i].frame, low ? text[i] - 32 : text[i] - 64) << i;
        if (i > 0) {
            EXPECT_GT(plain[i].x, plain[i - 1].x) << i;
        }
    }
    // The last glyph is where the advances put it.
    EXPECT_DOUBLE_EQ(plain.back().x, 10.0 + m_text.StringWidth(text.c_str(), 1, -1) -
                                         GlyphAdvanceTables[1]['A' - 32] * 0.5);
    ExpectNear(Pixel(static_cast<int>(plain[2].x), 100), {255, 255, 255}, "third glyph");

    // Shadowed: every glyph once more, as its shadow, down and to the right.
    m_text.DrawStringShadowed(text.c_str(), 1, 10, 100, 2.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    const std::vector<SpriteDrawRecorder::Draw> shadowed = recorder.Take();
    ASSERT_EQ(shadowed.size(), 2 * text.size());
    int shadows = 0;
    for (const SpriteDrawRecorder::Draw& d : shadowed)
        shadows += d.y == 98.0 ? 1 : 0;
    EXPECT_EQ(shadows, static_cast<int>(text.size()));
}

// Shadow and glyph alternate character by character: the shadow of a glyph
// falls on the glyph before it where they overlap, and both go out in one
// run, the shadow in black at half the light below.
TEST_F(TextDrawTest, EachGlyphsShadowIsDrawnRightBeforeItInTheSameRun)
{
    Load(128);
    Background(0.0f, 0.0f, 1.0f);
    QuadRunRecorder recorder(m_gl.GetRenderer());
    // "00" in font 2 (advance 5, cells 8 wide) at x 100.5: glyph cells
    // [99, 107] and [104, 112], shadows one pixel right and down at
    // [100, 108] and [105, 113]; pixel (105, 100) lies under all four.
    m_text.DrawStringShadowed("00", 2, 100.5, 100, 1.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    PendingDraws::Flush();

    // White at coverage a = 128/255 over blue; a shadow keeps 1 - 0.5 a of
    // the light below. In order: the first shadow, the first glyph, the
    // second shadow over it, the second glyph.
    const double a = 128.0 / 255.0, g = 128.0, keep = 1.0 - 0.5 * a;
    auto over = [&](double below) { return g + (1.0 - a) * below; };
    const double red = over(keep * over(0.0));
    const double blue = over(keep * over(keep * 255.0));
    ExpectNear(Pixel(105, 100), {int(std::lround(red)), int(std::lround(red)), int(std::lround(blue))},
               "under both glyphs and both shadows");

    const QuadRunRecorder::Recorded all = recorder.Joined();
    ASSERT_EQ(recorder.runs.size(), 1u);
    ASSERT_EQ(all.quads, 4);
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const bool shadow = q % 2 == 0;
        const float* colour = &all.colours[static_cast<std::size_t>(q) * 16];
        const float want[4] = {shadow ? 0.0f : 1.0f, shadow ? 0.0f : 1.0f, shadow ? 0.0f : 1.0f, shadow ? 0.5f : 1.0f};
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(colour[k], want[k]);
        // The quad's left edge: the glyph's cell, the shadow's one pixel right.
        const float left = all.positions[static_cast<std::size_t>(q) * 8];
        EXPECT_FLOAT_EQ(left, (q < 2 ? 99.0f : 104.0f) + (shadow ? 1.0f : 0.0f));
    }
}

// The generated game data, when the generator has written its fonts.
TEST(GeneratedFontTest, APageRendersInTheFourFonts)
{
    const std::filesystem::path game = ZX_GAME_DIR;
    std::error_code ec;
    if (!std::filesystem::exists(game / "Graphics" / "OGLS.17103.dat", ec))
        GTEST_SKIP() << "no generated fonts in " << game;
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(game);
    SpriteImage low[4], high[4];
    bool loaded = true;
    for (int f = 0; f < 4; ++f) {
        loaded = loaded && low[f].Initialize(static_cast<std::int16_t>(17000 + f), gl.GetRenderer()) &&
                 high[f].Initialize(static_cast<std::int16_t>(17100 + f), gl.GetRenderer());
    }
    std::filesystem::current_path(previous);
    ASSERT_TRUE(loaded);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(low[f].GetNumberFrames(), 32);
        EXPECT_EQ(high[f].GetNumberFrames(), 64);
    }
    TextRenderer text;
    ASSERT_TRUE(text.Initialize(Ship(), low, high, GlyphAdvanceTables.data()));
    TempDir dir;
    WriteText("zephyrix/TEXT.1000.dat", "<fL>MMMM\r<fM>MMMM\r<fS>MMMM\r<fC>MMMM\r");
    ASSERT_TRUE(text.LoadTextFile(1000, 1, 616));
    ASSERT_EQ(text.GetLineCount(), 4);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const double ys[4] = {400, 340, 300, 260};
    for (int f = 0; f < 4; ++f)
        text.DrawString(text.GetLine(f)->text, f, 50, ys[f], 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    // Each line lights pixels inside its advance cells and none past them.
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        const double width = text.StringWidth("MMMM", f, -1);
        int lit = 0, stray = 0;
        for (int y = static_cast<int>(ys[f]) - 14; y <= static_cast<int>(ys[f]) + 14; ++y) {
            for (int x = 40; x < 50 + static_cast<int>(width) + 12; ++x) {
                unsigned char p[4];
                GlTestContext::ReadPixel(x, y, p);
                if (p[0] > 128) {
                    if (x >= 49 && x <= 50 + width + 1)
                        ++lit;
                    else
                        ++stray;
                }
                EXPECT_EQ(p[0], p[1]); // white text stays grey-scale
            }
        }
        EXPECT_GT(lit, 8);
        EXPECT_EQ(stray, 0);
    }
}

} // namespace
