/*
 * Checks the saved-game list from raw bytes up to a restored game. SampleRecord and FileOf build
 * sound files, the Put helpers damage single fields, and Initialze must then either load the list,
 * flagging bad records one by one, or refuse the whole file and keep a copy of it. Save is held to
 * never losing data: it writes damaged records back and will not replace an unreadable file unless
 * a copy exists. The last part carries a running General through MakeRecord into a record and back
 * through SetLoadPending and StartGame.
 */
#include "game/SavedGames.h"

#include "game/General.h"
#include "platform/ByteWriter.h"
#include "platform/Crc32.h"
#include "platform/Trace.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Relative on purpose: the tests count on the working directory being the TempDir, so one must be
// alive before this path is used.
const char* kPath = "zephyrix/save.dat";

// Builds a record that passes each range check. The number n shows up in the name, the score and
// the statistics, so a record that lands in the wrong slot is noticed: n = 2 gives "Pilot 2",
// score 12347 and statistics 200 to 219.
SavedGameRecord SampleRecord(int n)
{
    SavedGameRecord r{};
    SavedGames::SetName(r, "Pilot " + std::to_string(n));
    r.year = 2024;
    r.month = 4;
    r.day = 17;
    r.hour = 20;
    r.minute = 15;
    r.second = 3;
    r.weekday = 3;
    r.difficulty = 2;
    r.score = 12345 + n;
    r.level = 7;
    r.lives = 3;
    r.gunPowerLevel = 5;
    r.bombs = 4;
    r.missiles = 6;
    for (int i = 0; i < 20; ++i)
        r.statistics[i] = 100 * n + i;
    r.bonusGoodies = 2;
    r.shields = 17.5;
    r.fuel = 80.0;
    // The CRC has to come last, since it is computed from the fields set above. A test that
    // changes a covered field afterwards must compute it again or the record counts as corrupt.
    r.crc = SavedGames::RecordCrc(r);
    return r;
}

// The count is passed apart from the records so that a file can claim more, fewer or a negative
// number of them. The result is an 8-byte header, magic and count, followed by 196 bytes for each
// record.
std::vector<std::uint8_t> FileOf(const std::vector<SavedGameRecord>& records, std::int32_t count,
                                 const char* magic = "SAVE")
{
    ByteWriter w;
    w.Bytes(magic, 4);
    w.I32(count);
    std::uint8_t b[196];
    for (const auto& r : records) {
        SavedGames::Encode(r, b);
        w.Bytes(b, 196);
    }
    return w.Data();
}

std::vector<std::uint8_t> ThreeRecords()
{
    return FileOf({SampleRecord(0), SampleRecord(1), SampleRecord(2)}, 3);
}

// Field offsets inside the first record of a file.
constexpr std::size_t kRec = 8;

// Stores the value low byte first. The cast to unsigned before the shift makes a negative number
// come out as its two's complement bytes: -1 becomes four bytes of 0xFF.
void PutI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}
// Copies the bit pattern rather than converting the value, so NaN and infinity reach the file
// intact.
void PutF64(std::vector<std::uint8_t>& b, std::size_t at, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}
// Closes the log before reading it, so that the text is complete on disk and the next case can
// open a log of its own.
std::string LogText(const TempDir& dir)
{
    g_LogFile.Close();
    return ReadText(dir.Path() / "LogFile.txt");
}

// One file image and its outcome. A load is judged by corruptFlags, whose length is also the
// expected number of records; a refusal is judged by logLine, which stays null for a load and must
// not be searched for then.
struct LoadCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> file;
    bool loads;
    const char* logLine;            // for a failed load
    std::vector<int> corruptFlags;  // for a load: per record
};

TEST(SavedGamesTest, LoadCases)
{
    // Two kinds of damage are told apart. A wrong header, or a count the file cannot hold, refuses
    // the whole file; a bad field inside a complete record flags only that record and its
    // neighbours stay playable.
    const std::vector<LoadCase> cases = {
        {"three sound records", ThreeRecords, true, nullptr, {0, 0, 0}},
        {"empty list", [] { return FileOf({}, 0); }, true, nullptr, {}},
        {"trailing bytes are ignored",
         [] {
             auto b = ThreeRecords();
             // The file is now 8 + 3 * 196 + 1 = 597 bytes, one more than the count calls for, and
             // it still loads.
             b.push_back(7);
             return b;
         },
         true, nullptr, {0, 0, 0}},
        {"two bytes", [] { return std::vector<std::uint8_t>{'S', 'A'}; }, false, "Failed To Read Game File", {}},
        {"empty file", [] { return std::vector<std::uint8_t>{}; }, false, "Failed To Read Game File", {}},
        {"bad magic", [] { return FileOf({SampleRecord(0)}, 1, "SAVF"); }, false,
         "Save Game File Is Not A Saved Game File!", {}},
        {"magic only", [] { return std::vector<std::uint8_t>{'S', 'A', 'V', 'E', 1}; }, false,
         "Bad Saved Game File", {}},
        {"negative count", [] { return FileOf({SampleRecord(0)}, -1); }, false, "Bad Saved Game File", {}},
        {"huge count", [] { return FileOf({SampleRecord(0)}, 0x7FFFFFFF); }, false, "Bad Saved Game File", {}},
        {"count beyond the file", [] { return FileOf({SampleRecord(0)}, 2); }, false, "Bad Saved Game File", {}},
        {"record cut short",
         [] {
             auto b = FileOf({SampleRecord(0)}, 1);
             // Leaves 203 bytes where a count of 1 needs 8 + 196 = 204.
             b.pop_back();
             return b;
         },
         false, "Bad Saved Game File", {}},
        {"name byte changed",
         [] {
             auto b = ThreeRecords();
             // Offset 8 + 196 + 2 = 206 is the third name byte of record 1, so the "l" of "Pilot
             // 1" turns into "m" and the stored CRC no longer fits. Only the middle flag is
             // expected.
             b[kRec + 196 + 2] ^= 1;
             return b;
         },
         true, nullptr, {0, 1, 0}},
        {"score changed",
         [] {
             auto b = ThreeRecords();
             // Lowest byte of the score in record 0: 12345 becomes 12344, a value well within
             // range, so only the CRC can give it away.
             b[kRec + 64] ^= 1;
             return b;
         },
         true, nullptr, {1, 0, 0}},
        {"shields and fuel changed, still sensible",
         [] {
             auto b = ThreeRecords();
             // Shields and fuel lie outside the CRC: new values in range leave the record playable
             // without a new checksum. Their range checks are therefore the only guard these two
             // fields have.
             PutF64(b, kRec + 172, 3.25);
             PutF64(b, kRec + 180, 12.0);
             return b;
         },
         true, nullptr, {0, 0, 0}},
        {"NaN shields",
         [] {
             auto b = ThreeRecords();
             // NaN compares false with everything, so a range check that only asks whether the
             // value is too low or too high would let it through.
             PutF64(b, kRec + 172, std::numeric_limits<double>::quiet_NaN());
             return b;
         },
         true, nullptr, {1, 0, 0}},
        {"zero shields",
         [] {
             auto b = ThreeRecords();
             // The lower bound for shields is exclusive: zero itself makes the record corrupt.
             PutF64(b, kRec + 172, 0.0);
             return b;
         },
         true, nullptr, {1, 0, 0}},
        {"infinite fuel",
         [] {
             auto b = ThreeRecords();
             PutF64(b, kRec + 180, std::numeric_limits<double>::infinity());
             return b;
         },
         true, nullptr, {1, 0, 0}},
        {"fuel above 100",
         [] {
             auto b = ThreeRecords();
             // Just over the top of the range. A record with fuel of exactly 100 is playable, as
             // the test of the game below zero shows.
             PutF64(b, kRec + 180, 100.5);
             return b;
         },
         true, nullptr, {1, 0, 0}},
        {"negative bonus goodies",
         [] {
             auto b = ThreeRecords();
             PutI32(b, kRec + 168, -1);
             return b;
         },
         true, nullptr, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The log has to be open before Initialze runs, or the message looked for below would have
        // nowhere to go.
        ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
        auto bytes = c.file();
        WriteBytes(kPath, bytes);
        SavedGames games;
        EXPECT_EQ(games.Initialze(kPath), c.loads);
        std::string log = LogText(dir);
        if (c.loads) {
            ASSERT_EQ(games.GetCount(), static_cast<int>(c.corruptFlags.size()));
            for (int i = 0; i < games.GetCount(); ++i) {
                EXPECT_EQ(games.GetRecord(i)->corrupt, c.corruptFlags[static_cast<std::size_t>(i)]) << i;
                EXPECT_EQ(games.IsPlayable(i), c.corruptFlags[static_cast<std::size_t>(i)] == 0);
            }
            EXPECT_FALSE(fs::exists(std::string(kPath) + ".bad"));
            // Written back as read, damaged records included (with their flag).
            auto expected = bytes;
            // Save writes only the header and the counted records, so the extra byte of the
            // trailing case is dropped: 597 bytes become 596.
            expected.resize(8 + 196 * c.corruptFlags.size());
            // The corrupt flag is the last field of a record, at offset 192. Save stores the flag
            // found by the load, so it is patched into the expected bytes; the other bytes must
            // come back untouched.
            for (std::size_t i = 0; i < c.corruptFlags.size(); ++i)
                PutI32(expected, kRec + 196 * i + 192, c.corruptFlags[i]);
            EXPECT_TRUE(games.Save());
            EXPECT_EQ(ReadBytes(kPath), expected);
        } else {
            EXPECT_EQ(games.GetCount(), 0);
            EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
            EXPECT_TRUE(games.WasUnreadable());
            EXPECT_EQ(games.GetKeptCopyName(), std::string(kPath) + ".bad");
            // Initialze has already made this copy by itself, before any call to Save.
            EXPECT_EQ(ReadBytes(std::string(kPath) + ".bad"), bytes);
            // The exit save never replaces the unreadable file with an empty list.
            games.Save();
            EXPECT_EQ(ReadBytes(kPath), bytes);
        }
    }
}

// One edit to a sound record and whether the result may still be played.
struct RangeCase {
    const char* name;
    std::function<void(SavedGameRecord&)> change;
    bool playable;
};

TEST(SavedGamesTest, FieldRangesCoveredByTheCrcAreCheckedToo)
{
    // Rows in pairs fix the limits from both sides: 20 bombs pass and 21 do not, and the score may
    // run from -999999999 to 999999999 inclusive. The last row shows that a name filling its whole
    // field is not damage.
    const std::vector<RangeCase> cases = {
        {"sample", [](auto&) {}, true},
        {"level 99", [](auto& r) { r.level = 99; }, false},
        {"level 29", [](auto& r) { r.level = 29; }, true},
        {"level -1", [](auto& r) { r.level = -1; }, false},
        {"difficulty 5", [](auto& r) { r.difficulty = 5; }, false},
        {"difficulty 4", [](auto& r) { r.difficulty = 4; }, true},
        {"lives -1", [](auto& r) { r.lives = -1; }, false},
        {"lives 0", [](auto& r) { r.lives = 0; }, true},
        {"score 0", [](auto& r) { r.score = 0; }, true},
        {"score 999999999", [](auto& r) { r.score = 999999999; }, true},
        {"score 1000000000", [](auto& r) { r.score = 1000000000; }, false},
        {"score 2^31-1", [](auto& r) { r.score = std::numeric_limits<std::int32_t>::max(); }, false},
        {"score -999999999", [](auto& r) { r.score = -999999999; }, true},
        {"score -1000000000", [](auto& r) { r.score = -1000000000; }, false},
        {"gun power 30", [](auto& r) { r.gunPowerLevel = 30; }, false},
        {"bombs 21", [](auto& r) { r.bombs = 21; }, false},
        {"bombs 20", [](auto& r) { r.bombs = 20; }, true},
        {"missiles -3", [](auto& r) { r.missiles = -3; }, false},
        {"32-character name without terminator",
         [](auto& r) { std::memset(r.name, 'Q', sizeof r.name); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SavedGameRecord r = SampleRecord(0);
        c.change(r);
        // Sealed again after the edit so that the checksum fits. Without this, a row expected to
        // fail would fail on the CRC and prove nothing about the range check.
        r.crc = SavedGames::RecordCrc(r);
        WriteBytes(kPath, FileOf({r}, 1));
        SavedGames games;
        ASSERT_TRUE(games.Initialze(kPath));
        ASSERT_EQ(games.GetCount(), 1);
        EXPECT_EQ(games.IsPlayable(0), c.playable);
        EXPECT_EQ(games.GetRecord(0)->corrupt, c.playable ? 0 : 1);
        EXPECT_TRUE(games.Delete(0)); // corrupt or not, it can be deleted
        EXPECT_EQ(games.GetCount(), 0);
    }
}

// A game whose score is below zero (a sailboat sunk before any kill) is
// saved, loaded from its file as playable and continued at that score.
TEST(SavedGamesTest, AGameBelowZeroIsSavedAndContinuedAtItsScore)
{
    struct Case {
        const char* name;
        int points; // added to a new game's score
    };
    // The second row is the far end of the allowed range, which must survive saving and loading
    // without being taken for damage.
    const Case cases[] = {
        {"a sailboat sunk", -400},
        {"the lowest score", -General::kMaxScore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        General game;
        game.StartGame(0.0);
        game.AddScore(c.points);
        game.NextLevel();
        SavedGames games;
        // A missing file also returns false, but the object stays usable: games can be added and
        // saved straight after.
        EXPECT_FALSE(games.Initialze(kPath)); // no file yet
        ASSERT_TRUE(games.Add(SavedGames::MakeRecord(game, "Sailor", 3, 5, 10, 20.0, 100.0)));
        ASSERT_TRUE(games.Save());

        SavedGames again;
        ASSERT_TRUE(again.Initialze(kPath));
        ASSERT_EQ(again.GetCount(), 1);
        EXPECT_TRUE(again.IsPlayable(0));
        EXPECT_EQ(again.GetRecord(0)->score, c.points);
        General later;
        // The pending record must be set before StartGame, which then takes score and level from
        // it instead of beginning afresh. The pointer refers to a record of the list, so the list
        // is kept alive until the game has started.
        later.SetLoadPending(again.GetRecord(0));
        later.StartGame(100.0);
        EXPECT_EQ(later.GetScore(), c.points);
        EXPECT_EQ(later.GetLevel(), 1);
    }
}

TEST(SavedGamesTest, UnterminatedNameIsReadBounded)
{
    SavedGameRecord r = SampleRecord(0);
    // Fills all 32 bytes and leaves no terminator, so NameOf has to stop at the end of the field
    // by itself.
    std::memset(r.name, 'Q', sizeof r.name);
    EXPECT_EQ(SavedGames::NameOf(r), std::string(32, 'Q'));
    SavedGames::SetName(r, std::string(50, 'x'));
    EXPECT_EQ(SavedGames::NameOf(r), std::string(32, 'x'));
    // A short name over a longer one: nothing of the 32 x characters may show behind "Ann".
    SavedGames::SetName(r, "Ann");
    EXPECT_EQ(SavedGames::NameOf(r), "Ann");
}

TEST(SavedGamesTest, RoundTripOfAddedRecords)
{
    TempDir dir;
    SavedGames games;
    EXPECT_FALSE(games.Initialze(kPath)); // no file yet
    EXPECT_FALSE(games.WasUnreadable());
    ASSERT_TRUE(games.Add(SampleRecord(1)));
    ASSERT_TRUE(games.Add(SampleRecord(2)));
    ASSERT_TRUE(games.Save()); // creates the folder and the file
    EXPECT_EQ(fs::file_size(kPath), 8u + 2 * 196u);

    SavedGames again;
    ASSERT_TRUE(again.Initialze(kPath));
    ASSERT_EQ(again.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const SavedGameRecord* r = again.GetRecord(i);
        // Records 1 and 2 were added, so slot i holds sample i + 1.
        SavedGameRecord expected = SampleRecord(i + 1);
        EXPECT_EQ(SavedGames::NameOf(*r), SavedGames::NameOf(expected));
        EXPECT_EQ(r->score, expected.score);
        EXPECT_EQ(r->shields, expected.shields);
        EXPECT_EQ(std::memcmp(r->statistics, expected.statistics, sizeof r->statistics), 0);
        // Add replaces the date with the current one, which is why the year is only bounded from
        // below and the other date fields are not compared.
        EXPECT_GE(r->year, 2024); // stamped now
        EXPECT_EQ(r->corrupt, 0);
        EXPECT_TRUE(again.IsPlayable(i));
    }
}

TEST(SavedGamesTest, DeleteAndGetRecord)
{
    SavedGames games;
    // With an empty list there is nothing to clamp to, so the result is null and callers must
    // check for it.
    EXPECT_EQ(games.GetRecord(0), nullptr);
    EXPECT_FALSE(games.Delete(0));
    for (int i = 0; i < 3; ++i)
        games.Add(SampleRecord(i));
    // In a list that is not empty the index is clamped: -4 gives the first record and 17 the last.
    // Delete does not clamp, so index 3 of three records is refused rather than removing the last
    // one.
    EXPECT_EQ(games.GetRecord(-4)->score, SampleRecord(0).score);
    EXPECT_EQ(games.GetRecord(17)->score, SampleRecord(2).score);
    EXPECT_FALSE(games.Delete(3));
    EXPECT_EQ(games.GetCount(), 3);
    EXPECT_TRUE(games.Delete(1));
    ASSERT_EQ(games.GetCount(), 2);
    EXPECT_EQ(games.GetRecord(0)->score, SampleRecord(0).score);
    // Later records move down to close the gap, so the former index 2 is now 1. An index held
    // across a Delete may mean another record.
    EXPECT_EQ(games.GetRecord(1)->score, SampleRecord(2).score);
    EXPECT_TRUE(games.Delete(0));
    EXPECT_TRUE(games.Delete(0));
    EXPECT_EQ(games.GetCount(), 0);
}

TEST(SavedGamesTest, NewSavesAfterAnUnreadableFileKeepItsCopy)
{
    TempDir dir;
    std::vector<std::uint8_t> junk = {'J', 'U', 'N', 'K', 1, 2, 3};
    WriteBytes(kPath, junk);
    // A directory with something in it stands at the copy's temporary name, so no file can be
    // created there.
    fs::create_directories(std::string(kPath) + ".bad.tmp/blocker"); // the copy fails at first
    SavedGames games;
    EXPECT_FALSE(games.Initialze(kPath));
    EXPECT_FALSE(fs::exists(std::string(kPath) + ".bad"));
    EXPECT_EQ(games.GetKeptCopyName(), "");
    fs::remove_all(std::string(kPath) + ".bad.tmp"); // the save tries again
    games.Add(SampleRecord(4));
    // Save makes the missing copy first and only then replaces the file, so the junk bytes end up
    // under .bad while the new list takes the original name.
    ASSERT_TRUE(games.Save());
    EXPECT_EQ(ReadBytes(std::string(kPath) + ".bad"), junk);
    SavedGames again;
    ASSERT_TRUE(again.Initialze(kPath));
    EXPECT_EQ(again.GetCount(), 1);
}

TEST(SavedGamesTest, UnreadableFileIsNotReplacedWhenNoCopyCanBeMade)
{
    TempDir dir;
    std::vector<std::uint8_t> junk = {'J', 'U', 'N', 'K'};
    WriteBytes(kPath, junk);
    // Here the obstacle stays in place. With no copy possible, Save must fail and give up the new
    // game rather than the old bytes.
    fs::create_directories(std::string(kPath) + ".bad.tmp/blocker");
    SavedGames games;
    EXPECT_FALSE(games.Initialze(kPath));
    games.Add(SampleRecord(4));
    EXPECT_FALSE(games.Save());
    EXPECT_EQ(ReadBytes(kPath), junk);
}

// Root ignores permissions, so the failing write is made by a directory
// standing where the temporary file must go.
TEST(SavedGamesTest, FailedWriteLeavesThePreviousFileByteIdentical)
{
    TempDir dir;
    auto before = ThreeRecords();
    WriteBytes(kPath, before);
    SavedGames games;
    ASSERT_TRUE(games.Initialze(kPath));
    games.Add(SampleRecord(9));
    // Placed after the load, so that only the save meets it. As the new list goes to a temporary
    // file first, a failure there never touches the real one.
    fs::create_directories(std::string(kPath) + ".tmp/blocker");
    EXPECT_FALSE(games.Save());
    EXPECT_EQ(ReadBytes(kPath), before);
}

TEST(SavedGamesTest, RecordOfTheRunningGameRestoresIntoTheGameState)
{
    General game;
    game.SetDifficulty(3);
    game.SetLevel(6);
    game.StartGame(0.0);
    game.SetScore(43210);
    game.AddAircraftDestroyed();
    game.AddAircraftDestroyed();
    game.AddBonusGoody();
    game.NextLevel();
    int lives = game.GetLives();
    SavedGameRecord r = SavedGames::MakeRecord(game, "Hero", 12, 7, 9, 21.5, 64.0);
    // The record holds one life more than the game shows, because starting the restored game takes
    // one off again. The check on later.GetLives further down closes that circle.
    EXPECT_EQ(r.lives, lives + 1);
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.difficulty, 3);
    EXPECT_EQ(r.gunPowerLevel, 12);
    EXPECT_EQ(r.bombs, 7);
    EXPECT_EQ(r.missiles, 9);
    EXPECT_EQ(r.fuel, 64.0);

    SavedGames games;
    games.Add(r);
    ASSERT_TRUE(games.IsPlayable(0));
    General later;
    // Deliberately different from the record, so the 3 expected later can only have come from the
    // load.
    later.SetDifficulty(0);
    later.SetLoadPending(games.GetRecord(0));
    later.StartGame(100.0);
    EXPECT_EQ(later.GetDifficulty(), 3);
    EXPECT_EQ(later.GetLevel(), 7);
    EXPECT_EQ(later.GetLives(), lives);
    EXPECT_EQ(later.GetScore(), 43210);
    EXPECT_EQ(later.GetStatistic(General::AircraftDestroyed), 2);
    EXPECT_EQ(later.GetBonusGoodies(), 1);
}

} // namespace
