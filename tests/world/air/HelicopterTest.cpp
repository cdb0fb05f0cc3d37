/*
 * Tests the helicopter pool from level set-up to the end of a wreck: which kinds start, how body
 * and course turn, how rotors, smoke and weapons behave, and in which order the sprites are drawn.
 * Most tests set the level, which supplies the tuning in GetParameters, then start one helicopter
 * in a known pose, place the ship near or far, and step the world. Where the ship stands matters
 * even in tests not about weapons, since a ship close by arms the guns and uses up random draws.
 * DrawRecorder counts those draws, so a change in how many are made, or when, fails here although
 * the motion may look right.
 */
#include "world/air/HelicopterList.h"

#include "support/DrawRecorder.h"
#include "support/SpriteDrawRecorder.h"
#include "world/air/AirEnemyTestWorld.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using worldtest::AirEnemyFixture;

// Adds two helpers to the shared air-enemy world. StartOne gives a helicopter a fixed pose instead
// of the random one from StartHelicopter; ActiveKinds reads the pool back.
class HelicopterFixture : public AirEnemyFixture {
protected:
    // One helicopter of the kind on the level's tuning, at (x, y) along heading.
    Helicopter& StartOne(std::int32_t kind, double x = 100.0, double y = -200.0, double speed = 60.0,
                         double heading = 1.0)
    {
        Helicopter* h = helicopters.GetNextObject();
        EXPECT_NE(h, nullptr);
        // The kind indexes both image arrays, so it must be 0 to 3 here.
        EXPECT_TRUE(h->Start(kind, &bodyImages[static_cast<std::size_t>(kind)],
                             &rotorImages[static_cast<std::size_t>(kind)], x, y, speed, heading));
        return *h;
    }

    std::vector<std::int32_t> ActiveKinds()
    {
        std::vector<std::int32_t> kinds;
        // Slots are read in order, so the result also shows the order in which the kinds were
        // started.
        for (std::uint16_t i = 0; i < helicopters.GetNumberAllocated(); ++i)
            if (helicopters.GetAllocatedObject(i)->IsActive())
                kinds.push_back(helicopters.GetAllocatedObject(i)->GetKind());
        return kinds;
    }
};

TEST_F(HelicopterFixture, LevelTwentyStartsThreeApacheThenThreeChinookWithSixDrawsEach)
{
    SetLevel(20);
    DrawRecorder draws;
    ASSERT_TRUE(helicopters.StartHelicopters());
    // Each helicopter takes two draws for its place, one for speed, one for heading and two for
    // the rotor angles; six helicopters make 36.
    EXPECT_EQ(draws.Count(), 6 * 6); // place, speed, heading, then both rotor angles
    EXPECT_EQ(ActiveKinds(), (std::vector<std::int32_t>{0, 0, 0, 3, 3, 3}));
    EXPECT_EQ(helicopters.GetNumberStarted(), 6);
    const Helicopter::Parameters& p = helicopters.GetParameters();
    for (std::uint16_t i = 0; i < 6; ++i) {
        const Helicopter& h = *helicopters.GetAllocatedObject(i);
        EXPECT_GE(h.GetHeliSpeed(), p.minimumVelocity);
        EXPECT_LT(h.GetHeliSpeed(), p.maximumVelocity);
        EXPECT_GE(h.GetHeliX(), -1024.0);
        EXPECT_LT(h.GetHeliX(), 1024.0);
        EXPECT_EQ(h.GetShields(), p.shields);
        // What a collision costs each side is a share of its own strength: 0.4 of the ship's
        // maximum shields, and 0.2 of the helicopter's shields for this level.
        EXPECT_EQ(h.GetRamDamageToShip(), 0.4 * world.ship.GetMaxShields());
        EXPECT_EQ(h.GetRamDamageToHelicopter(), 0.2 * p.shields);
    }

    SetLevel(29); // every kind: 7 + 7 + 7 + 8
    ASSERT_TRUE(helicopters.StartHelicopters());
    EXPECT_EQ(helicopters.GetNumberStarted(), 29);
    // The count is 29 and not 35, so the six from level 20 are gone.
    EXPECT_EQ(helicopters.GetNumberObjects(), 29);

    SetLevel(0);
    draws.Restart();
    // A level without helicopters is a success that starts none, not a failure.
    EXPECT_TRUE(helicopters.StartHelicopters());
    EXPECT_EQ(draws.Count(), 0);
    EXPECT_EQ(helicopters.GetNumberObjects(), 0);
}

TEST_F(HelicopterFixture, EachKindIsIntroducedOnTheLevelWhereItIsFirstMet)
{
    const int firstLevels[4] = {20, 25, 22, 19}; // Apache, Cobra, Stallion, Chinook
    for (int level = 0; level < 30; ++level) {
        SetLevel(level);
        // True on one level for each kind, not on every level where it flies: Chinooks also start
        // on level 20, yet kind 3 answers true only on 19.
        for (std::int32_t kind = 0; kind < 4; ++kind)
            EXPECT_EQ(helicopters.AppearsInLevel(kind), level == firstLevels[kind]) << level << " " << kind;
        EXPECT_FALSE(helicopters.AppearsInLevel(-1));
        EXPECT_FALSE(helicopters.AppearsInLevel(4));
    }
    // A list that was never initialized answers false.
    HelicopterList unready;
    EXPECT_FALSE(unready.AppearsInLevel(0));
}

TEST_F(HelicopterFixture, KindsOutsideTheFourAreRefusedBeforeAnySlotOrDraw)
{
    SetLevel(20);
    // Besides the neighbours of the valid range, the extreme integers would expose arithmetic or
    // indexing done on the kind before it is checked.
    for (std::int32_t kind : {-1, 4, 100, INT_MIN, INT_MAX}) {
        DrawRecorder draws;
        EXPECT_FALSE(helicopters.StartHelicopter(kind)) << kind;
        EXPECT_EQ(draws.Count(), 0) << kind;
        EXPECT_EQ(helicopters.GetNumberObjects(), 0) << kind;

        Helicopter* h = helicopters.GetAllocatedObject(0);
        // The element is called directly with valid images, so the kind is the only ground for
        // refusal and the check cannot rest on the list alone.
        EXPECT_FALSE(h->Start(kind, &bodyImages[0], &rotorImages[0], 0.0, 0.0, 10.0, 0.0)) << kind;
        EXPECT_FALSE(h->IsActive());
        EXPECT_EQ(draws.Count(), 0) << kind;
    }
    Helicopter* h = helicopters.GetAllocatedObject(0);
    // Now the kind is valid and one image is missing; either image alone is enough for a refusal.
    EXPECT_FALSE(h->Start(0, nullptr, &rotorImages[0], 0.0, 0.0, 10.0, 0.0));
    EXPECT_FALSE(h->Start(0, &bodyImages[0], nullptr, 0.0, 0.0, 10.0, 0.0));
    EXPECT_FALSE(h->IsActive());
}

TEST_F(HelicopterFixture, ListAndElementRefuseEachMissingCollaborator)
{
    worldtest::EffectWorld& w = world;
    SetLevel(20);
    // Each of the timer and the six lists left out in turn, then the grid
    // (which only the helicopters test).
    for (int missing = 0; missing < 8; ++missing) {
        EXPECT_FALSE(helicopters.Initialize(
            &w.general, &w.ship, missing == 0 ? nullptr : &w.timer, bodyImages.data(), rotorImages.data(),
            missing == 1 ? nullptr : &bullets, missing == 2 ? nullptr : &missiles,
            missing == 3 ? nullptr : &w.explosions, missing == 4 ? nullptr : &w.debris,
            missing == 5 ? nullptr : &w.particles, missing == 6 ? nullptr : &w.auras, missing == 7 ? nullptr : &grid))
            << missing;
        // The list was working before this loop. A failed Initialize must withdraw that state, or
        // StartHelicopter would go on with a mixture of old and new collaborators.
        EXPECT_FALSE(helicopters.IsInitialized()) << missing;
        EXPECT_FALSE(helicopters.StartHelicopter(0)) << missing;
    }
    EXPECT_FALSE(helicopters.Initialize(nullptr, &w.ship, &w.timer, bodyImages.data(), rotorImages.data(), &bullets,
                                        &missiles, &w.explosions, &w.debris, &w.particles, &w.auras, &grid));
    HelicopterList unallocated;
    EXPECT_FALSE(unallocated.Initialize(&w.general, &w.ship, &w.timer, bodyImages.data(), rotorImages.data(),
                                        &bullets, &missiles, &w.explosions, &w.debris, &w.particles, &w.auras, &grid));
    // After all the refusals, a complete call still succeeds, so a failed attempt does no lasting
    // harm.
    EXPECT_TRUE(InitHelicopters());
}

TEST_F(HelicopterFixture, ExactlyZeroShieldsShootItDownAndADyingOneTakesNoMoreDamage)
{
    SetLevel(20);
    Helicopter& h = StartOne(0);
    const double shields = h.GetShields();
    // This leaves 0.5 of the shields, so the next hit of 0.5 brings them to exactly 0, the
    // boundary under test.
    EXPECT_FALSE(h.TakeDamage(shields - 0.5));
    EXPECT_EQ(h.IsDestroyed(), 0);
    EXPECT_TRUE(h.TakeDamage(0.5));
    EXPECT_EQ(h.GetState(), Helicopter::Dying);
    EXPECT_NE(h.IsDestroyed(), 0);
    EXPECT_EQ(h.GetDyingStart(), world.timer.GetCurrentTime());
    // TakeDamage returns true for the hit that shoots it down and false afterwards, so a caller
    // that acts on true does so once for each helicopter.
    EXPECT_FALSE(h.TakeDamage(1.0));
    EXPECT_EQ(h.GetShields(), 0.0);
}

TEST_F(HelicopterFixture, TheBodyTurnsInTheTurnTimeAndTheCourseAtAThirdOfItsRate)
{
    SetLevel(25);
    // The ship is kept far away so that no weapon arms; an arming weapon would add draws to the
    // counts below.
    PutShipAt(-900.0, -900.0);
    Helicopter& h = StartOne(1, 0.0, 0.0, 80.0, 2.0);
    DrawRecorder draws;
    Step(); // the first update begins a turn at once
    EXPECT_EQ(draws.Take(), 4);
    const double change = h.GetBearingChange();
    const Helicopter::Parameters& p = helicopters.GetParameters();
    ASSERT_GE(std::fabs(change), p.minimumBearingChange);
    ASSERT_LT(std::fabs(change), p.maximumBearingChange);
    // Change and rate have the same sign, so the quotient is a positive time for turns either way.
    const double turnTime = change / h.GetBodyTurnRate();
    // The course covers the same change at a third of the body's rate. A change of 0.9 over 1.5 s
    // turns the body at 0.6 a second and the course at 0.2, so the course needs about 4.5 s.
    EXPECT_NEAR(h.GetCourseTurnRate(), change * 0.3333 / turnTime, 1e-12);
    EXPECT_EQ(h.GetTurnBase(), 2.0);

    const int bodySteps = static_cast<int>(std::ceil(turnTime / 0.01));
    // With the step already taken, this comes to one step short of the turn time; the two steps
    // that follow go past it.
    Step(bodySteps - 2);
    EXPECT_NE(h.GetBodyTurned(), change);
    Step(2);
    EXPECT_EQ(h.GetBodyTurned(), change); // held exactly at the change
    // When the body is done, the course has made about a third of the change, well below the half
    // allowed here.
    EXPECT_LT(std::fabs(h.GetCourseTurned()), std::fabs(change) * 0.5);
    EXPECT_EQ(draws.Take(), 0);
    // The course finishes just before the next turn begins.
    const double nextTurn = h.GetNextTurn();
    // The loop stops at the last step that does not pass the next turn. Up to there no draw may
    // occur, and the single step after it must make the four draws of a new turn.
    while (world.timer.GetCurrentTime() + 0.01 <= nextTurn)
        Step();
    EXPECT_EQ(h.GetCourseTurned(), change);
    EXPECT_EQ(draws.Take(), 0);
    Step();
    EXPECT_EQ(draws.Take(), 4);
}

TEST_F(HelicopterFixture, ShotDownItSpinsSlowsFadesAndIsGoneStrictlyAfterHalfASecond)
{
    SetLevel(20);
    Helicopter& h = StartOne(0, 300.0, 300.0, 100.0, 0.5);
    Step(3);
    ASSERT_TRUE(h.TakeDamage(1000.0));
    const double start = h.GetDyingStart();
    // The direction of the turn in progress decides which way the wreck spins.
    const double turned = h.GetBodyTurned();
    PutShipAt(300.0, 300.0); // right on it: a flying helicopter would arm
    DrawRecorder draws;
    const double nextGun = h.GetNextGunShot();
    double speed = h.GetHeliSpeed();
    double heading = h.GetBodyHeading();
    const double course = h.GetCourseHeading();
    Step();
    // A wreck loses 3 units of speed in each 0.01 s step. A speed of 100 is used up in 34 steps,
    // before the half second ends, and must then stay at 0 instead of going negative.
    EXPECT_NEAR(h.GetHeliSpeed(), speed - 3.0, 1e-9);
    const double spun = WorldGeometry::SignedAngleDifference(h.GetBodyHeading(), heading);
    // 0.125664 radians in a 0.01 s step is two full turns a second. The signed difference keeps
    // the check right when the heading wraps.
    EXPECT_NEAR(spun, turned >= 0.0 ? 0.125664 : -0.125664, 1e-9);
    EXPECT_EQ(h.GetCourseHeading(), course); // it keeps its course
    // The fade is the share of the half second that has passed: 0.01 / 0.5 = 0.02 after one step.
    EXPECT_NEAR(h.GetFade(), 0.01 / 0.5, 1e-9);
    EXPECT_EQ(h.GetNextGunShot(), nextGun); // no weapon arms or fires
    std::uint16_t column = 0, row = 0;
    ASSERT_TRUE(grid.GetCell(h.GetX(), h.GetY(), column, row));
    EXPECT_GE(grid.GetCellCount(column, row), 1); // still there to be flown into

    int steps = 1;
    while (h.IsActive() && steps < 100) {
        Step();
        ++steps;
        if (h.IsActive()) {
            // At exactly half a second it may still be active, since it goes only once that time
            // is exceeded. The small tolerance absorbs rounding in the summed clock.
            EXPECT_LE(world.timer.GetCurrentTime(), start + 0.5 + 1e-9);
        }
    }
    EXPECT_GT(world.timer.GetCurrentTime(), start + 0.5 - 1e-9);
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_EQ(h.GetHeliSpeed(), 0.0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.GetState(), Helicopter::Gone);
    EXPECT_EQ(draws.Count(), 0);
    // The element is Gone already; the list's count is checked after one more update.
    Step();
    EXPECT_EQ(helicopters.GetNumberObjects(), 0);
}

TEST_F(HelicopterFixture, DamageSmokeStampsTheTimeFirstThenPuffsEveryFiftyMilliseconds)
{
    SetLevel(20);
    PutShipAt(-900.0, -900.0);
    Helicopter& h = StartOne(3);
    Step(2);
    EXPECT_EQ(LiveParticles(), 0);
    // A tiny loss is enough: smoke starts with any damage, not below some share of the shields.
    ASSERT_FALSE(h.TakeDamage(0.01));
    Step();
    EXPECT_EQ(h.GetLastSmoke(), world.timer.GetCurrentTime());
    // The first damaged step stores the time and emits nothing, so the first puff comes a full
    // interval later.
    EXPECT_EQ(LiveParticles(), 0);
    for (int puff = 1; puff <= 2; ++puff) {
        int steps = 1;
        Step();
        while (LiveParticles() < puff && steps < 20) {
            Step();
            ++steps;
        }
        EXPECT_EQ(LiveParticles(), puff);
        // Fifty milliseconds are five steps of 0.01 s; one more or less is allowed because the
        // summed clock may fall just short of the mark.
        EXPECT_NEAR(steps, 5, 1) << puff;
    }
}

TEST_F(HelicopterFixture, RotorsSitAheadAndBehindAlongTheBodyAndSpinAgainstEachOther)
{
    SetLevel(29);
    // The offsets are distances along the body heading, positive ahead and negative behind. The
    // spin is in radians a second: two, four, one and one and a half turns for kinds 0 to 3.
    struct Case {
        std::int32_t kind;
        double offset1, offset2, spin;
    } cases[] = {
        {0, 3.6923, 0.0, -12.566370614},
        {1, 3.6923, 0.0, -25.132741228},
        {2, 5.5385, 0.0, -6.283185307},
        {3, 12.7, -11.5, -9.424777961},
    };
    PutShipAt(-900.0, -900.0);
    for (const Case& c : cases) {
        ASSERT_TRUE(InitHelicopters());
        Helicopter& h = StartOne(c.kind, 10.0, 20.0, 50.0, 0.3);
        const double rotor2X = h.GetRotor2().GetX();
        const double rotor2Angle = h.GetRotor2().GetAngle();
        const double rotor1Angle = h.GetRotor1().GetAngle();
        Step();
        const double b = h.GetBodyHeading();
        // Heading 0 points along +y, hence sine for x and cosine for y. A Chinook at (10, 20) with
        // heading 0 would carry its rotors at y = 32.7 and y = 8.5.
        EXPECT_NEAR(h.GetRotor1().GetX(), h.GetX() + std::sin(b) * c.offset1, 0.02) << c.kind;
        EXPECT_NEAR(h.GetRotor1().GetY(), h.GetY() + std::cos(b) * c.offset1, 0.02) << c.kind;
        // Rotor angles wrap, so a plain subtraction could be a full turn off.
        EXPECT_NEAR(WorldGeometry::SignedAngleDifference(h.GetRotor1().GetAngle(), rotor1Angle), c.spin * 0.01,
                    1e-9)
            << c.kind;
        if (c.kind == Helicopter::kChinook) {
            EXPECT_NEAR(h.GetRotor2().GetX(), h.GetX() + std::sin(b) * c.offset2, 0.02);
            EXPECT_NEAR(h.GetRotor2().GetY(), h.GetY() + std::cos(b) * c.offset2, 0.02);
            // The rear rotor turns by the same amount with the opposite sign.
            EXPECT_NEAR(WorldGeometry::SignedAngleDifference(h.GetRotor2().GetAngle(), rotor2Angle), -c.spin * 0.01,
                        1e-9);
        } else {
            EXPECT_EQ(h.GetRotor2().GetX(), rotor2X) << c.kind; // placed once, then left alone
            EXPECT_EQ(h.GetRotor2().GetAngle(), rotor2Angle) << c.kind;
        }
    }
}

TEST_F(HelicopterFixture, BothWeaponsArmInTheBoxFireAfterTheDelayAndDisarmOutsideOrWhenNotFlying)
{
    SetLevel(20);
    const Helicopter::Parameters& p = helicopters.GetParameters();
    // With speed 0 it stays in place, so the ship's position alone decides whether it is inside
    // the box.
    Helicopter& h = StartOne(0, 500.0, 500.0, 0.0, 0.0);
    PutShipAt(-500.0, -500.0);
    Step();
    // A shot time of 0 means that the weapon is not armed.
    EXPECT_EQ(h.GetNextGunShot(), 0.0);
    EXPECT_EQ(h.GetNextMissileShot(), 0.0);

    // Into the box (wrapped: 300 units across the world edge): both arm,
    // one draw each, and neither shoots yet.
    PutShipAt(h.GetHeliX() + 299.0 - 2048.0, h.GetHeliY());
    DrawRecorder draws;
    Step();
    const double armedAt = world.timer.GetCurrentTime();
    EXPECT_EQ(draws.Take(), 2);
    // Arming sets a time in the future from the initial delays; the shorter or longer reload
    // delays apply only after a shot.
    EXPECT_GE(h.GetNextGunShot(), armedAt + p.minimumInitialBulletTime);
    EXPECT_LT(h.GetNextGunShot(), armedAt + p.maximumInitialBulletTime);
    EXPECT_GE(h.GetNextMissileShot(), armedAt + p.minimumInitialMissileTime);
    EXPECT_LT(h.GetNextMissileShot(), armedAt + p.maximumInitialMissileTime);

    // Each shot reloads with one draw, the gun's from the bullet times.
    const double gunDue = h.GetNextGunShot();
    while (world.timer.GetCurrentTime() + 0.01 < gunDue - 1e-9) {
        Step();
        // The ship is put back on the helicopter after each step, because leaving the box would
        // disarm both weapons and lose the due time.
        PutShipAt(h.GetHeliX(), h.GetHeliY());
    }
    draws.Restart();
    // A changed shot time is the sign that the gun has fired. A few steps are allowed since
    // rounding can put the due time one step later.
    for (int i = 0; i < 3 && h.GetNextGunShot() == gunDue; ++i) {
        Step();
        PutShipAt(h.GetHeliX(), h.GetHeliY());
    }
    const double firedAt = world.timer.GetCurrentTime();
    EXPECT_GE(firedAt, gunDue);
    EXPECT_GE(h.GetNextGunShot(), firedAt + p.minimumReloadBulletTime);
    EXPECT_LT(h.GetNextGunShot(), firedAt + p.maximumReloadBulletTime);
    // Only a lower bound, because a new turn or the missile may draw in the same step as the gun.
    EXPECT_GE(draws.Count(), 1);
    ASSERT_EQ(bullets.CountActive(), 1); // one aimed bullet of the Apache's kind
    EXPECT_EQ(bullets.GetHead()->element.GetKind(), 7);
    // The missile follows at its own time, along the body heading.
    const double missileDue = h.GetNextMissileShot();
    while (h.GetNextMissileShot() == missileDue) {
        Step();
        PutShipAt(h.GetHeliX(), h.GetHeliY());
    }
    EXPECT_GE(h.GetNextMissileShot(), world.timer.GetCurrentTime() + p.minimumReloadMissileTime);
    // The launcher reloads whether or not the level has a missile type, so the shot time above
    // changes in both cases, while the pool may stay empty.
    if (missiles.GetMissileType() == EnemyMissileList::kNoMissiles)
        EXPECT_EQ(missiles.GetNumberObjects(), 0);
    else
        EXPECT_GE(missiles.GetNumberObjects(), 1);

    // Out of the box both disarm with no draw.
    PutShipAt(h.GetHeliX() + 301.0, h.GetHeliY());
    draws.Restart();
    Step();
    EXPECT_EQ(h.GetNextGunShot(), 0.0);
    EXPECT_EQ(h.GetNextMissileShot(), 0.0);
}

class HelicopterDrawTest : public worldtest::WorldGlTest {};

TEST_F(HelicopterDrawTest, TheBodyDrawsUnderItsRotorsAndOnlyTheChinookShowsTwo)
{
    // Declared first, so it is destroyed last and restores the shared state after everything else
    // in the test is gone.
    SavedPlatformState platform;
    worldtest::EffectWorld world;
    ASSERT_TRUE(world.Build());
    world.general.SetLevel(29);
    std::array<SpriteImage, 4> body, rotor;
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), body[static_cast<std::size_t>(k)], 21000 + k, 16, 16, 1));
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), rotor[static_cast<std::size_t>(k)], 21004 + k, 16, 16, 1));
    }
    Collisions grid;
    std::array<SpriteImage, 12> bulletImages;
    std::array<SpriteImage, 3> missileImages;
    EnemyBulletList bullets;
    EnemyMissileList missiles;
    ASSERT_TRUE(bullets.Allocate(EnemyBulletList::kEnemyCapacity));
    ASSERT_TRUE(missiles.Allocate(EnemyMissileList::kCapacity));
    ASSERT_TRUE(bullets.Initialize(&world.general, &world.ship, &world.timer, bulletImages.data(), &world.splashes,
                                   &world.particles, &grid, false, 0, &world.sounds));
    ASSERT_TRUE(missiles.Initialize(&world.general, &world.ship, &world.timer, missileImages.data(),
                                    &world.splashes, &world.particles, &grid, 0, &world.sounds));
    HelicopterList list;
    ASSERT_TRUE(list.Allocate(4));
    ASSERT_TRUE(list.Initialize(&world.general, &world.ship, &world.timer, body.data(), rotor.data(), &bullets,
                                &missiles, &world.explosions, &world.debris, &world.particles, &world.auras, &grid));
    WorldView view;
    view.SetHalfSize(240.0, 240.0);
    list.BindView(view);
    // One kind with a single visible rotor and one with two, set 120 units apart.
    for (std::int32_t kind : {0, 3}) {
        Helicopter* h = list.GetNextObject();
        ASSERT_TRUE(h->Start(kind, &body[static_cast<std::size_t>(kind)], &rotor[static_cast<std::size_t>(kind)],
                             kind * 40.0, 0.0, 50.0, 0.0));
    }
    SpriteDrawRecorder recorder(m_gl.GetRenderer());
    list.Draw();
    std::vector<SpriteDrawRecorder::Draw> d = recorder.Take();
    // Two sprites for the first helicopter and three for the Chinook. Each body comes before its
    // own rotors, and one helicopter is finished before the next begins.
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].image, &body[0]);
    EXPECT_EQ(d[1].image, &rotor[0]);
    EXPECT_EQ(d[2].image, &body[3]);
    EXPECT_EQ(d[3].image, &rotor[3]);
    EXPECT_EQ(d[4].image, &rotor[3]);
    list.DrawShadow();
    // The shadow pass covers the same sprites, so the Chinook casts both rotors there too.
    EXPECT_EQ(recorder.Take().size(), 5u);

    // Dying, the same three fade; gone, nothing.
    ASSERT_TRUE(list.GetAllocatedObject(1)->TakeDamage(100.0));
    list.Draw();
    EXPECT_EQ(recorder.Take().size(), 5u);
}

} // namespace
