/*
 * Checks the sprite classes step by step: placing, falling, moving, turning and animating. Their
 * methods take the time of one step, 0.01 s on the fixed timer, from the sprite itself, which
 * yields zero while it is inactive; expected values are therefore rate times 0.01 per call. Tests
 * of position and angle manage with an image that was never loaded, while the animation and
 * drawing tests need a real sheet and so a GL context.
 */
#include "world/sprites/AnimatedSprite.h"
#include "world/sprites/BaseSprite.h"
#include "world/sprites/MovingSprite.h"
#include "world/sprites/RotatingSprite.h"
#include "world/sprites/SpinningObject.h"

#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using worldtest::FixedTimer;
using worldtest::Steps;

TEST(BaseSpriteTest, InitializeNeedsTimerAndImageAndLeavesSpriteInactiveOtherwise)
{
    VideoTimer timer = FixedTimer();
    SpriteImage image;
    BaseSprite sprite;
    EXPECT_FALSE(sprite.Initialize(nullptr, &image, 32.0, 0.0));
    EXPECT_FALSE(sprite.IsActive());
    EXPECT_FALSE(sprite.Initialize(&timer, nullptr, 32.0, 0.0));
    EXPECT_FALSE(sprite.IsActive());
    EXPECT_TRUE(sprite.Initialize(&timer, &image, 32.0, 0.0));
    EXPECT_TRUE(sprite.IsActive());
    // A null image is refused and the former one kept.
    EXPECT_FALSE(sprite.SetImage(nullptr));
    EXPECT_EQ(sprite.GetImage(), &image);
}

TEST(BaseSpriteTest, DrawScaleFollowsAltitudeAndIsOneOnTheGround)
{
    struct Case {
        double altitude;
        double scale;
    };
    // Above the ground the scale is 0.75 + altitude / 128: 4 gives 0.78125 and 48 gives 1.125.
    // Altitude 0 is the exception and draws at 1.
    const Case cases[] = {{32.0, 1.0}, {4.0, 0.78125}, {48.0, 1.125}, {0.0, 1.0}};
    VideoTimer timer = FixedTimer();
    SpriteImage image;
    for (const Case& c : cases) {
        BaseSprite sprite;
        ASSERT_TRUE(sprite.Initialize(&timer, &image, c.altitude, 0.0));
        EXPECT_DOUBLE_EQ(sprite.GetDrawScale(), c.scale) << c.altitude;
    }
    // The plain formula has no exception for the ground; that belongs to GetDrawScale.
    EXPECT_DOUBLE_EQ(BaseSprite::ScaleForAltitude(0.0), 0.75);
}

TEST(BaseSpriteTest, NegativeAltitudeIsIgnoredButEndsTheFall)
{
    BaseSprite sprite;
    sprite.SetAltitude(20.0);
    // Setting a vertical speed is enough to start a fall.
    sprite.SetVerticalSpeed(3.0);
    ASSERT_TRUE(sprite.IsFalling());
    EXPECT_FALSE(sprite.IsGrounded());
    // The bad altitude is dropped and the speed kept, but the falling flag is cleared all the
    // same.
    sprite.SetAltitude(-1.0);
    EXPECT_DOUBLE_EQ(sprite.GetAltitude(), 20.0);
    EXPECT_DOUBLE_EQ(sprite.GetVerticalSpeed(), 3.0);
    EXPECT_FALSE(sprite.IsFalling());
}

TEST(BaseSpriteTest, ZeroVerticalSpeedKeepsFallingAndGravityTakesOver)
{
    VideoTimer timer = FixedTimer();
    SpriteImage image;
    BaseSprite sprite;
    ASSERT_TRUE(sprite.Initialize(&timer, &image, 32.0, 0.0));
    sprite.StartFalling();
    sprite.SetVerticalSpeed(0.0);
    EXPECT_TRUE(sprite.IsFalling());
    sprite.UpdateFall();
    // Gravity adds 48 * 0.01 = 0.48 in one step. Vertical speed counts downwards, so a positive
    // value lowers the sprite.
    EXPECT_NEAR(sprite.GetVerticalSpeed(), 0.48, 1e-12);
    EXPECT_LT(sprite.GetAltitude(), 32.0);
}

TEST(BaseSpriteTest, FallFromFlyingAltitudeLandsInStep115AndLeavesPlay)
{
    VideoTimer timer = FixedTimer();
    SpriteImage image;
    BaseSprite sprite;
    ASSERT_TRUE(sprite.Initialize(&timer, &image, 32.0, 0.0));
    sprite.StartFalling();
    int landedAt = 0;
    for (int step = 1; step <= 200 && landedAt == 0; ++step) {
        sprite.UpdateFall();
        if (!sprite.IsActive())
            landedAt = step;
    }
    // Speed is raised before the sprite is moved, so step n falls n * 0.0048. After 114 steps that
    // sums to 31.46, after 115 to 32.02, which passes the 32 units to the ground.
    EXPECT_EQ(landedAt, 115);
    EXPECT_TRUE(sprite.IsGrounded());
    EXPECT_FALSE(sprite.IsFalling());
    EXPECT_DOUBLE_EQ(sprite.GetAltitude(), 0.0);
}

TEST(MovingSpriteTest, MovesAlongHeadingAndWrapsAtTheWorldEdge)
{
    VideoTimer timer = FixedTimer();
    SpriteImage image;
    MovingSprite sprite;
    ASSERT_TRUE(sprite.Initialize(&timer, &image, 32.0, 0.0));
    sprite.SetPlacement(1020.0, 0.0, 0.0);
    sprite.SetSpeedAndHeading(1000.0, 1.570796327);
    EXPECT_DOUBLE_EQ(sprite.GetAngle(), 1.570796327);
    EXPECT_NEAR(sprite.GetVelocityX(), 1000.0, 1e-3);
    // At a speed of 1000 this tolerance allows a heading error of about 0.001 radians.
    EXPECT_NEAR(sprite.GetVelocityY(), 0.0, 1.0);
    sprite.Move();
    // One step covers 10 units, so 1020 becomes 1030 and folds to -1018.
    EXPECT_NEAR(sprite.GetX(), 1030.0 - 2048.0, 1e-3);
    // An inactive sprite has no frame time and stands still.
    sprite.SetActive(false);
    const double x = sprite.GetX();
    sprite.Move();
    EXPECT_DOUBLE_EQ(sprite.GetX(), x);
}

TEST(RotatingSpriteTest, RotateFoldsOnceIntoOneTurn)
{
    RotatingSprite sprite;
    sprite.SetAngle(6.25);
    // 6.25 + 0.1 = 6.35 exceeds one turn, so a turn is taken off; below, 0.05 - 0.1 = -0.05 gets
    // one added. Rotate takes its angle directly, so no timer is needed.
    sprite.Rotate(0.1);
    EXPECT_NEAR(sprite.GetAngle(), 6.35 - 6.283185307, 1e-12);
    EXPECT_NEAR(sprite.GetAngle(), 0.0668, 1e-4);
    sprite.SetAngle(0.05);
    sprite.Rotate(-0.1);
    EXPECT_NEAR(sprite.GetAngle(), 6.2332, 1e-4);
}

TEST(SpinningObjectTest, TurnsTheHeadingOnlyWhileActive)
{
    VideoTimer timer = FixedTimer();
    SpriteImage image;
    SpinningObject rotor;
    rotor.SetSpinRate(10.0);
    rotor.Update(); // inactive: frame time 0
    EXPECT_DOUBLE_EQ(rotor.GetHeading(), 0.0);
    ASSERT_TRUE(rotor.Initialize(&timer, &image, 32.0, 0.0));
    // Set again after Initialize, so the result does not depend on whether the earlier rate is
    // kept.
    rotor.SetSpinRate(10.0);
    rotor.SetPlacement(5.0, 6.0, 0.0);
    rotor.Update();
    // 10 radians per second for 0.01 s; heading and drawn angle must turn together.
    EXPECT_NEAR(rotor.GetHeading(), 0.1, 1e-12);
    EXPECT_NEAR(rotor.GetAngle(), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(rotor.GetX(), 5.0); // turning does not move it
    rotor.Rotate(-0.2);
    EXPECT_NEAR(rotor.GetHeading(), 6.283185307 - 0.1, 1e-12);
}

class AnimatedSpriteTest : public worldtest::WorldGlTest {};

TEST_F(AnimatedSpriteTest, WrapAndStopTable)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 5000, 4, 4, 8));
    ASSERT_EQ(image.GetNumberFrames(), 8);

    struct Case {
        bool loop;
        double fps;
        double start;
        int steps;
        bool playing;
        double position; // expected, within 1e-9
        int frame;
    };
    // Each step adds fps * 0.01 to the position, so 24 steps at 32 give 7.68. A stopped animation
    // keeps its overshoot: 7.9 + 0.32 = 8.22 reads as frame 8, one past the last, and -0.22 reads
    // as frame 0. A loop folds instead: 0.1 - 0.32 + 8 = 7.78.
    const Case cases[] = {
        // 32 fps forward without loop: the step that reaches 8 stops it.
        {false, 32.0, 0.0, 24, true, 7.68, 7},
        {false, 32.0, 7.9, 1, false, 8.22, 8},
        // Looping forward: past the end wraps by the frame count.
        {true, 32.0, 7.9, 1, true, 0.22, 0},
        // Exactly n counts as past the end.
        {true, 100.0, 7.0, 1, true, 0.0, 0},
        // Looping backwards wraps from below 0 to n - overshoot.
        {true, -32.0, 0.1, 1, true, 7.78, 7},
        // Backwards without loop stops below 0.
        {false, -32.0, 0.1, 1, false, -0.22, 0},
    };
    for (const Case& c : cases) {
        VideoTimer timer = FixedTimer();
        AnimatedSprite sprite;
        ASSERT_TRUE(sprite.Initialize(&timer, &image, 0.0));
        sprite.StartAnimation(&image, c.loop, c.fps, c.start);
        for (int i = 0; i < c.steps; ++i)
            sprite.Animate();
        EXPECT_EQ(sprite.IsPlaying(), c.playing) << c.fps << " " << c.start;
        EXPECT_NEAR(sprite.GetPosition(), c.position, 1e-9) << c.fps << " " << c.start;
        EXPECT_EQ(sprite.GetFrame(), c.frame) << c.fps << " " << c.start;
    }
}

TEST_F(AnimatedSpriteTest, NonLoopingAnimationStopsInTheStepItReachesTheEnd)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 5001, 4, 4, 8));
    VideoTimer timer = FixedTimer();
    AnimatedSprite sprite;
    ASSERT_TRUE(sprite.Initialize(&timer, &image, 0.0));
    sprite.StartAnimation(&image, false, 32.0, 0.0);
    int stoppedAt = 0;
    // Ends at the first step that finds the animation stopped; 40 is well past the expected 25 and
    // bounds a run that does not stop.
    for (int step = 1; step <= 40 && stoppedAt == 0; ++step) {
        sprite.Animate();
        if (!sprite.IsPlaying())
            stoppedAt = step;
    }
    // 25 steps of 0.32 frames reach 8 (rounding may put it one step later).
    EXPECT_GE(stoppedAt, 25);
    EXPECT_LE(stoppedAt, 26);
    EXPECT_GE(sprite.GetFrame(), 8); // past the sheet: never drawn
}

TEST_F(AnimatedSpriteTest, StartAnimationWithNullImageChangesNothing)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 5002, 4, 4, 2));
    VideoTimer timer = FixedTimer();
    AnimatedSprite sprite;
    ASSERT_TRUE(sprite.Initialize(&timer, &image, 0.0));
    // The start position of 1.0 must be ignored too, not just the image.
    sprite.StartAnimation(nullptr, true, 10.0, 1.0);
    EXPECT_FALSE(sprite.IsPlaying());
    EXPECT_DOUBLE_EQ(sprite.GetPosition(), 0.0);
}

TEST_F(AnimatedSpriteTest, GroundedSpriteDrawsAtFullScaleAndFramesPastTheSheetDrawNothing)
{
    // An opaque white 16 x 16 frame and a black frame; drawn at the view
    // centre, scale 1 covers 16 pixels and a wrong frame would show black.
    std::vector<std::uint8_t> pixels = mediatest::RgbaPixels(32, 16, [](int x, int) {
        return x < 16 ? std::array<std::uint8_t, 4>{255, 255, 255, 255}
                      : std::array<std::uint8_t, 4>{0, 0, 0, 255};
    });
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 5003, 16, 16, 2, &pixels));
    WorldView view;
    view.SetHalfSize(240.0, 240.0);
    VideoTimer timer = FixedTimer();
    BaseSprite sprite;
    // The view is bound before Initialize and must survive it, or nothing would be drawn below.
    sprite.BindView(view);
    ASSERT_TRUE(sprite.Initialize(&timer, &image, 0.0, 0.0));
    sprite.SetPlacement(0.0, 0.0, 0.0);

    unsigned char rgba[4] = {};
    glClear(GL_COLOR_BUFFER_BIT);
    sprite.Draw();
    double sx = 0.0, sy = 0.0;
    view.WorldToScreen(0.0, 0.0, sx, sy);
    // 7 pixels from the centre: inside at scale 1.0, outside at 0.75.
    GlTestContext::ReadPixel(static_cast<int>(sx) + 7, static_cast<int>(sy), rgba);
    // The 16-pixel frame reaches 8 pixels from the centre at full scale but 6 at 0.75, so a white
    // pixel at 7 shows that the ground exception is applied.
    EXPECT_GT(rgba[0], 200);

    // Cleared so that the white of the first draw cannot be taken for the second.
    glClear(GL_COLOR_BUFFER_BIT);
    sprite.SetFrame(2); // past the sheet
    sprite.Draw();
    GlTestContext::ReadPixel(static_cast<int>(sx), static_cast<int>(sy), rgba);
    // The pixel stays black: a frame number past the sheet does not fall back to the white first
    // frame.
    EXPECT_EQ(rgba[0], 0);
}
