#include "platform/WorldView.h"

#include <gtest/gtest.h>

namespace {

struct Image {
    double radius;
    double GetRadius() const { return radius; }
};

// A 480 x 480 view centred at (cx, cy).
WorldView PlayView(double cx, double cy)
{
    WorldView view;
    view.SetHalfSize(240.0, 240.0);
    view.SetCenter(cx, cy);
    return view;
}

} // namespace

TEST(WorldViewTest, StartsAtTheOriginWithNoSize)
{
    const WorldView view;
    EXPECT_EQ(view.GetCenterX(), 0.0);
    EXPECT_EQ(view.GetCenterY(), 0.0);
    EXPECT_EQ(view.GetHalfWidth(), 0.0);
    EXPECT_EQ(view.GetHalfHeight(), 0.0);
}

TEST(WorldViewTest, TwoViewsDoNotShareState)
{
    WorldView a = PlayView(0.0, 0.0);
    WorldView b;
    a.SetCenter(12.0, -7.0);
    b.SetHalfSize(100.0, 50.0);
    EXPECT_EQ(a.GetCenterX(), 12.0);
    EXPECT_EQ(a.GetCenterY(), -7.0);
    EXPECT_EQ(a.GetHalfWidth(), 240.0);
    EXPECT_EQ(a.GetHalfHeight(), 240.0);
    EXPECT_EQ(b.GetCenterX(), 0.0);
    EXPECT_EQ(b.GetCenterY(), 0.0);
    EXPECT_EQ(b.GetHalfWidth(), 100.0);
    EXPECT_EQ(b.GetHalfHeight(), 50.0);

    // The same world point lands where each view puts it.
    double ax = 0, ay = 0, bx = 0, by = 0;
    a.WorldToScreen(20.0, 3.0, ax, ay);
    b.WorldToScreen(20.0, 3.0, bx, by);
    EXPECT_EQ(ax, 248.0);
    EXPECT_EQ(ay, 250.0);
    EXPECT_EQ(bx, 120.0);
    EXPECT_EQ(by, 53.0);
}

TEST(WorldViewTest, HalfSizeSetsTheCorner)
{
    WorldView view;
    view.SetCenter(10.0, 20.0);
    view.SetHalfSize(100.0, 50.0);
    double sx = 0, sy = 0;
    view.WorldToScreen(10.0, 20.0, sx, sy);
    EXPECT_EQ(sx, 100.0);
    EXPECT_EQ(sy, 50.0);
}

TEST(WorldViewTest, WorldToScreenPicksTheNearestCopy)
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
        const WorldView view = PlayView(c.cx, c.cy);
        double sx = 0, sy = 0;
        view.WorldToScreen(c.x, c.y, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.cx << "," << c.cy << " " << c.x << "," << c.y;
        EXPECT_EQ(sy, c.sy) << c.cx << "," << c.cy << " " << c.x << "," << c.y;
    }
}

TEST(WorldViewTest, MarginMappingUsesRadiusAndShadowOffset)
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
        const WorldView view = PlayView(c.cx, c.cy);
        Image image{c.radius};
        double sx = 0, sy = 0;
        view.WorldToScreenWithMargin(&image, c.x, c.y, sx, sy, c.offset);
        EXPECT_EQ(sx, c.sx) << c.cx << "," << c.cy << " r " << c.radius << " o " << c.offset;
        EXPECT_EQ(sy, c.sy) << c.cx << "," << c.cy << " r " << c.radius << " o " << c.offset;
        double rx = 0, ry = 0;
        view.WorldToScreenWithRadius(c.radius, c.x, c.y, rx, ry, c.offset);
        EXPECT_EQ(rx, sx);
        EXPECT_EQ(ry, sy);
    }
    // No image counts as radius 0.
    const WorldView view = PlayView(1000.0, 0.0);
    double sx = 0, sy = 0;
    view.WorldToScreenWithMargin(static_cast<Image*>(nullptr), -800.0, 0.0, sx, sy, 0.0);
    EXPECT_EQ(sx, -1560.0);
}
