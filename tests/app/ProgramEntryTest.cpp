#include "app/ProgramEntry.h"
#include "app/StartupPicture.h"

#include "app/GlobalObjects.h"
#include "platform/ErrorBox.h"
#include "platform/InstanceLock.h"
#include "app/SetupDialog.h"
#include "support/Files.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_boxes;
int g_dialogCalls = 0;

void RecordBox(int, const std::string& text, const char*)
{
    g_boxes.push_back(text);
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
    EXPECT_EQ(ProgramEntry::Run(), -1);
    EXPECT_EQ(Log(), "the first copy's log");
    EXPECT_TRUE(g_boxes.empty());
    first.Release();
    InstanceLock again;
    EXPECT_TRUE(again.Acquire());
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

TEST(ProgressIconGlTest, IconsStandInARowOverTheCentreAndStayOnEveryRedraw)
{
    SavedPlatformState platform; // the window's size
    TempDir dir;
    ReleaseWindowAtEnd release;
    ASSERT_TRUE(g_Window.Init(640, 480, 32, 0));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    StartupPicture picture;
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
    TempDir dir;
    ReleaseWindowAtEnd release;
    ASSERT_TRUE(g_Window.Init(640, 480, 32, 0));
    StartupPicture picture;
    picture.SetModeSize(1024, 768);
    picture.AddProgressIcon();
    EXPECT_EQ(picture.GetProgressX(), 286);
}
