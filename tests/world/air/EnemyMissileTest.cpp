/*
 * Tests a pool of enemy missiles: when one may start, how each kind steers and sets its speed, how
 * its life ends, and what drawing costs. A test places the ship by hand, starts a missile in a
 * chosen pose, then calls Step, which advances the clock, empties the collision grid and updates
 * the pool in that order. The ship is not updated after TakeOff, so it stays where the test put it
 * and expected bearings can be worked out directly. Steering tests must call TakeOff first,
 * because missiles fly straight while the ship is in another state.
 */
#include "world/air/EnemyMissileList.h"

#include "game/General.h"
#include "media/SoundEffects.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "support/DrawRecorder.h"
#include "support/PlatformState.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"
#include "world/effects/SplashList.h"
#include "world/air/EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.141592654;

// The enemy missile pool over a ship that has taken off and is then held at
// a chosen point (only the missiles are stepped).
class EnemyMissileFixture : public worldtest::EnemyWorldTest {
protected:
    void SetUp() override
    {
        if (!BuildWorld(99, 4, 29)) {
            ASSERT_TRUE(IsSkipped()) << "the world could not be built";
            return;
        }
        // One sheet for each kind: Start uses the kind as the index into this array, so a test may
        // pass 0, 1 or 2.
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_images[static_cast<std::size_t>(k)], 4100 + k, 8, 4, 4));
        m_missiles.BindView(m_view);
        ASSERT_TRUE(m_missiles.Allocate(EnemyMissileList::kCapacity));
        ASSERT_TRUE(Init());
    }

    bool Init()
    {
        return m_missiles.Initialize(&m_general, &m_ship, &m_timer, m_images.data(), &m_splashes, &m_particles,
                                     &m_grid, 0, &m_sounds);
    }

    void TakeOff()
    {
        // The ship reaches Flying through its own updates on the fixed-step clock. The bound turns
        // a ship that never gets there into a failed assertion instead of an endless loop.
        for (int i = 0; i < 100000 && m_ship.GetState() != ShipState::Flying; ++i) {
            m_timer.Update();
            m_ship.Update();
        }
        ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    }

    void Step()
    {
        m_timer.Update();
        // Clearing before the update means that entries read after a step were made by that step,
        // which the smoke test relies on.
        m_grid.Clear();
        m_missiles.Update();
    }

    EnemyMissile& Start(std::int32_t kind, double x, double y, double heading, double yaw, double maxYaw,
                        double speed = 100.0, double life = 10.0)
    {
        // Taking a slot directly bypasses Fire, so the missile's kind does not depend on the type
        // the level gives the pool.
        EnemyMissile& m = *m_missiles.GetNextObject();
        EXPECT_TRUE(m.Start(&m_images[static_cast<std::size_t>(kind)], kind, x, y, speed, heading, yaw, maxYaw,
                            life, 5.0));
        return m;
    }

    std::array<SpriteImage, 3> m_images;
    SoundEffects m_sounds;
    EnemyMissileList m_missiles;
};

TEST_F(EnemyMissileFixture, ALevelWithoutMissilesNeverStartsOne)
{
    m_general.SetLevel(0);
    ASSERT_TRUE(Init());
    ASSERT_EQ(m_missiles.GetMissileType(), EnemyMissileList::kNoMissiles);
    EXPECT_FALSE(m_missiles.Fire(0.0, 0.0, 0.0));
    EXPECT_EQ(m_missiles.GetNumberObjects(), 0);
    // A kind outside 0..2 takes a slot's place in the count but starts nothing.
    m_missiles.SetMissileType(3);
    EXPECT_FALSE(m_missiles.Fire(0.0, 0.0, 0.0));
    EXPECT_EQ(m_missiles.GetNumberObjects(), 1);
    EXPECT_FALSE(m_missiles.GetAllocatedObject(0)->IsActive());
}

TEST_F(EnemyMissileFixture, AMissileNeverTurnsPastTheLineOfSight)
{
    TakeOff();
    // The aircraft almost dead ahead: one step's turn would overshoot.
    m_ship.SetX(1.0);
    m_ship.SetY(300.0);
    // At 50 radians a second, a 0.01 s step could turn 0.5 radians, while the aircraft is only
    // about 1/300 = 0.0033 radians off the nose.
    EnemyMissile& m = Start(0, 0.0, 0.0, 0.0, 50.0, 50.0);
    Step();
    // Heading 0 points along +y and grows towards +x, so x goes first in atan2.
    const double bearing = std::atan2(1.0 - m.GetMissileX(), 300.0 - m.GetMissileY());
    EXPECT_LE(m.GetMissileHeading(), 0.0034 + 1e-6);
    EXPECT_NEAR(m.GetMissileHeading(), bearing, 0.002);
    // Straight ahead exactly: the cosine rounds past 1 without harm.
    m_ship.SetX(m.GetMissileX());
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_TRUE(std::isfinite(m.GetMissileHeading()));
    EXPECT_TRUE(std::isfinite(m.GetMissileX()));
}

TEST_F(EnemyMissileFixture, AMissilePastTheAircraftTurnsBack)
{
    TakeOff();
    m_ship.SetX(0.0);
    m_ship.SetY(0.0);
    EnemyMissile& m = Start(1, 0.0, 50.0, 0.0, 2.0, 2.0);
    double lastDistance = 1e9;
    bool closing = false;
    for (int i = 0; i < 400; ++i) {
        Step();
        const double d = std::hypot(m.GetMissileX(), m.GetMissileY());
        // The missile starts flying away from the ship. The first 200 steps last 2 s, enough at 2
        // radians a second for 4 radians, more than the half turn it needs, so closing is looked
        // for after that.
        if (i > 200 && d < lastDistance)
            closing = true;
        lastDistance = d;
    }
    EXPECT_TRUE(closing);
}

TEST_F(EnemyMissileFixture, KindTwoFliesAtItsStartSpeedDeadAheadAndHalfOfItBehind)
{
    TakeOff();
    struct Case {
        double shipY;
        double speed;
    };
    const Case cases[] = {{500.0, 100.0}, {-500.0, 50.0}};
    for (const Case& c : cases) {
        m_ship.SetX(0.0);
        m_ship.SetY(c.shipY);
        EnemyMissile& m = Start(2, 0.0, 0.0, 0.0, kPi / 2.0, kPi);
        Step();
        EXPECT_NEAR(m.GetMissileSpeed(), c.speed, 0.05) << c.shipY;
        m.Kill();
    }
}

TEST_F(EnemyMissileFixture, AKindTwoMissileWithoutATurnRateKeepsItsSpeed)
{
    TakeOff();
    m_ship.SetX(0.0);
    m_ship.SetY(-500.0);
    // The ship is dead behind, where the previous test expects 50. With both turn values 0 the
    // speed must stay 100, which moves the missile 100 * 0.01 = 1 unit in one step.
    EnemyMissile& m = Start(2, 0.0, 0.0, 0.0, 0.0, 0.0);
    Step();
    EXPECT_DOUBLE_EQ(m.GetMissileSpeed(), 100.0);
    EXPECT_NEAR(m.GetMissileY(), 1.0, 1e-9);
}

TEST_F(EnemyMissileFixture, WhileTheAircraftDoesNotFlyMissilesFlyStraight)
{
    ASSERT_NE(m_ship.GetState(), ShipState::Flying);
    // The ship lies a quarter turn off both noses, so any homing would show as a changed heading.
    m_ship.SetX(300.0);
    m_ship.SetY(0.0);
    EnemyMissile& a = Start(0, 0.0, 0.0, 0.0, 3.0, 3.0);
    EnemyMissile& b = Start(2, 0.0, 0.0, 0.0, kPi / 2.0, kPi);
    for (int i = 0; i < 50; ++i)
        Step();
    EXPECT_DOUBLE_EQ(a.GetMissileHeading(), 0.0);
    EXPECT_DOUBLE_EQ(b.GetMissileHeading(), 0.0);
    EXPECT_NEAR(b.GetMissileSpeed(), 100.0, 1e-9);
}

TEST_F(EnemyMissileFixture, SmokeStopsAtTheEndOfLifeThenItFallsAndSplashes)
{
    EnemyMissile& m = Start(0, 0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.5);
    int steps = 0;
    while (m.GetFlightState() == EnemyMissile::Flying && steps < 1000) {
        Step();
        ++steps;
        if (m.GetFlightState() == EnemyMissile::Flying) {
            EXPECT_GT(m_grid.GetUsedEntries(), 0);
        }
    }
    const std::uint16_t smoke = m_particles.GetNumberObjects();
    EXPECT_GE(smoke, 7);
    int falling = 0;
    while (m.IsActive() && falling < 1000) {
        Step();
        ++falling;
        // A falling missile no longer enters the collision grid, unlike one in flight.
        EXPECT_EQ(m_grid.GetUsedEntries(), 0);
    }
    EXPECT_NEAR(falling * 0.01, 1.15, 0.03);
    EXPECT_EQ(m_splashes.GetNumberObjects(), 1);
}

TEST_F(EnemyMissileFixture, IndexReadersRefuseIndicesOutsideTheAllocation)
{
    Start(0, 10.0, 20.0, 0.0, 1.0, 1.0);
    double x = 0.0, y = 0.0;
    EXPECT_TRUE(m_missiles.GetMissilePosition(0, x, y));
    EXPECT_DOUBLE_EQ(x, 10.0);
    EXPECT_GT(m_missiles.GetMissileRadiusSquared(0), 0.0);
    for (std::int32_t bad : {-1, 20, 147, 30000}) {
        // The preset value shows that a refused read leaves x untouched.
        x = 7.0;
        EXPECT_FALSE(m_missiles.GetMissilePosition(bad, x, y)) << bad;
        EXPECT_EQ(x, 7.0);
        EXPECT_EQ(m_missiles.GetMissileRadiusSquared(bad), 0.0) << bad;
    }
}

TEST_F(EnemyMissileFixture, DrawsMakeNoSharedDraws)
{
    TakeOff();
    for (int k = 0; k < 3; ++k)
        Start(k, 10.0 * k, 0.0, 1.0, 1.0, 2.0);
    for (int i = 0; i < 100; ++i) {
        Step();
        // The recorder is created after Step, so it counts random draws made while drawing and
        // none made by the update.
        DrawRecorder draws;
        m_missiles.DrawShadow();
        m_missiles.Draw();
        EXPECT_EQ(draws.Count(), 0);
    }
}

} // namespace
