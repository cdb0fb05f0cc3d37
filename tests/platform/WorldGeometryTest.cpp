/*
 * Checks the wrapped-world arithmetic against hand-worked numbers: folding a delta, distance and
 * box tests, headings and the on-screen test. World coordinates repeat every 2048 units on both
 * axes, so a separation is taken through the nearest copy. The tables use exact comparison, which
 * works because their results are exact in binary floating point. The tests share no state and can
 * run in any order.
 */
#include "platform/WorldGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(WorldGeometryTest, FoldTable)
{
    struct Case {
        double d, folded;
    };
    // A delta of exactly 1024 or -1024 keeps its sign; only beyond that is 2048 taken off or
    // added, so 1024.5 gives -1023.5.
    const Case cases[] = {
        {0.0, 0.0},        {1024.0, 1024.0},   {-1024.0, -1024.0}, {1024.5, -1023.5},
        {-1024.5, 1023.5}, {2000.0, -48.0},    {-2000.0, 48.0},    {3072.0, 1024.0},
        {-3071.0, -1023.0}, {500.25, 500.25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldGeometry::Fold(c.d), c.folded) << c.d;
        // Starting from 0 makes the raw delta equal c.d, so one expected column serves all four
        // functions.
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
    // The box edge counts as inside, and each axis is tested alone: deltas 3 and 4 fit radius 4
    // although the distance is 5. Across the corner, 2040 folds to -8 on each axis, giving 64 + 64
    // = 128.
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
    // The y part comes first, as in atan2. The result is not exactly 0 because QuarterTurn is
    // slightly more than pi / 2.
    EXPECT_NEAR(WorldGeometry::DirectionOf(1.0, 0.0), 2.05e-10, 1e-11);            // along +y
    EXPECT_EQ(WorldGeometry::DirectionOf(-1.0, 0.0), q + std::numbers::pi / 2.0);  // along -y
    EXPECT_EQ(WorldGeometry::DirectionOf(0.0, -1.0), q - std::numbers::pi);        // along -x
    EXPECT_EQ(WorldGeometry::DirectionOf(3.0, 3.0), q - std::numbers::pi / 4.0);   // clockwise from +y
    // Negative zero makes atan2 give -pi instead of pi, so this heading is a full turn above the
    // one for 0.0.
    EXPECT_EQ(WorldGeometry::DirectionOf(-0.0, -1.0), q + std::numbers::pi);       // not folded
}

TEST(WorldGeometryTest, IsOnScreenIsStrict)
{
    EXPECT_TRUE(WorldGeometry::IsOnScreen(240.0, 240.0, 0.0));
    EXPECT_TRUE(WorldGeometry::IsOnScreen(-9.0, 100.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(-10.0, 100.0, 10.0));
    // 490 - 10 is exactly 480, and touching the edge is not enough; at 489 one unit shows.
    EXPECT_FALSE(WorldGeometry::IsOnScreen(490.0, 100.0, 10.0));
    EXPECT_TRUE(WorldGeometry::IsOnScreen(489.0, 100.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(100.0, -10.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(100.0, 490.0, 10.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(0.0, 0.0, 0.0));
    EXPECT_FALSE(WorldGeometry::IsOnScreen(480.0, 479.0, 0.0));
}
