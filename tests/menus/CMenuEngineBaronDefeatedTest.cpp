#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"
#include "platform/ErrorBox.h"
#include "support/DrawRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BaronDefeatedTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(640, 480);
    }
    void TearDown() override
    {
        StopRequested = 0;
        MenuTestWorld::TearDown();
    }
};
} // namespace

TEST_F(BaronDefeatedTest, OkayPlaysTheClosingClipSetsTheStopAndTheBurstsComeOnTheFirstFrame)
{
    for (const bool requested : {false, true}) {
        SCOPED_TRACE(requested ? "from the title" : "after a won game");
        StopRequested = 0;
        auto menu = MakeMenu();
        menu->SetGameCompletedRequest(requested);
        DrawRecorder draws(31337);
        int firstFrameDraws = -1;
        double x0 = 0.0, y0 = 0.0;
        screens::Rgb sky, okayFace;
        int frames = 0;
        menu->SetFrameHook([&] {
            if (++frames == 1) {
                // The bursts draw y, then x, from the shared sequence.
                firstFrameDraws = draws.Count();
                x0 = menu->Orbit(0).x;
                y0 = menu->Orbit(0).y;
            }
            if (!menu->IsFadingIn() && frames > 1 && sky.Sum() == 0) {
                sky = screens::Probe(40, 200);
                okayFace = screens::Probe(548, 456);
                FakeMenuInput::Key(0x1C, true);
            }
            Advance(kFrameTime);
        });
        menu->BaronDefeatedScreen();
        FakeMenuInput::Key(0x1C, false);
        EXPECT_GE(firstFrameDraws, 6);
        // Image 0 starts on the right of the orbit, (480, 240), and moves on
        // by one frame time at a quarter turn per second... of pi/4.
        EXPECT_NEAR(x0, 480.0, 0.1);
        EXPECT_NEAR(y0, 240.0, 3.0);
        // The night sky is dark, but not the black of a fade.
        EXPECT_GT(sky.Sum(), 15);
        EXPECT_GT(okayFace.Sum(), 0);
        EXPECT_EQ(menu->GetClosingClip(), requested ? 106 : 105);
        EXPECT_EQ(StopRequested, 1);
    }
}

TEST_F(BaronDefeatedTest, AClosedWindowEndsItWithoutTheClipOrTheStop)
{
    StopRequested = 0;
    auto menu = MakeMenu();
    menu->SetFrameHook([&] {
        if (!menu->IsFadingIn())
            menu->SetRunning(false);
        Advance(kFrameTime);
    });
    menu->BaronDefeatedScreen();
    EXPECT_EQ(menu->GetClosingClip(), -1);
    EXPECT_EQ(StopRequested, 0);
}

TEST_F(BaronDefeatedTest, ASecondVisitStartsAfreshWhateverTheFirstLeftBehind)
{
    StopRequested = 0;
    auto menu = MakeMenu();
    // The first visit ends with "Okay", which plays its clip.
    int frames = 0;
    menu->SetFrameHook([&] {
        if (!menu->IsFadingIn() && ++frames == 2)
            FakeMenuInput::Key(0x1C, true);
        Advance(kFrameTime);
    });
    menu->BaronDefeatedScreen();
    FakeMenuInput::Key(0x1C, false);
    ASSERT_EQ(menu->GetClosingClip(), 105);
    StopRequested = 0;

    // The second is left by a closed window before any "Okay": it played no
    // clip, and the first visit's went with the first visit. Its orbits and
    // bursts start over as on a first visit.
    DrawRecorder draws(31337);
    int firstFrameDraws = -1;
    double x0 = 0.0;
    frames = 0;
    menu->SetFrameHook([&] {
        if (++frames == 1) {
            firstFrameDraws = draws.Count();
            x0 = menu->Orbit(0).x;
        }
        if (!menu->IsFadingIn())
            menu->SetRunning(false);
        Advance(kFrameTime);
    });
    menu->BaronDefeatedScreen();
    EXPECT_EQ(menu->GetClosingClip(), -1);
    EXPECT_EQ(StopRequested, 0);
    EXPECT_GE(firstFrameDraws, 6);
    EXPECT_NEAR(x0, 480.0, 0.1);
}
