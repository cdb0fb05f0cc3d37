/*
 * Checks how enemy formations start, fly, turn, split, shoot and die, driven by a real list with
 * real collaborators rather than mocks. A fixture wires the list to a fixed-step clock, and each
 * step advances the clock, clears the collision grid and then updates the list, so tests count
 * time in steps of 0.01 s. Tests act on a slot directly (damage, mode, heading), run some steps
 * and read the result back from the formation, the score or the particle, bullet and missile
 * counts. Random draws come from one shared seed, which the fixture sets, so a few tests also
 * count or replay draws. A derived fixture first brings the player's ship to its flying state for
 * the tests of shooting.
 */
#include "world/air/EnemyFormationList.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/DebrisList.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/SplashList.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"
#include "support/PlatformState.h"
#include "support/ShipStatePrint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The shared draws an operation made: how many generator steps lead from the
// seed before to the seed after (at most 100000).
int DrawsBetween(std::int32_t before, std::int32_t after)
{
    std::uint32_t s = static_cast<std::uint32_t>(before);
    for (int n = 0; n < 100000; ++n) {
        // Compared before stepping, so two equal seeds count as 0 draws.
        if (static_cast<std::int32_t>(s) == after)
            return n;
        s = Random::Step(s);
    }
    // No expected count is negative, so a seed that was not reached fails the caller's check
    // instead of passing as a large count.
    return -1;
}

// The first pattern index with n members.
int FirstPatternOf(int n)
{
    for (int i = 0; i < kFormationPatternCount; ++i)
        if (FormationPatterns[static_cast<std::size_t>(i)].count == n)
            return i;
    return -1;
}

// A formation list of its own on the fixed-step clock, the player far away
// and not flying, with images that hold no pixels.
class FormationFixture : public ::testing::Test {
protected:
    // Declared first, so it is constructed before every other member and destroyed after them.
    SavedPlatformState platform; // the shared seed and view the tests move
    void SetUp() override
    {
        // The fixed seed makes each test's draws repeatable. The test of the split-off plane's
        // shields depends on what this seed draws, so another seed, or an added draw, can make its
        // precondition fail.
        Random::SetSharedSeed(2468);
        m_timer.Init(VideoTimer::FixedStep);
        m_general.SetDifficulty(2);
        m_general.SetLevel(4);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-built fixture.
        ASSERT_TRUE(m_ship.Initialize(&m_general, &m_timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window));
        // Out of range of a formation near the origin, so the ship does not arm its guns.
        m_ship.SetX(-900.0);
        m_ship.SetY(-900.0);
        ASSERT_TRUE(m_bullets.Allocate(EnemyBulletList::kEnemyCapacity));
        ASSERT_TRUE(m_bullets.Initialize(&m_general, &m_ship, &m_timer, m_bulletImages.data(), &m_splashes,
                                         &m_particles, &m_grid, false, 0, &m_sounds));
        ASSERT_TRUE(m_missiles.Allocate(EnemyMissileList::kCapacity));
        ASSERT_TRUE(m_missiles.Initialize(&m_general, &m_ship, &m_timer, m_missileImages.data(), &m_splashes,
                                          &m_particles, &m_grid, 0, &m_sounds));
        ASSERT_TRUE(m_list.Allocate(EnemyFormationList::kCapacity));
        // Last, because the list is handed the ship, bullets and missiles set up above. The
        // particle list is not allocated here; tests that count particles allocate and initialize
        // it themselves.
        ASSERT_TRUE(Init());
    }

    // Kept apart from SetUp so that a test can run it again, either to count its draws or after
    // changing the level.
    bool Init()
    {
        return m_list.Initialize(&m_general, &m_ship, &m_timer, &m_images[0], &m_images[1], &m_images[2],
                                 &m_images[3], &m_images[4], &m_bullets, &m_missiles, &m_messages, &m_explosions,
                                 &m_debris, &m_particles, &m_grid);
    }

    EnemyFormation& Slot(int i) { return *m_list.GetFormation(static_cast<std::uint16_t>(i)); }

    // Slot i started with the pattern at (x, y), heading 0, flying straight.
    EnemyFormation& StartStraight(int i, int pattern, double x, double y)
    {
        EnemyFormation& f = Slot(i);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function returns a reference.
        EXPECT_TRUE(f.Start(pattern, x, y, 0.0, 32.0));
        // Start draws at random, so mode, heading and yaw rate are pinned after it; set before it,
        // they could be overwritten.
        f.SetFlightMode(EnemyFormation::Wander);
        f.SetHeadingAndYawRate(0.0, 0.0);
        // The slot was started directly and not through the list, so the list is told to count its
        // objects again.
        m_list.RecountObjects();
        return f;
    }

    // The clock moves first so that the list sees the new time. Bullets, missiles and particles
    // get no Update here, so tests can read a rise in their counts as objects added.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_timer.Update();
            m_grid.Clear();
            m_list.Update();
        }
    }

    void StepUntil(double t)
    {
        // Adding up steps of 0.01 can land a hair below t; the tolerance keeps that from costing
        // one step too many. The loop ends at the first step that reaches t.
        while (m_timer.GetCurrentTime() < t - 1e-9)
            Steps(1);
    }

    // Objects are declared before those that receive pointers to them, so they are destroyed after
    // them. Keep the list last when adding members.
    VideoTimer m_timer;
    General m_general;
    std::array<SpriteImage, 4> m_shipImages;
    SpriteImage m_sphere;
    CWindow m_window;
    Collisions m_grid;
    PlayerShip m_ship;
    // One image per plane kind, 0 to 4, in the order Init passes them; the split test finds a
    // plane's image by its kind.
    std::array<SpriteImage, 5> m_images;
    MessageList m_messages;
    ExplosionList m_explosions;
    DebrisList m_debris;
    ParticleList m_particles;
    SplashList m_splashes;
    SoundEffects m_sounds;
    std::array<SpriteImage, 12> m_bulletImages;
    std::array<SpriteImage, 3> m_missileImages;
    EnemyBulletList m_bullets;
    EnemyMissileList m_missiles;
    EnemyFormationList m_list;
};

TEST(EnemyPlaneHeadingTest, MembersFlyConcentricArcs)
{
    // The lead is 32 * gy / (r - 32 * gx), with gx and gy in grid units of 32. The last row gives
    // 64 / (-100 + 32), about -0.941, so a heading of 1.0 becomes about 0.059. Where the quotient
    // is not finite the lead must be 0, or a NaN would spread into the heading.
    const struct {
        double gx, gy, r, lead;
    } cases[] = {
        {1.0, 1.0, 132.0, 0.32}, // 32 / (132 - 32)
        {0.0, 0.0, 50.0, 0.0},
        {1.0, 1.0, kInf, 0.0},   // yaw rate 0: every member takes the formation heading
        {1.0, 1.0, -kInf, 0.0},
        {1.0, 1.0, 32.0, 0.0},   // the quotient is not finite
        {0.0, 0.0, 0.0, 0.0},    // 0 / 0
        {-1.0, 2.0, -100.0, 64.0 / (-100.0 + 32.0)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EnemyPlane::ArcHeading(1.0, c.gx, c.gy, c.r), 1.0 + c.lead, 1e-12)
            << c.gx << "," << c.gy << " r " << c.r;
    // Folded once into [0, 2 pi).
    EXPECT_NEAR(EnemyPlane::ArcHeading(6.2, 1.0, 1.0, 132.0), 6.2 + 0.32 - 6.283185307, 1e-12);
}

TEST(EnemyFormationGeometryTest, EscortErrorTurnsTheShortWay)
{
    // First angle minus second, taken the short way: 6.2 - 0.1 = 6.1, and 6.1 - 6.2831853 =
    // -0.1831853.
    EXPECT_NEAR(WorldGeometry::SignedAngleDifference(6.2, 0.1), -0.1831853, 1e-6);
    EXPECT_NEAR(WorldGeometry::SignedAngleDifference(0.1, 6.2), 0.1831853, 1e-6);
    // A bearing error is the short turn across the wrap, and 0 for no angle.
    EXPECT_NEAR(EnemyFormation::BearingError(0.1, 1000.0, 0.0, -1000.0, 0.0), 1.570796327 - 0.1, 1e-9);
    // The target lies due north, at bearing 0, so the error is 0 - 6.2 + 6.2831853 = 0.0831853, a
    // small clockwise turn. In the case before, the way from x = 1000 to x = -1000 leads east over
    // the seam, hence the bearing of half pi.
    EXPECT_NEAR(EnemyFormation::BearingError(6.2, 0.0, 0.0, 0.0, 10.0), 0.0831853, 1e-6);
    EXPECT_EQ(EnemyFormation::BearingError(kInf, 0.0, 0.0, 10.0, 10.0), 0.0);
    EXPECT_EQ(EnemyFormation::BearingError(std::nan(""), 0.0, 0.0, 10.0, 10.0), 0.0);
}

TEST_F(FormationFixture, SetUpDrawsTenPerSlotAndPlacementTenPlusOnePerMember)
{
    // SetUp has already initialized the list once; this second run is there only to be measured
    // between two readings of the seed.
    const std::int32_t before = Random::GetSharedSeed();
    ASSERT_TRUE(Init());
    EXPECT_EQ(DrawsBetween(before, Random::GetSharedSeed()), 10 * EnemyFormationList::kCapacity);

    const std::int32_t placing = Random::GetSharedSeed();
    ASSERT_TRUE(m_list.PlaceFormations());
    const int formations = m_general.GetIntParameter(IntParam::EnemyFormationsNumberFormations);
    ASSERT_GT(formations, 0);
    int members = 0;
    for (int i = 0; i < formations; ++i) {
        EXPECT_TRUE(Slot(i).IsActive());
        members += Slot(i).GetPlaneCount();
    }
    // Slots are filled from 0 upwards without gaps, so the first one past the level's number must
    // be unused.
    EXPECT_FALSE(Slot(formations).IsActive());
    EXPECT_EQ(m_list.GetTotalAircraft(), members);
    EXPECT_EQ(m_list.GetNumberObjects(), formations);
    // Formations of 2, 3 and 4 members, for example, would take 10 * 3 + 9 = 39 draws. A draw
    // added to placement shifts everything drawn after it, which this count brings to light.
    EXPECT_EQ(DrawsBetween(placing, Random::GetSharedSeed()), 10 * formations + members);
}

// A slot index outside the list or a negative pattern is refused, while a pattern past the end is
// accepted and becomes the last one.
TEST_F(FormationFixture, PlacementFailsWhenTheLevelWantsMoreSlotsThanThereAre)
{
    EXPECT_FALSE(m_list.StartFormation(-1, 0, 0.0, 0.0));
    EXPECT_FALSE(m_list.StartFormation(0, -1, 0.0, 0.0));
    EXPECT_FALSE(m_list.StartFormation(EnemyFormationList::kCapacity, 0, 0.0, 0.0));
    EXPECT_TRUE(m_list.StartFormation(EnemyFormationList::kCapacity - 1, 500, 0.0, 0.0)); // clamped to 201
    EXPECT_EQ(Slot(EnemyFormationList::kCapacity - 1).GetPattern(), kFormationPatternCount - 1);
    EXPECT_EQ(Slot(EnemyFormationList::kCapacity - 1).GetPlaneCount(), 9);
}

TEST_F(FormationFixture, TheCentreOfAFormationAcrossTheSeamLiesAmongItsMembers)
{
    // Three abreast, heading east over x = 1024: members on both sides.
    EnemyFormation& f = Slot(0);
    ASSERT_TRUE(f.Start(FirstPatternOf(3) + 1, 1000.0, 0.0, 1.570796327, 32.0));
    f.SetFlightMode(EnemyFormation::Wander);
    f.SetHeadingAndYawRate(1.570796327, 0.0);
    m_list.RecountObjects();
    bool straddled = false;
    // One second of flight, long enough for the row to start west of the seam and reach it; the
    // straddled flag below proves that it did.
    for (int step = 0; step < 100; ++step) {
        Steps(1);
        double minX = 1e9, maxX = -1e9;
        for (std::int16_t m = 0; m < f.GetPlaneCount(); ++m) {
            double x = 0.0, y = 0.0;
            ASSERT_TRUE(f.GetPlanePosition(m, x, y));
            // Folding puts members on the far side at negative x: 1030 becomes -1018.
            const double fx = WorldGeometry::Fold(x);
            minX = std::min(minX, fx);
            maxX = std::max(maxX, fx);
            // A plain average of members at 1018 and -1018 would put the centre near 0, half a
            // world away. The distance is measured across the seam, so a correct centre passes on
            // either side of it.
            EXPECT_LE(WorldGeometry::WrappedDistanceSquared(f.GetX(), f.GetY(), x, y), 70.0 * 70.0)
                << "step " << step;
        }
        straddled = straddled || (minX < 0.0 && maxX > 0.0);
    }
    EXPECT_TRUE(straddled);
}

TEST_F(FormationFixture, AShotDownFormationPaysItsWipeOutBonusByHowQuicklyItFell)
{
    const int five = FirstPatternOf(5);
    ASSERT_GE(five, 0);
    const struct {
        double secondKillAfter;
        int bonus;
    } cases[] = {{0.0, 200 * 5 + 25 * 4}, {3.5, 60 * 5 + 10 * 4}, {7.3, 0}};
    // The cases expect 1100, 340 and 0 points. Slot 0 is started afresh for each, and since the
    // score must match exactly, DamagePlane itself may add no points for a kill.
    for (const auto& c : cases) {
        m_general.SetScore(0);
        EnemyFormation& f = StartStraight(0, five, 0.0, 0.0);
        Steps(1);
        const double first = m_timer.GetCurrentTime();
        ASSERT_TRUE(f.DamagePlane(0, 1000.0));
        // With a delay of 0.0 no step runs, so all five members fall at the same clock time.
        StepUntil(first + c.secondKillAfter);
        for (std::int16_t m = 1; m < 5; ++m)
            ASSERT_TRUE(f.DamagePlane(m, 1000.0));
        Steps(31); // the last one finishes dying
        EXPECT_FALSE(f.IsActive());
        EXPECT_EQ(m_general.GetScore(), c.bonus) << "second kill after " << c.secondKillAfter;
    }
    // One or two members pay nothing.
    m_general.SetScore(0);
    // Pattern 1 has two members, and both are shot at the same moment, so the missing bonus is due
    // to the size and not to slowness.
    EnemyFormation& pair = StartStraight(0, 1, 0.0, 0.0);
    ASSERT_TRUE(pair.DamagePlane(0, 1000.0));
    ASSERT_TRUE(pair.DamagePlane(1, 1000.0));
    Steps(31);
    EXPECT_FALSE(pair.IsActive());
    EXPECT_EQ(m_general.GetScore(), 0);
}

TEST_F(FormationFixture, APlaneAtExactlyNoShieldsSurvivesAndDiesBelow)
{
    EnemyFormation& f = StartStraight(0, 0, 0.0, 0.0);
    // The member's kind is drawn at start, so its shields are read and not assumed.
    const double shields = f.GetMember(0).GetMaxShields();
    EXPECT_FALSE(f.DamagePlane(0, shields));
    EXPECT_EQ(f.GetMemberState(0), EnemyPlane::Flying);
    EXPECT_TRUE(f.DamagePlane(0, 0.01));
    EXPECT_EQ(f.GetMemberState(0), EnemyPlane::Dying);
    double x = 0.0, y = 0.0;
    EXPECT_FALSE(f.GetPlanePosition(0, x, y)); // the collisions skip a dying plane
    // A missile's brackets still find it where it is dying.
    ASSERT_TRUE(f.GetLivePlanePosition(0, x, y));
    EXPECT_EQ(x, f.GetMember(0).GetX());
    EXPECT_EQ(y, f.GetMember(0).GetY());
    // No step has run yet, so the loss may be stamped with time 0. Adding 1 lets 0 pass and fails
    // a time of -1 or less.
    EXPECT_GT(f.GetFirstLossTime() + 1.0, 0.0);
    // Dying takes about 0.3 s: after 29 steps the plane is still there, after 31 it is gone and
    // the formation ends with it.
    Steps(29);
    EXPECT_EQ(f.GetMemberState(0), EnemyPlane::Dying); // still fading
    EXPECT_TRUE(f.IsActive());
    Steps(2);
    EXPECT_EQ(f.GetMemberState(0), EnemyPlane::Gone);
    EXPECT_FALSE(f.GetLivePlanePosition(0, x, y));
    EXPECT_FALSE(f.IsActive());
    EXPECT_EQ(f.GetLeadMember(), 0);
}

TEST_F(FormationFixture, ADyingPlaneSlowsToAStopWithinAFifthOfASecond)
{
    EnemyFormation& f = StartStraight(0, 0, 0.0, 0.0);
    Steps(1);
    const double speed = f.GetSpeed();
    ASSERT_GT(speed, 0.0);
    ASSERT_TRUE(f.DamagePlane(0, 1000.0));
    Steps(1);
    // Heading 0 points along +y, so the whole speed shows in the y velocity. It falls by 4.5 times
    // the starting speed per second, which leaves 0.955 of it after one step and nothing after
    // about 0.222 s.
    EXPECT_NEAR(f.GetMember(0).GetDyingVelocityY(), speed * (1.0 - 4.5 * 0.01), 1e-3);
    Steps(22);
    const double y = f.GetMember(0).GetY();
    // By now 23 steps have passed since the kill, just beyond the stopping time. Six more make 29,
    // still before the plane is gone, and may move it at most 5 percent of what full speed would
    // cover.
    Steps(6);
    EXPECT_NEAR(f.GetMember(0).GetY(), y, 0.05 * speed * 0.06);
}

TEST_F(FormationFixture, ADamagedPlaneSmokesEverySeventiethOfASecond)
{
    ASSERT_TRUE(m_particles.Allocate(ParticleList::kCapacity));
    std::array<SpriteImage, ParticleList::kImageSets> particleImages;
    ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, particleImages.data()));
    for (int kind : {0, 4}) {
        // Both kinds are counted from 0, so the particle list is initialized again to drop what
        // the pass before left in it.
        ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, particleImages.data()));
        EnemyFormation& f = StartStraight(0, 0, 0.0, 0.0);
        ASSERT_TRUE(f.SetMemberKind(0, kind));
        EXPECT_FALSE(f.DamagePlane(0, 0.001));
        Steps(1); // the first damaged step only notes the time
        EXPECT_EQ(m_particles.GetNumberObjects(), 0);
        Steps(7);
        // Smoke (twice for the large kind) and fire.
        EXPECT_EQ(m_particles.GetNumberObjects(), kind == 4 ? 3 : 2) << "kind " << kind;
    }
}

TEST_F(FormationFixture, MemberOperationsRefuseIndicesOutsideTheFormation)
{
    EnemyFormation& f = StartStraight(0, FirstPatternOf(3), 0.0, 0.0);
    // Indices 3 and 8 are past this formation's three members yet within the nine of the largest
    // pattern, so checking against the largest size alone would let them through.
    for (std::int16_t i : {std::int16_t{-1}, std::int16_t{3}, std::int16_t{8}, std::int16_t{9}, std::int16_t{-32768}}) {
        double x = 7.0, y = 7.0, h = 7.0;
        EXPECT_EQ(f.GetMemberState(i), EnemyPlane::Gone) << i;
        EXPECT_FALSE(f.IsPlaneAlive(i));
        EXPECT_FALSE(f.GetPlanePosition(i, x, y));
        EXPECT_FALSE(f.GetLivePlanePosition(i, x, y));
        EXPECT_FALSE(f.GetMemberHeading(i, h));
        // The three outputs still hold 7.0 each: a refused call must leave its arguments
        // untouched.
        EXPECT_EQ(x + y + h, 21.0);
        EXPECT_EQ(f.GetPlaneBoxSize(i), 0.0);
        EXPECT_EQ(f.GetPlaneHitRadiusSquared(i), 0.0);
        EXPECT_EQ(f.GetPlaneKind(i), 0);
        EXPECT_EQ(f.GetPlaneDebrisKind(i), 0);
        EXPECT_EQ(f.GetPlaneRamDamageToShip(i), 0.0);
        EXPECT_EQ(f.GetPlaneRamDamageToPlane(i), 0.0);
        EXPECT_FALSE(f.DamagePlane(i, 1000.0));
        EXPECT_FALSE(f.IsSplitRequested());
        EXPECT_FALSE(f.SetMemberKind(i, 0));
        // These two return nothing, so a refusal shows only in the split time staying 0 and in all
        // three members being alive at the end.
        f.RemoveMember(i);
        f.DeactivateMember(i);
        EXPECT_EQ(f.GetLastSplitTime(), 0.0);
    }
    for (std::int32_t kind : {-1, 5, 100}) {
        EXPECT_FALSE(f.SetMemberKind(0, kind));
        EXPECT_FALSE(f.GetMember(0).GetKind() == kind);
    }
    for (std::int16_t i = 0; i < 3; ++i)
        EXPECT_TRUE(f.IsPlaneAlive(i));
}

TEST_F(FormationFixture, AHitAsksForASplitOnlyTenSecondsIntoTheLevelAndAfterTheLastSplit)
{
    EnemyFormation& f = StartStraight(0, FirstPatternOf(4), 0.0, 0.0);
    // Just short of 10 s on the level clock a hit asks for nothing; at 10.02 s the same hit does.
    StepUntil(9.99);
    EXPECT_FALSE(f.DamagePlane(0, 0.001));
    EXPECT_FALSE(f.IsSplitRequested());
    StepUntil(10.02);
    EXPECT_FALSE(f.DamagePlane(0, 0.001));
    EXPECT_TRUE(f.IsSplitRequested());

    const int liveBefore = f.GetLiveCount();
    // The hit only sets a flag. The next list update carries the split out, clears the flag and
    // stamps the time that the following ten-second wait is measured from.
    Steps(1);
    EXPECT_FALSE(f.IsSplitRequested());
    EXPECT_NEAR(f.GetLastSplitTime(), m_timer.GetCurrentTime(), 1e-12);
    EXPECT_EQ(m_list.GetNumberObjects(), 2);
    EnemyFormation& split = Slot(1);
    ASSERT_TRUE(split.IsActive());
    EXPECT_EQ(split.GetPlaneCount(), 1);
    EXPECT_TRUE(split.IsTurningBack());
    // The old formation's live count is read only after one more step, when it reflects the loss.
    Steps(1);
    EXPECT_EQ(f.GetLiveCount(), liveBefore - 1);
    EXPECT_EQ(m_list.GetFormationCount(), 2);

    // Within 10 s of that split a hit asks for nothing.
    StepUntil(f.GetLastSplitTime() + 9.9);
    EXPECT_FALSE(f.DamagePlane(1, 0.001));
    EXPECT_FALSE(f.IsSplitRequested());
}

TEST_F(FormationFixture, TheSplitOffPlaneKeepsKindAndImageButGetsTheShieldsOfItsNewDraw)
{
    EnemyFormation& f = StartStraight(0, FirstPatternOf(9), 0.0, 0.0);
    StepUntil(10.5);
    f.DamagePlane(0, 0.001);
    // Remember every member's kind: the leaver is drawn at random.
    std::array<std::int32_t, 9> kinds{};
    for (int i = 0; i < 9; ++i)
        kinds[static_cast<std::size_t>(i)] = f.GetMember(i).GetKind();
    // Read right before the splitting step, so that the step's draws can be replayed below.
    const std::int32_t seedBefore = Random::GetSharedSeed();
    Steps(1);
    const std::int32_t seedAfter = Random::GetSharedSeed();
    int gone = -1;
    for (int i = 0; i < 9; ++i)
        if (!f.IsPlaneAlive(static_cast<std::int16_t>(i)))
            gone = i;
    ASSERT_GE(gone, 0);
    EnemyFormation& split = Slot(1);
    const EnemyPlane& plane = split.GetMember(0);
    EXPECT_EQ(plane.GetKind(), kinds[static_cast<std::size_t>(gone)]);
    EXPECT_EQ(plane.GetPlaneImage(), &m_images[static_cast<std::size_t>(plane.GetKind())]);
    // The new formation's start drew its member's kind; the boost after it
    // drew a sign and the two chase offsets, the last draws of the step. The
    // shields come from that drawn kind, not from the kind taken over.
    const int draws = DrawsBetween(seedBefore, seedAfter);
    // The last four draws are the kind, the sign and the two offsets, so the kind follows draws -
    // 4 steps. With 16 draws in all, 12 are skipped and the 13th is the kind.
    ASSERT_GE(draws, 4);
    std::uint32_t s = static_cast<std::uint32_t>(seedBefore);
    for (int n = 0; n < draws - 4; ++n)
        s = Random::Step(s);
    // The generator is wound back to just before the kind was drawn, asked the same question
    // again, and then put back where the step had left it.
    Random::SetSharedSeed(static_cast<std::int32_t>(s));
    const int drawnKind = Random::RandomBelow(5);
    Random::SetSharedSeed(seedAfter);
    // This seed draws a kind of other shields than the leaver's.
    ASSERT_NE(split.GetMemberShields(drawnKind), split.GetMemberShields(plane.GetKind()));
    EXPECT_EQ(plane.GetMaxShields(), split.GetMemberShields(drawnKind));
    EXPECT_EQ(plane.GetShields(), split.GetMemberShields(drawnKind));
    EXPECT_EQ(plane.GetHitRadiusSquared(), FormationHitRadiusSquared[static_cast<std::size_t>(drawnKind)]);
    // A split in mode 0 lowers the speed range, the others raise it.
    const double factor = split.GetFlightMode() == 0 ? 0.75 : split.GetFlightMode() == 3 ? 1.25 : 1.5;
    EXPECT_NEAR(split.GetMinimumVelocity(), m_list.GetParameters().minimumVelocity * factor, 1e-9);
}

TEST_F(FormationFixture, WithEverySlotInUseTheSplitWaitsForAFreeOne)
{
    for (int i = 0; i < EnemyFormationList::kCapacity; ++i)
        StartStraight(i, FirstPatternOf(2), -500.0 + 10.0 * i, 0.0);
    EnemyFormation& f = Slot(0);
    StepUntil(10.5);
    f.DamagePlane(0, 0.001);
    // With no free slot the request is kept from step to step and no member leaves.
    Steps(3);
    EXPECT_TRUE(f.IsSplitRequested());
    EXPECT_EQ(f.GetLiveCount(), 2);
    // A slot comes free: the split goes ahead at the next step.
    Slot(EnemyFormationList::kCapacity - 1).DeactivateMember(0);
    Slot(EnemyFormationList::kCapacity - 1).DeactivateMember(1);
    // One step for the split to take the freed slot, and one more for the live count of the old
    // formation to follow.
    Steps(1);
    Steps(1);
    EXPECT_FALSE(f.IsSplitRequested());
    EXPECT_EQ(f.GetLiveCount(), 1);
    EXPECT_TRUE(Slot(EnemyFormationList::kCapacity - 1).IsActive());
    EXPECT_EQ(Slot(EnemyFormationList::kCapacity - 1).GetPlaneCount(), 1);
}

TEST_F(FormationFixture, ASingleLiveMemberClearsTheRequestWithoutSplitting)
{
    EnemyFormation& f = StartStraight(0, 0, 0.0, 0.0);
    StepUntil(10.5);
    f.DamagePlane(0, 0.001);
    EXPECT_TRUE(f.IsSplitRequested());
    // Unlike a full list, a lone member drops the request at once, since there is nobody to split
    // from.
    Steps(1);
    EXPECT_FALSE(f.IsSplitRequested());
    EXPECT_EQ(m_list.GetNumberObjects(), 1);
    EXPECT_EQ(f.GetLeadMember(), 0);
}

TEST_F(FormationFixture, EachFlightModeTurnsByItsOwnRule)
{
    // The formation heads north from the origin; the aircraft lies 600 units
    // east (heading north-west) or west (heading north-east).
    const struct {
        std::int32_t mode;
        double shipX, shipHeading;
        int turn; // +1 clockwise, -1 anticlockwise
    } cases[] = {
        {EnemyFormation::Chase, 600.0, 0.0, +1},  {EnemyFormation::Chase, -600.0, 0.0, -1},
        {EnemyFormation::Flee, 600.0, 0.0, -1},   {EnemyFormation::Flee, -600.0, 0.0, +1},
        {EnemyFormation::Escort, 0.0, 6.2, -1},   {EnemyFormation::Escort, 0.0, 0.1, +1},
        {EnemyFormation::Circle, 600.0, 0.0, +1}, {EnemyFormation::Circle, 0.0, 0.0, +1},
    };
    for (const auto& c : cases) {
        EnemyFormation& f = StartStraight(0, 0, 0.0, 0.0);
        f.SetFlightMode(c.mode);
        // Starting from yaw rate 0 means the rate read after one step is exactly that step's
        // change.
        f.SetHeadingAndYawRate(0.0, 0.0);
        m_ship.SetX(c.shipX);
        m_ship.SetY(0.0);
        m_ship.SetHeading(c.shipHeading);
        Steps(1);
        // The yaw rate moves towards its target by at most the maximum change per second, so after
        // 0.01 s its size is the same in every mode and only the sign shows the mode's rule.
        // Circle goes clockwise in both of its cases.
        EXPECT_NEAR(f.GetYawRate(), c.turn * 0.01 * f.GetMaximumYawRateChange(), 1e-12)
            << "mode " << c.mode << " ship " << c.shipX;
        EXPECT_GT(f.GetTargetYawRate() * c.turn, 0.0);
        EXPECT_LE(std::fabs(f.GetTargetYawRate()), f.GetMaximumYawRate());
    }
}

TEST_F(FormationFixture, ASplitOffPlaneTurnsBackTrailingUntilItHeadsTheOtherWay)
{
    ASSERT_TRUE(m_particles.Allocate(ParticleList::kCapacity));
    std::array<SpriteImage, ParticleList::kImageSets> particleImages;
    ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, particleImages.data()));
    EnemyFormation& f = StartStraight(0, 0, 0.0, 0.0);
    f.BoostAfterSplit();
    ASSERT_TRUE(f.IsTurningBack());
    // The goal is the heading at the time of the boost turned by half a circle, here 0 + pi.
    EXPECT_NEAR(f.GetTurnBackHeading(), 3.141592654, 1e-12);
    // The direction of the turn is drawn at random, so only its size can be checked.
    EXPECT_NEAR(std::fabs(f.GetYawRate()), 2.0 * f.GetMaximumYawRate(), 1e-12);
    int steps = 0;
    // The cap of 10000 steps, 100 s of flight, makes a turn that never ends fail instead of
    // hanging.
    while (f.IsTurningBack() && steps < 10000) {
        Steps(1);
        ++steps;
    }
    ASSERT_FALSE(f.IsTurningBack());
    // Heading advances in steps and can miss pi itself, so the turn ends within a tolerance.
    EXPECT_LE(WorldGeometry::AngleDifference(f.GetHeading(), 3.141592654), EnemyFormation::kTurnBackTolerance);
    // One trail particle at the first step, then one every 0.15 s or so.
    EXPECT_GE(m_particles.GetNumberObjects(), 1);
}

// The firing window, with the aircraft flying near the formation.
class FormationFireFixture : public FormationFixture {
protected:
    void SetUp() override
    {
        FormationFixture::SetUp();
        // Only the clock and the ship advance here, so time is no longer 0 when a test starts;
        // tests compare with the current time for that reason.
        for (int i = 0; i < 100000 && m_ship.GetState() != ShipState::Flying; ++i) {
            m_timer.Update();
            m_ship.Update();
        }
        ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    }

    // One step with the aircraft held at (x, y).
    void StepAt(double x, double y)
    {
        // Steps does not update the ship, so it stays where it is put for the whole step.
        m_ship.SetX(x);
        m_ship.SetY(y);
        Steps(1);
    }
};

TEST_F(FormationFireFixture, TheFirstShotWaitsTheInitialTimeAfterTheAircraftComesNear)
{
    const FormationParameters& p = m_list.GetParameters();
    EnemyFormation& f = StartStraight(0, FirstPatternOf(3), 0.0, 0.0);
    f.SetFlightMode(EnemyFormation::Wander);
    StepAt(-900.0, -900.0);
    // A time of 0 means not armed.
    EXPECT_EQ(f.GetNextBulletTime(), 0.0);
    EXPECT_EQ(f.GetNextMissileTime(), 0.0);

    // In the box: armed without a shot, no sooner than the minimum.
    StepAt(f.GetReferenceX() + 250.0, f.GetReferenceY() - 250.0);
    const double entered = m_timer.GetCurrentTime();
    EXPECT_GE(f.GetNextBulletTime(), entered + p.minimumInitialBulletTime);
    EXPECT_LT(f.GetNextBulletTime(), entered + p.maximumInitialBulletTime + 1e-9);
    EXPECT_GE(f.GetNextMissileTime(), entered + p.minimumInitialMissileTime);

    // Leaving the box disarms both; coming back arms afresh.
    StepAt(f.GetReferenceX() + 301.0, f.GetReferenceY());
    EXPECT_EQ(f.GetNextBulletTime(), 0.0);
    EXPECT_EQ(f.GetNextMissileTime(), 0.0);
    StepAt(f.GetReferenceX(), f.GetReferenceY());
    const double back = m_timer.GetCurrentTime();
    EXPECT_GE(f.GetNextBulletTime(), back + p.minimumInitialBulletTime);

    // When it is due, one aimed bullet leaves a flying member; then the
    // reload time.
    auto shootOnce = [&] {
        const double due = f.GetNextBulletTime();
        // Up to the step before the one that reaches the due time.
        while (m_timer.GetCurrentTime() + 0.01 < due - 1e-9)
            StepAt(f.GetReferenceX(), f.GetReferenceY());
        const std::uint16_t before = m_bullets.GetNumberObjects();
        StepAt(f.GetReferenceX(), f.GetReferenceY());
        EXPECT_GE(f.GetNextBulletTime(), m_timer.GetCurrentTime() + p.minimumReloadBulletTime - 1e-9);
        return m_bullets.GetNumberObjects() - before;
    };
    EXPECT_EQ(shootOnce(), 1);
    // With the pool full the shot is refused and still reloads.
    m_bullets.SetMaximumObjects(m_bullets.GetNumberObjects());
    EXPECT_EQ(shootOnce(), 0);
    EXPECT_TRUE(f.IsActive());
}

TEST_F(FormationFireFixture, ADueShotWithOnlyDyingMembersEndsTheFormationUnpaid)
{
    EnemyFormation& f = StartStraight(0, FirstPatternOf(3), 0.0, 0.0);
    StepAt(f.GetReferenceX(), f.GetReferenceY());
    const double due = std::min(f.GetNextBulletTime(), f.GetNextMissileTime());
    // Stopping about 0.05 s before the earlier of the two shots means the members, which take
    // about 0.3 s to die, are all still dying when it falls due.
    while (m_timer.GetCurrentTime() < due - 0.05)
        StepAt(f.GetReferenceX(), f.GetReferenceY());
    m_general.SetScore(0);
    for (std::int16_t m = 0; m < 3; ++m)
        ASSERT_TRUE(f.DamagePlane(m, 1000.0));
    for (int i = 0; i < 10 && f.IsActive(); ++i)
        StepAt(f.GetReferenceX(), f.GetReferenceY());
    EXPECT_FALSE(f.IsActive());
    // The members have not finished dying, so it was the due shot that ended the formation.
    EXPECT_EQ(f.GetMemberState(0), EnemyPlane::Dying);
    // Long enough for the dying to have run out, to show that no wipe-out bonus is paid late.
    Steps(40);
    EXPECT_EQ(m_general.GetScore(), 0);
}

TEST_F(FormationFireFixture, OnAMissileLevelTheFormationLaunchesFromAFlyingMemberWithAGreenBurst)
{
    m_general.SetLevel(11);
    m_general.SetDifficulty(4);
    // SetUp initialized the missiles at level 4, so they are initialized again for the new level;
    // the check below makes sure this level has missiles at all.
    ASSERT_TRUE(m_missiles.Initialize(&m_general, &m_ship, &m_timer, m_missileImages.data(), &m_splashes,
                                      &m_particles, &m_grid, 0, &m_sounds));
    ASSERT_NE(m_missiles.GetMissileType(), EnemyMissileList::kNoMissiles);
    ASSERT_TRUE(m_particles.Allocate(ParticleList::kCapacity));
    std::array<SpriteImage, ParticleList::kImageSets> particleImages;
    ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, particleImages.data()));
    // The list is initialized again too, after the level change and before the start, so that the
    // formation flies with this level's parameters.
    ASSERT_TRUE(Init());
    EnemyFormation& f = StartStraight(0, FirstPatternOf(4), 0.0, 0.0);
    StepAt(f.GetReferenceX(), f.GetReferenceY());
    const double due = f.GetNextMissileTime();
    ASSERT_GT(due, 0.0);
    while (m_timer.GetCurrentTime() + 0.01 < due - 1e-9)
        StepAt(f.GetReferenceX(), f.GetReferenceY());
    const std::uint16_t particles = m_particles.GetNumberObjects();
    EXPECT_EQ(m_missiles.GetNumberObjects(), 0);
    StepAt(f.GetReferenceX(), f.GetReferenceY());
    EXPECT_EQ(m_missiles.GetNumberObjects(), 1);
    // Taken as a difference, because particles may exist before the launch; the burst adds ten.
    EXPECT_EQ(m_particles.GetNumberObjects() - particles, 10);
    EXPECT_GT(f.GetNextMissileTime(), m_timer.GetCurrentTime());
}

} // namespace
