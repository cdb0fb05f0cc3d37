// Starts the real program in a copy of the game folder on the test's own X
// server, closes its window the way a title-bar close button does, and checks
// what it leaves behind.
#include "support/Files.h"
#include "support/GameFolder.h"
#include "support/ProcessState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

// Last: it brings in Xlib, whose short macro names (None, Bool) clash.
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
class StartupEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Shell("command -v Xvfb").empty() || Shell("command -v xdotool").empty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
        ASSERT_TRUE(server.Ok()) << "no X server";
        ASSERT_TRUE(x.Ok());
        CopyGameFolder(dir.Path());
    }
    fs::path Log() const { return dir.Path() / "LogFile.txt"; }
    // The log file on disk holds this text within the time given.
    bool LogHoldsWithin(const std::string& text, int seconds) const
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (ReadText(Log()).find(text) != std::string::npos)
                return true;
            Pause(100);
        }
        return ReadText(Log()).find(text) != std::string::npos;
    }

    const std::string& Display() const { return server.Display(); }

    TempDir dir;
    XServer server;
    Xlib x{server.Display()};
};
} // namespace

TEST_F(StartupEndToEndTest, StartsWindowedFromThePreferencesAndShutsDownWhenClosed)
{
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(640, 480, 0, 1));
    Child game(dir.Path(), Display());
    ASSERT_TRUE(game.Started());
    // The window showing up is the sign of a running start-up. A close request
    // that arrives before the title loop is kept until it gets there.
    unsigned long window = FindWindow(Display(), game.Pid(), 60);
    ASSERT_NE(window, 0u);
    std::string geometry = Geometry(Display(), window);
    EXPECT_NE(geometry.find("640x480"), std::string::npos) << geometry;

    // A second copy in the same folder ends at once and leaves the log alone.
    std::string logBefore = ReadText(Log());
    {
        Child second(dir.Path(), Display());
        EXPECT_EQ(second.Wait(60), 255);
    }
    EXPECT_EQ(ReadText(Log()).substr(0, logBefore.size()), logBefore);

    ASSERT_TRUE(x.SendDeleteWindow(window));
    EXPECT_EQ(game.Wait(120), 0);
    std::string log = ReadText(Log());
    // Had the second copy opened the log, the first one's later lines would sit
    // behind a run of zero bytes where the truncated start was.
    EXPECT_EQ(log.find('\0'), std::string::npos);
    EXPECT_LT(log.find("Function Entry: WinMain()"), 200u);
    EXPECT_NE(log.find("Booting at Width: 640"), std::string::npos);
    EXPECT_NE(log.find("Booting at Height: 480"), std::string::npos);
    EXPECT_NE(log.find("g_ProgressX = 262"), std::string::npos); // the thirteenth icon
    EXPECT_EQ(log.find("g_ProgressX = 276"), std::string::npos);
    EXPECT_NE(log.find("WM_QUIT MESSAGE"), std::string::npos);
    EXPECT_NE(log.find("Exiting Menu Look Without Error"), std::string::npos);
    EXPECT_NE(log.find("Finished Program Normally"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.Path() / "zephyrix" / "res.pref.dat"), Prefs(640, 480, 0, 1));
}

// The log of a running program is on disk within a frame of being written:
// the title screen's entry line is in the file while the title loop runs,
// with the program neither ended nor closed.
TEST_F(StartupEndToEndTest, TheLogReachesTheDiskWhileTheProgramRuns)
{
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(640, 480, 0, 1));
    Child game(dir.Path(), Display());
    ASSERT_TRUE(game.Started());
    unsigned long window = FindWindow(Display(), game.Pid(), 60);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(LogHoldsWithin("Function Entry: CMenuEngine::GameInterfaceScreen()", 60))
        << "not in the file after 60 s:\n" << ReadText(Log());
    EXPECT_EQ(game.Wait(1), -1) << "the program has ended";
    ASSERT_TRUE(x.SendDeleteWindow(window));
    EXPECT_EQ(game.Wait(120), 0);
}

// A game stopped at the title (Ctrl-Z) in a shell that then closes: the
// shell sends it SIGHUP and SIGTERM and continues it, and both signals
// arrive at once. The game ends through its normal quit all the same, with
// its log finished and the display mode written.
TEST_F(StartupEndToEndTest, AStoppedGameThatItsClosingShellHangsUpOnQuitsNormally)
{
    const fs::path prefs = dir.Path() / "zephyrix" / "res.pref.dat";
    WriteBytes(prefs, Prefs(640, 480, 0, 1));
    Child game(dir.Path(), Display());
    ASSERT_TRUE(game.Started());
    ASSERT_NE(FindWindow(Display(), game.Pid(), 60), 0u);
    ASSERT_TRUE(LogHoldsWithin("Function Entry: CMenuEngine::GameInterfaceScreen()", 60));
    // Written again only by the quit.
    fs::remove(prefs);
    ASSERT_EQ(::kill(game.Pid(), SIGSTOP), 0);
    ASSERT_TRUE(WaitUntilStopped(game.Pid(), 10000));
    ::kill(game.Pid(), SIGHUP);
    ::kill(game.Pid(), SIGTERM);
    ::kill(game.Pid(), SIGCONT);
    EXPECT_EQ(game.Wait(120), 0);
    const std::string log = ReadText(Log());
    const std::string end = "Finished Program Normally\n";
    const std::size_t at = log.rfind(end);
    ASSERT_NE(at, std::string::npos) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    // Only the entry's exit line and the blank line after it follow.
    const std::string rest = log.substr(at + end.size());
    EXPECT_NE(rest.find("Function Exit:  WinMain()"), std::string::npos) << rest;
    EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 2) << rest;
    EXPECT_EQ(ReadBytes(prefs), Prefs(640, 480, 0, 1));
}

// Started where no display is named (a console, ssh without X), with and
// without a stored mode: the game ends within seconds with 255, and the
// terminal says what failed and why, as no box can be shown.
TEST(NoDisplayEndToEndTest, TheStartEndsAtOnceWith255AndTheTerminalSaysWhy)
{
    if (fs::exists("/dev/dri"))
        GTEST_SKIP() << "SDL may find a console display here (KMS)";
    ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
    struct Row {
        const char* name;
        bool storedMode;
        const char* failure;
    };
    const Row rows[] = {
        {"the dialog asks", false, "Error: Could Not Show Setup Dialog"},
        {"a stored mode skips the dialog", true, "Error: Could Not Show Window"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        CopyGameFolder(folder.Path());
        if (row.storedMode)
            WriteBytes(folder.Path() / "zephyrix" / "res.pref.dat", Prefs(640, 480, 0, 1));
        // A start that waits unseen is stopped after a minute (124).
        const std::string status =
            Shell("cd '" + folder.Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                  "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                  "timeout 60 '" + kProgram + "' </dev/null >/dev/null 2>terminal.txt; echo $?");
        EXPECT_EQ(status, "255\n");
        const std::string terminal = ReadText(folder.Path() / "terminal.txt");
        EXPECT_NE(terminal.find("Zephyrix: Skelvane: " + std::string(row.failure) + "\n"), std::string::npos)
            << terminal;
        EXPECT_NE(terminal.find("Zephyrix: Skelvane: (no box could be shown: No display: neither DISPLAY nor "
                                "WAYLAND_DISPLAY names one, and SDL's video driver \"offscreen\" shows nothing)\n"),
                  std::string::npos)
            << terminal;
    }
}

// Long under the sanitizers (ctest's label "long").
class StartupEndToEndLongTest : public StartupEndToEndTest {};

TEST_F(StartupEndToEndLongTest, WithoutPreferencesTheDialogAsksAndReturnStartsFullScreen)
{
    Child game(dir.Path(), Display());
    ASSERT_TRUE(game.Started());
    unsigned long dialog = FindWindow(Display(), game.Pid(), 30);
    ASSERT_NE(dialog, 0u);
    EXPECT_FALSE(fs::exists(dir.Path() / "imgui.ini"));
    // The game window may reuse the dialog's id: tell them apart by size.
    const std::string dialogGeometry = Geometry(Display(), dialog);
    unsigned long window = 0;
    // A window that goes away between the search and the look (the dialog
    // as it closes) answers with no geometry at all: only one that answers,
    // at another size than the dialog's, is the game's.
    auto gameWindowUp = [&] {
        unsigned long found = FindWindow(Display(), game.Pid(), 1);
        if (found == 0)
            return false;
        const std::string geometry = Geometry(Display(), found);
        if (geometry.find("Geometry:") != std::string::npos && geometry != dialogGeometry)
            window = found;
        return window != 0;
    };
    // The dialog reads the keyboard once a frame: Return is held until the
    // game window stands in its place.
    ASSERT_TRUE(HoldKeyUntil(x, dialog, "Return", 60, gameWindowUp));
    ASSERT_NE(window, 0u);
    EXPECT_NE(Geometry(Display(), window).find("Position: 0,0"), std::string::npos) << Geometry(Display(), window);
    ASSERT_TRUE(x.SendDeleteWindow(window));
    EXPECT_EQ(game.Wait(120), 0);
    std::string log = ReadText(Log());
    EXPECT_NE(log.find("Booting at Width: 640"), std::string::npos);
    EXPECT_NE(log.find("Exiting Menu Look Without Error"), std::string::npos);
    EXPECT_NE(log.find("Finished Program Normally"), std::string::npos);
    // OK on the untouched dialog: 640 x 480 full screen, and ask again next time.
    EXPECT_EQ(ReadBytes(dir.Path() / "zephyrix" / "res.pref.dat"), Prefs(640, 480, 1, 0));
    EXPECT_FALSE(fs::exists(dir.Path() / "imgui.ini"));
}

// While the settings dialog waits, the file holds what the start wrote before
// it: here the reason a remembered size is not taken, too large for the
// test's 1280x1024 screen.
TEST_F(StartupEndToEndTest, TheLogIsOnDiskWhileTheSettingsDialogWaits)
{
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(1600, 1200, 0, 1));
    Child game(dir.Path(), Display());
    ASSERT_TRUE(game.Started());
    unsigned long dialog = FindWindow(Display(), game.Pid(), 30);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(LogHoldsWithin("The remembered size 1600 x 1200 does not fit the desktop", 10))
        << "not in the file after 10 s:\n" << ReadText(Log());
    EXPECT_EQ(game.Wait(1), -1) << "the program has ended";
    ASSERT_TRUE(HoldKeyUntil(x, dialog, "Escape", 60, [&] { return !x.IsViewableAndFocused(dialog); }));
    EXPECT_EQ(game.Wait(120), 0);
}

TEST_F(StartupEndToEndTest, EscapeOnTheDialogEndsWithoutAWindow)
{
    Child game(dir.Path(), Display());
    ASSERT_TRUE(game.Started());
    unsigned long dialog = FindWindow(Display(), game.Pid(), 30);
    ASSERT_NE(dialog, 0u);
    // Held until the dialog has gone (it reads the keyboard once a frame).
    ASSERT_TRUE(HoldKeyUntil(x, dialog, "Escape", 60, [&] { return !x.IsViewableAndFocused(dialog); }));
    EXPECT_EQ(game.Wait(120), 0);
    std::string log = ReadText(Log());
    EXPECT_NE(log.find("User Cancled"), std::string::npos);
    EXPECT_EQ(log.find("Booting at Width"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "zephyrix" / "res.pref.dat"));
}

// The whole start-up of the game objects: every constant graphic, the first
// level's images and world, the preferences, and the title loop. The first
// run in a fresh folder has no saved games to read; its shut-down writes them
// with the five high-score tables, and the second run's log has no failure
// line at all.
TEST_F(StartupEndToEndTest, StartUpLoadsEveryGraphicAndBuildsTheFirstLevelWithoutAFailureLine)
{
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(640, 480, 0, 1));
    fs::remove(dir.Path() / "zephyrix" / "save.dat");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        fs::remove(Log());
        {
            Child game(dir.Path(), Display());
            ASSERT_TRUE(game.Started());
            unsigned long window = FindWindow(Display(), game.Pid(), 60);
            ASSERT_NE(window, 0u);
            ASSERT_TRUE(x.SendDeleteWindow(window));
            EXPECT_EQ(game.Wait(60), 0);
        }
        std::string log = ReadText(Log());
        for (const char* line :
             {"Score file initialization successful.", "Sounds initialized successfully.",
              "Allocation successful for all objects.", "Object initialization successful.",
              "All graphics loading was successful.", "Picked island type", "New level initialized successfully.",
              "Success", "g_ProgressX = 248", "Exiting Menu Look Without Error", "Finished Program Normally"})
            EXPECT_NE(log.find(line), std::string::npos) << line;
        // Shut-down writes the saved games and the five high-score tables.
        EXPECT_TRUE(fs::exists(dir.Path() / "zephyrix" / "save.dat"));
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(fs::exists(dir.Path() / "zephyrix" / ("scr" + std::to_string(i) + ".dat"))) << i;
        if (run == 0) {
            EXPECT_NE(log.find("Saved games system could not be initialized."), std::string::npos);
            continue;
        }
        for (const char* bad : {"failed", "Failed", "Could Not", "Couldn't", "could not"}) {
            std::size_t at = log.find(bad);
            EXPECT_EQ(at, std::string::npos) << bad << " in:\n" << log.substr(at > 400 ? at - 400 : 0, 800);
        }
    }
}
