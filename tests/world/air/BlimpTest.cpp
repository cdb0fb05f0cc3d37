/*
 * Checks the two kinds of blimp, fat (0) and slim (1), from their start in a level to their
 * removal. Tests either let the list start a level's blimps with random draws or place one
 * directly with StartOne, then step the shared world. Each update lets a blimp turn, arm or fire
 * its gun at a ship in range, smoke when damaged and fade when shot down. Several tests park the
 * ship far off, because a ship in range arms the gun and adds a draw.
 */
#include "world/air/BlimpList.h"

#include "support/DrawRecorder.h"
#include "world/air/AirEnemyTestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using worldtest::AirEnemyFixture;

class BlimpFixture : public AirEnemyFixture {
protected:
    // Takes the next free slot and starts the blimp with the given values, so place, speed and
    // heading are known exactly. The list's own start would draw them at random.
    Blimp& StartOne(std::int32_t kind, double x = 100.0, double y = -200.0, double speed = 30.0,
                    double heading = 1.0)
    {
        Blimp* b = blimps.GetNextObject();
        EXPECT_NE(b, nullptr);
        EXPECT_TRUE(b->Start(kind, &blimpImages[static_cast<std::size_t>(kind)], x, y, speed, heading));
        return *b;
    }

    // Steps until the particle count changes (at most 20); how many it grew by.
    std::size_t StepUntilPuff(int& steps)
    {
        // Returns 0 if 20 steps pass without a change; otherwise steps holds the number of the
        // step on which the puff came.
        const std::size_t before = Particles().size();
        for (steps = 1; steps <= 20; ++steps) {
            Step();
            if (Particles().size() != before)
                return Particles().size() - before;
        }
        return 0;
    }

    // The positions of the live particles, oldest first.
    std::vector<std::pair<double, double>> Particles() const
    {
        std::vector<std::pair<double, double>> at;
        // Nodes whose particle is no longer active can still be in the list and are passed over.
        for (auto* node = world.particles.GetHead(); node; node = node->next)
            if (node->element.IsActive())
                at.emplace_back(node->element.GetX(), node->element.GetY());
        return at;
    }
};

TEST_F(BlimpFixture, LevelEightStartsTheFourSlimBlimpsFirstThenTheFiveFat)
{
    SetLevel(8);
    DrawRecorder draws;
    ASSERT_TRUE(blimps.StartBlimps());
    // Nine blimps at four draws each make 36.
    EXPECT_EQ(draws.Count(), 9 * 4);
    std::vector<std::int32_t> kinds;
    for (std::uint16_t i = 0; i < blimps.GetNumberObjects(); ++i)
        kinds.push_back(blimps.GetAllocatedObject(i)->GetKind());
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(blimps.GetNumberStarted(), 9);
    const Blimp::Parameters& p = blimps.GetParameters();
    for (std::uint16_t i = 0; i < 9; ++i) {
        const Blimp& b = *blimps.GetAllocatedObject(i);
        EXPECT_GE(b.GetBlimpSpeed(), p.minimumVelocity);
        EXPECT_LT(b.GetBlimpSpeed(), p.maximumVelocity);
        // Ramming costs the ship 0.4 of its own maximum shields and the blimp 0.2 of the shields
        // set for the level.
        EXPECT_EQ(b.GetRamDamageToShip(), 0.4 * world.ship.GetMaxShields());
        EXPECT_EQ(b.GetRamDamageToBlimp(), 0.2 * p.shields);
    }

    SetLevel(12);
    draws.Restart();
    // A level without blimps still counts as a successful start; it makes no draws and starts
    // none.
    EXPECT_TRUE(blimps.StartBlimps());
    EXPECT_EQ(draws.Count(), 0);
    EXPECT_EQ(blimps.GetNumberStarted(), 0);
}

TEST_F(BlimpFixture, EachKindIsIntroducedOnTheLevelWhereItIsFirstMet)
{
    for (int level = 0; level < 30; ++level) {
        SetLevel(level);
        // True only on the introducing level: level 8 starts both kinds, yet neither is reported
        // there.
        EXPECT_EQ(blimps.AppearsInLevel(Blimp::kFat), level == 4) << level;
        EXPECT_EQ(blimps.AppearsInLevel(Blimp::kSlim), level == 6) << level;
        EXPECT_FALSE(blimps.AppearsInLevel(2));
        EXPECT_FALSE(blimps.AppearsInLevel(-1));
    }
}

TEST_F(BlimpFixture, KindsOtherThanFatAndSlimAreRefusedBeforeAnySlotOrDraw)
{
    SetLevel(8);
    // Covers the values next to the valid 0 and 1 and both ends of the integer range. The list and
    // the blimp itself each have to refuse them.
    for (std::int32_t kind : {-1, 2, 7, INT_MIN, INT_MAX}) {
        DrawRecorder draws;
        EXPECT_FALSE(blimps.StartBlimp(kind)) << kind;
        EXPECT_FALSE(blimps.GetAllocatedObject(0)->Start(kind, &blimpImages[0], 0.0, 0.0, 10.0, 0.0)) << kind;
        EXPECT_EQ(draws.Count(), 0) << kind;
        EXPECT_EQ(blimps.GetNumberObjects(), 0) << kind;
    }
    // A valid kind is still refused when it has no image.
    EXPECT_FALSE(blimps.GetAllocatedObject(0)->Start(0, nullptr, 0.0, 0.0, 10.0, 0.0));
}

TEST_F(BlimpFixture, HitCirclesFollowTheKind)
{
    SetLevel(8);
    struct Case {
        std::int32_t kind;
        double o1, o2, o3, r1, r2, r3;
    } cases[] = {{Blimp::kFat, 0.0, 19.0, -17.0, 196.0, 169.0, 169.0},
                 {Blimp::kSlim, 0.0, 17.0, -19.0, 144.0, 144.0, 144.0}};
    // Three circles lie along the hull: one at the centre, one ahead and one behind. Radii are
    // stored squared, so 196, 169 and 144 stand for 14, 13 and 12 units.
    for (const Case& c : cases) {
        const Blimp& b = StartOne(c.kind);
        EXPECT_EQ(b.GetHitOffset1(), c.o1);
        EXPECT_EQ(b.GetHitOffset2(), c.o2);
        EXPECT_EQ(b.GetHitOffset3(), c.o3);
        EXPECT_EQ(b.GetHitRadius1Squared(), c.r1);
        EXPECT_EQ(b.GetHitRadius2Squared(), c.r2);
        EXPECT_EQ(b.GetHitRadius3Squared(), c.r3);
    }
}

TEST_F(BlimpFixture, ATurnStopsAtItsEndAndTheDelayLiesBetweenTheTwoBoundsEitherWayRound)
{
    SetLevel(0); // delay minimum 1.2 above the maximum 1.0
    // Far outside the gun's range, so the draws counted below belong to the turn alone.
    PutShipAt(-900.0, -900.0);
    Blimp& b = StartOne(0, 0.0, 0.0, 20.0, 3.0);
    DrawRecorder draws;
    // The first step begins a turn at once, using four draws.
    Step();
    EXPECT_EQ(draws.Take(), 4);
    const double delay = b.GetNextTurn() - b.GetTurnEnd();
    EXPECT_GE(delay, 1.0);
    EXPECT_LE(delay, 1.2);
    const double rate = b.GetTurnRate();
    // The turn began on this step, so the time left until its end, multiplied by the rate, is the
    // whole planned change of heading.
    const double turnTime = b.GetTurnEnd() - world.timer.GetCurrentTime();
    const double change = rate * turnTime;
    double start = 3.0;
    while (world.timer.GetCurrentTime() <= b.GetTurnEnd())
        Step();
    EXPECT_EQ(b.GetTurnRate(), 0.0);
    // The signed difference copes with a heading that passes the end of the circle, which a start
    // at 3.0 radians can soon do.
    const double turned = WorldGeometry::SignedAngleDifference(b.GetHeading(), start);
    // The turn ends on a whole step, so the heading may be off by one step's worth of turning.
    EXPECT_NEAR(turned, change, std::fabs(rate) * 0.0101);
    const double heading = b.GetHeading();
    // Stops just short of the next turn, which would change the heading and make new draws.
    while (world.timer.GetCurrentTime() + 0.01 <= b.GetNextTurn() - 1e-9)
        Step();
    EXPECT_EQ(b.GetHeading(), heading); // straight through the delay
    EXPECT_EQ(draws.Count(), 0);
}

TEST_F(BlimpFixture, BelowHalfShieldsEveryPuffComesWithASecondOneAheadOfTheCentre)
{
    SetLevel(8);
    PutShipAt(-900.0, -900.0);
    for (std::int32_t kind : {Blimp::kFat, Blimp::kSlim}) {
        // Both lists are initialized again for each kind so that the particle counts begin at
        // none.
        ASSERT_TRUE(InitBlimps());
        ASSERT_TRUE(world.particles.Initialize(&world.general, &world.ship, &world.timer, world.particleImages));
        Blimp& b = StartOne(kind, 0.0, 0.0, 0.0, 0.0);
        Step();
        // Taking 0.4 of the shields leaves the blimp damaged but above half, where puffs come
        // singly.
        ASSERT_FALSE(b.TakeDamage(b.GetMaxShields() * 0.4)); // 60 % left
        Step();                                              // the stamp
        EXPECT_TRUE(Particles().empty());
        int steps = 0;
        EXPECT_EQ(StepUntilPuff(steps), 1u) << kind;
        EXPECT_NEAR(steps, 7, 1) << kind;
        // Another 0.2 brings the total to 0.6 of the shields, below half, so the next puff comes
        // as a pair.
        ASSERT_FALSE(b.TakeDamage(b.GetMaxShields() * 0.2)); // 40 % left
        EXPECT_EQ(StepUntilPuff(steps), 2u) << kind;
        EXPECT_NEAR(steps, 7, 1) << kind;
        const auto at = Particles();
        ASSERT_EQ(at.size(), 3u) << kind;
        // The pair's first puff at the centre, the second ahead of it (each
        // puff lands within a few units of its point).
        const double ahead = kind == Blimp::kFat ? 19.0 : 17.0;
        const double h = b.GetHeading();
        EXPECT_NEAR(at[1].first, b.GetBlimpX(), 6.0) << kind;
        EXPECT_NEAR(at[1].second, b.GetBlimpY(), 6.0) << kind;
        // Heading 0 points along positive y, so sine gives the x part and cosine the y part. The
        // second puff sits at the front hit circle's offset: at heading 0, a fat blimp's is 19
        // units up in y.
        EXPECT_NEAR(at[2].first, b.GetBlimpX() + std::sin(h) * ahead, 6.0) << kind;
        EXPECT_NEAR(at[2].second, b.GetBlimpY() + std::cos(h) * ahead, 6.0) << kind;
    }
}

TEST_F(BlimpFixture, ShotDownItSlowsFadesFiresNothingAndGoesAfterThreeQuartersOfASecond)
{
    SetLevel(8);
    Blimp& b = StartOne(1, 0.0, 0.0, 40.0, 0.0);
    Step();
    // Returns true for the hit that uses up the shields. A blimp already dying takes no more
    // damage and answers false.
    ASSERT_TRUE(b.TakeDamage(b.GetShields()));
    EXPECT_FALSE(b.TakeDamage(1.0));
    const double start = b.GetDyingStart();
    // Puts the ship right on the blimp, where a live one would arm its gun, so an unchanged shot
    // time shows that the gun is idle.
    PutShipAt(0.0, 0.0);
    const double nextShot = b.GetNextShot();
    DrawRecorder draws;
    Step();
    EXPECT_NEAR(b.GetBlimpSpeed(), 37.0, 1e-9);
    // The fade is the time since the hit divided by 0.75, so one step gives about 0.0133.
    EXPECT_NEAR(b.GetFade(), 0.01 / 0.75, 1e-9);
    EXPECT_EQ(b.GetNextShot(), nextShot); // the gun is left as it was
    std::uint16_t column = 0, row = 0;
    ASSERT_TRUE(grid.GetCell(b.GetX(), b.GetY(), column, row));
    // While dying it is still entered in the collision grid.
    EXPECT_GE(grid.GetCellCount(column, row), 1);
    while (b.GetState() == Blimp::Dying)
        Step();
    EXPECT_GT(world.timer.GetCurrentTime(), start + 0.75 - 1e-9);
    EXPECT_LT(world.timer.GetCurrentTime(), start + 0.77);
    EXPECT_TRUE(b.IsActive()); // gone, it leaves at its next update
    Step();
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(draws.Count(), 0);
}

TEST_F(BlimpFixture, TheGunArmsInTheBoxFiresAfterTheDelayAndDisarmsOutside)
{
    SetLevel(8);
    const Blimp::Parameters& p = blimps.GetParameters();
    Blimp& b = StartOne(0, -800.0, 900.0, 0.0, 0.0);
    // Both offsets are exactly 300, the y one only when wrapped: 900 and -848 are 1748 apart
    // directly but 300 over the edge. The box includes its border.
    PutShipAt(-800.0 + 300.0, 900.0 + 300.0 - 2048.0); // the box's corner, across the world edge
    DrawRecorder draws;
    Step(); // the first turn (4) and the arming (1)
    EXPECT_EQ(draws.Take(), 5);
    const double armedAt = world.timer.GetCurrentTime();
    EXPECT_GE(b.GetNextShot(), armedAt + p.minimumInitialBulletTime);
    EXPECT_LT(b.GetNextShot(), armedAt + p.maximumInitialBulletTime);
    const double due = b.GetNextShot();
    // The shot time changes when the gun fires, so the loop ends on the firing step, which must be
    // the first at or after the due time.
    while (b.GetNextShot() == due)
        Step();
    EXPECT_GE(world.timer.GetCurrentTime(), due);
    EXPECT_LT(world.timer.GetCurrentTime(), due + 0.0101);
    EXPECT_GE(b.GetNextShot(), world.timer.GetCurrentTime() + p.minimumReloadBulletTime);
    ASSERT_EQ(bullets.CountActive(), 1); // one aimed bullet of the Fat kind
    EXPECT_EQ(bullets.GetHead()->element.GetKind(), 2);

    // With the bullet pool full the shot is refused and the gun still reloads.
    worldtest::Occupy(bullets, EnemyBulletList::kEnemyCapacity);
    const double reload = b.GetNextShot();
    while (b.GetNextShot() == reload)
        Step();
    EXPECT_GE(world.timer.GetCurrentTime(), reload);
    EXPECT_GT(b.GetNextShot(), world.timer.GetCurrentTime());

    // One unit past the box on the x axis alone is enough to disarm the gun, shown by a shot time
    // of 0.
    PutShipAt(-800.0 + 301.0, 900.0);
    Step();
    EXPECT_EQ(b.GetNextShot(), 0.0);
    PutShipAt(-800.0, 900.0);
    draws.Restart();
    Step();
    EXPECT_GT(b.GetNextShot(), world.timer.GetCurrentTime()); // a fresh initial delay
}

} // namespace
