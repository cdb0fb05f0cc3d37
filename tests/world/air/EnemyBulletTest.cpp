#include "world/air/EnemyBulletList.h"

#include "game/General.h"
#include "media/SoundEffects.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "support/DrawRecorder.h"
#include "support/PlatformState.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "world/air/EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// Both bullet lists over a ship parked at (0, 0), on the fixed-step clock.
class EnemyBulletFixture : public worldtest::EnemyWorldTest {
protected:
    void SetUp() override
    {
        if (!BuildWorld(777, 1, 0)) {
            ASSERT_TRUE(IsSkipped()) << "the world could not be built";
            return;
        }
        for (int k = 0; k < 12; ++k)
            ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_images[static_cast<std::size_t>(k)], 4000 + k, 6, 4, 2));
        m_ship.SetSpeed(0.0);
        m_bullets.BindView(m_view);
        m_boss.BindView(m_view);
        ASSERT_TRUE(m_bullets.Allocate(EnemyBulletList::kEnemyCapacity));
        ASSERT_TRUE(m_boss.Allocate(EnemyBulletList::kBossCapacity));
        ASSERT_TRUE(Init(m_bullets, false));
        ASSERT_TRUE(Init(m_boss, true));
    }

    bool Init(EnemyBulletList& list, bool boss)
    {
        return list.Initialize(&m_general, &m_ship, &m_timer, m_images.data(), &m_splashes, &m_particles, &m_grid,
                               boss, 0, &m_sounds);
    }

    void Step(EnemyBulletList& list)
    {
        m_timer.Update();
        m_grid.Clear();
        list.Update();
    }

    EnemyBullet& Directed(std::int32_t kind, double x, double y, double heading, double speed = 200.0,
                          double life = 2.0)
    {
        EnemyBullet& b = *m_bullets.AddObject();
        EXPECT_TRUE(b.StartDirected(kind, &m_images[static_cast<std::size_t>(kind)], x, y, speed, heading, life,
                                    3.0));
        return b;
    }

    // Steps until the age reaches t (seconds since the bullet's start).
    void StepToAge(EnemyBullet& b, double t)
    {
        while (m_timer.GetCurrentTime() - b.GetStartTime() < t - 1e-9)
            Step(m_bullets);
    }

    std::array<SpriteImage, 12> m_images;
    SoundEffects m_sounds;
    EnemyBulletList m_bullets;
    EnemyBulletList m_boss;
};

TEST_F(EnemyBulletFixture, TheTwoListsRegisterUnderTheirOwnKindAndTheBossLimitHoldsAtItsAllocation)
{
    // "Bullet Limit" on Diabolical at the last level is 50: the boss list
    // keeps its 20.
    m_general.SetDifficulty(4);
    m_general.SetLevel(29);
    ASSERT_TRUE(Init(m_bullets, false));
    ASSERT_TRUE(Init(m_boss, true));
    EXPECT_EQ(m_bullets.GetMaximumObjects(), 50);
    EXPECT_EQ(m_boss.GetMaximumObjects(), 20);
    ASSERT_TRUE(m_bullets.Fire(0, 100.0, 0.0));
    ASSERT_TRUE(m_boss.Fire(0, -100.0, 0.0));
    m_timer.Update();
    m_grid.Clear();
    m_bullets.Update();
    m_boss.Update();
    std::uint16_t c = 0, r = 0;
    m_grid.GetCell(m_bullets.GetHead()->element.GetBulletX(), m_bullets.GetHead()->element.GetBulletY(), c, r);
    ASSERT_NE(m_grid.GetCellHead(c, r), nullptr);
    EXPECT_EQ(m_grid.GetCellHead(c, r)->kind, CollisionEnemyBullet);
    m_grid.GetCell(m_boss.GetHead()->element.GetBulletX(), m_boss.GetHead()->element.GetBulletY(), c, r);
    ASSERT_NE(m_grid.GetCellHead(c, r), nullptr);
    EXPECT_EQ(m_grid.GetCellHead(c, r)->kind, CollisionBossBullet);
}

TEST_F(EnemyBulletFixture, AFullPoolRefusesAndBadKindsAreRefusedBeforeAnyNodeOrDraw)
{
    for (std::int32_t kind : {-1, 12, 1000}) {
        DrawRecorder draws;
        EXPECT_FALSE(m_bullets.Fire(kind, 0.0, 100.0)) << kind;
        EXPECT_EQ(draws.Count(), 0) << kind;
        EXPECT_EQ(m_bullets.GetNumberObjects(), 0) << kind;
    }
    const int limit = m_bullets.GetMaximumObjects();
    for (int i = 0; i < limit; ++i)
        ASSERT_TRUE(m_bullets.Fire(0, 0.0, 100.0));
    EXPECT_FALSE(m_bullets.Fire(0, 0.0, 100.0));
    EXPECT_FALSE(m_bullets.FireDirected(0.0, 100.0, 0.0));
}

TEST_F(EnemyBulletFixture, AimedStartsMakeTheirDrawsInOrder)
{
    struct Case {
        std::int32_t kind;
        double shipSpeed; // 0 keeps the lead aim possible; the bullet's own speed makes it fail
        int draws;
    };
    // Spin, drawing angle; with the lead also the scatter radius and angle;
    // kinds 6 and 11 one more for their set-up.
    const Case cases[] = {{0, 0.0, 4}, {0, 200.0, 2}, {6, 0.0, 5}, {6, 200.0, 3}, {11, 0.0, 5}, {3, 0.0, 4}};
    for (const Case& c : cases) {
        m_ship.SetSpeed(c.shipSpeed);
        EnemyBullet& b = *m_bullets.AddObject();
        DrawRecorder draws;
        ASSERT_TRUE(b.StartAimed(c.kind, &m_images[static_cast<std::size_t>(c.kind)], 0.0, 100.0, 200.0, 50.0,
                                 2.0, 1.0));
        EXPECT_EQ(draws.Count(), c.draws) << "kind " << c.kind << " ship speed " << c.shipSpeed;
    }
}

// The spin only turns the drawing: an aimed shot draws it afresh, a directed
// shot from the same node goes on from where the node's last shot left it
// (0 for a node never started), and every step turns it by pi per second.
TEST_F(EnemyBulletFixture, ADirectedShotKeepsTheNodesSpin)
{
    EnemyBullet& fresh = *m_bullets.AddObject();
    ASSERT_TRUE(fresh.StartDirected(0, &m_images[0], 0.0, 100.0, 200.0, 1.0, 2.0, 1.0));
    EXPECT_EQ(fresh.GetSpin(), 0.0);

    EnemyBullet& b = *m_bullets.AddObject();
    ASSERT_TRUE(b.StartAimed(0, &m_images[0], 0.0, 100.0, 200.0, 50.0, 2.0, 1.0));
    const double drawn = b.GetSpin();
    for (int i = 0; i < 7; ++i) {
        m_timer.Update();
        b.Update();
    }
    double spin = drawn + 7 * 3.141592654 * VideoTimer::StepTime;
    if (spin >= 6.283185307)
        spin -= 6.283185307;
    EXPECT_NEAR(b.GetSpin(), spin, 1e-12);
    b.Kill();
    for (std::int32_t kind : {0, 5, 9}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const double before = b.GetSpin();
        ASSERT_TRUE(b.StartDirected(kind, &m_images[static_cast<std::size_t>(kind)], 50.0, -80.0, 150.0, 2.5, 2.0,
                                    1.0));
        EXPECT_EQ(b.GetSpin(), before) << "a directed shot keeps the spin";
        m_timer.Update();
        b.Update();
        spin = before + 3.141592654 * VideoTimer::StepTime;
        if (spin >= 6.283185307)
            spin -= 6.283185307;
        EXPECT_NEAR(b.GetSpin(), spin, 1e-12);
        EXPECT_NEAR(b.GetAngle(), spin, 1e-12);
        b.Kill();
    }
}

TEST_F(EnemyBulletFixture, LeadAimBlendsFromTheAircraftToTheInterceptOverTheLevels)
{
    // The aircraft 100 units north of the muzzle flying east at 100; the
    // bullet at 200 meets it where it will be.
    m_ship.SetX(0.0);
    m_ship.SetY(100.0);
    m_ship.SetSpeed(100.0);
    m_ship.SetHeading(1.570796327);
    EnemyBullet& probe = *m_bullets.AddObject();
    ASSERT_TRUE(probe.StartDirected(0, &m_images[0], 0.0, 0.0, 1.0, 0.0, 1.0, 0.0));
    double ix = 0.0, iy = 0.0;
    ASSERT_TRUE(probe.LeadAim(0.0, 0.0, 200.0, ix, iy));
    const double t = std::sqrt(100.0 * 100.0 / (200.0 * 200.0 - 100.0 * 100.0));
    EXPECT_NEAR(ix, 100.0 * t, 0.2);
    EXPECT_NEAR(iy, 100.0, 0.2);
    // A bullet no faster than the aircraft has no lead.
    EXPECT_FALSE(probe.LeadAim(0.0, 0.0, 100.0, ix, iy));
    EXPECT_FALSE(probe.LeadAim(0.0, 0.0, 0.0, ix, iy));

    // With no scatter the heading aims at the blended point; the muzzle is
    // 14 units out along it.
    for (int level : {0, 14, 29}) {
        m_general.SetLevel(level);
        EnemyBullet& b = *m_bullets.AddObject();
        ASSERT_TRUE(b.StartAimed(0, &m_images[0], 0.0, 0.0, 200.0, 0.0, 2.0, 1.0));
        const double f = level / 29.0;
        const double ax = f * ix;
        const double ay = (1.0 - f) * 100.0 + f * iy;
        const double expected = 1.570796327 - std::atan2(ay, ax);
        EXPECT_NEAR(b.GetBulletHeading(), expected, 1e-7) << level;
        EXPECT_NEAR(b.GetStartX(), 14.0 * TrigTable::Sin(expected), 1e-9) << level;
    }
}

TEST_F(EnemyBulletFixture, EachTrajectoryKindFollowsItsPath)
{
    // Fired due north (heading 0) from the origin at 200 units per second
    // with a 2 s life; the muzzle is at (0, 14).
    const double v = 200.0;
    // Kind 0 at half life: straight ahead.
    {
        EnemyBullet& b = Directed(0, 0.0, 0.0, 0.0);
        StepToAge(b, 1.0);
        EXPECT_NEAR(b.GetBulletX(), 0.0, 1e-9);
        EXPECT_NEAR(b.GetBulletY(), 14.0 + v * 1.0, 1e-6);
        b.Kill();
    }
    // Kind 2 covers half the distance of kind 0 in one life, and stops.
    {
        EnemyBullet& b = Directed(2, 0.0, 0.0, 0.0);
        StepToAge(b, 2.0);
        EXPECT_NEAR(b.GetBulletY() - 14.0, 0.5 * v * 2.0, 1.5);
        b.Kill();
    }
    // Kind 3 hangs at its muzzle for its whole life.
    {
        EnemyBullet& b = Directed(3, 0.0, 0.0, 0.0);
        StepToAge(b, 1.99);
        EXPECT_DOUBLE_EQ(b.GetBulletX(), 0.0);
        EXPECT_DOUBLE_EQ(b.GetBulletY(), 14.0);
        b.Kill();
    }
    // Kind 5 slides to the right for 0.5 s, then flies ahead.
    {
        EnemyBullet& b = Directed(5, 0.0, 0.0, 0.0);
        StepToAge(b, 0.5);
        EXPECT_NEAR(b.GetBulletX(), v * 0.5, 2.5);
        EXPECT_NEAR(b.GetBulletY(), 14.0, 2.5);
        b.Kill();
    }
    // Kind 10 spirals about its muzzle: at t = 1 it lies (200/3) units to
    // the west of it.
    {
        EnemyBullet& b = Directed(10, 0.0, 0.0, 0.0);
        StepToAge(b, 1.0);
        EXPECT_NEAR(b.GetBulletX(), -v / 3.0, 0.1);
        EXPECT_NEAR(b.GetBulletY(), 14.0, 0.1);
        b.Kill();
    }
    // Kind 7 weaves 25 units across its path: at 3t = pi/2 it is 25 units
    // to the left of the straight line.
    {
        EnemyBullet& b = Directed(7, 0.0, 0.0, 0.0);
        StepToAge(b, 0.52);
        const double t = m_timer.GetCurrentTime() - b.GetStartTime();
        EXPECT_NEAR(b.GetBulletX(), -25.0 * std::sin(3.0 * t), 0.05);
        EXPECT_NEAR(b.GetBulletY(), 14.0 + v * t, 1e-6);
        b.Kill();
    }
}

TEST_F(EnemyBulletFixture, AnArcBulletStartsOffTheAimLineAndEndsOnIt)
{
    for (int run = 0; run < 2; ++run) { // two arcs, each way by the set-up's bit
        EnemyBullet& b = Directed(6, 0.0, 0.0, 0.0);
        const double startHeading = b.GetBulletHeading();
        EXPECT_NEAR(std::fabs(WorldGeometry::SignedAngleDifference(startHeading, 0.0)), 0.9272952180, 1e-9);
        StepToAge(b, 2.0);
        EXPECT_NEAR(std::fabs(WorldGeometry::SignedAngleDifference(b.GetBulletHeading(), startHeading)),
                    1.8545904360, 0.02);
        // The aim line is x = 0 through the muzzle.
        EXPECT_NEAR(b.GetBulletX(), 0.0, 2.5);
        EXPECT_GT(b.GetBulletY(), 200.0);
        b.Kill();
        Step(m_bullets);
    }
}

TEST_F(EnemyBulletFixture, ZigZagLegsGrowByATenthEachTime)
{
    EnemyBullet& b = Directed(9, 0.0, 0.0, 0.0, 200.0, 5.0);
    std::vector<double> switches;
    bool flag = b.GetLegFlag();
    for (int i = 0; i < 200; ++i) {
        Step(m_bullets);
        if (b.GetLegFlag() != flag) {
            flag = b.GetLegFlag();
            switches.push_back(m_timer.GetCurrentTime() - b.GetStartTime());
        }
    }
    ASSERT_GE(switches.size(), 3u);
    EXPECT_NEAR(switches[0], 0.5, 0.011);
    EXPECT_NEAR(switches[1] - switches[0], 0.55, 0.011);
    EXPECT_NEAR(switches[2] - switches[1], 0.605, 0.011);
}

TEST_F(EnemyBulletFixture, ALifeEndsInAFallOfAboutASecondAndASplash)
{
    EnemyBullet& b = Directed(0, 0.0, 0.0, 0.0, 100.0, 1.0);
    StepToAge(b, 1.0);
    const double yAtEnd = b.GetBulletY();
    int steps = 0;
    while (b.IsActive() && steps < 1000) {
        Step(m_bullets);
        ++steps;
        if (b.IsActive() && b.GetFlightState() == EnemyBullet::Falling) {
            EXPECT_EQ(m_grid.GetUsedEntries(), 0) << "a falling bullet is out of the grid";
        }
    }
    EXPECT_NEAR(steps * 0.01, 1.15, 0.03);
    EXPECT_NEAR(b.GetBulletY() - yAtEnd, 1.15 * 100.0, 3.0);
    EXPECT_EQ(b.GetFlightState(), EnemyBullet::Done);
    EXPECT_EQ(m_splashes.GetNumberObjects(), 1);
    EXPECT_EQ(m_particles.GetNumberObjects(), ProjectileFlight::kSprayCount);
}

TEST_F(EnemyBulletFixture, AKilledBulletNeitherFallsNorSplashes)
{
    ASSERT_TRUE(m_bullets.Fire(0, 0.0, 0.0));
    const int i = m_bullets.GetTail()->index;
    Step(m_bullets);
    m_bullets.KillBullet(i);
    for (int s = 0; s < 500; ++s)
        Step(m_bullets);
    EXPECT_EQ(m_bullets.GetNumberObjects(), 0);
    EXPECT_EQ(m_splashes.GetNumberObjects(), 0);
    EXPECT_EQ(m_particles.GetNumberObjects(), 0);
}

TEST_F(EnemyBulletFixture, IndexReadersRefuseIndicesOutsideTheAllocation)
{
    ASSERT_TRUE(m_bullets.Fire(0, 0.0, 0.0));
    const int i = m_bullets.GetTail()->index;
    double x = 5.0, y = 5.0;
    EXPECT_TRUE(m_bullets.GetBulletPosition(i, x, y));
    EXPECT_GT(m_bullets.GetBulletRadiusSquared(i), 0.0);
    EXPECT_GT(m_bullets.GetBulletDamage(i), 0.0);
    for (std::int32_t bad : {-1, 50, 177, 40000}) {
        x = 5.0;
        EXPECT_FALSE(m_bullets.GetBulletPosition(bad, x, y)) << bad;
        EXPECT_EQ(x, 5.0);
        EXPECT_EQ(m_bullets.GetBulletRadiusSquared(bad), 0.0) << bad;
        EXPECT_EQ(m_bullets.GetBulletDamage(bad), 0.0) << bad;
        m_bullets.KillBullet(bad);
    }
    EXPECT_TRUE(m_bullets.GetTail()->element.IsActive());
}

TEST_F(EnemyBulletFixture, UpdatesAndDrawsMakeNoSharedDrawsButKindElevenLegs)
{
    for (std::int32_t kind = 0; kind < 11; ++kind)
        ASSERT_TRUE(m_bullets.Fire(kind, 0.0, 0.0));
    DrawRecorder draws;
    for (int i = 0; i < 150; ++i) { // within their life: no splash spray
        Step(m_bullets);
        m_bullets.DrawShadow();
        m_bullets.Draw();
    }
    EXPECT_EQ(draws.Count(), 0);
}

} // namespace
