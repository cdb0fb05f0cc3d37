/*
 * Checks the scenery that lies on or drifts over the sea: islands, clouds, waves and burn marks,
 * each fed with small generated sprite sheets. Islands are tested through pixel lookups, which
 * turn a world point into the picture's own rows and columns, and the others through their pools,
 * stepped together with a fixed clock. In each stepped loop the timer is updated before the pool,
 * since the pool's objects take their time from it. Objects need a timer and an image before they
 * count as active, and pools need Allocate and then Initialize before they hand out slots.
 */
#include "world/effects/BurnMarkList.h"
#include "world/scenery/CloudList.h"
#include "world/scenery/IslandList.h"
#include "world/scenery/WaveList.h"

#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using worldtest::FixedTimer;
using worldtest::Steps;

namespace {

// A 16 x 16 island picture whose top-left quadrant (image rows run down) is
// opaque and the rest transparent.
std::vector<std::uint8_t> QuadrantPixels()
{
    // One opaque quadrant makes every mistake in turning or mirroring visible, because each
    // quarter turn or flip moves it elsewhere. Opacity is the fourth byte, 255 or 0.
    return mediatest::RgbaPixels(16, 16, [](int x, int y) {
        return (x < 8 && y < 8) ? std::array<std::uint8_t, 4>{40, 160, 40, 255}
                                : std::array<std::uint8_t, 4>{0, 0, 0, 0};
    });
}

// Loading a sheet needs a renderer, which the base fixture supplies as m_gl.
class SceneryTest : public worldtest::WorldGlTest {};

} // namespace

TEST_F(SceneryTest, IslandTakesItsPictureRadiusAndNeverMoves)
{
    std::vector<std::uint8_t> pixels = QuadrantPixels();
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 7000, 16, 16, 1, &pixels));
    VideoTimer timer = FixedTimer();
    Island island;
    // Without a timer the call is refused and the island stays inactive; the same object can still
    // be initialized afterwards.
    EXPECT_FALSE(island.Initialize(nullptr, &image, 3));
    EXPECT_FALSE(island.IsActive());
    ASSERT_TRUE(island.Initialize(&timer, &image, 3));
    EXPECT_TRUE(island.IsActive());
    EXPECT_EQ(island.GetRadarImageIndex(), 3);
    EXPECT_DOUBLE_EQ(island.GetHalfExtent(), image.GetRadius());
    EXPECT_DOUBLE_EQ(island.GetAltitude(), 0.0);
    island.SetPlacement(100.0, -50.0, 0.5);
    // Time passes before the update, so an island that drifted with the clock would be caught.
    Steps(timer, 10);
    island.Update();
    EXPECT_DOUBLE_EQ(island.GetPositionX(), 100.0);
    EXPECT_DOUBLE_EQ(island.GetPositionY(), -50.0);
    EXPECT_DOUBLE_EQ(island.GetAngle(), 0.5);
}

TEST_F(SceneryTest, IslandPixelReadsFollowItsTurnAndTheImageRows)
{
    std::vector<std::uint8_t> pixels = QuadrantPixels();
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 7001, 16, 16, 1, &pixels));
    VideoTimer timer = FixedTimer();
    Island island;
    ASSERT_TRUE(island.Initialize(&timer, &image, 0));

    // The point is in world coordinates, with the island's centre placed at (100, 100).
    struct Case {
        double angle;
        double x, y;
        bool land;
    };
    // The 16-pixel picture spans 92 to 108 on both axes. The point (96, 104) lies 4 left and 4 up
    // of the centre, which is column 4, row 4, inside the opaque quadrant; (104, 104) falls in
    // column 12 and is clear. The corner case (92.5, 107.5) lands in the outermost pixel, column
    // 0, row 0.
    const Case cases[] = {
        // Unturned: world y up is image row up; left is column down.
        {0.0, 96.0, 104.0, true},
        {0.0, 104.0, 104.0, false},
        {0.0, 96.0, 96.0, false},
        {0.0, 92.5, 107.5, true},
        // A quarter turn clockwise brings the opaque quadrant to upper right.
        {1.570796327, 104.0, 104.0, true},
        {1.570796327, 96.0, 104.0, false},
        // Outside the picture.
        {0.0, 80.0, 110.0, false},
        // A non-finite point is never land.
        {0.0, std::nan(""), 104.0, false},
    };
    for (const Case& c : cases) {
        // The turn is set anew for each row, so the cases do not depend on their order.
        island.SetPlacement(100.0, 100.0, c.angle);
        EXPECT_EQ(island.IsOpaqueAt(c.x, c.y), c.land) << c.angle << " " << c.x << " " << c.y;
    }
}

// The world is 2048 units wide and runs from -1024 to 1024, so an island near one edge also covers
// points beyond the other. Two islands are placed in a pool of 30, and the unused slots must not
// count as land.
TEST_F(SceneryTest, LandTestUsesTheFirstCoveringIslandAcrossTheWorldEdge)
{
    std::vector<std::uint8_t> pixels = QuadrantPixels();
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 7002, 16, 16, 1, &pixels));
    // A picture without RGBA pixels (luminance): counts as sea.
    mediatest::SheetSpec grey;
    grey.format = 2;
    grey.width = 16;
    grey.height = 16;
    mediatest::WriteSprite(7003, mediatest::SpriteBytes(grey));
    SpriteImage greyImage;
    ASSERT_TRUE(greyImage.Initialize(7003, m_gl.GetRenderer()));

    VideoTimer timer = FixedTimer();
    IslandList islands;
    ASSERT_TRUE(islands.Allocate(30));
    ASSERT_TRUE(islands.Initialize());
    EXPECT_FALSE(IsOverLand(islands, 0.0, 0.0)); // nothing placed: sea
    // The picture without usable pixels takes the first slot, so the search has to get past it to
    // find the second island.
    ASSERT_TRUE(islands.GetAllocatedObject(0)->Initialize(&timer, &greyImage, 0));
    islands.GetAllocatedObject(0)->SetPlacement(-500.0, -500.0, 0.0);
    ASSERT_TRUE(islands.GetAllocatedObject(1)->Initialize(&timer, &image, 1));
    islands.GetAllocatedObject(1)->SetPlacement(1020.0, 0.0, 0.0);

    // This is the same offset, 4 left and 4 up, that is land on the other picture, so the missing
    // pixel data alone makes it sea.
    EXPECT_FALSE(IsOverLand(islands, -504.0, -496.0)); // no pixel data: sea
    EXPECT_TRUE(IsOverLand(islands, 1016.0, 4.0));
    // Wrapped: -1020 lies 8 units right of 1020 across the edge (transparent
    // half); 1017 unwrapped 3 units left of it is on the opaque quadrant.
    EXPECT_FALSE(IsOverLand(islands, -1020.0, 4.0));
    // The island now sits on the other side of the edge: 1022 wraps to -1026, which is 4 left of
    // -1022 and so opaque.
    islands.GetAllocatedObject(1)->SetPlacement(-1022.0, 0.0, 0.0);
    EXPECT_TRUE(IsOverLand(islands, 1022.0, 4.0));
    // Beyond the half extent in one axis: not covered.
    EXPECT_FALSE(IsOverLand(islands, -1022.0, 40.0));
}

TEST_F(SceneryTest, CloudDriftsAcrossTheEdgeAtFlyingAltitudeWithAShadow)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 8000, 8, 8, 1));
    VideoTimer timer = FixedTimer();
    CloudList clouds;
    ASSERT_TRUE(clouds.Allocate(30));
    ASSERT_TRUE(clouds.Initialize());
    // The slots are taken by index and not through an add call, so the number in use is set by
    // hand.
    clouds.SetNumberObjects(30);
    for (std::uint16_t i = 0; i < 30; ++i)
        ASSERT_TRUE(clouds.GetAllocatedObject(i)->Initialize(&timer, &image));
    Cloud& cloud = *clouds.GetAllocatedObject(0);
    EXPECT_DOUBLE_EQ(cloud.GetAltitude(), 32.0);
    EXPECT_FALSE(cloud.IsGrounded());
    cloud.SetPlacement(1023.0, 0.0, 0.0);
    cloud.SetSpeedAndHeading(20.0, 1.570796327);
    for (int i = 0; i < 10; ++i) {
        timer.Update();
        clouds.Update();
    }
    // Ten steps at 20 units per second make 2 units: 1023 becomes 1025, which folds to -1023.
    EXPECT_NEAR(cloud.GetX(), 1023.0 + 2.0 - 2048.0, 1e-3);
    // Crossing the edge must not remove a cloud from the pool.
    EXPECT_EQ(clouds.GetNumberObjects(), 30);

    // Cloud and shadow both reach the screen: the shadow lies 32 right, 32 down.
    WorldView view;
    view.SetHalfSize(240.0, 240.0);
    // Drawing goes through the bound view, so this has to precede the DrawShadow calls.
    clouds.BindView(view);
    cloud.SetPlacement(0.0, 0.0, 0.0);
    glClear(GL_COLOR_BUFFER_BIT);
    cloud.DrawShadow();
    // Screen position of the cloud's centre, from which both pixel reads are measured.
    double sx = 0.0, sy = 0.0;
    view.WorldToScreen(0.0, 0.0, sx, sy);
    unsigned char rgba[4] = {};
    // The shadow darkens: drawn over white it must leave grey.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    cloud.DrawShadow();
    // Screen y grows upwards here, so 32 down is sy - 32.
    GlTestContext::ReadPixel(static_cast<int>(sx + 32.0), static_cast<int>(sy - 32.0), rgba);
    EXPECT_LT(rgba[0], 200);
    // The picture is 8 pixels wide and the shadow 32 away, so the place of the cloud itself must
    // still be white.
    GlTestContext::ReadPixel(static_cast<int>(sx), static_cast<int>(sy), rgba);
    EXPECT_EQ(rgba[0], 255);
    // The clear colour is kept by the GL context until it is changed, so it goes back to black for
    // later drawing.
    glClearColor(0, 0, 0, 1);
}

TEST_F(SceneryTest, WavesLoopAndANullImageLeavesAWaveAsItWas)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 9000, 4, 4, 4));
    VideoTimer timer = FixedTimer();
    WaveList waves;
    ASSERT_TRUE(waves.Allocate(30));
    ASSERT_TRUE(waves.Initialize());
    Wave& wave = *waves.GetAllocatedObject(0);
    ASSERT_TRUE(wave.Initialize(&timer, &image));
    // A start without an image is refused as a whole: the position stays at 0 as well.
    wave.Start(nullptr, 5.0, 6.0, 0.0, 12.0, 1.0);
    EXPECT_FALSE(wave.IsPlaying());
    EXPECT_DOUBLE_EQ(wave.GetX(), 0.0);
    wave.Start(&image, 5.0, 6.0, 0.25, 12.0, 3.5);
    waves.SetNumberObjects(1);
    EXPECT_DOUBLE_EQ(wave.GetX(), 5.0);
    EXPECT_DOUBLE_EQ(wave.GetAngle(), 0.25);
    // Ten seconds at 12 frames a second run through the four frames about 30 times. Starting at
    // 3.5, the first wrap comes within five steps.
    for (int i = 0; i < 1000; ++i) {
        timer.Update();
        waves.Update();
    }
    EXPECT_TRUE(wave.IsActive());
    EXPECT_TRUE(wave.IsPlaying());
    EXPECT_LT(wave.GetFrame(), 4);
    // Cleared by the pool's Initialize at the next level.
    ASSERT_TRUE(waves.Initialize());
    EXPECT_FALSE(wave.IsActive());
}

TEST_F(SceneryTest, BurnMarkShownAtTenSecondsAndGoneTheStepAfter)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 7500, 8, 8, 1));
    // The clock is a sum of 0.01 s steps, whose rounding puts the step 10 s
    // after a start a hair above or below it, depending on the start step.
    for (int startStep : {0, 1, 37, 300, 722, 723, 999, 1234, 4321, 6000, 9001, 12345, 20000, 30000, 60000}) {
        // Names the start step in any failure of this round.
        SCOPED_TRACE(startStep);
        VideoTimer timer = FixedTimer();
        Steps(timer, startStep);
        BurnMarkList marks;
        ASSERT_TRUE(marks.Allocate(100));
        ASSERT_TRUE(marks.Initialize());
        BurnMark* mark = marks.AddBurnMark();
        ASSERT_NE(mark, nullptr);
        // A refused start leaves the mark inactive but still handed out, so the same node is
        // started properly below.
        EXPECT_FALSE(mark->Start(nullptr, &image));
        EXPECT_FALSE(mark->IsActive());
        ASSERT_TRUE(mark->Start(&timer, &image));
        mark->SetPlacement(10.0, 20.0, 1.0);
        EXPECT_DOUBLE_EQ(mark->GetBirthTime(), timer.GetCurrentTime());
        // 1000 steps are nominally 10 s. The mark must survive this step for every start,
        // whichever side of 10 the rounded difference falls, and must go in step 1001.
        for (int i = 0; i < 1000; ++i) {
            timer.Update();
            marks.Update();
        }
        EXPECT_TRUE(mark->IsActive());
        EXPECT_EQ(marks.GetNumberObjects(), 1);
        timer.Update();
        marks.Update();
        EXPECT_FALSE(mark->IsActive());
        // The ended mark has also left the pool's count.
        EXPECT_EQ(marks.GetNumberObjects(), 0);
    }
}

TEST_F(SceneryTest, BurnMarkPoolGivesOutAHundredNodes)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 7500, 8, 8, 1));
    VideoTimer timer = FixedTimer();
    BurnMarkList marks;
    ASSERT_TRUE(marks.Allocate(100));
    ASSERT_TRUE(marks.Initialize());
    // The clock stands still and the pool is not updated, so no mark can expire and free a node
    // while the hundred are taken.
    for (int i = 0; i < 100; ++i) {
        BurnMark* mark = marks.AddBurnMark();
        ASSERT_NE(mark, nullptr) << i;
        ASSERT_TRUE(mark->Start(&timer, &image));
    }
    // An exhausted pool answers with null and does not reuse the oldest mark, so callers must
    // check the result.
    EXPECT_EQ(marks.AddBurnMark(), nullptr);
}
