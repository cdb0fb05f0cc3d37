/*
 * Throws the player's parachute from the ship and follows it until it lands. Start takes its place
 * from the ship and its direction from the shared random sequence, and Update then moves it by the
 * fixed-step clock. The splash and spark spawners are replaced by functions that store their
 * arguments in two global lists, so the landing effects can be checked without real pools.
 */
#include "platform/CWindow.h"
#include "world/player/PlayerParachute.h"

#include "game/General.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One call of the splash hook, with its arguments in order but without the pool.
struct SplashCall {
    int count;
    double x, y, w, h, first, last;
};
struct SparkCall {
    int kind, count;
    double x, y, altitude;
};
// Global because the hooks are plain functions with no object to write to; SetUp empties both
// lists so that tests do not see each other's calls.
std::vector<SplashCall> g_splashes;
std::vector<SparkCall> g_sparks;

void RecordSplashes(SplashList*, std::int32_t count, double x, double y, double w, double h,
                    double first, double last)
{
    g_splashes.push_back({count, x, y, w, h, first, last});
}

void RecordSparks(SparkList*, std::int32_t kind, std::int32_t count, double x, double y,
                  double altitude)
{
    g_sparks.push_back({kind, count, x, y, altitude});
}

// The pools are only handed on to the spawner hooks, never touched here.
SplashList* const kSplashes = reinterpret_cast<SplashList*>(0x10);
SparkList* const kSparks = reinterpret_cast<SparkList*>(0x20);

class PlayerParachuteFixture : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed goes back as it was
    void SetUp() override
    {
        Random::SetSharedSeed(4242);
        g_splashes.clear();
        g_sparks.clear();
        // The hooks have to be in place before a chute can land, because the pool pointers below
        // are made-up addresses that must not be followed.
        m_chute.SetEffectSpawners(&RecordSplashes, &RecordSparks);
        m_timer.Init(VideoTimer::FixedStep);
        ASSERT_TRUE(m_ship.Initialize(&m_general, &m_timer, m_shipImages, &m_sphere, &m_collisions, &m_window));
        ASSERT_TRUE(m_chute.Initialize(&m_general, &m_ship, &m_timer, &m_image, kSplashes,
                                       &m_particles, kSparks, 0, &m_sounds));
    }

    // The ship is not updated, so it stays where the test put it.
    void Step()
    {
        m_timer.Update();
        m_chute.Update();
    }

    VideoTimer m_timer;
    General m_general;
    SpriteImage m_shipImages[4];
    SpriteImage m_sphere;
    SpriteImage m_image;
    Collisions m_collisions;
    CWindow m_window;
    PlayerShip m_ship;
    ParticleList m_particles;
    SoundEffects m_sounds;
    PlayerParachute m_chute;
};

TEST_F(PlayerParachuteFixture, ThrownTowardsMinusXAndMinusYWithTwoDrawsThenDriftsBack)
{
    for (double heading : {0.0, 1.5, 3.0, 4.5}) {
        m_ship.SetHeading(heading);
        const std::uint32_t before = static_cast<std::uint32_t>(Random::GetSharedSeed());
        m_chute.Start();
        // Each Start takes exactly two numbers from the shared sequence; one more or fewer would
        // shift everything drawn after it.
        EXPECT_EQ(static_cast<std::uint32_t>(Random::GetSharedSeed()),
                  Random::Step(Random::Step(before)));
        ASSERT_TRUE(m_chute.IsActive());
        // Holds for all four ship headings: the direction of the throw does not follow the ship.
        EXPECT_LE(m_chute.GetVelocityX(), 0.0);
        EXPECT_LE(m_chute.GetVelocityY(), 0.0);
        EXPECT_NEAR(std::hypot(m_chute.GetVelocityX(), m_chute.GetVelocityY()), 250.0, 0.01);
        // The climb speed is about 49.7, the sine of 0.2 times the speed of 250.
        EXPECT_NEAR(m_chute.GetClimbSpeed(), std::sin(0.2) * 250.0, 0.05);
        EXPECT_DOUBLE_EQ(m_chute.GetParachuteAltitude(), 32.0);
    }
    // 400 steps are 4 s, short of the landing at about 4.8 s, so the chute is still drifting when
    // the signs are checked.
    for (int i = 0; i < 400; ++i)
        Step();
    EXPECT_GT(m_chute.GetVelocityX(), 0.0);
    EXPECT_GT(m_chute.GetVelocityY(), 0.0);
}

TEST_F(PlayerParachuteFixture, ClimbsToAbout55AndLandsAfterAbout4Point8SecondsOnce)
{
    m_chute.Start();
    double highest = 0.0;
    int steps = 0;
    while (m_chute.IsActive() && steps < 2000) {
        Step();
        ++steps;
        highest = std::max(highest, m_chute.GetParachuteAltitude());
        // The splash may only come in the step that ends the flight, not before it.
        EXPECT_TRUE(g_splashes.empty() || !m_chute.IsActive());
    }
    // 49.67 squared over 96 is 25.7, which added to the starting height of 32 gives 57.7.
    EXPECT_NEAR(highest, 32.0 + std::pow(std::sin(0.2) * 250.0, 2) / 96.0, 0.5); // about 57
    EXPECT_NEAR(steps * 0.01, 4.8, 0.1);
    ASSERT_EQ(g_splashes.size(), 1u);
    EXPECT_EQ(g_splashes[0].count, 15);
    EXPECT_DOUBLE_EQ(g_splashes[0].w, 24.0);
    EXPECT_DOUBLE_EQ(g_splashes[0].h, 24.0);
    EXPECT_DOUBLE_EQ(g_splashes[0].first, 0.2);
    EXPECT_DOUBLE_EQ(g_splashes[0].last, 1.2);
    EXPECT_DOUBLE_EQ(g_splashes[0].x, m_chute.GetX());
    ASSERT_EQ(g_sparks.size(), 3u);
    // One call for each of these kinds, in this order.
    const int kinds[3] = {0, 11, 12};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_sparks[i].kind, kinds[i]);
        EXPECT_EQ(g_sparks[i].count, 10);
        EXPECT_DOUBLE_EQ(g_sparks[i].altitude, 32.0);
    }
    // Updating a landed chute for another 5 s must not repeat its effects.
    for (int i = 0; i < 500; ++i)
        Step();
    EXPECT_EQ(g_splashes.size(), 1u);
    EXPECT_EQ(g_sparks.size(), 3u);
}

TEST_F(PlayerParachuteFixture, WrapsAcrossTheWorldEdge)
{
    // Four units from the edge at -1024, and the throw goes towards minus x.
    m_ship.SetX(-1020.0);
    m_ship.SetY(-1020.0);
    m_chute.Start();
    bool wrapped = false;
    for (int i = 0; i < 100 && m_chute.IsActive(); ++i) {
        Step();
        EXPECT_GE(m_chute.GetX(), -1024.0);
        EXPECT_LE(m_chute.GetX(), 1024.0);
        // From -1020 a positive x within this one second can only come from crossing the edge and
        // reappearing near +1024.
        if (m_chute.GetX() > 0.0)
            wrapped = true;
    }
    EXPECT_TRUE(wrapped);
}

TEST(PlayerParachuteTest, StartBeforeInitializeDoesNothing)
{
    PlayerParachute chute;
    // An unready chute must also leave the random sequence alone, not just stay inactive.
    const std::int32_t seed = Random::GetSharedSeed();
    chute.Start();
    chute.Update();
    chute.Draw();
    chute.DrawShadow();
    EXPECT_FALSE(chute.IsActive());
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}

} // namespace
