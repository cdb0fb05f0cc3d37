#include "app/ProgramEntry.h"
#include "app/StartupPicture.h"

#include "app/GlobalObjects.h"
#include "platform/ErrorBox.h"
#include "platform/InstanceLock.h"
#include "app/SetupDialog.h"
#include "support/Files.h"
#include "support/GameWorld.h"
#include "media/Renderer.h"
#include "support/GlTestContext.h"
#include "support/FileCallHook.h"
#include "support/OffscreenWithoutDisplay.h"
#include "support/PlatformState.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_boxes;
// The log as it stood on disk when each box came up.
std::vector<std::string> g_logAtBox;
int g_dialogCalls = 0;

void RecordBox(int, const std::string& text, const char*)
{
    g_boxes.push_back(text);
    g_LogFile.FlushIfDirty();
    g_logAtBox.push_back(fs::is_regular_file("LogFile.txt") ? ReadText("LogFile.txt") : std::string());
}

int CancelDialog(DisplayModeChoice&)
{
    ++g_dialogCalls;
    return SetupDialog::Cancelled;
}

int BrokenDialog(DisplayModeChoice&)
{
    ++g_dialogCalls;
    return SetupDialog::CannotShow;
}

int AcceptWindowed(DisplayModeChoice& choice)
{
    ++g_dialogCalls;
    choice = SetupDialog::MapChoice(0, 1, true, false);
    return SetupDialog::Accepted;
}

// The global window, released when the test ends however it ends.
struct ReleaseWindowAtEnd {
    ~ReleaseWindowAtEnd() { g_Window.Release(); }
};

class ProgramEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        g_logAtBox.clear();
        g_dialogCalls = 0;
        StopRequested = 0;
        SetMessageBoxPresenter(RecordBox);
    }
    void TearDown() override { ProgramEntry::SetDialogRunner(m_runner); }
    std::string Log() const { return ReadText(dir.Path() / "LogFile.txt"); }

    // A run leaves the stop flag, the presenter and the log as they were.
    SavedPlatformState platform;
    ProgramEntry::DialogRunner m_runner = ProgramEntry::GetDialogRunner();
    TempDir dir;
};
} // namespace

TEST_F(ProgramEntryTest, ASecondCopyEndsBeforeTouchingTheLog)
{
    InstanceLock first;
    ASSERT_TRUE(first.Acquire());
    WriteText(dir.Path() / "LogFile.txt", "the first copy's log");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ProgramEntry::Run(), -1);
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log(), "the first copy's log");
    EXPECT_TRUE(g_boxes.empty());
    // One line on the terminal says why, naming the folder.
    EXPECT_EQ(terminal, "Zephyrix: Skelvane: another copy is already running in this game folder (" +
                            fs::current_path().string() + ")\n");
    first.Release();
    InstanceLock again;
    EXPECT_TRUE(again.Acquire());
}

// Where neither the game folder nor the file in it can be locked, the game
// starts all the same, and the log's first line in the entry says why.
TEST_F(ProgramEntryTest, AStartWithoutTheLockSaysWhyInTheLog)
{
    const std::string folder = fs::canonical(dir.Path()).string();
    const FileCallHook hook([&](FileCallHook::Call call, const std::string& file) {
        if (call != FileCallHook::Call::Lock)
            return 0;
        if (file == folder)
            return EBADF;
        return file == folder + "/" + InstanceLock::kFileName ? ENOLCK : 0;
    });
    ProgramEntry::SetDialogRunner(CancelDialog);
    EXPECT_EQ(ProgramEntry::Run(), 0);
    EXPECT_EQ(g_dialogCalls, 1);
    EXPECT_TRUE(g_boxes.empty());
    const std::string log = Log();
    const std::string entry = "Function Entry: WinMain()\n";
    const std::size_t at = log.find(entry);
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t next = at + entry.size();
    const std::string line = log.substr(next, log.find('\n', next) - next);
    const std::string why = ": Running unlocked, a second copy is not kept out: locking the game folder failed: Bad "
                            "file descriptor; locking .zephyrix.lock failed: No locks available";
    EXPECT_EQ(line.substr(line.size() > why.size() ? line.size() - why.size() : 0), why)
        << log;
}

TEST_F(ProgramEntryTest, ACancelledDialogEndsWithZeroAndNoBox)
{
    ProgramEntry::SetDialogRunner(CancelDialog);
    EXPECT_EQ(ProgramEntry::Run(), 0);
    EXPECT_EQ(g_dialogCalls, 1);
    EXPECT_TRUE(g_boxes.empty());
    std::string log = Log();
    EXPECT_NE(log.find("User Cancled"), std::string::npos);
    EXPECT_NE(log.find("Function Exit:  WinMain()"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "zephyrix" / "res.pref.dat"));
}

TEST_F(ProgramEntryTest, APreferenceThatAsksForTheDialogShowsIt)
{
    // Stored mode with use-default 2: the dialog is shown all the same.
    WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", {'R', 'E', 'S', 'P', 0x20, 3, 0, 0, 0x58, 2, 0, 0, 1, 2});
    ProgramEntry::SetDialogRunner(CancelDialog);
    EXPECT_EQ(ProgramEntry::Run(), 0);
    EXPECT_EQ(g_dialogCalls, 1);
    // A cancelled start writes nothing back.
    EXPECT_EQ(ReadBytes(dir.Path() / "zephyrix" / "res.pref.dat").back(), 2);
}

TEST_F(ProgramEntryTest, AStoredSizeTheDesktopCannotShowAsksAgain)
{
    // 16384 x 16384 and 1 x 1, each to be used without asking: far beyond
    // any desktop, and too small to play in. The dummy video driver's
    // desktop (1024 x 768) opens no window, so a start that skipped the
    // dialog would end at once with "Could Not Show Window".
    ScopedEnv videoDriver("SDL_VIDEODRIVER", "dummy");
    ReleaseWindowAtEnd release;
    const std::vector<std::vector<std::uint8_t>> files = {
        {'R', 'E', 'S', 'P', 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 1},
        {'R', 'E', 'S', 'P', 1, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    };
    for (const std::vector<std::uint8_t>& file : files) {
        WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", file);
        g_dialogCalls = 0;
        ProgramEntry::SetDialogRunner(CancelDialog);
        EXPECT_EQ(ProgramEntry::Run(), 0);
        EXPECT_EQ(g_dialogCalls, 1) << int(file[5]);
        EXPECT_TRUE(g_boxes.empty());
        EXPECT_EQ(ReadBytes(dir.Path() / "zephyrix" / "res.pref.dat"), file);
    }
}

TEST_F(ProgramEntryTest, ADialogThatCannotShowIsAnError)
{
    ProgramEntry::SetDialogRunner(BrokenDialog);
    EXPECT_EQ(ProgramEntry::Run(), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Error: Could Not Show Setup Dialog");
    EXPECT_EQ(StopRequested, 1);
    EXPECT_NE(Log().find(": Could Not Show Setup Dialog\n"), std::string::npos);
}

TEST_F(ProgramEntryTest, AWindowThatCannotOpenIsAnError)
{
    // The dummy video driver has no OpenGL: the window cannot be made.
    ScopedEnv videoDriver("SDL_VIDEODRIVER", "dummy");
    ReleaseWindowAtEnd release;
    ProgramEntry::SetDialogRunner(AcceptWindowed);
    EXPECT_EQ(ProgramEntry::Run(), -1);
    EXPECT_EQ(ProgramEntry::Display().screenRect.width, 640);
    EXPECT_EQ(ProgramEntry::Display().bitDepth, 32);
    EXPECT_EQ(ProgramEntry::Display().fullscreen, 0);
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_EQ(g_boxes.back(), "Error: Could Not Show Window");
    std::string log = Log();
    EXPECT_NE(log.find("Windowed Window == NULL"), std::string::npos);
    EXPECT_NE(log.find(": Could Not Show Window\n"), std::string::npos);
    EXPECT_EQ(log.find("Booting at Width"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.Path() / "zephyrix" / "res.pref.dat"));
}

// Where no display is named (a console, ssh without X), SDL falls back on
// its "offscreen" driver, which shows nothing: the settings dialog, or the
// game itself when a stored mode skips the dialog, would wait unseen for
// ever. Such a start takes the failure path of what it cannot show.
TEST_F(ProgramEntryTest, WithNoDisplayTheStartEndsOnTheFailureOfWhatItCannotShow)
{
    if (fs::exists("/dev/dri"))
        GTEST_SKIP() << "SDL may find a console display here (KMS)";
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv videoDriver("SDL_VIDEODRIVER", nullptr);
    ReleaseWindowAtEnd release;
    struct Row {
        const char* name;
        bool storedMode; // a remembered mode that skips the dialog
        const char* failure;
    };
    const Row rows[] = {
        {"the dialog asks", false, "Could Not Show Setup Dialog"},
        {"a stored mode skips the dialog", true, "Could Not Show Window"},
    };
    ProgramEntry::SetDialogRunner(nullptr); // the real dialog
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        if (row.storedMode)
            WriteBytes(folder.Path() / "zephyrix" / "res.pref.dat",
                       {'R', 'E', 'S', 'P', 0x80, 2, 0, 0, 0xe0, 1, 0, 0, 0, 1});
        g_boxes.clear();
        StopRequested = 0;
        EXPECT_EQ(ProgramEntry::Run(), -1);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0], std::string("Error: ") + row.failure);
        EXPECT_EQ(StopRequested, 1);
        const std::string log = ReadText(folder.Path() / "LogFile.txt");
        EXPECT_NE(log.find(": Could not start the video: No display: neither DISPLAY nor WAYLAND_DISPLAY names one, "
                           "and SDL's video driver \"offscreen\" shows nothing\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(std::string(": ") + row.failure + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Booting at Width"), std::string::npos);
        EXPECT_EQ(g_Window.GetHWND(), nullptr);
        // The stored mode is left as it was; nothing else is written.
        EXPECT_EQ(fs::exists(folder.Path() / "zephyrix" / "res.pref.dat"), row.storedMode);
    }
}

TEST(ProgressIconGlTest, IconsStandInARowOverTheCentreAndStayOnEveryRedraw)
{
    SavedPlatformState platform; // the window's size
    OffscreenWithoutDisplay video;
    TempDir dir;
    ReleaseWindowAtEnd release;
    ASSERT_TRUE(g_Window.Init(640, 480, 32, 0));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Renderer renderer;
    StartupPicture picture(renderer);
    picture.SetModeSize(640, 480);
    EXPECT_EQ(picture.GetProgressX(), StartupPicture::kNoIconYet);
    picture.AddProgressIcon();
    EXPECT_EQ(picture.GetProgressX(), 94);

    picture.Draw();
    unsigned char px[4];
    struct Probe {
        int x, y;
        bool white;
    };
    // The first icon: x 86..94, y 390..398 (the centre 240 plus 150..158).
    const Probe first[] = {{86, 390, true}, {93, 397, true}, {90, 394, true}, {95, 394, false},
                           {85, 394, false}, {90, 399, false}, {90, 389, false}, {104, 394, false}};
    for (const Probe& p : first) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        GlTestContext::ReadPixel(p.x, p.y, px);
        EXPECT_EQ(px[0] == 255 && px[1] == 255 && px[2] == 255, p.white);
    }

    // A full start-up draws twelve more; every redraw shows the whole row.
    for (int i = 0; i < 12; ++i)
        picture.AddProgressIcon();
    EXPECT_EQ(picture.GetProgressX(), 262); // the thirteenth icon at a 640-pixel mode
    picture.Draw();
    for (int right : {94, 108, 164, 248, 262}) {
        GlTestContext::ReadPixel(right - 4, 394, px);
        EXPECT_EQ(px[0], 255) << right;
        GlTestContext::ReadPixel(right + 2, 394, px);
        EXPECT_EQ(px[0], 0) << right;
    }
}

TEST(ProgressIconGlTest, TheRowStartsFromTheModeWidth)
{
    SavedPlatformState platform; // the window's size
    OffscreenWithoutDisplay video;
    TempDir dir;
    ReleaseWindowAtEnd release;
    ASSERT_TRUE(g_Window.Init(640, 480, 32, 0));
    Renderer renderer;
    StartupPicture picture(renderer);
    picture.SetModeSize(1024, 768);
    picture.AddProgressIcon();
    EXPECT_EQ(picture.GetProgressX(), 286);
}

namespace {
double s_pacerClock = 0.0;
int s_pacerSleeps = 0;
double PacerClock()
{
    return s_pacerClock;
}
void CountSleep(double)
{
    ++s_pacerSleeps;
}
// Frame pacing on, on a clock that stands still (so every frame is early),
// for as long as it lives.
struct PacingOnAStillClock {
    PacingOnAStillClock()
    {
        s_pacerClock = 50.0;
        s_pacerSleeps = 0;
        CWindow::SetFramePacing(true);
        FramePacer& pacer = g_Window.GetFramePacer();
        pacer.SetClock(&PacerClock);
        pacer.SetSleeper(&CountSleep);
        pacer.SetRefreshRate(60);
    }
    ~PacingOnAStillClock()
    {
        FramePacer& pacer = g_Window.GetFramePacer();
        pacer.SetClock(nullptr);
        pacer.SetSleeper(nullptr);
        pacer.Reset();
        CWindow::SetFramePacing(false);
    }
};
} // namespace

// The splash and its progress icons show only how far the start-up has come:
// none of their frames waits for the display's refresh, though later frames do.
TEST(ProgressIconGlTest, TheStartUpsProgressFramesAreNotHeldToTheRefresh)
{
    SavedPlatformState platform; // the window's size
    OffscreenWithoutDisplay video;
    TempDir dir;
    ReleaseWindowAtEnd release;
    ASSERT_TRUE(g_Window.Init(640, 480, 32, 0));
    PacingOnAStillClock pacing;
    Renderer renderer;
    StartupPicture picture(renderer);
    picture.SetModeSize(640, 480);
    picture.ShowSplash();
    picture.ShowSplash();
    for (int i = 0; i < 13; ++i)
        picture.AddProgressIcon();
    EXPECT_EQ(s_pacerSleeps, 0);
    // The title's frames are held by the pacer.
    g_Window.SwapBuffers();
    g_Window.SwapBuffers();
    g_Window.SwapBuffers();
    EXPECT_EQ(s_pacerSleeps, 2);
}

namespace {
CWindow::RendererInfo GdiRenderer()
{
    return {"Microsoft Corporation", "GDI Generic", "1.1.0"};
}
CWindow::RendererInfo SoftwareGdiRenderer()
{
    return {"Mesa", "llvmpipe via gdi", "1.4"};
}
int NoControllerSubsystem(std::uint32_t)
{
    return -1;
}

// The replaceable parts of a start-up, put back however the row ends.
struct StartUpParts {
    ~StartUpParts()
    {
        CWindow::SetRendererSource(nullptr);
        CDirectInput::SetSubsystemStarter(nullptr);
        g_Window.Release();
    }
};

// The entry lines of the releases of the devices and the game objects.
const char* const kReleases[] = {"CGlobals::Release", "CDirectSound::Release", "CDirectInput::Release",
                                 "CWindow::Release"};
} // namespace

// Every way the start-up can fail once it has its log, and the one failure
// the shut-down goes on after: the box, the log line, what is released and
// in what order (before or after the box), and the result.
TEST_F(ProgramEntryTest, EachStartUpFailureShowsItsBoxLogsItsLineAndReleasesWhatIsUp)
{
    struct Row {
        const char* name;
        void (*prepare)(const fs::path& dir);
        CWindow::RendererSource renderer;
        bool controllersFail;
        const char* audioDriver;
        int result;
        const char* box;        // null: no box
        const char* line;       // the failure's log line (null: no log at all)
        bool blankLineAfter;    // a line of one blank follows it
        std::vector<std::string> released; // in this order
        int releasedBeforeBox;  // how many of them came before the box
        bool windowStaysOpen;
    };
    const Row rows[] = {
        {"the log cannot be opened", [](const fs::path& d) { fs::create_directory(d / "LogFile.txt"); }, nullptr,
         false, "dummy", -1, "Could Not Start Logger", nullptr, false, {}, 0, false},
        {"a GDI renderer", nullptr, GdiRenderer, false, "dummy", -1,
         "The OpenGL render on your computer is not hardware accelerated.\n The game will not run.",
         "No 3D Acclerator", false, {}, 0, true},
        {"a renderer named gdi", nullptr, SoftwareGdiRenderer, false, "dummy", -1,
         "The OpenGL render on your computer is not hardware accelerated.\n The game will not run.",
         "No 3D Acclerator", false, {}, 0, true},
        {"the input devices fail", nullptr, nullptr, true, "dummy", -1, "Could Not Initalise DirectInput",
         "Could Not Initalise DirectInput", true, {"CWindow::Release"}, 0, false},
        {"the sound device fails", nullptr, nullptr, false, "zx-no-such-driver", -1, "Could Not Initalise DirectSound",
         "Coult Not Initalise DirectSound", false, {"CWindow::Release", "CDirectInput::Release"}, 2, false},
        // No folder for the score tables: the game objects fail at their first step.
        {"the game objects fail", [](const fs::path& d) { WriteText(d / "zephyrix", "not a folder"); }, nullptr,
         false, "dummy", -1, "Could Not Initalise Game Objects", "Could Not Initalise Game Objects", false,
         {"CGlobals::Release", "CDirectInput::Release", "CDirectSound::Release", "CWindow::Release"}, 4, false},
        // Started in a folder that holds only the stored mode, not the game's
        // data: the log names the first sound file it looked for.
        {"a folder without the game's data",
         [](const fs::path& d) {
             WriteBytes(d / "zephyrix" / "res.pref.dat", {'R', 'E', 'S', 'P', 0x80, 2, 0, 0, 0xE0, 1, 0, 0, 0, 1});
         },
         nullptr, false, "dummy", -1, "Could Not Initalise Game Objects",
         "Could Not Open Sound File sounds/snd .1000.dat: No such file or directory", false,
         {"CGlobals::Release", "CDirectInput::Release", "CDirectSound::Release", "CWindow::Release"}, 4, false},
        // A whole start with the game's data, closed before the title shows,
        // with a folder where the preferences file would go.
        {"the preferences cannot be written at exit",
         [](const fs::path& d) {
             TestGame::PrepareFolder(d);
             fs::create_directories(d / "zephyrix" / "res.pref.dat" / "in the way");
         },
         nullptr, false, "dummy", 0, nullptr, "Could Not Save Reg Prefs", false,
         {"CGlobals::Release", "CDirectSound::Release", "CDirectInput::Release", "CWindow::Release"}, 0, false},
    };
    ProgramEntry::SetDialogRunner(AcceptWindowed);
    OffscreenWithoutDisplay video;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        ScopedEnv audio("SDL_AUDIODRIVER", row.audioDriver);
        StartUpParts parts;
        if (row.prepare)
            row.prepare(folder.Path());
        CWindow::SetRendererSource(row.renderer);
        if (row.controllersFail)
            CDirectInput::SetSubsystemStarter(NoControllerSubsystem);
        g_boxes.clear();
        g_logAtBox.clear();
        StopRequested = 0;
        // A close that comes before the title screen is kept until it gets there.
        const bool closeAtOnce = row.result == 0;
        if (closeAtOnce) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&quit), 1);
        }
        const int result = ProgramEntry::Run();
        if (closeAtOnce)
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
        EXPECT_EQ(result, row.result);
        EXPECT_FALSE(g_LogFile.IsOpen());
        EXPECT_EQ(g_Window.GetHWND() != nullptr, row.windowStaysOpen);

        if (row.box) {
            ASSERT_EQ(g_boxes.size(), 1u);
            // As the box shows it: in lines that fit.
            EXPECT_EQ(g_boxes[0], BreakBoxLines(std::string("Error: ") + row.box, kBoxLineLength));
            EXPECT_EQ(StopRequested, 1);
        } else {
            EXPECT_TRUE(g_boxes.empty());
            EXPECT_EQ(StopRequested, 0);
        }
        if (!row.line) {
            EXPECT_FALSE(fs::is_regular_file(folder.Path() / "LogFile.txt"));
            continue;
        }
        const std::string log = ReadText(folder.Path() / "LogFile.txt");
        const std::string line = std::string(": ") + row.line + "\n";
        const std::size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << log;
        if (row.blankLineAfter) {
            const std::size_t next = at + line.size();
            const std::string following = log.substr(next, log.find('\n', next) - next);
            EXPECT_EQ(following.substr(following.size() >= 3 ? following.size() - 3 : 0), ":  ") << following;
        }
        EXPECT_EQ(log.find("Booting at Width: 640") != std::string::npos, true);
        EXPECT_NE(log.find("Function Exit:  WinMain()"), std::string::npos);

        // What was released, in its order, and nothing else.
        std::size_t previous = 0;
        for (const std::string& name : row.released) {
            const std::size_t found = log.find("Function Entry: " + name, previous);
            ASSERT_NE(found, std::string::npos) << name << " after position " << previous;
            previous = found;
        }
        for (const char* name : kReleases)
            if (std::find(row.released.begin(), row.released.end(), name) == row.released.end()) {
                EXPECT_EQ(log.find(std::string("Function Entry: ") + name), std::string::npos) << name;
            }
        if (row.box) {
            ASSERT_EQ(g_logAtBox.size(), 1u);
            int before = 0;
            for (const std::string& name : row.released)
                if (g_logAtBox[0].find("Function Entry: " + name) != std::string::npos)
                    ++before;
            EXPECT_EQ(before, row.releasedBeforeBox);
        }
        if (row.result == 0) {
            // The title screen ran and was left for the close.
            EXPECT_LT(log.find("Function Entry: CMenuEngine::GameInterfaceScreen"), at);
            EXPECT_LT(log.find("Exiting Menu Look Without Error"), at);
            EXPECT_LT(at, log.find("Function Entry: CGlobals::Release"));
            EXPECT_NE(log.find("Finished Program Normally", previous), std::string::npos);
            EXPECT_TRUE(fs::is_directory(folder.Path() / "zephyrix" / "res.pref.dat" / "in the way"));
        } else {
            EXPECT_EQ(log.find("Finished Program Normally"), std::string::npos);
        }
        if (row.windowStaysOpen) {
            EXPECT_EQ(log.find("OpenGL Video Card Supplier"), std::string::npos);
        }
    }
}
