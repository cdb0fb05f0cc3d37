/*
 * Runs the pause screen as one blocking call and steers it from inside, through a script or a
 * frame hook that presses keys and buttons at chosen frames. The return value tells an abort from
 * a resumed or quit game, and the game-in-progress flag and pixels of the picture are checked with
 * it. The hooks also advance the test's clock by one frame time, which the fades need to move on.
 * The window and the random seed are global, so the fixture sets both before a test.
 */
#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

namespace {
using screens::ScreenScript;

// Button centres: "Hide Game", "Abort Game", "Play !".
constexpr int kHideX = 54, kAbortX = 320, kPlayX = 586, kButtonY = 456;

class PauseTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        // At 640 x 480 the view has the size of the layout, so the button centres above serve
        // unscaled as mouse positions.
        g_Window.ResizeWindow(640, 480);
        m_gameEngine.SetGameInProgress(true);
        Random::SetSharedSeed(5);
    }
    void TearDown() override
    {
        g_Window.SetMouseButtonDown(false);
        MenuTestWorld::TearDown();
    }
};
} // namespace

TEST_F(PauseTest, PlayGoesOnAbortEndsTheGameAndEscapeDoesNothing)
{
    struct Row {
        const char* way;
        bool abort;
    };
    for (const Row r : {Row{"Return", false}, Row{"click Play", false}, Row{"click Abort", true}}) {
        SCOPED_TRACE(r.way);
        m_gameEngine.SetGameInProgress(true);
        auto menu = MakeMenu();
        ScreenScript script(*menu, kFrameTime, &Advance);
        screens::Rgb sky, face;
        bool captionWhite = false;
        script.At(1, [&] {
            sky = screens::Probe(320, 120);
            face = screens::Probe(kPlayX - 40, kButtonY);
            captionWhite = screens::RowHasWhite(240, 240, 400);
        });
        // Seven frames lie between Escape and the way out at 10, so a pause ended by Escape shows
        // as a settled frame count below 10.
        script.KeyAt(3, 0x01); // Escape: nothing on this screen
        if (std::string(r.way) == "Return")
            script.KeyAt(10, 0x1C);
        else
            script.ClickAt(10, r.abort ? kAbortX : kPlayX, kButtonY);
        EXPECT_EQ(menu->PauseScreen(), r.abort);
        EXPECT_GE(script.SettledFrames(), 10) << "Escape ended the pause";
        EXPECT_EQ(m_gameEngine.IsGameInProgress(), !r.abort);
        EXPECT_EQ(Random::GetSharedSeed(), 5);
        // The night sky is dark, but not the black of a fade.
        EXPECT_GT(sky.Sum(), 15);
        EXPECT_GT(face.Sum(), 0);
        EXPECT_TRUE(captionWhite) << "no \"Game Paused\"";
    }
}

namespace {
// Only queues the event: a press and a release pushed together keep their order and change nothing
// until the window pumps them.
void PushButton(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}
} // namespace

TEST_F(PauseTest, HideGameBlackensUntilAClickAndComesBackOnlyOnceItIsReleased)
{
    auto menu = MakeMenu();
    // While hideFrame is -1 the comparisons below match frames 199, 201 and 204, so Return is
    // tapped and the pause ends even if the hide never starts; the check of pushed then fails.
    int frame = 0, hideFrame = -1;
    bool pushed = false, downWhenBack = false;
    screens::Rgb back;
    menu->SetFrameHook([&] {
        ++frame;
        Advance(kFrameTime);
        if (frame == 40)
            menu->OnMouseMove(screens::Pack(kHideX, kButtonY));
        if (frame == 42)
            FakeMenuInput::Buttons(true);
        if (frame == 44)
            FakeMenuInput::Buttons(false);
        // A fade-out after the click on "Hide Game" is the sign that the hide began. The pushed
        // flag keeps a later fade-out from queuing a second click.
        if (frame > 44 && menu->IsFadingOut() && !pushed) {
            // The pointer rests on "Abort Game"; the hide's pump finds the
            // press and then the release, with no frame in between.
            pushed = true;
            hideFrame = frame;
            menu->OnMouseMove(screens::Pack(kAbortX, kButtonY));
            PushButton(SDL_MOUSEBUTTONDOWN);
            PushButton(SDL_MOUSEBUTTONUP);
        }
        if (pushed && menu->IsFadingIn() && !downWhenBack)
            downWhenBack = g_Window.IsMouseButtonDown();
        if (frame == hideFrame + 200)
            back = screens::Probe(320, 120);
        if (frame == hideFrame + 202)
            FakeMenuInput::Key(0x1C, true);
        if (frame == hideFrame + 205)
            FakeMenuInput::Key(0x1C, false);
    });
    EXPECT_FALSE(menu->PauseScreen());
    EXPECT_TRUE(pushed);
    EXPECT_FALSE(downWhenBack) << "the screen came back with the unhiding button still down";
    EXPECT_TRUE(m_gameEngine.IsGameInProgress()) << "the unhiding click pressed a button";
    // The night sky is dark, but not the black of a fade.
    EXPECT_GT(back.Sum(), 15) << "the pause did not come back";
    // The pause has to last until Return is tapped; had the unhiding click ended it, the count
    // would stop earlier.
    EXPECT_GE(frame, hideFrame + 205);
}

TEST_F(PauseTest, AQuitDuringTheHideEndsTheWait)
{
    auto menu = MakeMenu();
    int frame = 0;
    menu->SetFrameHook([&] {
        ++frame;
        Advance(kFrameTime);
        if (frame == 40)
            menu->OnMouseMove(screens::Pack(kHideX, kButtonY));
        if (frame == 42)
            FakeMenuInput::Buttons(true);
        if (frame == 44)
            FakeMenuInput::Buttons(false);
        // Quits in the middle of the hide, with no click to follow, so PauseScreen can return only
        // by noticing the quit.
        if (frame > 44 && menu->IsFadingOut())
            menu->SetRunning(false);
    });
    EXPECT_FALSE(menu->PauseScreen());
    EXPECT_FALSE(menu->IsRunning());
    EXPECT_TRUE(m_gameEngine.IsGameInProgress());
}
