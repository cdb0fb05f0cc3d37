// Plays the real program for a moment: Return at the title starts a live
// game, the aircraft takes off from the runway and flies out over the sea,
// the fire key is held, and closing the window ends game and program cleanly.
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
// The sea of the play area, drawn flat.
constexpr std::uint8_t kSeaR = 0, kSeaG = 0, kSeaB = 66;
// A strip beside the aircraft's place at the centre of the play area: on the
// runway it is runway, in flight it is mostly sea.
constexpr int kStripX = 205, kStripY = 150, kStripW = 10, kStripH = 180;

TEST(GameEndToEndLongTest, ReturnStartsAGameTheAircraftTakesOffFiresAndClosingEndsNormally)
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
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(640, 480, 0, 1));

    Child game(dir.Path(), server.Display());
    ASSERT_TRUE(game.Started());
    unsigned long window = FindWindow(server.Display(), game.Pid(), 60);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Focus(x, window));
    // The window maps while the start-up still draws its progress icons; the
    // title loop takes keys once it has finished: Return is pressed every two
    // seconds until the game has begun (the mission briefing takes one too).
    // A loaded machine runs the game clock slower than the real one (the
    // level loop drops its backlog), so the take-off is given three minutes.
    const long strip = static_cast<long>(kStripW) * kStripH;
    long sea = 0;
    for (int i = 0; i < 1800; ++i) {
        if (i % 20 == 0) {
            ASSERT_TRUE(Keys(x, window, "key Return"));
        }
        sea = x.CountPixels(window, kStripX, kStripY, kStripW, kStripH, kSeaR, kSeaG, kSeaB);
        ASSERT_GE(sea, 0) << "the window cannot be read";
        // Airborne and clear of the runway: the strip is mostly sea.
        if (sea * 2 > strip)
            break;
        Pause(100);
    }
    EXPECT_GT(sea * 2, strip) << "the aircraft never left the runway";

    // The fire key, held for half a second.
    ASSERT_TRUE(Keys(x, window, "keydown Control_L"));
    Pause(500);
    ASSERT_TRUE(Keys(x, window, "keyup Control_L"));
    Pause(300);

    ASSERT_TRUE(x.SendDeleteWindow(window));
    EXPECT_EQ(game.Wait(120), 0);
    std::string log = ReadText(dir.Path() / "LogFile.txt");
    for (const char* line : {"Starting new live action game immediately.", "Starting a new game.",
                             "New game ended.", "Exiting Menu Look Without Error", "Finished Program Normally"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("The level could not be set up; the game ends."), std::string::npos);
}
} // namespace
