// A running level in the game's own window, resized to another shape (as a
// window manager may do): the picture stays 4:3 between black bars, and the
// radar's, the bar charts' and the fuel gauge's scissor boxes follow the new
// view from the next frame on.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "media/Draw2D.h"
#include "platform/ErrorBox.h"
#include "platform/PendingDraws.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace TestGame;

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

Pixel BackBufferPixel(int x, int y)
{
    unsigned char rgba[4] = {};
    PendingDraws::Flush(); // the quads still waiting in the batch
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::array<GLint, 4> ScissorBox()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return box;
}

class ResizedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game's window, windowed at 640 x 480, holds the context the
        // game's pictures are loaded into.
        ASSERT_TRUE(g_Window.Init(640, 480, 32, 0));
        PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        ASSERT_TRUE(StartGlobals());
        BindKeys();
    }
    void TearDown() override
    {
        Engine().GetJournal().DiscardRecording();
        Engine().SetGameInProgress(false);
        // The textures go while the window's context is still there.
        program.reset();
        g_Window.Release();
        g_LogFile.Close();
    }

    // The first level, set up the way the level loop does short of the screens.
    void StartFirstLevel()
    {
        Engine().SetGameInProgress(true);
        StopRequested = 0;
        Objects().general.SetLevel(0);
        Random::SetSharedSeed(2024);
        Engine().SetLive(true);
        Globals().InitializeNewGame();
        ASSERT_TRUE(Globals().InitializeNewLevel());
        // Started as the level loop starts it, with the bar charts built on
        // the started state.
        Objects().world.StartLevel();
        ASSERT_TRUE(Globals().InitializeBarCharts());
        Engine().BeginLevelInput(true);
    }

    // Resizes the window and pumps until its size event has been handled.
    static void Resize(int width, int height)
    {
        SDL_SetWindowSize(g_Window.GetHWND(), width, height);
        for (int i = 0; i < 200 && g_Window.GetClientWidth() != width; ++i) {
            g_Window.PumpMessages();
            SDL_Delay(10);
        }
        ASSERT_EQ(g_Window.GetClientWidth(), width);
        ASSERT_EQ(g_Window.GetClientHeight(), height);
    }

    SavedPlatformState platform; // seed, timer, window size, stop flag
    SavedBindings bindings;
    TempDir dir;
    std::unique_ptr<TestGame::TestProgram> program = std::make_unique<TestGame::TestProgram>();
};

TEST_F(ResizedWindowTest, TheLevelStaysFourToThreeAndEveryScissorBoxFollowsTheNewView)
{
    StartFirstLevel();
    GameObjects& o = Objects();
    const Draw2D draw(o.renderer);
    // Frames at the first size.
    Engine().DrawGameScreenFrame();
    Engine().RenderFrame();

    ASSERT_NO_FATAL_FAILURE(Resize(1000, 600));
    // The 800 x 600 picture in the middle, 100-pixel bars left and right.
    const CWindow::ViewRect view = g_Window.GetViewRect();
    EXPECT_EQ(view.x, 100);
    EXPECT_EQ(view.y, 0);
    EXPECT_EQ(view.width, 800);
    EXPECT_EQ(view.height, 600);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{100, 0, 800, 600}));

    // The whole virtual screen filled: white inside the picture, black bars.
    draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    draw.SetTexturing(false);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.FillRect(0.0, 0.0, 640.0, 480.0);
    glFinish();
    EXPECT_EQ(BackBufferPixel(99, 300), (Pixel{0, 0, 0}));
    EXPECT_EQ(BackBufferPixel(100, 300), (Pixel{255, 255, 255}));
    EXPECT_EQ(BackBufferPixel(899, 300), (Pixel{255, 255, 255}));
    EXPECT_EQ(BackBufferPixel(900, 300), (Pixel{0, 0, 0}));

    // The radar square (496, 16, 128 x 128) at 1.25 window pixels a unit.
    draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    o.radar.Draw();
    glFinish();
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{100 + 620, 20, 160, 160}));
    // The player's blip in the radar's centre (560, 80) is drawn, not cut
    // away: the view square's colour does not show through it.
    EXPECT_NE(BackBufferPixel(100 + 700, 100), (Pixel{0, 0, 102}));

    // The fuel bar (492, 193, 64 x 16).
    o.fuelChart.Draw();
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{100 + 615, 241, 80, 20}));

    // A whole frame ends with the fuel gauge's needle (495, 239, 129 x 128).
    Engine().RenderFrame();
    EXPECT_EQ(ScissorBox(), (std::array<GLint, 4>{100 + 618, 298, 161, 160}));
}

} // namespace
