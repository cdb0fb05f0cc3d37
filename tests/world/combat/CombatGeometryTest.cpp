// The shared tests of the collision passes, which need no world: the
// closest approach, the fall-off, the two-stage contact, the refill choice
// of a goody and the boat's three circles.
#include "world/combat/CollisionChecks.h"

#include "platform/TrigTable.h"
#include "world/combat/GoodyPickup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The returned figure is a squared distance, and the path is treated as an endless line. From (0,
// -50) with velocity (0, 100), the point nearest (10, 0) is reached at t = 0.5, giving (0, 0) and
// 100. Starting at y = 50 instead puts t at -0.5, and the point behind still counts.
TEST(ClosestApproachTest, FindsThePointOfThePathNearestTheTargetAlsoAcrossTheWorldEdge)
{
    struct Case {
        double tx, ty, px, py, vx, vy;
        double q, cx, cy;
        const char* what;
    };
    // In the rows across the edge the x or y difference is 2040, which in a world 2048 wide is 8
    // the short way round, so q is 64. The point comes back on the path's side, at -1020, not on
    // the target's.
    const Case cases[] = {
        {0, 0, 0, -50, 0, 100, 0.0, 0, 0, "straight at the target"},
        {10, 0, 0, -50, 0, 100, 100.0, 0, 0, "passing 10 units to the side"},
        {0, 0, 0, 50, 0, 100, 0.0, 0, 0, "target behind: the line is not cut"},
        {1020, 0, -1020, -30, 0, 100, 64.0, -1020, 0, "across the edge: 8 units apart"},
        {0, 1020, 3, -1020, 100, 0, 64.0, 0, -1020, "across the top edge: 8 units apart"},
    };
    for (const Case& c : cases) {
        double cx = 0, cy = 0;
        EXPECT_NEAR(ClosestApproach(c.tx, c.ty, c.px, c.py, c.vx, c.vy, cx, cy), c.q, 1e-9) << c.what;
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.what;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.what;
    }
}

// With no velocity the line has no direction to divide by, so the start itself is the nearest
// point and q is 9 + 16 = 25. PathDamage gives 0 even with the target right on the weapon. The
// outputs begin at 1 so that the zeros show they were written.
TEST(ClosestApproachTest, AWeaponStandingStillHasNoPathAndDealsNothing)
{
    double cx = 1, cy = 1;
    const double q = ClosestApproach(3, 4, 0, 0, 0, 0, cx, cy);
    EXPECT_DOUBLE_EQ(q, 25.0);
    EXPECT_DOUBLE_EQ(cx, 0.0);
    EXPECT_DOUBLE_EQ(cy, 0.0);
    EXPECT_DOUBLE_EQ(PathDamage(50.0, 0, 0, 0, 0, 0, 0, 100.0, cx, cy), 0.0);
}

// The rows fit amount * (1 - sqrt(q / r2)): q = 25 in r2 = 100 is half the radius and leaves 20 of
// 40. A radius of zero has to be caught before the division, since 0 / 0 would give NaN. Beyond
// the edge the result is negative, -4 for q = 121, and callers must take that as no hit.
TEST(FallOffTest, FullAtTheCentreNoneAtTheEdgeAndNothingUndefined)
{
    struct Case {
        double q, r2, amount;
        const char* what;
    };
    const Case cases[] = {
        {0.0, 100.0, 40.0, "straight at the centre"},
        {25.0, 100.0, 20.0, "half the radius"},
        {100.0, 100.0, 0.0, "exactly at the radius"},
        {0.0, 0.0, 0.0, "a boss circle hit at its very centre"},
        {0.0, -1.0, 0.0, "no shape"},
    };
    for (const Case& c : cases) {
        const double amount = FallOff(40.0, c.q, c.r2);
        EXPECT_FALSE(std::isnan(amount)) << c.what;
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.what;
    }
    EXPECT_LT(FallOff(40.0, 121.0, 100.0), 0.0) << "beyond the edge: no handler call";
}

// Both stages must pass. A difference of 10.5 fails the box of 10 although 110.25 is well inside
// 1000, while (17, 12) passes the box of 20 and fails on 289 + 144 = 433 against 388.
TEST(InContactTest, TheBoxAndTheRadiusBothCountTheirEdge)
{
    struct Case {
        double px, py, qx, qy, half, r2;
        bool contact;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 10, 100, true, "difference equal to the half-size, d2 equal to r2"},
        {0, 0, 10.5, 0, 10, 1000, false, "just outside the box"},
        {0, 0, 8, 8, 10, 128, true, "d2 equal to the mine's 128"},
        {0, 0, 8, 8.01, 10, 128, false, "d2 just over 128"},
        {-1020, 0, 1020, 0, 10, 64, true, "across the edge: 8 units apart"},
        {0, 0, 17, 12, 20, 388, false, "inside the box, outside 388"},
        {0, 0, 18, 2, 20, 388, true, "d2 = 328 inside 388"},
    };
    for (const Case& c : cases) {
        double d2 = -1;
        EXPECT_EQ(InContact(c.px, c.py, c.qx, c.qy, c.half, c.r2, d2), c.contact) << c.what;
    }
}

// Shields or fuel must be below both other fractions to be chosen. At 0.3, 0.3 and 0.5 neither
// beats the other, so time is refilled although it is the fullest.
TEST(RefillChoiceTest, TheStrictlyLowestIsRefilledAndTiesGoToTheTime)
{
    struct Case {
        double s, f, t;
        RefillChoice choice;
    };
    const Case cases[] = {
        {0.3, 0.3, 0.5, RefillChoice::Time},    {0.2, 0.3, 0.5, RefillChoice::Shields},
        {0.5, 0.1, 0.5, RefillChoice::Fuel},    {0.4, 0.4, 0.4, RefillChoice::Time},
        {0.9, 0.9, 0.1, RefillChoice::Time},    {0.0, 0.5, 0.5, RefillChoice::Shields},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRefill(c.s, c.f, c.t), c.choice) << c.s << " " << c.f << " " << c.t;
}

TEST(RefillChoiceTest, FromTheAmountsAZeroMaximumCountsAsNothingLeft)
{
    struct Case {
        double shields, maxShields, fuel, elapsed, limit;
        RefillChoice choice;
        const char* what;
    };
    // Fuel is out of 100 and time is what remains: 280 of 300 elapsed leaves about 0.067. A
    // maximum or limit of zero or less gives a fraction of 0.
    const Case cases[] = {
        {20.0, 100.0, 30.0, 150.0, 300.0, RefillChoice::Shields, "shields at 20 %, fuel 30 %, half the time"},
        {30.0, 100.0, 30.0, 150.0, 300.0, RefillChoice::Time, "shields and fuel tied at 30 %"},
        {90.0, 100.0, 10.0, 150.0, 300.0, RefillChoice::Fuel, "fuel at 10 %"},
        {90.0, 100.0, 80.0, 280.0, 300.0, RefillChoice::Time, "a fifteenth of the time left"},
        {10.0, 0.0, 50.0, 150.0, 300.0, RefillChoice::Shields, "no maximum shields: none left"},
        {0.0, 0.0, 50.0, 150.0, 300.0, RefillChoice::Shields, "no shields of no maximum"},
        {90.0, 100.0, 50.0, 10.0, 0.0, RefillChoice::Time, "no time limit: no time left"},
        {0.0, -5.0, 50.0, 10.0, 0.0, RefillChoice::Time, "neither: shields and time tied at nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRefill(c.shields, c.maxShields, c.fuel, c.elapsed, c.limit), c.choice) << c.what;
}

// The boat's circles.
TEST(BoatCircleHitTest, CirclesAreTriedInOrderAndOneOfNoRadiusEndsTheTest)
{
    struct Case {
        double px, py, bx;
        double heading;
        double offsets[3];
        double radii[3];
        int circle;
        const char* what;
    };
    // Offsets run along the heading and radii are squared. The zero radius must stop the search
    // before the distance is compared, or d2 = 0 would pass against r2 = 0. In the last row circle
    // 2 lies at 1020 + 20 = 1040, which folds to -1008.
    const Case cases[] = {
        {0, 0, 0, 0.0, {0, 20, -20}, {100, 100, 100}, 0, "the centre, circle 1"},
        {0, 20, 0, 0.0, {0, 20, -20}, {100, 100, 100}, 1, "ahead, circle 2"},
        {0, -20, 0, 0.0, {0, 20, -20}, {100, 100, 100}, 2, "astern, circle 3"},
        {20, 0, 0, 1.570796327, {0, 20, -20}, {100, 100, 100}, 1, "turned a quarter: ahead lies along +x"},
        {0, 30, 0, 0.0, {0, 20, -20}, {100, 100, 100}, 1, "d2 = 100 on circle 2's edge"},
        {0, 31, 0, 0.0, {0, 20, -20}, {100, 100, 100}, -1, "beyond every circle"},
        {0, 20, 0, 0.0, {0, 20, -20}, {100, 0, 100}, -1, "right on a circle of no radius"},
        {0, -20, 0, 0.0, {0, 20, -20}, {100, 0, 100}, -1, "no circle 2: circle 3 is never tried"},
        {0, 0, 0, 0.0, {5, 0, 0}, {16, 0, 0}, -1, "d2 = 0 to the absent circles, outside circle 1"},
        {0, 0, 0, 0.0, {0, 0, 0}, {0, 100, 100}, -1, "no circle 1: nothing"},
        {-1008, 0, 1020, 1.570796327, {0, 20, -20}, {100, 100, 100}, 1, "ahead across the world edge"},
    };
    for (const Case& c : cases) {
        double d2 = -1, r2 = -1;
        const int hit = BoatCircleHit(c.px, c.py, c.bx, 0.0, TrigTable::Sin(c.heading), TrigTable::Cos(c.heading),
                                      c.offsets, c.radii, d2, r2);
        EXPECT_EQ(hit, c.circle) << c.what;
        if (hit >= 0) {
            EXPECT_LE(d2, r2) << c.what;
            EXPECT_DOUBLE_EQ(r2, c.radii[hit]) << c.what;
        }
    }
}

} // namespace
