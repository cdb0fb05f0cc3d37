/*
 * Fires boss projectiles from a real list on a fixed-step clock and checks their path from slowing
 * through coasting to a burst, or to a fall and a splash. Launch puts one projectile in the pool
 * with chosen times, and TimeLeaving steps the whole list until that projectile changes state, so
 * times are read off the shared clock. Other tests cover the limits: which kinds fire, which
 * indexes are refused and how many may fly at once. Steps are 0.01 s, which sets the tolerances.
 */
#include "world/boss/BossTestWorld.h"

#include <algorithm>
#include <cmath>

namespace {

class BossProjectileTest : public BossWorld {
protected:
    // Starts at the origin with speed 100. The kind indexes projectileImages directly, so it must
    // be 0 to 10. A pool that gives no object yields null, which callers assert against before
    // use.
    BossProjectile* Launch(std::int32_t kind, double life, double coast)
    {
        BossProjectile* p = projectiles.AddObject();
        if (p)
            p->StartDirected(kind, &projectileImages[static_cast<std::size_t>(kind)], 0.0, 0.0, 100.0, 0.0, life,
                             coast, 5.0);
        return p;
    }
    // Steps until the projectile leaves state `state`; the time it did.
    double TimeLeaving(const BossProjectile& p, std::int32_t state)
    {
        // The 1000-step limit ends the loop when a projectile never changes state, so a failure
        // shows as a wrong time instead of a hang. A projectile already out of the state takes no
        // step, and the current time comes back.
        for (int i = 0; i < 1000 && p.IsActive() && p.GetState() == state; ++i)
            Step(projectiles);
        return timer.GetCurrentTime();
    }
};

TEST_F(BossProjectileTest, SlowsCoastsAndBurstsOnTime)
{
    BossProjectile* p = Launch(3, 1.6, 0.8);
    ASSERT_NE(p, nullptr);
    // Speed falls from 100 to 20 while slowing, so 80 / 0.8 s gives 100 units per second squared.
    EXPECT_NEAR(p->GetDeceleration(), (100.0 - 20.0) / 0.8, 1e-9);
    const double start = p->GetStartTime();
    // The change shows one 0.01 s step after the 0.8 s mark, hence 0.81.
    EXPECT_NEAR(TimeLeaving(*p, BossProjectile::Slowing) - start, 0.81, 1e-9);
    EXPECT_NEAR(p->GetCurrentSpeed(), 20.0, 1e-9);
    // The clock's sum of steps may land a hair short of the end time.
    EXPECT_NEAR(TimeLeaving(*p, BossProjectile::Coasting) - start, 1.60, 0.0101);
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(p->GetState(), BossProjectile::Done);
}

TEST_F(BossProjectileTest, ACoastAtOrPastTheLifeSlowsForATenth)
{
    // These coasts leave 1.6 - 1.6 = 0 s and 1.6 - 2.0 = -0.4 s for slowing. Dividing the loss of
    // speed by such a time would give an infinite or negative deceleration, so a tenth of a second
    // is expected in both cases.
    for (double coast : {1.6, 2.0}) {
        SCOPED_TRACE(coast);
        BossProjectile* p = Launch(3, 1.6, coast);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->GetCoastStart() - p->GetStartTime(), 0.1, 1e-12);
        EXPECT_TRUE(std::isfinite(p->GetDeceleration()));
        p->Kill();
        // The step after Kill lets the list drop the projectile before the next case launches its
        // own.
        Step(projectiles);
    }
}

TEST_F(BossProjectileTest, TheLightKindsFallOutOfTheGridAndSplashLater)
{
    BossProjectile* p = Launch(0, 0.5, 0.2);
    ASSERT_NE(p, nullptr);
    Step(projectiles);
    EXPECT_GT(grid.GetUsedEntries(), 0);
    const double end = p->GetEndTime();
    TimeLeaving(*p, BossProjectile::Slowing);
    TimeLeaving(*p, BossProjectile::Coasting);
    EXPECT_EQ(p->GetState(), BossProjectile::Falling);
    // Step clears the grid before updating, so zero entries means that the projectile no longer
    // enters itself once it falls.
    EXPECT_EQ(grid.GetUsedEntries(), 0);
    const int splashesBefore = splashes.GetNumberObjects();
    const double splashTime = TimeLeaving(*p, BossProjectile::Falling);
    // The fall is timed from the projectile's end time, and 0.02 allows two clock steps.
    EXPECT_NEAR(splashTime - end, 1.155, 0.02);
    EXPECT_EQ(splashes.GetNumberObjects(), splashesBefore + 1);
}

TEST_F(BossProjectileTest, OnlyKindsZeroToTenAreFired)
{
    // -1 and 11 lie just outside the range at either end. Both ways of firing must refuse them.
    for (std::int32_t kind : {-1, 11, 99}) {
        projectiles.Fire(kind, 0.0, 0.0);
        projectiles.FireDirected(kind, 0.0, 0.0, 1.0);
    }
    EXPECT_EQ(projectiles.GetNumberObjects(), 0);
    projectiles.FireDirected(10, 0.0, 0.0, 1.0);
    EXPECT_EQ(projectiles.GetNumberObjects(), 1);
}

TEST_F(BossProjectileTest, ReadersByIndexRefusePastTheAllocation)
{
    projectiles.FireDirected(2, 10.0, 20.0, 0.0);
    double x = -1.0, y = -1.0;
    EXPECT_TRUE(projectiles.GetProjectilePosition(0, x, y));
    EXPECT_GT(projectiles.GetProjectileDamage(0), 0.0);
    // The capacity is the first index past the last slot, the tightest case for a bounds check.
    const std::uint16_t past = projectiles.GetCapacity();
    EXPECT_FALSE(projectiles.GetProjectilePosition(past, x, y));
    EXPECT_EQ(projectiles.GetProjectileRadiusSquared(past), 0.0);
    EXPECT_EQ(projectiles.GetProjectileDamage(past), 0.0);
    // Killing past the end comes first, so the kill of slot 0 also shows that the list still works
    // afterwards.
    projectiles.KillProjectile(past);
    projectiles.KillProjectile(0);
    Step(projectiles);
    EXPECT_EQ(projectiles.GetNumberObjects(), 0);
}

TEST_F(BossProjectileTest, NoScatterWhenTheLeadTestFails)
{
    // A projectile slower than the aircraft, which crosses its line.
    ship.SetX(0.0);
    ship.SetY(100.0);
    ship.SetHeading(1.570796327);
    BossProjectile* p = projectiles.AddObject();
    ASSERT_NE(p, nullptr);
    const double slow = ship.GetSpeed() * 0.5;
    // The aircraft at (0, 100) flies at right angles to the line from the origin. Meeting it needs
    // a sideways speed equal to its own, more than the projectile's whole speed of half that, so
    // no lead exists. At twice the speed, as tested last, a lead does exist.
    ASSERT_FALSE(p->LeadAim(0.0, 0.0, slow));
    p->StartAimed(3, &projectileImages[3], 0.0, 0.0, slow, 200.0, 1.0, 0.5, 1.0);
    // Heading 0 points straight at the aircraft's present place; any random scatter would break
    // the tight tolerance.
    EXPECT_NEAR(p->GetHeading(), 0.0, 1e-9);
    EXPECT_TRUE(p->LeadAim(0.0, 0.0, ship.GetSpeed() * 2.0));
}

TEST_F(BossProjectileTest, KindsTwoAndFourTurnWhileCoasting)
{
    for (std::int32_t kind : {2, 4}) {
        SCOPED_TRACE(kind);
        BossProjectile* p = Launch(kind, 1.0, 0.8);
        ASSERT_NE(p, nullptr);
        const double rate = std::fabs(p->GetTurnRate());
        // The limits are a quarter and a half of pi for kind 2, and half of those for kind 4. The
        // sign is dropped because just the size of the rate is bounded here.
        EXPECT_GE(rate, kind == 2 ? 0.7853981634 : 0.3926990817);
        EXPECT_LT(rate, kind == 2 ? 1.570796327 : 0.7853981634);
        TimeLeaving(*p, BossProjectile::Slowing);
        const double h = p->GetHeading();
        Step(projectiles);
        EXPECT_NEAR(p->GetHeading() - h, 0.01 * p->GetTurnRate(), 1e-12);
        p->Kill();
        Step(projectiles);
    }
}

} // namespace

namespace {

// The rings of every bursting kind: bullets first, alternating with missiles,
// the missiles only on a level that has them.
TEST_F(BossProjectileTest, BurstsFireTheirRingsBulletsFirst)
{
    struct Case {
        std::int32_t kind;
        int bullets, missiles;
    };
    const Case cases[] = {{2, 1, 0}, {3, 2, 0}, {4, 0, 1}, {5, 0, 2}, {6, 2, 2},
                          {7, 3, 3}, {8, 4, 4}, {9, 5, 5}, {10, 6, 6}};
    for (int level : {0, 29}) {
        general.SetLevel(level);
        // The missile list was set up at another level, so it must read the new level's parameters
        // before its missile type means anything.
        enemyMissiles.ReadLevelParameters();
        const bool missiles = enemyMissiles.GetMissileType() != EnemyMissileList::kNoMissiles;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << " kind " << c.kind);
            // Both lists are initialized again so that the counts below come from one burst alone.
            ASSERT_TRUE(bossBullets.Initialize(&general, &ship, &timer, bulletImages.data(), &splashes,
                                               &groundParticles, &grid, true, 0, &sounds));
            ASSERT_TRUE(enemyMissiles.Initialize(&general, &ship, &timer, missileImages.data(), &splashes,
                                                 &groundParticles, &grid, 0, &sounds));
            BossProjectile* p = Launch(c.kind, 0.3, 0.1);
            ASSERT_NE(p, nullptr);
            // A life of 0.3 s needs about 30 steps. Just the projectile list is updated, so the
            // bullets and missiles it fires stay in their lists to be counted.
            for (int i = 0; i < 100 && p->IsActive(); ++i)
                Step(projectiles);
            EXPECT_EQ(bossBullets.GetNumberObjects(), c.bullets);
            EXPECT_EQ(enemyMissiles.GetNumberObjects(), missiles ? c.missiles : 0);
        }
    }
}

} // namespace

namespace {

// The number allowed in flight is the level's own, held to the pool's 50,
// whatever level was read before it: a replay reads only its own level.
TEST_F(BossProjectileTest, TheCapInFlightIsTheLevelsOwnHeldToThePool)
{
    struct Case {
        int difficulty;
        int before, level;
    };
    // Medium runs from 30 to 60 over the levels, Diabolical from 40 to 80.
    const Case cases[] = {{2, 0, 29}, {2, 29, 0}, {2, 10, 29}, {2, 29, 10}, {4, 0, 29},
                          {4, 29, 0}, {4, 5, 20}, {4, 20, 5},  {4, 29, 29}, {2, 0, 0}};
    bool sawAbove = false;
    bool sawBelow = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", level " << c.level << " after "
                                        << c.before);
        general.SetDifficulty(c.difficulty);
        general.SetLevel(c.before);
        projectiles.ReadLevelParameters();
        general.SetLevel(c.level);
        projectiles.ReadLevelParameters();
        // The raw limit may exceed the pool. The two flags record that the cases met limits on
        // both sides of 50, without which the clamp would go untested.
        const double limit = general.GetParameter(RealParam::BossMaximumNumberActiveProjectiles);
        sawAbove = sawAbove || limit > BossProjectileList::kCapacity;
        sawBelow = sawBelow || limit < BossProjectileList::kCapacity;
        // The fraction is dropped before the clamp: a limit of 60 gives 50, and one of 43.8 would
        // give 43.
        const int cap = static_cast<int>(std::min(std::trunc(limit), double{BossProjectileList::kCapacity}));
        EXPECT_EQ(projectiles.GetMaximumObjects(), cap);
        // Sixty attempts exceed any possible cap, so the count shows where firing stops.
        for (int i = 0; i < BossProjectileList::kCapacity + 10; ++i)
            projectiles.FireDirected(1, 0.0, 0.0, 0.0);
        EXPECT_EQ(projectiles.GetNumberObjects(), cap);
        // The pool must be empty before the next case, or leftovers would count towards its cap.
        for (std::uint16_t i = 0; i < projectiles.GetCapacity(); ++i)
            projectiles.KillProjectile(i);
        Step(projectiles);
        ASSERT_EQ(projectiles.GetNumberObjects(), 0);
    }
    EXPECT_TRUE(sawAbove && sawBelow) << "the table no longer crosses the pool's size";
}

} // namespace
