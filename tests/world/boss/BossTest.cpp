/*
 * Checks the boss as a whole and then a single turret mounted alone. The boss tests choose a level
 * by boss type, initialize and start the boss, then damage or move it and read back its state, its
 * turrets and its projectiles. The turret tests hold the aircraft still at a chosen place and step
 * just the clock and the turret. Both groups predict random choices by stepping a copy of the
 * shared seed, so the number and order of draws are part of what they check.
 */
#include "game/BossLayouts.h"
#include "game/GameTables.h"
#include "game/SoundNumbers.h"
#include "world/boss/BossTestWorld.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

// A seed n shared draws after s.
std::int32_t After(std::int32_t s, int n)
{
    // Comparing this result with the shared seed counts draws exactly; n = 0 returns the seed
    // unchanged.
    for (int i = 0; i < n; ++i)
        s = static_cast<std::int32_t>(Random::Step(static_cast<std::uint32_t>(s)));
    return s;
}

// Returns -1 for a type that no level has. Callers pass the result straight to SetLevel, so the
// types they name must appear in the table.
int FirstLevelOfType(int type)
{
    for (int level = 0; level < kLevelCount; ++level)
        if (BossTypeByLevel[static_cast<std::size_t>(level)] == type)
            return level;
    return -1;
}

class BossTest : public BossWorld {
protected:
    // The level must be set before InitBoss, as the boss's type follows from it. The helper
    // returns void because the ASSERT macros require that.
    void StartAt(int type)
    {
        general.SetLevel(FirstLevelOfType(type));
        ASSERT_TRUE(InitBoss());
        boss.StartBoss();
        ASSERT_TRUE(boss.IsActive());
    }
    int Dead() const
    {
        int n = 0;
        for (int i = 0; i < boss.GetWeaponCount(); ++i)
            n += boss.GetWeapon(i).GetState() == BossWeapon::Destroyed ? 1 : 0;
        return n;
    }
};

TEST_F(BossTest, StartsAtTheFarCornerWrappedIntoTheWorld)
{
    ship.SetX(300.0);
    ship.SetY(-900.0);
    boss.StartBoss();
    // The boss stands 1024 from the aircraft on both axes: 300 - 1024 = -724 and -900 + 1024 =
    // 124.
    EXPECT_DOUBLE_EQ(boss.GetX(), -724.0);
    EXPECT_DOUBLE_EQ(boss.GetY(), 124.0);
    EXPECT_EQ(boss.GetState(), Boss::Alive);
    EXPECT_EQ(Shown(MessageText::BossApproaching), 1);
}

TEST_F(BossTest, EveryTypeMountsItsTurretsAndCirclesAndDrawsTwoPlusItsTurrets)
{
    struct Case {
        int type, turrets, circles;
    };
    const Case cases[] = {{0, 8, 10},  {1, 9, 13},  {2, 10, 8},  {3, 10, 15}, {4, 10, 14}, {5, 10, 16},
                          {6, 10, 12}, {7, 11, 17}, {8, 11, 16}, {9, 12, 12}, {10, 12, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        general.SetLevel(FirstLevelOfType(c.type));
        ASSERT_TRUE(InitBoss());
        // Taken after InitBoss, so that just the draws of StartBoss are counted. Type 0 with 8
        // turrets must move the seed by 2 + 8 = 10 draws; one more or fewer would shift the random
        // numbers that follow.
        const std::int32_t seed = Random::GetSharedSeed();
        boss.StartBoss();
        EXPECT_EQ(Random::GetSharedSeed(), After(seed, 2 + c.turrets));
        EXPECT_EQ(boss.GetDebrisKind(), c.type);
        EXPECT_EQ(boss.GetWeaponCount(), c.turrets);
        EXPECT_EQ(boss.GetHitCircleCount(), c.circles);
        // Slot i must hold mount i of the layout, so the order of the layout table matters as well
        // as its contents.
        for (int i = 0; i < c.turrets; ++i)
            EXPECT_EQ(boss.GetWeapon(i).GetKind(),
                      BossWeaponLayout[static_cast<std::size_t>(c.type)].mounts[static_cast<std::size_t>(i)].kind);
    }
}

TEST_F(BossTest, AnUninitializedBossIsOnlyMarkedStarted)
{
    // A boss of its own, never initialized; the fixture's boss already is.
    Boss idle;
    idle.StartBoss();
    EXPECT_TRUE(idle.IsStarted());
    EXPECT_FALSE(idle.IsActive());
    idle.Update();
    EXPECT_EQ(grid.GetUsedEntries(), 0);
}

TEST_F(BossTest, HitCirclesTurnWithTheHeadingAndRefuseOutsideTheCount)
{
    StartAt(0);
    boss.Place(100.0, -50.0, 0.5);
    double x = 0, y = 0, r = 0, r2 = 0;
    ASSERT_TRUE(boss.GetHitCircle(0, x, y, r, r2)); // (-106, 14) r 20
    // The sines come from TrigTable because the comparison is nearly exact and a table's rounding
    // could differ from the standard functions. The turn is clockwise: (-106, 14) at heading 0.5
    // lands at about (13.7, 13.1).
    const double s = TrigTable::Sin(0.5);
    const double c = TrigTable::Cos(0.5);
    EXPECT_DOUBLE_EQ(x, 100.0 + -106.0 * c + 14.0 * s);
    EXPECT_DOUBLE_EQ(y, -50.0 - -106.0 * s + 14.0 * c);
    EXPECT_EQ(r, 20.0);
    EXPECT_EQ(r2, 400.0);
    EXPECT_FALSE(boss.GetHitCircle(-1, x, y, r, r2));
    // Type 0 has ten circles, so 9 is the last valid index and 10 the first refused.
    EXPECT_FALSE(boss.GetHitCircle(10, x, y, r, r2));
    EXPECT_TRUE(boss.GetHitCircle(9, x, y, r, r2));
}

TEST_F(BossTest, TurretsGoInProportionToTheShieldsOnePerCall)
{
    StartAt(2); // 10 turrets
    const double most = boss.GetMaxShields();
    // A quarter of ten turrets is 2.5, rounded down to two due, so the third call finds nothing to
    // destroy.
    boss.TakeDamage(most * 0.25);
    EXPECT_TRUE(boss.DestroyRandomWeapon());
    EXPECT_TRUE(boss.DestroyRandomWeapon());
    EXPECT_FALSE(boss.DestroyRandomWeapon());
    EXPECT_EQ(Dead(), 2);
    boss.TakeDamage(most * 0.10); // 35 %: three are due
    EXPECT_TRUE(boss.DestroyRandomWeapon());
    EXPECT_EQ(Dead(), 3);
    EXPECT_FALSE(boss.DestroyRandomWeapon());
}

TEST_F(BossTest, ASharedThatIsNotANumberDestroysNothing)
{
    StartAt(2);
    boss.TakeDamage(std::numeric_limits<double>::quiet_NaN());
    const std::int32_t seed = Random::GetSharedSeed();
    // With NaN shields no count of turrets can be formed, since converting NaN to an integer is
    // undefined in C++. The unchanged seed shows that the refusal comes before any draw.
    EXPECT_FALSE(boss.DestroyRandomWeapon());
    EXPECT_EQ(Dead(), 0);
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}

TEST_F(BossTest, TheTurretSearchGivesUpAfterTwentyOneDraws)
{
    StartAt(2);
    for (int i = 0; i < 9; ++i)
        boss.GetWeapon(i).SetState(BossWeapon::Destroyed);
    // Shields gone: all ten are due, and only slot 9 lives; the draws may
    // miss it every time.
    boss.TakeDamage(boss.GetMaxShields());
    int found = 0;
    int gaveUp = 0;
    // If a draw picks evenly among ten slots, missing the one live turret 21 times has a chance of
    // 0.9 to the 21st, about 11 %. Both outcomes should therefore turn up well within 200 trials,
    // and the loop stops once they have.
    for (int trial = 0; trial < 200 && (found == 0 || gaveUp == 0); ++trial) {
        // A successful trial destroys this turret, so it is brought back for the next one.
        boss.GetWeapon(9).SetState(BossWeapon::Alive);
        const std::int32_t seed = Random::GetSharedSeed();
        if (boss.DestroyRandomWeapon()) {
            ++found;
        } else {
            ++gaveUp;
            EXPECT_EQ(Random::GetSharedSeed(), After(seed, 21));
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(gaveUp, 0);
}

TEST_F(BossTest, DamageKillsAtZeroAndOnlyWhileAlive)
{
    StartAt(0);
    // Leaves one point of shield; the next hit brings it to exactly zero, which must already kill.
    EXPECT_FALSE(boss.TakeDamage(boss.GetShields() - 1.0));
    EXPECT_TRUE(boss.TakeDamage(1.0));
    EXPECT_EQ(boss.GetState(), Boss::Dying);
    // True marks the killing hit alone. A dying boss reports false, so a caller cannot count the
    // death twice.
    EXPECT_FALSE(boss.TakeDamage(1.0));
    // 48 steps are 0.48 s and 51 are 0.51 s, which brackets a death of about half a second and
    // leaves room for the clock's rounding.
    Step(boss, 48);
    EXPECT_TRUE(boss.IsActive());
    Step(boss, 3);
    EXPECT_FALSE(boss.IsActive());
    EXPECT_EQ(boss.GetState(), Boss::Gone);
}

TEST_F(BossTest, TheFirstProjectileLeavesAtOnceInRangeAndFlying)
{
    StartAt(0);
    boss.Place(ship.GetX() + 100.0, ship.GetY(), 0.0);
    Step(boss);
    EXPECT_EQ(projectiles.GetNumberObjects(), 1);
    const double next = boss.GetNextProjectileTime();
    EXPECT_GT(next, timer.GetCurrentTime());
    // Out of range nothing leaves, and the reload is kept.
    boss.Place(ship.GetX() + 400.0, ship.GetY(), 0.0);
    Step(boss);
    EXPECT_EQ(projectiles.GetNumberObjects(), 1);
    // The boss keeps its reload time out of range, unlike a turret, whose timer goes back to 0.
    EXPECT_EQ(boss.GetNextProjectileTime(), next);
}

// ---- turrets ----

class BossWeaponTest : public BossWorld {
protected:
    // The base must run first: it initializes the lists handed to Mount and brings the aircraft to
    // flight.
    void SetUp() override
    {
        BossWorld::SetUp();
        timing = {0.5, 0.5, 0.3, 0.3};
        ASSERT_TRUE(weapon.Mount(&ship, &timer, &liveWeapon, &deadWeapon, &bossBullets, &enemyMissiles, &airParticles, 0,
                                 &sounds, &timing,
                                 BossWeapon::Gun, 0.0, 0.0));
    }
    // The turret at `bearingOff` radians from pointing at an aircraft 100
    // units north.
    void AimedOff(double off)
    {
        ship.SetX(0.0);
        ship.SetY(100.0);
        // Adding a full turn before fmod keeps the facing from going negative: -9 degrees becomes
        // 351.
        weapon.SetFacing(std::fmod(off + 6.283185307, 6.283185307));
    }
    // The turret stays at the origin and the aircraft is not updated, so it remains where the test
    // put it.
    void StepWeapon(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            timer.Update();
            weapon.Update(0.0, 0.0, 0.0, 1.0);
        }
    }
    // Mount receives the address of this, so it is a member that lives as long as the turret.
    TurretTiming timing;
    BossWeapon weapon;
};

TEST_F(BossWeaponTest, TheDifferenceWrapsAcrossZero)
{
    double delta = 0.0;
    // A target at bearing 0.1 from the origin.
    const double facing =
        BossWeapon::TurnTowards(6.2, 0.0, 0.0, 100.0 * std::sin(0.1), 100.0 * std::cos(0.1), 0.01, delta);
    // The short way round is 0.1 - 6.2 + 6.2832 = 0.1832, not -6.1. The turret then moves a
    // hundredth of a quarter turn, the 0.01 s share.
    EXPECT_NEAR(delta, 0.1832, 1e-4);
    EXPECT_NEAR(facing, 6.2 + 0.01570796327, 1e-12);
}

TEST_F(BossWeaponTest, NineDegreesOffFiresElevenOnlyTurns)
{
    struct Case {
        double degrees;
        bool fires;
    };
    for (const Case c : {Case{9.0, true}, Case{-9.0, true}, Case{11.0, false}, Case{-11.0, false}}) {
        SCOPED_TRACE(c.degrees);
        // Mounting again clears the shot count and timer left by the case before.
        ASSERT_TRUE(weapon.Mount(&ship, &timer, &liveWeapon, &deadWeapon, &bossBullets, &enemyMissiles, &airParticles, 0,
                                 &sounds, &timing,
                                 BossWeapon::Gun, 0.0, 0.0));
        AimedOff(c.degrees * 3.141592654 / 180.0);
        const double before = weapon.GetFacing();
        StepWeapon();
        EXPECT_EQ(weapon.GetShotsTried(), c.fires ? 1u : 0u);
        const double turned = std::fabs(WorldGeometry::SignedAngleDifference(weapon.GetFacing(), before));
        // A step turns the turret about 0.9 degrees whether or not it fires.
        EXPECT_NEAR(turned, 0.01570796327, 1e-9);
    }
}

TEST_F(BossWeaponTest, TheGunsTwoBitsPickTheTrajectory)
{
    std::set<std::int32_t> seen;
    for (std::int32_t seed = 1; seed < 40 && seen.size() < 4; ++seed) {
        ASSERT_TRUE(bossBullets.Initialize(&general, &ship, &timer, bulletImages.data(), &splashes,
                                           &groundParticles, &grid, true, 0, &sounds));
        ASSERT_TRUE(weapon.Mount(&ship, &timer, &liveWeapon, &deadWeapon, &bossBullets, &enemyMissiles,
                                 &airParticles, 0, &sounds, &timing, BossWeapon::Gun, 0.0, 0.0));
        AimedOff(0.0);
        // Set after the mounting, so that the next two draws are the gun's own.
        Random::SetSharedSeed(seed);
        const auto first = static_cast<std::uint32_t>(Random::Step(static_cast<std::uint32_t>(seed)));
        const auto second = Random::Step(first);
        static constexpr std::int32_t kKinds[2][2] = {{0, 9}, {1, 8}};
        // Bit 16 of the first draw picks the row and that of the second the column: bits 1 and 0
        // give kind 1, bits 1 and 1 give kind 8.
        const std::int32_t expected = kKinds[(first >> 16) & 1u][(second >> 16) & 1u];
        StepWeapon();
        ASSERT_EQ(bossBullets.GetNumberObjects(), 1);
        EXPECT_EQ(bossBullets.GetHead()->element.GetKind(), expected);
        seen.insert(expected);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 8, 9}));
}

TEST_F(BossWeaponTest, ArmingFollowsTheRangeAndTheFlight)
{
    AimedOff(0.0);
    ship.SetY(400.0); // out of range: unarmed
    StepWeapon();
    EXPECT_EQ(weapon.GetNextShotTime(), 0.0);
    ship.SetY(100.0); // entering range aligned with a timer of 0 fires at once
    StepWeapon();
    EXPECT_EQ(weapon.GetShotsTried(), 1u);
    EXPECT_NEAR(weapon.GetNextShotTime(), timer.GetCurrentTime() + 0.5, 1e-9);
    // Ten steps are 0.1 s, well short of the 0.5 s reload.
    StepWeapon(10); // waits for its reload
    EXPECT_EQ(weapon.GetShotsTried(), 1u);
    ship.SetY(400.0); // leaving disarms
    StepWeapon();
    EXPECT_EQ(weapon.GetNextShotTime(), 0.0);
}

TEST_F(BossWeaponTest, ADestroyedTurretSmokesThreePuffsEveryInterval)
{
    weapon.SetState(BossWeapon::Destroyed);
    AimedOff(0.0);
    StepWeapon(); // notes the time
    std::vector<int> puffSteps;
    // Nothing updates the particle list here, so its count can grow but not shrink, and a change
    // marks new puffs.
    int count = airParticles.GetNumberObjects();
    for (int step = 1; step <= 40; ++step) {
        StepWeapon();
        const int now = airParticles.GetNumberObjects();
        if (now != count) {
            EXPECT_EQ(now - count, 3);
            puffSteps.push_back(step);
            count = now;
        }
    }
    // Even at 8 steps apart, 40 steps leave room for five rounds of puffs.
    ASSERT_GE(puffSteps.size(), 4u);
    for (std::size_t i = 1; i < puffSteps.size(); ++i)
        EXPECT_NEAR(puffSteps[i] - puffSteps[i - 1], 7, 1); // 0.07 s, give or take the clock's rounding
    EXPECT_EQ(weapon.GetShotsTried(), 0u);
}

} // namespace
