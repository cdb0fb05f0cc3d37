// The game's files written at exit and after a game: a file that cannot be
// written is logged and the player is warned once for each kind of file.
#include "engine/CGlobals.h"

#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/TestProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_boxes;
void RecordBox(int, const std::string& text, const char*)
{
    g_boxes.push_back(text);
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

// A high-score table whose file the game cannot take: the start-up's score
// step goes on with the default table and tells the player once, naming the
// file, and neither a name entry nor the exit writes that table to it. Each
// case is one that fails for root as well (the tests run as root, which
// reads and writes through any permission bits): a file its permissions
// keep from being opened fails as the link to itself does.
TEST_F(SaveAtExitTest, AScoreTableItCannotTakeIsToldOnceAndLeftAsItIsAfterANameEntryAndAtExit)
{
    const std::string file = "zephyrix/scr2.dat";
    const std::string unread =
        "The high scores could not be read from zephyrix/scr2.dat; the default table is used and that file is "
        "left as it is.";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"cannot be opened (a link to itself)",
         [&] {
             std::filesystem::create_directories("zephyrix");
             std::filesystem::create_symlink("scr2.dat", file);
         },
         unread},
        {"larger than 1 MiB", [&] { WriteBytes(file, std::vector<std::uint8_t>((1u << 20) + 1, 7)); }, unread},
        {"a folder", [&] { std::filesystem::create_directories(file + "/my own scores"); }, unread},
        // The temporary file the write makes first cannot be made, as in a
        // folder the player may not write.
        {"missing and cannot be created", [&] { std::filesystem::create_directories(file + ".tmp/blocker"); },
         "The high scores could not be saved to zephyrix/scr2.dat; the default table is used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        TestGame::OwnedGlobals g = TestGame::MakeGlobals();
        g_boxes.clear();
        c.prepare();
        const std::string before = WhatStandsAt(file);

        EXPECT_TRUE(g->InitializeScores());
        g->objects.savedGames.Initialze("zephyrix/save.dat"); // none yet, as the start-up finds them
        EXPECT_EQ(g_boxes, std::vector<std::string>{Box(c.warning)});
        EXPECT_EQ(StopRequested, 0);
        ScoreFile& table = g->objects.scoreFiles[1];
        EXPECT_EQ(table.GetRecord(0).GetScore(), 100000);

        // A name entry at the game end puts the game in and writes the table.
        std::int32_t stats[20] = {};
        ScoreRecord game;
        game.SetValues(1, 250000, 4, 0, stats, 300);
        game.SetName("Ace");
        table.Insert(game, true);
        EXPECT_EQ(table.Write(), 0);
        EXPECT_TRUE(g->SaveAtExit());

        EXPECT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(WhatStandsAt(file), before);
        EXPECT_EQ(ReadBytes("zephyrix/scr1.dat").size(), 2320u); // the other tables are written as ever
    }
}

// Damaged tables are kept aside and repaired, and each is told once at the
// start with the copy named; several such words all come and the start goes on.
TEST_F(SaveAtExitTest, EachDamagedOrUnreadableScoreTableIsToldOnceWithWhatWasKept)
{
    std::vector<std::uint8_t> damaged(2320, 0x33);
    WriteBytes("zephyrix/scr1.dat", damaged);
    WriteBytes("zephyrix/scr4.dat", damaged);
    std::filesystem::create_directories("zephyrix/scr5.dat/in the way");
    EXPECT_TRUE(globals->InitializeScores());
    globals->objects.savedGames.Initialze("zephyrix/save.dat");
    EXPECT_EQ(g_boxes,
              (std::vector<std::string>{
                  Box("The high scores in zephyrix/scr1.dat were damaged; they are kept as zephyrix/scr1.dat.bad "
                      "and the damaged entries are replaced."),
                  Box("The high scores in zephyrix/scr4.dat were damaged; they are kept as zephyrix/scr4.dat.bad "
                      "and the damaged entries are replaced."),
                  Box("The high scores could not be read from zephyrix/scr5.dat; the default table is used and that "
                      "file is left as it is."),
              }));
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(ReadBytes("zephyrix/scr1.dat.bad"), damaged);
    EXPECT_EQ(ReadBytes("zephyrix/scr4.dat.bad"), damaged);
    EXPECT_TRUE(globals->SaveAtExit());
    EXPECT_EQ(g_boxes.size(), 3u);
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
