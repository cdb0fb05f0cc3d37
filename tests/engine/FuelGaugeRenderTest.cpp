// The fuel needle on the side panel as the render pass draws it: it turns
// about (559, 303) from straight up at full through the left to straight down
// at empty, and shows over the whole sweep, below half fuel too.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "support/GlTestContext.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Pixel {
    int r, g, b;
};

Pixel ReadAt(int x, int y)
{
    unsigned char rgba[4] = {};
    GlTestContext::ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// The needle's orange: strong red, some green, little blue.
bool NeedleAround(int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Pixel p = ReadAt(x + dx, y + dy);
            if (p.r >= 170 && p.g >= 40 && p.g <= 150 && p.b <= 90 && p.r > p.g + 60)
                return true;
        }
    return false;
}

class FuelGaugeRenderTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        g_Window.ResizeWindow(640, 480);
        Objects().general.SetLevel(0);
        Random::SetSharedSeed(2024);
        Globals().InitializeNewGame();
        ASSERT_TRUE(TestGame::StartLevel(true));
        ASSERT_TRUE(Globals().InitializeBarCharts());
        Engine().UpdateTick();
    }

    // A point on the needle at fuel share f, 24 units out from its pivot.
    static void OnNeedle(double f, int& x, int& y)
    {
        const double a = (1.0 - f) * 3.141592654;
        x = static_cast<int>(std::lround(559.0 - 24.0 * std::sin(a)));
        y = static_cast<int>(std::lround(303.0 + 24.0 * std::cos(a)));
    }

    static void DrawWithFuel(double fuel)
    {
        Objects().world.playerShip.SetFuel(fuel);
        Engine().DrawGameScreenFrame();
        Engine().RenderFrame();
    }
};

} // namespace

TEST_F(FuelGaugeRenderTest, TheNeedleShowsOverItsWholeSweepFromFullToEmpty)
{
    // Each share against one whose needle lies elsewhere, so what is seen is
    // the needle and not something of that colour under it.
    struct Case {
        double fuel, other;
    };
    const Case cases[] = {{100.0, 0.0}, {75.0, 25.0}, {50.0, 100.0}, {25.0, 75.0}, {10.0, 60.0}, {0.0, 100.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        int x = 0, y = 0;
        OnNeedle(c.fuel / 100.0, x, y);
        DrawWithFuel(c.fuel);
        EXPECT_TRUE(NeedleAround(x, y)) << "no needle at " << x << "," << y;
        DrawWithFuel(c.other);
        EXPECT_FALSE(NeedleAround(x, y)) << "needle colour at " << x << "," << y << " without the needle there";
    }
}
