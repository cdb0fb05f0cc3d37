/*
 * Tests the menu engine at two levels: single calls whose results can be read back at once, and
 * whole screens or fades that run their own frame loop. In the second kind a frame hook acts as
 * observer and player: it records state, moves the pointer or presses keys at fixed frame numbers,
 * then advances the test's clock so that the next frame sees time pass. Window size, video timer,
 * clock and random seed are global, so tests that change the view size restore it through a guard
 * object. Sounds are checked by the counts kept in the menu's services.
 */
#include "menus/CMenuEngine.h"

#include "FakeMenuInput.h"
#include "MenuTestWorld.h"
#include "menus/TitleCharacters.h"
#include "game/InputBindings.h"
#include "platform/Random.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// Puts x in the low and y in the high 16 bits. The masks keep the sign bits of a negative x out of
// y: (-5, -7) becomes 0xFFF9FFFB.
std::int32_t Pack(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(x & 0xFFFF));
}

// The reading in seconds that FakeClock hands out. It lives at file scope because the clock is set
// as a plain function pointer, which can't carry state.
double s_fakeNow = 0.0;
double FakeClock()
{
    return s_fakeNow;
}

// Restores the window's view size on leaving.
struct ViewSize {
    // The size is read when the guard is constructed, so it has to be declared before the first
    // resize.
    int width = g_Window.GetClientWidth(), height = g_Window.GetClientHeight();
    ~ViewSize() { g_Window.ResizeWindow(width, height); }
};

// Lays the buttons in one row, 10 apart and 8 wide, so that no two overlap: x = 10 * i + 4 lies in
// button i and 6 short of button i + 1.
void LayOutButtons(CMenuEngine& menu, int count)
{
    for (int i = 0; i < count; ++i) {
        MenuButton& b = menu.Button(i);
        b.SetKind(MenuButtonPush);
        b.SetRect(10 * i, 10 * i + 8, 0, 8);
    }
}
} // namespace

TEST(CMenuEngineTest, MousePositionsScaleFromTheViewToTheLayoutAndReachEveryActiveButton)
{
    struct Row {
        int viewW, viewH, x, y, mx, my;
    };
    // Positions scale by 640 / viewW and 480 / viewH and lose their fraction: 799 in a view 800
    // wide gives 639.2, so 639, and 3 in one 1024 wide gives 1.875, so 1. The last row shows that
    // positions left of and above the view keep their sign and are not clamped.
    const Row rows[] = {
        {640, 480, 17, 33, 17, 33}, {1280, 960, 640, 480, 320, 240}, {1280, 960, 639, 479, 319, 239},
        {800, 600, 799, 599, 639, 479}, {1024, 768, 3, 3, 1, 1}, {640, 480, -5, -7, -5, -7},
    };
    SavedPlatformState platform; // the global window's size
    ViewSize keep;
    MenuOwners owners;
    auto menu = owners.MakeMenu();
    LayOutButtons(*menu, CMenuEngine::kButtonCount);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.viewW << "x" << r.viewH << " at " << r.x << "," << r.y);
        g_Window.ResizeWindow(r.viewW, r.viewH);
        menu->OnMouseMove(Pack(r.x, r.y));
        EXPECT_EQ(menu->GetMouseX(), r.mx);
        EXPECT_EQ(menu->GetMouseY(), r.my);
    }
    // All 57 buttons were handed the last position: each hit-tests there.
    g_Window.ResizeWindow(640, 480);
    // A hit on button i with a miss on its right neighbour shows that both were given the new
    // position. The last button has no neighbour to ask.
    for (int i = 0; i < CMenuEngine::kButtonCount; ++i) {
        menu->OnMouseMove(Pack(10 * i + 4, 4));
        EXPECT_TRUE(menu->Button(i).HitTest()) << i;
        if (i + 1 < CMenuEngine::kButtonCount) {
            EXPECT_FALSE(menu->Button(i + 1).HitTest()) << i;
        }
    }
}

TEST(CMenuEngineTest, TheIdleClockCountsWholeSecondsOfTheRawClock)
{
    // The fractions tell apart two ways of counting. Both readings are cut to whole seconds before
    // the subtraction: 5060.9 gives 5060 - 5000 = 60 and 5061.0 gives 61, whereas 5061.0 - 5000.75
    // = 60.25 cut afterwards would still give 60.
    s_fakeNow = 5000.75;
    VideoTimer::SetClock(&FakeClock);
    MenuOwners owners;
    auto menu = owners.MakeMenu();
    EXPECT_FALSE(menu->IsInMenu());
    menu->ResetIdleTimer();
    EXPECT_EQ(menu->GetLastActivityTime(), 5000);
    s_fakeNow = 5060.9;
    EXPECT_EQ(menu->IdleSeconds(), 60);
    s_fakeNow = 5061.0;
    EXPECT_EQ(menu->IdleSeconds(), 61);
    // A control's activity stamps the same clock.
    menu->Services().NoteUserActivity();
    EXPECT_EQ(menu->IdleSeconds(), 0);
    // The clock is global, so the fake one must not stay in place for the tests that follow.
    VideoTimer::SetClock(nullptr);
}

TEST(CMenuEngineTest, EveryScreenTypeHasItsDrawRoutineAndTypesOutsideTheTableNone)
{
    for (int type = 0; type < CMenuEngine::kScreenTypeCount; ++type)
        EXPECT_NE(CMenuEngine::GetDrawRoutine(type), nullptr) << type;
    EXPECT_EQ(CMenuEngine::GetDrawRoutine(0), &CMenuEngine::DrawGameInterfaceScreen);
    EXPECT_EQ(CMenuEngine::GetDrawRoutine(2), &CMenuEngine::DrawPauseScreen);
    EXPECT_EQ(CMenuEngine::GetDrawRoutine(14), &CMenuEngine::DrawGeneralScreen);
    EXPECT_EQ(CMenuEngine::GetDrawRoutine(17), &CMenuEngine::DrawDeviceConfig);
    // -1 and 18 lie right beside the two ends of the table, where a bound wrong by one would show.
    for (int type : {-1, 18, 1000})
        EXPECT_EQ(CMenuEngine::GetDrawRoutine(type), nullptr) << type;
    // Taken as a line, scale * depth + offset gives 400 at depth 1 and 0 at depth 20, the two
    // bounds of the depths that SeedBackground deals out.
    EXPECT_NEAR(CMenuEngine::PerspectiveScale, -21.05263157894737, 1e-12);
    EXPECT_NEAR(CMenuEngine::PerspectiveOffset, 421.05263157894734, 1e-12);
}

using MenuFrameTest = MenuTestWorld;

// Records the fade state in the hook once a frame, before the clock moves on, and then checks the
// recorded sequence: its first step, its direction, its last two frames and its length.
TEST_F(MenuFrameTest, FadesRunTheirAlphaSequenceAndEndWithTheirLastFrame)
{
    auto menu = MakeMenu();
    menu->SetScreenType(99); // nothing drawn under the overlay
    g_VideoTimer.Init(VideoTimer::RealTime);
    struct Frame {
        float alpha;
        bool fadingIn, fadingOut;
        double frameTime;
    };
    std::vector<Frame> frames;
    menu->SetFrameHook([&] {
        frames.push_back({menu->GetFadeAlpha(), menu->IsFadingIn(), menu->IsFadingOut(), g_VideoTimer.GetFrameTime()});
        Advance(kFrameTime);
        g_VideoTimer.Update();
    });
    menu->FadeIn();
    ASSERT_GE(frames.size(), 3u);
    // The first frame is already one step down, and that step takes 1/30 s instead of kFrameTime:
    // 1 - 1.5 / 30 = 0.95.
    EXPECT_FLOAT_EQ(frames[0].alpha, 1.0f - static_cast<float>(1.5 * (1.0 / 30.0)));
    // The last frame is left out because its alpha is set to exactly 0, which may lie above a
    // slightly negative value in the frame before.
    for (std::size_t i = 1; i + 1 < frames.size(); ++i)
        EXPECT_LT(frames[i].alpha, frames[i - 1].alpha) << i;
    // The frame after the alpha reached 0 shows no overlay and ends the fade.
    EXPECT_LE(frames[frames.size() - 2].alpha, 0.0f);
    EXPECT_EQ(frames.back().alpha, 0.0f);
    EXPECT_FALSE(frames.back().fadingIn);
    // About 1 / 1.5 s of frames.
    EXPECT_NEAR(static_cast<double>(frames.size()) * kFrameTime, 1.0 / 1.5, 0.1);

    frames.clear();
    menu->FadeOut();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_GT(frames[0].alpha, 0.0f);
    // The last frame is fully covered with the flag already down, while the frame before it still
    // counts as fading.
    EXPECT_EQ(frames.back().alpha, 1.0f);
    EXPECT_FALSE(frames.back().fadingOut);
    EXPECT_TRUE(frames[frames.size() - 2].fadingOut);
    // The counts were not cleared between the two fades, so this is the total for the fade-in and
    // the fade-out together.
    EXPECT_EQ(menu->Services().SoundsPlayed(37), 1);
}

TEST_F(MenuFrameTest, AScreenCalledAfterQuitReturnsAtOnceWithoutSetUpOrDraw)
{
    auto menu = MakeMenu();
    int drawn = 0;
    menu->SetFrameHook([&] {
        ++drawn;
        Advance(kFrameTime);
    });
    // An arbitrary type that is not the pause screen's: finding it unchanged afterwards shows that
    // the screen's set-up was skipped.
    menu->SetScreenType(7);
    menu->SetRunning(false);
    m_gameEngine.SetGameInProgress(true);
    // After a quit the pause reports true, the same value as for an abort, although the game was
    // still in progress at the call.
    EXPECT_TRUE(menu->PauseScreen());
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(menu->GetScreenType(), 7);
    EXPECT_FALSE(menu->IsInMenu());
    // The title fades in and returns at once, without a fade-out.
    EXPECT_TRUE(menu->GameInterfaceScreen());
    // Unlike the pause, the title does draw frames here. An alpha of 0 is what a fade-in leaves
    // behind; a fade-out would have left 1.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(menu->GetFadeAlpha(), 0.0f);
    EXPECT_FALSE(menu->IsInMenu());
}

// Places four items by hand, animates one frame and checks which of them were reborn, where, and
// how strongly they are to be drawn.
TEST_F(MenuFrameTest, BackgroundItemsAreRebornBeforeTheyAreDrawnAndFadeNearTheFarEnd)
{
    auto menu = MakeMenu();
    g_VideoTimer.Init(VideoTimer::RealTime);
    menu->SeedBackground();
    for (int i = 0; i < CMenuEngine::kBackgroundItemCount; ++i) {
        const auto& item = menu->Item(i);
        EXPECT_GE(item.x, -5000.0);
        EXPECT_LT(item.x, 5000.0);
        EXPECT_GE(item.depth, 1.0);
        EXPECT_LT(item.depth, 20.0);
        EXPECT_GE(item.nearLimit, 0.0);
        EXPECT_LT(item.nearLimit, 1.0);
        // The image index has to be valid for clouds only, so a wave passes with any value.
        EXPECT_TRUE(item.isWave || (item.cloudImage >= 0 && item.cloudImage < 16));
    }
    // Item 0 a wave about to pass its near limit, 1 a cloud likewise, 2 a
    // wave and 3 a cloud well inside the fade start.
    auto& wave = menu->Item(0);
    // The values are x, depth, near limit, cloud image and wave flag. A depth of 0.5 lies just
    // above the limit of 0.45, so the move of a single frame carries the item past it.
    wave = {0.0, 0.5, 0.45, 0, 1};
    auto& cloud = menu->Item(1);
    cloud = {0.0, 0.5, 0.45, 3, 0};
    menu->Item(2) = {0.0, 10.0, 0.5, 0, 1};
    menu->Item(3) = {0.0, 10.0, 0.5, 2, 0};
    Advance(kFrameTime);
    g_VideoTimer.Update();
    // Taken after the seeding, so the comparison covers the animation alone: a rebirth picks a new
    // x but must leave the shared seed as it was.
    const std::int32_t shared = Random::GetSharedSeed();
    menu->AnimateBackground();
    EXPECT_EQ(Random::GetSharedSeed(), shared);
    for (int i : {0, 1}) {
        const auto& item = menu->Item(i);
        // Exactly 20 means the item was put at the far end and not moved again in the same frame.
        // The x range is twice as wide as the one used for seeding.
        EXPECT_EQ(item.depth, 20.0) << i;
        EXPECT_GE(item.x, -10000.0);
        EXPECT_LT(item.x, 10000.0);
        // The amount runs opposite ways for the two kinds: at the far end a wave has 0 and a cloud
        // 1, and well inside the fade start a wave has 1 and a cloud 0, as items 2 and 3 show.
        EXPECT_EQ(menu->GetItemAmount(i), item.isWave ? 0.0 : 1.0) << i;
    }
    EXPECT_EQ(menu->GetItemAmount(2), 1.0);
    EXPECT_EQ(menu->GetItemAmount(3), 0.0);
}

// Long under the sanitizers (ctest's label "long").
class MenuFrameLongTest : public MenuFrameTest {};

// Watches 80 s of background animation in steps of 0.05 s and collects the times at which wide
// swings and full turns start, then checks the gaps between them.
TEST_F(MenuFrameLongTest, NoSwingStartsForFifteenSecondsAfterSeedingNorWithinTenOfTheLastOfItsKind)
{
    auto menu = MakeMenu();
    g_VideoTimer.Init(VideoTimer::RealTime);
    const double seeded = Clock();
    menu->SeedBackground();
    // The first entry of each list is the time left by the seeding and not a real swing. The first
    // swing is therefore entry 1, and gaps between swings are compared from entry 2 on.
    std::vector<double> wide{menu->GetLastWideSwingTime()}, full{menu->GetLastFullTurnTime()};
    const std::int32_t shared = Random::GetSharedSeed();
    for (int frame = 0; frame < 80 * 20; ++frame) {
        Advance(0.05);
        g_VideoTimer.Update();
        menu->AnimateBackground();
        // A changed time stamp is how a new swing is noticed; the stamp stays the same in the
        // frames between.
        if (menu->GetLastWideSwingTime() != wide.back())
            wide.push_back(menu->GetLastWideSwingTime());
        if (menu->GetLastFullTurnTime() != full.back())
            full.push_back(menu->GetLastFullTurnTime());
        // The limit is one full turn, 2 pi, plus 4.0, in either direction.
        ASSERT_LE(std::fabs(menu->Swing().bankAngle), 6.283185307 + 4.0);
    }
    EXPECT_EQ(Random::GetSharedSeed(), shared);
    // These have to stop the test on failure, since entry 1 is read right below and would not
    // exist if no swing had started.
    ASSERT_GE(wide.size(), 2u);
    ASSERT_GE(full.size(), 2u);
    EXPECT_GE(wide[1] - seeded, 15.0);
    EXPECT_GE(full[1] - seeded, 15.0);
    for (std::size_t i = 2; i < wide.size(); ++i)
        EXPECT_GE(wide[i] - wide[i - 1], 10.0) << i;
    for (std::size_t i = 2; i < full.size(); ++i)
        EXPECT_GE(full[i] - full[i - 1], 10.0) << i;
}

namespace {
struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
    bool operator!=(const Rgb& o) const { return r != o.r || g != o.g || b != o.b; }
};
// Rows count from the bottom of the picture, so a layout y is passed as 480 - y. The fourth byte
// read is dropped.
Rgb Probe(int x, int y)
{
    unsigned char p[4] = {};
    GlTestContext::ReadPixel(x, y, p);
    return {p[0], p[1], p[2]};
}
// "Play" lies at 40..132 x 280..312 of the layout: a point of its face off
// the label, in drawing pixels (640 x 480 view).
constexpr int kPlayFaceX = 46, kPlayFaceY = 480 - 296;
} // namespace

// Plays one visit to the title by frame number: hover over "Play" at 60, click "Options..." at 100
// to 102, Escape at 1000. The hook stores what it sees at chosen frames and the checks follow once
// the screen has returned.
TEST_F(MenuFrameLongTest, TheTitleFadesInShowsPlayLightsItUnderThePointerTurnsTheCarouselAndLeavesTheSeed)
{
    ViewSize keep;
    g_Window.ResizeWindow(640, 480);
    auto owner = MakeMenu();
    CMenuEngine& menu = *owner;
    const std::int32_t shared = 99;
    Random::SetSharedSeed(shared);
    int frame = 0;
    std::vector<Rgb> fadeIn;
    Rgb picture, idleFace, hoverFace;
    bool fadeSeen = false;
    // The carousel before the click on "Options...", while it turns, and
    // once the turn of 1.5 s is over (at 0.02 s a frame).
    const TitleCharacters& title = m_menuObjects.titleCharacters;
    // State -1 and null portraits match none of the expected values, so a snapshot whose frame was
    // never reached fails the checks.
    struct Carousel {
        int state = -1;
        std::array<const SpriteImage*, 4> portraits{};
        double frontX = 0.0, frontY = 0.0;
    } before, turning, after;
    auto carousel = [&] {
        Carousel c;
        c.state = title.GetCarouselState();
        for (int i = 0; i < 4; ++i)
            c.portraits[static_cast<std::size_t>(i)] = title.GetSlot(i).image;
        c.frontX = title.GetSlot(0).x;
        c.frontY = title.GetSlot(0).y;
        return c;
    };
    menu.SetFrameHook([&] {
        ++frame;
        // The turn takes 1.5 / 0.02 = 75 frames from the click near frame 100. So 99 is before it,
        // 120 in the middle and 200 safely after its end.
        if (frame == 99)
            before = carousel();
        if (frame == 120)
            turning = carousel();
        if (frame == 200)
            after = carousel();
        if (menu.IsFadingIn())
            fadeIn.push_back(Probe(320, 400));
        if (frame == 60) {
            fadeSeen = !menu.IsFadingIn() && !menu.IsFadingOut();
            picture = Probe(320, 400);
            idleFace = Probe(kPlayFaceX, kPlayFaceY);
            // The pointer goes to the centre of "Play" only after the idle face was read, and two
            // frames pass before the hovered face is read from the same pixel.
            menu.OnMouseMove(Pack(86, 296));
        }
        if (frame == 62)
            hoverFace = Probe(kPlayFaceX, kPlayFaceY);
        if (frame == 100) {
            menu.OnMouseMove(Pack(86, 336)); // "Options...": the carousel turns
            FakeMenuInput::Buttons(true);
        }
        if (frame == 102)
            FakeMenuInput::Buttons(false);
        if (frame == 1000)
            FakeMenuInput::Key(0x01, true);
        Advance(kFrameTime);
    });
    EXPECT_TRUE(menu.GameInterfaceScreen());
    // Escape is pressed at frame 1000, so a lower count would mean that the click or something
    // else had ended the title early.
    EXPECT_GE(frame, 1000);
    EXPECT_EQ(Random::GetSharedSeed(), shared);
    EXPECT_TRUE(fadeSeen);
    // The night sky is dark, but not the black of a fade.
    EXPECT_GT(picture.Sum(), 15) << "the title is black";
    // Resting with Jen in front, Jim right, Jill behind and Jake left; the
    // click turns the carousel by one place: Jake comes to the front.
    EXPECT_EQ(before.state, 1);
    EXPECT_EQ(before.portraits, (std::array<const SpriteImage*, 4>{&m_objects.assets.titleJenImage, &m_objects.assets.titleJimImage,
                                                                   &m_objects.assets.titleJillImage, &m_objects.assets.titleJakeImage}));
    EXPECT_EQ(turning.state, 2);
    EXPECT_EQ(after.state, 1);
    EXPECT_EQ(after.portraits, (std::array<const SpriteImage*, 4>{&m_objects.assets.titleJakeImage, &m_objects.assets.titleJenImage,
                                                                  &m_objects.assets.titleJimImage, &m_objects.assets.titleJillImage}));
    // Where the last frame of the turn left it: within one frame's move of
    // the front place (460, 150), coming from the left place (250, 120).
    EXPECT_NEAR(after.frontX, 460.0, 210.0 * kFrameTime / TitleCharacters::kTurnTime + 1e-9);
    EXPECT_NEAR(after.frontY, 150.0, 30.0 * kFrameTime / TitleCharacters::kTurnTime + 1e-9);
    EXPECT_NE(idleFace, hoverFace) << "the hovered face is not shown";
    EXPECT_GE(menu.Services().SoundsPlayed(34), 1);
    ASSERT_GE(fadeIn.size(), 2u);
    EXPECT_LT(fadeIn.front().Sum(), fadeIn.back().Sum());
    EXPECT_FALSE(menu.IsInMenu());
    EXPECT_FALSE(menu.IsFadingOut());
    // Left by Escape while running, the title does end with a full fade-out, which leaves the
    // alpha at 1.
    EXPECT_EQ(menu.GetFadeAlpha(), 1.0f);
}

// Gives the buttons one common rectangle, so that a single pointer position lies over all of them.
// A button newly under the pointer plays sound 34 once when updated, so the count tells how many
// were reached.
TEST(CMenuEngineControlsTest, UpdateControlsReachesEveryActiveButtonUpToTheFirstGap)
{
    FakeMenuInput input;
    ViewSize keep;
    g_Window.ResizeWindow(640, 480);
    MenuOwners owners;
    auto menu = owners.MakeMenu();
    for (int i = 0; i < CMenuEngine::kButtonCount; ++i) {
        menu->Button(i).SetKind(MenuButtonPush);
        menu->Button(i).SetRect(10, 100, 10, 100);
    }
    menu->OnMouseMove(Pack(50, 50));
    menu->UpdateControls();
    EXPECT_EQ(menu->Services().SoundsPlayed(34), CMenuEngine::kButtonCount);
    // A gap ends every scan: the buttons after it are neither fed nor updated.
    menu->ResetButtons();
    for (int i = 0; i < 20; ++i) {
        menu->Button(i).SetKind(MenuButtonPush);
        menu->Button(i).SetRect(10, 100, 10, 100);
    }
    // The gap at 10 leaves buttons 0 to 9 before it, hence ten sounds. Buttons 11 to 19 are active
    // and under the pointer but come after the gap.
    menu->Button(10).Reset();
    menu->Button(30).SetRect(10, 100, 10, 100);
    // Drops the sounds counted in the first half, which would otherwise add to the ten expected
    // below.
    menu->Services().ClearCounts();
    menu->OnMouseMove(Pack(60, 60));
    menu->UpdateControls();
    EXPECT_EQ(menu->Services().SoundsPlayed(34), 10);
    // Its rectangle contains (60, 60), so a miss shows that the new position was not handed to it.
    EXPECT_FALSE(menu->Button(11).HitTest());
}
