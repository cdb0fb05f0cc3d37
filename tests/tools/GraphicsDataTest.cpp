// The generated sprite sheets and side panel: every file the game loads is
// present, well formed, loads through the game's own loaders, and keeps the
// rules the world objects rely on (island room for installations, radar
// sources in RGBA, font frame counts and glyph widths, hulls that cover their
// hit circles).
#include "Generator.h"
#include "gfx/Catalog.h"
#include "gfx/Fonts.h"
#include "texts/PageLayout.h"

#include "menus/TitleCharacters.h"
#include "game/General.h"
#include "media/PictureImage.h"
#include "media/SpriteImage.h"
#include "platform/CWindow.h"
#include "platform/IconFile.h"
#include "platform/PendingDraws.h"
#include "platform/VideoTimer.h"
#include "support/Files.h"
#include "support/GlTestContext.h"
#include "support/SpriteDrawRecorder.h"
#include "support/TempDir.h"
#include "world/player/BulletList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string kGame = ZX_GAME_DIR;

struct Range {
    int first, count;
};

// Every sprite number the graphics loader asks for.
std::vector<int> ExpectedSprites()
{
    const Range ranges[] = {
        {2000, 4},   {2200, 1},   {2400, 1},   {3000, 6},   {3100, 6},   {3200, 3},   {3300, 1},   {3400, 3},
        {4000, 12},  {4100, 3},   {5000, 6},   {6000, 1},   {6200, 1},   {6400, 2},   {6600, 2},   {6800, 2},
        {6900, 1},   {7000, 64},  {7200, 1},   {7500, 1},   {8000, 16},  {9000, 4},   {10000, 36}, {11000, 4},
        {12000, 1},  {13000, 12}, {13500, 9},  {15000, 15}, {16000, 13}, {17000, 4},  {17100, 4},  {18000, 4},
        {19000, 11}, {19200, 4},  {19400, 4},  {20000, 150}, {21000, 8}, {22000, 2},  {23000, 11}, {23400, 11},
        {23600, 11}, {24000, 11}, {25000, 3},  {26000, 8},  {26200, 3},  {26400, 13}, {27000, 9},  {28000, 54},
        {28100, 1},  {28200, 20}, {30000, 3},
    };
    std::vector<int> out;
    for (const Range& r : ranges)
        for (int i = 0; i < r.count; ++i)
            out.push_back(r.first + i);
    return out;
}

std::uint32_t BeU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

bool IsPowerOfTwo(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// A parsed RGBA sheet.
struct Sheet {
    bool ok = false;
    std::uint32_t format = 99;
    int width = 0, height = 0, across = 0, down = 0;
    std::vector<std::uint8_t> bytes;
    int FrameWidth() const { return width / across; }
    int FrameHeight() const { return height / down; }
    int Frames() const { return across * down; }
    const std::uint8_t* Px(int x, int y) const { return &bytes[112 + (std::size_t(y) * width + x) * 4]; }
    std::uint8_t Alpha(int x, int y) const { return Px(x, y)[3]; }
};

Sheet ReadSheet(int number)
{
    Sheet s;
    s.bytes = ReadBytes(kGame + "/Graphics/OGLS." + std::to_string(number) + ".dat");
    if (s.bytes.size() < 112 || std::memcmp(s.bytes.data(), "QX-OpenGLSprite ", 16) != 0)
        return s;
    s.format = BeU32(s.bytes, 84);
    s.width = int(BeU32(s.bytes, 88) & 0xFFFF);
    s.height = int(BeU32(s.bytes, 92) & 0xFFFF);
    s.across = int(BeU32(s.bytes, 96) & 0xFFFF);
    s.down = int(BeU32(s.bytes, 100) & 0xFFFF);
    s.ok = s.format == 1 && s.across > 0 && s.down > 0 &&
           s.bytes.size() == 112 + std::size_t(s.width) * s.height * 4;
    return s;
}

// Switches the working folder to the game folder for the loaders.
class InGameFolder {
public:
    InGameFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(kGame); }
    ~InGameFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
    }

private:
    std::filesystem::path m_previous;
};

TEST(GraphicsData, EverySheetIsWellFormedAndClearTexelsHoldNoColour)
{
    for (int n : ExpectedSprites()) {
        SCOPED_TRACE(n);
        Sheet s = ReadSheet(n);
        ASSERT_TRUE(s.ok) << "missing or malformed sheet";
        for (int i = 16; i < 84; ++i)
            ASSERT_EQ(s.bytes[std::size_t(i)], 0);
        EXPECT_TRUE(IsPowerOfTwo(std::uint32_t(s.width)));
        EXPECT_TRUE(IsPowerOfTwo(std::uint32_t(s.height)));
        EXPECT_GE(s.Frames(), 1);
        EXPECT_LE(s.Frames(), 64);
        EXPECT_EQ(s.width % s.across, 0);
        EXPECT_EQ(s.height % s.down, 0);
        bool clearIsBlack = true;
        for (std::size_t p = 112; p < s.bytes.size() && clearIsBlack; p += 4)
            clearIsBlack = s.bytes[p + 3] != 0 || (s.bytes[p] == 0 && s.bytes[p + 1] == 0 && s.bytes[p + 2] == 0);
        EXPECT_TRUE(clearIsBlack);
        // Nothing drawn at all would be a broken recipe (the black square is opaque too).
        bool anyInk = false;
        for (std::size_t p = 115; p < s.bytes.size() && !anyInk; p += 4)
            anyInk = s.bytes[p] != 0;
        EXPECT_TRUE(anyInk);
    }
}

TEST(GraphicsData, NoStraySheets)
{
    std::vector<int> expected = ExpectedSprites();
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(kGame + "/Graphics")) {
        std::string name = e.path().filename().string();
        if (name.rfind("OGLS.", 0) == 0)
            ++count;
    }
    EXPECT_EQ(count, int(expected.size()));
    EXPECT_EQ(expected.size(), 580u);
}

TEST(GraphicsData, EverySheetLoadsThroughTheSpriteLoader)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    for (int n : ExpectedSprites()) {
        SCOPED_TRACE(n);
        SpriteImage image;
        ASSERT_TRUE(image.Initialize(std::int16_t(n), gl.GetRenderer()));
        Sheet s = ReadSheet(n);
        EXPECT_EQ(image.GetNumberFrames(), s.Frames());
        EXPECT_EQ(image.GetWidth(), s.FrameWidth());
        EXPECT_EQ(image.GetFormat(), unsigned(GL_RGBA));
    }
}

// A frame of a generated sheet drawn over a known background, in the ways the
// game draws its sheets: each partly covered texel comes out at the straight
// composite of what cairo drew there. The expected colour is worked out from
// cairo's own premultiplied drawing of the frame, not from the sheet's file.
TEST(GraphicsData, HalfCoveredEdgeTexelsComeOutAtTheirStraightCompositeInEveryWayTheyAreDrawn)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    const std::vector<gfx::SheetJob> jobs = gfx::AllSheets();
    const double background[3] = {51.0, 102.0, 153.0};

    struct SheetCase {
        const char* name;
        int number;
        int frame;
    };
    const SheetCase sheets[] = {
        {"player aircraft, level flight", 2000, 4},
        {"an enemy aircraft of the first level", 20000, 0},
        {"the first level's large enemy aircraft", 20004, 0},
    };
    // effect -1: the plain DrawFrame. The expected composite of a texel of
    // premultiplied colour p and alpha a (0..1) over the background b.
    struct WayCase {
        const char* name;
        int effect;
        double amount;
        double (*expected)(double p, double a, double b, double amount);
    };
    const WayCase ways[] = {
        {"plain", -1, 0.0, [](double p, double a, double b, double) { return p + b * (1.0 - a); }},
        {"effect 0", 0, 0.0, [](double p, double a, double b, double) { return p + b * (1.0 - a); }},
        {"darkened by half", 2, 0.5, [](double p, double a, double b, double m) { return p * (1.0 - m) + b * (1.0 - a); }},
        {"faded by 0.4", 10, 0.4,
         [](double p, double a, double b, double m) { return p * (1.0 - m) + b * (1.0 - a * (1.0 - m)); }},
        {"glowing at half", 23, 0.5, [](double p, double, double b, double m) { return std::min(255.0, b + p * m); }},
    };
    for (const SheetCase& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        auto job = std::find_if(jobs.begin(), jobs.end(), [&](const gfx::SheetJob& j) { return j.number == sheet.number; });
        ASSERT_NE(job, jobs.end());
        ASSERT_TRUE(job->draw);
        const int fw = job->spec.width / job->spec.across;
        const int fh = job->spec.height / job->spec.down;

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
        cairo_t* cr = cairo_create(surface);
        job->draw(cr, sheet.frame, fw, fh);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* drawn = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);

        SpriteImage image;
        ASSERT_TRUE(image.Initialize(std::int16_t(sheet.number), gl.GetRenderer()));
        for (const WayCase& way : ways) {
            SCOPED_TRACE(way.name);
            glClearColor(float(background[0] / 255.0), float(background[1] / 255.0), float(background[2] / 255.0), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            // The frame's texels land on whole pixels from (200, 200).
            const double cx = 200.0 + fw / 2.0, cy = 200.0 + fh / 2.0;
            const std::uint16_t frame = std::uint16_t(sheet.frame);
            if (way.effect < 0)
                image.DrawFrame(cx, cy, frame, 0.0, 1.0);
            else
                image.DrawFrameWithEffect(cx, cy, frame, 0.0, 1.0, std::uint32_t(way.effect), way.amount);
            PendingDraws::Flush();
            std::vector<unsigned char> shown(std::size_t(fw) * fh * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(200, 200, fw, fh, GL_RGB, GL_UNSIGNED_BYTE, shown.data());

            int halfCovered = 0, wrong = 0;
            double worst = 0.0;
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x) {
                    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(drawn + std::size_t(y) * stride)[x];
                    const int alpha = int(argb >> 24);
                    if (alpha < 96 || alpha > 160)
                        continue;
                    ++halfCovered;
                    const double p[3] = {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF)};
                    // The texel's row y from the top is the pixel row fh - 1 - y from the bottom.
                    const unsigned char* got = &shown[(std::size_t(fh - 1 - y) * fw + x) * 3];
                    bool off = false;
                    for (int c = 0; c < 3; ++c) {
                        const double want = way.expected(p[c], alpha / 255.0, background[c], way.amount);
                        const double error = std::fabs(got[c] - want);
                        worst = std::max(worst, error);
                        off = off || error > 2.0;
                    }
                    wrong += off ? 1 : 0;
                }
            EXPECT_GE(halfCovered, 20);
            EXPECT_EQ(wrong, 0) << wrong << " of " << halfCovered << " half-covered texels off by more than 2 levels (worst "
                                << worst << ")";
        }
        cairo_surface_destroy(surface);
    }
}

// The window's icon (the player's aircraft) and the game cursor (a gunsight
// pointing with its centre) read through the window's own reader.
TEST(GraphicsData, TheWindowIconAndTheGameCursorReadAsTheWindowReadsThem)
{
    InGameFolder here;
    auto opaque = [](const IconFile& image, int x, int y) {
        return image.Pixels()[(std::size_t(y) * image.Width() + x) * 4 + 3];
    };
    IconFile icon;
    ASSERT_TRUE(icon.Load(CWindow::kIconPath, IconFile::KindIcon)) << icon.Error();
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    int covered = 0;
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x)
            covered += opaque(icon, x, y) == 255 ? 1 : 0;
    EXPECT_GE(covered, 150); // the aircraft fills a good part of it
    EXPECT_EQ(opaque(icon, 16, 16), 255);
    EXPECT_EQ(opaque(icon, 0, 0), 0);

    IconFile cursor;
    ASSERT_TRUE(cursor.Load(CWindow::kCursorPath, IconFile::KindCursor)) << cursor.Error();
    EXPECT_EQ(cursor.Width(), 32);
    EXPECT_EQ(cursor.Height(), 32);
    EXPECT_EQ(cursor.HotX(), 15);
    EXPECT_EQ(cursor.HotY(), 15);
    // The hot spot is the sight's red centre; the corners are clear.
    EXPECT_GE(opaque(cursor, 15, 15), 200);
    EXPECT_GT(cursor.Pixels()[(15 * 32 + 15) * 4], 200);
    EXPECT_EQ(opaque(cursor, 0, 0), 0);
    EXPECT_EQ(opaque(cursor, 31, 31), 0);
}

TEST(GraphicsData, SidePanelPicture)
{
    std::vector<std::uint8_t> b = ReadBytes(kGame + "/graphics/OGLP.1000.dat");
    ASSERT_GE(b.size(), 96u);
    ASSERT_EQ(std::memcmp(b.data(), "QX-OpenGLPicture", 16), 0);
    EXPECT_EQ(BeU32(b, 84), 0u);
    ASSERT_EQ(BeU32(b, 88), 160u);
    ASSERT_EQ(BeU32(b, 92), 480u);
    ASSERT_EQ(b.size(), 96u + 160u * 480u * 3u);
    // The boxes the game clears and the radar frame are black in the art
    // too. Rows are stored lowest first, so screen y is the row number.
    struct Box {
        int x0, y0, x1, y1;
    };
    const Box boxes[] = {{492, 220, 556, 236}, {492, 193, 556, 209}, {492, 166, 556, 182}, {564, 165, 628, 182},
                         {611, 261, 635, 279}, {564, 193, 628, 209}, {495, 15, 625, 145}};
    for (const Box& box : boxes)
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const std::uint8_t* p = &b[96 + (std::size_t(y) * 160 + (x - 480)) * 3];
                ASSERT_EQ(p[0] | p[1] | p[2], 0) << x << "," << y;
            }
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    PictureImage picture;
    EXPECT_TRUE(picture.Initialize(1000, gl.GetRenderer()));
    EXPECT_EQ(picture.GetWidth(), 160);
    EXPECT_EQ(picture.GetHeight(), 480);
}

// The gun display as BulletList::DrawGunDisplay draws it: the blanking disc
// (sprite 26007, at its own scale), then a frame of the first gun's bullet
// sheet at scale 1, both centred at (kDisplayX, kDisplayY). Each frame the
// disc wipes the last bullet frame, so it must hide every bullet pixel; and it
// must land in the panel's round window there: clear of the play view, of the
// SHIELDS label and of every other box.
class GraphicsDataGunWindow : public ::testing::Test {
protected:
    static constexpr int kRadius = 24; // the area the checks look at around the display

    void SetUp() override
    {
        panel = ReadBytes(kGame + "/graphics/OGLP.1000.dat");
        ASSERT_EQ(panel.size(), 96u + 160u * 480u * 3u);
    }

    // Brightest channel of a panel pixel at screen (x, y); the picture's
    // rows are stored lowest first, so the row is the screen y.
    int Panel(int x, int y) const
    {
        const std::uint8_t* p = &panel[96 + (std::size_t(y) * 160 + std::size_t(x - 480)) * 3];
        return std::max({p[0], p[1], p[2]});
    }
    const std::uint8_t* PanelRgb(int x, int y) const { return &panel[96 + (std::size_t(y) * 160 + std::size_t(x - 480)) * 3]; }

    // Pixels around the display after drawing over magenta, indexed from
    // the area's lower left; true where the drawing changed the pixel.
    struct Area {
        std::vector<std::uint8_t> rgba;
        int x0 = 0, y0 = 0, size = 0;
        const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y - y0) * size + std::size_t(x - x0)) * 4]; }
        bool Changed(int x, int y) const
        {
            const std::uint8_t* p = At(x, y);
            return !(p[0] == 255 && p[1] == 0 && p[2] == 255);
        }
        bool Black(int x, int y) const
        {
            const std::uint8_t* p = At(x, y);
            return p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    };

    static Area ReadArea()
    {
        // What the sprites drew may still wait in the quad batch.
        PendingDraws::Flush();
        Area a;
        a.x0 = int(BulletList::kDisplayX) - 2 * kRadius;
        a.y0 = int(BulletList::kDisplayY) - 2 * kRadius;
        a.size = 4 * kRadius;
        a.rgba.resize(std::size_t(a.size) * a.size * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(a.x0, a.y0, a.size, a.size, GL_RGBA, GL_UNSIGNED_BYTE, a.rgba.data());
        return a;
    }

    static void ClearToMagenta()
    {
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
    }

    std::vector<std::uint8_t> panel;
};

TEST_F(GraphicsDataGunWindow, BlankingDiscSitsInTheRoundWindowOfThePanel)
{
    const int cx = int(BulletList::kDisplayX), cy = int(BulletList::kDisplayY);
    // The window: the dark pixels of the panel reached from the display
    // centre. Its rim and the metal around it are lighter, so this stays a
    // small round patch unless the window runs into a box, a well or the
    // dark edge against the play view.
    std::vector<std::pair<int, int>> window, todo{{cx, cy}};
    std::vector<bool> seen(std::size_t(160) * 480, false);
    auto key = [](int x, int y) { return std::size_t(y) * 160 + std::size_t(x - 480); };
    ASSERT_LE(Panel(cx, cy), 8) << "the window is black inside";
    seen[key(cx, cy)] = true;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        window.push_back({x, y});
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 480 || n[0] >= 640 || n[1] < 0 || n[1] >= 480 || seen[key(n[0], n[1])])
                continue;
            seen[key(n[0], n[1])] = true;
            if (Panel(n[0], n[1]) <= 40)
                todo.push_back({n[0], n[1]});
        }
        ASSERT_LT(window.size(), 4000u) << "the window runs into something dark around it";
    }
    int left = 640, right = 0, bottom = 480, top = 0;
    for (auto [x, y] : window) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    EXPECT_GE(left, 484) << "clear of the panel's edge against the play view";
    EXPECT_LE(right - left, 2 * kRadius);
    EXPECT_LE(top - bottom, 2 * kRadius);
    // Round: about as wide as high, and filling its circle.
    EXPECT_NEAR(right - left, top - bottom, 2);
    const double r = (right - left + 1) / 2.0;
    EXPECT_NEAR(double(window.size()), M_PI * r * r, 0.1 * M_PI * r * r);
    std::vector<bool> inWindow(seen.size(), false);
    for (auto [x, y] : window)
        inWindow[key(x, y)] = true;

    // The SHIELDS label: its green letters in the gap above the shields box.
    int labelLeft = 640, labelRight = 0, labelBottom = 480, labelTop = 0, ink = 0;
    for (int y = 236; y < 256; ++y)
        for (int x = 484; x < 600; ++x) {
            const std::uint8_t* p = PanelRgb(x, y);
            if (p[1] >= 120 && p[1] > p[0] + 30 && p[1] > p[2] + 30) {
                labelLeft = std::min(labelLeft, x);
                labelRight = std::max(labelRight, x);
                labelBottom = std::min(labelBottom, y);
                labelTop = std::max(labelTop, y);
                ++ink;
            }
        }
    ASSERT_GT(ink, 20) << "no SHIELDS label found";
    auto onLabel = [&](int x, int y) {
        return x >= labelLeft - 1 && x <= labelRight + 1 && y >= labelBottom - 1 && y <= labelTop + 1;
    };
    int windowOnLabel = 0;
    for (auto [x, y] : window)
        windowOnLabel += onLabel(x, y);
    EXPECT_EQ(windowOnLabel, 0) << "window pixels over the SHIELDS label";

    // The disc as the game draws it.
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    SpriteImage disc;
    ASSERT_TRUE(disc.Initialize(26007, gl.GetRenderer()));
    ClearToMagenta();
    disc.Draw(BulletList::kDisplayX, BulletList::kDisplayY, 0.0);
    Area drawn = ReadArea();
    int covered = 0, inPlayView = 0, outsideWindow = 0, overLabel = 0;
    for (int y = drawn.y0; y < drawn.y0 + drawn.size; ++y)
        for (int x = drawn.x0; x < drawn.x0 + drawn.size; ++x) {
            if (!drawn.Changed(x, y))
                continue;
            ++covered;
            if (x < 480) {
                ++inPlayView;
                continue;
            }
            outsideWindow += !inWindow[key(x, y)];
            overLabel += onLabel(x, y);
        }
    EXPECT_EQ(inPlayView, 0) << "disc pixels in the play view (x < 480)";
    EXPECT_EQ(outsideWindow, 0) << "disc pixels outside the panel's window";
    EXPECT_EQ(overLabel, 0) << "disc pixels over the SHIELDS label";
    // And it is the window's size, not a dot in it: it hides all of the
    // window's black inside.
    EXPECT_GT(covered, 600);
    int unblanked = 0;
    for (auto [x, y] : window)
        unblanked += Panel(x, y) <= 8 && std::hypot(x - cx, y - cy) < r - 4 && !drawn.Black(x, y);
    EXPECT_EQ(unblanked, 0) << "pixels of the window's inside the disc leaves showing";
}

TEST_F(GraphicsDataGunWindow, BlankingDiscHidesEveryBulletFrame)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    SpriteImage disc;
    ASSERT_TRUE(disc.Initialize(26007, gl.GetRenderer()));
    ClearToMagenta();
    disc.Draw(BulletList::kDisplayX, BulletList::kDisplayY, 0.0);
    Area blank = ReadArea();
    for (int kind = 0; kind < BulletList::kBulletKinds; ++kind) {
        SpriteImage bullets;
        ASSERT_TRUE(bullets.Initialize(std::int16_t(3000 + kind), gl.GetRenderer()));
        for (int f = 0; f < bullets.GetNumberFrames(); ++f) {
            ClearToMagenta();
            bullets.DrawFrame(BulletList::kDisplayX, BulletList::kDisplayY, std::uint16_t(f), 0.0, 1.0);
            Area shown = ReadArea();
            for (int y = shown.y0; y < shown.y0 + shown.size; ++y)
                for (int x = shown.x0; x < shown.x0 + shown.size; ++x) {
                    if (shown.Changed(x, y)) {
                        ASSERT_TRUE(blank.Black(x, y))
                            << "sheet " << 3000 + kind << " frame " << f << " at " << x << "," << y;
                    }
                }
        }
    }
}

// The fuel gauge as the side panel draws it: the dial face (sprite 26006)
// centred at (560, 301) and the needle (sprite 26000, pivot at its lower end)
// turned about (559, 303) to a = (1 - fuel share) * pi, so that a = 0 points up
// and a = pi down, through the left. The dial's F and E marks sit where the
// needle points at full and at empty, on the side it sweeps; neither the
// needle nor the dial reaches the gun display's round window.
TEST(GraphicsData, TheFuelDialReadsFullAtTheTopAndEmptyAtTheBottomOfTheNeedlesSweep)
{
    constexpr double kDialX = 560.0, kDialY = 301.0, kPivotX = 559.0, kPivotY = 303.0;
    const double gunX = BulletList::kDisplayX, gunY = BulletList::kDisplayY;
    const double gunReach = 16.0 + 3.0; // the window's black inside, its bezel and a pixel
    Sheet needle = ReadSheet(26000);
    ASSERT_TRUE(needle.ok);
    ASSERT_EQ(needle.Frames(), 1);
    // Farthest needle pixel from the pivot (the sheet's lower edge, middle).
    double reach = 0.0;
    for (int r = 0; r < needle.height; ++r)
        for (int c = 0; c < needle.width; ++c)
            if (needle.Alpha(c, r) > 0)
                reach = std::max(reach, std::hypot(c + 0.5 - needle.width / 2.0, needle.height - r));
    ASSERT_GT(reach, 20.0) << "a needle too short to read";
    const double pivotToGun = std::hypot(kPivotX - gunX, kPivotY - gunY);
    EXPECT_GE(pivotToGun - reach, gunReach) << "the needle sweeps over the gun display";

    Sheet dial = ReadSheet(26006);
    ASSERT_TRUE(dial.ok);
    ASSERT_EQ(dial.Frames(), 1);
    const double left = kDialX - dial.width / 2.0, top = kDialY + dial.height / 2.0;
    // Label pixels out beyond the needle's reach (the red reserve band lies
    // within it), by colour: F green, E red.
    double fx = 0, fy = 0, ex = 0, ey = 0;
    int fn = 0, en = 0, overGun = 0;
    for (int r = 0; r < dial.height; ++r)
        for (int c = 0; c < dial.width; ++c) {
            const std::uint8_t* p = dial.Px(c, r);
            if (p[3] == 0)
                continue;
            const double x = left + c + 0.5, y = top - r - 0.5;
            overGun += std::hypot(x - gunX, y - gunY) < gunReach;
            if (p[3] < 200 || std::hypot(x - kPivotX, y - kPivotY) <= reach + 1.0)
                continue;
            if (p[1] > 180 && p[0] < p[1] * 0.6 && p[2] < p[1] * 0.6) {
                fx += x - kPivotX;
                fy += y - kPivotY;
                ++fn;
            } else if (p[0] > 180 && p[1] < p[0] * 0.6 && p[2] < p[0] * 0.6) {
                ex += x - kPivotX;
                ey += y - kPivotY;
                ++en;
            }
        }
    EXPECT_EQ(overGun, 0) << "dial pixels over the gun display's window";
    ASSERT_GT(fn, 8) << "no F mark";
    ASSERT_GT(en, 8) << "no E mark";
    fx /= fn;
    fy /= fn;
    ex /= en;
    ey /= en;
    // The fuel share the needle shows when it points at a mark.
    auto reading = [](double dx, double dy) { return 1.0 - std::atan2(-dx, dy) / M_PI; };
    EXPECT_LE(fx, 1.0) << "F off the side the needle sweeps";
    EXPECT_LE(ex, 1.0) << "E off the side the needle sweeps";
    EXPECT_GE(reading(fx, fy), 0.85) << "F at " << fx << "," << fy << " from the pivot";
    EXPECT_LE(reading(ex, ey), 0.15) << "E at " << ex << "," << ey << " from the pivot";
}

// The help's goody page flies the ten goody icons (sheets 15000 + kind) to
// x 20 (the text's x 12 + 8), one beside each pair of lines, grounded, so at
// scale 1; the panel behind starts at x 4 and each goody's lines start at
// x 12 plus their indent tags. Every icon pixel of every frame lies on the
// panel and clear of its text.
TEST(GraphicsData, TheHelpsGoodyIconsFitBetweenThePanelsEdgeAndTheirLines)
{
    constexpr double kIconX = 20.0, kPanelLeft = 4.0, kTextX = 12.0;
    const int kinds[10] = {0, 4, 13, 7, 8, 9, 10, 11, 12, 14};
    std::vector<std::uint8_t> raw = ReadBytes(kGame + "/zephyrix/TEXT.1003.dat");
    const std::vector<ztext::PageRecord> records =
        ztext::LayOutPage(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()), 1, 616.0);
    ASSERT_EQ(records.size(), 23u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(kinds[k]);
        // Records 3 + 2k and 4 + 2k sit beside icon k.
        const double textLeft = kTextX + std::min(records[std::size_t(3 + 2 * k)].indent,
                                                  records[std::size_t(4 + 2 * k)].indent);
        Sheet s = ReadSheet(15000 + kinds[k]);
        ASSERT_TRUE(s.ok);
        const int fw = s.FrameWidth(), fh = s.FrameHeight();
        double inkLeft = 1e9, inkRight = -1e9;
        for (int f = 0; f < s.Frames(); ++f) {
            const int ox = (f % s.across) * fw, oy = (f / s.across) * fh;
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x)
                    if (s.Alpha(ox + x, oy + y) > 0) {
                        inkLeft = std::min(inkLeft, kIconX - fw / 2.0 + x);
                        inkRight = std::max(inkRight, kIconX - fw / 2.0 + x + 1);
                    }
        }
        ASSERT_LT(inkLeft, inkRight) << "an empty icon";
        EXPECT_GE(inkLeft, kPanelLeft) << "the icon sticks out over the panel's left edge";
        EXPECT_LE(inkRight, textLeft) << "the icon runs into its lines";
    }
}

// The title logo where the main menu's title characters draw it: every
// visible pixel of the sheet lands on the 640 x 480 screen, and the art fills
// most of the part of the sheet the screen shows (the name is not shrunk to
// fit).
TEST(GraphicsData, TheTitleLogoLiesWhollyOnTheScreenWhereTheMenuDrawsIt)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    SpriteImage logo, jen, jim, jill, jake, clouds[4];
    SpriteImage* images[5] = {&logo, &jen, &jim, &jill, &jake};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(images[i]->Initialize(std::int16_t(27000 + i), gl.GetRenderer()));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(clouds[i].Initialize(std::int16_t(27005 + i), gl.GetRenderer()));
    General general;
    VideoTimer timer;
    TitleCharacters title;
    ASSERT_TRUE(title.Initialize(&general, &timer, &logo, &jen, &jim, &jill, &jake, clouds));
    SpriteDrawRecorder recorder(gl.GetRenderer());
    title.Draw();
    const SpriteDrawRecorder::Draw* drawn = nullptr;
    for (const SpriteDrawRecorder::Draw& d : recorder.Draws())
        if (d.image == &logo)
            drawn = &d;
    ASSERT_NE(drawn, nullptr) << "the title does not draw the logo";
    ASSERT_EQ(drawn->angle, 0.0);

    Sheet s = ReadSheet(27000);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.Frames(), 1);
    // Sheet column c covers screen x from left + c * sx; row r (top first)
    // screen y from top - (r + 1) * sy.
    const double sx = logo.GetScaleX(), sy = logo.GetScaleY();
    const double left = drawn->x - logo.GetScaledHalfWidth(), top = drawn->y + logo.GetScaledHalfHeight();
    int offScreen = 0, firstInk = s.width, lastInk = -1, firstShown = s.width, lastShown = -1;
    for (int c = 0; c < s.width; ++c) {
        const double x0 = left + c * sx, x1 = x0 + sx;
        const bool shownX = x0 >= 0.0 && x1 <= 640.0;
        if (shownX) {
            firstShown = std::min(firstShown, c);
            lastShown = std::max(lastShown, c);
        }
        for (int r = 0; r < s.height; ++r) {
            if (s.Alpha(c, r) == 0)
                continue;
            firstInk = std::min(firstInk, c);
            lastInk = std::max(lastInk, c);
            const double y1 = top - r * sy, y0 = y1 - sy;
            if (!shownX || y0 < 0.0 || y1 > 480.0) {
                if (offScreen++ < 5)
                    ADD_FAILURE() << "sheet pixel (" << c << ", " << r << ") lands off the screen at x " << x0;
            }
        }
    }
    EXPECT_EQ(offScreen, 0) << "the screen shows sheet columns " << firstShown << " to " << lastShown;
    ASSERT_GE(lastInk, 0);
    EXPECT_GE(lastInk - firstInk + 1, (lastShown - firstShown + 1) * 3 / 4) << "the art fills little of what is shown";
}

// Counts the alpha-255 pixels of an installation footprint that land on
// alpha-255 island pixels with the footprint's corner at (ox, oy).
int Covered(const Sheet& island, const Sheet& inst, int ox, int oy)
{
    int k = 0;
    for (int l = 0; l < inst.FrameHeight(); ++l)
        for (int m = 0; m < inst.FrameWidth(); ++m)
            if (inst.Alpha(m, l) == 255 && island.Alpha(ox + m, oy + l) == 255)
                ++k;
    return k;
}

TEST(GraphicsData, EveryIslandHasRoomForEveryLandInstallation)
{
    std::vector<Sheet> footprints;
    for (int n = 13000; n < 13012; ++n)
        footprints.push_back(ReadSheet(n));
    for (int n = 7000; n < 7064; ++n) {
        SCOPED_TRACE(n);
        Sheet island = ReadSheet(n);
        ASSERT_TRUE(island.ok);
        EXPECT_EQ(island.Frames(), 1);
        // Corners are sea, so a point off the shore is not land.
        EXPECT_EQ(island.Alpha(0, 0), 0);
        EXPECT_EQ(island.Alpha(island.width - 1, island.height - 1), 0);
        for (Sheet& inst : footprints) {
            ASSERT_TRUE(inst.ok);
            ASSERT_GT(island.width, inst.FrameWidth());
            ASSERT_GT(island.height, inst.FrameHeight());
            int needed = 0;
            for (int l = 0; l < inst.FrameHeight(); ++l)
                for (int m = 0; m < inst.FrameWidth(); ++m)
                    needed += inst.Alpha(m, l) == 255;
            ASSERT_GT(needed, 0);
            // The centre of the island takes the whole footprint.
            int ox = (island.width - inst.FrameWidth()) / 2, oy = (island.height - inst.FrameHeight()) / 2;
            EXPECT_EQ(Covered(island, inst, ox, oy), needed);
        }
        // A good share of the island is solid, so random site picks find land.
        int solid = 0;
        for (int y = 0; y < island.height; ++y)
            for (int x = 0; x < island.width; ++x)
                solid += island.Alpha(x, y) == 255;
        EXPECT_GT(solid, island.width * island.height / 5);
    }
}

TEST(GraphicsData, RadarSourcesAreRgbaAndDivideBySixteen)
{
    std::vector<int> sources = {6000, 6200};
    for (int n = 7000; n < 7064; ++n)
        sources.push_back(n);
    for (int n = 23000; n <= 23010; ++n)
        sources.push_back(n);
    for (int n : sources) {
        SCOPED_TRACE(n);
        Sheet s = ReadSheet(n);
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.format, 1u);
        EXPECT_EQ(s.width % 16, 0);
        EXPECT_EQ(s.height % 16, 0);
    }
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    InGameFolder here;
    SpriteImage source, radar;
    ASSERT_TRUE(source.Initialize(7000, gl.GetRenderer()));
    ASSERT_TRUE(radar.CreateRadarImage(source.GetPixelData(), source.GetPixelDataSize(), gl.GetRenderer()));
    EXPECT_EQ(radar.GetSheetWidth(), source.GetSheetWidth() / 16);
}

TEST(GraphicsData, FixedFrameCountsAndSizes)
{
    struct Rule {
        int number, minFrames, maxFrames, frameW, frameH; // 0 = not fixed
    };
    const Rule rules[] = {
        {26200, 1, 1, 128, 16}, {26201, 1, 1, 128, 16}, {26202, 1, 1, 128, 16}, {26401, 4, 4, 0, 0},
        {26402, 4, 4, 0, 0},    {26403, 4, 4, 0, 0},    {26404, 4, 4, 0, 0},    {26405, 2, 2, 0, 0},
        {25002, 4, 64, 0, 0},   {7200, 14, 64, 0, 0},   {3000, 33, 64, 0, 0},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.number);
        Sheet s = ReadSheet(r.number);
        ASSERT_TRUE(s.ok);
        EXPECT_GE(s.Frames(), r.minFrames);
        EXPECT_LE(s.Frames(), r.maxFrames);
        if (r.frameW) {
            EXPECT_EQ(s.FrameWidth(), r.frameW);
        }
        if (r.frameH) {
            EXPECT_EQ(s.FrameHeight(), r.frameH);
        }
    }
    // Bar charts: the left half is full, the right half is not.
    Sheet bar = ReadSheet(26200);
    EXPECT_EQ(bar.Alpha(10, 8), 255);
    // Ship sheets bank through an even number of frames.
    for (int n = 2000; n < 2004; ++n) {
        Sheet s = ReadSheet(n);
        EXPECT_EQ(s.Frames() % 2, 0) << n;
        EXPECT_GE(s.Frames(), 4) << n;
    }
    // Push buttons hold a 92 x 32 face.
    Sheet button = ReadSheet(28000);
    EXPECT_GE(button.FrameWidth(), 92);
    EXPECT_GE(button.FrameHeight(), 32);
    // Enemy planes are at least as large as their hit circles.
    for (int level = 0; level < 30; ++level)
        for (int k = 0; k < 5; ++k) {
            Sheet s = ReadSheet(20000 + 5 * level + k);
            EXPECT_GE(s.FrameWidth(), k == 4 ? 56 : 28);
        }
}

TEST(GraphicsData, FontsHaveTheirFramesAndGlyphsFitTheirAdvances)
{
    for (int font = 0; font < 4; ++font) {
        for (int high = 0; high < 2; ++high) {
            int n = (high ? 17100 : 17000) + font;
            SCOPED_TRACE(n);
            Sheet s = ReadSheet(n);
            ASSERT_TRUE(s.ok);
            ASSERT_EQ(s.Frames(), high ? 64 : 32);
            int fw = s.FrameWidth(), fh = s.FrameHeight();
            for (int f = 0; f < s.Frames(); ++f) {
                int c = (high ? 64 : 32) + f;
                int ox = (f % s.across) * fw, oy = (f / s.across) * fh;
                int minX = fw, maxX = -1;
                for (int y = 0; y < fh; ++y)
                    for (int x = 0; x < fw; ++x) {
                        const std::uint8_t* p = s.Px(ox + x, oy + y);
                        // White ink in straight colour: white wherever it covers, black where clear.
                        const int ink = p[3] == 0 ? 0 : 255;
                        ASSERT_TRUE(p[0] == ink && p[1] == ink && p[2] == ink);
                        if (p[3]) {
                            minX = std::min(minX, x);
                            maxX = std::max(maxX, x);
                        }
                    }
                bool printable = c > 32 && c < 127;
                EXPECT_EQ(maxX >= 0, printable) << "char " << c;
                if (maxX >= 0) {
                    const double adv = gfx::kGlyphAdvances[font][c - 32];
                    const int width = maxX - minX + 1;
                    if (std::isalnum(c)) {
                        // The text renderer centres each glyph in its
                        // advance, so what a letter leaves of its advance is
                        // the gap beside it: 1 to 3 pixels shared by two
                        // neighbours, the same for a capital as for a small
                        // letter ("D assault" had 5 after the D).
                        EXPECT_GE(adv - width, -1.0) << "char " << c;
                        EXPECT_LE(adv - width, 3.0) << "char " << c;
                    } else {
                        EXPECT_LE(width, adv + 1.0) << "char " << c;
                    }
                    // Centred in the cell, within a pixel.
                    EXPECT_NEAR((minX + maxX + 1) / 2.0, fw / 2.0, 1.01) << "char " << c;
                }
            }
        }
    }
}

// Hit circles of two boss types and the time sifter: each centre lies on the hull.
TEST(GraphicsData, HullsCoverTheirHitCircles)
{
    struct C {
        double x, y;
    };
    const std::vector<C> boss0 = {{-106, 14}, {106, 14}, {-70, 16}, {70, 16}, {-38, 16},
                                  {38, 16},   {0, 36},   {0, -18},  {-14, -58}, {14, -58}};
    const std::vector<C> boss10 = {{0, -1}, {-36, -10}, {36, -10}, {-71, -10}, {71, -10},
                                   {-91, -22}, {91, -22}, {-110, -29}, {110, -29}};
    const std::vector<C> sifter = {{-16.5, -39}, {-39, -150}, {40.5, -150}, {-39, 147}, {40.5, 147},
                                   {102, -33},   {-34.5, 87}, {13.5, 51},   {0, -156},  {0, 156},
                                   {-85.5, -88.5}, {-85.5, 15}, {46.5, -105}};
    auto check = [](int number, const std::vector<C>& cs) {
        Sheet s = ReadSheet(number);
        ASSERT_TRUE(s.ok);
        for (const C& c : cs) {
            // x to the right, y ahead (up on the sheet); one pixel one unit.
            int px = int(std::lround(s.width / 2.0 + c.x)), py = int(std::lround(s.height / 2.0 - c.y));
            ASSERT_TRUE(px >= 0 && px < s.width && py >= 0 && py < s.height);
            EXPECT_GT(s.Alpha(px, py), 200) << number << " at " << c.x << "," << c.y;
        }
    };
    check(23000, boss0);
    check(23010, boss10);
    check(6200, sifter);
}

TEST(GraphicsDataLongTest, TwoRunsWriteTheSameBytes)
{
    TempDir temp;
    std::string a = (temp.Path() / "a").string(), b = (temp.Path() / "b").string();
    ASSERT_TRUE(GenerateGraphics(a));
    ASSERT_TRUE(GenerateGraphics(b));
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(a)) {
        if (!e.is_regular_file())
            continue;
        std::filesystem::path rel = std::filesystem::relative(e.path(), a);
        SCOPED_TRACE(rel.string());
        std::vector<std::uint8_t> x = ReadBytes(e.path().string());
        std::vector<std::uint8_t> y = ReadBytes((std::filesystem::path(b) / rel).string());
        ASSERT_EQ(x.size(), y.size());
        ASSERT_TRUE(x == y);
        ++files;
    }
    // The sheets, the side panel, the window's icon and the game cursor.
    EXPECT_EQ(files, 583);
}

} // namespace
