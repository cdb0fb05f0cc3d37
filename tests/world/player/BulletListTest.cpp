/*
 * Checks the gun side of the player's bullets: how a power level is settled from a request, a
 * floor, a lock or a recorded value, and how that level turns into guns, drones, a bullet limit
 * and a wave size. SetPowerLevel does the configuring; FireBullets then needs a free slot for
 * every gun and launches either the whole volley or nothing. Tests set the game level and cheats
 * in m_general before calling the list, because its answers depend on them. After SetUp no test
 * moves the clock, so fired bullets stay in the air until a test frees them.
 */
#include "world/player/BulletList.h"

#include "game/GameTables.h"
#include "world/player/BulletTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;

// A bullet pool in the bullet world.
class BulletListFixture : public worldtest::BulletWorldTest {
protected:
    void SetUp() override
    {
        StartClock(4242);
        // The difficulty and level are set before Init(), which takes the bullet velocity and
        // damage from m_general.
        m_general.SetDifficulty(2);
        m_general.SetLevel(0);
        ASSERT_TRUE(BuildWorld());
        ASSERT_TRUE(m_bullets.Allocate(BulletList::kCapacity));
        ASSERT_TRUE(Init());
    }

    // Callable again from a test, so that a changed cheat can reach the bullet figures.
    bool Init()
    {
        return m_bullets.Initialize(&m_general, &m_ship, &m_timer, m_bulletImages.data(),
                                    m_droneImages.data(), &m_disc, &m_splashes, &m_particles, &m_grid);
    }

    // Walks every allocated slot, not just those within the current bullet limit, so bullets fired
    // at an earlier power level are counted too.
    int ActiveBullets()
    {
        int n = 0;
        for (std::uint16_t i = 0; i < m_bullets.GetNumberAllocated(); ++i)
            n += m_bullets.GetAllocatedObject(i)->IsActive() ? 1 : 0;
        return n;
    }
    // A reserved slot also reports itself active, so a reservation left behind by a refused volley
    // would show up in both counts.
    int ReservedBullets()
    {
        int n = 0;
        for (std::uint16_t i = 0; i < m_bullets.GetNumberAllocated(); ++i)
            n += m_bullets.GetAllocatedObject(i)->IsReserved() ? 1 : 0;
        return n;
    }

    std::array<SpriteImage, 6> m_bulletImages;
    std::array<SpriteImage, 6> m_droneImages;
    SpriteImage m_disc;
    // Declared last in the fixture, so the pool is destroyed before the images it was given.
    BulletList m_bullets;
};

TEST_F(BulletListFixture, InitializeReadsTheLevelAndArmsNoGun)
{
    EXPECT_TRUE(m_bullets.IsReady());
    EXPECT_EQ(m_bullets.GetGunCount(), 0);
    EXPECT_FALSE(m_bullets.FireBullets(0, 0, 0)); // no volley before the guns are configured
    const double velocity = m_general.GetParameter(RealParam::PlayerBulletsBulletVelocity);
    EXPECT_DOUBLE_EQ(m_bullets.GetBulletVelocity(), velocity);
    // Life is a fixed range of 300 units divided by speed: at 300 units a second a bullet would
    // live one second, at 600 half a second.
    EXPECT_DOUBLE_EQ(m_bullets.GetBulletLifeTime(), 300.0 / velocity);
    EXPECT_DOUBLE_EQ(m_bullets.GetBulletDamage(), m_general.GetParameter(RealParam::PlayerBulletsBulletDamage));

    // Init() runs again once the cheat is on, and the damage is then a flat million in place of
    // the parameter.
    m_general.SetSuperBullets(1);
    ASSERT_TRUE(Init());
    EXPECT_DOUBLE_EQ(m_bullets.GetBulletDamage(), 1000000.0);
}

TEST_F(BulletListFixture, InitializeRefusesMissingCollaborators)
{
    EXPECT_FALSE(m_bullets.Initialize(nullptr, &m_ship, &m_timer, m_bulletImages.data(),
                                      m_droneImages.data(), &m_disc, &m_splashes, &m_particles, &m_grid));
    // SetUp had made this list ready, so a refused Initialize also withdraws an earlier success.
    EXPECT_FALSE(m_bullets.IsReady());
    EXPECT_FALSE(m_bullets.Initialize(&m_general, &m_ship, &m_timer, m_bulletImages.data(),
                                      m_droneImages.data(), nullptr, &m_splashes, &m_particles, &m_grid));
    EXPECT_FALSE(m_bullets.Initialize(&m_general, &m_ship, nullptr, m_bulletImages.data(),
                                      m_droneImages.data(), &m_disc, &m_splashes, &m_particles, &m_grid));
    EXPECT_FALSE(m_bullets.Initialize(&m_general, &m_ship, &m_timer, m_bulletImages.data(),
                                      m_droneImages.data(), &m_disc, nullptr, &m_particles, &m_grid));
    // All collaborators are present here; the only thing wanting is the allocated slots.
    BulletList unallocated;
    EXPECT_FALSE(unallocated.Initialize(&m_general, &m_ship, &m_timer, m_bulletImages.data(),
                                        m_droneImages.data(), &m_disc, &m_splashes, &m_particles, &m_grid));
}

// One expected gun. x is to the right and y ahead of the aircraft at heading 0, so (0, 14) is the
// nose; forward is false for a gun that fires astern.
struct GunSpec {
    std::int32_t kind;
    double x, y;
    bool forward;
};

void ExpectGuns(const BulletList& list, const std::vector<GunSpec>& guns)
{
    // The count is asserted first because the loop indexes the list by the size of the expected
    // table. A failure here leaves only this helper, and the calling test carries on.
    ASSERT_EQ(list.GetGunCount(), static_cast<int>(guns.size()));
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const PlayerGun& g = list.GetGun(static_cast<int>(i));
        EXPECT_EQ(g.kind, guns[i].kind) << "gun " << i;
        EXPECT_DOUBLE_EQ(g.x, guns[i].x) << "gun " << i;
        EXPECT_DOUBLE_EQ(g.y, guns[i].y) << "gun " << i;
        // The list stores forward as a number, so it is compared with zero before being matched to
        // the bool.
        EXPECT_EQ(g.forward != 0, guns[i].forward) << "gun " << i;
    }
}

TEST_F(BulletListFixture, PowerLevel0IsOneNoseGunAndFiveBullets)
{
    m_bullets.SetPowerLevel(0);
    ExpectGuns(m_bullets, {{0, 0, 14, true}});
    EXPECT_EQ(m_bullets.GetMaximumObjects(), 5);
    EXPECT_EQ(m_ship.GetDroneCount(), 0);
    // Both wave figures scale with (power + 1) / 30. The start is that share of 4 and the maximum
    // is that share of 14, plus 2: at power 0 about 0.13 and 2.47.
    EXPECT_DOUBLE_EQ(m_bullets.GetWaveStartAmplitude(), 1.0 / 30.0 * 4.0);
    EXPECT_DOUBLE_EQ(m_bullets.GetWaveMaximumAmplitude(), 1.0 / 30.0 * 14.0 + 2.0);
    EXPECT_EQ(m_bullets.GetFirstGunKind(), 0);
}

TEST_F(BulletListFixture, PowerLevel14FiresForwardAndAstern)
{
    // Power 14 gives 14 / 3 + 1 = 5 guns: one on the nose and a forward and rear pair on each of
    // two mounts. The order of the rows matters, since a volley fills slots and counts phases in
    // that order.
    m_bullets.SetPowerLevel(14);
    ExpectGuns(m_bullets, {{5, 0, 14, true},
                           {5, -10, -10, true},
                           {4, -10, -10, false},
                           {5, 10, -10, true},
                           {4, 10, -10, false}});
    EXPECT_EQ(m_bullets.GetMaximumObjects(), 25);
    EXPECT_EQ(m_ship.GetDroneCount(), 2);
    EXPECT_DOUBLE_EQ(m_ship.GetDroneOffsetX(0), 0.0); // offsets spring towards their targets
    // Half of the full scale, 15 / 30, so the wave starts at 2 and may grow to 9.
    EXPECT_DOUBLE_EQ(m_bullets.GetWaveStartAmplitude(), 15.0 / 30.0 * 4.0);
    EXPECT_DOUBLE_EQ(m_bullets.GetWaveMaximumAmplitude(), 15.0 / 30.0 * 14.0 + 2.0);
    EXPECT_EQ(m_bullets.GetFirstGunKind(), 5);
}

TEST_F(BulletListFixture, PowerLevel29HasTenGunsAndSixDrones)
{
    m_bullets.SetPowerLevel(29);
    // Ten guns share six positions: four of them fire both ways and the last two only forward. The
    // drone count is six as well.
    ExpectGuns(m_bullets, {{4, -10, 2, true},  {4, -10, 2, false}, {4, 10, 2, true},
                           {4, 10, 2, false},  {5, -16, -12, true}, {5, -16, -12, false},
                           {5, 16, -12, true}, {5, 16, -12, false}, {5, -5, -16, true},
                           {5, 5, -16, true}});
    EXPECT_EQ(m_bullets.GetMaximumObjects(), 50);
    EXPECT_EQ(m_ship.GetDroneCount(), 6);
    EXPECT_EQ(m_bullets.GetDroneCount(), 6);
    // The top of the scale, 30 / 30, gives the full 4 and 14 + 2 = 16.
    EXPECT_DOUBLE_EQ(m_bullets.GetWaveStartAmplitude(), 4.0);
    EXPECT_DOUBLE_EQ(m_bullets.GetWaveMaximumAmplitude(), 16.0);
}

TEST_F(BulletListFixture, EveryThirdLevelAddsAGunAndFiveBullets)
{
    for (std::int16_t p = 0; p <= 29; ++p) {
        m_bullets.SetPowerLevel(p);
        // Whole-number division: powers 0 to 2 give one gun and a limit of 5, and 27 to 29 give
        // ten guns and 50.
        EXPECT_EQ(m_bullets.GetGunCount(), p / 3 + 1) << "power " << p;
        EXPECT_EQ(m_bullets.GetMaximumObjects(), 5 * (p / 3 + 1)) << "power " << p;
        for (int i = 0; i < m_bullets.GetGunCount(); ++i)
            EXPECT_NE(m_bullets.GetGun(i).kind, 3) << "power " << p; // kind 3 is in no row
    }
}

TEST_F(BulletListFixture, UnlimitedBulletsOpenTheWholePool)
{
    // The cheat goes on before SetPowerLevel, which then gives a limit of 100 instead of the 5
    // that power 0 would allow. With one gun, a hundred presses fill it and the next is refused.
    m_general.SetUnlimitedBullets(1);
    m_bullets.SetPowerLevel(0);
    EXPECT_EQ(m_bullets.GetMaximumObjects(), 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(m_bullets.FireBullets(0, 0, 0)) << i;
    EXPECT_FALSE(m_bullets.FireBullets(0, 0, 0));
}

// One row of the power rules. The lock is applied before the request, and lockedAfter serves
// twice: as the expected lock state and as the expected cheat mark.
struct PowerCase {
    int gameLevel;
    std::int16_t lock;      // 0: none
    std::int16_t requested;
    std::int16_t expected;
    bool lockedAfter;
};

TEST_F(BulletListFixture, PowerLevelRulesTable)
{
    // Requests outside 0 to 29 become 0 and are not cut to the nearest end, so 30 gives 0 and not
    // 29. The floor is the game level less 10 and counts only when positive.
    const PowerCase cases[] = {
        {0, 0, 30, 0, false},
        {0, 0, -1, 0, false},
        {0, 0, 17, 17, false},
        {20, 0, 3, 10, false},  // floor: game level - 10
        {20, 4, 0, 10, false},  // a lock below the floor is lifted
        {20, 24, 3, 24, true},  // a lock above the floor holds whatever is asked
        {5, 24, 29, 24, true},
        {9, 0, 0, 0, false},    // floor -1 does not apply
    };
    for (const PowerCase& c : cases) {
        m_general.SetLevel(c.gameLevel);
        // A row with lock 0 also clears whatever lock the previous row left standing.
        m_bullets.LockPowerLevel(c.lock);
        // Locking marks the game as cheated by itself, so the mark is wiped here. What is read
        // below can then only come from SetPowerLevel.
        m_general.SetCheatsUsed(0);
        m_bullets.SetPowerLevel(c.requested);
        EXPECT_EQ(m_bullets.GetPowerLevel(), c.expected) << c.gameLevel << "/" << c.lock << "/" << c.requested;
        EXPECT_EQ(m_bullets.IsPowerLevelLocked(), c.lockedAfter) << c.gameLevel << "/" << c.lock;
        // A standing lock marks the game as cheated every time it is applied.
        EXPECT_EQ(m_general.GetCheatsUsed(), c.lockedAfter) << c.gameLevel << "/" << c.lock;
        EXPECT_EQ(m_bullets.GetGunCount(), c.expected / 3 + 1);
    }
}

// A recorded level's power comes back as it was, below the level's floor
// too: a level reached without a goody since the tenth keeps power 0.
TEST_F(BulletListFixture, RestoredPowerIgnoresTheFloorAndTheLock)
{
    struct Case {
        int gameLevel;
        std::int16_t recorded, expected;
    };
    // At game level 29 the floor would be 19, yet a recorded 3 comes back as 3. The range check
    // still holds: 30 and -1 give 0.
    const Case cases[] = {{12, 0, 0}, {29, 3, 3}, {0, 29, 29}, {12, 30, 0}, {12, -1, 0}};
    for (const Case& c : cases) {
        m_general.SetLevel(c.gameLevel);
        m_bullets.LockPowerLevel(0);
        // No lock stands at this point, so the result depends on the recorded value and its range
        // alone.
        m_bullets.RestorePowerLevel(c.recorded);
        EXPECT_EQ(m_bullets.GetPowerLevel(), c.expected) << c.gameLevel << "/" << c.recorded;
        EXPECT_EQ(m_bullets.GetGunCount(), c.expected / 3 + 1) << c.gameLevel << "/" << c.recorded;
    }
    m_general.SetLevel(12);
    m_bullets.SetPowerLevel(0);
    EXPECT_EQ(m_bullets.GetPowerLevel(), 2); // where a new power is set, the floor holds
}

TEST_F(BulletListFixture, LockingSetsCheatsUsedAndOutOfRangeUnlocks)
{
    m_bullets.SetPowerLevel(2);
    m_bullets.LockPowerLevel(7);
    EXPECT_TRUE(m_general.GetCheatsUsed());
    EXPECT_TRUE(m_bullets.IsPowerLevelLocked());
    EXPECT_EQ(m_bullets.GetPowerLevel(), 2); // takes effect at the next set
    // One up from 2 would be 3; the waiting lock makes it 7 instead.
    m_bullets.PowerUp();
    EXPECT_EQ(m_bullets.GetPowerLevel(), 7);
    for (std::int16_t off : {std::int16_t{0}, std::int16_t{30}, std::int16_t{-3}}) {
        // Locked again on each pass, so that every value in the list has a lock to remove.
        m_bullets.LockPowerLevel(7);
        m_bullets.LockPowerLevel(off);
        EXPECT_FALSE(m_bullets.IsPowerLevelLocked()) << off;
        EXPECT_EQ(m_bullets.GetLockedPowerLevel(), 0) << off;
    }
}

TEST_F(BulletListFixture, PowerDownFloorsAndPowerUpStopsAt29)
{
    struct Case {
        int gameLevel;
        std::int16_t from, expected;
    } cases[] = {
        {15, 2, 5},  // 2 - 5 = -3, raised to the floor 15 - 10
        {3, 4, 0},   // the floor -7 does not apply; 0 does
        {0, 12, 7},
        {29, 29, 24},
    };
    for (const Case& c : cases) {
        m_general.SetLevel(c.gameLevel);
        // SetPowerLevel applies the floor too. At game level 15 the requested 2 is already 5
        // before PowerDown; 5 - 5 = 0 is then lifted back to 5.
        m_bullets.SetPowerLevel(c.from);
        // Takes five levels off and then applies the limits: 12 becomes 7, while 4 becomes -1 and
        // is raised to 0.
        m_bullets.PowerDown();
        EXPECT_EQ(m_bullets.GetPowerLevel(), c.expected) << c.gameLevel << "/" << c.from;
    }

    m_general.SetLevel(0);
    m_bullets.SetPowerLevel(28);
    m_bullets.PowerUp();
    EXPECT_EQ(m_bullets.GetPowerLevel(), 29);
    EXPECT_EQ(m_bullets.GetGunCount(), 10);

    // At 29 nothing happens, not even a reconfiguration (whose drone set-up
    // would draw from the shared sequence).
    const std::int32_t seed = Random::GetSharedSeed();
    m_bullets.PowerUp();
    EXPECT_EQ(m_bullets.GetPowerLevel(), 29);
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}

TEST_F(BulletListFixture, MissingUpgradesFollowTheGameLevel)
{
    m_general.SetLevel(12);
    m_bullets.SetPowerLevel(9);
    // The gap between game level and power, 12 - 9 = 3. Power ahead of the level, as with 15
    // below, counts as 0 and not as a negative number.
    EXPECT_EQ(m_bullets.CountMissingUpgrades(), 3);
    m_bullets.SetPowerLevel(15);
    EXPECT_EQ(m_bullets.CountMissingUpgrades(), 0);
    m_general.SetLevel(0);
    m_bullets.SetPowerLevel(0);
    EXPECT_EQ(m_bullets.CountMissingUpgrades(), 0);
}

TEST_F(BulletListFixture, AFullPoolFiresNothingAndReleasesItsReservations)
{
    m_bullets.SetPowerLevel(0);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m_bullets.FireBullets(0, 0, 0)) << i;
    EXPECT_FALSE(m_bullets.FireBullets(0, 0, 0)); // the sixth press while five fly
    EXPECT_EQ(ActiveBullets(), 5);

    // The five bullets already flying stay in the air and count against the new limit of 50, so
    // four volleys of ten bring the total to 45.
    m_bullets.SetPowerLevel(29);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(m_bullets.FireBullets(0, 0, 0)) << i;
    EXPECT_EQ(ActiveBullets(), 45);
    // Five free below the limit of 50, ten guns: nothing flies, nothing stays taken.
    EXPECT_FALSE(m_bullets.FireBullets(0, 0, 0));
    EXPECT_EQ(ActiveBullets(), 45);
    EXPECT_EQ(ReservedBullets(), 0);

    // Free five more (as hits would): now exactly ten are free.
    int freed = 0;
    // Ends five bullets in whatever slots they are found, so the next volley has to pick up
    // scattered free slots.
    for (std::uint16_t i = 0; i < m_bullets.GetNumberAllocated() && freed < 5; ++i) {
        Bullet* b = m_bullets.GetAllocatedObject(i);
        if (b->IsActive()) {
            b->Deactivate();
            ++freed;
        }
    }
    EXPECT_TRUE(m_bullets.FireBullets(0, 0, 0));
    EXPECT_EQ(ActiveBullets(), 50);
    EXPECT_EQ(ReservedBullets(), 0);
}

// Every gun at power 14 has a wave kind, so each bullet starts a quarter turn after the one
// before. Rear guns fire from the same muzzle as their forward partner, turned by half a turn and
// at half speed.
TEST_F(BulletListFixture, VolleyPhasesMuzzlesAndSpeedsAtPower14)
{
    m_bullets.SetPowerLevel(14);
    const double v = m_bullets.GetBulletVelocity();
    ASSERT_TRUE(m_bullets.FireBullets(100.0, 200.0, 0.0));
    // Read after firing, but the clock has not moved since, so it is the time the bullets were
    // given.
    const double now = m_timer.GetCurrentTime();
    struct Expect {
        std::int32_t kind;
        double phase, x, y, speed, heading;
    } expected[] = {
        {5, 0.0, 100, 214, v, 0.0},
        {5, kHalfPi, 90, 190, v, 0.0},
        {4, 2 * kHalfPi, 90, 190, v / 2, kPi},
        {5, 3 * kHalfPi, 110, 190, v, 0.0},
        {4, 4 * kHalfPi, 110, 190, v / 2, kPi},
    };
    for (int i = 0; i < 5; ++i) {
        const Bullet& b = *m_bullets.GetAllocatedObject(static_cast<std::uint16_t>(i));
        const Expect& e = expected[i];
        EXPECT_TRUE(b.IsActive()) << i;
        EXPECT_FALSE(b.IsReserved()) << i;
        EXPECT_EQ(b.GetKind(), e.kind) << i;
        EXPECT_NEAR(b.GetWavePhase(), e.phase, 1e-9) << i;
        EXPECT_NEAR(b.GetX(), e.x, 1e-9) << i;
        EXPECT_NEAR(b.GetY(), e.y, 1e-9) << i;
        EXPECT_DOUBLE_EQ(b.GetSpeed(), e.speed) << i;
        EXPECT_NEAR(b.GetHeading(), e.heading, 1e-9) << i;
        EXPECT_DOUBLE_EQ(b.GetWaveAmplitude(), m_bullets.GetWaveStartAmplitude()) << i;
        EXPECT_DOUBLE_EQ(b.GetWaveMaximumAmplitude(), m_bullets.GetWaveMaximumAmplitude()) << i;
        // Rear bullets get the same life at half the speed, so they cover about 150 units where
        // forward ones cover 300.
        EXPECT_DOUBLE_EQ(b.GetExpiryTime(), now + m_bullets.GetBulletLifeTime()) << i;
        EXPECT_DOUBLE_EQ(b.GetDamage(), m_bullets.GetBulletDamage()) << i;
    }
    // Both counters go up by one per bullet, not by one per press.
    EXPECT_EQ(m_general.GetTotalShotsTaken(), 5);
    EXPECT_EQ(m_general.GetBulletsUsed(), 5);
}

TEST_F(BulletListFixture, MuzzlesTurnWithTheHeading)
{
    m_bullets.SetPowerLevel(3); // guns at (-10, -10) and (10, -10)
    const double h = kHalfPi;   // facing +x: right of the aircraft is -y
    ASSERT_TRUE(m_bullets.FireBullets(0.0, 0.0, h));
    const double s = TrigTable::Sin(h);
    const double c = TrigTable::Cos(h);
    const Bullet& left = *m_bullets.GetAllocatedObject(0);
    const Bullet& right = *m_bullets.GetAllocatedObject(1);
    // The turn is x' = cos * x + sin * y and y' = -sin * x + cos * y. For the left gun at (-10,
    // -10) with sine 1 and cosine 0 that gives (-10, 10). The same table is used here, so the
    // doubles can be compared closely.
    EXPECT_DOUBLE_EQ(left.GetX(), c * -10 + s * -10);
    EXPECT_DOUBLE_EQ(left.GetY(), -s * -10 + c * -10);
    // Table sines: within a hundredth of the exact turn.
    EXPECT_NEAR(left.GetX(), -10.0, 0.02);
    EXPECT_NEAR(left.GetY(), 10.0, 0.02);
    EXPECT_NEAR(right.GetX(), -10.0, 0.02);
    EXPECT_NEAR(right.GetY(), -10.0, 0.02);
}

TEST_F(BulletListFixture, StraightGunsKeepThePhaseOfTheVolley)
{
    m_bullets.SetPowerLevel(13); // nose 4, then forward 4 / rear 1 per mount
    ASSERT_TRUE(m_bullets.FireBullets(0, 0, 0));
    // Only the wave kinds, 4 and up, move the phase on. The straight gun in third place leaves it
    // at two quarters, so the fourth bullet gets that same phase.
    const double phases[] = {0.0, kHalfPi, 2 * kHalfPi, 2 * kHalfPi, 3 * kHalfPi};
    const std::int32_t kinds[] = {4, 4, 1, 4, 1};
    for (int i = 0; i < 5; ++i) {
        const Bullet& b = *m_bullets.GetAllocatedObject(static_cast<std::uint16_t>(i));
        EXPECT_EQ(b.GetKind(), kinds[i]) << i;
        if (kinds[i] >= 4) {
            EXPECT_NEAR(b.GetWavePhase(), phases[i], 1e-9) << i;
        }
    }
}

TEST_F(BulletListFixture, ConfiguringSetsUpTheDronesFromTheSharedSequence)
{
    // Three draws per drone (start frame, stiffness, damping).
    const std::int32_t seed = Random::GetSharedSeed();
    // Power 6 gives three drones, so 3 x 3 = 9 draws. This first call only confirms the drone
    // count; the seed is then put back, moved by nine draws, and put back once more for the call
    // that is compared.
    m_bullets.SetPowerLevel(6);
    EXPECT_EQ(m_ship.GetDroneCount(), 3);
    Random::SetSharedSeed(seed);
    for (int i = 0; i < 9; ++i)
        Random::NextCopy();
    const std::int32_t afterNine = Random::GetSharedSeed();
    Random::SetSharedSeed(seed);
    m_bullets.SetPowerLevel(6);
    EXPECT_EQ(Random::GetSharedSeed(), afterNine);
}

} // namespace
