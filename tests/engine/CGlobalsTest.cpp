// The whole start-up of the game objects, CGlobals::Init, on a game folder
// with one file of a kind taken away: where it stops, what it logs (the
// innermost cause first), how many progress icons it has drawn by then, and
// what the release after it leaves.
#include "engine/CGlobals.h"

#include "game/MessageTable.h"
#include "game/ScoreFile.h"
#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/GameFolder.h"
#include "support/FsyncRecorder.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game folder with every generated file but the one left out (a path
// inside it, "" for none): the data folders are linked file by file, the
// "zephyrix" folder copied.
void PrepareFolderWithout(const fs::path& dir, const std::string& leftOut)
{
    const fs::path game = ZX_GAME_DIR;
    for (const char* d : {"Graphics", "graphics", "sounds"}) {
        if (!fs::exists(game / d))
            continue;
        fs::create_directory(dir / d);
        for (const auto& entry : fs::directory_iterator(game / d))
            if (fs::path(d) / entry.path().filename() != fs::path(leftOut))
                fs::create_symlink(entry.path(), dir / d / entry.path().filename());
    }
    fs::create_directory_symlink(game / "Music", dir / "Music");
    CopyGeneratedZephyrixFolder(dir / "zephyrix");
    if (!leftOut.empty())
        fs::remove(dir / leftOut);
}

// Positions of the lines in the log, each after the one before; false
// with the first missing one named.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find(line, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << line << "\" is not after position " << at;
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> g_boxes;
void RecordBox(int, const std::string& text, const char*)
{
    g_boxes.push_back(text);
}

class CGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_messages, MessageTable, sizeof m_messages);
        g_boxes.clear();
        SetMessageBoxPresenter(RecordBox);
        ASSERT_TRUE(gl.Ok());
        ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
    }
    void TearDown() override
    {
        g_LogFile.Close();
        g_DirectSound.Release();
        std::memcpy(MessageTable, m_messages, sizeof MessageTable);
        SetMessageBoxPresenter(nullptr);
        StopRequested = 0;
    }

    SavedPlatformState platform; // the seeds, the frame timer, the log
    MessageTexts m_messages = {};
    GlTestContext gl;
};

} // namespace

TEST_F(CGlobalsTest, EachKindOfMissingFileStopsTheStartUpAtItsStepWithItsCauseFirst)
{
    struct Row {
        const char* name;
        std::string leftOut;            // the file taken away
        void (*plant)(const fs::path& own); // what stands in the game's own folder "zephyrix" (null: nothing)
        bool started;
        int icons;                      // progress reported by the time it ends
        std::vector<std::string> lines; // in this order, the step's own line last
        const char* notReached;         // a line the start-up never gets to (null: none)
        std::vector<std::string> boxes = {}; // the warnings shown, in this order
        void (*check)(const fs::path& own) = nullptr; // what is in "zephyrix" after the release
        int folderSyncError = 0; // what every sync of a folder answers (0: the sync goes ahead)
    };
    const Row rows[] = {
        // Game files it cannot take as they were stored: each is told once,
        // and the start goes on.
        {"score tables and saved games it cannot take", "",
         [](const fs::path& own) {
             fs::create_directories(own / "scr3.dat" / "in the way");
             WriteText(own / "scr2.dat", "not a score table");
             WriteText(own / "save.dat", "not saved games");
         },
         true, 9,
         {"Function Entry: CGlobals::InitializeScores", "High score file failed its checks: zephyrix/scr2.dat",
          "High score file cannot be read, it is left as it is: zephyrix/scr3.dat",
          "Score files initialized, not all from their files.", "Function Entry: LoadPreferences",
          "Save Game File Is Not A Saved Game File!", "Starting New Song", "Success"},
         nullptr,
         {BreakBoxLines("Warning: The high scores in zephyrix/scr2.dat were damaged; they are kept as "
                        "zephyrix/scr2.dat.bad and the damaged entries are replaced.",
                        kBoxLineLength),
          BreakBoxLines("Warning: The high scores could not be read from zephyrix/scr3.dat; the default table is "
                        "used and that file is left as it is.",
                        kBoxLineLength),
          BreakBoxLines("Warning: The saved games in zephyrix/save.dat could not be read; they are kept as "
                        "zephyrix/save.dat.bad and the list starts empty.",
                        kBoxLineLength)},
         [](const fs::path& own) {
             // Kept aside, and the folder left where it is.
             EXPECT_EQ(ReadText(own / "scr2.dat.bad"), "not a score table");
             EXPECT_EQ(ReadText(own / "save.dat.bad"), "not saved games");
             EXPECT_TRUE(fs::is_directory(own / "scr3.dat" / "in the way"));
             EXPECT_EQ(fs::file_size(own / "scr5.dat"), 2320u);
         }},
        // A disk on which the folder cannot be synced: each file is in place
        // once renamed, and the start takes it as written, naming the error.
        // The tables are made, and a damaged one is kept aside and mended.
        {"the folder's syncs fail", "",
         [](const fs::path& own) { WriteBytes(own / "scr2.dat", std::vector<std::uint8_t>(2320, 0x33)); }, true, 9,
         {"Function Entry: CGlobals::InitializeScores",
          "zephyrix/scr1.dat is in place, but may not outlast a power cut: syncing its folder zephyrix failed: "
          "Input/output error",
          "High score file failed its checks: zephyrix/scr2.dat",
          "zephyrix/scr2.dat.bad is in place, but may not outlast a power cut: syncing its folder zephyrix failed: "
          "Input/output error",
          "zephyrix/scr2.dat is in place, but may not outlast a power cut",
          "zephyrix/scr5.dat is in place, but may not outlast a power cut", "Score file initialization successful.",
          "Function Entry: LoadPreferences", "Starting New Song", "Success"},
         nullptr,
         {BreakBoxLines("Warning: The high scores in zephyrix/scr2.dat were damaged; they are kept as "
                        "zephyrix/scr2.dat.bad and the damaged entries are replaced.",
                        kBoxLineLength)},
         [](const fs::path& own) {
             EXPECT_EQ(ReadBytes(own / "scr2.dat.bad"), std::vector<std::uint8_t>(2320, 0x33));
             struct stat info {};
             ASSERT_EQ(::stat((own / "scr2.dat.bad").c_str(), &info), 0);
             EXPECT_EQ(info.st_mode & 07777, 0600u);
             // Mended: the table on disk is whole again.
             ScoreFile mended(1, (own / "scr2.dat").string());
             EXPECT_EQ(mended.Load(), 0);
             EXPECT_EQ(mended.GetFileProblem(), ScoreFile::FileProblem::None);
             for (int i = 1; i <= 5; ++i)
                 EXPECT_EQ(fs::file_size(own / ("scr" + std::to_string(i) + ".dat")), 2320u) << i;
             EXPECT_FALSE(fs::exists(own / "scr2.dat.tmp"));
         },
         EIO},
        // The third table is missing and its default file cannot be made (a
        // folder stands where its temporary file goes, as in a folder the
        // player may not write): the start stops at its first step, and the
        // tables after it are not loaded.
        {"the third score table cannot be created", "",
         [](const fs::path& own) { fs::create_directories(own / "scr3.dat.tmp" / "in the way"); }, false, 1,
         {"Function Entry: CGlobals::InitializeScores",
          "High score file cannot be created, the default table is kept in memory: zephyrix/scr3.dat",
          "Score file initialization failed!", "Scores Could Not Be Initalised"},
         "Function Entry: CGlobals::InitSounds", {},
         [](const fs::path& own) {
             EXPECT_EQ(fs::file_size(own / "scr2.dat"), 2320u);
             EXPECT_FALSE(fs::exists(own / "scr3.dat"));
             EXPECT_FALSE(fs::exists(own / "scr4.dat"));
             EXPECT_FALSE(fs::exists(own / "scr5.dat"));
         }},
        {"a sound effect is missing", "sounds/snd .1000.dat", nullptr, false, 2,
         {"Function Entry: CGlobals::InitSounds", "Main sound effects list initialization failed!",
          "Failed To Load Sounds"},
         "Allocating object lists."},
        {"a speech clip is missing", "sounds/snd .2000.dat", nullptr, false, 2,
         {"Function Entry: CGlobals::InitSounds", "Speech effects list initialization failed!",
          "Failed To Load Sounds"},
         "Allocating object lists."},
        {"a sprite of the constant set is missing", "Graphics/OGLS.17000.dat", nullptr, false, 6,
         {"Allocation successful for all objects.", "Object initialization successful.",
          "Function Entry: CGraphicsLoader::LoadConstantGraphics", "Loading font special characters for font 0.",
          "Loading of special character font graphics failed!", "Loading of font graphics failed!",
          "Failed To Constant Graphics"},
         "Loading level-dependent sprite graphics."},
        {"a sprite of the first level is missing", "Graphics/OGLS.20000.dat", nullptr, false, 7,
         {"Loading level-dependent sprite graphics.", "Loading of enemy aircraft graphic failed!",
          "Loading of enemy aircraft graphics failed!",
          "Loading level graphics failed!", "Failed To Level Graphics"},
         "Function Entry: LoadPreferences"},
        // The message texts are no step of their own: without them every
        // in-world message is empty, and the start-up goes on.
        {"the string list of the in-world messages is missing", "zephyrix/1000.str", nullptr, true, 9,
         {"Function Entry: CGraphicsLoader::LoadMessageTable", "New level initialized successfully.",
          "Function Entry: LoadPreferences", "Starting New Song", "Success"},
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        PrepareFolderWithout(dir.Path(), row.leftOut);
        if (row.plant)
            row.plant(dir.Path() / "zephyrix");
        g_boxes.clear();
        std::memset(MessageTable, 0, sizeof MessageTable);
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        TestGame::TestProgram program;
        int icons = 0;
        std::optional<FsyncRecorder> syncs;
        if (row.folderSyncError != 0)
            syncs.emplace([&row](const std::string& file) { return fs::is_directory(file) ? row.folderSyncError : 0; });
        program.globals.SetProgressReporter([&icons] { ++icons; });
        const bool started = program.globals.Init();
        program.globals.SetProgressReporter(nullptr);
        syncs.reset();
        EXPECT_EQ(started, row.started);
        EXPECT_EQ(icons, row.icons);

        // The release after it, whatever it reached: no sound buffer and no
        // song are left on the mixer.
        program.globals.Release();
        EXPECT_FALSE(program.globals.quickTimeRunning);
        EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 0);
        EXPECT_FALSE(g_DirectSound.GetDirectSound()->StreamIsOpen());
        g_LogFile.Close();
        const std::string log = ReadText(dir.Path() / "LogFile.txt");

        std::vector<std::string> lines = row.lines;
        lines.push_back("Function Exit:  CGlobals::Init");
        lines.push_back("Function Entry: CGlobals::Release");
        EXPECT_TRUE(InOrder(log, lines)) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
        if (row.notReached) {
            EXPECT_EQ(log.find(row.notReached), std::string::npos) << row.notReached;
        }
        // No other step's failure.
        for (const char* failure : {"Scores Could Not Be Initalised", "Failed To Load Sounds", "Failed To Allocate Lists",
                                    "Failed To Load Objects", "Failed To Allocate Objects", "Failed To Constant Graphics",
                                    "Failed To Level Graphics"})
            if (row.started || failure != row.lines.back()) {
                EXPECT_EQ(log.find(failure), std::string::npos) << failure;
            }
        EXPECT_EQ(log.find("Success\n") != std::string::npos, row.started);
        EXPECT_EQ(g_boxes, row.boxes);
        EXPECT_EQ(StopRequested, 0);
        if (row.check)
            row.check(dir.Path() / "zephyrix");
        if (row.leftOut == "zephyrix/1000.str") {
            for (const auto& text : MessageTable)
                EXPECT_STREQ(text, "");
        }
    }
}
