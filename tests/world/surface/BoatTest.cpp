/*
 * Checks how a boat list sizes, places, steers, arms and sinks its boats, in a surface world that
 * SetUp builds afresh for each test. The shared random seed is fixed before that world is made,
 * and SetLevel then initialises the sea and the boats, whose numbers follow from level plus
 * difficulty. After that a test either starts the whole list with StartBoats or fills chosen slots
 * with StartBoat, and drives the boats through whole world steps or direct Update calls. A step
 * lasts 0.01 seconds. Angles run clockwise from north, so a quarter turn is east and x grows with
 * the sine of the heading.
 */
#include "world/surface/BoatList.h"

#include "support/PlatformState.h"
#include "world/surface/SurfaceTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double kQuarter = 1.570796327;

class BoatTest : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it and outlives everything in the world
    // that may still use the platform state.
    SavedPlatformState platform; // the shared seed the boats draw from
    void SetUp() override
    {
        Random::SetSharedSeed(2024);
        world = worldtest::MakeSurfaceWorld();
        ASSERT_TRUE(world);
        SetLevel(9, 0);
    }

    // Level and difficulty go in before the Init calls, because the boat counts are worked out
    // from them there. The ASSERT macros need a void function and return from this helper only,
    // not from the test that called it.
    void SetLevel(int level, int difficulty)
    {
        world->general().SetDifficulty(difficulty);
        world->general().SetLevel(level);
        ASSERT_TRUE(world->InitSea());
        ASSERT_TRUE(world->InitBoats());
    }

    // The first two candidate coordinates the placement will draw.
    static std::pair<double, double> FirstCandidate()
    {
        // The placement draws x first and then y, so the two draws here must keep that order and
        // range. Putting the seed back lets the next StartBoats draw the same pair again.
        const std::int32_t seed = Random::GetSharedSeed();
        const double x = Random::RandomRange(-1024.0, 1024.0);
        const double y = Random::RandomRange(-1024.0, 1024.0);
        Random::SetSharedSeed(seed);
        return {x, y};
    }

    std::unique_ptr<worldtest::SurfaceWorld> world;
};

TEST_F(BoatTest, TheCountsFollowOneRuleOverLevelsAndDifficulties)
{
    // The value of level plus difficulty at which each kind first appears. A kind starts with
    // three boats and gains one for every five further: kind 0 at level 29, difficulty 4 gives k =
    // 33 and 3 + 28 / 5 = 8, with the division rounding down.
    const int starts[4] = {5, 7, 9, 11};
    for (int d = 0; d < 5; ++d)
        for (int level = 0; level < 30; ++level) {
            SetLevel(level, d);
            int total = 0;
            for (int kind = 0; kind < 4; ++kind) {
                const int k = level + d;
                const int expected = k < starts[kind] ? 0 : 3 + (k - starts[kind]) / 5;
                EXPECT_EQ(world->boats.GetCount(kind), expected) << level << " " << d << " " << kind;
                total += expected;
            }
            EXPECT_EQ(world->boats.GetTotal(), total);
            // Boats of kind 3 are part of the total but not of the boats that remain to be sunk,
            // so a level's progress doesn't depend on them.
            EXPECT_EQ(world->boats.GetBoatsRemaining(), total - world->boats.GetCount(3));
        }
    SetLevel(29, 4);
    EXPECT_EQ(world->boats.GetCount(0), 8);
    EXPECT_EQ(world->boats.GetCount(3), 7);
}

TEST_F(BoatTest, BoatsStartKindByKindInSlotOrder)
{
    SetLevel(9, 0);
    ASSERT_TRUE(world->boats.StartBoats());
    // At level 9 on difficulty 0 the first three kinds have three boats each (3 + 4 / 5, 3 + 2 / 5
    // and 3 + 0 / 5), while kind 3 needs a sum of 11. Slots 0 to 8 are therefore filled and slot 9
    // stays allocated but inactive.
    const std::int32_t kinds[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (std::uint16_t i = 0; i < 9; ++i) {
        const Boat* boat = world->boats.GetAllocatedObject(i);
        EXPECT_TRUE(boat->IsActive()) << i;
        EXPECT_EQ(boat->GetKind(), kinds[i]) << i;
    }
    EXPECT_FALSE(world->boats.GetAllocatedObject(9)->IsActive());
    EXPECT_EQ(world->boats.GetNumberObjects(), 9);
    EXPECT_EQ(world->boats.GetBoatsRemaining(), 9);
    // Well clear of each other.
    for (std::uint16_t i = 0; i < 9; ++i)
        for (std::uint16_t j = 0; j < i; ++j) {
            // Distances are measured across the wrapped edges of the world, so two boats at
            // opposite borders count as close. The clearance is a squared distance, to be compared
            // without a square root.
            const Boat* a = world->boats.GetAllocatedObject(i);
            const Boat* b = world->boats.GetAllocatedObject(j);
            EXPECT_GE(WorldGeometry::WrappedDistanceSquared(a->GetBoatX(), a->GetBoatY(), b->GetBoatX(), b->GetBoatY()),
                      BoatList::kClearance);
        }
    // Kind 2 has its first boats at exactly level 9, while kind 0 has been around since level 5
    // and so isn't reported, although its boats are in play.
    EXPECT_TRUE(world->boats.AppearsInLevel(2));
    EXPECT_FALSE(world->boats.AppearsInLevel(0));
}

TEST_F(BoatTest, AnIslandExactlyAtTheClearanceLetsTheCandidateStand)
{
    SetLevel(5, 0); // three small boats
    struct Case {
        const char* name;
        // The island lies 150 units away in x, so an offset of 50 in y gives 22500 + 2500 = 25000,
        // exactly the clearance. With 49.9997 the sum is about 24999.97, just below it. The
        // comparison must therefore accept equality.
        double dy;
        bool stands;
    } cases[] = {{"25000", 50.0, true}, {"just under", 49.9997, false}};
    for (const Case& c : cases) {
        const auto at = FirstCandidate();
        world->PlaceIsland(0, at.first - 150.0, at.second - c.dy);
        const Island* island = world->islands.GetObject(0);
        // The distance is worked out again from the stored island position, because adding and
        // subtracting the offsets can round. The assertions below stop the test if the case isn't
        // on the intended side of the limit.
        const double d = WorldGeometry::WrappedDistanceSquared(at.first, at.second, island->GetX(), island->GetY());
        if (c.stands)
            ASSERT_EQ(d, 25000.0);
        else
            ASSERT_LT(d, 25000.0);
        // Kept so that the second case meets the same first candidate as the first one. InitBoats
        // then clears the way for another StartBoats.
        const std::int32_t seed = Random::GetSharedSeed();
        ASSERT_TRUE(world->boats.StartBoats());
        const Boat* boat = world->boats.GetAllocatedObject(0);
        EXPECT_EQ(boat->GetBoatX() == at.first && boat->GetBoatY() == at.second, c.stands) << c.name;
        Random::SetSharedSeed(seed);
        ASSERT_TRUE(world->InitBoats());
    }
}

TEST_F(BoatTest, ACrowdedSeaNeverFailsTheLevel)
{
    // Islands every 128 units: every candidate falls to an island, and each
    // boat takes the one that lay farthest from its island.
    auto crowded = worldtest::MakeSurfaceWorld(256);
    ASSERT_TRUE(crowded);
    for (std::uint16_t i = 0; i < 256; ++i)
        crowded->PlaceIsland(i, (i % 16) * 128.0 - 1024.0, (i / 16) * 128.0 - 1024.0);
    crowded->general().SetDifficulty(4);
    crowded->general().SetLevel(29);
    ASSERT_TRUE(crowded->InitSea());
    ASSERT_TRUE(crowded->sea.PlaceInstallations());
    EXPECT_EQ(crowded->sea.GetNumberObjects(), 30);
    // Reaching the limit shows that the search for the last platform ran out of candidates and
    // still placed it. The number of tries must stay bounded, or a sea this full would never
    // finish loading.
    EXPECT_EQ(crowded->sea.GetLastCandidates(), SeaInstallationList::kMaxCandidates);
    ASSERT_TRUE(crowded->InitBoats());
    ASSERT_TRUE(crowded->boats.StartBoats());
    // The sum of 33 gives 8 + 8 + 7 + 7 boats over the four kinds.
    EXPECT_EQ(crowded->boats.GetNumberObjects(), 30);
    for (std::uint16_t i = 0; i < 30; ++i) {
        const Boat* boat = crowded->boats.GetAllocatedObject(i);
        EXPECT_TRUE(boat->IsActive());
        EXPECT_LE(std::fabs(boat->GetBoatX()), 1024.0);
    }
}

TEST_F(BoatTest, WithOnlyPlatformsInTheWayTheFirstCandidateStands)
{
    // Platforms every 128 units and no island: nothing is remembered, so the
    // boat takes its first candidate.
    auto crowded = worldtest::MakeSurfaceWorld(1);
    ASSERT_TRUE(crowded);
    // The platforms need 256 slots, and a start in a slot beyond the allocated ones is refused.
    ASSERT_TRUE(crowded->sea.Allocate(256));
    crowded->general().SetLevel(5);
    ASSERT_TRUE(crowded->InitSea());
    for (std::uint16_t i = 0; i < 256; ++i)
        ASSERT_TRUE(crowded->sea.StartInstallation(i, 0, (i % 16) * 128.0 - 1024.0, (i / 16) * 128.0 - 1024.0));
    // StartInstallation doesn't bring the list's object count up to date, so the count is taken
    // once all platforms stand and before the boats look for room.
    crowded->sea.RecountObjects();
    ASSERT_TRUE(crowded->InitBoats());
    const auto first = FirstCandidate();
    ASSERT_TRUE(crowded->boats.StartBoats());
    const Boat* boat = crowded->boats.GetAllocatedObject(0);
    EXPECT_EQ(boat->GetBoatX(), first.first);
    EXPECT_EQ(boat->GetBoatY(), first.second);
}

// Valid kinds are 0 to 3 and valid slots 0 to 99, so each refusal is tested right at the border.
// The unchanged seed matters because a refused start that drew a number would shift every later
// random result.
TEST_F(BoatTest, StartingRefusesUnknownKindsAndSlotsBeforeTheHeadingDraw)
{
    const std::int32_t seed = Random::GetSharedSeed();
    for (std::int32_t kind : {-1, 4})
        EXPECT_FALSE(world->boats.StartBoat(0, kind, 0.0, 0.0)) << kind;
    EXPECT_FALSE(world->boats.StartBoat(100, 0, 0.0, 0.0));
    EXPECT_EQ(Random::GetSharedSeed(), seed);
    EXPECT_TRUE(world->boats.StartBoat(99, 3, 0.0, 0.0));
}

TEST_F(BoatTest, TheSteeringCommandSetsSpeedAndTurnRate)
{
    // Boats until both signs of the drawn maximum are seen.
    Boat* positive = nullptr;
    Boat* negative = nullptr;
    // The sign of a boat's maximum yaw rate is drawn at random, so boats are started until one of
    // each sign turns up, with 40 tries as the bound. The conditional below picks which of the two
    // pointers is assigned.
    for (std::uint16_t i = 0; i < 40 && !(positive && negative); ++i) {
        ASSERT_TRUE(world->boats.StartBoat(i, 0, 0.0, 0.0));
        Boat* b = world->boats.GetAllocatedObject(i);
        (b->GetMaximumYawRate() > 0.0 ? positive : negative) = b;
    }
    ASSERT_TRUE(positive && negative);
    // Command 1 turns down and command 2 turns up, while 0 holds the course at full speed and
    // ignores the strength. Strength 0.5 leaves 1 - 0.5 of the base speed. At 2.5 the speed stops
    // at zero instead of going negative, and the turn rate stops at the maximum.
    struct Case {
        bool positiveMaximum;
        std::int32_t command;
        double strength;
        double speedFactor;
        double turnFactor; // of |maximum|
    } cases[] = {
        {true, 0, 0.7, 1.0, 0.0},  {false, 0, 0.7, 1.0, 0.0},
        {true, 1, 0.5, 0.5, -0.5}, {true, 2, 0.5, 0.5, 0.5},
        // Drawn negative, the signed comparison leaves the full rate.
        {false, 1, 0.5, 0.5, -1.0}, {false, 2, 0.5, 0.5, 1.0},
        {true, 1, 2.5, 0.0, -1.0}, {true, 2, 2.5, 0.0, 1.0},
        {false, 1, 2.5, 0.0, -1.0}, {false, 2, 2.5, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        Boat& b = c.positiveMaximum ? *positive : *negative;
        const double heading = b.GetHeading();
        const double x = b.GetBoatX();
        b.Update(c.command, 1.0, c.strength);
        const std::string name = std::to_string(c.command) + " at " + std::to_string(c.strength);
        EXPECT_DOUBLE_EQ(b.GetBoatSpeed(), c.speedFactor * b.GetBaseSpeed()) << name;
        EXPECT_NEAR(b.GetTurnRate(), c.turnFactor * std::fabs(b.GetMaximumYawRate()), 1e-12) << name;
        // One update applies the turn rate for 0.01 seconds. The signed difference keeps this true
        // when the heading wraps past a full turn.
        EXPECT_NEAR(WorldGeometry::SignedAngleDifference(b.GetHeading(), heading), 0.01 * b.GetTurnRate(), 1e-9)
            << name;
        if (c.command == 0) {
            EXPECT_EQ(b.GetSteeringStrength(), 0.0);
            EXPECT_NEAR(b.GetBoatX() - x, 0.01 * TrigTable::Sin(b.GetHeading()) * b.GetBaseSpeed(), 1e-9);
        }
    }
}

TEST_F(BoatTest, ObstaclesPushABoatOnlyFromBehindItsBeam)
{
    // One island 128 units west: the push points east (pi / 2) with
    // strength 1 per unit of the command's factor.
    struct Case {
        const char* name;
        double heading;
        std::int32_t command;
        double strength;
    } cases[] = {
        {"3/4 turn off, to the left", kQuarter + 3.0 * kQuarter / 2.0, Boat::TurnDown, 0.5},
        {"3/4 turn off, to the right", 7.0 * kQuarter / 2.0, Boat::TurnUp, 2.5},
        {"sailing away from it", kQuarter, Boat::Straight, 0.0},
        {"across it", 0.0, Boat::Straight, 0.0},
    };
    world->PlaceIsland(0, -128.0, 0.0);
    for (const Case& c : cases) {
        ASSERT_TRUE(world->boats.StartBoat(0, 1, 0.0, 0.0));
        // Started again on the heading of the case.
        Boat& b = *world->boats.GetAllocatedObject(0);
        // StartBoat draws a random heading, so the boat is started a second time with a fixed one.
        ASSERT_TRUE(b.Start(1, &world->boatImages[1], 0.0, 0.0, c.heading));
        const BoatList::Steering s = world->boats.SteeringFor(0);
        EXPECT_EQ(s.command, c.command) << c.name;
        EXPECT_NEAR(s.strength, c.strength, 1e-6) << c.name;
        EXPECT_NEAR(s.direction, kQuarter, 1e-12) << c.name;
    }
}

TEST_F(BoatTest, WhatRepelsAndWhatDoesNot)
{
    struct Case {
        const char* name;
        std::function<void(worldtest::SurfaceWorld&)> setUp;
        bool steers;
    };
    const Case cases[] = {
        {"nothing near, not even itself", [](worldtest::SurfaceWorld&) {}, false},
        {"pushes that cancel",
         [](worldtest::SurfaceWorld& w) {
             w.PlaceIsland(0, -128.0, 0.0);
             w.PlaceIsland(1, 128.0, 0.0);
         },
         false},
        {"an island out of play still repels",
         [](worldtest::SurfaceWorld& w) {
             w.islands.SetNumberObjects(1);
             w.islands.GetObject(0)->SetPlacement(-128.0, 0.0, 0.0);
         },
         true},
        {"an island out of range", [](worldtest::SurfaceWorld& w) { w.PlaceIsland(0, -256.0, 0.0); }, false},
        {"an active boat", [](worldtest::SurfaceWorld& w) { w.boats.StartBoat(1, 0, -64.0, 0.0); }, true},
        {"an inactive boat",
         [](worldtest::SurfaceWorld& w) {
             w.boats.StartBoat(1, 0, -64.0, 0.0);
             w.boats.GetAllocatedObject(1)->Clear();
         },
         false},
        {"an active platform",
         [](worldtest::SurfaceWorld& w) {
             w.sea.StartInstallation(0, 0, -32.0, 0.0);
             w.sea.RecountObjects();
         },
         true},
        {"a platform out of play",
         [](worldtest::SurfaceWorld& w) {
             w.sea.StartInstallation(0, 0, -32.0, 0.0);
             w.sea.RecountObjects();
             w.sea.GetAllocatedObject(0)->Clear();
         },
         false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that no obstacle of an earlier case adds to the push.
        auto w = worldtest::MakeSurfaceWorld();
        ASSERT_TRUE(w);
        w->general().SetLevel(9);
        ASSERT_TRUE(w->InitSea());
        ASSERT_TRUE(w->InitBoats());
        ASSERT_TRUE(w->boats.StartBoat(0, 0, 0.0, 0.0));
        ASSERT_TRUE(w->boats.GetAllocatedObject(0)->Start(0, &w->boatImages[0], 0.0, 0.0, 3.0 * kQuarter));
        c.setUp(*w);
        const BoatList::Steering s = w->boats.SteeringFor(0);
        EXPECT_EQ(s.command != Boat::Straight, c.steers) << c.name;
    }
}

TEST_F(BoatTest, ASinkingBoatStaysFadesAndIsGoneAfterHalfASecond)
{
    SetLevel(9, 0);
    ASSERT_TRUE(world->boats.StartBoats());
    Boat& b = *world->boats.GetAllocatedObject(0);
    world->Step();
    EXPECT_GT(worldtest::GridEntries(world->grid, Boat::kCollisionKind), 0);
    const double x = b.GetBoatX(), y = b.GetBoatY();
    const double nextWake = b.GetNextWake();
    // A quarter is exact in binary, so the two hits bring the shields to 0 without a rounding
    // leftover. The third hit returns false because the boat is already sinking, and a sinking
    // must be reported once only.
    EXPECT_FALSE(b.TakeDamage(b.GetShields() - 0.25));
    EXPECT_TRUE(b.TakeDamage(0.25)) << "exactly 0 sinks a boat";
    EXPECT_FALSE(b.TakeDamage(1.0));
    const double hitAt = world->timer().GetCurrentTime();
    double lastFade = -1.0;
    for (int guard = 0; guard < 1000 && b.IsActive(); ++guard) {
        world->Step();
        if (!b.IsActive())
            break;
        EXPECT_EQ(b.GetBoatX(), x);
        EXPECT_EQ(b.GetBoatY(), y);
        EXPECT_GT(b.GetFade(), lastFade);
        lastFade = b.GetFade();
        EXPECT_EQ(b.GetNextWake(), nextWake);
        EXPECT_EQ(b.GetNextGunShot(), 0.0);
    }
    // The boat goes on the first step at or past half a second. Rounding in the clock can make
    // that step 50 or 51, and the tolerance covers both 0.50 and 0.51.
    EXPECT_NEAR(world->timer().GetCurrentTime(), hitAt + 0.505, 0.006);
    EXPECT_EQ(b.GetState(), Boat::Gone);
    EXPECT_LE(lastFade, 1.0);
    // The list counts its boats during its pass, so one that goes in this step drops out of the
    // count in the next.
    EXPECT_EQ(world->boats.GetBoatsRemaining(), 9) << "counted until the next pass";
    world->Step();
    EXPECT_EQ(world->boats.GetBoatsRemaining(), 8);
}

TEST_F(BoatTest, ASinkingBoatRegistersUntilItsLastStep)
{
    SetLevel(5, 0);
    ASSERT_TRUE(world->boats.StartBoats());
    // The other two boats are cleared so that the grid entries counted below belong to boat 0
    // alone.
    for (std::uint16_t i = 1; i < 3; ++i)
        world->boats.GetAllocatedObject(i)->Clear();
    Boat& b = *world->boats.GetAllocatedObject(0);
    world->Step();
    const int sailing = worldtest::GridEntries(world->grid, Boat::kCollisionKind);
    ASSERT_GT(sailing, 0);
    ASSERT_TRUE(b.TakeDamage(100.0));
    int sinkingSteps = 0;
    for (; sinkingSteps < 100; ++sinkingSteps) {
        world->Step();
        if (!b.IsActive())
            break;
        // A sinking boat still takes part in collisions with the same entries as before, since it
        // no longer moves.
        EXPECT_EQ(worldtest::GridEntries(world->grid, Boat::kCollisionKind), sailing) << sinkingSteps;
    }
    EXPECT_NEAR(sinkingSteps, 50, 1);
    EXPECT_EQ(worldtest::GridEntries(world->grid, Boat::kCollisionKind), 0) << "the last step registers nothing";
    world->Step();
    EXPECT_EQ(world->boats.GetNumberObjects(), 0);
}

TEST_F(BoatTest, OnlyArmedBoatsArmNearTheFlyingAircraft)
{
    ASSERT_TRUE(world->FlyShip());
    const double x = world->ship().GetX() + 100.0, y = world->ship().GetY();
    ASSERT_TRUE(world->boats.StartBoat(0, 0, x, y));
    ASSERT_TRUE(world->boats.StartBoat(1, 3, x, y + 50.0));
    world->boats.Update(); // the list's extent is that of the level
    Boat& armed = *world->boats.GetAllocatedObject(0);
    Boat& sail = *world->boats.GetAllocatedObject(1);
    armed.Update(Boat::Straight, 0.0, 0.0);
    sail.Update(Boat::Straight, 0.0, 0.0);
    EXPECT_GT(armed.GetNextGunShot(), 0.0);
    EXPECT_GT(armed.GetNextMissileShot(), 0.0);
    EXPECT_EQ(sail.GetNextGunShot(), 0.0);
    EXPECT_EQ(sail.GetNextMissileShot(), 0.0);

    // At its time the armed boat fires one aimed bullet of kind 6.
    const double due = armed.GetNextGunShot();
    // The clock moves before the boats do, so the last round updates them at a time that has
    // reached the due time, which is when the shot falls. Only the timer and the two boats run
    // here, not the rest of the world.
    while (world->timer().GetCurrentTime() < due) {
        world->timer().Update();
        armed.Update(Boat::Straight, 0.0, 0.0);
        sail.Update(Boat::Straight, 0.0, 0.0);
    }
    int bullets = 0;
    for (auto* node = world->bullets.GetHead(); node; node = node->next)
        if (node->element.IsActive()) {
            ++bullets;
            EXPECT_EQ(node->element.GetKind(), Boat::kBulletKind);
        }
    EXPECT_EQ(bullets, 1);
    EXPECT_GT(armed.GetNextGunShot(), due);
}

} // namespace
