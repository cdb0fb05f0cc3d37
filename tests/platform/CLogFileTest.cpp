/*
 * Checks the exact text the log puts in LogFile.txt and the moments at which that text reaches the
 * disk. The fixture tests drive a log of their own: open it, write entries, messages and exits,
 * then close or flush it and compare the file. The later tests cover what already stands at the
 * log's name, and the shared g_LogFile as flushed by the window and the error box. The file is
 * read both through the TempDir and by its bare name, so the tests count on that directory being
 * the current one.
 */
#include "platform/CLogFile.h"

#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/PlantedFiles.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

class LogFileTest : public ::testing::Test {
protected:
    TempDir dir;
    CLogFile log;
    // Closes the log first so that pending lines are in the file. Call it last: a message written
    // afterwards is dropped.
    std::string Contents()
    {
        log.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }
};

// The source name is padded to 21 columns, the number to 4 and the function name to 24. With no
// function entered the last of these is all blanks.
TEST_F(LogFileTest, MessageBeforeAnyEntryHasNoIndentAndBlankName)
{
    ASSERT_TRUE(log.Open());
    log.WriteMessage("platform/X", 7, "hello");
    EXPECT_EQ(Contents(), "platform/X           [   7]:                         : hello\n");
}

TEST_F(LogFileTest, EntryExitNestingAndTheSecondTopLevelEntry)
{
    ASSERT_TRUE(log.Open());
    log.LogFunctionEntry("a", 1, "First");
    log.LogFunctionEntry("a", 2, "Inner");
    log.WriteMessage("a", 3, "deep");
    // An exit names no function: the log takes the name from the innermost open entry. It writes
    // the line before the depth drops, so First's exit still carries one arrow.
    log.LogFunctionExit("a", 4);
    log.LogFunctionExit("a", 5);
    // After the outermost exit the depth stays 0, so the next top-level entry sits at depth 1.
    log.LogFunctionEntry("a", 6, "Second");
    EXPECT_EQ(log.Depth(), 1);
    std::string text = Contents();
    EXPECT_NE(text.find(" -> a                    [   1]: First()                 : Function Entry: First()\n"),
              std::string::npos);
    EXPECT_NE(text.find(" ->  -> a                    [   3]: Inner()                 : deep\n"),
              std::string::npos);
    EXPECT_NE(text.find(" -> a                    [   5]: First()                 : Function Exit:  First()\n"),
              std::string::npos);
    EXPECT_NE(text.find(" -> a                    [   6]: Second()                : Function Entry: Second()\n"),
              std::string::npos);
}

TEST_F(LogFileTest, PercentSignsAreWrittenUnchangedAndLongTextIsCut)
{
    ASSERT_TRUE(log.Open());
    // The percent sign arrives in an argument, so it must not be taken for a format again.
    log.LogFormatted("a", 1, "Song: %s", "100%d fun.mp3");
    log.WriteMessage("a", 2, std::string(2000, 'x').c_str());
    std::string text = Contents();
    EXPECT_NE(text.find("Song: 100%d fun.mp3\n"), std::string::npos);
    auto second = text.find('\n') + 1;
    std::string line = text.substr(second);
    // The cut takes from the message, not from the line end: 2000 characters do not fit, yet the
    // newline is still there.
    EXPECT_EQ(line.size(), CLogFile::LineCapacity - 1);
    EXPECT_EQ(line.back(), '\n');
}

TEST_F(LogFileTest, DeepNestingUsesTheNestedFormAndNeverOverruns)
{
    ASSERT_TRUE(log.Open());
    for (int i = 0; i < 40; ++i)
        log.LogFunctionEntry("a", i, "Recursive");
    // At depth 40 the function's name gives way to the fixed text looked for below.
    log.WriteMessage("a", 1, "bottom");
    // Far deeper than the indent can hold: lines are cut, never overrun.
    for (int i = 0; i < 200; ++i)
        log.LogFunctionEntry("a", i, "Recursive");
    log.WriteMessage("a", 1, "very deep");
    for (int i = 0; i < 240; ++i)
        log.LogFunctionExit("a", i);
    std::string text = Contents();
    EXPECT_NE(text.find("Nested Function >= 32: bottom\n"), std::string::npos);
}

TEST_F(LogFileTest, NothingIsWrittenWhileClosed)
{
    log.WriteMessage("a", 1, "dropped");
    ASSERT_TRUE(log.Open());
    log.Close();
    log.WriteMessage("a", 1, "dropped too");
    EXPECT_EQ(ReadText(dir.Path() / "LogFile.txt"), "");
}

TEST_F(LogFileTest, AFlushPutsWhatWasWrittenIntoTheFileWhileItStaysOpen)
{
    ASSERT_TRUE(log.Open());
    log.Write("\n");
    log.WriteMessage("a", 1, "first");
    log.FlushIfDirty();
    EXPECT_EQ(ReadText(dir.Path() / "LogFile.txt"), "\na                    [   1]:                         : first\n");
    // Nothing new: the file stays as it is; the next line follows it.
    log.FlushIfDirty();
    log.WriteMessage("a", 2, "second");
    log.FlushIfDirty();
    EXPECT_NE(ReadText(dir.Path() / "LogFile.txt").find(": second\n"), std::string::npos);
    EXPECT_TRUE(log.IsOpen());
}

// Whatever a player left at the log's name, the game logs into a new file of
// its own there, and what a link pointed to (or a second name shared) is left
// as it was.
TEST(LogFileOpenTest, ANewLogTakesThePlaceOfWhateverStandsAtItsName)
{
    for (const PlantedFile& row : PlantedFiles()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::filesystem::path elsewhere = dir.Path() / "elsewhere" / "keep.txt";
        row.plant(dir.Path() / "LogFile.txt", elsewhere);
        // Taken after planting, so the comparison shows what logging alone changed.
        const std::string before = WhatStandsAt(elsewhere);
        CLogFile log;
        bool opened = false;
        const auto logOneLine = [&] {
            opened = log.Open();
            log.Write("one line\n");
            log.Close();
        };
        // Opening a named pipe can block until something opens its other end, so this row also
        // demands that the run comes back.
        if (row.fifo)
            EXPECT_TRUE(ReturnsWithoutAPeer(dir.Path() / "LogFile.txt", logOneLine));
        else
            logOneLine();
        EXPECT_TRUE(opened);
        EXPECT_EQ(WhatStandsAt(elsewhere), before);
        // Eight letters and spaces plus the newline make 9 bytes.
        EXPECT_EQ(WhatStandsAt("LogFile.txt"), "file of 9 bytes: one line\n");
    }
}

namespace {
std::string g_logSeenByTheBox;

// Stands in for the real box and reads the file at the moment the box would be up, while the log
// is still open.
void ReadTheLogWhenShown(int, const std::string&, const char*)
{
    g_logSeenByTheBox = ReadText("LogFile.txt");
}
} // namespace

// The running program's log reaches its file at least once a frame (every
// loop pumps the window and swaps its buffers), and before an error box
// holds the program up: the lines before a crash or a kill are on disk.
TEST(LogFileOnDiskTest, WhatTheProgramLoggedIsInTheFileAfterThePumpTheSwapAndBeforeABox)
{
    struct Case {
        const char* name;
        std::string (*run)();
    };
    const Case cases[] = {
        {"the frame's pump",
         [] {
             // The window is never initialised: the pump has to flush the log even so.
             CWindow window;
             window.PumpMessages();
             return ReadText("LogFile.txt");
         }},
        {"the frame's swap",
         [] {
             CWindow window;
             window.SwapBuffers();
             return ReadText("LogFile.txt");
         }},
        {"an error box",
         [] {
             // Without this, text from an earlier run could pass for the box's if the presenter
             // were not called.
             g_logSeenByTheBox.clear();
             const MessageBoxPresenter before = GetMessageBoxPresenter();
             SetMessageBoxPresenter(&ReadTheLogWhenShown);
             ReportError(ErrorBoxWarning, "Something went wrong");
             SetMessageBoxPresenter(before);
             return g_logSeenByTheBox;
         }},
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(g_LogFile.Open());
        g_LogFile.Write("\n");
        g_LogFile.LogFunctionEntry("platform/X.cpp", 10, "X::Run");
        g_LogFile.WriteMessage("platform/X.cpp", 11, "the last line before the end");
        // The file must be read before the Close below, which would itself bring the lines to disk
        // and hide a missing flush.
        const std::string onDisk = c.run();
        g_LogFile.Close();
        EXPECT_NE(onDisk.find("Function Entry: X::Run()\n"), std::string::npos) << onDisk;
        EXPECT_NE(onDisk.find(": the last line before the end\n"), std::string::npos) << onDisk;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
