#include "platform/TrigTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

TEST(TrigTableTest, LookupsNeedNoSetUp)
{
    // The tables fill on first use; nothing can free them.
    EXPECT_NEAR(TrigTable::Sin(1.0), std::sin(1.0), 1e-3);
    EXPECT_NEAR(TrigTable::Cos(1.0), std::cos(1.0), 1e-3);
}

TEST(TrigTableTest, TableEdges)
{
    EXPECT_EQ(TrigTable::Sin(0.0), 0.0);
    EXPECT_EQ(TrigTable::Cos(0.0), 1.0);
    // The last entry lies a hair past a whole turn; the lookup never reaches it
    // from an angle below two pi.
    const double justBelowTurn = std::nextafter(TrigTable::TwoPi, 0.0);
    EXPECT_EQ(TrigTable::IndexOf(justBelowTurn), 7195);
    EXPECT_EQ(TrigTable::IndexOf(TrigTable::TwoPi), 7195);
    EXPECT_EQ(TrigTable::IndexOf(TrigTable::Turn), 7195);
    EXPECT_NEAR(TrigTable::Sin(justBelowTurn), 0.0, 1e-3);
    EXPECT_NEAR(TrigTable::Cos(justBelowTurn), 1.0, 1e-6);
}

TEST(TrigTableTest, IndexTable)
{
    struct Case {
        double angle;
        int index;
    };
    const Case cases[] = {
        {0.0, 0},
        {1.0, 1145},
        {100.0, 6587},
        {1000.5, 1687},
        {-0.1, 7081},       // reduced to 6.183185307
        {-1e-300, 7195},    // one turn up
        {-100.0, 608},
        {-3000.25, 3564},
        {-TrigTable::TwoPi, 0},
        {65535.0, 1577},    // the last angle reduced by whole turns alone
        {-65535.0, 5618},
        {65536.0, 2722},    // from here angles are reduced with fmod first
        {1e10, 6940},
        {-1e10, 255},
        {1e300, 4774},
        {-1e300, 2421},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrigTable::IndexOf(c.angle), c.index) << "angle " << c.angle;
}

TEST(TrigTableTest, NonFiniteAnglesLookUpIndexZero)
{
    for (double angle : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(TrigTable::IndexOf(angle), 0);
        EXPECT_EQ(TrigTable::Sin(angle), 0.0);
        EXPECT_EQ(TrigTable::Cos(angle), 1.0);
    }
}

TEST(TrigTableTest, IndexStaysInsideTheTableJustBelowWholeTurns)
{
    // Just below many whole turns, positive and negative, small and huge.
    for (double turns = 1.0; turns < 1e15; turns *= 1.7) {
        for (double sign : {1.0, -1.0}) {
            const double angle = std::nextafter(sign * std::floor(turns) * 2.0 * std::numbers::pi, 0.0);
            const int index = TrigTable::IndexOf(angle);
            EXPECT_GE(index, 0) << angle;
            EXPECT_LT(index, TrigTable::TableSize) << angle;
        }
    }
}

TEST(TrigTableTest, ValuesFollowTheLibraryWithinOneStep)
{
    for (double angle = -40.0; angle < 40.0; angle += 0.037) {
        EXPECT_NEAR(TrigTable::Sin(angle), std::sin(angle), 2e-3) << angle;
        EXPECT_NEAR(TrigTable::Cos(angle), std::cos(angle), 2e-3) << angle;
    }
}

// The pair from one look-up is the two single look-ups, bit for bit.
TEST(TrigTableTest, SinCosIsSinAndCos)
{
    std::vector<double> angles = {0.0, -0.0, TrigTable::TwoPi, -TrigTable::TwoPi, 65536.0, -65536.0, 1e300,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()};
    for (double a = -20.0; a <= 20.0; a += 0.00731)
        angles.push_back(a);
    for (double a : angles) {
        double s = 2.0;
        double c = 2.0;
        TrigTable::SinCos(a, s, c);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(s), std::bit_cast<std::uint64_t>(TrigTable::Sin(a))) << a;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(c), std::bit_cast<std::uint64_t>(TrigTable::Cos(a))) << a;
    }
}
