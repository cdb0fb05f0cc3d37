#include "menus/CMenuEngine.h"

#include "engine/GlobalObjects.h"
#include "platform/Random.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {
std::int32_t Pack(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(x & 0xFFFF));
}
} // namespace

TEST(CMenuEngineTest, MousePositionsScaleFromTheViewToTheLayout)
{
    struct Row {
        int viewW, viewH, x, y, mx, my;
    };
    const Row rows[] = {
        {640, 480, 17, 33, 17, 33}, {1280, 960, 639, 479, 319, 239}, {800, 600, 799, 599, 639, 479},
        {1024, 768, 3, 3, 1, 1},    {640, 480, -5, -7, -5, -7},
    };
    SavedPlatformState platform; // the global window's size
    CMenuEngine menu;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.viewW << "x" << r.viewH << " at " << r.x << "," << r.y);
        g_Window.ResizeWindow(r.viewW, r.viewH);
        menu.OnMouseMove(Pack(r.x, r.y));
        EXPECT_EQ(menu.GetMouseX(), r.mx);
        EXPECT_EQ(menu.GetMouseY(), r.my);
    }
}

TEST(CMenuEngineTest, InMenuByteAndIdleTimer)
{
    CMenuEngine menu;
    EXPECT_FALSE(menu.IsInMenu());
    EXPECT_EQ(menu.GetLastActivityTime(), 0);
    std::time_t before = std::time(nullptr);
    menu.ResetIdleTimer();
    EXPECT_GE(menu.GetLastActivityTime(), before);
    menu.LeaveMenu();
    EXPECT_FALSE(menu.IsInMenu());
}

TEST(CMenuEngineTest, TheBriefingStandInPlaysOnLeavesTheSeedAndPutsTheTimerInRealTime)
{
    SavedPlatformState platform; // the frame timer and the shared seed
    Random::SetSharedSeed(777);
    g_VideoTimer.Init(VideoTimer::FixedStep);
    for (int i = 0; i < 50; ++i)
        g_VideoTimer.Update();
    CMenuEngine menu;
    EXPECT_FALSE(menu.GetGameScreens().missionBriefing());
    menu.GetGameScreens().leaveMenu();
    EXPECT_FALSE(menu.IsInMenu());
    EXPECT_EQ(Random::GetSharedSeed(), 777);
    EXPECT_EQ(g_VideoTimer.GetMode(), VideoTimer::RealTime);
}
