// The title screen's two frames of the benchmarks, each rendered at 800 x 600
// and compared pixel by pixel with its stored picture in tests/data/pictures
// (the format is in tests/support/PictureFile.h):
//   "title.zpic"      the title as BM_MenuFrameTitle800x600/0 draws it: the
//                     sky, the clouds, the four portraits standing still and
//                     the logo under 57 buttons of every kind, no flying text;
//   "main-menu.zpic"  the main menu as BM_MainMenuFrame800x600 draws it: faded
//                     in, the Christmas greeting, Options and Settings open
//                     (12 buttons) and the carousel 0.6 s into a turn.
//
// What would differ from run to run is fixed in the set-up: the clock is the
// test's own and moves on 0.02 s a frame, the date is Christmas (or a day that
// greets nobody), the menus' instance generator has its seed, and the title's
// eight clouds are laid out by the test (their generator is seeded from the
// tick count) far enough from the left edge that none is made again while the
// frames are drawn.
//
// To rewrite the stored pictures after a change that is meant to alter the
// picture, run this test with ZX_WRITE_REFERENCE_PICTURES=1, look at the new
// pictures and commit them:
//   ZX_WRITE_REFERENCE_PICTURES=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ./zx_tests_menus --gtest_filter='*TitlePicture*'
// A picture that differs is written, with a map of the differing pixels, as
// PPM files into picture-test/ in the build folder (support/PictureCompare.h).
//
// The stored pictures were drawn while every sprite had a matrix of its own;
// sprites now have their corners placed by the media layer in double
// precision and go to the GL in runs, which moves the rounding of a corner
// here and there: 30 and 36 pixels of the two frames differ, by at most 2
// levels in a channel. So a channel may be off by kTolerance, no pixel by
// more (kDifferingPixelsAllowed), and no more than kPixelsDifferingAtMost
// pixels may differ at all. Apart from that the frames are exact: rendered in
// the RelWithDebInfo build with LP_NUM_THREADS=0, 1 and 4 and with llvmpipe's
// own choice of threads, in the Debug build with the address and
// undefined-behaviour sanitizers (with LP_NUM_THREADS=0 as scripts/test runs
// it, and with the default threads), and in any order with the other menu
// tests (--gtest_shuffle --gtest_repeat=3), both frames came out the same to
// the last bit; the test prints the differences it saw on every run.
#include "menus/CMenuEngine.h"

#include "MenuOwners.h"
#include "media/SpriteImage.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/PictureCompare.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTolerance = 4;
constexpr int kDifferingPixelsAllowed = 0;
constexpr int kPixelsDifferingAtMost = 300;

enum class Frame { Title, MainMenu };

std::string FileStem(Frame frame) { return frame == Frame::Title ? "title" : "main-menu"; }
const char* Name(Frame frame) { return frame == Frame::Title ? "title" : "main menu"; }
void PrintTo(Frame frame, std::ostream* out) { *out << Name(frame); }

// The test's clock, moved on by every menu frame.
constexpr double kStartTime = 1000.0;
constexpr double kFrameTime = 0.02;
double s_now = kStartTime;
double Clock() { return s_now; }
void NextFrame() { s_now += kFrameTime; }

// Frames drawn after the turn starts: 0.6 s of a turn of 1.5 s, the portraits
// between their places.
constexpr int kTurningFrames = 30;

// The title's eight clouds, far first, at the heights, sizes and speeds the
// title gives their depths. The nearest drifts 50 pixels a second: none comes
// near the left edge in the frames drawn.
struct CloudRow {
    int image;
    double x, y, scale, speed, depth;
};
constexpr CloudRow kClouds[TitleCharacters::kClouds] = {
    {2, 560.0, 311.2, 0.356, -17.8, 0.92},  {0, 180.0, 328.0, 0.44, -22.0, 0.8},
    {3, 400.0, 347.6, 0.538, -26.9, 0.66},  {1, 620.0, 367.2, 0.636, -31.8, 0.52},
    {0, 260.0, 384.0, 0.72, -36.0, 0.4},    {2, 480.0, 402.2, 0.811, -40.55, 0.27},
    {3, 140.0, 419.0, 0.895, -44.75, 0.15}, {1, 340.0, 433.0, 0.965, -48.25, 0.05},
};

class TitlePictureTest : public ::testing::TestWithParam<Frame> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        ASSERT_NO_FATAL_FAILURE(PictureCompare::PrepareWindow(dir.Path(), kWidth, kHeight));
        m_savedOwnSeed = g_Random.GetSeed();
        VideoTimer::SetClock(&Clock);
        ASSERT_NO_FATAL_FAILURE(FreshStart());
    }
    void TearDown() override
    {
        VideoTimer::SetClock(nullptr);
        g_Random.SetSeed(m_savedOwnSeed);
        owners.engine.SetGameInProgress(false);
        g_LogFile.Close();
    }

    // The game objects and the title built afresh, the clock and the menus'
    // generator back at their start.
    void FreshStart()
    {
        s_now = kStartTime;
        g_Random.SetSeed(4242);
        ASSERT_TRUE(owners.Start());
        ASSERT_TRUE(owners.globals.InitializeTitleCharacters());
        TitleCharacters& title = owners.menuObjects.titleCharacters;
        for (int i = 0; i < TitleCharacters::kClouds; ++i) {
            const CloudRow& row = kClouds[i];
            title.CloudForTest(i) = {&owners.objects.assets.titleCloudImages[static_cast<std::size_t>(row.image)],
                                     row.x, row.y, row.scale, row.speed, row.depth};
        }
        title.SortClouds();
    }

    Picture Render(Frame frame)
    {
        std::unique_ptr<CMenuEngine> menu = owners.MakeMenu();
        menu->SetFrameHook(&NextFrame);
        const bool christmas = frame == Frame::MainMenu;
        menu->SetDateSource([christmas](int& month, int& day) {
            month = christmas ? 12 : 3;
            day = christmas ? 25 : 3;
        });
        if (frame == Frame::Title) {
            // As BM_MenuFrameTitle800x600 sets it up: every kind of button
            // along the screen, then one frame before the one it times.
            g_VideoTimer.Init(VideoTimer::RealTime);
            owners.globals.InitializeFlyingItems();
            for (int i = 0; i < CMenuEngine::kButtonCount; ++i) {
                MenuButton& b = menu->Button(i);
                b.SetKind(i % 3 == 0 ? MenuButtonPush : (i % 3 == 1 ? MenuButtonRadio : MenuButtonBar0 + i % 11));
                b.SetRect(10 * (i % 60), 10 * (i % 60) + 9, 300, 330);
                b.SetLabel("Label");
            }
            menu->SeedBackground();
            menu->SetScreenType(CMenuEngine::ScreenGameInterface);
            menu->DrawScreen();
            menu->DrawScreen();
        } else {
            // As BM_MainMenuFrame800x600 sets it up: the title faded in,
            // both sub-menus opened and a turn of the carousel started.
            menu->SetRunning(false);
            menu->GameInterfaceScreen();
            menu->SetRunning(true);
            menu->OpenOptionsMenu();
            menu->OpenSettingsMenu();
            owners.menuObjects.titleCharacters.Rotate();
            for (int i = 0; i < kTurningFrames; ++i)
                menu->DrawScreen();
        }
        return PictureCompare::ReadBackBuffer(kWidth, kHeight);
    }

    // The clouds are still the ones laid out: none was made again from the
    // title's own generator.
    bool CloudsAsLaid() const
    {
        for (int i = 0; i < TitleCharacters::kClouds; ++i)
            if (owners.menuObjects.titleCharacters.GetCloud(i).depth != kClouds[i].depth)
                return false;
        return true;
    }

    SavedPlatformState platform; // seed, timer, window size, view, log
    TempDir dir;
    GlTestContext gl{kWidth, kHeight};
    // Gone before the GL context their pictures were loaded into.
    MenuOwners owners;

private:
    std::int32_t m_savedOwnSeed = 0;
};

TEST_P(TitlePictureTest, TheFrameLooksAsItsStoredPicture)
{
    const Frame frame = GetParam();
    const Picture actual = Render(frame);
    ASSERT_EQ(actual.rgb.size(), static_cast<std::size_t>(kWidth) * kHeight * 3u);
    PictureCompare::ExpectStoredPicture(FileStem(frame), Name(frame), actual,
                                        {kTolerance, kDifferingPixelsAllowed, kPixelsDifferingAtMost});
}

// The same frame twice in one run is the same picture: nothing in it
// follows the wall clock, the tick count or what was drawn before.
TEST_P(TitlePictureTest, TheFrameIsTheSamePictureWhenBuiltAgain)
{
    const Frame frame = GetParam();
    const Picture first = Render(frame);
    EXPECT_TRUE(CloudsAsLaid());
    ASSERT_NO_FATAL_FAILURE(FreshStart());
    const Picture second = Render(frame);
    EXPECT_TRUE(CloudsAsLaid());
    const PictureCompare::Comparison c = PictureCompare::Compare(first, second, kTolerance, nullptr);
    EXPECT_EQ(c.differing, 0) << "largest channel difference " << c.maxDifference;
}

// The sky gradient is left out only under the opaque sky picture: without
// the picture, the title's corners show the gradient (and not the black of
// the clear).
TEST_F(TitlePictureTest, WithoutItsSkyPictureTheTitleStillShowsTheGradient)
{
    owners.objects.assets.skyGradientImage.Reset();
    const Picture p = Render(Frame::Title);
    ASSERT_EQ(p.rgb.size(), static_cast<std::size_t>(kWidth) * kHeight * 3u);
    // The lowest row is the gradient's bottom colour (0.72, 0.85, 1.0), the
    // top row its top colour (0.06, 0.1, 0.65), the one rising into the other.
    auto channel = [&p](int x, int y, int k) {
        return int(p.rgb[(std::size_t(y) * kWidth + std::size_t(x)) * 3 + std::size_t(k)]);
    };
    EXPECT_NEAR(channel(1, 0, 0), 184, 3);
    EXPECT_NEAR(channel(1, 0, 1), 217, 3);
    EXPECT_NEAR(channel(1, 0, 2), 255, 3);
    EXPECT_NEAR(channel(1, kHeight - 1, 0), 15, 3);
    EXPECT_NEAR(channel(1, kHeight - 1, 1), 26, 3);
    EXPECT_NEAR(channel(1, kHeight - 1, 2), 166, 3);
}

INSTANTIATE_TEST_SUITE_P(Frames, TitlePictureTest, ::testing::Values(Frame::Title, Frame::MainMenu),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             return std::string(info.param == Frame::Title ? "Title" : "MainMenu");
                         });

} // namespace
