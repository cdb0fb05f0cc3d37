/*
 * Checks a 32-bit generator that advances either one seed shared by the whole program or a seed
 * held in each Random object. The tests set a known seed, draw, and compare with recorded outputs;
 * the bounded, real, bit and sign draws are derived from those same outputs. In several tests a
 * plain draw follows, which shows how many values the call before it consumed. The order of the
 * draws therefore matters within a test.
 */
#include "platform/Random.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>

// The generator sequences are pinned: every recorded level replays from them,
// so any change to the step, the scale or the order of rounding must fail here.

struct SeedCase {
    std::int32_t seed;
    std::array<std::uint32_t, 4> values;
};

class RandomSequenceTest : public ::testing::TestWithParam<SeedCase> {
protected:
    SavedPlatformState platform; // the shared seed goes back as it was
};

TEST_P(RandomSequenceTest, SharedAndOwnSequencesFollowTheSameStep)
{
    const SeedCase& c = GetParam();
    Random::SetSharedSeed(c.seed);
    Random own;
    own.SetSeed(c.seed);
    for (std::uint32_t expected : c.values) {
        EXPECT_EQ(Random::Next(), expected);
        EXPECT_EQ(own.NextOwn(), expected);
        // The seed after a draw is the value just returned. It is read after NextOwn as well, so
        // an own draw that moved the shared seed would fail here. The seed is signed, so outputs
        // above 0x7FFFFFFF need the cast to compare.
        EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), expected);
    }
}

// The first value of a row is one step past the seed, modulo 2^32. From 0: 0 * 1664525 + 32767 =
// 32767, then 32767 * 1664525 + 32767 wraps to 3001915890.
INSTANTIATE_TEST_SUITE_P(
    PinnedSeeds, RandomSequenceTest,
    ::testing::Values(SeedCase{0, {32767u, 3001915890u, 3389635913u, 2685088436u}},
                      SeedCase{12345, {3368724708u, 1876552595u, 2202601590u, 2543514109u}},
                      SeedCase{-1, {4293335538u, 2612346185u, 448836276u, 2526104355u}},
                      SeedCase{0x7FFFFFFF, {2145851890u, 464862537u, 2596319924u, 378620707u}},
                      SeedCase{1700000000, {541703423u, 2046014194u, 3293512265u, 2886579124u}}));

// Each test puts the shared seed back as it found it.
class RandomTest : public ::testing::Test {
protected:
    SavedPlatformState platform;
};

TEST_F(RandomTest, NewInstanceStartsFromSeedZero)
{
    Random fresh;
    EXPECT_EQ(fresh.GetSeed(), 0);
    EXPECT_EQ(fresh.NextOwn(), 32767u);
    EXPECT_EQ(fresh.NextOwnCopy(), 3001915890u);
}

TEST_F(RandomTest, CopiesDrawFromTheSharedSequenceToo)
{
    Random::SetSharedSeed(0);
    EXPECT_EQ(Random::NextCopy(), 32767u);
    Random a;
    EXPECT_EQ(a.Next(), 3001915890u); // any instance advances the one shared seed
}

// Exact equality is intended: the product of draw and scaled limit must round the same way each
// time. The first draw, 3368724708, is about 0.78434 of 2^32, which gives 4.928 of two pi and
// 2.843 in the range -5 to 5.
TEST_F(RandomTest, RealDrawsAreBitExact)
{
    Random::SetSharedSeed(12345);
    EXPECT_EQ(Random::RandomUpTo(2.0 * std::numbers::pi), 4.928168279407191);
    EXPECT_EQ(Random::RandomRange(-5.0, 5.0), -0.6308105145580996);
    EXPECT_EQ(Random::RandomUpTo(2.0 * std::numbers::pi), 3.222225687433597);

    Random own;
    own.SetSeed(12345);
    EXPECT_EQ(own.RandomRangeOwn(-5.0, 5.0), 2.8434234205633526);
    EXPECT_EQ(own.RandomUpToOwn(2.0 * std::numbers::pi), 2.7452427179212084);
    EXPECT_EQ(own.RandomRangeOwn(-5.0, 5.0), 0.12833145912737454);
}

TEST_F(RandomTest, RandomRangeWithEqualEndsStillDraws)
{
    Random::SetSharedSeed(0);
    EXPECT_EQ(Random::RandomRange(3.0, 3.0), 3.0);
    // The second value from seed 0 shows that the call with equal ends used up the first one.
    EXPECT_EQ(Random::Next(), 3001915890u);
}

TEST_F(RandomTest, LargestValueStaysBelowTheLimit)
{
    // 4294967295 * (max * C) for a few limits.
    for (double max : {1.0, 100.0, 32767.0, 2048.0}) {
        const double largest = 4294967295.0 * (max * Random::Scale);
        EXPECT_LT(largest, max);
    }
    // The seed before 0xFFFFFFFF: solve s * 1664525 + 32767 = 0xFFFFFFFF by search over the
    // inverse multiplier instead of guessing.
    const std::uint32_t inverse = [] {
        std::uint32_t x = 1664525u; // Newton iteration for the inverse modulo 2^32
        for (int i = 0; i < 5; ++i)
            x *= 2u - 1664525u * x;
        // Each pass doubles the number of correct low bits. An odd start is right to 3 bits, so
        // the passes give 6, 12, 24, 48: enough for 32. The unsigned wrap-around is part of the
        // method.
        return x;
    }();
    const std::uint32_t before = (0xFFFFFFFFu - Random::Increment) * inverse;
    ASSERT_EQ(Random::Step(before), 0xFFFFFFFFu);
    // The cast keeps the bit pattern. The seed is set again before each draw below, because a draw
    // moves it past 0xFFFFFFFF.
    Random::SetSharedSeed(static_cast<std::int32_t>(before));
    EXPECT_LT(Random::RandomUpTo(1.0), 1.0);
    Random::SetSharedSeed(static_cast<std::int32_t>(before));
    EXPECT_EQ(Random::RandomBelow(32767), 32766);
    Random::SetSharedSeed(static_cast<std::int32_t>(before));
    EXPECT_EQ(Random::RandomBelow(1), 0);
}

// Results are the draw scaled by n and cut towards zero, not a remainder: 0.78434 * 7 = 5.49 gives
// 5, and -7 gives -5 rather than -6.
TEST_F(RandomTest, RandomBelowTable)
{
    struct Case {
        std::int16_t n;
        std::array<std::int16_t, 6> values;
    };
    const Case cases[] = {
        {7, {5, 3, 3, 4, 0, 0}},
        {-7, {-5, -3, -3, -4, 0, 0}},
        {32767, {25700, 14316, 16804, 19404, 2175, 4291}},
        {1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Random::SetSharedSeed(12345);
        Random own;
        own.SetSeed(12345);
        for (std::int16_t expected : c.values) {
            EXPECT_EQ(Random::RandomBelow(c.n), expected) << "n " << c.n;
            EXPECT_EQ(own.RandomBelowOwn(c.n), expected) << "n " << c.n;
        }
    }
}

// Even a limit of zero takes a value, so the sequence stays in step whatever the limit is.
TEST_F(RandomTest, RandomBelowZeroGivesZeroAndDrawsOnce)
{
    Random::SetSharedSeed(0);
    EXPECT_EQ(Random::RandomBelow(0), 0);
    EXPECT_EQ(Random::Next(), 3001915890u);

    Random own;
    EXPECT_EQ(own.RandomBelowOwn(0), 0);
    EXPECT_EQ(own.NextOwn(), 3001915890u);
}

TEST_F(RandomTest, BitDrawsAndHowManyValuesTheyConsume)
{
    // Values from 12345: bit 16 is 0, 1, 1, 0, 0, 0.
    Random::SetSharedSeed(12345);
    EXPECT_EQ(Random::RandomBitShared(), 0);
    EXPECT_EQ(Random::RandomBitSum(), 2); // values 2 and 3
    EXPECT_EQ(Random::Next(), 2543514109u);

    Random::SetSharedSeed(12345);
    EXPECT_EQ(Random::RandomSign(), 1.0); // RandomBelow(2) of 3368724708 is 1
    EXPECT_EQ(Random::Next(), 1876552595u);

    Random own;
    own.SetSeed(12345);
    EXPECT_EQ(own.RandomBit(), 0);
    EXPECT_EQ(own.RandomBit(), 1);
    EXPECT_EQ(Random::Next(), 2202601590u); // own draws leave the shared seed alone
}

// These values fit the upper 16 bits modulo 3, unlike the scaling in RandomBelow: 3368724708 has
// the upper half 51402, which gives 0, where scaling by 3 would give 2.
TEST_F(RandomTest, BelowThreeOwnTable)
{
    Random own;
    own.SetSeed(12345);
    for (int expected : {0, 1, 0, 2, 0, 2})
        EXPECT_EQ(own.RandomBelowThreeOwn(), expected);
}

// The multiplier and the increment are both odd, so the lowest bit of the seed flips at every
// step. A sign that follows that bit alternates strictly.
TEST_F(RandomTest, SignOwnAlternates)
{
    Random own;
    own.SetSeed(12345);
    double previous = own.RandomSignOwn();
    EXPECT_EQ(previous, -1.0);
    for (int i = 0; i < 8; ++i) {
        const double next = own.RandomSignOwn();
        EXPECT_EQ(next, -previous);
        previous = next;
    }
}
