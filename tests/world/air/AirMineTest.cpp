/*
 * Drives an AirMineList inside a built test world and checks the three kinds of air mine: 0
 * floats, 1 bounces and 2 zips in dashes. The fixture loads one sheet for each kind and
 * initializes the list. Tests then start mines and advance them with Step, which moves the clock,
 * empties the collision grid and updates the list. Mines take their random values from the shared
 * sequence, so several tests count draws or replay them from a saved seed.
 */
#include "world/air/AirMineList.h"

#include "game/General.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"
#include "support/DrawRecorder.h"
#include "support/PlatformState.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/air/EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

class AirMineFixture : public worldtest::EnemyWorldTest {
protected:
    // BuildWorld may return false only when it has marked the test as skipped; otherwise the
    // assertion fails. Either way nothing below runs without a world.
    void SetUp() override
    {
        if (!BuildWorld(2024, 1, 20)) {
            ASSERT_TRUE(IsSkipped()) << "the world could not be built";
            return;
        }
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_images[static_cast<std::size_t>(k)], 11000 + k, 16, 16, 8));
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_glowImage, 11003, 24, 24, 1));
        m_mines.BindView(m_view);
        ASSERT_TRUE(m_mines.Allocate(AirMineList::kCapacity));
        ASSERT_TRUE(Init());
    }

    // Kept apart from SetUp so that a test can change the level or difficulty and initialize the
    // list again.
    bool Init()
    {
        return m_mines.Initialize(&m_general, &m_ship, &m_timer, m_images.data(), &m_glowImage, &m_particles,
                                  &m_grid);
    }

    // The clock moves first so that the mines see the new time. The grid is emptied before the
    // update because the mines enter themselves during it; without that, entries of the previous
    // step would remain.
    void Step()
    {
        m_timer.Update();
        m_grid.Clear();
        m_mines.Update();
    }

    // StartAirMine reports only success, so the new mine is looked up as the last active one in
    // list order. That holds as long as new mines join at the end.
    AirMine& Started(std::int32_t kind)
    {
        EXPECT_TRUE(m_mines.StartAirMine(kind));
        AirMine* last = nullptr;
        for (std::uint16_t i = 0; i < m_mines.GetNumberObjects(); ++i)
            if (m_mines.GetObject(i)->IsActive())
                last = m_mines.GetObject(i);
        return *last;
    }

    std::array<SpriteImage, 3> m_images;
    SpriteImage m_glowImage;
    AirMineList m_mines;
};

TEST_F(AirMineFixture, TheLevelsMinesStartFloatersFirstWithTheirDraws)
{
    ASSERT_GT(m_mines.GetTotal(), 0);
    DrawRecorder draws;
    ASSERT_TRUE(m_mines.StartAirMines());
    const int floaters = m_mines.GetCount(0);
    const int bouncers = m_mines.GetCount(1);
    const int zippers = m_mines.GetCount(2);
    // A floater takes seven draws, and the other two kinds take one more each. Two floaters, one
    // bouncer and one zipper would make 14 + 16 = 30.
    EXPECT_EQ(draws.Count(), 7 * floaters + 8 * (bouncers + zippers));
    ASSERT_EQ(m_mines.GetNumberObjects(), floaters + bouncers + zippers);
    for (int i = 0; i < m_mines.GetNumberObjects(); ++i) {
        // Kinds occupy consecutive index ranges: with 2 floaters and 3 bouncers, indices 0 and 1
        // are kind 0, 2 to 4 are kind 1 and the rest kind 2.
        const std::int32_t expected = i < floaters ? 0 : (i < floaters + bouncers ? 1 : 2);
        EXPECT_EQ(m_mines.GetObject(static_cast<std::uint16_t>(i))->GetType(), expected) << i;
    }
}

TEST_F(AirMineFixture, SpeedsLieInTheirKindsBounds)
{
    for (int i = 0; i < 20; ++i) {
        const AirMine& f = Started(0);
        EXPECT_GE(f.GetMineSpeed(), 40.0);
        EXPECT_LT(f.GetMineSpeed(), 80.0);
        const AirMine& b = Started(1);
        EXPECT_GE(b.GetMineSpeed(), 100.0);
        EXPECT_LT(b.GetMineSpeed(), 150.0);
        const AirMine& z = Started(2);
        // A zipper starts at rest, so its drawn speed shows up as the top speed of the coming
        // dash.
        EXPECT_EQ(z.GetMineSpeed(), 0.0);
        EXPECT_GE(z.GetTopSpeed(), 200.0);
        EXPECT_LT(z.GetTopSpeed(), 250.0);
    }
}

TEST_F(AirMineFixture, ABouncerTurnsBetweenTwentyAndSixtyDegrees)
{
    AirMine& b = Started(1);
    // The first wait counts from the start.
    EXPECT_GE(b.GetNextTurn() - m_timer.GetCurrentTime(), 1.0);
    EXPECT_LT(b.GetNextTurn() - m_timer.GetCurrentTime(), 3.0);
    int turns = 0;
    double heading = b.GetMineHeading();
    double nextTurn = b.GetNextTurn();
    for (int i = 0; i < 3000; ++i) {
        Step();
        // A changed turn time is the sign of a turn, because each turn sets the time of the next
        // one.
        if (b.GetNextTurn() != nextTurn) {
            ++turns;
            const double d = WorldGeometry::AngleDifference(b.GetMineHeading(), heading);
            // The bounds are 20 and 60 degrees in radians, with a little room for rounding.
            EXPECT_GE(d, 0.3490658504 - 1e-9);
            EXPECT_LE(d, 1.0471975512 + 1e-9);
            EXPECT_GE(b.GetNextTurn() - m_timer.GetCurrentTime(), 1.0 - 1e-9);
            EXPECT_LT(b.GetNextTurn() - m_timer.GetCurrentTime(), 3.0);
            heading = b.GetMineHeading();
            nextTurn = b.GetNextTurn();
        }
    }
    // The loop covers 30 seconds in steps of 0.01, and no wait reaches 3 seconds, so ten turns fit
    // even at the slowest pace.
    EXPECT_GE(turns, 10);
}

// A bouncer started part way into the level waits the drawn time from its
// start, its last draw of the start, and turns on the first step past it.
TEST_F(AirMineFixture, ABouncersFirstTurnComesOnTheFirstStepPastItsWaitFromItsStart)
{
    // Moves the clock away from its starting value, so that a wait wrongly counted from the
    // level's start would be noticed.
    for (int i = 0; i < 37; ++i)
        Step();
    const double start = m_timer.GetCurrentTime();
    // The seed is saved on both sides of the start. Replaying the draws from the first must end on
    // the second.
    const std::int32_t seed = Random::GetSharedSeed();
    AirMine& b = Started(1);
    const std::int32_t after = Random::GetSharedSeed();
    // The start's draws again: the place, heading, start frame, spin sign
    // and rate and speed, then the wait.
    Random::SetSharedSeed(seed);
    Random::RandomRange(-1024.0, 1024.0);
    Random::RandomRange(-1024.0, 1024.0);
    Random::RandomUpTo(6.283185307);
    Random::RandomUpTo(static_cast<double>(m_images[1].GetNumberFrames()));
    Random::RandomSign();
    Random::RandomRange(12.0, 24.0);
    Random::RandomRange(100.0, 150.0);
    const double wait = Random::RandomRange(1.0, 3.0);
    // Equal seeds show that the replay used up the same draws, so the last value really is the
    // mine's wait and not a neighbouring draw.
    ASSERT_EQ(Random::GetSharedSeed(), after);
    EXPECT_DOUBLE_EQ(b.GetNextTurn(), start + wait);

    // The step at which the clock first passes the turn time.
    int expected = 0;
    // Adds the step time repeatedly, as the clock advances, instead of dividing, so that rounding
    // builds up alike. The comparison is strict: a wait of 1.234 seconds from time zero ends on
    // step 124, at 1.24.
    for (double t = start; !(t > b.GetNextTurn());) {
        t = t + VideoTimer::StepTime;
        ++expected;
    }
    const double heading = b.GetMineHeading();
    int turned = 0;
    // 400 steps are 4 seconds, longer than the longest wait, so the loop ends without a turn only
    // if none came.
    for (int i = 1; i <= 400 && turned == 0; ++i) {
        Step();
        if (b.GetMineHeading() != heading)
            turned = i;
    }
    EXPECT_EQ(turned, expected);
}

TEST_F(AirMineFixture, AZipperDashesItsDrawnDistanceAndPicksANewHeadingAtRest)
{
    AirMine& z = Started(2);
    // The dash length is v^2 / a: half of it speeding up, half braking.
    double dash = z.GetTopSpeed() * z.GetTopSpeed() / z.GetAcceleration();
    // With a top speed of 200 and an acceleration of 300 the dash is 40000 / 300, about 133 units.
    EXPECT_GE(dash, 100.0);
    EXPECT_LT(dash, 200.0);
    double x0 = z.GetMineX(), y0 = z.GetMineY();
    double heading = z.GetMineHeading();
    int dashes = 0;
    for (int i = 0; i < 2000 && dashes < 3; ++i) {
        // Read before the step, since the step that ends a dash also sets the values of the next.
        const double top = z.GetTopSpeed();
        Step();
        EXPECT_LE(z.GetMineSpeed(), top + 1e-9);
        // The heading changes only at rest between dashes, so a change marks the end of one and
        // the mine's position is its end point. The distance is wrapped because a dash may cross
        // the world's edge.
        if (z.GetMineHeading() != heading) {
            const double covered =
                std::sqrt(WorldGeometry::WrappedDistanceSquared(x0, y0, z.GetMineX(), z.GetMineY()));
            // Speed changes in whole steps, so the distance covered differs a little from the
            // exact formula.
            EXPECT_NEAR(covered, dash, dash * 0.06);
            EXPECT_EQ(z.GetMineSpeed(), 0.0);
            dash = z.GetTopSpeed() * z.GetTopSpeed() / z.GetAcceleration();
            x0 = z.GetMineX();
            y0 = z.GetMineY();
            heading = z.GetMineHeading();
            ++dashes;
        }
    }
    EXPECT_EQ(dashes, 3);
}

TEST_F(AirMineFixture, TheGlowRunsFromFullToFortyPercentAndBackInSixTenthsOfASecond)
{
    AirMine& f = Started(0);
    EXPECT_DOUBLE_EQ(f.GetGlowAmount(), 1.0);
    // 2 per second: 0.3 s down to 0.4, 0.3 s back up.
    int lowAt = -1;
    int highAt = -1;
    for (int i = 1; i <= 80 && highAt < 0; ++i) {
        Step();
        EXPECT_GE(f.GetGlowAmount(), 0.4 - 1e-12);
        EXPECT_LE(f.GetGlowAmount(), 1.0 + 1e-12);
        if (lowAt < 0 && f.GetGlowAmount() <= 0.4 + 1e-9)
            lowAt = i;
        // The glow begins at full, so a high value counts only once the low point has been seen.
        if (lowAt > 0 && f.GetGlowAmount() >= 1.0 - 1e-9)
            highAt = i;
    }
    // The glow moves 0.02 per step, so the 0.6 between the ends takes 30 steps each way; the
    // margins allow for the step on which it turns.
    EXPECT_NEAR(lowAt, 31, 1);
    EXPECT_NEAR(highAt, 61, 2);
}

TEST_F(AirMineFixture, AppearsInLevelOnTheFirstLevelOfEachKind)
{
    for (int difficulty = 0; difficulty < 5; ++difficulty) {
        m_general.SetDifficulty(difficulty);
        for (int level = 0; level < 30; ++level) {
            m_general.SetLevel(level);
            // The list is initialized again for each combination before it is asked about the
            // level.
            ASSERT_TRUE(Init());
            // True on the introducing level alone, not on later ones: level index 20 has mines,
            // yet no kind is reported there.
            EXPECT_EQ(m_mines.AppearsInLevel(0), level == 5) << difficulty << " " << level;
            EXPECT_EQ(m_mines.AppearsInLevel(1), level == 9) << difficulty << " " << level;
            EXPECT_EQ(m_mines.AppearsInLevel(2), level == 14) << difficulty << " " << level;
            EXPECT_FALSE(m_mines.AppearsInLevel(3));
            EXPECT_FALSE(m_mines.AppearsInLevel(-1));
            if (level < 5) {
                EXPECT_EQ(m_mines.GetTotal(), 0);
            }
        }
    }
}

TEST_F(AirMineFixture, BadKindsStartNothingAndDrawNothing)
{
    // -1 and 3 lie just outside the valid range 0 to 2. Refusal must come before any draw, or a
    // bad call would shift the shared sequence.
    for (std::int32_t kind : {-1, 3, 99}) {
        DrawRecorder draws;
        EXPECT_FALSE(m_mines.StartAirMine(kind));
        EXPECT_EQ(draws.Count(), 0);
        EXPECT_EQ(m_mines.GetNumberObjects(), 0);
    }
}

TEST_F(AirMineFixture, AKilledMineLeavesTheGridAndReportsStateOne)
{
    AirMine& f = Started(0);
    Step();
    EXPECT_GT(m_grid.GetUsedEntries(), 0);
    EXPECT_EQ(f.GetState(), 0);
    f.Kill();
    // Kill changes the state at once, but the mine leaves the list and the grid at the next step.
    // The state is therefore read before that step.
    EXPECT_EQ(f.GetState(), 1);
    Step();
    EXPECT_EQ(m_grid.GetUsedEntries(), 0);
    EXPECT_EQ(m_mines.GetNumberObjects(), 0);
}

TEST_F(AirMineFixture, StepsMakeNoDrawsButTheBouncersAndZippersOwn)
{
    // Floaters alone are used, because bouncers draw at their turns and zippers between dashes.
    Started(0);
    Started(0);
    DrawRecorder draws;
    for (int i = 0; i < 500; ++i) {
        Step();
        m_mines.DrawShadow();
        m_mines.Draw();
    }
    EXPECT_EQ(draws.Count(), 0);
}

TEST_F(AirMineFixture, RamDamageIsThreeQuartersOfTheAircraftsShields)
{
    EXPECT_DOUBLE_EQ(m_mines.GetRamDamage(), 0.75 * m_ship.GetMaxShields());
}

} // namespace
