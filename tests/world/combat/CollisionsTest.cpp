#include "world/combat/Collisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// The cells of all entries of kind `kind` with b == tag, in pool order.
std::vector<Cell> CellsOf(const Collisions& grid, std::uint16_t kind, std::uint16_t tag)
{
    // Pool order equals registration order: walk every cell and sort by the
    // entry's address, which is its pool index.
    std::vector<std::pair<const CollisionEntry*, Cell>> found;
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r)
            for (const CollisionEntry* e = grid.GetCellHead(static_cast<std::uint16_t>(c),
                                                            static_cast<std::uint16_t>(r));
                 e; e = e->next)
                if (e->kind == kind && e->b == tag)
                    found.push_back({e, {c, r}});
    std::sort(found.begin(), found.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<Cell> cells;
    for (const auto& f : found)
        cells.push_back(f.second);
    return cells;
}

} // namespace

TEST(CollisionsTest, CellTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double c;
        bool ok;
        int index;
    };
    const Case cases[] = {
        {0.0, true, 8},       {-0.001, true, 7},   {1023.9, true, 15}, {-1024.0, true, 0},
        {1030.0, true, 0},    {-1025.0, true, 15}, {-3300.0, true, 15}, {1e300, true, 0},
        {nan, false, 0},      {inf, false, 0},     {-inf, false, 0},
    };
    Collisions grid;
    for (const Case& k : cases) {
        std::uint16_t column = 99;
        std::uint16_t row = 99;
        EXPECT_EQ(grid.GetCell(k.c, 0.0, column, row), k.ok) << k.c;
        EXPECT_EQ(column, k.index) << k.c;
        EXPECT_EQ(row, k.ok ? 8 : 0) << k.c;
        EXPECT_EQ(grid.GetCell(0.0, k.c, column, row), k.ok) << k.c;
        EXPECT_EQ(row, k.index) << k.c;
    }
}

// The index of a cell coordinate v is trunc(v) & 15 in two's complement,
// here taken the long way with the remainder in doubles, for coordinates on
// both sides of the 64-bit range the index is computed in integers within.
TEST(CollisionsTest, CellIndexMatchesTheRemainderOfTheTruncatedCoordinate)
{
    const auto reference = [](double c) {
        const double v = (c + 1024.0) * (1.0 / 128.0) + 16.0;
        double m = std::fmod(std::trunc(v), 16.0);
        if (m < 0.0)
            m += 16.0;
        return static_cast<int>(m) & 15;
    };
    std::vector<double> coordinates;
    for (double c = -40000.0; c <= 40000.0; c += 3.125)
        coordinates.push_back(c);
    for (double c : {-3072.0, -3071.9999, -2048.0, -2176.0, -2175.99, 127.99999, 128.0, -128.0})
        coordinates.push_back(c);
    for (int e = 55; e <= 75; ++e) {
        const double p = std::ldexp(128.0, e);
        for (double c : {p, -p, std::nextafter(p, 0.0), -std::nextafter(p, 0.0), p * 3.0, -p * 5.0,
                         std::ldexp(1.0, e + 7) * 128.0 + 1024.0 * 128.0})
            coordinates.push_back(c);
    }
    Collisions grid;
    for (double c : coordinates) {
        std::uint16_t index = 99;
        ASSERT_TRUE(grid.CellOf(c, index)) << c;
        EXPECT_EQ(index, reference(c)) << c;
    }
}

TEST(CollisionsTest, CellRangeAcrossTheEdgeHasMaximumBelowMinimum)
{
    Collisions grid;
    std::uint16_t c0, r0, c1, r1;
    ASSERT_TRUE(grid.GetCellRange(1020.0, 0.0, 10.0, 10.0, c0, r0, c1, r1));
    EXPECT_EQ(c0, 15);
    EXPECT_EQ(c1, 0);
    EXPECT_EQ(r0, 7);
    EXPECT_EQ(r1, 8);
    EXPECT_FALSE(grid.GetCellRange(std::nan(""), 0.0, 10.0, 10.0, c0, r0, c1, r1));
    EXPECT_EQ(c0 + r0 + c1 + r1, 0);
}

TEST(CollisionsTest, AddObjectCornerOrder)
{
    Collisions grid;
    // Inside one cell: one entry.
    grid.AddObject(-960.0, -960.0, 10.0, 10.0, 0, 1, CollisionGoody);
    EXPECT_EQ(CellsOf(grid, CollisionGoody, 1), (std::vector<Cell>{{0, 0}}));
    // On the corner of four cells: (left, lower), (right, lower), (right, upper), (left, upper).
    grid.AddObject(0.0, 0.0, 10.0, 10.0, 0, 2, CollisionGoody);
    EXPECT_EQ(CellsOf(grid, CollisionGoody, 2), (std::vector<Cell>{{7, 7}, {8, 7}, {8, 8}, {7, 8}}));
    // Across the world edge: columns 15 and 0.
    grid.AddObject(1020.0, -960.0, 10.0, 10.0, 0, 3, CollisionGoody);
    EXPECT_EQ(CellsOf(grid, CollisionGoody, 3), (std::vector<Cell>{{15, 0}, {0, 0}}));
    // Two rows in one column.
    grid.AddObject(-960.0, 0.0, 10.0, 10.0, 0, 4, CollisionGoody);
    EXPECT_EQ(CellsOf(grid, CollisionGoody, 4), (std::vector<Cell>{{0, 7}, {0, 8}}));
    EXPECT_EQ(grid.GetUsedEntries(), 1 + 4 + 2 + 2);
}

TEST(CollisionsTest, LargeAndHugeObjectsSampleTheirBoxes)
{
    Collisions grid;
    // Centred in a cell with half sizes below 64: one entry.
    grid.AddLargeObject(-960.0, -960.0, 60.0, 60.0, 0, 0, CollisionBoss);
    EXPECT_EQ(CellsOf(grid, CollisionBoss, 0), (std::vector<Cell>{{0, 0}}));
    grid.Clear();
    // Spanning three columns and rows around cell (8, 8)'s centre.
    grid.AddLargeObject(64.0, 64.0, 100.0, 100.0, 0, 0, CollisionBoss);
    EXPECT_EQ(CellsOf(grid, CollisionBoss, 0),
              (std::vector<Cell>{{7, 7}, {8, 7}, {8, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}, {7, 8},
                                 {7, 9}}));
    grid.Clear();
    // A huge box enters the cells it overlaps, the columns from the left.
    grid.AddHugeObject(0.0, -960.0, 200.0, 10.0, 0, 0, CollisionTimeSifter);
    EXPECT_EQ(CellsOf(grid, CollisionTimeSifter, 0),
              (std::vector<Cell>{{6, 0}, {7, 0}, {8, 0}, {9, 0}}));
}

// The time sifter's 512-unit hull enters every cell its box overlaps, each
// once: a hull centred in a cell spans five columns and five rows, and the
// middle column and row lie between any four samples 171 units apart.
TEST(CollisionsTest, AHugeObjectEntersEveryCellItsBoxOverlapsOnce)
{
    struct Case {
        double x, y, half;
        int column, columns; // first column from the left, how many
        int row, rows;
        const char* what;
    };
    const Case cases[] = {
        {64.0, 64.0, 256.0, 6, 5, 6, 5, "centred in cell (8, 8): five by five"},
        {0.0, 0.0, 256.0, 6, 5, 6, 5, "on a cell corner: the far edges touch a fifth cell"},
        {0.0, 0.0, 255.0, 6, 4, 6, 4, "just inside the corner's four by four"},
        {1000.0, -1000.0, 256.0, 13, 5, 14, 5, "across both world edges"},
        {-960.0, 960.0, 256.0, 14, 5, 13, 5, "the other way across both edges"},
        {64.0, 64.0, 10.0, 8, 1, 8, 1, "inside one cell"},
        {64.0, -960.0, 2000.0, 8, 16, 0, 16, "wider than the world: every cell, once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collisions grid;
        grid.AddHugeObject(c.x, c.y, c.half, c.half, 0, 0, CollisionTimeSifter);
        std::vector<Cell> expected;
        auto col = [&](int k) { return (c.column + k) & 15; };
        auto row = [&](int j) { return (c.row + j) & 15; };
        expected.push_back({col(0), row(0)});
        for (int k = 1; k < c.columns; ++k) {
            expected.push_back({col(k), row(0)});
            for (int j = 1; j < c.rows; ++j)
                expected.push_back({col(k), row(j)});
        }
        for (int j = 1; j < c.rows; ++j)
            expected.push_back({col(0), row(j)});
        EXPECT_EQ(CellsOf(grid, CollisionTimeSifter, 0), expected);
        EXPECT_EQ(grid.GetUsedEntries(), c.columns * c.rows);
        // Every cell under the box holds the hull exactly once.
        for (double px = c.x - c.half; px <= c.x + c.half; px += 16.0)
            for (double py = c.y - c.half; py <= c.y + c.half; py += 16.0) {
                std::uint16_t column = 0, r = 0;
                ASSERT_TRUE(grid.GetCell(px, py, column, r));
                int found = 0;
                for (const CollisionEntry* e = grid.GetCellHead(column, r); e; e = e->next)
                    found += e->kind == CollisionTimeSifter ? 1 : 0;
                EXPECT_EQ(found, 1) << px << ", " << py;
            }
    }
    Collisions grid;
    grid.AddHugeObject(std::nan(""), 0.0, 256.0, 256.0, 0, 0, CollisionTimeSifter);
    grid.AddHugeObject(0.0, 0.0, 256.0, std::numeric_limits<double>::infinity(), 0, 0, CollisionTimeSifter);
    EXPECT_EQ(grid.GetUsedEntries(), 0);
}

TEST(CollisionsTest, NonFiniteBoxRegistersNothing)
{
    Collisions grid;
    grid.AddObject(std::nan(""), 0.0, 10.0, 10.0, 0, 0, CollisionBlimp);
    grid.AddObject(0.0, 0.0, std::numeric_limits<double>::infinity(), 10.0, 0, 0, CollisionBlimp);
    grid.AddLargeObject(0.0, 0.0, std::numeric_limits<double>::infinity(), 10.0, 0, 0,
                        CollisionBoss);
    EXPECT_EQ(grid.GetUsedEntries(), 0);
}

TEST(CollisionsTest, The2001stEntryIsDroppedAndTheFirst2000AreFound)
{
    Collisions grid;
    for (int i = 0; i < 2001; ++i)
        grid.AddEntry(static_cast<std::uint16_t>(i % 16), 3, 0, static_cast<std::uint16_t>(i),
                      CollisionEnemyBullet);
    EXPECT_EQ(grid.GetUsedEntries(), 2000);
    int total = 0;
    std::vector<bool> seen(2001, false);
    for (int c = 0; c < 16; ++c) {
        int previous = -1;
        int count = 0;
        for (const CollisionEntry* e = grid.GetCellHead(static_cast<std::uint16_t>(c), 3); e;
             e = e->next) {
            EXPECT_GT(e->b, previous); // registration order within a cell
            previous = e->b;
            seen[e->b] = true;
            ++count;
        }
        EXPECT_EQ(count, grid.GetCellCount(static_cast<std::uint16_t>(c), 3));
        total += count;
    }
    EXPECT_EQ(total, 2000);
    EXPECT_TRUE(seen[1999]);
    EXPECT_FALSE(seen[2000]);
    // Clear empties every cell and the pool.
    grid.Clear();
    EXPECT_EQ(grid.GetUsedEntries(), 0);
    EXPECT_EQ(grid.GetCellHead(0, 3), nullptr);
    EXPECT_EQ(grid.GetCellCount(0, 3), 0);
    grid.AddEntry(0, 3, 0, 7, CollisionEnemyBullet);
    ASSERT_NE(grid.GetCellHead(0, 3), nullptr);
    EXPECT_EQ(grid.GetCellHead(0, 3)->b, 7);
    EXPECT_EQ(grid.GetCellHead(0, 3)->next, nullptr);
}

TEST(CollisionsTest, CellsKeepTheirKindsAndTheGridItsLargestCounts)
{
    Collisions grid;
    // A blimp over the corner of four cells, a boat and two bullets in the
    // lower left one of them, a goody in a cell of its own.
    grid.AddObject(0.0, 0.0, 10.0, 10.0, 0, 1, CollisionBlimp);
    grid.AddObject(-50.0, -50.0, 5.0, 5.0, 0, 2, CollisionBoat);
    grid.AddObject(-60.0, -60.0, 2.0, 2.0, 0, 3, CollisionEnemyBullet);
    grid.AddObject(-70.0, -70.0, 2.0, 2.0, 0, 4, CollisionEnemyBullet);
    grid.AddObject(500.0, 500.0, 5.0, 5.0, 0, 5, CollisionGoody);
    struct Case {
        std::uint16_t column, row, mask, count;
    };
    const Case cells[] = {
        {7, 7, CollisionBlimp | CollisionBoat | CollisionEnemyBullet, 4},
        {8, 7, CollisionBlimp, 1},
        {8, 8, CollisionBlimp, 1},
        {7, 8, CollisionBlimp, 1},
        {11, 11, CollisionGoody, 1},
        {0, 0, 0, 0},
    };
    for (const Case& k : cells) {
        EXPECT_EQ(grid.GetCellMask(k.column, k.row), k.mask) << k.column << ", " << k.row;
        EXPECT_EQ(grid.GetCellCount(k.column, k.row), k.count) << k.column << ", " << k.row;
    }
    EXPECT_EQ(grid.GetLargestCount(), 4);
    EXPECT_EQ(grid.GetLargestCountEver(), 4);

    // The next step's kinds and counts start again; the largest ever stays
    // until a step goes beyond it.
    grid.Clear();
    EXPECT_EQ(grid.GetCellMask(7, 7), 0);
    EXPECT_EQ(grid.GetLargestCount(), 0);
    EXPECT_EQ(grid.GetLargestCountEver(), 4);
    grid.AddEntry(3, 4, 0, 0, CollisionHelicopter);
    grid.AddEntry(3, 4, 0, 1, CollisionHelicopter);
    EXPECT_EQ(grid.GetCellMask(3, 4), CollisionHelicopter);
    EXPECT_EQ(grid.GetLargestCount(), 2);
    EXPECT_EQ(grid.GetLargestCountEver(), 4);
    for (int i = 0; i < 5; ++i)
        grid.AddEntry(5, 5, 0, static_cast<std::uint16_t>(i), CollisionAirMine);
    EXPECT_EQ(grid.GetLargestCount(), 5);
    EXPECT_EQ(grid.GetLargestCountEver(), 5);
}

TEST(CollisionsTest, ADroppedEntryAddsNoKindAndNoCount)
{
    Collisions grid;
    // The pool used up over every cell but the last: 7 or 8 entries each.
    for (int i = 0; i < Collisions::kPoolSize; ++i)
        grid.AddEntry(static_cast<std::uint16_t>(i % 255 / 16), static_cast<std::uint16_t>(i % 255 % 16), 0,
                      static_cast<std::uint16_t>(i), CollisionEnemyBullet);
    ASSERT_EQ(grid.GetLargestCount(), 8);
    grid.AddEntry(15, 15, 0, 0, CollisionTimeSifter);
    EXPECT_EQ(grid.GetCellMask(15, 15), 0);
    EXPECT_EQ(grid.GetCellCount(15, 15), 0);
    EXPECT_EQ(grid.GetLargestCount(), 8);
    EXPECT_EQ(grid.GetLargestCountEver(), 8);
}
