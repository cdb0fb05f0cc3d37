/*
 * Checks the level parameter tables in two ways: as General's lookups return them, and as data
 * that must make sense in play. A table has a row for each of five difficulties. A real table's
 * row holds its values at levels 0 and 29 and is interpolated between them, while an int table's
 * row holds one value for each of the 30 levels. The Parameters tests first set a difficulty and
 * level on a General, then look up by name, by id or by both. The ParameterDesign tests read the
 * rows directly, so they need no General.
 */
#include "game/General.h"
#include "platform/Trace.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>

TEST(Parameters, RealLookupInterpolatesOverTheLevels)
{
    // On difficulty 2 the shields run from 14 at level 0 to 26 at level 29. Level 14 is therefore
    // 14 of 29 steps along: 14 + 12 * 14 / 29 = 19.793.
    General g;
    g.SetDifficulty(2);
    g.SetCurrentLevel(0);
    EXPECT_DOUBLE_EQ(g.GetParameter("Player Ship - Shields", PlayerShipShields), 14.0);
    g.SetCurrentLevel(29);
    EXPECT_DOUBLE_EQ(g.GetParameter("Player Ship - Shields", PlayerShipShields), 26.0);
    g.SetCurrentLevel(14);
    EXPECT_DOUBLE_EQ(g.GetParameter("Player Ship - Shields", PlayerShipShields), 14.0 + 12.0 * (14.0 / 29.0));
    // With only a name, the table is found by that name and the stored level, still 14 here, is
    // used.
    EXPECT_NEAR(g.GetParameter("Player Ship - Shields"), 19.79, 0.01);
    // An explicit level is clamped; the stored level is kept.
    EXPECT_DOUBLE_EQ(g.GetParameter("Player Ship - Shields", PlayerShipShields, 40), 26.0);
    // -5 is clamped to level 0. -1 could not show this, because a given level of -1 stands for the
    // stored one.
    EXPECT_DOUBLE_EQ(g.GetParameter("Player Ship - Shields", PlayerShipShields, -5), 14.0);
    EXPECT_EQ(g.GetLevel(), 14);
}

TEST(Parameters, OutOfRangeLevelAndDifficultyAreClampedAndKept)
{
    // Both values are past their ends, 29 for the level and 4 for the difficulty. The getters are
    // read after the lookup and must report the clamped values, not the 35 and 7 that were set.
    General g;
    g.SetCurrentLevel(35);
    g.SetDifficulty(7);
    EXPECT_DOUBLE_EQ(g.GetParameter("Player Ship - Velocity", PlayerShipVelocity), 195.0);
    EXPECT_EQ(g.GetLevel(), 29);
    EXPECT_EQ(g.GetDifficulty(), 4);
}

TEST(Parameters, IntLookupClampsTheLevelArgument)
{
    General g;
    // On difficulty 4 the row starts at 20 and ends at 29, so a given level of 40 reads the last
    // entry and -5 the first, whatever level is stored.
    g.SetDifficulty(4);
    g.SetCurrentLevel(0);
    EXPECT_EQ(g.GetIntParameter("Enemy Formations - Number Formations", EnemyFormationsNumberFormations), 20);
    EXPECT_EQ(g.GetIntParameter("Enemy Formations - Number Formations", EnemyFormationsNumberFormations, 40), 29);
    EXPECT_EQ(g.GetIntParameter("Enemy Formations - Number Formations", EnemyFormationsNumberFormations, -5), 20);
    g.SetDifficulty(0);
    EXPECT_EQ(g.GetIntParameter("Enemy Formations - Number Formations", 29), 17);
    // Int tables are read entry by entry with no interpolation, so a value can step between
    // neighbouring levels: 0 at level 6, 1 at level 7.
    EXPECT_EQ(g.GetIntParameter("Player Ship - Ship Types", 6), 0);
    EXPECT_EQ(g.GetIntParameter("Player Ship - Ship Types", 7), 1);
    EXPECT_EQ(g.GetIntParameter("Player Ship - Ship Types", 21), 3);
}

TEST(Parameters, UnknownNameGivesZeroAndIsLogged)
{
    // The log is opened by its bare name and read back from the temporary folder, so the TempDir
    // has to exist before Open is called.
    TempDir dir;
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    General g;
    g.SetDifficulty(3);
    g.SetCurrentLevel(12);
    EXPECT_EQ(g.GetParameter("Player Ship - Wings"), 0.0);
    EXPECT_EQ(g.GetIntParameter("Player Ship - Wings", 5), 0);
    EXPECT_EQ(g.GetParameter("Player Ship - Shields ", 5), 0.0); // a name is matched whole
    // The log is closed before it is read so that every line written has reached the file.
    g_LogFile.Close();
    const std::string log = ReadText(dir.Path() / "LogFile.txt");
    const std::string wings = "Unknown level parameter \"Player Ship - Wings\".\n";
    // The second search starts after the first match, so the name must be reported twice: once by
    // the real lookup and once by the int lookup. A report made only the first time a name fails
    // would not pass.
    const std::size_t first = log.find(wings);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(wings, first + wings.size()), std::string::npos) << log;
    EXPECT_NE(log.find("Unknown level parameter \"Player Ship - Shields \".\n"), std::string::npos) << log;
    // A failed lookup leaves the stored level and difficulty as they were.
    EXPECT_EQ(g.GetLevel(), 12);
    EXPECT_EQ(g.GetDifficulty(), 3);
}

namespace {
// One entry of the parameter lists, reduced to the two keys it can be looked up by.
struct RealCase {
    const char* name;
    RealParam id;
};
struct IntCase {
    const char* name;
    IntParam id;
};
// AllParameters.inc is a list of macro calls, and what it expands to depends on how the two macros
// are defined here. For this array a real entry becomes an initializer and an int entry becomes
// nothing. Both must be defined because the list holds both kinds, and both are undefined
// afterwards so that the next inclusion can give them new meanings.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...) {name, RealParam::id},
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...)
const RealCase kRealCases[] = {
#include "game/params/AllParameters.inc"
};
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM
// The same list again with the roles swapped: now the real entries vanish and the int entries fill
// the array.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...)
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...) {name, IntParam::id},
const IntCase kIntCases[] = {
#include "game/params/AllParameters.inc"
};
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM
} // namespace

// Every table the lists hold, looked up by its name and by its id, at every
// difficulty and a few stored and given levels: the same value, the same
// stored level afterwards and not a line in the log.
TEST(Parameters, EveryTableGivesTheSameValueByNameAndById)
{
    // The arrays must be as long as the counts the game code uses, or the loops below would pass
    // over some tables unnoticed.
    ASSERT_EQ(std::size(kRealCases), static_cast<std::size_t>(kRealParameterCount));
    ASSERT_EQ(std::size(kIntCases), static_cast<std::size_t>(kIntParameterCount));
    TempDir dir;
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    // Names and ids are looked up on separate objects, so a level wrongly stored by one kind of
    // lookup cannot affect the other.
    General byName, byId;
    const int storedLevels[] = {0, 1, 14, 28, 29};
    // -1 asks for the stored level, 40 and -5 lie outside the range and are clamped, and the rest
    // are used as given.
    const int givenLevels[] = {-1, 0, 7, 29, 40, -5};
    for (const RealCase& c : kRealCases) {
        EXPECT_STREQ(ParameterInfoOf(c.id).name, c.name);
        for (int d = 0; d < 5; ++d)
            for (int stored : storedLevels)
                for (int given : givenLevels) {
                    // Both objects are set again for each combination, so a stored level changed
                    // by one lookup fails in its own case and does not carry over into the next.
                    for (General* g : {&byName, &byId}) {
                        g->SetDifficulty(d);
                        g->SetCurrentLevel(stored);
                    }
                    // The value found by id is the reference for the other two ways. The
                    // comparisons are exact, with no tolerance, so all three must arrive at the
                    // very same double.
                    const double value = byId.GetParameter(c.id, given);
                    EXPECT_EQ(byName.GetParameter(c.name, given), value)
                        << c.name << ", difficulty " << d << ", level " << stored << ", given " << given;
                    // ParameterAt is called without an object and so has no stored level to fall
                    // back on. The test replaces -1 itself: with 14 stored, a given -1 asks for
                    // level 14. 40 and -5 are passed on unchanged, so ParameterAt has to clamp
                    // them too.
                    EXPECT_EQ(General::ParameterAt(c.id, d, given == -1 ? stored : given), value) << c.name;
                    EXPECT_EQ(byId.GetLevel(), stored);
                    EXPECT_EQ(byName.GetLevel(), stored);
                }
    }
    for (const IntCase& c : kIntCases) {
        EXPECT_STREQ(IntParameterInfoOf(c.id).name, c.name);
        for (int d = 0; d < 5; ++d)
            for (int stored : storedLevels)
                for (int given : givenLevels) {
                    for (General* g : {&byName, &byId}) {
                        g->SetDifficulty(d);
                        g->SetCurrentLevel(stored);
                    }
                    // The int lookups are given a 16-bit level, and every level in the list fits
                    // in one.
                    const auto level = static_cast<std::int16_t>(given);
                    EXPECT_EQ(byName.GetIntParameter(c.name, level), byId.GetIntParameter(c.id, level))
                        << c.name << ", difficulty " << d << ", level " << stored << ", given " << given;
                    EXPECT_EQ(byId.GetLevel(), stored);
                    EXPECT_EQ(byName.GetLevel(), stored);
                }
    }
    g_LogFile.Close();
    // An unknown name would have added a line, so an empty log shows that each name in the lists
    // was found.
    EXPECT_EQ(ReadText(dir.Path() / "LogFile.txt"), "");
}

TEST(Parameters, GivenRowsAreKept)
{
    // Samples single values from the rows, so that an accidental edit to one of them shows up
    // here.
    General g;
    // Stores the level and looks up without one, so the value comes through the stored level.
    auto at = [&](const char* name, int d, int level) {
        g.SetDifficulty(d);
        g.SetCurrentLevel(level);
        return g.GetParameter(name);
    };
    EXPECT_DOUBLE_EQ(at("Player Ship - Fuel Time", 4, 29), 120.0);
    EXPECT_DOUBLE_EQ(at("Player Bullets - Bullet Damage", 1, 29), 6.0);
    EXPECT_DOUBLE_EQ(at("Enemy Bullets - Accuracy", 3, 0), 55.0);
    EXPECT_DOUBLE_EQ(at("Enemy Formations - Large Shields", 3, 29), 9.0);
    EXPECT_DOUBLE_EQ(at("Boss - Shields", 1, 0), 125.0);
    EXPECT_DOUBLE_EQ(at("Player Missiles - Missile Damage", 2, 29), 35.0);
    EXPECT_DOUBLE_EQ(at("Time Sifter Weapons - Shields", 4, 10), 12.0);
    // Passes the level as an argument instead. The stored level stays at 10, where the last call
    // of the other helper left it, and must not affect these results.
    auto n = [&](const char* name, int d, int level) {
        g.SetDifficulty(d);
        return g.GetIntParameter(name, static_cast<std::int16_t>(level));
    };
    // The whole row is written out because it follows no single trend: nothing up to level 4, then
    // 5 at level 5 and one more every second level up to 15 at levels 25 and 26, then down to 12
    // at the last.
    const int floater4[30] = {0, 0, 0, 0, 0, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9,
                              10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 14, 13, 12};
    for (int level = 0; level < 30; ++level)
        EXPECT_EQ(n("Air Mines - Number Floater Mines", 4, level), floater4[level]);
    // This row holds a type, not an amount, so it may fall as the level rises: 4 at level 9 but 0
    // at level 18.
    EXPECT_EQ(n("Enemy Missiles - Missile Type", 0, 9), 4);
    EXPECT_EQ(n("Enemy Missiles - Missile Type", 0, 18), 0);
    EXPECT_EQ(n("Enemy Missiles - Missile Type", 1, 18), 1);
    EXPECT_EQ(n("Enemy Missiles - Missile Type", 3, 26), 2);
    EXPECT_EQ(n("Helicopters - Number Apache Helicopters", 2, 19), 0);
    EXPECT_EQ(n("Helicopters - Number Apache Helicopters", 2, 29), 7);
    EXPECT_EQ(n("Boats - Number Small Boats", 0, 25), 7);
    EXPECT_EQ(n("Boats - Number Small Boats", 4, 1), 3);
    EXPECT_EQ(n("Boats - Number Small Boats", 4, 26), 8);
}

// The boats turn at 6 to 12 degrees a second at the first level and up to
// 14 at the last, on every difficulty: the rows hold those angles to five
// or six figures.
TEST(Parameters, BoatYawRatesAreTheirAnglesInRadians)
{
    struct Row {
        const char* name;
        double first, last;
    };
    // In degrees the rows run from 6 to 6 and from 12 to 14. The minimum is flat, so its expected
    // value is the same at all three levels checked.
    const Row rows[] = {
        {"Boats - Minimum Yaw Rate", 0.10472, 0.10472},
        {"Boats - Maximum Yaw Rate", 0.20944, 0.244346},
    };
    General g;
    for (const Row& r : rows)
        for (int d = 0; d < 5; ++d) {
            g.SetDifficulty(d);
            g.SetCurrentLevel(0);
            EXPECT_DOUBLE_EQ(g.GetParameter(r.name), r.first) << r.name << ", difficulty " << d;
            g.SetCurrentLevel(29);
            EXPECT_DOUBLE_EQ(g.GetParameter(r.name), r.last) << r.name << ", difficulty " << d;
            g.SetCurrentLevel(14);
            // For the maximum rate, level 14 gives 0.20944 + 0.034906 * 14 / 29, about 0.22629.
            EXPECT_DOUBLE_EQ(g.GetParameter(r.name), r.first + (r.last - r.first) * (14.0 / 29.0))
                << r.name << ", difficulty " << d;
        }
}

// ---- the design as a whole ----

TEST(ParameterDesign, EveryTableIsNamedOnceAndFound)
{
    // Real and int tables share one set, so a name used once in each list also counts as a
    // duplicate.
    std::set<std::string> names;
    for (const ParameterInfo& p : AllParameters) {
        // This has to stop the test, because the lines below build strings from the name and a
        // null pointer must not reach them.
        ASSERT_NE(p.name, nullptr);
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        // Comparing addresses shows that the search returns this very entry and not another one
        // with the same name.
        EXPECT_EQ(FindParameter(p.name), &p);
        EXPECT_NE(std::string(p.name).find(" - "), std::string::npos) << p.name;
    }
    for (const IntParameterInfo& p : AllIntParameters) {
        ASSERT_NE(p.name, nullptr);
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        EXPECT_EQ(FindIntParameter(p.name), &p);
    }
    // The total over both lists. Adding or removing a table means changing this number as well.
    EXPECT_EQ(names.size(), 143u);
}

TEST(ParameterDesign, RealValuesFiniteInRangeAndFollowTheirTrend)
{
    for (const ParameterInfo& p : AllParameters) {
        for (int d = 0; d < 5; ++d) {
            // The two ends of the row are enough: values between them lie on a straight line and
            // cannot leave a range that holds both ends.
            double a = p.table->rows[d][0], b = p.table->rows[d][1];
            EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << p.name;
            EXPECT_GE(std::min(a, b), p.minimum) << p.name << " difficulty " << d;
            EXPECT_LE(std::max(a, b), p.maximum) << p.name << " difficulty " << d;
            // Rising and Falling also accept equal ends, Flat demands exactly equal ones, and Any
            // checks nothing.
            switch (p.trend) {
            case ParameterTrend::Rising: EXPECT_GE(b, a) << p.name; break;
            case ParameterTrend::Falling: EXPECT_LE(b, a) << p.name; break;
            case ParameterTrend::Flat: EXPECT_EQ(b, a) << p.name; break;
            case ParameterTrend::Any: break;
            }
        }
    }
}

TEST(ParameterDesign, IntValuesInRangeAndFollowTheirTrend)
{
    for (const IntParameterInfo& p : AllIntParameters) {
        for (int d = 0; d < 5; ++d) {
            for (int level = 0; level < 30; ++level) {
                // Int rows are not interpolated, so every level has to be checked against the
                // range.
                int v = p.table->rows[d][level];
                EXPECT_GE(v, p.minimum) << p.name;
                EXPECT_LE(v, p.maximum) << p.name;
                // Level 0 has no predecessor to compare with. Equal neighbours pass, and of the
                // trends only Rising is checked for int tables.
                if (level > 0 && p.trend == ParameterTrend::Rising) {
                    EXPECT_GE(v, p.table->rows[d][level - 1]) << p.name << " level " << level;
                }
            }
        }
    }
}

namespace {
// Value of a table at a level and difficulty.
double At(const ParameterTable& t, int d, int level)
{
    // The level is not clamped here, so callers must keep it within 0 to 29. Dividing by 29.0
    // rather than 29 keeps the fraction, which would otherwise be 0 at every level but the last.
    return t.rows[d][0] + (t.rows[d][1] - t.rows[d][0]) * (level / 29.0);
}
// Adds up several int tables at the same difficulty and level, for kinds that have to fit a common
// limit.
int Sum(std::initializer_list<const IntParameterTable*> tables, int d, int level)
{
    int s = 0;
    for (const IntParameterTable* t : tables)
        s += t->rows[d][level];
    return s;
}
} // namespace

TEST(ParameterDesign, CountsFitTheirPools)
{
    // Where a group has several kinds, the limit applies to their sum: 60 of one helicopter and 50
    // of another would each pass alone but fail together. The limits are written out here, so a
    // change in a pool's size must be carried over by hand.
    for (int d = 0; d < 5; ++d) {
        for (int level = 0; level < 30; ++level) {
            EXPECT_LE(EnemyFormationsNumberFormations.rows[d][level], 100);
            EXPECT_LE(Sum({&HelicoptersNumberApacheHelicopters, &HelicoptersNumberCobraHelicopters,
                           &HelicoptersNumberStallionHelicopters, &HelicoptersNumberChinookHelicopters},
                          d, level),
                      100);
            EXPECT_LE(Sum({&BlimpsNumberFatBlimps, &BlimpsNumberSlimBlimps}, d, level), 100);
            EXPECT_LE(Sum({&BoatsNumberSmallBoats, &BoatsNumberMediumBoats, &BoatsNumberLargeBoats,
                           &BoatsNumberSailBoats},
                          d, level),
                      100);
            EXPECT_LE(Sum({&AirMinesNumberFloaterMines, &AirMinesNumberBouncerMines, &AirMinesNumberZipperMines},
                          d, level),
                      100);
            EXPECT_LE(At(EnemyBulletsBulletLimit, d, level), 50.0);
            EXPECT_LE(At(EnemyMissilesMissileLimit, d, level), 20.0);
        }
    }
}

TEST(ParameterDesign, PairsAndSpeedsAreConsistent)
{
    // The pairs refer to the tables rather than copying them. In each, the first table must not
    // exceed the second at the same difficulty and level, though the two may be equal.
    const struct {
        const ParameterTable& lo;
        const ParameterTable& hi;
        const char* what;
    } pairs[] = {
        {EnemyFormationsMinimumVelocity, EnemyFormationsMaximumVelocity, "formation velocity"},
        {EnemyFormationsMinimumYawRate, EnemyFormationsMaximumYawRate, "formation yaw rate"},
        {EnemyFormationsMinimumCoastTime, EnemyFormationsMaximumCoastTime, "formation coast"},
        {EnemyFormationsMinimumReloadBulletTime, EnemyFormationsMaximumReloadBulletTime, "formation reload"},
        {EnemyFormationsFlimsyShields, EnemyFormationsSmallShields, "flimsy below small"},
        {EnemyFormationsSmallShields, EnemyFormationsLargeShields, "small below large"},
        {EnemyMissilesYawRate, EnemyMissilesMaximumYawRate, "missile yaw"},
        {BossMinimumVelocity, BossMaximumVelocity, "boss velocity"},
        {BossMinimumReloadMissileTime, BossMaximumReloadMissileTime, "boss missile reload"},
        {HelicoptersMinimumVelocity, HelicoptersMaximumVelocity, "helicopter velocity"},
        {BlimpsMinimumVelocity, BlimpsMaximumVelocity, "blimp velocity"},
        {BoatsMinimumVelocity, BoatsMaximumVelocity, "boat velocity"},
    };
    for (int d = 0; d < 5; ++d) {
        for (int level = 0; level < 30; ++level) {
            for (const auto& p : pairs)
                EXPECT_LE(At(p.lo, d, level), At(p.hi, d, level)) << p.what;
            // The ship's speed at the same level is the measure for both kinds of bullet: the
            // player's must be more than twice as fast, the enemy's merely faster.
            double ship = At(PlayerShipVelocity, d, level);
            EXPECT_GT(At(PlayerBulletsBulletVelocity, d, level), 2.0 * ship);
            EXPECT_GT(At(EnemyBulletsVelocity, d, level), ship);
            EXPECT_GT(At(PlayerMissilesMissileVelocity, d, level), At(EnemyFormationsMaximumVelocity, d, level));
            // The player's shields survive several enemy bullets.
            EXPECT_GE(At(PlayerShipShields, d, level) / At(EnemyBulletsDamage, d, level), 5.0);
        }
    }
}

TEST(ParameterDesign, HarderDifficultiesAreHarder)
{
    // Only tables whose larger values belong to the harder difficulties may be listed here.
    const ParameterTable* harder[] = {&PlayerShipVelocity, &EnemyFormationsMinimumVelocity, &EnemyFormationsLargeShields,
                                      &BossShields, &EnemyBulletsDamage, &EnemyBulletsVelocity, &HelicoptersShields};
    // Checking the first and last level is enough for real tables: a line that is not below
    // another at both ends is not below it anywhere between. Equal values pass.
    for (const ParameterTable* t : harder)
        for (int d = 1; d < 5; ++d)
            for (int level : {0, 29})
                EXPECT_GE(At(*t, d, level), At(*t, d - 1, level));
    // Int rows can take any shape between their ends, so here each level is compared with the next
    // easier difficulty.
    for (int d = 1; d < 5; ++d)
        for (int level = 0; level < 30; ++level)
            EXPECT_GE(EnemyFormationsNumberFormations.rows[d][level],
                      EnemyFormationsNumberFormations.rows[d - 1][level]);
}
