/*
 * Flies sprites and texts from their start points to their targets on a clock that moves 0.01 s a
 * step, and checks delays, settling, dismissal, capacity, edge starts and copied text. The fixture
 * owns the clock, the picture, the text renderer and one list of each kind, and readies the lists
 * in two stages: storage first, then the clock and what they draw. The clock must move before the
 * items are updated, because they take the time from it and not as an argument.
 */
#include "menus/FlyingSpriteList.h"
#include "menus/FlyingTextList.h"

#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
// Fixed steps of 0.01 s: the clock the items fly on.
class FlyingItemsTest : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed a test sets
    void SetUp() override
    {
        timer.Init(VideoTimer::FixedStep);
        // Storage has to be there before Initialize. A failed ASSERT here ends the set-up, so no
        // test body runs on half-ready lists.
        ASSERT_TRUE(sprites.Allocate(FlyingSpriteList::kCapacity));
        ASSERT_TRUE(texts.Allocate(FlyingTextList::kCapacity));
        ASSERT_TRUE(sprites.Initialize(&timer, &image));
        ASSERT_TRUE(texts.Initialize(&timer, &renderer));
    }
    void Step()
    {
        // One clock step serves both lists, so sprites and texts see the same time.
        timer.Update();
        sprites.Update();
        texts.Update();
    }
    // Null when the list is empty, which the tests use to see that the last item was unlinked.
    FlyingSprite* FirstSprite() { return sprites.GetHead() ? &sprites.GetHead()->element : nullptr; }
    FlyingText* FirstText() { return texts.GetHead() ? &texts.GetHead()->element : nullptr; }

    VideoTimer timer;
    SpriteImage image;
    TextRenderer renderer;
    FlyingSpriteList sprites;
    FlyingTextList texts;
};

// Steps until both axes rest; -1 when they never do within the limit.
template <class Item>
int StepsToRest(Item& item, VideoTimer& timer, int limit = 5000)
{
    // The result counts updates, so an item at rest after its first one gives 1. Only the clock
    // and this item move; other items in the lists stay where they are.
    for (int i = 0; i < limit; ++i) {
        timer.Update();
        item.Update();
        // The offset is position minus target. Comparing with exactly 0.0 demands that an item
        // lands on its target, not merely close to it.
        if (item.GetOffsetX() == 0.0 && item.GetOffsetY() == 0.0)
            return i + 1;
    }
    return -1;
}
} // namespace

TEST_F(FlyingItemsTest, ADelayOfZeroFliesAtOnceAndANegativeDelayWaitsOneUpdate)
{
    FlyingSprite& a = *sprites.AddObject();
    a.Start(&image, 100.0, 100.0, 300.0, 200.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(a.GetState(), 2);
    FlyingSprite& b = *sprites.AddObject();
    // A delay of -1.0 leaves the sprite waiting in state 1. The first update only turns it to
    // state 2 with the offset still 100 - 300 = -200, and the second one moves it.
    b.Start(&image, 100.0, 100.0, 300.0, 200.0, 0.0, 0.0, 0.0, 0.0, -1.0);
    EXPECT_EQ(b.GetState(), 1);
    FlyingText& t = *texts.AddObject();
    t.Start("x", 100.0, 100.0, 300.0, 200.0, 0.0, 0.0, 0, 1, 1, 1, 1, 0, 1, 0, -0.5);
    Step();
    EXPECT_NE(a.GetOffsetX(), -200.0);
    EXPECT_EQ(b.GetState(), 2);
    EXPECT_EQ(b.GetOffsetX(), -200.0);
    EXPECT_EQ(t.GetState(), 2);
    EXPECT_EQ(t.GetOffsetX(), -200.0);
    Step();
    EXPECT_NE(b.GetOffsetX(), -200.0);
    EXPECT_NE(t.GetOffsetX(), -200.0);
    // A positive delay waits for the clock.
    FlyingSprite& c = *sprites.AddObject();
    // Four steps reach 0.04 s, short of the 0.05 s delay. The fifth lands on the limit itself,
    // where rounding could decide, so the state is read only after the sixth, at 0.06 s.
    c.Start(&image, 0.0, 0.0, 10.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.05);
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_EQ(c.GetState(), 1) << i;
    }
    Step();
    Step();
    EXPECT_EQ(c.GetState(), 2);
}

TEST_F(FlyingItemsTest, ItemsSettleOnTheirTargetAndTextsRestSoonerThanSprites)
{
    FlyingSprite& s = *sprites.AddObject();
    s.Start(&image, 320.0, 544.0, 320.0, 240.0, 30.0, -30.0, 0.0, 0.0, 0.0);
    FlyingText& t = *texts.AddObject();
    t.Start("text", 320.0, 544.0, 320.0, 240.0, 30.0, -30.0, 0, 1, 1, 1, 1, 0, 1, 0, 0.0);
    const int spriteSteps = StepsToRest(s, timer);
    // The sprite's run has moved the clock on, so it is set up again before the text's run is
    // counted.
    timer.Init(VideoTimer::FixedStep);
    const int textSteps = StepsToRest(t, timer);
    ASSERT_GT(spriteSteps, 0);
    // Needed before the comparison below: a text that never rests gives -1, which would pass as
    // sooner than the sprite.
    ASSERT_GT(textSteps, 0);
    EXPECT_LT(textSteps, spriteSteps);
    EXPECT_DOUBLE_EQ(s.GetX(), 320.0);
    EXPECT_DOUBLE_EQ(s.GetY(), 240.0);
    EXPECT_DOUBLE_EQ(t.GetX(), 320.0);
    // Started on the target with a small velocity: at rest in the first step.
    FlyingSprite& still = *sprites.AddObject();
    still.Start(&image, 50.0, 60.0, 50.0, 60.0, 1.0, -1.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(StepsToRest(still, timer), 1);
    // With a start velocity of 64 it drifts first and is pulled back.
    FlyingSprite& drift = *sprites.AddObject();
    drift.Start(&image, 50.0, 60.0, 50.0, 60.0, 64.0, 0.0, 0.0, 0.0, 0.0);
    // One update by hand, because the offset starts at 0 and StepsToRest would not show which way
    // the sprite went.
    timer.Update();
    drift.Update();
    EXPECT_GT(drift.GetOffsetX(), 0.0);
    EXPECT_GT(StepsToRest(drift, timer), 1);
}

TEST_F(FlyingItemsTest, DismissAllFadesEveryTextOverHalfASecondAndUnlinksIt)
{
    ASSERT_TRUE(texts.AddText("one", 100, 100, 0, 1, 1, 1, 1, 0.0, 1, 0, 0.0));
    ASSERT_TRUE(texts.AddText("two", 100, 200, 0, 1, 1, 1, 1, 0.4, 1, 1, 0.0));
    // With a delay of 10 s this text is still waiting when it is dismissed, so waiting texts have
    // to go as well.
    ASSERT_TRUE(texts.AddText("late", 100, 300, 0, 1, 1, 1, 1, 0.0, 1, 0, 10.0));
    Step();
    texts.DismissAll();
    double lastFade = -1.0;
    // 25 steps are 0.25 s, half of the fade, so the drawn fade ends near 0.5. Each step adds about
    // 0.02, and the tolerance of 0.03 allows for one step more or less.
    for (int i = 0; i < 25; ++i) {
        Step();
        FlyingText* first = FirstText();
        ASSERT_NE(first, nullptr);
        EXPECT_GT(first->GetDrawnFade(), lastFade);
        lastFade = first->GetDrawnFade();
    }
    EXPECT_NEAR(lastFade, 0.5, 0.03);
    // A fading text keeps its node until the fade is over; 30 more steps make 0.55 s, past the
    // half second.
    EXPECT_EQ(texts.GetNumberObjects(), 3);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(texts.GetNumberObjects(), 0);
    EXPECT_EQ(FirstText(), nullptr);
    // Dismissing an idle node changes nothing.
    FlyingText idle;
    idle.Dismiss();
    EXPECT_FALSE(idle.IsDismissed());
    EXPECT_FALSE(idle.IsActive());
}

TEST_F(FlyingItemsTest, TheFourHundredAndFirstAddAndAnAddOnAListNotReadyFail)
{
    // The 400 is written out, so changing kCapacity in either list breaks this test: a smaller one
    // fails inside the loop, a larger one at the adds after it.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(sprites.AddFromEdge(&image, 1, 2, 10, 0, 0)) << i;
        ASSERT_TRUE(texts.AddText("t", 1, 2, 0, 0, 1, 1, 1, 0, 1, 0, 0)) << i;
    }
    EXPECT_FALSE(sprites.AddStillFromEdge(&image, 1, 2, 0, 0));
    EXPECT_FALSE(sprites.AddFrom(&image, 0, 0, 1, 2, 0, 0));
    EXPECT_FALSE(texts.AddText("t", 1, 2, 0, 0, 1, 1, 1, 0, 1, 0, 0));
    // A new set-up empties both.
    ASSERT_TRUE(sprites.Initialize(&timer, &image));
    ASSERT_TRUE(texts.Initialize(&timer, &renderer));
    EXPECT_EQ(sprites.GetNumberObjects(), 0);
    EXPECT_TRUE(sprites.AddFromEdge(&image, 1, 2, 10, 0, 0));
    // Nothing to start: no node is taken.
    EXPECT_FALSE(sprites.AddFromEdge(nullptr, 1, 2, 10, 0, 0));
    EXPECT_FALSE(texts.AddText(nullptr, 1, 2, 0, 0, 1, 1, 1, 0, 1, 0, 0));
    EXPECT_EQ(sprites.GetNumberObjects(), 1);
    EXPECT_EQ(texts.GetNumberObjects(), 0);

    FlyingSpriteList unready;
    FlyingTextList unreadyTexts;
    EXPECT_FALSE(unready.AddFromEdge(&image, 1, 2, 10, 0, 0));
    EXPECT_FALSE(unreadyTexts.AddText("t", 1, 2, 0, 0, 1, 1, 1, 0, 1, 0, 0));
    ASSERT_TRUE(unready.Allocate(4));
    ASSERT_TRUE(unreadyTexts.Allocate(4));
    // A failed Initialize must leave the list not ready even though its storage is there, and adds
    // go on failing.
    EXPECT_FALSE(unready.Initialize(nullptr, &image));
    EXPECT_FALSE(unready.Initialize(&timer, nullptr));
    EXPECT_FALSE(unreadyTexts.Initialize(nullptr, &renderer));
    EXPECT_FALSE(unreadyTexts.Initialize(&timer, nullptr));
    EXPECT_FALSE(unready.IsReady());
    EXPECT_FALSE(unreadyTexts.IsReady());
    EXPECT_FALSE(unready.AddFromEdge(&image, 1, 2, 10, 0, 0));
    EXPECT_FALSE(unreadyTexts.AddText("t", 1, 2, 0, 0, 1, 1, 1, 0, 1, 0, 0));
}

TEST_F(FlyingItemsTest, EdgePointsLieSixtyFourUnitsOutsideTheScreen)
{
    int sides[4] = {};
    for (int i = 0; i < 400; ++i) {
        double x = 0.0, y = 0.0;
        sprites.PickEdgePoint(x, y);
        // The screen is 640 by 480, so the edges lie at -64 and 640 + 64 = 704 across, and at -64
        // and 480 + 64 = 544 down. The sides are counted as left, right, top, bottom.
        if (x == -64.0 || x == 704.0) {
            EXPECT_GE(y, 0.0);
            EXPECT_LT(y, 480.0);
            ++sides[x < 0.0 ? 0 : 1];
        } else {
            ASSERT_TRUE(y == -64.0 || y == 544.0) << x << "," << y;
            EXPECT_GE(x, 0.0);
            EXPECT_LT(x, 640.0);
            ++sides[y < 0.0 ? 2 : 3];
        }
    }
    for (int s : sides)
        EXPECT_GT(s, 0);
    // Items started from the edge start above the top or below the bottom,
    // each with a start velocity of its own drawn from -64 to 64 on each axis.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(texts.AddText("t", 320, 240, 0, 0, 1, 1, 1, 0, 1, 0, 0));
    int signs[2][2] = {};
    // No step has run since the adds, so positions and velocities are still the ones drawn at the
    // start.
    for (auto* n = texts.GetHead(); n; n = n->next) {
        const double x = n->element.GetX();
        const double y = n->element.GetY();
        EXPECT_TRUE(y == 544.0 || y == -64.0) << y;
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 640.0);
        const double velocity[2] = {n->element.GetVelocityX(), n->element.GetVelocityY()};
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_GE(velocity[axis], -64.0) << axis;
            EXPECT_LT(velocity[axis], 64.0) << axis;
            ++signs[axis][velocity[axis] < 0.0 ? 0 : 1];
        }
    }
    // A hundred draws of either sign on both axes: the velocities are drawn,
    // not left at 0 or shared by all.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_GT(signs[axis][0], 0) << axis;
        EXPECT_GT(signs[axis][1], 0) << axis;
    }
}

TEST_F(FlyingItemsTest, TextsAreCopiedWithinTheirFieldAndTheListsLeaveTheSharedSeedAlone)
{
    Random::SetSharedSeed(321);
    const std::string longText(300, 'q');
    ASSERT_TRUE(texts.AddText(longText.c_str(), 1, 2, 0, 0, 1, 1, 1, 0, 1, 0, 0));
    // The 300 letters are cut to 255 and still end in a terminator, or the string built here would
    // run on past them.
    EXPECT_EQ(std::string(FirstText()->GetText()), std::string(255, 'q'));
    ASSERT_TRUE(sprites.AddFromEdge(&image, 1, 2, 10, 1, 0));
    for (int i = 0; i < 100; ++i)
        Step();
    // Starting from the edge draws random numbers; taken from the shared generator they would have
    // moved the seed away from 321.
    EXPECT_EQ(Random::GetSharedSeed(), 321);
}
