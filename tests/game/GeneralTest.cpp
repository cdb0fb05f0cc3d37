/*
 * Exercises the object that holds the state of a game in progress: score, level, lives,
 * difficulty, cheats, statistics and pilot name. Most tests set values through the setters, call
 * StartGame where its effect matters, and read the result back. StartGame is the central step: it
 * clears the statistics, works out the cheat mark again, takes a life for the aircraft in play and
 * applies a pending saved game. The limits matter to callers because out-of-range input is
 * clamped, ignored or replaced by a default, depending on the setter.
 */
#include "game/General.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(General, ConstructorClearsEverything)
{
    General g;
    EXPECT_EQ(g.GetScore(), 0);
    EXPECT_EQ(g.GetLevel(), 0);
    EXPECT_EQ(g.GetLives(), 0);
    EXPECT_EQ(g.GetDifficulty(), 0);
    EXPECT_STREQ(g.GetPilotName(), "");
    EXPECT_FALSE(g.GetCheatsUsed());
    EXPECT_FALSE(g.IsRestoring());
    for (int i = 0; i < General::kStatisticCount; ++i)
        EXPECT_EQ(g.GetStatistic(i), 0);
}

TEST(General, ScoreNeverSetNegativeButMayFallByAddScore)
{
    General g;
    g.SetScore(500);
    // SetScore ignores a negative value and keeps the old score, whereas AddScore may go below
    // zero: 500 - 700 = -200.
    g.SetScore(-1);
    EXPECT_EQ(g.GetScore(), 500);
    g.AddScore(-700);
    EXPECT_EQ(g.GetScore(), -200);
}

TEST(General, AddPointsScalesWithLevel)
{
    General g;
    g.SetLevel(7);
    // The award is base plus per-level points times the level, 100 + 25 * 7 = 275; it is both
    // returned and added to the score.
    EXPECT_EQ(g.AddPoints(100, 25), 275);
    EXPECT_EQ(g.GetScore(), 275);
}

// The score stops at its bounds: a kill at the top of the range, or a score
// set beyond it, never wraps round.
TEST(General, TheScoreStopsAtItsBoundsRatherThanWrapRound)
{
    const int top = General::kMaxScore;
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        int start;          // set with SetScore
        int level;
        int base, perLevel; // one kill through AddPoints (0, 0: none)
        int added;          // then added with AddScore
        int expected;
    };
    // The first row gives 1000 + 250 + 10 * 3 = 1280. The last two add INT_MIN and INT_MAX, so the
    // sum has to be limited without overflowing an int on the way.
    const Case cases[] = {
        {"a kill well below the top", 1000, 3, 250, 10, 0, 1280},
        {"a kill at INT_MAX - 1", intMax - 1, 0, 250, 10, 0, top},
        {"a kill just below the top", top - 100, 29, 250, 10, 0, top},
        {"a kill exactly reaching the top", top - 250, 0, 250, 10, 0, top},
        {"a score set beyond the top", intMax, 0, 0, 0, 0, top},
        {"a penalty from the top", top, 0, 0, 0, -400, top - 400},
        {"a penalty below zero", 0, 0, 0, 0, -400, -400},
        {"the most a penalty can take", 0, 0, 0, 0, intMin, -top},
        {"the most a bonus can give", 5, 0, 0, 0, intMax, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        General g;
        g.SetCurrentLevel(c.level);
        g.SetScore(c.start);
        if (c.base != 0) {
            // The return value is the full award even when the score itself stops at the top.
            EXPECT_EQ(g.AddPoints(c.base, c.perLevel), c.base + c.perLevel * c.level); // the points earned
        }
        g.AddScore(c.added);
        EXPECT_EQ(g.GetScore(), c.expected);
    }
}

TEST(General, HitRatioIsTheShareOfShotsThatHitAndNeverAboveOne)
{
    // No shots gives 0 instead of a division by zero, negative hits also give 0, and 12 hits from
    // 2 shots are capped at 1.
    struct Row {
        std::int64_t hits, shots;
        double ratio;
    };
    // Rams and collisions count as hits, so hits may outnumber shots.
    const Row rows[] = {{0, 0, 0.0},  {12, 0, 0.0},  {0, 8, 0.0},          {4, 8, 0.5},        {8, 8, 1.0},
                        {12, 2, 1.0}, {-3, 8, 0.0},  {2147483647, 1, 1.0}, {1, 2147483647, 1.0 / 2147483647.0}};
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(General::HitRatio(r.hits, r.shots), r.ratio) << r.hits << " of " << r.shots;

    // What the counters add up stays as counted.
    General g;
    g.AddShotsTaken(2);
    g.AddShotsHit(12);
    EXPECT_EQ(g.GetLevelHits(), 12);
    EXPECT_EQ(g.GetTotalShotsHit(), 12);
    EXPECT_DOUBLE_EQ(General::HitRatio(g.GetLevelHits(), g.GetLevelShots()), 1.0);
}

// One score with a number of lives already awarded. A threshold must be exceeded, not just
// reached: 50000 is not due but 50001 is. At 2000000 a life is due after 18 awards but not after
// 19, and at 2000001 none is due even with no award made.
struct ExtraLifeCase {
    int score;
    int flagsSet; // lowest flags already awarded
    bool due;
};

class ExtraLifeTest : public ::testing::TestWithParam<ExtraLifeCase> {};

TEST_P(ExtraLifeTest, DueByHighestPassedThreshold)
{
    const ExtraLifeCase& c = GetParam();
    General g;
    g.SetScore(c.score);
    // Each call sets the lowest flag still clear, so two calls leave flags 0 and 1 set.
    for (int i = 0; i < c.flagsSet; ++i)
        g.SetExtraLifeAwarded();
    EXPECT_EQ(g.IsExtraLifeDue(), c.due) << "score " << c.score;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ExtraLifeTest,
                         ::testing::Values(ExtraLifeCase{0, 0, false}, ExtraLifeCase{50000, 0, false},
                                           ExtraLifeCase{50001, 0, true}, ExtraLifeCase{50001, 1, false},
                                           ExtraLifeCase{100000, 1, false}, ExtraLifeCase{100001, 1, true},
                                           ExtraLifeCase{1999999, 19, false}, ExtraLifeCase{2000000, 19, false},
                                           ExtraLifeCase{2000000, 18, true}, ExtraLifeCase{2000001, 0, false}));

TEST(General, ScoreJumpingPastTwoThresholdsIsDueTwice)
{
    General g;
    g.SetScore(90000);
    ASSERT_TRUE(g.IsExtraLifeDue());
    g.SetExtraLifeAwarded(); // flag 0
    g.SetScore(150001);
    // 150001 lies past 50000, 100000 and 150000 while one flag is set. An award sets a single
    // flag, so the life stays due until the third flag is set, and a caller has to ask again after
    // each award.
    ASSERT_TRUE(g.IsExtraLifeDue());
    g.SetExtraLifeAwarded(); // flag 1
    EXPECT_TRUE(g.IsExtraLifeDue());
    g.SetExtraLifeAwarded(); // flag 2
    EXPECT_FALSE(g.IsExtraLifeDue());
    EXPECT_EQ(g.GetExtraLivesAwarded(), 3);
}

TEST(General, StartGameTakesOneLifeForTheAircraftInPlay)
{
    General g;
    g.StartGame(10.0);
    EXPECT_EQ(g.GetLives(), 2);
    EXPECT_FALSE(g.GetCheatsUsed());
    EXPECT_DOUBLE_EQ(g.GetElapsedGameTime(), 0.0);
    g.SetGameEndTime(25.5);
    EXPECT_DOUBLE_EQ(g.GetElapsedGameTime(), 15.5);
}

TEST(General, LivesCheatsLastTypedWins)
{
    General g;
    // The two cheats exclude each other: setting one clears the other, so the last one set decides
    // the number of lives.
    g.SetSixLivesCheat(1);
    g.SetNineLivesCheat(1);
    EXPECT_FALSE(g.IsSixLivesCheat());
    g.StartGame(0.0);
    EXPECT_EQ(g.GetLives(), 8); // nine, one of them in play
    EXPECT_TRUE(g.GetCheatsUsed());
    g.SetSixLivesCheat(1);
    EXPECT_FALSE(g.IsNineLivesCheat());
    g.ResetLives();
    // ResetLives gives the full six; the deduction for the aircraft in play belongs to StartGame.
    EXPECT_EQ(g.GetLives(), 6);
}

TEST(General, StartGameRecomputesCheatsUsedFromTheFlags)
{
    General g;
    g.SetCheatsUsed(1); // e.g. a locked gun power level
    g.StartGame(0.0);
    // A mark set directly does not survive StartGame, which derives it from the cheat flags.
    // Setting one of those flags to 1 marks cheating at once.
    EXPECT_FALSE(g.GetCheatsUsed());
    g.SetInvulnerable(1);
    EXPECT_TRUE(g.GetCheatsUsed());
    g.SetInvulnerable(0);
    g.StartGame(0.0);
    EXPECT_FALSE(g.GetCheatsUsed());
}

TEST(General, CheatSettersOnlyMarkCheatingForOne)
{
    General g;
    // Any non-zero value such as 2 turns the cheat on, but the cheating mark is made for exactly
    // 1.
    g.SetUnlimitedFuel(2);
    EXPECT_FALSE(g.GetCheatsUsed());
    EXPECT_TRUE(g.IsUnlimitedFuelCheat());
    g.SetSuperBullets(1);
    EXPECT_TRUE(g.GetCheatsUsed());
    EXPECT_TRUE(g.IsSuperBullets());
}

TEST(General, LoseLifeReportsGameOverBelowZero)
{
    General g;
    g.SetLives(1);
    EXPECT_FALSE(g.LoseLife());
    // Zero lives still means an aircraft in play. The game is over when the count goes from 0 to
    // -1.
    EXPECT_TRUE(g.LoseLife());
    EXPECT_EQ(g.GetLives(), -1);
}

TEST(General, LevelLimitsAndTimes)
{
    General g;
    g.SetLevel(29);
    g.NextLevel();
    EXPECT_EQ(g.GetLevel(), 29);
    g.SetLevel(99);
    EXPECT_EQ(g.GetLevel(), 29);
    EXPECT_EQ(g.GetStartLevel(), 29);
    // SetCurrentLevel clamps like SetLevel, -4 becoming 0, but leaves the start level at 29.
    g.SetCurrentLevel(-4);
    EXPECT_EQ(g.GetLevel(), 0);
    EXPECT_EQ(g.GetStartLevel(), 29);
    g.SetLevel(5);
    g.Initialize(40, 100.0);
    EXPECT_DOUBLE_EQ(g.GetLevelTimeLimit(), 400.0);
    EXPECT_EQ(g.GetLevelTargets(), 40);
    // The bonus moves the start of the level later, from 100 to 155.
    g.AddTimeBonus();
    EXPECT_DOUBLE_EQ(g.GetLevelStartTime(), 155.0);
}

TEST(General, DifficultyAndScoreFileIndex)
{
    General g;
    g.SetDifficulty(9);
    EXPECT_EQ(g.GetDifficulty(), 4);
    g.SetDifficulty(-3);
    EXPECT_EQ(g.GetDifficulty(), 0);
    EXPECT_EQ(g.GetScoreFileIndex(3), 3);
    // An index out of range falls back to 0 and is not clamped to the nearest valid one, unlike
    // the difficulty above.
    EXPECT_EQ(g.GetScoreFileIndex(5), 0);
    EXPECT_EQ(g.GetScoreFileIndex(-1), 0);
}

TEST(General, StatisticsCountInStoredOrder)
{
    General g;
    g.AddShotsTaken(3);
    g.AddShotsHit(2);
    g.AddGoodyDamaged();
    g.AddGoodyDamaged();
    // Destroying a goody takes it out of the damaged count: two damaged and one destroyed leave
    // one of each.
    g.AddGoodyDestroyed();
    g.CountRefuel();
    g.AddMissileDestroyed();
    EXPECT_EQ(g.GetLevelShots(), 3);
    EXPECT_EQ(g.GetStatistic(General::TotalShotsTaken), 3);
    EXPECT_EQ(g.GetLevelHits(), 2);
    EXPECT_EQ(g.GetTotalShotsHit(), 2);
    EXPECT_EQ(g.GetGoodiesDamaged(), 1);
    EXPECT_EQ(g.GetGoodiesDestroyed(), 1);
    // Statistics are also addressed by position, as in a saved record, so reordering them would
    // change what the stored numbers mean.
    EXPECT_EQ(g.GetStatistics()[18], 1); // tankers used
    EXPECT_EQ(g.GetStatistics()[19], 1); // missiles destroyed
    g.StartGame(0.0);
    EXPECT_EQ(g.GetTotalShotsTaken(), 0);
}

TEST(General, PilotNameLimits)
{
    General g;
    std::string name255(255, 'a');
    EXPECT_EQ(g.SetPilotName(name255.c_str()), 255);
    EXPECT_EQ(std::string(g.GetPilotName()), name255);
    std::string name256(256, 'b');
    // A name that does not fit is not cut short: 256 characters leave an empty name and return 0.
    // A null pointer also returns 0 but keeps the old name.
    EXPECT_EQ(g.SetPilotName(name256.c_str()), 0);
    EXPECT_STREQ(g.GetPilotName(), "");
    std::string huge(100000, 'c');
    EXPECT_EQ(g.SetPilotName(huge.c_str()), 0);
    EXPECT_STREQ(g.GetPilotName(), "");
    g.SetPilotName("Ace");
    EXPECT_EQ(g.SetPilotName(nullptr), 0);
    EXPECT_STREQ(g.GetPilotName(), "Ace");
}

TEST(General, RestoredGameContinuesFromTheRecord)
{
    General g;
    // These settings differ from the record's, so the checks can tell restored values from kept
    // ones. The start level stays 2.
    g.SetDifficulty(1);
    g.SetLevel(2);
    SavedGameRecord r;
    r.difficulty = 3;
    r.level = 12;
    r.lives = 4;
    r.score = 123456;
    r.statistics[6] = 77;
    r.bonusGoodies = 2;
    g.SetLoadPending(nullptr);
    EXPECT_FALSE(g.IsRestoring());
    g.SetLoadPending(&r);
    EXPECT_TRUE(g.IsRestoring());
    g.StartGame(0.0);
    EXPECT_EQ(g.GetDifficulty(), 3);
    EXPECT_EQ(g.GetLevel(), 12);
    EXPECT_EQ(g.GetStartLevel(), 2);
    // The saved count includes the aircraft in play, so StartGame turns 4 into 3.
    EXPECT_EQ(g.GetLives(), 3);
    EXPECT_EQ(g.GetScore(), 123456);
    EXPECT_EQ(g.GetAircraftDestroyed(), 77);
    EXPECT_EQ(g.GetBonusGoodies(), 2);

    SavedGameRecord bad = r;
    bad.difficulty = 9;
    General h;
    h.SetDifficulty(2);
    h.SetLoadPending(&bad);
    h.StartGame(0.0);
    // A difficulty outside the valid range is not taken from the record, and the player's own
    // setting stays.
    EXPECT_EQ(h.GetDifficulty(), 2);
}
