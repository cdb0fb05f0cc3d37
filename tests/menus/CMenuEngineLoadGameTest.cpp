/*
 * Checks the screen that lists saved games: the texts it derives from a record, and how selecting,
 * deleting, playing and cancelling behave. The screen tests build records in memory, encode them
 * into a real file and load the list from there, so a damaged game is recognised by its checksum
 * just as it would be in play. A script of clicks, keys and probes is then laid down before
 * LoadGameScreen runs its loop, and its result is checked when it returns. A chosen game is not
 * started here; it is only left pending in the general state, which the fixture clears afterwards.
 */
#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"
#include "game/SavedGames.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {
using screens::ScreenScript;

// Months count from 0, so month 0 with day 15 shows as 1/15. The shields are the full value for
// the record's difficulty and level, which reads as 100.0%.
SavedGameRecord Record(const char* name, int level, int month, int day)
{
    SavedGameRecord r{};
    SavedGames::SetName(r, name);
    r.year = 2026;
    r.month = month;
    r.day = day;
    r.hour = 9;
    r.minute = 5;
    r.second = 7;
    r.difficulty = 2;
    r.score = 4321;
    r.level = level;
    r.lives = 3;
    r.gunPowerLevel = 4;
    r.bombs = 6;
    r.missiles = 11;
    r.shields = General::ParameterAt(RealParam::PlayerShipShields, r.difficulty, r.level);
    r.fuel = 100.0;
    // Must come last: the checksum is taken over the fields as they stand, and one changed later
    // would no longer match it.
    r.crc = SavedGames::RecordCrc(r);
    return r;
}

// Writes the records as a saved-games file (a record with corrupt set gets a
// CRC that does not match) and loads the list from it.
void LoadList(SavedGames& games, const std::vector<SavedGameRecord>& records)
{
    ByteWriter w;
    w.Bytes("SAVE", 4);
    w.I32(static_cast<std::int32_t>(records.size()));
    for (SavedGameRecord r : records) {
        // Flipping bits guarantees a different checksum. The loop works on copies, so the caller's
        // record keeps its own.
        if (r.corrupt)
            r.crc ^= 0x5A5A5A5Au;
        std::uint8_t bytes[SavedGameRecord::kFileSize];
        SavedGames::Encode(r, bytes);
        w.Bytes(bytes, sizeof bytes);
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next line reads it.
    std::ofstream("zephyrix/save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(w.Data().data()), static_cast<std::streamsize>(w.Data().size()));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(games.Initialze("zephyrix/save.dat"));
}

// Copies the list and the difficulty, which the tests replace, and returns them afterwards.
class LoadGameTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(640, 480);
        m_savedGames = m_objects.savedGames;
        m_difficulty = m_objects.general.GetDifficulty();
    }
    void TearDown() override
    {
        m_objects.savedGames = m_savedGames;
        // A test that picks a game leaves the restore pending; without this the next test would
        // find it.
        m_objects.general.ClearRestoreFlag();
        m_objects.general.SetDifficulty(m_difficulty);
        m_objects.general.SetLevel(0);
        MenuTestWorld::TearDown();
    }

private:
    SavedGames m_savedGames;
    int m_difficulty = 0;
};

// List rows are 16 units from y 76; the centre of row i.
int RowY(int i)
{
    return 84 + 16 * i;
}
} // namespace

// The running game is set to difficulty 4 and level 20, values no row uses, so a text that took
// them from there instead of the record would differ.
TEST_F(LoadGameTest, DetailsShowTheRecordsOwnFieldsAndLeaveTheGameStateAlone)
{
    m_objects.general.SetDifficulty(4);
    m_objects.general.SetLevel(20);
    struct Row {
        int level, month, day, difficulty;
        double shields;
        const char* weapons;
        const char* state;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double full = -1.0; // full shields at the record's difficulty and level
    // Weapon and level show one more than stored, and lives 3 shows as 2 extra ships. Missiles
    // read N/A at level 3 although the record holds 11. Difficulty 9 and shields that are not a
    // number both become "?".
    const Row rows[] = {
        {3, 0, 15, 2, full, "Weapon: 5    Bombs: 6    Missiles: N/A    Date: 1/15/2026    Time: 09:05:07",
         "Difficulty: Medium    Score: 4321    Level: 4    Extra ships: 2    Shields: 100.0%"},
        {6, 11, 31, 0, full, "Weapon: 5    Bombs: 6    Missiles: 11    Date: 12/31/2026    Time: 09:05:07",
         "Difficulty: Trivial    Score: 4321    Level: 7    Extra ships: 2    Shields: 100.0%"},
        {6, 5, 1, 9, nan, "Weapon: 5    Bombs: 6    Missiles: 11    Date: 6/1/2026    Time: 09:05:07",
         "Difficulty: ?    Score: 4321    Level: 7    Extra ships: 2    Shields: ?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.weapons);
        SavedGameRecord r = Record("Ace", row.level, row.month, row.day);
        r.difficulty = row.difficulty;
        // NaN compares unequal to everything, so it goes through unchanged, and the parameter
        // lookup is never made with difficulty 9.
        r.shields = row.shields == full ? General::ParameterAt(RealParam::PlayerShipShields, r.difficulty, r.level)
                                        : row.shields;
        const CMenuEngine::SavedGameDetails d = CMenuEngine::DescribeSavedGame(r);
        EXPECT_STREQ(d.title.data(), "Title: \"Ace\"");
        EXPECT_STREQ(d.weapons.data(), row.weapons);
        EXPECT_STREQ(d.state.data(), row.state);
    }
    EXPECT_EQ(m_objects.general.GetDifficulty(), 4);
    EXPECT_EQ(m_objects.general.GetLevel(), 20);
    EXPECT_EQ(m_objects.general.GetStartLevel(), 20);
}

// Row 1 is clicked twice and means a different game each time: "Broken" at first, then "Third",
// which has moved up after the deletion.
TEST_F(LoadGameTest, ACorruptGameIsListedCannotBePlayedAndDeletesKeepingTheOthersInOrder)
{
    SavedGameRecord bad = Record("Broken", 8, 2, 3);
    bad.corrupt = 1;
    LoadList(m_objects.savedGames, {Record("First", 6, 1, 2), bad, Record("Third", 9, 3, 4)});
    ASSERT_EQ(m_objects.savedGames.GetCount(), 3);
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    bool playWhileCorrupt = true, playOnFirst = false, deleteBelowList = true, playBelowList = true;
    screens::Rgb sky, playFace;
    bool captionWhite = false;
    script.At(2, [&] {
        sky = screens::Probe(320, 200);
        playFace = screens::Probe(548, 456);
        captionWhite = screens::RowHasWhite(480 - 432, 32, 300);
    });
    script.ClickAt(5, 100, RowY(1));
    script.At(12, [&] { playWhileCorrupt = menu->Button(1).IsEnabled(); });
    script.ClickAt(14, 54, 456); // "Delete"
    // An ASSERT that fails in here ends this step only; the script and the screen carry on.
    script.At(30, [&] {
        ASSERT_EQ(m_objects.savedGames.GetCount(), 2);
        EXPECT_EQ(SavedGames::NameOf(*m_objects.savedGames.GetRecord(0)), "First");
        EXPECT_EQ(SavedGames::NameOf(*m_objects.savedGames.GetRecord(1)), "Third");
        // The file lost the deleted game at once.
        SavedGames onDisk;
        ASSERT_TRUE(onDisk.Initialze("zephyrix/save.dat"));
        ASSERT_EQ(onDisk.GetCount(), 2);
        EXPECT_EQ(SavedGames::NameOf(*onDisk.GetRecord(0)), "First");
        EXPECT_EQ(SavedGames::NameOf(*onDisk.GetRecord(1)), "Third");
        EXPECT_EQ(menu->ListBox().GetLastItem(), 1);
        // After row 1 is deleted the selection goes back to the first row, whose game is sound, so
        // "Play" becomes enabled.
        EXPECT_EQ(menu->ListBox().GetSelection(), 0);
        playOnFirst = menu->Button(1).IsEnabled();
    });
    // Row 5 is empty: it shows nothing and plays nothing.
    script.ClickAt(32, 100, RowY(5));
    script.At(40, [&] {
        playBelowList = menu->Button(1).IsEnabled();
        deleteBelowList = menu->Button(2).IsEnabled();
        EXPECT_EQ(menu->SelectedSavedGame(), nullptr);
    });
    script.KeyAt(42, 0x1C); // Return on the empty row: nothing
    script.ClickAt(50, 100, RowY(1));
    script.KeyAt(60, 0x1C);
    EXPECT_TRUE(menu->LoadGameScreen());
    // The night sky is dark, but not the black of a fade.
    EXPECT_GT(sky.Sum(), 15) << "the screen is black";
    EXPECT_GT(playFace.Sum(), 0);
    EXPECT_TRUE(captionWhite);
    EXPECT_FALSE(playWhileCorrupt);
    EXPECT_TRUE(playOnFirst);
    EXPECT_FALSE(playBelowList);
    EXPECT_FALSE(deleteBelowList);
    ASSERT_TRUE(m_objects.general.IsRestoring());
    EXPECT_EQ(SavedGames::NameOf(m_objects.general.GetRestoreRecord()), "Third");
    EXPECT_EQ(menu->ListBox().GetCount(), 0) << "the items are freed";
    // Return at frame 42 must not have ended the screen; it has to last until the one at 60.
    EXPECT_GE(script.SettledFrames(), 60);
}

// Starts with one game and deletes it, so the empty state is reached inside the running screen. No
// row is clicked first: the only game is already selected on entry.
TEST_F(LoadGameTest, WithNoGamesOneLineShowsPlayAndDeleteAreDisabledAndEscapeCancels)
{
    LoadList(m_objects.savedGames, {Record("Only", 6, 1, 2)});
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    bool emptyPlay = true, emptyDelete = true;
    std::string line;
    script.ClickAt(2, 54, 456); // delete the only game
    script.At(10, [&] {
        emptyPlay = menu->Button(1).IsEnabled();
        emptyDelete = menu->Button(2).IsEnabled();
        // The notice fills item 0 of the list box although there is no record behind it, so "Play"
        // and "Delete" must go by the saved games and not by the number of items.
        line = menu->ListBox().GetItem(0);
    });
    // Must do nothing with no game to play; the screen stays until Escape and returns false.
    script.KeyAt(12, 0x1C);
    script.KeyAt(20, 0x01);
    EXPECT_FALSE(menu->LoadGameScreen());
    EXPECT_EQ(m_objects.savedGames.GetCount(), 0);
    EXPECT_FALSE(emptyPlay);
    EXPECT_FALSE(emptyDelete);
    EXPECT_EQ(line, "No games have been saved yet...");
    EXPECT_FALSE(m_objects.general.IsRestoring());
}
