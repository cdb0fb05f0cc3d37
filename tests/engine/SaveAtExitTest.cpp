// The game's files written at exit and after a game: a file that cannot be
// written is logged and the player is warned once for each kind of file.
#include "engine/CGlobals.h"

#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "support/BadScoreFiles.h"
#include "support/Files.h"
#include "support/TestProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::string> g_boxes;
void RecordBox(int, const std::string& text, const char*)
{
    g_boxes.push_back(text);
}

// A game of normal difficulty that places above every default entry.
ScoreRecord AcesGame()
{
    std::int32_t stats[20] = {};
    ScoreRecord game;
    game.SetValues(1, 250000, 4, 0, stats, 300);
    game.SetName("Ace");
    return game;
}

class SaveAtExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        SetMessageBoxPresenter(RecordBox);
        for (int i = 0; i < 5; ++i)
            globals->objects.scoreFiles[static_cast<std::size_t>(i)].SetPath(
                i, "zephyrix/scr" + std::to_string(i + 1) + ".dat");
    }
    void TearDown() override
    {
        SetMessageBoxPresenter(nullptr);
        StopRequested = 0;
    }

    TempDir dir;
    TestGame::OwnedGlobals globals = TestGame::MakeGlobals();
};

TEST_F(SaveAtExitTest, WrittenFilesNeedNoWord)
{
    // No saved games file yet: the load fails without taking one for unreadable.
    ASSERT_FALSE(globals->objects.savedGames.Initialze("zephyrix/save.dat"));
    ASSERT_FALSE(globals->objects.savedGames.WasUnreadable());
    EXPECT_TRUE(globals->SaveAtExit());
    EXPECT_TRUE(g_boxes.empty());
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(ReadBytes("zephyrix/scr" + std::to_string(i) + ".dat").empty()) << i;
}

TEST_F(SaveAtExitTest, FilesThatCannotBeWrittenAreToldOnceForEachKind)
{
    // A file where the folder should be: nothing can be written below it.
    WriteText("zephyrix", "not a folder");
    EXPECT_FALSE(globals->SaveAtExit());
    ASSERT_EQ(g_boxes.size(), 1u);
    // In lines the box shows whole.
    EXPECT_EQ(g_boxes[0],
              "Warning: The game could not save the saved games and the\nhigh scores; what was saved before is kept.");
    EXPECT_EQ(StopRequested, 0); // a warning: the program goes on to its normal end

    EXPECT_FALSE(globals->SaveAtExit());
    EXPECT_EQ(g_boxes.size(), 1u);
    globals->ReportWriteFailure("the recorded level");
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[1], "Warning: The game could not save the recorded level; what\nwas saved before is kept.");
    EXPECT_EQ(ReadText("zephyrix"), "not a folder");
}

TEST_F(SaveAtExitTest, ASaveOrDeleteWritesTheSavedGamesAtOnceAndAFailureIsTold)
{
    ASSERT_FALSE(globals->objects.savedGames.Initialze("zephyrix/save.dat"));
    SavedGameRecord record{};
    SavedGames::SetName(record, "Ace");
    globals->objects.savedGames.Add(record);
    EXPECT_TRUE(globals->WriteSavedGames());
    EXPECT_EQ(ReadBytes("zephyrix/save.dat").size(), 8u + SavedGameRecord::kFileSize);
    EXPECT_TRUE(g_boxes.empty());

    std::filesystem::remove_all("zephyrix");
    WriteText("zephyrix", "not a folder");
    EXPECT_FALSE(globals->WriteSavedGames());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Warning: The game could not save the saved games; what was\nsaved before is kept.");
    EXPECT_EQ(StopRequested, 0);
}

std::string Box(const std::string& text)
{
    return BreakBoxLines("Warning: " + text, kBoxLineLength);
}

// A high-score table whose file is there but cannot be taken: the start-up's
// score step goes on with the default table and tells the player once,
// naming the file, and neither a name entry nor the exit writes that table
// to it. A missing table whose file cannot be made stops the step with no
// word of its own (the program entry shows the start-up error).
TEST_F(SaveAtExitTest, AScoreTableItCannotTakeIsToldOnceAndLeftAsItIsAndOneItCannotMakeStopsTheStart)
{
    const std::string file = "zephyrix/scr2.dat";
    for (const BadScoreFile& bad : kBadScoreFiles) {
        SCOPED_TRACE(bad.name);
        TempDir caseDir;
        TestGame::OwnedGlobals g = TestGame::MakeGlobals();
        g_boxes.clear();
        bad.make(file);
        const std::string before = WhatStandsAt(file);

        if (bad.problem == ScoreFile::FileProblem::NotCreatable) {
            EXPECT_FALSE(g->InitializeScores());
            EXPECT_TRUE(g_boxes.empty());
            EXPECT_EQ(StopRequested, 0);
            EXPECT_EQ(ReadBytes("zephyrix/scr1.dat").size(), 2320u);
            EXPECT_EQ(WhatStandsAt(file), before);
            EXPECT_FALSE(std::filesystem::exists("zephyrix/scr3.dat")); // the tables after it are not loaded
            continue;
        }
        EXPECT_TRUE(g->InitializeScores());
        g->objects.savedGames.Initialze("zephyrix/save.dat"); // none yet, as the start-up finds them
        EXPECT_EQ(g_boxes, std::vector<std::string>{Box("The high scores could not be read from zephyrix/scr2.dat; "
                                                        "the default table is used and that file is left as it is.")});
        EXPECT_EQ(StopRequested, 0);
        ScoreFile& table = g->objects.scoreFiles[1];
        EXPECT_EQ(table.GetRecord(0).GetScore(), 100000);

        // A name entry at the game end puts the game in and writes the table.
        table.Insert(AcesGame(), true);
        EXPECT_EQ(table.Write(), 0);
        EXPECT_TRUE(g->SaveAtExit());

        EXPECT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(WhatStandsAt(file), before);
        EXPECT_EQ(ReadBytes("zephyrix/scr1.dat").size(), 2320u); // the other tables are written
    }
}

// Damaged tables are repaired from their good entries, and each is told once
// at the start with what was done: the copy kept named, or the copy that
// could not be made and the file left as it is. Several such words all come
// and the start goes on.
TEST_F(SaveAtExitTest, EachDamagedOrUnreadableScoreTableIsToldOnceWithWhatWasKept)
{
    std::vector<std::uint8_t> damaged(2320, 0x33);
    WriteBytes("zephyrix/scr1.dat", damaged);
    WriteBytes("zephyrix/scr4.dat", damaged);
    std::filesystem::create_directories("zephyrix/scr5.dat/in the way");
    // The second table has a game of its own above the default entries, and
    // its last entry damaged; its copy cannot be made.
    {
        ScoreFile own(1, "zephyrix/scr2.dat");
        own.MakeDefaults();
        own.Insert(AcesGame(), true);
        ASSERT_EQ(own.Write(), 0);
    }
    std::vector<std::uint8_t> partlyDamaged = ReadBytes("zephyrix/scr2.dat");
    partlyDamaged[ScoreRecord::kFileSize * 9 + 10] ^= 1;
    WriteBytes("zephyrix/scr2.dat", partlyDamaged);
    std::filesystem::create_directories("zephyrix/scr2.dat.bad.tmp/in the way");

    EXPECT_TRUE(globals->InitializeScores());
    globals->objects.savedGames.Initialze("zephyrix/save.dat");
    EXPECT_EQ(g_boxes,
              (std::vector<std::string>{
                  Box("The high scores in zephyrix/scr1.dat were damaged; they are kept as zephyrix/scr1.dat.bad "
                      "and the damaged entries are replaced."),
                  Box("The high scores in zephyrix/scr2.dat were damaged and could not be kept as "
                      "zephyrix/scr2.dat.bad; the damaged entries are replaced and that file is left as it is."),
                  Box("The high scores in zephyrix/scr4.dat were damaged; they are kept as zephyrix/scr4.dat.bad "
                      "and the damaged entries are replaced."),
                  Box("The high scores could not be read from zephyrix/scr5.dat; the default table is used and that "
                      "file is left as it is."),
              }));
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(ReadBytes("zephyrix/scr1.dat.bad"), damaged);
    EXPECT_EQ(ReadBytes("zephyrix/scr4.dat.bad"), damaged);
    // The second table's good entries are kept, the damaged one replaced.
    const ScoreFile& second = globals->objects.scoreFiles[1];
    EXPECT_EQ(second.GetRecord(0).GetName(), "Ace");
    EXPECT_EQ(second.GetRecord(1).GetScore(), 100000);
    EXPECT_EQ(second.GetRecord(9).GetScore(), 10000);
    EXPECT_TRUE(globals->SaveAtExit());
    EXPECT_EQ(g_boxes.size(), 4u);
    EXPECT_EQ(ReadBytes("zephyrix/scr2.dat"), partlyDamaged);
    EXPECT_EQ(WhatStandsAt("zephyrix/scr2.dat.bad"), "nothing");
}

// The process's file-creation mask for the life of the object: 022, the usual
// one, so the modes a test sees are those the game asks for.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_previous;
};

// A file's permission bits in octal ("0644").
std::string ModeOf(const std::filesystem::path& p)
{
    const auto bits = std::filesystem::symlink_status(p).permissions() & std::filesystem::perms::mask;
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(bits));
    return text;
}

// A link at a file's name to a damaged private file outside the game folder:
// the start-up reads through it and keeps a copy, the exit writes the file
// anew. The copy is for the player's eyes alone, as the file it copies may
// be; the file behind the link keeps its bytes and its mode, and the file
// written at the name has the usual mode.
TEST_F(SaveAtExitTest, ACopyKeptOfADamagedFileBehindALinkIsPrivate)
{
    namespace fs = std::filesystem;
    struct Row {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> damaged;
    };
    const Row rows[] = {
        {"saved games", "zephyrix/save.dat", {'J', 'U', 'N', 'K', 1, 2, 3}},
        {"high-score table", "zephyrix/scr2.dat", std::vector<std::uint8_t>(2320, 0x33)},
    };
    ScopedUmask mask(022);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir caseDir;
        TestGame::OwnedGlobals g = TestGame::MakeGlobals();
        const fs::path secret = caseDir.Path() / "home" / "private.dat";
        WriteBytes(secret, row.damaged);
        fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directories("zephyrix");
        fs::create_symlink(secret, row.file);

        EXPECT_TRUE(g->InitializeScores());
        g->objects.savedGames.Initialze("zephyrix/save.dat");
        SavedGameRecord record{};
        SavedGames::SetName(record, "Ace");
        g->objects.savedGames.Add(record);
        EXPECT_TRUE(g->SaveAtExit());

        const std::string copy = std::string(row.file) + ".bad";
        EXPECT_EQ(ReadBytes(copy), row.damaged);
        EXPECT_EQ(ModeOf(copy), "0600");
        EXPECT_EQ(ReadBytes(secret), row.damaged);
        EXPECT_EQ(ModeOf(secret), "0600");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(row.file)));
        EXPECT_EQ(ModeOf(row.file), "0644");
    }
}

} // namespace

TEST(CGlobalsSeedTest, TheInstanceSeedFollowsTheSharedSeedFromOneClockReading)
{
    const std::int32_t shared = Random::GetSharedSeed();
    const std::int32_t instance = g_Random.GetSeed();
    for (std::int32_t now : {0, 1766131200, 2147483646}) {
        CGlobals::SeedGenerators(now);
        EXPECT_EQ(Random::GetSharedSeed(), now);
        EXPECT_EQ(g_Random.GetSeed(), now + 1);
    }
    Random::SetSharedSeed(shared);
    g_Random.SetSeed(instance);
}
