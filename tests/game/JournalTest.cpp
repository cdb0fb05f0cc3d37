/*
 * Checks the journal that records a level and plays it back for the attract mode. A recording is a
 * 64-byte header with the starting state and seed, followed by a byte stream of quiet-run lengths
 * and state changes. The recording path runs from StartRecording through RecordStep and
 * WriteEndCodes to SaveRecording; playback runs from LoadRecording through ReplayStep to
 * EndPlayback. A journal does one or the other at a time. File names are relative, so tests that
 * touch files create a TempDir first, and the fixture restores the shared random seed that some of
 * them change.
 */
#include "game/Journal.h"

#include "game/General.h"
#include "platform/Random.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every field here is within its limits, so a test that changes one field knows that this field
// decides the result. The magic is not set here; WithMagic adds it for files built by hand.
JournalHeader SampleStart()
{
    JournalHeader h;
    h.difficulty = 2;
    h.level = 11;
    h.lives = 3;
    h.score = 45678;
    h.gunPowerLevel = 9;
    h.missiles = 12;
    h.bombs = 5;
    h.extraLivesAwarded = 0;
    h.detailLevelPlusOne = 2;
    h.shields = 15.5;
    h.maxShields = 20.0;
    h.seed = 123456789;
    return h;
}

// Builds the bytes of a recording without SaveRecording, so tests can create files the journal
// itself would not write. The vector gets its header size first because EncodeHeader writes into
// existing storage.
std::vector<std::uint8_t> RecordingFile(const JournalHeader& h, const std::vector<std::uint8_t>& stream)
{
    std::vector<std::uint8_t> file(Journal::kHeaderSize);
    Journal::EncodeHeader(h, file.data());
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

JournalHeader WithMagic(JournalHeader h)
{
    // The text has eleven characters, so the twelfth byte copied is its terminating zero, which is
    // part of the magic.
    std::memcpy(h.magic, "ZephyrixSGa", 12);
    return h;
}

// A recording made through the journal, saved, with its stream bytes.
std::vector<std::uint8_t> StreamOf(const std::function<void(Journal&)>& steps)
{
    // Runs the steps on a fresh journal, saves, and returns what follows the header in the file
    // with the highest number. Callers use an empty directory, so that file is the one just saved.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    Journal j;
    EXPECT_TRUE(j.StartRecording(SampleStart()));
    steps(j);
    EXPECT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    auto numbers = Journal::ExistingRecordings();
    EXPECT_FALSE(numbers.empty());
    auto file = ReadBytes(Journal::FileName(numbers.back()));
    return std::vector<std::uint8_t>(file.begin() + Journal::kHeaderSize, file.end());
}

// Each test puts the shared seed back as it found it.
class JournalTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(JournalTest, ThreeHundredQuietStepsAreTwoLongRunsAndFortyFour)
{
    TempDir dir;
    auto stream = StreamOf([](Journal& j) {
        for (int i = 0; i < 300; ++i)
            j.RecordStep(false, 0);
        j.RecordStep(true, JournalFlags::Fire);
        j.WriteEndCodes();
    });
    // A byte below 0x80 is a run of quiet steps. A full run byte of 127 accounts for 128 steps,
    // because replay spends a further step reading the next run: 128 + 128 + 44 = 300. Then comes
    // the state with its top bit set, 0x84 for Fire, and the four end codes.
    EXPECT_EQ(stream, (std::vector<std::uint8_t>{127, 127, 44, 0x84, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(JournalTest, TheQuietStepsAfterTheLastChangeAreWrittenBeforeTheEnd)
{
    TempDir dir;
    auto stream = StreamOf([](Journal& j) {
        j.RecordStep(true, JournalFlags::Fire);
        for (int i = 0; i < 5; ++i)
            j.RecordStep(false, 0);
        j.WriteEndCodes();
    });
    // The leading 0 says that no quiet step came before the first change. The five later steps
    // exist just as a count until WriteEndCodes writes it out; without that the replay would end
    // five steps early.
    EXPECT_EQ(stream, (std::vector<std::uint8_t>{0, 0x84, 5, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(JournalTest, HeaderLayout)
{
    TempDir dir;
    JournalHeader h = SampleStart();
    h.extraLivesAwarded = 7;
    h.detailLevelPlusOne = 4;
    Journal j;
    ASSERT_TRUE(j.StartRecording(h));
    j.WriteEndCodes();
    ASSERT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    // The path is spelled out instead of taken from FileName, so a change to the naming scheme
    // fails here.
    auto file = ReadBytes("zephyrix/game.0.dat");
    ASSERT_EQ(file.size(), 64u + 4u);
    EXPECT_EQ(std::memcmp(file.data(), "ZephyrixSGa\0", 12), 0);
    // Reads a 16-bit field with its low byte first. The cast to a signed type lets a negative
    // field come out as negative.
    auto i16 = [&](int o) { return static_cast<std::int16_t>(file[o] | (file[o + 1] << 8)); };
    EXPECT_GE(i16(12), 2024);
    EXPECT_EQ(i16(26), 2);
    EXPECT_EQ(i16(28), 11);
    EXPECT_EQ(i16(30), 3);
    EXPECT_EQ(file[32] | (file[33] << 8) | (file[34] << 16), 45678);
    EXPECT_EQ(i16(36), 9);
    EXPECT_EQ(i16(38), 12);
    EXPECT_EQ(i16(40), 5);
    EXPECT_EQ(file[42], 7);
    EXPECT_EQ(file[43], 4);
    double shields;
    // Offset 44 is not a multiple of 8, so the double is copied out and not read through a cast
    // pointer. The copy takes the bytes in the machine's own order, which therefore has to match
    // the file's.
    std::memcpy(&shields, file.data() + 44, 8);
    EXPECT_EQ(shields, 15.5);
    std::int32_t seed;
    // The seed fills bytes 60 to 63 and so ends the 64-byte header.
    std::memcpy(&seed, file.data() + 60, 4);
    EXPECT_EQ(seed, 123456789);
}

TEST_F(JournalTest, ReplayGivesBackTheRecordedStates)
{
    TempDir dir;
    // Step k of the live level and the state recorded on it.
    const std::vector<std::pair<int, std::uint8_t>> changes = {
        {0, JournalFlags::TurnLeft}, {10, JournalFlags::Fire}, {11, 0}, {400, JournalFlags::Afterburner}};
    // The change at step 400 follows 388 quiet steps, more than one run byte can hold, so the
    // replay has to join several runs without losing a step. The steps after 400 put a long quiet
    // tail before the end codes.
    const int steps = 520;
    Journal rec;
    ASSERT_TRUE(rec.StartRecording(SampleStart()));
    std::size_t next = 0;
    for (int k = 0; k < steps; ++k) {
        bool changed = next < changes.size() && changes[next].first == k;
        rec.RecordStep(changed, changed ? changes[next].second : 0);
        if (changed)
            ++next;
    }
    rec.WriteEndCodes();
    ASSERT_EQ(rec.SaveRecording(), Journal::SaveResult::Saved);

    Journal play;
    JournalHeader h;
    ASSERT_TRUE(play.LoadRecording(0, h));
    std::vector<std::pair<int, std::uint8_t>> replayed;
    int ended = -1;
    // The limit of 2000 stops the loop if the end code is never found; ended then stays -1 and the
    // check below fails.
    for (int k = 0; k < 2000 && ended < 0; ++k) {
        // The first call just reads the opening run length, here 0, so the state recorded on step
        // 0 shows up on step 1. The same shift of one holds for later states.
        JournalReplayStep s = play.ReplayStep();
        if (s.stateRead)
            replayed.push_back({k, static_cast<std::uint8_t>(s.state & 0x7F)});
        if (s.ended)
            ended = k;
    }
    // Each state takes effect one step after the step it was recorded on.
    ASSERT_EQ(replayed.size(), changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(replayed[i].first, changes[i].first + 1) << i;
        EXPECT_EQ(replayed[i].second, changes[i].second) << i;
    }
    EXPECT_GT(ended, 400);
    play.EndPlayback();
    EXPECT_FALSE(play.IsActive());
}

TEST_F(JournalTest, ReadingPastTheEndReadsTheEndCode)
{
    TempDir dir;
    // The stream is a single run byte with no end codes, like a file that was cut off.
    WriteBytes("zephyrix/game.0.dat", RecordingFile(WithMagic(SampleStart()), {5}));
    Journal j;
    JournalHeader h;
    ASSERT_TRUE(j.LoadRecording(0, h));
    EXPECT_FALSE(j.ReplayStep().ended); // reads the run of 5
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(j.ReplayStep().ended);
    // The first call read the run and five more used it up, so this one reads past the data and
    // gets the end code. Further reads keep returning it.
    EXPECT_TRUE(j.ReplayStep().ended);
    EXPECT_EQ(j.ReadByte(), Journal::kEndCode);
}

// One alteration of a valid header and whether the file should still load.
struct HeaderCase {
    const char* name;
    std::function<void(JournalHeader&)> change;
    bool loads;
};

TEST_F(JournalTest, HeaderChecks)
{
    // NaN compares false with every number, so a check that just rejects values too low or too
    // high would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Many cases sit on the two sides of a limit: 999 and 1000 missiles, 20 and 21 extra lives,
    // shields at 20.0 and 20.5 with a maximum of 20.0. The score limit is the same in both
    // directions, since a score may be negative.
    const std::vector<HeaderCase> cases = {
        {"sample", [](auto&) {}, true},
        {"old file: bytes 42 and 43 zero",
         [](auto& h) {
             h.extraLivesAwarded = 0;
             h.detailLevelPlusOne = 0;
         },
         true},
        {"bad magic", [](auto& h) { h.magic[3] = 'x'; }, false},
        {"difficulty 7", [](auto& h) { h.difficulty = 7; }, false},
        {"difficulty -1", [](auto& h) { h.difficulty = -1; }, false},
        {"level 35", [](auto& h) { h.level = 35; }, false},
        {"level 99", [](auto& h) { h.level = 99; }, false},
        {"level 29", [](auto& h) { h.level = 29; }, true},
        {"lives -1", [](auto& h) { h.lives = -1; }, false},
        {"score 0", [](auto& h) { h.score = 0; }, true},
        {"score 999999999", [](auto& h) { h.score = 999999999; }, true},
        {"score 1000000000", [](auto& h) { h.score = 1000000000; }, false},
        {"score 2^31-1", [](auto& h) { h.score = std::numeric_limits<std::int32_t>::max(); }, false},
        {"score -999999999", [](auto& h) { h.score = -999999999; }, true},
        {"score -1000000000", [](auto& h) { h.score = -1000000000; }, false},
        {"score -2^31", [](auto& h) { h.score = std::numeric_limits<std::int32_t>::min(); }, false},
        {"gun power 30", [](auto& h) { h.gunPowerLevel = 30; }, false},
        {"missiles 999", [](auto& h) { h.missiles = 999; }, true},
        {"missiles 1000", [](auto& h) { h.missiles = 1000; }, false},
        {"missiles -1", [](auto& h) { h.missiles = -1; }, false},
        {"bombs 21", [](auto& h) { h.bombs = 21; }, false},
        {"NaN shields", [nan](auto& h) { h.shields = nan; }, false},
        {"NaN maximum shields", [nan](auto& h) { h.maxShields = nan; }, false},
        {"infinite maximum", [](auto& h) { h.maxShields = std::numeric_limits<double>::infinity(); }, false},
        {"zero shields", [](auto& h) { h.shields = 0.0; }, false},
        {"shields above maximum", [](auto& h) { h.shields = 20.5; }, false},
        {"shields at maximum", [](auto& h) { h.shields = 20.0; }, true},
        {"extra lives 20", [](auto& h) { h.extraLivesAwarded = 20; }, true},
        {"extra lives 21", [](auto& h) { h.extraLivesAwarded = 21; }, false},
        {"detail byte 5", [](auto& h) { h.detailLevelPlusOne = 5; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The magic goes in before the change is applied, so that the bad magic case can spoil it.
        JournalHeader h = WithMagic(SampleStart());
        c.change(h);
        WriteBytes("zephyrix/game.0.dat", RecordingFile(h, {0, 0xFF}));
        Journal j;
        JournalHeader got;
        EXPECT_EQ(j.LoadRecording(0, got), c.loads);
        // A refused file must leave the journal idle, not half way into a playback.
        EXPECT_EQ(j.IsActive(), c.loads);
        if (c.loads) {
            EXPECT_EQ(got.level, h.level);
            EXPECT_EQ(got.seed, h.seed);
        }
    }
}

TEST_F(JournalTest, FileSizeLimits)
{
    struct Case {
        const char* name;
        std::size_t streamBytes;
        int cut; // bytes taken off the header
        bool loads;
    };
    // The accepted sizes run from the bare 64-byte header to the header plus kBufferSize bytes.
    // The first case takes one byte off the header to get 63.
    const std::vector<Case> cases = {
        {"63 bytes", 0, 1, false},
        {"header alone", 0, 0, true},
        {"largest stream", Journal::kBufferSize, 0, true},
        {"one byte too many", Journal::kBufferSize + 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = RecordingFile(WithMagic(SampleStart()), std::vector<std::uint8_t>(c.streamBytes, 0));
        file.resize(file.size() - static_cast<std::size_t>(c.cut));
        WriteBytes("zephyrix/game.0.dat", file);
        Journal j;
        JournalHeader h;
        EXPECT_EQ(j.LoadRecording(0, h), c.loads);
        if (c.loads && c.streamBytes == 0) {
            // With no stream at all, the first step already reads the end code.
            EXPECT_TRUE(j.ReplayStep().ended);
        }
    }
}

// Writes a small valid recording under each number given. The stream is an empty run and one end
// code, and the score identifies the file: number 6 has 1006.
void MakeRecordings(const std::vector<int>& numbers)
{
    for (int n : numbers) {
        JournalHeader h = WithMagic(SampleStart());
        h.score = 1000 + n; // tells the files apart
        WriteBytes(Journal::FileName(n), RecordingFile(h, {0, 0xFF}));
    }
}

TEST_F(JournalTest, NewRecordingsTakeTheLowestFreeNumber)
{
    TempDir dir;
    MakeRecordings({0, 1, 3, 4});
    Journal j;
    // The first save fills the gap at 2. With 0 to 4 then taken, the second goes to 5, and file 3
    // is compared to show that no existing recording was overwritten.
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    ASSERT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    EXPECT_EQ(Journal::ExistingRecordings(), (std::vector<int>{0, 1, 2, 3, 4}));
    auto before = ReadBytes(Journal::FileName(3));
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    ASSERT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    EXPECT_EQ(Journal::ExistingRecordings(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadBytes(Journal::FileName(3)), before);
}

TEST_F(JournalTest, WhenAllTwentyFiveExistOnlySixteenToTwentyFourAreReplaced)
{
    TempDir dir;
    std::vector<int> all;
    for (int n = 0; n < 25; ++n)
        all.push_back(n);
    MakeRecordings(all);
    std::vector<std::vector<std::uint8_t>> kept;
    for (int n = 0; n < 16; ++n)
        kept.push_back(ReadBytes(Journal::FileName(n)));
    Journal j;
    std::set<int> chosen;
    // Choosing a number saves nothing, so the directory stays full for all 200 draws. With nine
    // numbers to choose from, an even draw has practically no chance of missing one.
    for (int round = 0; round < 200; ++round)
        chosen.insert(j.ChooseSaveNumber());
    EXPECT_EQ(*chosen.begin(), 16);
    EXPECT_EQ(*chosen.rbegin(), 24);
    EXPECT_EQ(chosen.size(), 9u);
    // Now real saves are made, to show that the files written are also confined to 16 to 24. The
    // total stays 25 because each save replaces a file.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(j.StartRecording(SampleStart()));
        ASSERT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    }
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(ReadBytes(Journal::FileName(n)), kept[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(Journal::ExistingRecordings().size(), 25u);
}

TEST_F(JournalTest, LoadPicksUniformlyAmongTheFilesThatExist)
{
    TempDir dir;
    Journal j;
    JournalHeader h;
    EXPECT_FALSE(j.LoadRandomRecording(h)); // none: the attract mode ends at once

    MakeRecordings({6});
    for (int seed = 0; seed < 20; ++seed) {
        // The draw depends on the shared seed. With a single file present, whatever the seed, the
        // draw must find number 6, so a choice made over all possible numbers would fail.
        Random::SetSharedSeed(seed * 7919);
        ASSERT_TRUE(j.LoadRandomRecording(h));
        EXPECT_EQ(h.score, 1006);
        // Playback has to end before the next load, which an active journal refuses.
        j.EndPlayback();
    }

    // File 6 is still there, so the choice is now among 0, 2, 3, 6 and 9.
    MakeRecordings({0, 2, 3, 9});
    std::map<int, int> picks;
    for (int seed = 0; seed < 400; ++seed) {
        Random::SetSharedSeed(seed * 104729 + 17);
        ASSERT_TRUE(j.LoadRandomRecording(h));
        ++picks[h.score - 1000];
        j.EndPlayback();
    }
    EXPECT_EQ(picks.size(), 5u); // every file, the highest number included
    for (auto [number, count] : picks)
        EXPECT_GT(count, 40) << number;
    EXPECT_EQ(picks.count(1), 0u);
}

TEST_F(JournalTest, CheatedLevelIsNotKept)
{
    TempDir dir;
    Journal j;
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    j.RecordStep(true, JournalFlags::Fire);
    j.MarkUnkeepable();
    EXPECT_FALSE(j.IsKeepable());
    // Saving an unkeepable recording writes nothing but still ends it, so the journal is free for
    // the next StartRecording.
    EXPECT_EQ(j.SaveRecording(), Journal::SaveResult::NotKept);
    EXPECT_FALSE(j.IsActive());
    EXPECT_TRUE(Journal::ExistingRecordings().empty());
    // The mark belongs to that level only.
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    EXPECT_TRUE(j.IsKeepable());
    EXPECT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    // The limit itself is not enough: 60.0 is refused and 60.5 accepted.
    EXPECT_FALSE(Journal::IsWorthKeeping(60.0));
    EXPECT_TRUE(Journal::IsWorthKeeping(60.5));
}

TEST_F(JournalTest, RecordingAndPlaybackRefuseToOverlap)
{
    TempDir dir;
    MakeRecordings({0});
    Journal j;
    JournalHeader h;
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    EXPECT_FALSE(j.StartRecording(SampleStart()));
    EXPECT_FALSE(j.LoadRecording(0, h));
    // Outside a playback ReadByte gives 0, not the end code it gives past the end of a stream.
    EXPECT_EQ(j.ReadByte(), 0); // not a playback
    j.DiscardRecording();
    EXPECT_FALSE(j.IsActive());
    EXPECT_EQ(j.SaveRecording(), Journal::SaveResult::NotKept);
    EXPECT_TRUE(j.LoadRecording(0, h));
    j.WriteByte(0x12); // ignored during a playback
    // This 0 is the first stream byte of the file, which the ignored write did not replace with
    // 0x12.
    EXPECT_EQ(j.ReadByte(), 0);
}

TEST_F(JournalTest, FullBufferKeepsItsFirstBytes)
{
    TempDir dir;
    Journal j;
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    // The 100 bytes beyond the buffer are dropped. The mask keeps the bytes below 0x80, so the
    // stream holds run lengths and no states or end codes.
    for (std::uint32_t i = 0; i < Journal::kBufferSize + 100; ++i)
        j.WriteByte(static_cast<std::uint8_t>(i & 0x7F));
    EXPECT_EQ(j.GetUsedBytes(), static_cast<std::int32_t>(Journal::kBufferSize));
    ASSERT_EQ(j.SaveRecording(), Journal::SaveResult::Saved);
    EXPECT_EQ(fs::file_size(Journal::FileName(0)), 64u + Journal::kBufferSize);
    JournalHeader h;
    // A recording that filled the buffer is still within the size that LoadRecording accepts.
    EXPECT_TRUE(j.LoadRecording(0, h));
}

// Root ignores permissions, so the failing writes are made by directories
// standing where the temporary files must go.
TEST_F(JournalTest, FailedSaveLeavesTheOldRecordingsByteIdentical)
{
    TempDir dir;
    std::vector<int> all;
    for (int n = 0; n < 25; ++n)
        all.push_back(n);
    MakeRecordings(all);
    std::vector<std::vector<std::uint8_t>> before;
    for (int n = 0; n < 25; ++n) {
        before.push_back(ReadBytes(Journal::FileName(n)));
        // Creating the blocker inside makes a directory of the .tmp path, and one that is not
        // empty, so it cannot simply be replaced by a file. All 25 numbers are blocked because the
        // number to be replaced is drawn at random.
        fs::create_directories(Journal::FileName(n) + ".tmp/blocker");
    }
    Journal j;
    ASSERT_TRUE(j.StartRecording(SampleStart()));
    j.RecordStep(true, JournalFlags::DropBomb);
    EXPECT_EQ(j.SaveRecording(), Journal::SaveResult::WriteFailed);
    for (int n = 0; n < 25; ++n)
        EXPECT_EQ(ReadBytes(Journal::FileName(n)), before[static_cast<std::size_t>(n)]) << n;
}

// A sailboat sunk before any kill leaves the score below zero: the level is
// recorded at that score, and its replay starts there, whatever score the
// game before it left.
TEST_F(JournalTest, ALevelRecordedBelowZeroIsReplayedFromItsScore)
{
    TempDir dir;
    General live;
    live.StartGame(0.0);
    live.AddScore(-400);
    Journal rec;
    // After the game come gun power level, missiles, bombs, shields and maximum shields.
    ASSERT_TRUE(rec.StartRecording(Journal::HeaderFromGame(live, 0, 10, 3, 20.0, 20.0)));
    rec.RecordStep(true, JournalFlags::Fire);
    rec.WriteEndCodes();
    ASSERT_EQ(rec.SaveRecording(), Journal::SaveResult::Saved);

    Journal play;
    JournalHeader h;
    ASSERT_TRUE(play.LoadRecording(0, h));
    EXPECT_EQ(h.score, -400);
    General replay;
    replay.StartGame(0.0);
    // The replaying game gets a different score first, so -400 can only come from the header.
    // SetScore ignores negative values, so restoring this score cannot rely on SetScore alone.
    replay.AddScore(120000);
    Journal::RestoreIntoGame(h, replay);
    EXPECT_EQ(replay.GetScore(), -400);
}

TEST_F(JournalTest, GameStateGoesIntoTheHeaderAndBack)
{
    General live;
    live.SetDifficulty(3);
    live.SetLevel(4);
    live.StartGame(0.0);
    live.SetScore(120000);
    live.SetExtraLifeAwarded();
    live.SetExtraLifeAwarded();
    live.SetDetailLevel(1);
    // HeaderFromGame takes the seed from the shared generator, not from the game, so it is set
    // just before the call.
    Random::SetSharedSeed(-424242);
    JournalHeader h = Journal::HeaderFromGame(live, 8, 30, 6, 12.0, 16.0);
    EXPECT_EQ(h.difficulty, 3);
    EXPECT_EQ(h.level, 4);
    EXPECT_EQ(h.lives, live.GetLives());
    EXPECT_EQ(h.score, 120000);
    EXPECT_EQ(h.extraLivesAwarded, 2);
    // The level is stored plus one, 1 as 2, so that a zero byte can mean a file that holds no
    // detail level.
    EXPECT_EQ(h.detailLevelPlusOne, 2);
    EXPECT_EQ(h.seed, -424242);
    EXPECT_EQ(h.gunPowerLevel, 8);

    General replay;
    // The replaying game and the shared seed start from other values, so the checks can tell what
    // was restored.
    replay.SetDetailLevel(3);
    replay.StartGame(5.0);
    Random::SetSharedSeed(1);
    Journal::RestoreIntoGame(h, replay);
    EXPECT_EQ(replay.GetDifficulty(), 3);
    EXPECT_EQ(replay.GetLevel(), 4);
    EXPECT_EQ(replay.GetScore(), 120000);
    EXPECT_TRUE(replay.IsExtraLifeFlagSet(0));
    EXPECT_TRUE(replay.IsExtraLifeFlagSet(1));
    EXPECT_FALSE(replay.IsExtraLifeFlagSet(2));
    EXPECT_FALSE(replay.IsExtraLifeDue()); // 120000 passed two thresholds, both already awarded
    EXPECT_EQ(replay.GetDetailLevel(), 1);
    // The seed comes back on its own, after the weapons.
    EXPECT_EQ(Random::GetSharedSeed(), 1);
    Journal::RestoreSeed(h);
    EXPECT_EQ(Random::GetSharedSeed(), -424242);

    // An old file keeps the player's detail level and awards nothing.
    h.extraLivesAwarded = 0;
    h.detailLevelPlusOne = 0;
    General old;
    old.SetDetailLevel(3);
    old.StartGame(0.0);
    Journal::RestoreIntoGame(h, old);
    EXPECT_EQ(old.GetDetailLevel(), 3);
    EXPECT_FALSE(old.IsExtraLifeFlagSet(0));

    // A game that has awarded more lives than the recording had (the one
    // that recorded it took a life in the level) gets the recorded count
    // back, so the level's extra-life goody is there again.
    h.extraLivesAwarded = 2;
    General later;
    later.StartGame(0.0);
    // Sets flags 0 to 2. Restoring a count of 2 must therefore clear flag 2 as well as keep the
    // first two.
    later.SetExtraLivesAwarded(3);
    Journal::RestoreIntoGame(h, later);
    EXPECT_EQ(later.GetExtraLivesAwarded(), 2);
    EXPECT_FALSE(later.IsExtraLifeFlagSet(2));
}

} // namespace

TEST_F(JournalTest, InitializeNeedsEveryCollaboratorAndDropsWhatRan)
{
    TempDir dir;
    General general;
    // The journal only keeps the pointers; any non-null address will do.
    auto* ship = reinterpret_cast<PlayerShip*>(&general);
    auto* bullets = reinterpret_cast<BulletList*>(&general);
    auto* missiles = reinterpret_cast<MissileList*>(&general);
    auto* bombs = reinterpret_cast<BombList*>(&general);
    // One call to Initialize and its expected result. The first five rows leave out one
    // collaborator at a time, so a missing null check shows up in its own row.
    struct Row {
        General* g;
        PlayerShip* s;
        BulletList* b;
        MissileList* m;
        BombList* d;
        bool ok;
    };
    const Row rows[] = {
        {nullptr, ship, bullets, missiles, bombs, false},
        {&general, nullptr, bullets, missiles, bombs, false},
        {&general, ship, nullptr, missiles, bombs, false},
        {&general, ship, bullets, nullptr, bombs, false},
        {&general, ship, bullets, missiles, nullptr, false},
        {&general, ship, bullets, missiles, bombs, true},
    };
    for (const Row& r : rows) {
        // A new journal for each row keeps an earlier success from hiding a failure in
        // IsInitialized. The recording is started so that there is something for Initialize to
        // drop.
        Journal j;
        ASSERT_TRUE(j.StartRecording(SampleStart()));
        EXPECT_EQ(j.Initialize(r.g, r.s, r.b, r.m, r.d), r.ok);
        EXPECT_EQ(j.IsInitialized(), r.ok);
        EXPECT_FALSE(j.IsActive()); // the recording that ran is gone either way
    }
}
