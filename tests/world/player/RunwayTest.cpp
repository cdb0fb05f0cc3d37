/*
 * Drives a runway and an aircraft together through a small fixed-step world and checks how the
 * runway leaves after take-off, reappears ahead, captures an approaching aircraft and brings it
 * down to a stop. Each test builds its own world, lets it run until the aircraft is flying, then
 * usually calls Appear and sets position and heading by hand relative to the runway. From there it
 * either advances everything with Step or updates the runway alone, so that the aircraft does not
 * move during the check. Results are read from the state, motion, message count and shared random
 * seed, which makes the seed and the clock part of the expected values.
 */
#include "platform/CWindow.h"
#include "world/player/Runway.h"

#include "game/General.h"
#include "game/MessageTable.h"
#include "media/Music.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/MessageList.h"
#include "world/player/PlayerShip.h"
#include "support/PlatformState.h"
#include "support/ShipStatePrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Uses the same rounded pi as the northern headings written out below, so 180 * kDegree and
// 3.141592654 describe the same direction.
constexpr double kDegree = 3.141592654 / 180.0;

// The aircraft, the runway and their collaborators on the fixed-step clock.
// The runway image holds no pixels, so its half length is 0: the south
// approach zone runs from y - 75 to y - 25 and the north one from y + 25 to
// y + 75.
struct RunwayWorld {
    RunwayWorld()
    {
        // The seed is fixed before anything is set up, so random draws made from here on repeat
        // from run to run.
        Random::SetSharedSeed(777);
        timer.Init(VideoTimer::FixedStep);
        general.SetDifficulty(0);
        general.SetLevel(0);
        general.ResetLives();
        std::memset(table, 0, sizeof table);
        for (int i = 0; i < kMessageCount; ++i)
            std::snprintf(table[i], kMessageLength, "text %d", i);
        // The chain stops at the first failure, so a false ok may mean that later objects were
        // never initialized. Tests assert ok before they rely on the world.
        ok = messages.Allocate(20) && messages.Initialize(&timer, &renderer, &table) &&
             ship.Initialize(&general, &timer, shipImages, &sphere, &collisions, &window) &&
             runway.Initialize(&general, &ship, &timer, &runwayImage, &messages, 0, &sounds, &music);
        runway.PlaceAtStart();
    }

    // One game step: the runway before the aircraft.
    void Step()
    {
        // The clock moves first so that the runway and the aircraft both work with the same time
        // within a step.
        timer.Update();
        runway.Update();
        ship.Update();
    }

    // Takes no step if the aircraft is already in the wanted state, and returns silently when the
    // limit runs out. Callers with a tight limit therefore check the state afterwards. At 0.01 s a
    // step, the default limit is 1000 s of game time.
    void FlyUntil(ShipState state, int limit = 100000)
    {
        for (int i = 0; i < limit && ship.GetState() != state; ++i)
            Step();
    }

    bool ok = false;
    // Members are destroyed in reverse order, so the ship and the runway, declared last, go before
    // the objects whose addresses they were given. Keep them at the end.
    VideoTimer timer;
    General general;
    MessageTexts table;
    TextRenderer renderer;
    MessageList messages;
    SoundEffects sounds;
    Music music;
    SpriteImage shipImages[4];
    SpriteImage sphere;
    SpriteImage runwayImage;
    Collisions collisions;
    CWindow window;
    PlayerShip ship;
    Runway runway;
};

// Each test puts the shared seed back as it found it.
class RunwayTest : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so it outlasts every RunwayWorld the body
    // creates.
    SavedPlatformState platform;
};

TEST_F(RunwayTest, LiesUnderTheAircraftAtTheStartThenSlidesAwayAndGoes)
{
    RunwayWorld w;
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.runway.GetState(), 0);
    EXPECT_DOUBLE_EQ(w.runway.GetX(), -1.0);
    EXPECT_DOUBLE_EQ(w.runway.GetY(), 105.0);
    EXPECT_TRUE(w.runway.IsRunwayActive());
    w.FlyUntil(ShipState::Flying);
    // The runway updates before the aircraft, so a state the aircraft reaches in its own update is
    // seen by the runway only on the following step.
    w.Step();
    EXPECT_EQ(w.runway.GetState(), 1);
    const double y = w.runway.GetY();
    w.Step();
    EXPECT_LT(w.runway.GetY(), y);
    int steps = 0;
    // The step bound keeps a runway that never leaves from hanging the test; the state check after
    // the loop then fails instead.
    while (w.runway.IsRunwayActive() && steps < 10000) {
        w.Step();
        ++steps;
    }
    EXPECT_EQ(w.runway.GetState(), 3);
    // The distance is taken as a wrapped difference because plain subtraction would be wrong once
    // the two lie on opposite sides of the world's seam.
    EXPECT_GT(std::fabs(WorldGeometry::WrappedDeltaY(w.runway.GetY(), w.ship.GetY())), 480.0);
}

TEST_F(RunwayTest, AppearPlacesItAheadWithFourDrawsAndOnlyOnce)
{
    RunwayWorld w;
    ASSERT_TRUE(w.ok);
    w.FlyUntil(ShipState::Flying);
    const std::uint32_t before = static_cast<std::uint32_t>(Random::GetSharedSeed());
    const std::uint16_t shown = w.messages.GetNumberObjects();
    w.runway.Appear();
    // Replays four steps of the generator from the seed saved before Appear. A draw added or
    // removed there changes the final seed and fails the comparison.
    std::uint32_t expected = before;
    for (int i = 0; i < 4; ++i)
        expected = Random::Step(expected);
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), expected);
    EXPECT_EQ(w.runway.GetState(), 2);
    EXPECT_EQ(w.messages.GetNumberObjects(), shown + 1); // message 26
    // Heading 0 points along +y, so the cosine goes with y and the sine with x. The runway must
    // lie within 100 units, on each axis, of the point 1024 units ahead.
    const double a = w.ship.GetHeading();
    EXPECT_LE(std::fabs(WorldGeometry::WrappedDeltaY(w.ship.GetY() + 1024.0 * std::cos(a), w.runway.GetY())), 100.0);
    EXPECT_LE(std::fabs(WorldGeometry::WrappedDeltaX(w.ship.GetX() + 1024.0 * std::sin(a), w.runway.GetX())), 100.0);
    const double x = w.runway.GetX();
    const double y = w.runway.GetY();
    const double decel = w.runway.GetDeceleration();
    const double v = w.ship.GetSpeed();
    // Braking from v to rest takes 280 / v seconds, and at constant deceleration covers half of v
    // times that, or 140 units. At a speed of 100, for example, that is 2.8 s and a deceleration
    // of about 35.7.
    EXPECT_DOUBLE_EQ(decel, v / (280.0 / v));
    // The descent loses 30 units of altitude in the 150 / v seconds needed to fly 150 units. At a
    // speed of 100 that is 1.5 s at a rate of 20.
    EXPECT_DOUBLE_EQ(w.runway.GetDescentRate(), 30.0 / (150.0 / v));
    // Doubling the speed would make a recomputed deceleration four times as large, so the second
    // Appear cannot pass by producing the same number again.
    w.ship.SetSpeed(v * 2);
    w.runway.Appear();
    EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()), expected);
    EXPECT_DOUBLE_EQ(w.runway.GetX(), x);
    EXPECT_DOUBLE_EQ(w.runway.GetY(), y);
    EXPECT_DOUBLE_EQ(w.runway.GetDeceleration(), decel);
}

// {east of the centre line, north of the runway centre, heading in degrees,
// afterburner, expected aircraft state}.
TEST_F(RunwayTest, CaptureTable)
{
    struct Case {
        double east, north, headingDegrees;
        bool boost;
        ShipState expected;
    };
    using enum ShipState;
    // The rows come in pairs on either side of a limit: 19 and 21 degrees off the runway's
    // direction, 24 and 26 units off the centre line, and positions 80 and 20 units south, just
    // outside the two ends of the zone. Others pair a zone with the opposite heading, and the
    // boosted row differs from the first only in speed.
    const Case cases[] = {
        {0, -50, 0, false, ApproachFromSouth}, {0, -50, 19, false, ApproachFromSouth},
        {0, -50, -19, false, ApproachFromSouth}, {0, -50, 21, false, Flying},
        {0, -50, -21, false, Flying}, {24, -50, 0, false, ApproachFromSouth},
        {26, -50, 0, false, Flying}, {-24, -50, 0, false, ApproachFromSouth},
        {-26, -50, 0, false, Flying}, {0, -80, 0, false, Flying},
        {0, -20, 0, false, Flying}, {0, 50, 180, false, ApproachFromNorth},
        {0, 50, 199, false, ApproachFromNorth}, {0, 50, 201, false, Flying},
        {0, 50, 0, false, Flying}, {0, -50, 180, false, Flying},
        {0, -50, 0, true, Flying}, {24, 50, 180, false, ApproachFromNorth},
    };
    for (const Case& c : cases) {
        // A capture changes the aircraft's state and a second Appear does nothing, so every case
        // needs a fresh world.
        RunwayWorld w;
        ASSERT_TRUE(w.ok);
        w.FlyUntil(ShipState::Flying);
        if (c.boost)
            for (int i = 0; i < 40; ++i) {
                // The request is repeated before each of the 40 steps, giving 0.4 s of boost
                // before the runway appears.
                w.ship.RequestAfterburner();
                w.Step();
            }
        w.runway.Appear();
        // The centre line lies 1 unit east of the runway's x. At the start the runway is at x =
        // -1, which puts the line at 0.
        w.ship.SetX(w.runway.GetX() + 1.0 + c.east);
        w.ship.SetY(w.runway.GetY() + c.north);
        w.ship.SetHeading(c.headingDegrees * kDegree);
        // Only the runway is updated, so it judges exactly the position and heading set above,
        // before the aircraft can move.
        w.runway.Update();
        EXPECT_EQ(w.ship.GetState(), c.expected)
            << "east " << c.east << " north " << c.north << " heading " << c.headingDegrees
            << (c.boost ? " boosting" : "");
        if (c.expected == ApproachFromSouth) {
            // Turned to point at the south end on the centre line.
            const double want = WorldGeometry::DirectionOf(-c.north, -c.east);
            // Headings are expected from 0 up to a full turn, so a negative direction gets one
            // turn added. From 24 east and 50 south, the end bears about -0.448 rad from north,
            // which becomes about 5.835.
            EXPECT_NEAR(w.ship.GetHeading(), want < 0 ? want + 6.283185307 : want, 1e-9);
        }
    }
}

TEST_F(RunwayTest, TooFastWarningAtMostOnceEveryTwoSecondsAndResetEachLevel)
{
    RunwayWorld w;
    ASSERT_TRUE(w.ok);
    w.FlyUntil(ShipState::Flying);
    for (int i = 0; i < 40; ++i) {
        w.ship.RequestAfterburner();
        w.Step();
    }
    w.runway.Appear();
    // Counted after Appear, which adds a message of its own.
    const std::uint16_t base = w.messages.GetNumberObjects();
    // Places the aircraft where position and heading both allow a capture, leaving speed as the
    // only reason to refuse. It is repeated before each update so that the placement follows the
    // runway's current position.
    auto holdInZone = [&] {
        w.ship.SetX(w.runway.GetX() + 1.0);
        w.ship.SetY(w.runway.GetY() - 50.0);
        w.ship.SetHeading(0.0);
    };
    holdInZone();
    w.runway.Update();
    EXPECT_EQ(w.messages.GetNumberObjects(), base + 1);
    EXPECT_EQ(w.ship.GetState(), ShipState::Flying);
    const double first = w.runway.GetLastWarning();
    for (int i = 0; i < 200; ++i) { // 2.00 s later: still silent
        w.timer.Update();
        holdInZone();
        w.runway.Update();
    }
    EXPECT_EQ(w.messages.GetNumberObjects(), base + 1);
    // The 201st step brings the gap to 2.01 s. The interval must be strictly exceeded, so exactly
    // 2.00 s stays silent.
    w.timer.Update();
    holdInZone();
    w.runway.Update();
    EXPECT_EQ(w.messages.GetNumberObjects(), base + 2);
    EXPECT_GT(w.runway.GetLastWarning() - first, 2.0);

    w.runway.PlaceAtStart();
    EXPECT_DOUBLE_EQ(w.runway.GetLastWarning(), 0.0);
}

TEST_F(RunwayTest, LandingFromTheSouthRunsToLandedAndFromTheNorthEndsHeadingSouth)
{
    for (bool fromNorth : {false, true}) {
        RunwayWorld w;
        ASSERT_TRUE(w.ok);
        w.FlyUntil(ShipState::Flying);
        w.runway.Appear();
        w.ship.SetX(w.runway.GetX() + 1.0);
        w.ship.SetY(w.runway.GetY() + (fromNorth ? 50.0 : -50.0));
        w.ship.SetHeading(fromNorth ? 3.141592654 : 0.0);
        const ShipState approach = fromNorth ? ShipState::ApproachFromNorth : ShipState::ApproachFromSouth;
        const ShipState descent = fromNorth ? ShipState::DescentFromNorth : ShipState::DescentFromSouth;
        const ShipState braking = fromNorth ? ShipState::BrakingFromNorth : ShipState::BrakingFromSouth;
        w.Step();
        ASSERT_EQ(w.ship.GetState(), approach);
        w.FlyUntil(descent, 1000);
        ASSERT_EQ(w.ship.GetState(), descent);
        EXPECT_DOUBLE_EQ(w.ship.GetHeading(), fromNorth ? 3.141592654 : 0.0);
        // Read before braking starts, because both phase lengths depend on this speed and it has
        // dropped to zero by the end.
        const double v = w.ship.GetSpeed();
        int steps = 0;
        while (w.ship.GetState() == descent && steps < 10000) {
            w.Step();
            ++steps;
        }
        // Phases end on whole steps, so the tolerance allows two steps of 0.01 s plus a little for
        // rounding.
        EXPECT_NEAR(steps * 0.01, 150.0 / v, 0.0201);
        ASSERT_EQ(w.ship.GetState(), braking);
        EXPECT_DOUBLE_EQ(w.ship.GetAltitude(), 2.0);
        steps = 0;
        while (w.ship.GetState() == braking && steps < 10000) {
            w.Step();
            ++steps;
        }
        EXPECT_NEAR(steps * 0.01, 280.0 / v, 0.0201);
        EXPECT_DOUBLE_EQ(w.ship.GetSpeed(), 0.0);
        w.FlyUntil(ShipState::Landed, 300);
        EXPECT_EQ(w.ship.GetState(), ShipState::Landed);
    }
}

// From the runway end the aircraft passes, the descent covers 150 units and
// the braking 140, whatever its speed: 290 units in all, longer than the
// game's 256-unit deck, so there it stops some 34 units beyond the far end.
// It rolls out at altitude 2, drawn at 2 / 128 + 0.75 of its flying size.
TEST_F(RunwayTest, TheRollOutCoversTwoHundredAndNinetyUnitsAtAltitudeTwo)
{
    for (bool fromNorth : {false, true}) {
        RunwayWorld w;
        ASSERT_TRUE(w.ok);
        w.FlyUntil(ShipState::Flying);
        w.runway.Appear();
        w.ship.SetX(w.runway.GetX() + 1.0);
        w.ship.SetY(w.runway.GetY() + (fromNorth ? 50.0 : -50.0));
        w.ship.SetHeading(fromNorth ? 3.141592654 : 0.0);
        w.FlyUntil(fromNorth ? ShipState::DescentFromNorth : ShipState::DescentFromSouth, 1000);
        ASSERT_EQ(w.ship.GetState(), fromNorth ? ShipState::DescentFromNorth : ShipState::DescentFromSouth);
        const double v = w.ship.GetSpeed();
        const double end = w.ship.GetY();
        w.FlyUntil(ShipState::Landed, 10000);
        ASSERT_EQ(w.ship.GetState(), ShipState::Landed);
        // The arguments swap with the direction of travel so that the distance covered is positive
        // both ways: y grows when landing from the south and shrinks when landing from the north.
        const double covered = fromNorth ? WorldGeometry::WrappedDeltaY(w.ship.GetY(), end)
                                         : WorldGeometry::WrappedDeltaY(end, w.ship.GetY());
        // Within a step's travel at either phase change.
        EXPECT_NEAR(covered, 290.0, 2.0 * v * VideoTimer::StepTime)
            << (fromNorth ? "from the north" : "from the south");
        EXPECT_DOUBLE_EQ(w.ship.GetAltitude(), 2.0);
        EXPECT_DOUBLE_EQ(w.ship.GetDrawScale(), 0.765625);
    }
}

TEST_F(RunwayTest, InitializeRefusesEveryMissingCollaborator)
{
    RunwayWorld w;
    // A separate runway takes the failing calls, each with one pointer missing. The same object
    // must still accept a complete set afterwards, so a refusal may not leave it unusable.
    Runway r;
    EXPECT_FALSE(r.Initialize(nullptr, &w.ship, &w.timer, &w.runwayImage, &w.messages, 0, &w.sounds, &w.music));
    EXPECT_FALSE(r.Initialize(&w.general, nullptr, &w.timer, &w.runwayImage, &w.messages, 0, &w.sounds, &w.music));
    EXPECT_FALSE(r.Initialize(&w.general, &w.ship, nullptr, &w.runwayImage, &w.messages, 0, &w.sounds, &w.music));
    EXPECT_FALSE(r.Initialize(&w.general, &w.ship, &w.timer, nullptr, &w.messages, 0, &w.sounds, &w.music));
    EXPECT_FALSE(r.Initialize(&w.general, &w.ship, &w.timer, &w.runwayImage, nullptr, 0, &w.sounds, &w.music));
    EXPECT_FALSE(r.Initialize(&w.general, &w.ship, &w.timer, &w.runwayImage, &w.messages, 0, nullptr, &w.music));
    EXPECT_FALSE(r.Initialize(&w.general, &w.ship, &w.timer, &w.runwayImage, &w.messages, 0, &w.sounds, nullptr));
    EXPECT_TRUE(r.Initialize(&w.general, &w.ship, &w.timer, &w.runwayImage, &w.messages, 0, &w.sounds, &w.music));
    // Initializing alone leaves the runway out of play; PlaceAtStart or Appear brings it in.
    EXPECT_EQ(r.GetState(), 3);
    EXPECT_FALSE(r.IsRunwayActive());
}

} // namespace
