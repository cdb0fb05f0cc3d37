// The behaviour land installations and sea platforms share (the firing
// cycle, the aimed turrets, damage) and what is each one's own.
#include "world/surface/LandInstallationList.h"
#include "world/surface/SeaInstallationList.h"

#include "support/PlatformState.h"
#include "world/surface/SurfaceTestWorld.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Sets up one land site or sea platform beside a flying aircraft, so that the same checks can run
// over both lists. A test picks the level, calls Start for slot 0 and steps the world. SetLevel
// initialises both lists again, so call it before Start and read the list parameters after it.
class InstallationTest : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed the lists draw from
    void SetUp() override
    {
        Random::SetSharedSeed(1357);
        world = worldtest::MakeSurfaceWorld();
        ASSERT_TRUE(world);
        SetLevel(0, 0);
        // The aircraft must be flying, because the guns arm, aim and fire by its position.
        ASSERT_TRUE(world->FlyShip());
    }

    void SetLevel(int level, int difficulty)
    {
        world->general().SetDifficulty(difficulty);
        world->general().SetLevel(level);
        ASSERT_TRUE(world->InitLand());
        ASSERT_TRUE(world->InitSea());
    }

    // One installation of the kind, of the land or the sea list, dx east of
    // the aircraft.
    Installation* Start(bool sea, std::int32_t kind, double dx = 50.0, double angle = 0.0)
    {
        const double x = world->ship().GetDrawnX() + dx;
        const double y = world->ship().GetDrawnY();
        bool started = false;
        Installation* site = nullptr;
        if (sea) {
            started = world->sea.StartInstallation(0, kind, x, y);
            site = world->sea.GetAllocatedObject(0);
            // Starting a site doesn't count it, and the list's totals would miss it without this
            // call.
            world->sea.RecountObjects();
        } else {
            started = world->land.StartInstallation(0, kind, x, y);
            site = world->land.GetAllocatedObject(0);
            world->land.RecountObjects();
        }
        // A nonfatal check, since the ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(started);
        // StartInstallation takes no angle, so the position is set again with the angle the test
        // asks for.
        site->SetPosition(x, y, angle);
        return site;
    }

    // Counts active nodes only, as the list can also hold inactive ones. Tests compare the count
    // before and after a single step and take a rise as a new glow, since a fall only means that
    // older auras ran out.
    int Auras()
    {
        int n = 0;
        for (auto* node = world->effects.auras.GetHead(); node; node = node->next)
            n += node->element.IsActive() ? 1 : 0;
        return n;
    }

    double Now() { return world->timer().GetCurrentTime(); }

    // The enemy bullets in flight, each with its start point and heading.
    struct Shot {
        std::int32_t kind;
        double x, y, heading;
    };
    // Shots come in list order. The test of the paired turret relies on this when it expects the
    // right-hand shot first.
    std::vector<Shot> Bullets()
    {
        std::vector<Shot> shots;
        for (auto* node = world->bullets.GetHead(); node; node = node->next)
            if (node->element.IsActive())
                shots.push_back({node->element.GetKind(), node->element.GetStartX(), node->element.GetStartY(),
                                 node->element.GetBulletHeading()});
        return shots;
    }
    int Missiles()
    {
        int n = 0;
        // Goes through every allocated slot, so the result doesn't depend on the list's own object
        // count.
        for (std::uint16_t i = 0; i < world->missiles.GetNumberAllocated(); ++i)
            n += world->missiles.GetAllocatedObject(i)->IsActive() ? 1 : 0;
        return n;
    }

    std::unique_ptr<worldtest::SurfaceWorld> world;
};

// A next shot time of 0 means disarmed. The first step in range sets a time between the initial
// limits, the glow comes once in the last second before it, and the step that reaches the time
// fires and sets a new one from the reload limits.
TEST_F(InstallationTest, TheAimedGunsGoThroughTheirCycle)
{
    struct Case {
        const char* name;
        bool sea;
        std::int32_t kind;
        int level, difficulty;
        std::int32_t bulletKind;
        bool shortDelay = false;
    } cases[] = {
        {"land turret 0", false, 0, 5, 0, 4}, {"land turret 1", false, 1, 5, 0, 11},
        {"sea turret 0", true, 0, 5, 0, 5},   {"sea turret 1", true, 1, 5, 0, 10},
        // Diabolical at the last level arms in under a second: the glow
        // follows on the very next step.
        {"land, short delay", false, 0, 29, 4, 4, true}, {"sea, short delay", true, 1, 29, 4, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level, c.difficulty);
        Installation* site = Start(c.sea, c.kind);
        // Both lists hand out the same parameter type, so one set of checks serves both. The
        // reference is taken after SetLevel because the limits belong to the level.
        const InstallationParameters& p = c.sea ? world->sea.GetParameters() : world->land.GetParameters();
        EXPECT_EQ(site->GetNextShot(), 0.0);
        const int aurasBefore = Auras();
        world->Step();
        const double armedAt = Now();
        const double due = site->GetNextShot();
        EXPECT_GE(due, armedAt + p.minimumInitialFireTime);
        EXPECT_LT(due, armedAt + p.maximumInitialFireTime);
        EXPECT_TRUE(site->IsWarningPending());
        // Arming and glowing happen in separate steps. The count may still fall here when an older
        // aura ends, so only a rise is an error.
        EXPECT_LE(Auras(), aurasBefore) << "no glow as it arms";

        int glows = 0;
        double glowAt = -1.0;
        while (Now() < due) {
            const int before = Auras();
            world->Step();
            if (Auras() > before) {
                ++glows;
                glowAt = Now();
            }
        }
        EXPECT_EQ(glows, 1);
        EXPECT_GT(glowAt, due - 1.0);
        if (c.shortDelay) {
            EXPECT_LT(due - armedAt, 1.0);
            // With less than a second to go, the site is already inside the warning time when it
            // arms, so the glow comes one step of 0.01 seconds later.
            EXPECT_NEAR(glowAt, armedAt + 0.01, 1e-9);
        }
        // The shot: one aimed bullet of the kind's trajectory.
        const std::vector<Shot> shots = Bullets();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].kind, c.bulletKind);
        // The bullets are removed so that the next case counts only its own shot.
        for (auto* node = world->bullets.GetHead(); node; node = node->next)
            node->element.Kill();
        world->bullets.Update();
        // Re-armed with the reload time, the glow pending again.
        EXPECT_GE(site->GetNextShot(), Now() + p.minimumReloadTime);
        EXPECT_LT(site->GetNextShot(), Now() + p.maximumReloadTime);
        EXPECT_TRUE(site->IsWarningPending());

        // Out of the 300 box it disarms.
        site->SetPosition(world->ship().GetDrawnX() + 301.0, world->ship().GetDrawnY(), 0.0);
        world->Step();
        EXPECT_EQ(site->GetNextShot(), 0.0);
        site->SetPosition(world->ship().GetDrawnX() + 299.0, world->ship().GetDrawnY(), 0.0);
        world->Step();
        EXPECT_GT(site->GetNextShot(), 0.0);
    }
}

TEST_F(InstallationTest, AimedTurretsTurnAtMostAQuarterTurnASecondAndFireWithinTenDegrees)
{
    for (bool sea : {false, true})
        for (std::int32_t kind : {2, 3}) {
            SCOPED_TRACE(std::string(sea ? "sea " : "land ") + std::to_string(kind));
            SetLevel(12, 1);
            // The aircraft due west of the turret, which points north.
            Installation* site = Start(sea, kind, 100.0, 0.0);
            // Three quarter turns clockwise from north is west. The short way there from 0 is down
            // through the wrap, which is why the differences below are signed ones.
            const double bearing = 3.0 * 1.570796327;
            double last = site->GetTurretAngle();
            int steps = 0;
            // The next shot time stays 0 until the turret fires, so the loop ends on the step of
            // the first shot. Turning about 80 degrees at 90 a second takes some 89 steps, and the
            // limit of 1000 only guards against an endless loop.
            while (site->GetNextShot() == 0.0 && steps < 1000) {
                world->Step();
                ++steps;
                const double turned = std::fabs(WorldGeometry::SignedAngleDifference(last, site->GetTurretAngle()));
                // A quarter turn a second is about 0.0157 radians in a step of 0.01 seconds, with
                // a little room for rounding.
                EXPECT_LE(turned, 0.01 * 1.570796327 + 1e-12);
                last = site->GetTurretAngle();
            }
            ASSERT_GT(site->GetNextShot(), 0.0);
            // Turning down from north to west, it fired once it was within 10 degrees.
            const double off = std::fabs(WorldGeometry::SignedAngleDifference(site->GetTurretAngle(), bearing));
            // The limit of 10 degrees is about 0.1745 radians. The two checks allow one step of
            // 0.9 degrees above it and two below, so the shot must fall between about 8.2 and 10.9
            // degrees off the bearing. A turret that waited until it pointed straight at the
            // aircraft would fail the second one.
            EXPECT_LT(off, 0.1745329252 + 0.01 * 1.570796327);
            EXPECT_GE(off, 0.1745329252 - 0.02 * 1.570796327 - 1e-9);
            EXPECT_EQ(site->GetTurretAngle(), site->GetTurret().GetAngle());
        }
}

TEST_F(InstallationTest, ThePairFiresTwoDivergingShotsAtFullShieldsAndOnlyTheRightHandOneAfterDamage)
{
    for (bool sea : {false, true})
        for (bool damaged : {false, true}) {
            SCOPED_TRACE(std::string(sea ? "sea" : "land") + (damaged ? ", damaged" : ", whole"));
            SetLevel(12, 1);
            world->bullets.Update();
            // The aircraft due west; it fires once the pair points within 10 degrees.
            Installation* site = Start(sea, 2, 100.0, 0.0);
            for (int i = 0; i < 300 && site->GetNextShot() == 0.0; ++i) {
                // The hit comes before the first step, so the site is already below full shields
                // when it first fires. TakeDamage is called through the land or sea type, and the
                // casts to void give both branches of the conditional one type.
                if (i == 0 && damaged)
                    sea ? (void)static_cast<SeaInstallation*>(site)->TakeDamage(0.1)
                        : (void)static_cast<LandInstallation*>(site)->TakeDamage(0.1);
                world->Step();
            }
            ASSERT_GT(site->GetNextShot(), 0.0);
            // Read right after the step that fired, so it is the angle the shots were aimed with.
            const double t = site->GetTurretAngle();
            const std::vector<Shot> shots = Bullets();
            ASSERT_EQ(shots.size(), damaged ? 1u : 2u);
            // The offset is 5 degrees in radians. Headings grow clockwise, so the plus side is the
            // right-hand barrel, the one that goes on firing after damage.
            EXPECT_NEAR(shots[0].heading, t + 0.08726646, 1e-9);
            if (!damaged) {
                EXPECT_NEAR(shots[1].heading, t - 0.08726646, 1e-9);
            }
            for (auto* node = world->bullets.GetHead(); node; node = node->next)
                node->element.Kill();
            world->bullets.Update();
        }
}

TEST_F(InstallationTest, TheLauncherFiresAMissileAlongItsTurret)
{
    // The last level on the hardest difficulty has enemy missiles.
    for (bool sea : {false, true}) {
        SCOPED_TRACE(sea ? "sea" : "land");
        SetLevel(29, 4);
        // Without enemy missiles in this level the launcher would have nothing to fire, so the
        // condition is checked first.
        ASSERT_GT(world->missiles.GetMissileLimit(), 0);
        Installation* site = Start(sea, 3, 100.0, 0.0);
        for (int i = 0; i < 300 && site->GetNextShot() == 0.0; ++i)
            world->Step();
        ASSERT_GT(site->GetNextShot(), 0.0);
        EXPECT_EQ(Missiles(), 1);
        EXPECT_TRUE(Bullets().empty());
    }
}

TEST_F(InstallationTest, SpinningTurretsTurnOnceASecond)
{
    // Fifty steps are half a second and so half a turn, whichever way the turret spins. The two
    // range checks make sure that the angle is wrapped into one turn and doesn't keep growing.
    Installation* site = Start(false, 0);
    const double start = site->GetTurretAngle();
    for (int i = 0; i < 50; ++i)
        world->Step();
    EXPECT_NEAR(WorldGeometry::AngleDifference(site->GetTurretAngle(), start), 3.141592654, 1e-6);
    EXPECT_LT(site->GetTurretAngle(), 6.283185307);
    EXPECT_GE(site->GetTurretAngle(), 0.0);
}

TEST_F(InstallationTest, ZeroShieldsStandAndTheNextHitDestroysALandSite)
{
    auto* site = static_cast<LandInstallation*>(Start(false, 0));
    world->Step();
    EXPECT_EQ(worldtest::GridEntries(world->grid, LandInstallation::kCollisionKind), 1);
    // A hit that takes the shields to exactly 0 leaves the site standing, and only a further one
    // destroys it. Boats differ, as they sink at 0.
    EXPECT_FALSE(site->TakeDamage(site->GetShields()));
    EXPECT_EQ(site->GetShields(), 0.0);
    EXPECT_FALSE(site->IsDestroyed());
    EXPECT_TRUE(site->TakeDamage(0.01));
    EXPECT_TRUE(site->IsDestroyed());
    EXPECT_EQ(site->GetBase().GetImage(), &world->landDead[0]);
    EXPECT_FALSE(site->TakeDamage(5.0)) << "a destroyed site takes no more hits";

    world->Step();
    EXPECT_TRUE(site->IsActive()) << "the dead base stays for the level";
    EXPECT_EQ(worldtest::GridEntries(world->grid, LandInstallation::kCollisionKind), 0);
    // A destroyed site no longer counts as remaining and leaves the collision grid, but its dead
    // base is still an object of the list.
    EXPECT_EQ(world->land.GetNumberRemaining(), 0);
    EXPECT_EQ(world->land.GetNumberObjects(), 1);
    // Its gun no longer fires nor glows: the shot it had due stays where it was.
    const double due = site->GetNextShot();
    int glows = 0;
    // Ten seconds of steps, in which neither the shot time may move nor a glow appear.
    for (int i = 0; i < 1000; ++i) {
        const int before = Auras();
        world->Step();
        glows += Auras() > before ? 1 : 0;
    }
    EXPECT_EQ(site->GetNextShot(), due);
    EXPECT_EQ(glows, 0);
}

TEST_F(InstallationTest, ADamagedSiteSmokesEveryTenthOfASecondAfterAStamp)
{
    Installation* site = Start(false, 1);
    static_cast<LandInstallation*>(site)->TakeDamage(0.5);
    world->Step();
    EXPECT_DOUBLE_EQ(site->GetLastSmoke(), Now());
    const double stamp = Now();
    // Nine steps are 0.09 seconds, still short of the interval, so the stamp must not change.
    // Three more pass 0.1 and bring exactly one new stamp, which rounding in the clock may put one
    // step late, hence the tolerance of just over 0.01.
    for (int i = 0; i < 9; ++i)
        world->Step();
    EXPECT_EQ(site->GetLastSmoke(), stamp);
    for (int i = 0; i < 3; ++i)
        world->Step();
    EXPECT_NEAR(site->GetLastSmoke(), stamp + 0.1, 0.0101);
}

TEST_F(InstallationTest, ADestroyedPlatformSinksHalfASecondLaterAndFiresNothing)
{
    auto* site = static_cast<SeaInstallation*>(Start(true, 0));
    world->Step();
    EXPECT_EQ(worldtest::GridEntries(world->grid, SeaInstallation::kCollisionKind), 1);
    EXPECT_FALSE(site->TakeDamage(site->GetShields()));
    // IsDestroyed gives a state value here, 0 while the platform stands, and not a plain yes or no
    // as for a land site.
    EXPECT_EQ(site->IsDestroyed(), 0);
    // Its shot falls due while it sinks.
    const double hitAt = Now();
    EXPECT_TRUE(site->TakeDamage(1.0));
    EXPECT_EQ(site->IsDestroyed(), SeaInstallation::Destroyed);
    EXPECT_FALSE(site->TakeDamage(1.0));
    int glows = 0;
    for (int guard = 0; guard < 1000 && site->IsActive(); ++guard) {
        const int before = Auras();
        world->Step();
        glows += Auras() > before ? 1 : 0;
        // The platform leaves the grid as soon as it is destroyed, while it is still sinking. A
        // sinking boat, by contrast, stays in the grid until its last step.
        EXPECT_EQ(worldtest::GridEntries(world->grid, SeaInstallation::kCollisionKind), 0);
    }
    EXPECT_EQ(glows, 0);
    EXPECT_EQ(site->GetState(), SeaInstallation::Gone);
    EXPECT_NEAR(Now(), hitAt + 0.505, 0.006);
    // The list drops the platform from its count in the pass after the one in which it went.
    world->Step();
    EXPECT_EQ(world->sea.GetNumberObjects(), 0);
}

TEST(InstallationListTest, StartingRefusesUnknownKindsAndSlotsBeforeAnyDraw)
{
    // These tests don't use the fixture, so each keeps its own platform state.
    SavedPlatformState platform;
    Random::SetSharedSeed(17);
    auto world = worldtest::MakeSurfaceWorld();
    ASSERT_TRUE(world);
    ASSERT_TRUE(world->InitLand());
    ASSERT_TRUE(world->InitSea());
    for (std::int32_t kind : {-1, 4, 99}) {
        EXPECT_FALSE(world->land.StartInstallation(0, kind, 0.0, 0.0)) << kind;
        EXPECT_FALSE(world->sea.StartInstallation(0, kind, 0.0, 0.0)) << kind;
    }
    // Each list has 30 slots, so 30 is the first one refused and 29, started below, is the last
    // one that works.
    EXPECT_FALSE(world->land.StartInstallation(30, 0, 0.0, 0.0));
    EXPECT_FALSE(world->sea.StartInstallation(30, 0, 0.0, 0.0));
    // All refusals above must leave the seed alone, or a failed start would change every random
    // result after it.
    EXPECT_EQ(Random::GetSharedSeed(), 17);
    EXPECT_TRUE(world->land.StartInstallation(29, 3, 0.0, 0.0));
}

TEST(InstallationListTest, TheFirstLevelOfEachKindIsWhereItAppears)
{
    SavedPlatformState platform;
    auto world = worldtest::MakeSurfaceWorld();
    ASSERT_TRUE(world);
    ASSERT_TRUE(world->InitLand());
    ASSERT_TRUE(world->InitSea());
    // The level at which each kind is new. AppearsInLevel is true for that level only, not for the
    // later ones: land kind 0 gives true at 2 and false again at 3.
    const int landFirst[4] = {2, 4, 4, 11};
    const int seaFirst[4] = {3, 3, 6, 16};
    for (int level = 0; level < 30; ++level) {
        // Only the level changes and the lists aren't initialised again, so the answer has to come
        // from the current level.
        world->general().SetLevel(level);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(world->land.AppearsInLevel(k), level == landFirst[k]) << level << " " << k;
            EXPECT_EQ(world->sea.AppearsInLevel(k), level == seaFirst[k]) << level << " " << k;
        }
    }
    // Kinds just outside 0 to 3 give false and must not be used to look anything up.
    EXPECT_FALSE(world->land.AppearsInLevel(4));
    EXPECT_FALSE(world->sea.AppearsInLevel(-1));
}

} // namespace
