/*
 * Drives a tanker over an aircraft through its whole visit: called by low fuel, wandering,
 * docking, refuelling, undocking and leaving. The fixture brings a real ship into flight on a
 * fixed-step clock, and from then on a step advances the clock, the messages and the tanker while
 * the ship holds still. Tests therefore steer the ship by writing its fuel, heading or state
 * between steps. Outcomes are read from the tanker's state, the ship's controls, the active
 * messages and the recorded speech requests, all of which share the fixture's objects.
 */
#include "world/player/Tanker.h"

#include "game/General.h"
#include "game/MessageTable.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"
#include "media/TextRenderer.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "support/DrawRecorder.h"
#include "world/combat/Collisions.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"

#include "support/ShipStatePrint.h"
#include "world/player/ShipState.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Radians in one degree, so that the docking cases can be written as 29 and 31 degrees.
constexpr double kDegree = 3.141592654 / 180.0;

// The tanker over an aircraft in flight, with a message table whose text i
// reads "text i" and a co-pilot that notes what it is asked to say.
class TankerFixture : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed the tests move
    // Also called by hand at the top of each round in tests that loop over cases, so it must put
    // every object back to its start on the same instances. Collaborators come before their users:
    // the text table is filled before the message list gets it, and the ship is ready before the
    // particles and the tanker.
    void SetUp() override
    {
        // A fixed seed makes the random draws, such as the tanker's heading when called, repeat
        // from run to run.
        Random::SetSharedSeed(1357);
        m_said.clear();
        m_timer.Init(VideoTimer::FixedStep);
        m_general.SetDifficulty(1);
        m_general.SetLevel(0);
        std::memset(m_table, 0, sizeof m_table);
        for (int i = 0; i < kMessageCount; ++i)
            std::snprintf(m_table[i], kMessageLength, "text %d", i);
        ASSERT_TRUE(m_messages.Allocate(20));
        ASSERT_TRUE(m_messages.Initialize(&m_timer, &m_renderer, &m_table));
        ASSERT_TRUE(m_ship.Initialize(&m_general, &m_timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window));
        ASSERT_TRUE(m_particles.Allocate(ParticleList::kCapacity));
        ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, m_particleImages.data()));
        m_speech.owner = &m_said;
        // The lambda captures nothing and reaches the vector through its first argument, so owner
        // must stay a pointer to a std::vector<int> or the cast breaks. It returns true for every
        // request.
        m_speech.say = [](void* said, int type, double) {
            static_cast<std::vector<int>*>(said)->push_back(type);
            return true;
        };
        ASSERT_TRUE(Init());
        // Runs the ship alone until it flies; the tanker is not updated and stays uncalled. The
        // cap of 100000 steps, 1000 s of game time, turns a ship that never takes off into a
        // failed assertion instead of a hang.
        for (int i = 0; i < 100000 && m_ship.GetState() != ShipState::Flying; ++i) {
            m_timer.Update();
            m_ship.Update();
        }
        ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    }

    bool Init()
    {
        return m_tanker.Initialize(&m_general, &m_ship, &m_timer, &m_tankerImage, &m_circleImage, &m_particles,
                                   &m_messages, 0, &m_sounds, &m_speech);
    }

    // One step of the tanker alone: the aircraft holds still.
    void Step(int n = 1)
    {
        // The clock moves first so that both updates see the new time. Messages are updated before
        // the tanker, so one posted by the tanker in this step gets its first update in the next.
        for (int i = 0; i < n; ++i) {
            m_timer.Update();
            m_messages.Update();
            m_tanker.Update();
        }
    }

    // Counts active messages whose whole text matches, so index 2 does not also count "text 24".
    // Inactive nodes still in the list are skipped.
    int Shown(int index) const
    {
        const std::string text = "text " + std::to_string(index);
        int n = 0;
        for (auto* node = m_messages.GetHead(); node; node = node->next)
            n += node->element.IsActive() && text == node->element.GetText() ? 1 : 0;
        return n;
    }
    // Counts every request of this type since the last SetUp; reading does not clear the record.
    int Said(int type) const
    {
        int n = 0;
        for (int t : m_said)
            n += t == type ? 1 : 0;
        return n;
    }

    // Calls the tanker, then puts it so that after its next move the capture
    // point lies `miss` units to the side of the aircraft, the aircraft
    // turned `off` from the tanker's heading.
    void Approach(double off, double miss = 14.0)
    {
        // Fuel of 24 lies below the limit of 25, so the single step that follows calls the tanker.
        // A test that wants another fuel level must set it after Approach.
        m_ship.SetFuel(24.0);
        Step();
        ASSERT_EQ(m_tanker.GetState(), Tanker::Wandering);
        const double h = 1.0;
        m_ship.SetHeading(h + off);
        // The tanker moves speed * 0.01 along its heading in the next step, so the distance ahead
        // is shortened by that travel and the capture point arrives beside the ship.
        const double along = m_tanker.GetCaptureDistance() - m_tanker.GetTankerSpeed() * 0.01;
        // Heading 0 points along +y and grows clockwise: (sin h, cos h) is forward and (cos h,
        // -sin h) is to the right. A positive miss thus puts the tanker's line to the right of the
        // ship.
        const double x = m_ship.GetX() + std::cos(h) * miss + std::sin(h) * along;
        const double y = m_ship.GetY() - std::sin(h) * miss + std::cos(h) * along;
        // Placing comes last because the calling step above chooses a heading of its own, which
        // this overwrites.
        m_tanker.Place(x, y, h);
    }

    VideoTimer m_timer;
    General m_general;
    MessageTexts m_table;
    TextRenderer m_renderer;
    MessageList m_messages;
    std::array<SpriteImage, 4> m_shipImages;
    SpriteImage m_sphere;
    Collisions m_grid;
    CWindow m_window;
    PlayerShip m_ship;
    std::array<SpriteImage, ParticleList::kImageSets> m_particleImages;
    ParticleList m_particles;
    SpriteImage m_tankerImage;
    SpriteImage m_circleImage;
    SoundEffects m_sounds;
    std::vector<int> m_said;
    SpeechRequests m_speech;
    // Declared last and so destroyed first, while the objects whose addresses it was given still
    // exist.
    Tanker m_tanker;
};

// Follows the fuel limits downwards, then back up. Each warning must appear once even though the
// fuel stays under its limit for ten steps.
TEST_F(TankerFixture, LowFuelCallsItAndItWarnsTwiceOnce)
{
    // The limit is strict: exactly 25.0 does not call the tanker, 24.99 does.
    m_ship.SetFuel(25.0);
    Step();
    EXPECT_EQ(m_tanker.GetState(), Tanker::Absent);

    m_ship.SetFuel(24.99);
    // Created after the first step, so it counts the random draws of the calling step alone.
    DrawRecorder draws;
    Step();
    EXPECT_EQ(draws.Count(), 4); // the heading, then next turn, sign and rate
    EXPECT_EQ(m_tanker.GetState(), Tanker::Wandering);
    EXPECT_EQ(Shown(24), 1);
    EXPECT_EQ(Said(11), 1);
    EXPECT_NEAR(m_tanker.GetTankerSpeed(), 0.7 * m_ship.GetSpeed(), 1e-12);

    m_ship.SetFuel(17.0);
    Step(10);
    m_ship.SetFuel(9.0);
    Step(10);
    EXPECT_EQ(Shown(30), 1);
    EXPECT_EQ(Shown(31), 1);
    // Both warnings are spoken with the same type, hence two requests for two different texts.
    EXPECT_EQ(Said(2), 2);

    // 200 units ahead the tanker is out of docking reach yet well inside the 480 units at which a
    // leaving tanker disappears, so the Leaving state can be seen.
    m_tanker.Place(m_ship.GetX(), m_ship.GetY() + 200.0, 0.0);
    m_ship.SetFuel(80.0);
    Step();
    EXPECT_EQ(m_tanker.GetState(), Tanker::Leaving);
}

TEST_F(TankerFixture, DocksFromBehindAlignedAndWithoutAfterburner)
{
    struct Case {
        double off;
        int burnerSteps;
        bool docks;
    };
    // The angle limit lies between 29 and 31 degrees on either side. The last case repeats a good
    // angle with the afterburner lit, so that the burner alone decides.
    for (const Case& c : {Case{29.0, 0, true}, Case{-29.0, 0, true}, Case{31.0, 0, false}, Case{29.0, 2, false}}) {
        SetUp();
        // Read after SetUp, so the later check compares with this round's starting count.
        const int used = m_general.GetTankersUsed();
        // The ship is updated here by hand, since Step leaves it alone and the request would
        // otherwise not take effect.
        for (int i = 0; i < c.burnerSteps; ++i) {
            m_ship.RequestAfterburner();
            m_timer.Update();
            m_ship.Update();
        }
        Approach(c.off * kDegree);
        Step();
        EXPECT_EQ(m_tanker.GetState() == Tanker::Docked, c.docks) << c.off << " " << c.burnerSteps;
        // The flag is up in the very step of the refusal, and five more steps must not post the
        // message again.
        if (c.burnerSteps > 0) {
            EXPECT_TRUE(m_tanker.IsTooFastShown());
            Step(5);
            EXPECT_EQ(Shown(25), 1);
        }
        if (c.docks) {
            EXPECT_TRUE(m_general.IsTankerUsed());
            EXPECT_EQ(m_general.GetTankersUsed(), used + 1);
            EXPECT_FALSE(m_ship.AreControlsEnabled());
            // Docking turns the ship to the tanker's heading at once, even from 29 degrees off.
            EXPECT_DOUBLE_EQ(m_ship.GetHeading(), m_tanker.GetTankerHeading());
            EXPECT_EQ(Said(9), 1);
        }
    }
}

// Timing in steps: one to dock, 100 that still pull, and one more that ends the pull, 102 in all.
TEST_F(TankerFixture, PullsInForASecondThenRefuelsAtFivePerSecondUntilFull)
{
    Approach(10.0 * kDegree);
    m_ship.SetFuel(20.0);
    Step();
    ASSERT_EQ(m_tanker.GetState(), Tanker::Docked);
    Step(100);
    EXPECT_TRUE(m_tanker.IsPulling());
    Step();
    EXPECT_FALSE(m_tanker.IsPulling());
    EXPECT_TRUE(m_ship.AreControlsEnabled());
    // The aircraft sits exactly on the capture point.
    const double h = m_tanker.GetTankerHeading();
    // The point was taken before the tanker's move of this step.
    const double back = m_tanker.GetCaptureDistance() + m_ship.GetSpeed() * 0.01;
    EXPECT_NEAR(m_ship.GetX(), WorldGeometry::Fold(m_tanker.GetTankerX() - TrigTable::Sin(h) * back), 1e-6);
    EXPECT_NEAR(m_ship.GetY(), WorldGeometry::Fold(m_tanker.GetTankerY() - TrigTable::Cos(h) * back), 1e-6);
    // Fuel flows from the docking step on, also during the pull: 102 steps * 0.01 s * 5 = 5.1, so
    // 20 becomes 25.1.
    EXPECT_NEAR(m_ship.GetFuel(), 20.0 + 5.0 * 1.02, 1e-6);

    int steps = 0;
    while (m_tanker.GetState() == Tanker::Docked && steps < 5000) {
        Step();
        ++steps;
    }
    // The remaining 74.9 units take 14.98 s, about 1498 steps; the tolerance allows two steps of
    // rounding.
    EXPECT_NEAR(steps * 0.01, (100.0 - 25.1) / 5.0, 0.02);
    // It left, and with the aircraft held still it was already far enough
    // off to vanish in the same step.
    EXPECT_NE(m_tanker.GetState(), Tanker::Docked);
    // Exact equality: the last portion is cut off at a full tank and does not overshoot.
    EXPECT_DOUBLE_EQ(m_ship.GetFuel(), 100.0);
    EXPECT_EQ(Shown(23), 1);
    EXPECT_EQ(Said(10), 1);
}

TEST_F(TankerFixture, TheSmallestSteerUndocks)
{
    // Fuel decides what follows an undocking: at 49 the tanker stays and wanders, at 50 it leaves.
    for (double fuel : {49.0, 50.0}) {
        SetUp();
        Approach(0.0);
        Step(102);
        ASSERT_EQ(m_tanker.GetState(), Tanker::Docked);
        ASSERT_FALSE(m_tanker.IsPulling());
        // One step of refuelling adds 5 * 0.01 = 0.05, so the fuel starts that much below the
        // value under test.
        m_ship.SetFuel(fuel - 0.05);
        m_ship.SetHeading(m_tanker.GetTankerHeading() + 2e-6);
        Step();
        EXPECT_EQ(Shown(22), 1);
        EXPECT_TRUE(m_ship.IsThrustEnabled());
        if (fuel < 50.0) {
            EXPECT_EQ(m_tanker.GetState(), Tanker::Wandering);
            EXPECT_FALSE(m_tanker.IsArmed());
            // The tanker arms again after about one second. Checking at 99 and 101 steps leaves
            // out step 100, where clock rounding could go either way.
            Step(99);
            EXPECT_FALSE(m_tanker.IsArmed());
            Step(2);
            EXPECT_TRUE(m_tanker.IsArmed());
        } else {
            EXPECT_EQ(m_tanker.GetState(), Tanker::Leaving);
        }
    }
}

TEST_F(TankerFixture, LeavingItAcceleratesAndIsGonePastFourHundredAndEightyUnits)
{
    m_ship.SetFuel(24.0);
    Step();
    m_tanker.Place(m_ship.GetX(), m_ship.GetY(), 0.0);
    m_ship.SetFuel(80.0);
    Step();
    ASSERT_EQ(m_tanker.GetState(), Tanker::Leaving);
    // Read once it is already leaving, so the 100 steps below measure one second of acceleration:
    // 25 units per second, within about one step's gain.
    const double start = m_tanker.GetTankerSpeed();
    Step(100);
    EXPECT_NEAR(m_tanker.GetTankerSpeed(), start + 25.0, 0.3);
    // One second holds 25 bursts of four, about 100 particles. Step does not update the particle
    // list, so none of them run out meanwhile.
    EXPECT_GT(m_particles.GetNumberObjects(), 80); // four engines every 0.04 s
    double last = 0.0;
    for (int i = 0; i < 5000 && m_tanker.GetState() == Tanker::Leaving; ++i) {
        // Measured before the step, so after the loop it holds the last distance at which the
        // tanker was still there. It is squared: 480 * 480 = 230400.
        last = WorldGeometry::WrappedDistanceSquared(m_tanker.GetTankerX(), m_tanker.GetTankerY(), m_ship.GetX(),
                                                     m_ship.GetY());
        Step();
    }
    EXPECT_EQ(m_tanker.GetState(), Tanker::Absent);
    EXPECT_LE(last, 230400.0);
}

TEST_F(TankerFixture, AnAircraftOutOfControlIsNeitherTakenInNorGivenThrust)
{
    // A landing aircraft flying through the capture point is left alone.
    m_ship.SetLandingState(ShipState::ApproachFromSouth);
    ASSERT_EQ(m_ship.GetState(), ShipState::ApproachFromSouth);
    // Low fuel still calls the tanker for a landing ship; what must fail is the docking, although
    // the ship is perfectly aligned.
    Approach(0.0);
    Step();
    EXPECT_EQ(m_tanker.GetState(), Tanker::Wandering);
    EXPECT_EQ(m_general.GetTankersUsed(), 0);
}

TEST_F(TankerFixture, LosingTheAircraftDuringThePullInEndsThePull)
{
    Approach(0.0);
    Step();
    ASSERT_TRUE(m_tanker.IsPulling());
    ASSERT_FALSE(m_ship.IsThrustEnabled());
    m_ship.SetLandingState(ShipState::ApproachFromSouth); // the aircraft leaves flight
    Step();
    EXPECT_EQ(m_tanker.GetState(), Tanker::Leaving);
    EXPECT_FALSE(m_tanker.IsPulling());
    // Ten further steps make sure that thrust is not handed back late, after the state change
    // itself.
    Step(10);
    EXPECT_FALSE(m_ship.IsThrustEnabled()); // the leaving tanker gives no thrust back
    EXPECT_EQ(m_tanker.GetCircleFrameShown(), -1);
}

// Leaves out the first, a middle and the last pointer in turn. A refused tanker must stay
// uninitialized, and updating it must do nothing.
TEST_F(TankerFixture, InitializeRefusesEachMissingCollaborator)
{
    Tanker t;
    EXPECT_FALSE(t.Initialize(nullptr, &m_ship, &m_timer, &m_tankerImage, &m_circleImage, &m_particles, &m_messages,
                              0, &m_sounds, &m_speech));
    EXPECT_FALSE(t.Initialize(&m_general, &m_ship, &m_timer, nullptr, &m_circleImage, &m_particles, &m_messages, 0,
                              &m_sounds, &m_speech));
    EXPECT_FALSE(t.Initialize(&m_general, &m_ship, &m_timer, &m_tankerImage, &m_circleImage, &m_particles,
                              &m_messages, 0, &m_sounds, nullptr));
    EXPECT_FALSE(t.IsInitialized());
    t.Update(); // nothing happens
    EXPECT_EQ(t.GetState(), Tanker::Absent);
}

} // namespace
