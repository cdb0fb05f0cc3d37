/*
 * Checks the high-score table as a file of ten 232-byte entries and as a ranking in memory.
 * Records are encoded and sealed with a CRC, and Load judges each entry by that CRC, fills gaps
 * with default entries and writes the repaired table back. GetFileProblem, GetKeptCopyName and
 * IsFileLeftAlone tell how the load went, and that outcome also governs whether a later Write
 * touches the file. The relative paths need a live TempDir.
 */
#include "game/ScoreFile.h"

#include "game/GameTables.h"
#include "platform/Crc32.h"
#include "support/BadScoreFiles.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kPath = "zephyrix/scr3.dat";

// Writes a default table to kPath and returns its bytes; the file stays behind, and some callers
// build on that. The fixed seed makes the shuffled names repeatable. EXPECT is used because ASSERT
// cannot stand in a function that returns a value.
std::vector<std::uint8_t> DefaultTableBytes()
{
    ScoreFile table(2, kPath);
    table.SetShuffleSeed(7);
    table.MakeDefaults();
    EXPECT_EQ(table.Write(), 0);
    return ReadBytes(kPath);
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Computes the CRC of one entry again after an edit. It covers the first 228 bytes and sits in the
// last four: entry 1 starts at 232 and has its CRC at 460.
void Reseal(std::vector<std::uint8_t>& b, int entry)
{
    std::size_t at = 232 * static_cast<std::size_t>(entry);
    PutU32(b, at + 228, Crc32::Of(b.data() + at, 228));
}

TEST(ScoreCrc, OfAbc)
{
    // This is the standard CRC-32 of "abc". The second check holds TableCrc32 to the same result,
    // so both routines must change together.
    EXPECT_EQ(Crc32::Of("abc", 3), 0x352441C2u);
    EXPECT_EQ(TableCrc32(reinterpret_cast<const unsigned char*>("abc"), 3), 0x352441C2u);
}

TEST(ScoreDate, Format)
{
    std::tm t{};
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_wday = 1;
    t.tm_mon = 0;
    t.tm_mday = 3;
    t.tm_year = 100;
    // In std::tm months count from 0 and years from 1900, so 0 and 100 mean January 2000. The day
    // is padded with a space and another space ends the text, giving 22 characters in all.
    EXPECT_EQ(ScoreFile::FormatDate(t), "09:05 Mon Jan  3 2000 ");
}

TEST(ScoreRecordTest, NewRecordAndFieldLimits)
{
    ScoreRecord r;
    EXPECT_EQ(r.GetName(), "Unknown Player");
    EXPECT_EQ(r.GetStartLevel(), 1);
    EXPECT_EQ(r.GetDate(), "");
    // A new record is already sealed, without a call to UpdateCrc.
    EXPECT_TRUE(r.CrcMatches());
    // Name and date fields are 64 bytes wide and keep 63 characters, which leaves room for the
    // terminator.
    r.SetName(std::string(100, 'n'));
    EXPECT_EQ(r.GetName(), std::string(63, 'n'));
    r.SetDate(std::string(70, 'd'));
    EXPECT_EQ(r.GetDate(), std::string(63, 'd'));
}

TEST(ScoreRecordTest, LayoutOfTheFileBytes)
{
    ScoreRecord r;
    std::int32_t values[25];
    // Each value gives away its own index, so a field at the wrong offset shows at once: value i
    // belongs at byte 64 + 4 * i, and the last, 1024, at 160.
    for (int i = 0; i < 25; ++i)
        values[i] = 1000 + i;
    r.SetValues(values);
    r.SetName("Ace");
    r.SetDate("today");
    // Must follow the setters, since the CRC covers name, numbers and date alike.
    r.UpdateCrc();
    std::uint8_t b[232];
    r.Encode(b);
    EXPECT_EQ(std::memcmp(b, "Ace\0", 4), 0);
    auto at = [&](int o) { return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (b[o + 3] << 24); };
    EXPECT_EQ(at(64), 1000);  // difficulty
    EXPECT_EQ(at(68), 1001);  // score
    EXPECT_EQ(at(72), 1002);  // level
    EXPECT_EQ(at(76), 1003);  // start level
    EXPECT_EQ(at(80), 1004);  // first statistic
    EXPECT_EQ(at(156), 1023); // last statistic
    EXPECT_EQ(at(160), 1024); // play time
    EXPECT_EQ(std::memcmp(b + 164, "today\0", 6), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(at(228)), Crc32::Of(b, 228));
    // The tankers are statistic number 18, counted from 0, and the statistics begin at value 4.
    EXPECT_EQ(r.GetTankersUsed(), 1004 + 18);
}

TEST(ScoreFileTest, DefaultTable)
{
    TempDir dir;
    ScoreFile table(4, "zephyrix/scr5.dat");
    EXPECT_EQ(table.Load(), 0); // missing: defaults written at once
    ASSERT_TRUE(fs::exists("zephyrix/scr5.dat"));
    EXPECT_EQ(fs::file_size("zephyrix/scr5.dat"), 2320u);
    // The names are shuffled over the ranks, so they are compared as a set and not by position.
    std::set<std::string> names;
    for (int i = 0; i < 10; ++i) {
        const ScoreRecord& r = table.GetRecord(i);
        // Scores run from 100000 down to 10000 and play times from 1000 down to 775.
        EXPECT_EQ(r.GetScore(), 100000 - 10000 * i);
        EXPECT_EQ(r.GetPlayTime(), 1000 - 25 * i);
        EXPECT_EQ(r.GetDifficulty(), 4);
        EXPECT_EQ(r.GetLevel(), 0);
        EXPECT_EQ(r.GetStartLevel(), 0);
        EXPECT_TRUE(r.CrcMatches());
        names.insert(r.GetName());
    }
    std::set<std::string> expected(DefaultPilotNames[4].begin(), DefaultPilotNames[4].end());
    EXPECT_EQ(names, expected);
    // It loads again unchanged.
    auto before = ReadBytes("zephyrix/scr5.dat");
    ScoreFile again(4, "zephyrix/scr5.dat");
    EXPECT_EQ(again.Load(), 0);
    EXPECT_EQ(again.GetCorruptEntryCount(), 0);
    EXPECT_EQ(ReadBytes("zephyrix/scr5.dat"), before);
    EXPECT_FALSE(fs::exists("zephyrix/scr5.dat.bad"));
}

// A way to damage the file and what survives it. Each row's keptEntries and corrupt add up to ten,
// as a lost entry is replaced by a default one.
struct CorruptCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::vector<int> keptEntries; // entries of the written table expected to survive, by their score rank
    int corrupt;
};

TEST(ScoreFileTest, DamagedFilesKeepTheirGoodEntries)
{
    // Entry i of the written table scores 100000 - 10000 i; make the good
    // ones recognisable by renaming them.
    const std::vector<CorruptCase> cases = {
        {"sound file", [](auto&) {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {"bad CRC in entry 3", [](auto& b) { b[232 * 3 + 5] ^= 0x40; }, {0, 1, 2, 4, 5, 6, 7, 8, 9}, 1},
        {"score changed in entry 0", [](auto& b) { b[68] ^= 1; }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {"short file", [](auto& b) { b.resize(1000); }, {0, 1, 2, 3}, 6},
        {"empty file", [](auto& b) { b.clear(); }, {}, 10},
        {"one byte short", [](auto& b) { b.pop_back(); }, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 1},
    };
    // Only whole entries can be kept: 1000 bytes hold four of 232 with 72 left over, so six are
    // lost, and a single missing byte costs the last entry alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ScoreFile table(2, kPath);
        table.MakeDefaults();
        // Give every entry a marked name and a score off the default grid.
        std::vector<std::uint8_t> bytes;
        {
            ScoreFile marked(2, kPath);
            // The lowest score goes in first and each later one ranks above it, so "Kept i" ends
            // up as entry i. The scores, 95000 down to 5000, lie between the default ones, so a
            // default put in for a lost entry has to be sorted into place.
            for (int i = 9; i >= 0; --i) {
                ScoreRecord r;
                std::int32_t stats[20] = {};
                r.SetValues(2, 95000 - 10000 * i, 5, 0, stats, 60);
                r.SetName("Kept " + std::to_string(i));
                marked.Insert(r, false);
            }
            ASSERT_EQ(marked.Write(), 0);
            bytes = ReadBytes(kPath);
        }
        // Work on a copy: the sound bytes are still needed to show that an undamaged file is not
        // rewritten.
        auto damaged = bytes;
        c.damage(damaged);
        WriteBytes(kPath, damaged);

        ScoreFile loaded(2, kPath);
        int result = loaded.Load();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(loaded.GetCorruptEntryCount(), c.corrupt);
        std::set<std::string> kept;
        int defaults = 0;
        for (int i = 0; i < 10; ++i) {
            const ScoreRecord& r = loaded.GetRecord(i);
            EXPECT_TRUE(r.CrcMatches());
            if (i > 0) {
                // The order must hold across kept and default entries together, not just within
                // each kind.
                EXPECT_GE(loaded.GetRecord(i - 1).GetScore(), r.GetScore());
            }
            if (r.GetName().rfind("Kept ", 0) == 0)
                kept.insert(r.GetName());
            else
                ++defaults;
        }
        std::set<std::string> expected;
        for (int k : c.keptEntries)
            expected.insert("Kept " + std::to_string(k));
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(defaults, c.corrupt);
        EXPECT_FALSE(loaded.IsFileLeftAlone());
        if (c.corrupt == 0) {
            EXPECT_EQ(loaded.GetFileProblem(), ScoreFile::FileProblem::None);
            EXPECT_EQ(loaded.GetKeptCopyName(), "");
            EXPECT_FALSE(fs::exists(std::string(kPath) + ".bad"));
            EXPECT_EQ(ReadBytes(kPath), bytes);
        } else {
            EXPECT_EQ(loaded.GetFileProblem(), ScoreFile::FileProblem::DamagedKept);
            EXPECT_EQ(loaded.GetKeptCopyName(), std::string(kPath) + ".bad");
            // The copy holds the file as it was found, damage included, while the repaired table
            // takes its place at full size.
            EXPECT_EQ(ReadBytes(std::string(kPath) + ".bad"), damaged);
            EXPECT_EQ(fs::file_size(kPath), 2320u);
            // A second load finds nothing wrong, which shows that the first one wrote the repaired
            // table to disk and did not merely hold it in memory.
            ScoreFile reread(2, kPath);
            EXPECT_EQ(reread.Load(), 0);
            EXPECT_EQ(reread.GetCorruptEntryCount(), 0);
        }
    }
}

TEST(ScoreFileTest, UnterminatedNameIsReadBoundedAndStaysValid)
{
    TempDir dir;
    auto bytes = DefaultTableBytes();
    std::memset(bytes.data(), 'Z', 64); // entry 0: a name filling all 64 bytes
    // Without a new CRC the entry would be dropped as damaged, and the missing terminator would
    // never be put to the test.
    Reseal(bytes, 0);
    WriteBytes(kPath, bytes);
    ScoreFile table(2, kPath);
    EXPECT_EQ(table.Load(), 0);
    EXPECT_EQ(table.GetCorruptEntryCount(), 0);
    EXPECT_EQ(table.GetRecord(0).GetName(), std::string(63, 'Z'));
    EXPECT_EQ(ReadBytes(kPath), bytes); // nothing rewritten
}

TEST(ScoreFileTest, RankingAndInsertion)
{
    TempDir dir;
    ScoreFile table(0, "zephyrix/scr1.dat");
    table.MakeDefaults();
    std::int32_t stats[20] = {};
    ScoreRecord low;
    low.SetValues(0, 9999, 3, 0, stats, 10);
    // Rank 10 is one past the last entry and means the score did not make the table; Insert then
    // changes nothing.
    EXPECT_EQ(table.RankOf(low), 10);
    std::string tenth = table.GetRecord(9).GetName();
    table.Insert(low, false);
    EXPECT_EQ(table.GetRecord(9).GetName(), tenth); // unchanged

    ScoreRecord equalTenth;
    equalTenth.SetValues(0, 10000, 3, 0, stats, 10);
    equalTenth.SetName("Tenth");
    // A tie ranks ahead of the entry already there: 10000 against a tenth place of 10000 gives
    // rank 9, and the old tenth entry drops out.
    EXPECT_EQ(table.RankOf(equalTenth), 9);
    table.Insert(equalTenth, false);
    EXPECT_EQ(table.GetRecord(9).GetName(), "Tenth");
    EXPECT_EQ(table.GetRecord(8).GetScore(), 20000);

    ScoreRecord best;
    best.SetValues(0, 100000, 3, 0, stats, 10);
    best.SetName("Best");
    EXPECT_EQ(table.RankOfScore(100000), 0);
    table.Insert(best, true);
    EXPECT_EQ(table.GetRecord(0).GetName(), "Best");
    // The former best moves down to rank 1 and is not overwritten.
    EXPECT_EQ(table.GetRecord(1).GetScore(), 100000);
    EXPECT_TRUE(table.GetRecord(0).CrcMatches());
    EXPECT_EQ(table.GetRecord(0).GetDate().size(), 22u); // stamped
    // Indexes outside the table are clamped: -5 gives the first entry and 42 the last.
    EXPECT_EQ(table.GetRecord(-5).GetName(), "Best");
    EXPECT_EQ(&table.GetRecord(42), &table.GetRecord(9));
}

// Root ignores permissions, so the failing write is made by a directory
// standing where the temporary file must go.
TEST(ScoreFileTest, FailedWriteLeavesThePreviousFileByteIdentical)
{
    TempDir dir;
    auto before = DefaultTableBytes();
    // The obstacle comes after DefaultTableBytes, which has to write the file itself. The load
    // below still succeeds because a sound file is not written back.
    fs::create_directories(std::string(kPath) + ".tmp/blocker");
    ScoreFile table(2, kPath);
    ASSERT_EQ(table.Load(), 0);
    std::int32_t stats[20] = {};
    ScoreRecord r;
    r.SetValues(2, 500000, 9, 0, stats, 100);
    table.Insert(r, false);
    EXPECT_EQ(table.Write(), 1);
    EXPECT_EQ(ReadBytes(kPath), before);
}

// A table file the game cannot take as it is: the load says so, the default
// table is in memory, and the file is left as it was however often the
// table is written afterwards (a name entry, the exit).
TEST(ScoreFileTest, AFileTheTableCannotTakeIsLeftAsItIs)
{
    using Problem = ScoreFile::FileProblem;
    const std::string path = kPath;
    std::vector<BadScoreFile> cases(std::begin(kBadScoreFiles), std::end(kBadScoreFiles));
    // Two cases that need this file's own helpers join the shared list. Each make function runs
    // inside the fresh TempDir of its turn.
    cases.push_back({"no folder for it (a file in the folder's place)",
                     [](const std::string&) { WriteText("zephyrix", "a file where the folder should be"); },
                     Problem::NotCreatable});
    cases.push_back({"damaged and no copy can be kept",
                     [](const std::string& file) {
                         auto bytes = DefaultTableBytes();
                         // Breaks the CRC of entry 0 by changing one byte of its name.
                         bytes[10] ^= 1;
                         WriteBytes(file, bytes);
                         // Blocks the temporary name of the copy. As the damaged original cannot
                         // be kept, the repaired table must not replace it.
                         fs::create_directories(file + ".bad.tmp/blocker");
                     },
                     Problem::DamagedNotKept});
    for (const BadScoreFile& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(path);
        // Taken before the load, since the load must not alter the file or its .bad neighbour
        // either.
        const std::string before = WhatStandsAt(path);
        const std::string badBefore = WhatStandsAt(path + ".bad");

        ScoreFile table(2, kPath);
        EXPECT_EQ(table.Load(), 1);
        EXPECT_EQ(table.GetFileProblem(), c.problem);
        EXPECT_TRUE(table.IsFileLeftAlone());
        EXPECT_EQ(table.GetFileName(), path);
        EXPECT_EQ(table.GetKeptCopyName(), "");
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(table.GetRecord(i).GetScore(), 100000 - 10000 * i); // the default table, or the good entries of it
            EXPECT_TRUE(table.GetRecord(i).CrcMatches());
        }
        std::int32_t stats[20] = {};
        ScoreRecord r;
        r.SetValues(2, 500000, 9, 0, stats, 100);
        // The table in memory goes on working as usual; only the disk is off limits.
        table.Insert(r, true);
        EXPECT_EQ(table.GetRecord(0).GetScore(), 500000);
        // Write returns 0 here without writing, whereas a write that is tried and fails returns 1.
        EXPECT_EQ(table.Write(), 0); // nothing to report: the load has said it all
        EXPECT_EQ(table.Write(), 0);
        EXPECT_EQ(WhatStandsAt(path), before);
        EXPECT_EQ(WhatStandsAt(path + ".bad"), badBefore);
    }
}

TEST(ScoreFileTest, CaseOfTheFolderIsResolved)
{
    TempDir dir;
    auto bytes = DefaultTableBytes();
    // The code goes on asking for the lower-case name, so it must find the existing folder instead
    // of creating a second one beside it.
    fs::rename("zephyrix", "Zephyrix");
    ScoreFile table(2, kPath);
    EXPECT_EQ(table.Load(), 0);
    EXPECT_FALSE(fs::exists("zephyrix"));
    EXPECT_EQ(ReadBytes("Zephyrix/scr3.dat"), bytes);
}

} // namespace
