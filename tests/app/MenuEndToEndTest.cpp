// The title in full screen on the 1280 x 1024 X server: the 640 x 480 picture
// is letterboxed into 1280 x 960 with 32-pixel black bars above and below. A
// click in a bar does nothing; a click where "Play" lies starts a game.
#include "support/Files.h"
#include "support/GameFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Last: it brings in Xlib, whose short macro names (None, Bool) clash.
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
// The sea of the play area, drawn flat: on screen only once a game runs.
constexpr std::uint8_t kSeaR = 0, kSeaG = 0, kSeaB = 66;

// The menus read the button once a frame, and a loaded machine draws a frame
// in well over a quarter of a second: the press lasts a second and a half so
// that at least one frame sees it down and the next one sees it up.
void Click(const std::string& display, const std::string& window, int x, int y)
{
    XdoTool(display, "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    Pause(1000);
    XdoTool(display, "mousedown 1");
    Pause(1500);
    XdoTool(display, "mouseup 1");
}

TEST(MenuEndToEndTest, InFullScreenAClickOnPlayStartsAGameAndAClickInABlackBarDoesNothing)
{
    if (Shell("command -v Xvfb").empty() || Shell("command -v xdotool").empty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
    XServer server;
    ASSERT_TRUE(server.Ok()) << "no X server";
    Xlib x(server.Display());
    ASSERT_TRUE(x.Ok());
    TempDir dir;
    CopyGameFolder(dir.Path());
    fs::remove(dir.Path() / "LogFile.txt");
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(1280, 1024, 1, 1));

    Child game(dir.Path(), server.Display());
    ASSERT_TRUE(game.Started());
    const unsigned long window = FindWindow(server.Display(), game.Pid(), 60);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Focus(x, window));
    const std::string id = std::to_string(window);
    // The title is up once the middle of the picture is no longer black.
    bool up = false;
    for (int i = 0; i < 300 && !up; ++i) {
        Pause(100);
        up = x.CountPixels(window, 600, 400, 16, 16, 0, 0, 0) == 0;
    }
    ASSERT_TRUE(up) << "the title never showed";
    Pause(1500); // the fade-in
    const long seaBefore = x.CountPixels(window, 40, 100, 900, 800, kSeaR, kSeaG, kSeaB);
    EXPECT_EQ(seaBefore, 0);

    // "Play" is at 40..132 x 280..312 of the picture: 2 x that, 32 down.
    Click(server.Display(), id, 172, 10);
    Pause(2500);
    EXPECT_EQ(x.CountPixels(window, 40, 100, 900, 800, kSeaR, kSeaG, kSeaB), 0) << "a click in the bar started a game";

    Click(server.Display(), id, 172, 32 + 2 * 296);
    // The mission briefing comes first: Return plays, once it has faded in
    // (and again every four seconds, should one press land in a fade). Each
    // press is held a second, for the same reason as the click's.
    long sea = 0;
    for (int i = 0; i < 1200 && sea < 10000; ++i) {
        if (i % 40 == 29) {
            ASSERT_TRUE(Keys(x, window, "keydown Return"));
        } else if (i % 40 == 39) {
            XdoTool(server.Display(), "keyup Return");
        }
        Pause(100);
        sea = x.CountPixels(window, 40, 100, 900, 800, kSeaR, kSeaG, kSeaB);
    }
    XdoTool(server.Display(), "keyup Return");
    EXPECT_GE(sea, 10000) << "no game started";

    ASSERT_TRUE(x.SendDeleteWindow(window));
    EXPECT_EQ(game.Wait(120), 0);
    const std::string log = ReadText(dir.Path() / "LogFile.txt");
    EXPECT_NE(log.find("Starting a new game."), std::string::npos);
    EXPECT_NE(log.find("Finished Program Normally"), std::string::npos);
}
} // namespace
