// The real program on its own X server, whose buffer swap does not wait for
// the display: the title screen left alone draws at the display's refresh
// (60 Hz, which the server does not report) and waits out the rest of every
// frame, instead of drawing as fast as the processor allows on several cores.
#include "support/Files.h"
#include "support/GameFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Last: it brings in Xlib, whose short macro names (None, Bool) clash.
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {
// The processor time the process (all its threads) has used, in seconds; -1
// when it cannot be read.
double ProcessorSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces: the fields are counted from
    // the last ')'. utime and stime are fields 14 and 15.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    long long user = 0, system = 0;
    if (!(fields >> user >> system))
        return -1.0;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

TEST(FramePacingEndToEndTest, TheTitleLeftAloneDrawsAtTheRefreshNotOnEveryCore)
{
    if (Shell("command -v Xvfb").empty() || Shell("command -v xdotool").empty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
    XServer server;
    ASSERT_TRUE(server.Ok()) << "no X server";
    TempDir dir;
    CopyGameFolder(dir.Path());
    fs::remove(dir.Path() / "LogFile.txt");
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", Prefs(640, 480, 0, 1));

    Child game(dir.Path(), server.Display());
    ASSERT_TRUE(game.Started());
    ASSERT_NE(FindWindow(server.Display(), game.Pid(), 60), 0u);
    // The title loop has begun once its entry line is in the log (written
    // out every frame); then its fade-in.
    bool title = false;
    for (int i = 0; i < 600 && !title; ++i) {
        Pause(100);
        title = ReadText(dir.Path() / "LogFile.txt").find("CMenuEngine::GameInterfaceScreen") != std::string::npos;
    }
    ASSERT_TRUE(title) << "the title never came up";
    Pause(2000);

    const double cpuBefore = ProcessorSeconds(game.Pid());
    const double wallBefore = WallSeconds();
    Pause(10000);
    const double cpuAfter = ProcessorSeconds(game.Pid());
    const double wallAfter = WallSeconds();
    ASSERT_GE(cpuBefore, 0.0);
    ASSERT_GE(cpuAfter, 0.0);
    const double cores = (cpuAfter - cpuBefore) / (wallAfter - wallBefore);
    RecordProperty("cores", std::to_string(cores));
    // Unpaced, the title took 3.5 to 4.2 cores of the test machine (350 to
    // 430 frames a second). Paced, about 0.8: the software renderer spends
    // some 13 ms of processor time (over its threads) on each title frame,
    // mostly on the title characters and the sky, 60 times a second.
    EXPECT_LT(cores, 1.5) << "the idle title used " << cores << " cores";

    Xlib x(server.Display());
    ASSERT_TRUE(x.Ok());
    const unsigned long window = FindWindow(server.Display(), game.Pid(), 10);
    ASSERT_TRUE(x.SendDeleteWindow(window));
    EXPECT_EQ(game.Wait(120), 0);
}
