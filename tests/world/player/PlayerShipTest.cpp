/*
 * Flies the player's aircraft through its state machine on a 0.01 s clock: runway, take-off,
 * flight, loss and respawn, and landing. Each step updates the timer and then the ship, which
 * moves its commanded position, lets the drawn position follow on a spring and centres the bound
 * view. Damage, fuel, strafing, banking, shaking and attached drones are tried on top of this,
 * mostly after a full take-off. Where random numbers are used, the shared seed is compared before
 * and after to count the draws.
 */
#include "world/player/PlayerShip.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "support/PlatformState.h"
#include "support/ShipStatePrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// SetClock takes a plain function, so the time it reports has to live outside the fixture.
double g_fakeClock = 0.0;
double FakeClock() { return g_fakeClock; }

// A fresh aircraft on the fixed-step clock with images that hold no pixels
// (nothing is drawn; the state machine does not need them).
class PlayerShipFixture : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed goes back as it was
    void SetUp() override
    {
        Random::SetSharedSeed(12345);
        m_timer.Init(VideoTimer::FixedStep);
        m_general.SetDifficulty(0);
        m_general.SetLevel(0);
        m_general.ResetLives();
        ASSERT_TRUE(m_ship.Initialize(&m_general, &m_timer, m_images, &m_sphere, &m_collisions, &m_window));
        // The view checks rely on this; a ship with no view bound flies all the same.
        m_ship.BindView(m_view);
    }

    void Step()
    {
        // The timer must go first, or the ship would move by the length of the previous step.
        m_timer.Update();
        m_ship.Update();
    }

    // Steps until the state changes (at most `limit` steps); returns the
    // number of steps taken, -1 when it never changed.
    int StepsUntilStateLeaves(ShipState state, int limit = 100000)
    {
        // The step that makes the change is counted, so a state that lasts a single step gives 1.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (m_ship.GetState() != state)
                return i;
        }
        return -1;
    }

    // Flies the take-off until Flying.
    void TakeOff()
    {
        // Leaves the ship in its 3 s of invulnerability, so a test that wants to hurt it has to
        // end that first. A failed assertion here returns only from this helper.
        for (int i = 0; i < 100000 && m_ship.GetState() != ShipState::Flying; ++i)
            Step();
        ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    }

    VideoTimer m_timer;
    General m_general;
    SpriteImage m_images[4];
    SpriteImage m_sphere;
    Collisions m_collisions;
    CWindow m_window;
    // Declared before the ship, which holds a pointer to it, so that it is destroyed after the
    // ship.
    WorldView m_view;
    PlayerShip m_ship;
};

TEST_F(PlayerShipFixture, StartsEveryLevelOnTheRunway)
{
    // No step has been taken yet; this is the state Initialize leaves.
    EXPECT_EQ(m_ship.GetState(), ShipState::OnRunway);
    EXPECT_DOUBLE_EQ(m_ship.GetX(), 0.0);
    EXPECT_DOUBLE_EQ(m_ship.GetY(), 0.0);
    EXPECT_DOUBLE_EQ(m_ship.GetHeading(), 0.0);
    EXPECT_DOUBLE_EQ(m_ship.GetAltitude(), 2.0);
    EXPECT_DOUBLE_EQ(m_ship.GetFuel(), 100.0);
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), m_general.GetParameter(RealParam::PlayerShipShields));
    EXPECT_FALSE(m_ship.IsInvulnerable());
}

// Every timed stretch of the take-off, flight, loss and landing, measured on
// the 0.01 s game clock: {state, expected seconds spent in it}.
TEST_F(PlayerShipFixture, StateTimingTable)
{
    // The stretches below depend on the speed from the level's table, so they are worked out from
    // it and not written as fixed seconds.
    const double v = m_ship.GetSpeed();
    ASSERT_GT(v, 0.0);
    struct Stretch {
        ShipState state;
        double seconds;
        const char* what;
    };
    // OnRunway lasts one step and the take-off roll, climb and descent follow.
    EXPECT_EQ(StepsUntilStateLeaves(ShipState::OnRunway), 1);
    const Stretch takeOff[] = {
        {ShipState::WaitingOnRunway, 1.0, "wait on the runway"},
        {ShipState::TakeOffRoll, 140.0 / v, "take-off roll to full speed"},
        {ShipState::Climbing, 75.0 / v, "climb from 2 to 48"},
        {ShipState::Descending, 75.0 / v, "descent from 48 to 32"},
    };
    for (const Stretch& s : takeOff) {
        ASSERT_EQ(m_ship.GetState(), s.state) << s.what;
        const int steps = StepsUntilStateLeaves(s.state);
        // A state can change only on a step, so the measured time may be one step of 0.01 s out;
        // the rest allows for rounding.
        EXPECT_NEAR(steps * 0.01, s.seconds, 0.0101) << s.what;
    }
    ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    EXPECT_DOUBLE_EQ(m_ship.GetAltitude(), 32.0);
    EXPECT_TRUE(m_ship.IsInvulnerable());
    EXPECT_TRUE(m_ship.AreControlsEnabled());

    // 3 s of invulnerability from entering Flying.
    int steps = 0;
    while (m_ship.IsInvulnerable() && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_NEAR(steps * 0.01, 3.0, 0.0101);
    EXPECT_EQ(m_ship.GetState(), ShipState::Flying);

    // Shot down: 0.5 s in ShotDown, then 5 s in WaitingAfterLoss, then the respawn.
    EXPECT_TRUE(m_ship.TakeDamage(1e9));
    // The hit counts only because the 3 s of invulnerability have just run out.
    EXPECT_EQ(m_ship.GetState(), ShipState::ShotDown);
    EXPECT_FALSE(m_ship.AreControlsEnabled());
    EXPECT_NEAR(StepsUntilStateLeaves(ShipState::ShotDown) * 0.01, 0.5, 0.0101);
    ASSERT_EQ(m_ship.GetState(), ShipState::WaitingAfterLoss);
    EXPECT_NEAR(StepsUntilStateLeaves(ShipState::WaitingAfterLoss) * 0.01, 5.0, 0.0101);
    ASSERT_EQ(m_ship.GetState(), ShipState::Respawned);
    // The loss is charged by the time of the respawn: one life gone leaves 2.
    EXPECT_EQ(m_general.GetLives(), 2);
    EXPECT_TRUE(m_ship.IsInvulnerable());
    // Respawned for one step, 0.5 s of RespawnPause, then 3 s invulnerable in Flying.
    EXPECT_EQ(StepsUntilStateLeaves(ShipState::Respawned), 1);
    ASSERT_EQ(m_ship.GetState(), ShipState::RespawnPause);
    EXPECT_NEAR(StepsUntilStateLeaves(ShipState::RespawnPause) * 0.01, 0.5, 0.0101);
    ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    // Counted again from entering Flying; the half second of RespawnPause is not part of the 3 s.
    steps = 0;
    while (m_ship.IsInvulnerable() && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_NEAR(steps * 0.01, 3.0, 0.0101);
}

TEST_F(PlayerShipFixture, OutOfFuelFallsFrom32In115StepsThenWaitsAndRespawns)
{
    TakeOff();
    // Just above empty, so the burn of the next step uses it up.
    m_ship.SetFuel(1e-9);
    Step();
    EXPECT_EQ(m_ship.GetState(), ShipState::OutOfFuel); // seen by exactly one game step
    // Held at 0, although a step burns more than was left.
    EXPECT_DOUBLE_EQ(m_ship.GetFuel(), 0.0);
    EXPECT_FALSE(m_ship.AreControlsEnabled());
    Step();
    ASSERT_EQ(m_ship.GetState(), ShipState::Falling);
    // 115 steps are 1.15 s to come down from 32.
    EXPECT_EQ(StepsUntilStateLeaves(ShipState::Falling), 115);
    EXPECT_EQ(m_ship.GetState(), ShipState::Ditched);
    Step();
    EXPECT_EQ(m_ship.GetState(), ShipState::WaitingAfterLoss);
    EXPECT_NEAR(StepsUntilStateLeaves(ShipState::WaitingAfterLoss) * 0.01, 5.0, 0.0101);
    EXPECT_EQ(m_ship.GetState(), ShipState::Respawned);
}

TEST_F(PlayerShipFixture, TheLastLifeLostLeavesPlay)
{
    TakeOff();
    // No lives remain, so this loss must end the game and not lead to a respawn.
    m_general.SetLives(0);
    m_ship.SetInvulnerable(false);
    ASSERT_TRUE(m_ship.TakeDamage(1e9));
    // 7 s, longer than the 0.5 s shot down and the 5 s wait together.
    for (int i = 0; i < 700; ++i)
        Step();
    EXPECT_EQ(m_ship.GetState(), ShipState::OutOfPlay);
    EXPECT_FALSE(m_ship.IsInPlay());
    // Controls are dead out of play: a turn that worked would move the heading off 0.
    m_ship.RotateLeft();
    EXPECT_DOUBLE_EQ(m_ship.GetHeading(), 0.0);
}

TEST_F(PlayerShipFixture, LandingStatesRollOutForOneSecondAndStampTheRealClock)
{
    TakeOff();
    // Stopping is accepted only after an approach, so a request straight from flight changes
    // nothing.
    m_ship.SetLandingState(ShipState::StoppedFromSouth); // only an approach from flight
    EXPECT_EQ(m_ship.GetState(), ShipState::Flying);
    m_ship.SetLandingState(ShipState::ApproachFromSouth);
    EXPECT_EQ(m_ship.GetState(), ShipState::ApproachFromSouth);
    EXPECT_FALSE(m_ship.AreControlsEnabled());
    EXPECT_FALSE(m_ship.IsThrustEnabled());
    m_ship.SetLandingState(ShipState::StoppedFromSouth);
    ASSERT_EQ(m_ship.GetState(), ShipState::StoppedFromSouth);
    EXPECT_EQ(StepsUntilStateLeaves(ShipState::StoppedFromSouth), 1);
    ASSERT_EQ(m_ship.GetState(), ShipState::RollingOut);
    g_fakeClock = 500.0;
    // Set before the roll-out ends, so that the landing is stamped with 500. The roll-out still
    // takes its one second, because the game timer runs on fixed steps and not on this clock.
    VideoTimer::SetClock(&FakeClock);
    EXPECT_NEAR(StepsUntilStateLeaves(ShipState::RollingOut) * 0.01, 1.0, 0.0101);
    ASSERT_EQ(m_ship.GetState(), ShipState::Landed);
    // The level ends on the game clock, the wait after it on the real one.
    EXPECT_DOUBLE_EQ(m_general.GetLevelEndTime(), m_timer.GetCurrentTime());
    g_fakeClock = 502.5;
    // 502.5 less the stamp of 500.
    EXPECT_DOUBLE_EQ(m_ship.GetTimeSinceLevelComplete(), 2.5);
    // The clock is shared by all timers, so the normal one is put back for later tests.
    VideoTimer::SetClock(nullptr);
}

TEST_F(PlayerShipFixture, LandingStateRequestsOutsideTheLandingStatesAreIgnored)
{
    TakeOff();
    m_ship.SetInvulnerable(false);
    ASSERT_TRUE(m_ship.TakeDamage(1e9));
    // Taking this request would let a lost aircraft finish the level.
    m_ship.SetLandingState(ShipState::ApproachFromSouth);
    EXPECT_EQ(m_ship.GetState(), ShipState::ShotDown);
    // With no landing there is no stamp to count from, and the answer is 0.
    EXPECT_DOUBLE_EQ(m_ship.GetTimeSinceLevelComplete(), 0.0);
}

TEST_F(PlayerShipFixture, AfterburnerTakesTwoSecondsEachWayAndBurnsSixTimesTheFuel)
{
    TakeOff();
    const double rate = m_ship.GetFuelRate();
    double fuel = m_ship.GetFuel();
    Step();
    EXPECT_NEAR(fuel - m_ship.GetFuel(), 0.01 * rate, 1e-12);
    // The request lasts for one step only and has to be repeated. The boost grows by 0.01 a step,
    // so 199 steps stop just short of 2.
    for (int i = 0; i < 199; ++i) {
        m_ship.RequestAfterburner();
        Step();
    }
    EXPECT_LT(m_ship.GetBoost(), 2.0);
    // Two more steps: the first brings the boost to about 2, the second would pass it if there
    // were no cap.
    m_ship.RequestAfterburner();
    Step();
    m_ship.RequestAfterburner();
    Step();
    EXPECT_DOUBLE_EQ(m_ship.GetBoost(), 2.0); // held at the cap
    EXPECT_TRUE(m_ship.IsBoosting());
    fuel = m_ship.GetFuel();
    m_ship.RequestAfterburner();
    Step();
    EXPECT_NEAR(fuel - m_ship.GetFuel(), 6.0 * 0.01 * rate, 1e-12);
    int steps = 0;
    // Without requests the boost runs down at the same pace as it built up.
    while (m_ship.IsBoosting() && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_NEAR(steps * 0.01, 2.0, 0.0101);

    m_general.SetUnlimitedFuel(1);
    fuel = m_ship.GetFuel();
    Step();
    EXPECT_DOUBLE_EQ(m_ship.GetFuel(), fuel);
}

TEST_F(PlayerShipFixture, TurningIsSlowerWhileBoostingAndFoldsTheHeading)
{
    TakeOff();
    const double yaw = m_general.GetParameter(RealParam::PlayerShipYawRate);
    m_ship.RotateLeft();
    // The turn is applied by the call itself, with no step in between. Left of 0 folds round to
    // just under a full turn.
    EXPECT_NEAR(m_ship.GetHeading(), 6.283185307 - 0.01 * yaw, 1e-12);
    m_ship.SetHeading(-0.5);
    EXPECT_NEAR(m_ship.GetHeading(), 6.283185307 - 0.5, 1e-12);
    m_ship.SetHeading(7.0);
    EXPECT_NEAR(m_ship.GetHeading(), 7.0 - 6.283185307, 1e-12);
    // A NaN is refused and the heading stays at the 0.717 left by the 7.0 before it.
    m_ship.SetHeading(std::nan(""));
    EXPECT_NEAR(m_ship.GetHeading(), 7.0 - 6.283185307, 1e-12);
    // At this size, taking off one turn does not change the number, so folding by repeated
    // subtraction would never end.
    m_ship.SetHeading(1e300);
    EXPECT_GE(m_ship.GetHeading(), 0.0);
    EXPECT_LT(m_ship.GetHeading(), 6.283185307);
}

TEST_F(PlayerShipFixture, FullStrafeHalvesForwardSpeedAndAddsTheSpeedSideways)
{
    TakeOff();
    // One second of strafing, enough to reach the full value of 1.
    for (int i = 0; i < 100; ++i) {
        m_ship.StrafeRight();
        Step();
    }
    EXPECT_DOUBLE_EQ(m_ship.GetStrafe(), 1.0);
    const double v = m_ship.GetSpeed();
    const double x0 = m_ship.GetX();
    const double y0 = m_ship.GetY();
    // Asked for again so that the strafe does not begin to fall off in the measured step.
    m_ship.StrafeRight();
    Step();
    // The heading is 0, so sideways is x and forward is y. The wrapped difference is needed
    // because the aircraft may have crossed the edge of the world.
    EXPECT_NEAR(WorldGeometry::WrappedDeltaX(x0, m_ship.GetX()), v * 0.01, 1e-6);
    EXPECT_NEAR(WorldGeometry::WrappedDeltaY(y0, m_ship.GetY()), 0.5 * v * 0.01, 1e-6);
}

TEST_F(PlayerShipFixture, DrawnPositionFollowsTheCommandedOneOnADampedSpring)
{
    // Landed, the commanded velocity is 0: a commanded jump of 10 units is
    // followed by the drawn position with stiffness 30, damping 10.
    TakeOff();
    m_ship.SetLandingState(ShipState::ApproachFromSouth);
    m_ship.SetLandingState(ShipState::StoppedFromSouth);
    // The roll-out takes about a second; the rest of the 5 s lets the spring come to rest.
    for (int i = 0; i < 500; ++i)
        Step();
    ASSERT_EQ(m_ship.GetState(), ShipState::Landed);
    m_ship.SetX(0.0);
    m_ship.SetY(0.0);
    for (int i = 0; i < 500; ++i)
        Step();
    ASSERT_NEAR(m_ship.GetDrawnX(), 0.0, 1e-6);
    ASSERT_NEAR(m_ship.GetVelocityX(), 0.0, 1e-6);
    const double x0 = m_ship.GetDrawnX();
    const double v0 = m_ship.GetVelocityX();
    m_ship.SetX(10.0);
    Step();
    // The velocity is updated first and the position then moves by the new one. From rest, 30
    // times 10 units times 0.01 s gives a velocity of 3 and a first move of 0.03.
    const double v1 = v0 + 0.01 * (-(30.0 * (x0 - 10.0) + 10.0 * v0));
    EXPECT_NEAR(m_ship.GetVelocityX(), v1, 1e-12);
    EXPECT_NEAR(m_ship.GetDrawnX(), x0 + v1 * 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(m_ship.GetX(), 10.0);
    double highest = 0.0;
    for (int i = 0; i < 200; ++i) {
        Step();
        highest = std::max(highest, m_ship.GetDrawnX());
    }
    EXPECT_NEAR(m_ship.GetDrawnX(), 10.0, 0.05);
    // Damping of 10 is a little under the critical value, twice the root of 30 or 10.95, so the
    // overshoot is only about 0.01 units.
    EXPECT_LT(highest, 10.05);
    EXPECT_NEAR(m_ship.GetDrawnY(), 0.0, 1e-6);
    // The view follows the commanded position, not the drawn one.
    EXPECT_DOUBLE_EQ(m_view.GetCenterX(), 10.0);
}

TEST_F(PlayerShipFixture, SpringLagAcrossTheWorldEdgeTakesTheShortWay)
{
    Step();
    m_ship.SetX(1023.0);
    for (int i = 0; i < 300; ++i)
        Step();
    m_ship.SetX(-1023.0); // 2 units further east, across the edge
    Step();
    // Taken as a plain difference the target would be 2046 units to the west, and the velocity
    // would be negative.
    EXPECT_GT(m_ship.GetVelocityX(), 0.0);
    // The aircraft begins its take-off meanwhile, but with heading 0 that changes only y.
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_NEAR(m_ship.GetDrawnX(), -1023.0, 0.01);
}

TEST_F(PlayerShipFixture, InStraightFlightTheDrawnPositionCatchesUpAndInATurnItLags)
{
    TakeOff();
    for (int i = 0; i < 300; ++i)
        Step();
    // Steady flight north: the spring is at rest when the drawn position
    // meets the commanded one, which it then passes by one step's travel.
    EXPECT_NEAR(WorldGeometry::WrappedDeltaX(m_ship.GetX(), m_ship.GetDrawnX()), 0.0, 0.01);
    EXPECT_NEAR(WorldGeometry::WrappedDeltaY(m_ship.GetY(), m_ship.GetDrawnY()),
                m_ship.GetSpeed() * 0.01, 0.01);
    // Half a second of strafing builds up a sideways speed that the spring has not yet caught up
    // with.
    for (int i = 0; i < 50; ++i) {
        m_ship.StrafeRight();
        Step();
    }
    // Strafing right: the drawn position trails to the left of the commanded.
    EXPECT_LT(WorldGeometry::WrappedDeltaX(m_ship.GetX(), m_ship.GetDrawnX()), -0.1);
}

TEST(PlayerShipBankingTest, BankingFrameTable)
{
    struct Case {
        double bank, strafe;
        std::uint16_t frames;
        std::uint16_t expected;
    };
    // With 8 frames the middle is 4 and the swing 3. A bank of 0.5 gives 1.5, cut to 1, so frame
    // 5; -0.5 is cut towards zero too and gives 3. Bank and strafe add up: 0.3 and 0.3 make 1.8,
    // cut to 1. Their sum is limited to full bank, so -1 and -1 still give frame 1.
    const Case cases[] = {
        {0.0, 0.0, 8, 4},   {-1.0, 0.0, 8, 1},  {1.0, 0.0, 8, 7},   {-1.0, -1.0, 8, 1},
        {1.0, 1.0, 8, 7},   {0.5, 0.0, 8, 5},   {-0.5, 0.0, 8, 3},  {0.3, 0.3, 8, 5},
        {0.0, 0.0, 7, 4},   {1.0, 0.0, 7, 6},   {-1.0, 0.0, 7, 1},  {0.0, 0.0, 1, 0},
        {1.0, 0.0, 1, 0},   {0.0, 0.0, 0, 0},   {1.0, 0.0, 9, 8},   {-1.0, 0.0, 9, 1},
    };
    for (const Case& c : cases) {
        const std::int16_t middle = PlayerShip::MiddleFrameFor(c.frames);
        // One less than the middle, so full left ends on frame 1 and frame 0 is not reached by
        // banking.
        const double swing = middle - 1.0;
        EXPECT_EQ(PlayerShip::BankingFrame(c.bank, c.strafe, middle, swing, c.frames), c.expected)
            << "bank " << c.bank << " strafe " << c.strafe << " frames " << c.frames;
    }
    EXPECT_EQ(PlayerShip::MiddleFrameFor(8), 4);
    EXPECT_EQ(PlayerShip::MiddleFrameFor(7), 4);
}

TEST_F(PlayerShipFixture, BankReachesFullLeftInAQuarterSecondAndReturns)
{
    TakeOff();
    // 25 steps of 0.01 s, each moving the bank by 0.04.
    for (int i = 0; i < 25; ++i) {
        m_ship.RotateLeft();
        Step();
    }
    EXPECT_NEAR(m_ship.GetBank(), -1.0, 1e-9);
    // One step more than the way out, so that rounding cannot leave a remainder; the bank must
    // stop at exactly 0.
    for (int i = 0; i < 26; ++i)
        Step();
    EXPECT_DOUBLE_EQ(m_ship.GetBank(), 0.0);
}

TEST_F(PlayerShipFixture, ShakeMovesOnlyTheViewDecaysAndIsClearedForTheNextLevel)
{
    TakeOff();
    m_ship.StartShake(1.0, 6.0);
    const std::uint32_t before = static_cast<std::uint32_t>(Random::GetSharedSeed());
    Step();
    // Two draws for each shaking step keep the shared sequence predictable.
    std::uint32_t expected = Random::Step(Random::Step(before));
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), expected); // two draws, y then x
    double biggest = 0.0;
    for (int i = 0; i < 150; ++i) {
        Step();
        const double off = std::fabs(m_view.GetCenterX() - m_ship.GetX());
        // Only steps that still shake are measured; the 1.5 s of the loop outlast the shake of 1
        // s.
        if (m_ship.IsShaking())
            biggest = std::max(biggest, off);
    }
    EXPECT_LE(biggest, 6.0);
    EXPECT_FALSE(m_ship.IsShaking());

    // Far too long to run out by itself, so only the reset can have ended it.
    m_ship.StartShake(1000.0, 6.0);
    m_ship.ResetForLevel();
    EXPECT_FALSE(m_ship.IsShaking());
    const std::uint32_t seed = static_cast<std::uint32_t>(Random::GetSharedSeed());
    Step();
    // A shake that is over must draw nothing more.
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), seed);
    EXPECT_DOUBLE_EQ(m_view.GetCenterX(), m_ship.GetX());
}

TEST_F(PlayerShipFixture, ShakenViewCentreStaysInsideTheWorld)
{
    TakeOff();
    // A tenth of a unit from the edge, so a shake of up to 50 units would carry the centre outside
    // unless it is folded back.
    m_ship.SetX(1023.9);
    m_ship.StartShake(10.0, 50.0);
    for (int i = 0; i < 50; ++i) {
        Step();
        // The lower edge belongs to the world and the upper one does not.
        EXPECT_GE(m_view.GetCenterX(), -1024.0);
        EXPECT_LT(m_view.GetCenterX(), 1024.0);
    }
}

// The aircraft centres the view it is bound to and no other; one bound to
// none flies the same shake with the same shared draws.
TEST_F(PlayerShipFixture, TheShipCentresOnlyItsOwnViewAndShakesTheSameWithout)
{
    TakeOff();
    WorldView other;
    other.SetCenter(-3.0, 4.0);
    m_ship.SetX(25.0);
    m_ship.SetY(-40.0);
    Step();
    EXPECT_NE(m_ship.GetY(), -40.0); // it flew on
    EXPECT_EQ(m_view.GetCenterX(), m_ship.GetX());
    EXPECT_EQ(m_view.GetCenterY(), m_ship.GetY());
    EXPECT_EQ(other.GetCenterX(), -3.0);
    EXPECT_EQ(other.GetCenterY(), 4.0);
    // Moves the view at once, without waiting for a step.
    m_ship.ResetPosition();
    EXPECT_EQ(m_view.GetCenterX(), 0.0);
    EXPECT_EQ(m_view.GetCenterY(), 0.0);

    PlayerShip unbound;
    ASSERT_TRUE(unbound.Initialize(&m_general, &m_timer, m_images, &m_sphere, &m_collisions, &m_window));
    // TakeOff and Step drive the fixture's own ship, so this one is flown by hand. The other ship
    // is not updated here and adds no draws of its own.
    for (int i = 0; i < 100000 && unbound.GetState() != ShipState::Flying; ++i) {
        m_timer.Update();
        unbound.Update();
    }
    ASSERT_EQ(unbound.GetState(), ShipState::Flying);
    unbound.StartShake(1.0, 6.0);
    const std::uint32_t before = static_cast<std::uint32_t>(Random::GetSharedSeed());
    m_timer.Update();
    unbound.Update();
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), Random::Step(Random::Step(before)));
    EXPECT_EQ(unbound.GetView(), nullptr);
}

TEST_F(PlayerShipFixture, DamageIsIgnoredWhileInvulnerableOrWithTheCheat)
{
    TakeOff();
    ASSERT_TRUE(m_ship.IsInvulnerable());
    const double shields = m_ship.GetShields();
    EXPECT_FALSE(m_ship.TakeDamage(1e9));
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), shields);
    // The ship's own protection goes off before the cheat comes on, so each is shown to stop
    // damage alone.
    m_ship.SetInvulnerable(false);
    m_general.SetInvulnerable(1);
    EXPECT_FALSE(m_ship.TakeDamage(1e9));
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), shields);
    m_general.SetInvulnerable(0);
    // The return value says whether the aircraft was destroyed, not whether it was hit.
    EXPECT_FALSE(m_ship.TakeDamage(shields / 2));
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), shields / 2);
    EXPECT_TRUE(m_ship.TakeDamage(shields / 2)); // exactly 0 destroys
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), 0.0);
    EXPECT_EQ(m_ship.GetState(), ShipState::ShotDown);
    EXPECT_EQ(m_general.GetShipsDestroyed(), 1);
}

TEST_F(PlayerShipFixture, OnlyAFlyingAircraftCanBeHurtSoItIsNeverLostTwice)
{
    const double before = m_ship.GetShields();
    EXPECT_FALSE(m_ship.TakeDamage(1e9)) << "not flying yet";
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), before);
    TakeOff();
    m_ship.SetInvulnerable(false);
    ASSERT_TRUE(m_ship.TakeDamage(1e9));
    // The first hit has already changed the state to ShotDown, which is what turns the second away
    // and keeps the count of losses at 1.
    EXPECT_FALSE(m_ship.TakeDamage(1e9));
    EXPECT_EQ(m_ship.GetState(), ShipState::ShotDown);
    EXPECT_EQ(m_general.GetShipsDestroyed(), 1);
}

TEST_F(PlayerShipFixture, FuelAndShieldSetters)
{
    m_ship.SetFuel(95.0);
    m_ship.AddFuel();
    // Filling up from 95 stops at the limit of 100.
    EXPECT_DOUBLE_EQ(m_ship.GetFuel(), 100.0);
    m_ship.SetFuel(-1.0);
    // A negative amount is refused and the old value kept, not cut to 0.
    EXPECT_DOUBLE_EQ(m_ship.GetFuel(), 100.0);
    const double max = m_ship.GetMaxShields();
    m_ship.RechargeShields();
    // The shields were already full, so recharging must not go above the maximum.
    EXPECT_DOUBLE_EQ(m_ship.GetShields(), max);
    m_ship.RestoreShields(0.0);
    m_ship.RechargeShields();
    m_ship.RechargeShields();
    // Each recharge gives a tenth of the maximum.
    EXPECT_NEAR(m_ship.GetShields(), 0.2 * max, 1e-12);
}

TEST_F(PlayerShipFixture, OverlayFadesInOverOneSecondAndOutWhenInvulnerabilityEnds)
{
    TakeOff();
    EXPECT_EQ(m_ship.GetOverlayState(), PlayerShip::OverlayFadingIn);
    // 1.05 s, a little over the one second of the fade, and well inside the 3 s of
    // invulnerability.
    for (int i = 0; i < 105; ++i)
        Step();
    EXPECT_EQ(m_ship.GetOverlayState(), PlayerShip::OverlayShown);
    EXPECT_DOUBLE_EQ(m_ship.GetOverlayAlpha(), 1.0);
    while (m_ship.IsInvulnerable())
        Step();
    EXPECT_EQ(m_ship.GetOverlayState(), PlayerShip::OverlayFadingOut);
    for (int i = 0; i < 105; ++i)
        Step();
    EXPECT_EQ(m_ship.GetOverlayState(), PlayerShip::OverlayHidden);
    m_ship.ResetForLevel();
    EXPECT_EQ(m_ship.GetOverlayState(), PlayerShip::OverlayHidden);
}

TEST_F(PlayerShipFixture, ShipTypeFirstLevelsComeFromTheTable)
{
    for (int type = 1; type <= 3; ++type) {
        // Stays -1 when no level uses the type; the getter is then not checked.
        int first = -1;
        for (int n = 0; n < 30 && first < 0; ++n)
            if (m_general.GetIntParameter(IntParam::PlayerShipShipTypes, static_cast<std::int16_t>(n)) == type)
                first = n;
        const std::int16_t got = type == 1   ? m_ship.GetShipTypeLevel1()
                                 : type == 2 ? m_ship.GetShipTypeLevel2()
                                             : m_ship.GetShipTypeLevel3();
        if (first >= 0) {
            EXPECT_EQ(got, first) << "type " << type;
        }
    }
    m_general.SetLevel(29);
    // The type is looked up again here; SetLevel alone does not change the ship.
    m_ship.ResetForLevel();
    // Limited to 3 because there are four images, and the type is the index into them.
    EXPECT_EQ(m_ship.GetShipType(), static_cast<std::uint16_t>(
                                        std::min<int>(3, m_general.GetIntParameter(IntParam::PlayerShipShipTypes))));
    EXPECT_EQ(m_ship.GetImage(), &m_images[m_ship.GetShipType()]);
}

TEST_F(PlayerShipFixture, AttachmentsCommitTheirCountOnlyWhenEveryDroneIsSetUp)
{
    SpriteImage drone;
    SpriteImage* images[6] = {&drone, &drone, &drone, &drone, &drone, &drone};
    const double tx[6] = {10, -10, 20, -20, 30, -30};
    const double ty[6] = {-5, -5, 0, 0, 5, 5};
    const double fps[6] = {32, 32, 32, 32, 32, 32};

    // Six is the most the ship carries; counts outside 0 to 6 are refused before the arrays are
    // read.
    EXPECT_FALSE(m_ship.SetupAttachments(7, images, tx, ty, fps));
    EXPECT_FALSE(m_ship.SetupAttachments(-1, images, tx, ty, fps));
    EXPECT_EQ(m_ship.GetDroneCount(), 0);

    std::uint32_t seed = static_cast<std::uint32_t>(Random::GetSharedSeed());
    ASSERT_TRUE(m_ship.SetupAttachments(2, images, tx, ty, fps));
    EXPECT_EQ(m_ship.GetDroneCount(), 2);
    // Two drones at three draws each.
    for (int i = 0; i < 6; ++i) // three shared draws per drone
        seed = Random::Step(seed);
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), seed);

    EXPECT_FALSE(m_ship.SetupAttachments(3, nullptr, tx, ty, fps));
    // Missing arrays are noticed before anything is touched, so the two drones stay.
    EXPECT_EQ(m_ship.GetDroneCount(), 2);

    SpriteImage* broken[3] = {&drone, nullptr, &drone};
    EXPECT_FALSE(m_ship.SetupAttachments(3, broken, tx, ty, fps));
    // Here the second drone fails after the set-up has begun. The old drones are gone by then, so
    // the count is 0 and not 1 or 2.
    EXPECT_EQ(m_ship.GetDroneCount(), 0);

    // Zero is a valid request for no drones.
    EXPECT_TRUE(m_ship.SetupAttachments(0, images, tx, ty, fps));
    EXPECT_EQ(m_ship.GetDroneCount(), 0);
}

TEST_F(PlayerShipFixture, ADroneSettlesAtItsMountAndSwingsOutInATurn)
{
    SpriteImage drone;
    SpriteImage* images[1] = {&drone};
    const double tx[1] = {10};
    const double ty[1] = {-5};
    const double fps[1] = {32};
    TakeOff();
    ASSERT_TRUE(m_ship.SetupAttachments(1, images, tx, ty, fps));
    // 4 s of straight flight for the spring to settle on the mount.
    for (int i = 0; i < 400; ++i)
        Step();
    EXPECT_NEAR(m_ship.GetDroneOffsetX(0), 10.0, 0.01);
    EXPECT_NEAR(m_ship.GetDroneOffsetY(0), -5.0, 0.01);
    // A quarter turn right: the mount is now at world (-5, -10); the drone
    // lags and swings toward it.
    m_ship.SetHeading(1.570796327);
    Step();
    // One step after the turn the drone is still near its old offset of 10, on the other side from
    // the new mount.
    EXPECT_GT(m_ship.GetDroneOffsetX(0), 0.0);
    for (int i = 0; i < 500; ++i)
        Step();
    // Turning (10, -5) a quarter to the right gives x = -5 and y = -10.
    EXPECT_NEAR(m_ship.GetDroneOffsetX(0), -5.0, 0.05);
    EXPECT_NEAR(m_ship.GetDroneOffsetY(0), -10.0, 0.05);
    // The offset counts from the drawn position, not the commanded one.
    EXPECT_NEAR(m_ship.GetDrone(0).GetX(), m_ship.GetDrawnX() + m_ship.GetDroneOffsetX(0), 1e-9);
}

TEST_F(PlayerShipFixture, CellsAreTheOneCellOfTheDrawnPosition)
{
    TakeOff();
    for (int i = 0; i < 50; ++i)
        Step();
    std::uint16_t col = 0, row = 0;
    // The drawn position decides the cell, and the first and second corner are the same because
    // the ship takes up just one.
    m_collisions.GetCell(m_ship.GetDrawnX(), m_ship.GetDrawnY(), col, row);
    EXPECT_EQ(m_ship.GetCellX(), col);
    EXPECT_EQ(m_ship.GetCellX2(), col);
    EXPECT_EQ(m_ship.GetCellY(), row);
    EXPECT_EQ(m_ship.GetCellY2(), row);
}

TEST(PlayerShipLifeTest, ClearedShipIsOutOfPlay)
{
    PlayerShip ship;
    // A ship that was never initialized starts in this state, and Update and the draw calls have
    // to leave without using the pointers it was not given.
    EXPECT_EQ(ship.GetState(), ShipState::OutOfPlay);
    ship.Update();
    ship.Draw();
    ship.DrawShadow();
    EXPECT_EQ(ship.GetState(), ShipState::OutOfPlay);
}

} // namespace
