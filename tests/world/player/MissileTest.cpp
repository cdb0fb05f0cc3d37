/*
 * Drives the missile pool through firing, target search, homing, loss of lock, burn-out and
 * ammunition supply. The fixture builds the ship and the effect pools first, then hands their
 * addresses to the missile list, which reads the targets a test has put into the shared table.
 * Tests either fire through the list, which counts ammunition, or launch a single missile directly
 * to choose its kind, place and heading. Time moves only when a test updates the timer, so results
 * can be counted in steps of 0.01 s.
 */
#include "world/player/MissileList.h"

#include "game/General.h"
#include "media/TextRenderer.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "support/DrawRecorder.h"
#include "world/combat/Collisions.h"
#include "world/player/MissileTargets.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "world/WorldTestSupport.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr double kDegree = 3.141592654 / 180.0;

// The missile pool over a ship on the runway at (0, 0), on the fixed-step
// clock, with a target source the test fills.
class MissileFixture : public worldtest::WorldGlTest {
protected:
    SavedPlatformState platform; // the shared seed the tests move
    void SetUp() override
    {
        // A skip in the base set-up only leaves that function, so it has to be asked for here
        // before the renderer is used.
        worldtest::WorldGlTest::SetUp();
        if (IsSkipped())
            return;
        Random::SetSharedSeed(4321);
        m_timer.Init(VideoTimer::FixedStep);
        m_general.SetDifficulty(1);
        // Level 5 is the first level with kind 0 missiles; below it FireMissile refuses.
        m_general.SetLevel(5);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_missileImages[static_cast<std::size_t>(k)], 3200 + k, 8, 8, 4));
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_bracketImage, 3300, 8, 8, 1));
        ASSERT_TRUE(m_ship.Initialize(&m_general, &m_timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window));
        ASSERT_TRUE(m_splashes.Allocate(SplashList::kCapacity));
        ASSERT_TRUE(m_splashes.Initialize(&m_timer, &m_splashImage));
        ASSERT_TRUE(m_particles.Allocate(ParticleList::kCapacity));
        ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, m_particleImages.data()));
        ASSERT_TRUE(m_missiles.Allocate(MissileList::kCapacity));
        ASSERT_TRUE(Init());
        // Initialize does not fill the magazine on its own account in these tests; this call sets
        // the count of 10 that they start from.
        m_missiles.ResetAmmo();
    }

    // Run again after a change of level, because the missile kind and the launcher position are
    // settled in Initialize.
    bool Init()
    {
        return m_missiles.Initialize(&m_general, &m_ship, &m_timer, m_missileImages.data(), &m_bracketImage,
                                     &m_targets, &m_splashes, &m_particles, &m_text, &m_grid);
    }

    void Step()
    {
        // The timer goes first so that the missiles move by the step just begun.
        m_timer.Update();
        m_missiles.Update();
    }

    // A missile of the kind launched straight from (x, y) along heading.
    Missile& Launch(std::int32_t kind, double x, double y, double heading, double speed = 200.0)
    {
        // Goes round FireMissile, so neither the level nor the ammunition matters. A slot must be
        // free, as the pointer is used at once.
        Missile& m = *m_missiles.GetNextObject();
        EXPECT_TRUE(m.Launch(&m_missileImages[static_cast<std::size_t>(kind)], kind, x, y, speed, heading, 5.0,
                             30.0));
        return m;
    }

    // Returns the slot itself, not a copy: a test can move or switch off the target later through
    // the reference, until the table is cleared.
    MissileTargets::Object& Add(int kind, double x, double y)
    {
        MissileTargets::Object* o = m_targets.AddObject(kind);
        o->active = true;
        o->x = x;
        o->y = y;
        return *o;
    }

    VideoTimer m_timer;
    General m_general;
    std::array<SpriteImage, 4> m_shipImages;
    SpriteImage m_sphere;
    Collisions m_grid;
    CWindow m_window;
    PlayerShip m_ship;
    SpriteImage m_splashImage;
    SplashList m_splashes;
    std::array<SpriteImage, ParticleList::kImageSets> m_particleImages;
    ParticleList m_particles;
    // One sheet for each kind from 0 to 2; Launch uses the kind as the index, so kind 4 (no
    // missiles) must not be passed to it.
    std::array<SpriteImage, 3> m_missileImages;
    SpriteImage m_bracketImage;
    TextRenderer m_text;
    MissileTargets m_targets;
    // Declared last and so destroyed first, while the ship, pools and targets it was given still
    // exist.
    MissileList m_missiles;
};

TEST_F(MissileFixture, TheLevelChoosesTheKindAndTheShipTypePlacesTheLaunchers)
{
    // The first and last level of each range: 0 to 4 have no missiles (kind 4), 5 to 10 kind 0, 11
    // to 16 kind 1 and 17 to 29 kind 2.
    const std::pair<int, int> kinds[] = {{0, 4}, {4, 4}, {5, 0}, {10, 0}, {11, 1}, {16, 1}, {17, 2}, {29, 2}};
    for (auto [level, kind] : kinds) {
        m_general.SetLevel(level);
        ASSERT_TRUE(Init());
        EXPECT_EQ(m_missiles.GetMissileType(), kind) << "level " << level;
    }
    const double along[] = {1.0, -2.0, -7.0, -3.0};
    bool seen[4] = {};
    for (int level = 5; level < 30; ++level) {
        m_general.SetLevel(level);
        // The order matters: the ship takes its type from the level here, and Init then places the
        // launchers by that type.
        m_ship.ResetForLevel();
        ASSERT_TRUE(Init());
        const int type = m_ship.GetShipType();
        seen[type] = true;
        EXPECT_DOUBLE_EQ(m_missiles.GetLauncherAlong(), along[type]) << "level " << level;
        EXPECT_DOUBLE_EQ(m_missiles.GetLauncherAcross(), 7.0);
    }
    // At least two ship types must have come up, or the loop would not show that the position
    // depends on the type.
    EXPECT_GE(seen[0] + seen[1] + seen[2] + seen[3], 2);
}

TEST_F(MissileFixture, FiringRefusesWithoutMissilesAmmunitionOrAFreeSlot)
{
    m_general.SetLevel(0);
    ASSERT_TRUE(Init());
    EXPECT_FALSE(m_missiles.FireMissile(0, 0, 0)); // no missiles on this level
    // A refused shot costs nothing.
    EXPECT_EQ(m_missiles.GetMissileCount(), 10);

    m_general.SetLevel(5);
    ASSERT_TRUE(Init());
    m_missiles.RestoreMissiles(0);
    EXPECT_FALSE(m_missiles.FireMissile(0, 0, 0));

    // 30 missiles against 20 slots: the pool runs out first, so the next refusal is for want of a
    // slot and leaves 10 in the magazine.
    m_missiles.RestoreMissiles(30);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(m_missiles.FireMissile(0, 0, 0)) << i;
    EXPECT_FALSE(m_missiles.FireMissile(0, 0, 0)); // all 20 in flight
    EXPECT_EQ(m_missiles.GetMissileCount(), 10);
    EXPECT_EQ(m_general.GetMissilesUsed(), 20);

    Missile spare;
    EXPECT_FALSE(spare.Launch(&m_missileImages[0], 0, 0, 0, 200, 0, 5, 30)); // never initialized
    EXPECT_FALSE(spare.IsActive());
}

TEST_F(MissileFixture, TheCheatFiresFreeAndTheAmmunitionRefills)
{
    m_general.SetUnlimitedMissiles(1);
    // Two passes of the panel clear the redraw.
    m_missiles.DrawAmmoPanel();
    m_missiles.DrawAmmoPanel();
    ASSERT_FALSE(m_missiles.IsPanelRedrawDue());
    // With the cheat on, the count stays the same, so the panel has nothing new to show.
    ASSERT_TRUE(m_missiles.FireMissile(0, 0, 0));
    EXPECT_EQ(m_missiles.GetMissileCount(), 10);
    EXPECT_FALSE(m_missiles.IsPanelRedrawDue());

    m_general.SetUnlimitedMissiles(0);
    ASSERT_TRUE(m_missiles.FireMissile(0, 0, 0));
    EXPECT_EQ(m_missiles.GetMissileCount(), 9);
    EXPECT_TRUE(m_missiles.IsPanelRedrawDue());

    // The size of a refill is random, hence the many rounds; each must add 2 to 4 and draw once.
    for (int i = 0; i < 50; ++i) {
        DrawRecorder draws;
        const int before = m_missiles.GetMissileCount();
        m_missiles.AddMissiles();
        EXPECT_EQ(draws.Count(), 1);
        const int added = m_missiles.GetMissileCount() - before;
        EXPECT_GE(added, 2);
        EXPECT_LE(added, 4);
    }
    m_missiles.RestoreMissiles(-3);
    EXPECT_GT(m_missiles.GetMissileCount(), 0); // a negative count is refused
    m_missiles.ResetAmmo();
    EXPECT_EQ(m_missiles.GetMissileCount(), 10);
}

TEST_F(MissileFixture, TheSearchKeepsToThreeHundredUnitsOfTheAircraft)
{
    Add(3, 0.0, 350.0);      // a helicopter 350 away
    // Only 10 units separate missile and helicopter, yet it is not taken: the 300 units are
    // measured from the ship at (0, 0).
    Missile& m = Launch(0, 0.0, 340.0, 0.0);                  // the missile is almost on it
    EXPECT_EQ(m.GetTargetKind(), Missile::NoTarget);

    // A formation centred 290 away offers a member 320 away.
    MissileTargets::Formation* f = m_targets.AddFormation();
    f->active = true;
    f->x = 0.0;
    f->y = 290.0;
    f->aircraftCount = 2;
    f->aircraft[0] = {true, true, 0.0, 250.0}; // dying: not a target
    f->aircraft[1] = {true, false, 0.0, 320.0};
    // The range test is made on the centre of the formation, at 290, so a member at 320 can still
    // be chosen. Index 1 comes back because the nearer member is passed over.
    EXPECT_TRUE(m.AcquireTarget(Missile::kLaunchCone));
    EXPECT_EQ(m.GetTargetKind(), Missile::Aircraft);
    EXPECT_EQ(m.GetTargetAircraft(), 1);
}

TEST_F(MissileFixture, TiesGoToTheEarlierKind)
{
    Add(3, 0.0, 200.0); // helicopter
    // Added second but chosen first, so the order of the kinds breaks the tie and not the order of
    // adding.
    Add(2, 0.0, 200.0); // blimp at the same distance
    Missile& m = Launch(0, 0.0, 0.0, 0.0);
    EXPECT_EQ(m.GetTargetKind(), Missile::Blimp);

    MissileTargets::Formation* f = m_targets.AddFormation();
    f->active = true;
    f->y = 200.0;
    f->aircraftCount = 1;
    f->aircraft[0] = {true, false, 0.0, 200.0};
    // Searching again replaces the blimp the missile already had, since an aircraft comes before
    // it at equal distance.
    EXPECT_TRUE(m.AcquireTarget(Missile::kLaunchCone));
    EXPECT_EQ(m.GetTargetKind(), Missile::Aircraft);
}

TEST_F(MissileFixture, TheConeIsTwentyFiveDegreesAndThirtyFiveOnAKindTwoSearch)
{
    struct Case {
        std::int32_t kind;
        double bearing;
        bool found;
    };
    for (const Case& c : {Case{0, 24.9, true}, Case{0, 25.1, false}, Case{1, -24.9, true}, Case{2, 25.1, false}}) {
        // Without this the target of the previous case would still be there to be found.
        m_targets.Clear();
        // Heading 0 points along +y and grows towards +x, so the sine gives x and the cosine y.
        Add(2, 200.0 * std::sin(c.bearing * kDegree), 200.0 * std::cos(c.bearing * kDegree));
        Missile& m = Launch(c.kind, 0.0, 0.0, 0.0);
        EXPECT_EQ(m.GetTargetKind() != Missile::NoTarget, c.found) << c.kind << " at " << c.bearing;
        m.Deactivate();
    }
    // A kind-2 missile that finds nothing at launch searches 35 degrees wide.
    m_targets.Clear();
    Add(2, 200.0 * std::sin(34.0 * kDegree), 200.0 * std::cos(34.0 * kDegree));
    Missile& wide = Launch(2, 0.0, 0.0, 0.0);
    EXPECT_EQ(wide.GetTargetKind(), Missile::NoTarget);
    // After one step of 2 units the bearing from the missile is about 34.3 degrees, still between
    // the two cone widths.
    Step();
    EXPECT_EQ(wide.GetTargetKind(), Missile::Blimp);
}

TEST_F(MissileFixture, TheLockEndsTheStepTheTargetGoes)
{
    MissileTargets::Object& blimp = Add(2, 0.0, 250.0);
    Missile& m = Launch(0, 0.0, 0.0, 0.0);
    ASSERT_TRUE(m.IsTargetValid());
    Step();
    EXPECT_TRUE(m.IsLockedOn());
    EXPECT_TRUE(m_missiles.IsLockedOn());
    // The missile refers to the slot, so validity changes at once. The target kind is cleared in
    // the next step, and the lock of the whole list is checked one step after that.
    blimp.active = false;
    EXPECT_FALSE(m.IsTargetValid()); // no brackets from here on
    Step();
    EXPECT_EQ(m.GetTargetKind(), Missile::NoTarget);
    Step();
    EXPECT_FALSE(m_missiles.IsLockedOn());
}

TEST_F(MissileFixture, AKindZeroMissileTurnsExactlyOntoATargetHalfADegreeOff)
{
    for (double side : {1.0, -1.0}) {
        m_targets.Clear();
        const double off = side * 0.5 * kDegree;
        Add(2, 200.0 * std::sin(off), 200.0 * std::cos(off));
        Missile& m = Launch(0, 0.0, 0.0, 0.0);
        ASSERT_EQ(m.GetTargetKind(), Missile::Blimp);
        // A single update from the launch point must end on the bearing itself; a full turning
        // step would overshoot half a degree.
        m.Update();
        m_timer.Update();
        // Headings are kept from 0 up to a full turn, so half a degree to the left reads as 359.5
        // degrees.
        const double expected = side > 0 ? 0.5 * kDegree : 6.283185307 - 0.5 * kDegree;
        EXPECT_NEAR(m.GetMissileHeading(), expected, 1e-9) << side;
        m.Deactivate();
    }
}

TEST_F(MissileFixture, AKindTwoMissileSlowsForATargetAstern)
{
    MissileTargets::Object& blimp = Add(2, 0.0, 200.0);
    Missile& m = Launch(2, 0.0, 0.0, 0.0, 200.0);
    ASSERT_EQ(m.GetTargetKind(), Missile::Blimp);
    m_timer.Update();
    m.Update(); // dead ahead: launch speed, rate pi
    EXPECT_NEAR(m.GetMissileSpeed(), 200.0, 1e-6);
    EXPECT_NEAR(m.GetMissileHeading(), 0.0, 1e-12);

    blimp.x = m.GetX();
    blimp.y = m.GetY() - 100.0; // now dead astern
    const double before = m.GetMissileHeading();
    m_timer.Update();
    m.Update();
    // A target dead astern halves the speed from 200 to 100 and doubles the turning rate from pi
    // to two pi: 0.0628 radians, or 3.6 degrees, in one step.
    EXPECT_NEAR(m.GetMissileSpeed(), 100.0, 1e-4);
    const double turned = std::fabs(WorldGeometry::SignedAngleDifference(m.GetMissileHeading(), before));
    EXPECT_NEAR(turned, 6.283185307 * 0.01, 1e-5);

    // On top of its target the missile keeps its heading.
    blimp.x = m.GetX();
    blimp.y = m.GetY();
    const double held = m.GetMissileHeading();
    m_timer.Update();
    m.Update();
    // With no distance to the target there is no bearing to steer by, so the heading must not
    // change or turn into a NaN.
    EXPECT_DOUBLE_EQ(m.GetMissileHeading(), held);
    EXPECT_TRUE(std::isfinite(m.GetX()));
}

TEST_F(MissileFixture, AfterItsLifeItFallsAboutASecondAndSplashesOnce)
{
    Missile& m = Launch(0, 0.0, 0.0, 0.0);
    int steps = 0;
    std::uint16_t particlesBefore = 0;
    while (m.IsActive() && steps < 2000) {
        // Taken before each step, so after the loop it holds the count from just before the
        // splash, and the difference is what the last step added.
        particlesBefore = m_particles.GetNumberObjects();
        Step();
        ++steps;
        if (steps == 100) {
            // One smoke puff every 0.02 s or so.
            EXPECT_GE(m_particles.GetNumberObjects(), 30);
            EXPECT_LE(m_particles.GetNumberObjects(), 50);
        }
    }
    // 5.0 is the life given in Launch; the remaining 1.155 s is the fall.
    EXPECT_NEAR(steps * 0.01, 5.0 + 1.155, 0.03);
    EXPECT_EQ(m_splashes.GetNumberObjects(), 1);
    EXPECT_EQ(m_particles.GetNumberObjects() - particlesBefore, 15);
    EXPECT_NEAR(m.GetVelocityY(), 200.0, 1e-9);
    EXPECT_NEAR(m.GetVelocityX(), 0.0, 1e-9);
}

TEST_F(MissileFixture, ANonFiniteHeadingLaunchesAlongZero)
{
    Missile& m = Launch(1, 0.0, 0.0, std::nan(""));
    // A NaN kept as the heading would spread through sine and cosine into the position.
    EXPECT_DOUBLE_EQ(m.GetMissileHeading(), 0.0);
    Step();
    EXPECT_TRUE(std::isfinite(m.GetY()));
}

TEST_F(MissileFixture, ARespawnOnAMissileLevelRefillsTheAmmunition)
{
    m_missiles.RestoreMissiles(0);
    m_ship.Respawn();
    // Step leaves the ship alone, so the list still finds it just respawned and refills.
    Step();
    EXPECT_EQ(m_missiles.GetMissileCount(), 10);

    m_general.SetLevel(3);
    ASSERT_TRUE(Init());
    m_missiles.RestoreMissiles(0);
    m_ship.Respawn();
    Step();
    EXPECT_EQ(m_missiles.GetMissileCount(), 0); // no missiles on this level: nothing to refill
}

} // namespace
