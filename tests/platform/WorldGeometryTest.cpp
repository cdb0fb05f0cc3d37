#include "platform/WorldGeometry.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(WorldGeometryTest, FoldTable)
{
    struct Case {
        double d, folded;
    };
    const Case cases[] = {
        {0.0, 0.0},        {1024.0, 1024.0},   {-1024.0, -1024.0}, {1024.5, -1023.5},
        {-1024.5, 1023.5}, {2000.0, -48.0},    {-2000.0, 48.0},    {3072.0, 1024.0},
        {-3071.0, -1023.0}, {500.25, 500.25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldGeometry::Fold(c.d), c.folded) << c.d;
        EXPECT_EQ(WorldGeometry::WrappedDeltaX(0.0, c.d), c.folded) << c.d;
        EXPECT_EQ(WorldGeometry::WrappedDeltaY(0.0, c.d), c.folded) << c.d;
        EXPECT_EQ(WorldGeometry::WrapAdd(0.0, c.d), c.folded) << c.d;
    }
    // The delta is from a to b.
    EXPECT_EQ(WorldGeometry::WrappedDeltaX(1000.0, -1000.0), 48.0);
    EXPECT_EQ(WorldGeometry::WrappedDeltaY(-1000.0, 1000.0), -48.0);
    EXPECT_EQ(WorldGeometry::WrapAdd(1020.0, 10.0), -1018.0);
}

TEST(WorldGeometryTest, DistanceAndBoxTable)
{
    struct Case {
        double x1, y1, x2, y2;
        double distanceSquared;
        double boxRadius;
        bool inBox;
    };
    const Case cases[] = {
        {1000.0, 0.0, -1000.0, 0.0, 2304.0, 48.0, true},
        {1000.0, 0.0, -1000.0, 0.0, 2304.0, 47.9, false},
        {0.0, 1000.0, 0.0, -1000.0, 2304.0, 48.0, true},
        {10.0, 20.0, 13.0, 24.0, 25.0, 4.0, true},
        {10.0, 20.0, 13.0, 24.0, 25.0, 3.5, false},
        {-1020.0, -1020.0, 1020.0, 1020.0, 128.0, 8.0, true},
        {0.0, 0.0, 1024.0, 0.0, 1048576.0, 1024.0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldGeometry::WrappedDistanceSquared(c.x1, c.y1, c.x2, c.y2), c.distanceSquared);
        EXPECT_EQ(WorldGeometry::WithinWrappedBox(c.x1, c.y1, c.x2, c.y2, c.boxRadius), c.inBox)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " r " << c.boxRadius;
    }
}

TEST(WorldGeometryTest, DirectionOf)
{
    const double q = WorldGeometry::QuarterTurn;
    EXPECT_EQ(WorldGeometry::DirectionOf(0.0, 1.0), q);                            // along +x
    EXPECT_NEAR(WorldGeometry::DirectionOf(1.0, 0.0), 2.05e-10, 1e-11);            // along +y
    EXPECT_EQ(WorldGeometry::DirectionOf(-1.0, 0.0), q + std::numbers::pi / 2.0);  // along -y
    EXPECT_EQ(WorldGeometry::DirectionOf(0.0, -1.0), q - std::numbers::pi);        // along -x
    EXPECT_EQ(WorldGeometry::DirectionOf(3.0, 3.0), q - std::numbers::pi / 4.0);   // clockwise from +y
    EXPECT_EQ(WorldGeometry::DirectionOf(-0.0, -1.0), q + std::numbers::pi);       // not folded
}

class ViewMappingTest : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed and the play view go back as they were
    void SetUp() override { WorldGeometry::SetViewHalfSize(240.0, 240.0); }
    void TearDown() override { WorldGeometry::SetViewCenter(0.0, 0.0); }

    struct Image {
        double radius;
        double GetRadius() const { return radius; }
    };
};

TEST_F(ViewMappingTest, ViewStateIsShared)
{
    WorldGeometry a;
    a.SetViewCenter(12.0, -7.0);
    WorldGeometry b;
    EXPECT_EQ(b.GetViewCenterX(), 12.0);
    EXPECT_EQ(b.GetViewCenterY(), -7.0);
    EXPECT_EQ(b.GetViewHalfWidth(), 240.0);
}

TEST_F(ViewMappingTest, WorldToScreenPicksTheNearestCopy)
{
    struct Case {
        double cx, cy, x, y, sx, sy;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, 240.0, 240.0},
        {0.0, 0.0, -240.0, 240.0, 0.0, 480.0},
        {1000.0, 0.0, -1000.0, 0.0, 288.0, 240.0},   // the copy at 1048
        {1000.0, 0.0, -807.0, 0.0, -1567.0, 240.0},  // x keeps a one-unit margin
        {1000.0, 0.0, -807.5, 0.0, 480.5, 240.0},
        {-1000.0, 0.0, 1000.0, 0.0, 192.0, 240.0},   // the copy at -1048
        {0.0, 1000.0, 0.0, -808.0, 240.0, -1568.0},  // y has no margin
        {0.0, 1000.0, 0.0, -808.5, 240.0, 479.5},
        {0.0, -1000.0, 0.0, 1000.0, 240.0, 192.0},
    };
    for (const Case& c : cases) {
        WorldGeometry::SetViewCenter(c.cx, c.cy);
        double sx = 0, sy = 0;
        WorldGeometry::WorldToScreen(c.x, c.y, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.cx << "," << c.cy << " " << c.x << "," << c.y;
        EXPECT_EQ(sy, c.sy) << c.cx << "," << c.cy << " " << c.x << "," << c.y;
    }
}

TEST_F(ViewMappingTest, MarginMappingUsesRadiusAndShadowOffset)
{
    struct Case {
        double cx, cy, radius, offset, x, y, sx, sy;
    };
    const Case cases[] = {
        {1000.0, 0.0, 10.0, 0.0, -1000.0, 0.0, 288.0, 240.0},
        {1000.0, 0.0, 10.0, 0.0, -800.0, 0.0, 488.0, 240.0},    // radius widens the copy to the right
        {1000.0, 0.0, 0.0, 0.0, -800.0, 0.0, -1560.0, 240.0},
        {1000.0, 0.0, 0.0, 50.0, -800.0, 0.0, -1560.0, 240.0},  // offset not in that x test
        {-1000.0, 0.0, 4.0, 5.0, 800.0, 0.0, -8.0, 240.0},      // offset in the x test of the left copy
        {-1000.0, 0.0, 4.0, 0.0, 800.0, 0.0, 2040.0, 240.0},
        {0.0, 1000.0, 0.0, 10.0, 0.0, -800.0, 240.0, 488.0},    // offset in the y test of the upper copy
        {0.0, 1000.0, 0.0, 5.0, 0.0, -800.0, 240.0, -1560.0},
        {0.0, -1000.0, 9.0, 0.0, 0.0, 800.0, 240.0, -8.0},      // radius only in the y test of the lower copy
        {0.0, -1000.0, 8.0, 100.0, 0.0, 800.0, 240.0, 2040.0},
    };
    for (const Case& c : cases) {
        WorldGeometry::SetViewCenter(c.cx, c.cy);
        Image image{c.radius};
        double sx = 0, sy = 0;
        WorldGeometry::WorldToScreenWithMargin(&image, c.x, c.y, sx, sy, c.offset);
        EXPECT_EQ(sx, c.sx) << c.cx << "," << c.cy << " r " << c.radius << " o " << c.offset;
        EXPECT_EQ(sy, c.sy) << c.cx << "," << c.cy << " r " << c.radius << " o " << c.offset;
    }
    // No image counts as radius 0.
    WorldGeometry::SetViewCenter(1000.0, 0.0);
    double sx = 0, sy = 0;
    WorldGeometry::WorldToScreenWithMargin(static_cast<Image*>(nullptr), -800.0, 0.0, sx, sy, 0.0);
    EXPECT_EQ(sx, -1560.0);
}

TEST_F(ViewMappingTest, IsOnScreenIsStrict)
{
    EXPECT_TRUE(WorldGeometry::IsOnScreen(240.0, 240.0, 0.0));
    EXPECT_TRUE(WorldGeometry::IsOnScreen(-9.0, 100.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(-10.0, 100.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(490.0, 100.0, 10.0));
    EXPECT_TRUE(WorldGeometry::IsOnScreen(489.0, 100.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(100.0, -10.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(100.0, 490.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(0.0, 0.0, 0.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(480.0, 479.0, 0.0));
}
