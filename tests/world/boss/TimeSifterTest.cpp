/*
 * Drives the level 29 boss through its stages: fifteen turrets that must fall first, then a hull
 * that takes damage and keeps craters. The fixture starts the boss and moves it 700 units off the
 * aircraft; the tests then mix direct damage calls with Step, which runs the updates. The order
 * matters, because destroying the last turret opens nothing by itself: the next update does. Tests
 * that hit the hull therefore go through Expose first.
 */
#include "game/BossLayouts.h"
#include "game/SoundNumbers.h"
#include "world/boss/BossTestWorld.h"

#include <cmath>

namespace {

class TimeSifterTest : public BossWorld {
protected:
    void SetUp() override
    {
        level = 29;
        BossWorld::SetUp();
        sifter.StartTimeSifter();
        ASSERT_TRUE(sifter.IsActive());
        // Far from the aircraft: the turrets hold still.
        sifter.Place(ship.GetX() + 700.0, ship.GetY(), 0.3);
    }
    void DestroyTurrets(int n)
    {
        // DamageTurret answers true for a destroyed turret, even one destroyed earlier, so a test
        // can call this with 14 and then 15. From index 15 on it answers false, and a larger n
        // would loop forever.
        for (int i = 0; i < n; ++i)
            while (!sifter.DamageTurret(i, 100.0)) {
            }
    }
    void Expose()
    {
        DestroyTurrets(15);
        Step(sifter);
        ASSERT_TRUE(sifter.IsVulnerable());
    }
};

TEST_F(TimeSifterTest, TheHullIsExposedOnlyAfterTheLastTurretOnTheNextUpdate)
{
    DestroyTurrets(14);
    Step(sifter, 2);
    EXPECT_FALSE(sifter.IsVulnerable());
    EXPECT_FALSE(sifter.TakeDamage(1000.0, sifter.GetX(), sifter.GetY()));
    DestroyTurrets(15);
    EXPECT_FALSE(sifter.IsVulnerable());
    EXPECT_EQ(Shown(MessageText::SifterOpen), 0);
    Step(sifter);
    EXPECT_TRUE(sifter.IsVulnerable());
    EXPECT_EQ(Shown(MessageText::SifterOpen), 1);
}

TEST_F(TimeSifterTest, TurretShieldsByKindSurviveExactlyZero)
{
    // Medium: 8 for a small gun, three times that for a launcher.
    EXPECT_EQ(sifter.GetTurretState(0), TimeSifterWeapon::LargeLauncher);
    EXPECT_EQ(sifter.GetWeapon(0).GetShields(), 24.0);
    EXPECT_EQ(sifter.GetTurretState(3), TimeSifterWeapon::SmallGun);
    // Damage equal to the shields leaves exactly zero and the turret stands; a further 0.5 takes
    // it below zero and destroys it.
    EXPECT_FALSE(sifter.DamageTurret(3, 8.0));
    EXPECT_TRUE(sifter.DamageTurret(3, 0.5));
    EXPECT_FALSE(sifter.DamageTurret(0, 24.0));
    EXPECT_TRUE(sifter.DamageTurret(0, 0.5));
}

TEST_F(TimeSifterTest, TurretReadersAnswerNothingFromIndexTwenty)
{
    // Slot 20 is marked present, so its zeros must come from the index and not from an empty slot.
    sifter.GetWeapon(20).SetPresent(true);
    for (int i : {-1, 15, 20, 35}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sifter.GetTurretState(i), 0);
        EXPECT_EQ(sifter.GetTurretX(i), 0.0);
        EXPECT_EQ(sifter.GetTurretBoxSize(i), 0.0);
        EXPECT_EQ(sifter.GetTurretHitRadiusSquared(i), 0.0);
        EXPECT_EQ(sifter.GetTurretDebrisKind(i), 0);
        EXPECT_FALSE(sifter.DamageTurret(i, 100.0));
    }
    EXPECT_EQ(sifter.GetTurretHitRadiusSquared(0), 2304.0);
    EXPECT_EQ(sifter.GetTurretDebrisKind(0), 15);
    EXPECT_EQ(sifter.GetTurretHitRadiusSquared(14), 576.0);
    EXPECT_EQ(sifter.GetTurretDebrisKind(14), 7);
}

TEST_F(TimeSifterTest, ACraterFollowsTheHullAcrossTheSeam)
{
    Expose();
    // Close to the corner where both axes wrap: x = -1008 is the same place as 1040, 30 units from
    // 1010.
    sifter.Place(1010.0, -1015.0, 0.3);
    Step(sifter);
    // A hit across both seams, 30 units away in each wrapped axis.
    const double hx = -1008.0;
    const double hy = 1009.0;
    ASSERT_FALSE(sifter.TakeDamage(1.0, hx, hy));
    ASSERT_EQ(sifter.GetCraterCount(), 1);
    const TimeSifter::Crater& crater = sifter.GetCrater(0);
    // Held in the hull's frame at the wrapped distance, not 2048 units off.
    const double ddx = WorldGeometry::WrappedDeltaX(sifter.GetSifterX(), hx);
    const double ddy = WorldGeometry::WrappedDeltaY(sifter.GetSifterY(), hy);
    EXPECT_LT(std::hypot(ddx, ddy), 50.0);
    // Turning an offset into the hull's frame keeps its length, so the two distances agree at
    // whatever heading.
    EXPECT_NEAR(std::hypot(crater.dx, crater.dy), std::hypot(ddx, ddy), 1e-9);
    EXPECT_NEAR(crater.worldX, hx, 1e-9);
    EXPECT_NEAR(crater.worldY, hy, 1e-9);
    const int smokeBefore = airParticles.GetNumberObjects();
    Step(sifter, 100);
    const double h = sifter.GetHeading();
    const double x =
        WorldGeometry::Fold(sifter.GetSifterX() + crater.dx * TrigTable::Cos(h) + crater.dy * TrigTable::Sin(h));
    EXPECT_NEAR(crater.worldX, x, 1e-9);
    EXPECT_GT(airParticles.GetNumberObjects(), smokeBefore);
}

TEST_F(TimeSifterTest, AtMostTwentyFourCratersButEveryHitCounts)
{
    Expose();
    const double shields = sifter.GetShields();
    // Thirty hits of 0.5 take 15 from the shields, while the last six find all 24 craters in use.
    for (int i = 0; i < 30; ++i)
        sifter.TakeDamage(0.5, sifter.GetX() + i, sifter.GetY());
    EXPECT_EQ(sifter.GetCraterCount(), 24);
    EXPECT_DOUBLE_EQ(sifter.GetShields(), shields - 15.0);
}

TEST_F(TimeSifterTest, StartingSeedsTheCraterSmokeFromTheSharedSeed)
{
    general.SetLevel(29);
    ASSERT_TRUE(InitSifter());
    // Read after initialization and right before the start, so earlier draws do not matter.
    const std::int32_t seed = Random::GetSharedSeed();
    sifter.StartTimeSifter();
    EXPECT_EQ(sifter.GetSeed(), seed);
}

TEST_F(TimeSifterTest, ALauncherRecoilsAndReturns)
{
    TimeSifterWeapon& launcher = sifter.GetWeapon(0);
    sifter.Place(ship.GetX(), ship.GetY() - 100.0, 0.0);
    for (int i = 0; i < 400 && launcher.GetShotsTried() == 0; ++i)
        Step(sifter);
    ASSERT_EQ(launcher.GetShotsTried(), 1u);
    EXPECT_GE(projectiles.GetNumberObjects(), 1);
    // Either barrel may have fired, so the recoiling one is looked up.
    const int barrel = launcher.IsRecoiling(0) ? 0 : 1;
    ASSERT_TRUE(launcher.IsRecoiling(barrel));
    // Out of range it fires no more; the barrels still move.
    ship.SetY(ship.GetY() + 1000.0);
    // 16 units back at 80 per second, 16 forward at 13.3.
    Step(sifter, 20);
    EXPECT_TRUE(launcher.IsReturning(barrel));
    // At rest the slide is -20; 16 units back make -36.
    EXPECT_EQ(launcher.GetSlide(barrel), -36.0);
    Step(sifter, 121);
    EXPECT_FALSE(launcher.IsReturning(barrel));
    EXPECT_EQ(launcher.GetSlide(barrel), -20.0);
}

TEST_F(TimeSifterTest, ADestroyedTurretTurnsWithTheHull)
{
    DestroyTurrets(1);
    Step(sifter, 30);
    // Compared exactly: the wreck takes over the hull's heading instead of turning towards it.
    EXPECT_EQ(sifter.GetWeapon(0).GetAngle(), sifter.GetHeading());
    EXPECT_EQ(sifter.GetWeapon(0).GetState(), TimeSifterWeapon::Destroyed);
}

} // namespace
