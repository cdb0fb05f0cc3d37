/*
 * Checks the constant game tables against the rules their rows share, and pins single entries with
 * literal values. The loops walk a table and test relations such as a stored square matching its
 * radius, a gun total following from the power level, or a list ending in filler. The literals
 * catch what a relation would miss, such as rows that were shifted or swapped. The tests share no
 * state and can run in any order.
 */
#include "game/GameTables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <utility>

TEST(GameTables, CrcOfAbc)
{
    const unsigned char abc[] = {'a', 'b', 'c'};
    // This is the standard CRC-32 of "abc". The static_assert below also requires CrcTable to be
    // usable at compile time.
    EXPECT_EQ(TableCrc32(abc, 3), 0x352441C2u);
    static_assert(CrcTable[1] == 0x77073096u);
}

TEST(GameTables, HitCirclesStoreTheirSquaresExceptOne)
{
    const int counts[11] = {10, 13, 8, 15, 14, 16, 12, 17, 16, 12, 9};
    for (int t = 0; t < 11; ++t) {
        ASSERT_EQ(BossHitCircles[t].count, counts[t]);
        for (int i = 0; i < BossHitCircles[t].count; ++i) {
            const HitCircle& c = BossHitCircles[t].circles[i];
            // 43 squared is 1849 but the table holds 1840, so this circle is pinned by itself and
            // kept out of the general rule.
            if (t == 10 && i == 0) {
                EXPECT_EQ(c.r, 43.0);
                EXPECT_EQ(c.r2, 1840.0);
            } else {
                EXPECT_EQ(c.r2, c.r * c.r) << "boss " << t << " circle " << i;
            }
        }
    }
    for (const HitCircle& c : TimeSifterHitCircles)
        EXPECT_EQ(c.r2, c.r * c.r);
    for (const BoatHitCircle& c : BoatHitCircles)
        EXPECT_EQ(c.r2, c.r * c.r);
}

TEST(GameTables, GunRowsCarryOneMoreGunEveryThirdLevel)
{
    for (int p = 0; p < 30; ++p) {
        const GunTableRow& row = GunTable[p];
        int guns = row.noseGun != kNoGun ? 1 : 0;
        // The nose gun counts as a forward gun, so forward starts at 1 when the row has one.
        int forward = guns, rear = 0, drones = 0;
        for (const GunMount& m : row.mounts) {
            // droneKind marks whether a mount is in use; an empty mount must not carry a gun in
            // either direction.
            if (m.droneKind == kNoGun) {
                EXPECT_EQ(m.forwardGun, kNoGun);
                EXPECT_EQ(m.rearGun, kNoGun);
                continue;
            }
            ++drones;
            if (m.forwardGun != kNoGun) {
                ++forward;
                EXPECT_NE(m.forwardGun, 3);
            }
            if (m.rearGun != kNoGun) {
                ++rear;
                EXPECT_NE(m.rearGun, 3);
            }
        }
        // Levels 0 to 2 have one gun, 3 to 5 have two, and 27 to 29 have ten: the 6 forward and 4
        // rear guns checked below.
        EXPECT_EQ(forward + rear, p / 3 + 1) << "power level " << p;
        if (p >= 27) {
            EXPECT_EQ(forward, 6);
            EXPECT_EQ(rear, 4);
            EXPECT_EQ(drones, 6);
        }
    }
    EXPECT_EQ(GunTable[0].noseGun, 0);
    EXPECT_EQ(GunTable[14].noseGun, 5);
    EXPECT_EQ(GunTable[14].mounts[0].rearGun, 4);
}

TEST(GameTables, FormationPatternsAreDistinctAndOrderedByCount)
{
    // Indexed by member count, with entry 0 unused. The entries add up to the 202 patterns
    // expected below.
    const int perCount[10] = {0, 1, 8, 20, 27, 52, 44, 38, 11, 1};
    int seen[10] = {};
    // Sets ignore the order of the slots, so two patterns that list the same places in a different
    // order count as one shape and make the final size too small.
    std::set<std::set<std::pair<int, int>>> shapes;
    int previous = 1;
    for (const FormationPattern& p : FormationPatterns) {
        ASSERT_GE(p.count, 1);
        ASSERT_LE(p.count, 9);
        EXPECT_GE(p.count, previous);
        previous = p.count;
        ++seen[p.count];
        std::set<std::pair<int, int>> shape;
        for (int i = 0; i < 9; ++i) {
            if (i < p.count) {
                EXPECT_GE(p.slots[i].gx, -2);
                EXPECT_LE(p.slots[i].gx, 2);
                EXPECT_GE(p.slots[i].gy, -2);
                EXPECT_LE(p.slots[i].gy, 2);
                shape.insert({p.slots[i].gx, p.slots[i].gy});
            } else {
                EXPECT_EQ(p.slots[i].gx, kNoSlot);
                EXPECT_EQ(p.slots[i].gy, kNoSlot);
            }
        }
        EXPECT_EQ(static_cast<int>(shape.size()), p.count) << "two members share a slot";
        shapes.insert(shape);
    }
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(seen[n], perCount[n]) << n;
    EXPECT_EQ(shapes.size(), 202u);
    EXPECT_EQ(FormationPatterns[4].slots[0].gx, -1);
    EXPECT_EQ(FormationPatterns[4].slots[0].gy, -1);
    // One pattern of one member and eight of two come first, so index 9 is the first with three
    // members.
    EXPECT_EQ(FormationPatterns[9].slots[0].gx, -2);
    EXPECT_EQ(FormationPatterns[201].slots[8].gx, 2);
    EXPECT_EQ(FormationPatterns[201].slots[8].gy, -2);
}

TEST(GameTables, InstallationRows)
{
    // Returns the number of sites before the first -1 and checks that the rest of the row is -1
    // too. The bound is tested before the entry is read, since a full row has no -1 to stop at.
    auto count = [](const InstallationLayout& t, int level) {
        int n = 0;
        while (n < 30 && t[level][n] != -1)
            ++n;
        for (int i = n; i < 30; ++i)
            EXPECT_EQ(t[level][i], -1) << "a site after the end holds an installation";
        return n;
    };
    EXPECT_EQ(count(LandInstallationTypes, 0), 0);
    EXPECT_EQ(count(SeaInstallationTypes, 1), 0);
    EXPECT_EQ(count(LandInstallationTypes, 14), 14);
    EXPECT_EQ(LandInstallationTypes[14][7], 2);
    EXPECT_EQ(LandInstallationTypes[14][8], 3);
    EXPECT_EQ(SeaInstallationTypes[14][8], 2);
    for (const InstallationLayout* t : {&LandInstallationTypes, &SeaInstallationTypes}) {
        EXPECT_EQ(count(*t, 29), 30);
        EXPECT_EQ((*t)[29][7], 0);
        EXPECT_EQ((*t)[29][8], 1);
        EXPECT_EQ((*t)[29][16], 2);
        EXPECT_EQ((*t)[29][23], 3);
        for (int level = 0; level < 30; ++level)
            for (int site = 0; site < 30; ++site)
                EXPECT_TRUE((*t)[level][site] >= -1 && (*t)[level][site] <= 3);
    }
}

TEST(GameTables, LevelTableRules)
{
    for (int level = 0; level < 30; ++level) {
        const LevelRecord& r = LevelTable[level];
        ASSERT_NE(r.place, nullptr);
        for (int k = 0; k < 5; ++k) {
            const AircraftRecord& a = r.aircraft[k];
            EXPECT_TRUE(a.maker && a.model);
            EXPECT_GE(a.debris, 0);
            EXPECT_LE(a.debris, 35);
            if (level <= 11) {
                EXPECT_EQ(a.weapon, 0);
            }
            if (k < 4) {
                // The fifth aircraft is left out of this rule; among the first four, class 3
                // appears just in the second pair of level 25.
                EXPECT_EQ(a.aircraftClass, (level == 25 && k >= 2) ? 3 : 0);
            }
        }
        EXPECT_STREQ(r.aircraft[0].model, r.aircraft[1].model);
        EXPECT_STREQ(r.aircraft[2].model, r.aircraft[3].model);
        if (level > 0) {
            EXPECT_GE(r.year, LevelTable[level - 1].year);
        }
    }
    // In both rows debris grows by 8 from one aircraft to the next and wraps at 36: 32 + 8 = 40
    // becomes 4.
    const int first[5] = {0, 8, 16, 24, 32}, last[5] = {32, 4, 12, 20, 28};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(LevelTable[0].aircraft[k].debris, first[k]);
        EXPECT_EQ(LevelTable[29].aircraft[k].debris, last[k]);
        EXPECT_EQ(LevelTable[29].aircraft[k].weapon, 1);
    }
    EXPECT_EQ(LevelTable[25].aircraft[2].weapon, 0);
    EXPECT_EQ(LevelTable[26].aircraft[4].weapon, 0);
    EXPECT_EQ(LevelTable[13].aircraft[4].weapon, 1);
    EXPECT_EQ(LevelTable[0].year, 1909);
    EXPECT_EQ(LevelTable[29].year, 2010);
}

TEST(GameTables, SmallTables)
{
    EXPECT_EQ(std::accumulate(SpeechCategorySizes.begin(), SpeechCategorySizes.end(), 0), 180);
    EXPECT_STREQ(DifficultyNames[4], "Diabolical");
    EXPECT_STREQ(MusicCategoryNames[4], "Game Play Songs 1");
    EXPECT_EQ(BitMasks[7], 0x01);
    EXPECT_NEAR(kMenuBackgroundDepthA, -21.0526, 1e-4);
    EXPECT_NEAR(kMenuBackgroundDepthB, 421.0526, 1e-4);
    EXPECT_EQ(PanelRects[0].y0, 220.0);
    for (const auto& names : DefaultPilotNames)
        for (const char* n : names)
            EXPECT_TRUE(n && n[0] && std::char_traits<char>::length(n) < 64);
    EXPECT_EQ(BossTypeByLevel[29], 10);
}
