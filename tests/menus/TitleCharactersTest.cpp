/*
 * Drives a TitleCharacters object step by step on a fixed-step timer and checks where its four
 * portraits and its clouds end up. The fixture initializes the timer and hands the title pointers
 * to images that were never loaded, so positions, scales and slot contents can be tested without
 * any drawing. Rotate asks for a turn, and Run then advances the timer and the title together
 * until that turn has progressed or ended. A separate test passes one null pointer at a time to
 * the set-up.
 */
#include "menus/TitleCharacters.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"

#include <gtest/gtest.h>

#include <array>

namespace {
class TitleCharactersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        timer.Init(VideoTimer::FixedStep);
        ASSERT_TRUE(title.Initialize(&general, &timer, &logo, &portraits[0], &portraits[1], &portraits[2],
                                     &portraits[3], clouds.data()));
    }
    // Rounds to the nearest whole step, so a quotient that falls just under an integer does not
    // lose a step. The timer moves before the title in each round, so the title sees the new time.
    void Run(double seconds)
    {
        const int steps = static_cast<int>(seconds / VideoTimer::StepTime + 0.5);
        for (int i = 0; i < steps; ++i) {
            timer.Update();
            title.Update();
        }
    }

    General general;
    VideoTimer timer;
    SpriteImage logo;
    std::array<SpriteImage, 4> portraits; // Jen, Jim, Jill, Jake
    std::array<SpriteImage, 4> clouds;
    // Declared last and so destroyed first: its slots point at the images above.
    TitleCharacters title;
};
} // namespace

TEST_F(TitleCharactersTest, APortraitWithoutHeightIsTakenAsOneUnitHigh)
{
    // The images hold nothing: half height 0.
    EXPECT_DOUBLE_EQ(title.GetPlaceScale(0), 150.0);
    // With a height of 1 the scale equals the height wanted on screen, here 120 / 1. Dividing by
    // the real height of 0 would give no usable scale.
    EXPECT_DOUBLE_EQ(title.GetPlaceScale(1), 120.0);
    EXPECT_DOUBLE_EQ(title.GetPlaceScale(2), 90.0);
    EXPECT_TRUE(title.IsShown());
    EXPECT_EQ(title.GetSlot(0).image, &portraits[0]);
    EXPECT_EQ(title.GetSlot(3).image, &portraits[3]);
    EXPECT_DOUBLE_EQ(title.GetSlot(1).x, 560.0);
}

TEST_F(TitleCharactersTest, TwoRotatesGiveThreeSecondsOfTurningAndAThirdIsLost)
{
    title.Rotate();
    title.Rotate();
    title.Rotate();
    EXPECT_TRUE(title.IsQueued());
    // A turn lasts 1.5 s, so 1.52 s ends the first and leaves the second just begun.
    Run(1.52);
    EXPECT_EQ(title.GetCarouselState(), 2) << "the queued turn starts at once";
    EXPECT_FALSE(title.IsQueued());
    Run(1.52);
    EXPECT_EQ(title.GetCarouselState(), 1);
    // Had the third request been kept, the state would have left 1 during this extra second.
    Run(1.0);
    EXPECT_EQ(title.GetCarouselState(), 1);
    // Two turns: Jen, who stood at the front, is now at the back (slot 2).
    EXPECT_EQ(title.GetSlot(2).image, &portraits[0]);
}

TEST_F(TitleCharactersTest, HalfWayTheLeftToFrontPortraitIsDrawnLastAndFourTurnsBringEveryoneHome)
{
    title.Rotate();
    Run(0.4);
    // Before the half-way point Jake (slot 3) walks from the left to the front.
    EXPECT_EQ(title.GetSlot(3).image, &portraits[3]);
    // The front portrait heads for slot 1, from x 460 to 560.
    EXPECT_NEAR(title.GetSlot(0).x, 460.0 + 100.0 * title.GetProgress(), 1e-9);
    // In all 0.8 s of 1.5 s, just past the half-way point where the images change slots.
    Run(0.4);
    ASSERT_GE(title.GetProgress(), 0.5);
    // After the shift Jake is in slot 0, drawn last.
    EXPECT_EQ(title.GetSlot(0).image, &portraits[3]);
    EXPECT_EQ(TitleCharacters::kDrawOrder.back(), 0);
    Run(0.8);
    // Three more turns make four, one for each slot. Each gets 1.6 s, so it has ended before the
    // next Rotate.
    for (int turn = 0; turn < 3; ++turn) {
        title.Rotate();
        Run(1.6);
    }
    const double xs[4] = {460.0, 560.0, 350.0, 250.0};
    const double ys[4] = {150.0, 120.0, 90.0, 120.0};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(title.GetSlot(s).image, &portraits[static_cast<std::size_t>(s)]) << s;
        EXPECT_NEAR(title.GetSlot(s).x, xs[s], 1.0) << s;
        EXPECT_NEAR(title.GetSlot(s).y, ys[s], 1.0) << s;
    }
}

TEST_F(TitleCharactersTest, CloudsDriftByDepthAndAreSortedFarToNear)
{
    for (int i = 0; i + 1 < TitleCharacters::kClouds; ++i)
        EXPECT_GE(title.GetCloud(i).depth, title.GetCloud(i + 1).depth);
    for (int i = 0; i < TitleCharacters::kClouds; ++i) {
        const auto& c = title.GetCloud(i);
        EXPECT_NEAR(c.y, 440.0 - 140.0 * c.depth, 1e-9);
        EXPECT_NEAR(c.scale, 1.0 - 0.7 * c.depth, 1e-9);
        EXPECT_NEAR(c.speed, -50.0 + 35.0 * c.depth, 1e-9);
    }
    // Depth 0 and 1 at their extremes.
    auto& nearCloud = title.CloudForTest(0);
    // After one second at -50 this cloud is at 300 - 50 = 250, and the far one at 300 - 15 = 285.
    nearCloud = {&clouds[0], 300.0, 440.0, 1.0, -50.0, 0.0};
    auto& farCloud = title.CloudForTest(1);
    farCloud = {&clouds[0], 300.0, 300.0, 0.3, -15.0, 1.0};
    Run(1.0);
    int seen = 0;
    // The clouds are found by depth and height, since their index may change; the count proves
    // that both were met.
    for (int i = 0; i < TitleCharacters::kClouds; ++i) {
        const auto& c = title.GetCloud(i);
        if (c.depth == 0.0 && c.y == 440.0) {
            EXPECT_NEAR(c.x, 250.0, 1e-6);
            ++seen;
        } else if (c.depth == 1.0 && c.y == 300.0) {
            EXPECT_NEAR(c.x, 285.0, 1e-6);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 2);
    // Out of order, then sorted.
    for (int i = 0; i < TitleCharacters::kClouds; ++i)
        title.CloudForTest(i).depth = 0.1 * i;
    title.SortClouds();
    for (int i = 0; i < TitleCharacters::kClouds; ++i)
        EXPECT_DOUBLE_EQ(title.GetCloud(i).depth, 0.1 * (TitleCharacters::kClouds - 1 - i));
}

TEST(TitleCharactersInitTest, EachMissingCollaboratorFailsTheSetUp)
{
    General general;
    VideoTimer timer;
    SpriteImage image;
    std::array<SpriteImage, 4> clouds;
    for (int missing = 0; missing < 8; ++missing) {
        TitleCharacters title;
        // Index 0 to 7 follows the order of the arguments, so each round nulls exactly one.
        auto pick = [&](int i) { return i == missing ? nullptr : &image; };
        EXPECT_FALSE(title.Initialize(missing == 0 ? nullptr : &general, missing == 1 ? nullptr : &timer, pick(2),
                                      pick(3), pick(4), pick(5), pick(6),
                                      missing == 7 ? nullptr : clouds.data()))
            << missing;
        EXPECT_FALSE(title.IsShown());
        // A turn asked of a title that failed to set up must leave the carousel in state 0.
        title.Rotate();
        EXPECT_EQ(title.GetCarouselState(), 0);
    }
}
