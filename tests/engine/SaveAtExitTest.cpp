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
