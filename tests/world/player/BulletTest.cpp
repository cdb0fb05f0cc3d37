/*
 * Follows a single bullet through its life: reserved, fired, flying, falling once its range is
 * used up, and done after a splash. Fire loads the slot with position, speed, heading, wave and
 * life, and each Update after a clock step moves it by a hundredth of a second of flight. Kind 0
 * flies straight, kind 4 weaves across its path and kind 5 circles a moving centre. The last test
 * draws into a real GL context and reads a pixel back to see where the bullet appears.
 */
#include "world/player/Bullet.h"

#include "world/player/BulletTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.141592654;
constexpr double kTurn = 6.283185307;

// One bullet in the bullet world.
class BulletFixture : public worldtest::BulletWorldTest {
protected:
    void SetUp() override
    {
        StartClock(777);
        ASSERT_TRUE(BuildWorld());
        ASSERT_TRUE(m_bullet.Initialize(&m_general, &m_timer, &m_image, &m_splashes, &m_particles, &m_grid));
    }

    // Takes the heading before the speed, while Fire takes the speed first. The wave arguments 1.0
    // and 5.0 are passed on, but a straight kind keeps no wave. The damage is 3.
    bool FireStraight(double x, double y, double heading, double speed, double life,
                      std::int32_t kind = 0)
    {
        return m_bullet.Fire(&m_image, kind, x, y, speed, heading, 0.0, 1.0, 5.0, life, 3.0);
    }

    // Moves the clock, then the bullet. A finished bullet is left alone, so a test of an extra
    // update has to call Update itself.
    void Step()
    {
        m_timer.Update();
        if (m_bullet.IsActive())
            m_bullet.Update();
    }

    int ActiveSplashes()
    {
        int n = 0;
        for (std::uint16_t i = 0; i < m_splashes.GetNumberAllocated(); ++i)
            n += m_splashes.GetAllocatedObject(i)->IsActive() ? 1 : 0;
        return n;
    }
    // Returns the first active splash by slot order, or null when there is none.
    const Splash* FirstSplash()
    {
        for (std::uint16_t i = 0; i < m_splashes.GetNumberAllocated(); ++i)
            if (m_splashes.GetAllocatedObject(i)->IsActive())
                return m_splashes.GetAllocatedObject(i);
        return nullptr;
    }
    int ActiveParticles()
    {
        int n = 0;
        for (std::uint16_t i = 0; i < m_particles.GetNumberAllocated(); ++i)
            n += m_particles.GetAllocatedObject(i)->IsActive() ? 1 : 0;
        return n;
    }

    SpriteImage m_image;
    Bullet m_bullet;
};

// Without Initialize, Fire turns down the shot and leaves the slot as it was, reservation
// included. That differs from a null image on an initialised bullet, which frees the slot.
TEST(BulletAlone, FireBeforeInitializeChangesNothing)
{
    SpriteImage image;
    Bullet bullet;
    EXPECT_FALSE(bullet.Fire(&image, 0, 1, 2, 300, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(bullet.IsActive());
    bullet.Reserve();
    EXPECT_FALSE(bullet.Fire(&image, 0, 1, 2, 300, 0, 0, 0, 0, 1, 1));
    EXPECT_TRUE(bullet.IsReserved()); // left for its next update or draw to release
}

TEST_F(BulletFixture, KindIsCutIntoRangeAndHeadingFolded)
{
    struct Case {
        std::int32_t kind, expectedKind;
        // Kinds are cut to 0 to 5. Headings are folded into zero up to, but not including, a full
        // turn, so exactly one turn becomes 0 and minus a quarter becomes three quarters.
        double heading, expectedHeading;
    } cases[] = {
        {-4, 0, -kPi / 2, 3 * kPi / 2},
        {9, 5, 7 * kPi, kPi},
        {3, 3, kTurn, 0.0},
        {2, 2, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_bullet.Fire(&m_image, c.kind, 0, 0, 100, c.heading, 0, 1, 5, 1, 1));
        EXPECT_EQ(m_bullet.GetKind(), c.expectedKind) << c.kind;
        // The constants are rounded to nine decimals: seven kPi less three kTurn comes to
        // 3.141592657, which is 3e-9 away from kPi, so the tolerance has to be wider than that.
        EXPECT_NEAR(m_bullet.GetHeading(), c.expectedHeading, 1e-8) << c.heading;
        EXPECT_GE(m_bullet.GetHeading(), 0.0);
        EXPECT_LT(m_bullet.GetHeading(), kTurn);
    }
}

TEST_F(BulletFixture, FireWrapsThePositionAndSetsTheTrail)
{
    ASSERT_TRUE(FireStraight(1030.0, -1100.0, 0.0, 100.0, 1.0));
    // Positions past 1024 on either side move by one world width: 1030 becomes -1018 and -1100
    // becomes 948.
    EXPECT_DOUBLE_EQ(m_bullet.GetX(), 1030.0 - 2048.0);
    EXPECT_DOUBLE_EQ(m_bullet.GetY(), -1100.0 + 2048.0);
    // The whole trail starts at the muzzle, so a reused slot shows no streak from where its last
    // bullet was.
    for (int i = 0; i < Bullet::kTrailLength; ++i) {
        EXPECT_DOUBLE_EQ(m_bullet.GetTrailX(i), m_bullet.GetX());
        EXPECT_DOUBLE_EQ(m_bullet.GetTrailY(i), m_bullet.GetY());
    }
    EXPECT_DOUBLE_EQ(m_bullet.GetSprite().GetAltitude(), 32.0);
    EXPECT_FALSE(m_bullet.IsReserved());
    EXPECT_EQ(m_bullet.GetFlightState(), Bullet::Flying);
}

TEST_F(BulletFixture, StraightFlightWrapsAndKeepsItsCell)
{
    // 400 units a second is 4 a step: 1020 goes to 1024, which is still inside, and then to 1028,
    // which wraps to -1020.
    ASSERT_TRUE(FireStraight(0.0, 1020.0, 0.0, 400.0, 5.0));
    Step();
    EXPECT_NEAR(m_bullet.GetY(), 1024.0, 1e-9);
    EXPECT_DOUBLE_EQ(m_bullet.GetTrailY(0), 1020.0);
    Step();
    EXPECT_NEAR(m_bullet.GetY(), 1028.0 - 2048.0, 1e-9);
    EXPECT_DOUBLE_EQ(m_bullet.GetSprite().GetY(), m_bullet.GetY());
    std::uint16_t column = 0, row = 0;
    // The expected cell is asked from the grid for the wrapped position, so the bullet must work
    // out its cell after wrapping.
    m_grid.GetCell(m_bullet.GetX(), m_bullet.GetY(), column, row);
    EXPECT_EQ(m_bullet.GetCellX(), column);
    EXPECT_EQ(m_bullet.GetCellY(), row);
    for (int i = 0; i < 3; ++i)
        Step();
    // Trail point 0 is the position before this step, point 3 four steps back.
    EXPECT_NEAR(m_bullet.GetTrailY(3), 1024.0, 1e-9);
    EXPECT_NEAR(m_bullet.GetTrailY(2), 1028.0 - 2048.0, 1e-9);
}

TEST_F(BulletFixture, WeaveSwingsAcrossAHeadingOfZero)
{
    // Starts at amplitude 2 with a maximum of 10, and 300 units a second moves the centre 3 a
    // step.
    ASSERT_TRUE(m_bullet.Fire(&m_image, 4, 0, 0, 300, 0.0, 0.0, 2.0, 10.0, 5, 1));
    for (int i = 1; i <= 40; ++i) {
        Step();
        // The centre runs along +y; the bullet swings along x only.
        EXPECT_NEAR(m_bullet.GetY(), m_bullet.GetCentreY(), 1e-9) << i;
        EXPECT_NEAR(m_bullet.GetCentreY(), 3.0 * i, 1e-6) << i;
        EXPECT_NEAR(m_bullet.GetX(), TrigTable::Sin(m_bullet.GetWavePhase()) * m_bullet.GetWaveAmplitude(),
                    1e-9) << i;
    }
    // The amplitude grows by 24 per second and stops within a step past the maximum.
    for (int i = 0; i < 100; ++i)
        Step();
    // The growth stops once the maximum is reached, without cutting back the last step: 34 steps
    // of 0.24 from 2 give 10.16, and there it stays.
    EXPECT_GE(m_bullet.GetWaveAmplitude(), 10.0);
    EXPECT_LT(m_bullet.GetWaveAmplitude(), 10.0 + 0.24 + 1e-9);
    EXPECT_GT(m_bullet.GetWavePhase(), 0.0);
    // The phase is folded as it grows; over the 140 steps it goes round more than four times.
    EXPECT_LE(m_bullet.GetWavePhase(), kTurn);
}

// The swing is sin(phase) x heading factor x amplitude, multiplied left to
// right. Replays depend on the exact doubles, so the position after one step
// is pinned bit for bit; each case is picked so that the other grouping,
// (sin(phase) x amplitude) x heading factor, lands on a different double.
TEST_F(BulletFixture, WeaveOffsetIsPhaseSineTimesHeadingFactorTimesAmplitude)
{
    struct Case {
        double heading, phase, startAmplitude;
    } cases[] = {
        {0.7, 1.0, 6.1},
        {2.0, 5.0, 2.0},
        {4.0, 1.0, 2.0},
    };
    const double speed = 300.0;
    const double dt = VideoTimer::StepTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", phase " << c.phase);
        ASSERT_TRUE(m_bullet.Fire(&m_image, 4, 0.0, 0.0, speed, c.heading, c.phase, c.startAmplitude, 14.0, 5, 1));
        Step();

        // Follows the order inside Update: centre, amplitude and phase move on first, and the
        // position is then taken from the new values.
        const double centreX = 0.0 + TrigTable::Sin(c.heading) * speed * dt;
        const double centreY = 0.0 + TrigTable::Cos(c.heading) * speed * dt;
        const double amplitude = c.startAmplitude + Bullet::kAmplitudeGrowth * dt;
        const double phase = c.phase + Bullet::kPhaseRate * dt;
        const double swing = TrigTable::Sin(phase);
        // These inputs are asserted exactly before the position is looked at, so a later mismatch
        // can only come from how the offset is multiplied.
        ASSERT_EQ(m_bullet.GetCentreX(), centreX);
        ASSERT_EQ(m_bullet.GetCentreY(), centreY);
        ASSERT_EQ(m_bullet.GetWaveAmplitude(), amplitude);
        ASSERT_EQ(m_bullet.GetWavePhase(), phase);

        const double x = centreX + swing * TrigTable::Cos(c.heading) * amplitude;
        const double y = centreY - swing * TrigTable::Sin(c.heading) * amplitude;
        // The case only tells the groupings apart if they round differently.
        ASSERT_NE(x, centreX + (swing * amplitude) * TrigTable::Cos(c.heading));
        ASSERT_NE(y, centreY - (swing * amplitude) * TrigTable::Sin(c.heading));
        EXPECT_EQ(m_bullet.GetX(), x);
        EXPECT_EQ(m_bullet.GetY(), y);
        EXPECT_EQ(m_bullet.GetSprite().GetX(), x);
        EXPECT_EQ(m_bullet.GetSprite().GetY(), y);
    }
}

TEST_F(BulletFixture, AStraightBulletKeepsNoWaveFromTheSlotsLastBullet)
{
    ASSERT_TRUE(m_bullet.Fire(&m_image, 5, 0, 0, 200, kPi / 2, 1.0, 3.0, 8.0, 5, 1));
    Step();
    ASSERT_GT(m_bullet.GetWaveAmplitude(), 0.0);
    // The second shot reuses the slot and passes a phase and an amplitude, but as kind 0 it must
    // read back zero for both.
    ASSERT_TRUE(m_bullet.Fire(&m_image, 0, 0, 0, 200, kPi / 2, 1.0, 3.0, 8.0, 5, 1));
    EXPECT_EQ(m_bullet.GetWavePhase(), 0.0);
    EXPECT_EQ(m_bullet.GetWaveAmplitude(), 0.0);
}

TEST_F(BulletFixture, CircleKindOrbitsItsTravellingCentre)
{
    ASSERT_TRUE(m_bullet.Fire(&m_image, 5, 0, 0, 200, kPi / 2, 1.0, 3.0, 8.0, 5, 1));
    Step();
    EXPECT_NEAR(m_bullet.GetWaveAmplitude(), 3.24, 1e-9);
    // One step turns the phase by 0.03 of a turn, which makes three turns a second.
    EXPECT_NEAR(m_bullet.GetWavePhase(), 1.0 + 0.1884955592, 1e-9);
    for (int i = 0; i < 30; ++i) {
        Step();
        const double dx = m_bullet.GetX() - m_bullet.GetCentreX();
        const double dy = m_bullet.GetY() - m_bullet.GetCentreY();
        // The distance from the centre is the amplitude itself, so the orbit widens as the
        // amplitude grows. The tolerance leaves room for the table's sine and cosine.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), m_bullet.GetWaveAmplitude(), 1e-3) << i;
    }
    // 200 units/s along +x (table sines: the cosine of pi/2 is not quite 0).
    EXPECT_NEAR(m_bullet.GetCentreX(), 31 * 2.0, 1e-3);
    EXPECT_NEAR(m_bullet.GetCentreY(), 0.0, 0.1);
}

TEST_F(BulletFixture, RangeUsedUpItFallsKeepsItsCellThenSplashesOnce)
{
    // Expiry after 0.305 s: 31 steps of flight.
    ASSERT_TRUE(FireStraight(0.0, 0.0, 0.0, 100.0, 0.305));
    int steps = 0;
    // The limit of 1000 ends the loop if the bullet never leaves its flying state.
    while (m_bullet.GetFlightState() == Bullet::Flying && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 31);
    EXPECT_TRUE(m_bullet.IsActive());
    // The cell is noted at the moment the fall begins. From here on the bullet moves but must keep
    // this cell.
    const std::int16_t cellX = m_bullet.GetCellX();
    const std::int16_t cellY = m_bullet.GetCellY();

    // It keeps flying along its path while it drops from 32 under 48 units/s^2.
    int fallSteps = 0;
    double lastY = m_bullet.GetY();
    while (m_bullet.IsActive() && fallSteps < 1000) {
        EXPECT_EQ(ActiveSplashes(), 0);
        Step();
        ++fallSteps;
        if (m_bullet.IsActive()) {
            EXPECT_EQ(m_bullet.GetCellX(), cellX);
            EXPECT_EQ(m_bullet.GetCellY(), cellY);
            // Once grounded the bullet may stay active for a step without moving on, so forward
            // motion is checked only while it is in the air.
            if (!m_bullet.GetSprite().IsGrounded()) {
                EXPECT_GT(m_bullet.GetY(), lastY);
                lastY = m_bullet.GetY();
            }
        }
    }
    // About 1.15 s of fall, then the step after landing ends it.
    EXPECT_GE(fallSteps, 114);
    EXPECT_LE(fallSteps, 118);
    EXPECT_FALSE(m_bullet.IsActive());
    EXPECT_EQ(m_bullet.GetFlightState(), Bullet::Done);

    ASSERT_EQ(ActiveSplashes(), 1);
    const Splash* splash = FirstSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_DOUBLE_EQ(splash->GetX(), m_bullet.GetX());
    EXPECT_DOUBLE_EQ(splash->GetY(), m_bullet.GetY());
    EXPECT_DOUBLE_EQ(splash->GetFramesPerSecond(), 24.0);
    EXPECT_EQ(ActiveParticles(), 15);

    // Nothing more once done.
    m_bullet.Update();
    EXPECT_EQ(ActiveSplashes(), 1);
    EXPECT_EQ(ActiveParticles(), 15);
}

TEST_F(BulletFixture, AnUnfiredReservationIsReleasedByUpdateOrDraw)
{
    // A reserved slot counts as active so that it is not handed out again. If no shot follows, the
    // next Update, Draw or DrawShadow gives it back, so no slot is lost for good.
    m_bullet.Reserve();
    EXPECT_TRUE(m_bullet.IsActive());
    m_bullet.Update();
    EXPECT_FALSE(m_bullet.IsActive());
    EXPECT_FALSE(m_bullet.IsReserved());

    m_bullet.Reserve();
    m_bullet.Draw();
    EXPECT_FALSE(m_bullet.IsActive());
    EXPECT_FALSE(m_bullet.IsReserved());

    m_bullet.Reserve();
    m_bullet.DrawShadow();
    EXPECT_FALSE(m_bullet.IsActive());
    // A slot that was only reserved goes straight back and makes no splash.
    EXPECT_EQ(ActiveSplashes(), 0);
}

TEST_F(BulletFixture, RicochetTurnsTheVelocity)
{
    ASSERT_TRUE(FireStraight(0.0, 0.0, 0.0, 250.0, 5.0));
    EXPECT_NEAR(m_bullet.GetVelocityY(), 250.0, 1e-6);
    // A new heading keeps the speed of 250 and splits it again by sine and cosine, so the next
    // step moves 2.5 units along +x.
    m_bullet.SetHeading(kPi / 2);
    EXPECT_DOUBLE_EQ(m_bullet.GetHeading(), kPi / 2);
    EXPECT_DOUBLE_EQ(m_bullet.GetVelocityX(), TrigTable::Sin(kPi / 2) * 250.0);
    EXPECT_DOUBLE_EQ(m_bullet.GetVelocityY(), TrigTable::Cos(kPi / 2) * 250.0);
    Step();
    EXPECT_NEAR(m_bullet.GetX(), 2.5, 1e-3);
}

TEST_F(BulletFixture, ANullImageFiresNothingAndFreesTheSlot)
{
    m_bullet.Reserve();
    EXPECT_FALSE(m_bullet.Fire(nullptr, 0, 0, 0, 100, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(m_bullet.IsActive());
    EXPECT_FALSE(m_bullet.IsReserved());
    // A refused shot must not count in the shot total.
    EXPECT_EQ(m_general.GetTotalShotsTaken(), 0);
}

} // namespace

#include "platform/WorldGeometry.h"
#include "world/WorldTestSupport.h"

namespace {

class BulletDraw : public worldtest::WorldGlTest {};

TEST_F(BulletDraw, DrawsWhereItFliesAndLeavesTheSpriteWhereTheStepPutIt)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 3000, 8, 8, 1));
    VideoTimer timer = worldtest::FixedTimer();
    General general;
    SplashList splashes;
    ParticleList particles;
    Collisions grid;
    Bullet bullet;
    // The splash and particle pools are never allocated in this test. That does not matter here,
    // because the bullet takes one step and does not reach its landing.
    ASSERT_TRUE(bullet.Initialize(&general, &timer, &image, &splashes, &particles, &grid));
    WorldView view;
    view.SetHalfSize(240.0, 240.0);
    bullet.BindView(view);
    ASSERT_TRUE(bullet.Fire(&image, 0, 0.0, 0.0, 400.0, 0.0, 0.0, 0.0, 0.0, 5.0, 1.0));
    timer.Update();
    bullet.Update();
    // Moves only the bullet. Its sprite stays at (0, 4), where the step of 400 / 100 units put it,
    // so the two positions now differ.
    bullet.SetX(50.0); // moved by a ricochet after the step

    double sx = 0.0, sy = 0.0;
    view.WorldToScreen(50.0, 4.0, sx, sy);
    unsigned char rgba[4] = {};
    glClear(GL_COLOR_BUFFER_BIT);
    GlTestContext::ReadPixel(static_cast<int>(sx), static_cast<int>(sy), rgba);
    // The pixel has to be dark beforehand, or the bright value read after drawing would prove
    // nothing.
    ASSERT_LT(rgba[0], 50);
    bullet.Draw();
    // Drawn twice to show that Draw puts the sprite back each time; the checks on the sprite below
    // would catch a shift left behind.
    bullet.Draw();
    GlTestContext::ReadPixel(static_cast<int>(sx), static_cast<int>(sy), rgba);
    EXPECT_GT(rgba[0], 128); // the head, plain white, at the bullet's own position
    EXPECT_DOUBLE_EQ(bullet.GetSprite().GetX(), 0.0);
    EXPECT_NEAR(bullet.GetSprite().GetY(), 4.0, 1e-9);
    EXPECT_TRUE(bullet.IsActive());
}

} // namespace
