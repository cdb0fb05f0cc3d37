/*
 * Checks the bomb pool through its public calls on a clock that advances a hundredth of a second
 * per step: how many bombs may be in the air, where a dropped bomb and its marker go, and where
 * the sight sits. The fixture builds the ship and the splash, particle and explosion lists first
 * and hands their addresses to the bomb list last. A test then sets a level or an allowance, calls
 * DropBomb and moves time on with Step(), reading the result back from slot 0. The allowance tests
 * need no clock: they change m_general or the count and read the list's answer.
 */
#include "world/player/BombList.h"

#include "game/General.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "world/combat/Collisions.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "world/WorldTestSupport.h"

#include "support/ShipStatePrint.h"
#include "world/player/ShipState.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr int kBombFrames = 8;
constexpr int kMarkerFrames = 4;

// The bomb pool over a ship on the fixed-step clock, with bomb, marker and
// sight sheets loaded so the frames are real.
class BombFixture : public worldtest::WorldGlTest {
protected:
    SavedPlatformState platform; // the shared seed the tests move
    void SetUp() override
    {
        worldtest::WorldGlTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this return the
        // lines below would go on to use a renderer that may not exist.
        if (IsSkipped())
            return;
        Random::SetSharedSeed(777);
        m_timer.Init(VideoTimer::FixedStep);
        m_general.SetDifficulty(1);
        m_general.SetLevel(0);
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_bombImage, 3400, 8, 8, kBombFrames));
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_sightImage, 3401, 16, 16, 1));
        ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), m_markerImage, 3402, 16, 16, kMarkerFrames));
        // The ship is set up before the particle list, which takes its address, and the bomb list
        // follows at the end because it takes all of them.
        ASSERT_TRUE(m_ship.Initialize(&m_general, &m_timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window));
        ASSERT_TRUE(m_splashes.Allocate(SplashList::kCapacity));
        ASSERT_TRUE(m_splashes.Initialize(&m_timer, &m_splashImage));
        ASSERT_TRUE(m_particles.Allocate(ParticleList::kCapacity));
        ASSERT_TRUE(m_particles.Initialize(&m_general, &m_ship, &m_timer, m_particleImages.data()));
        ASSERT_TRUE(m_explosions.Allocate(ExplosionList::kCapacity));
        ASSERT_TRUE(m_explosions.Initialize(&m_general, &m_timer, &m_explosionImages[0], &m_explosionImages[2],
                                            &m_explosionImages[4]));
        // Slots must exist before Init(): a list with nothing allocated refuses to initialise.
        ASSERT_TRUE(m_bombs.Allocate(BombList::kCapacity));
        ASSERT_TRUE(Init());
    }

    // Kept apart from SetUp so a test can change m_general and run the set-up again on the same
    // list. The bomb count survives such a second run.
    bool Init()
    {
        return m_bombs.Initialize(&m_general, &m_ship, &m_timer, &m_bombImage, &m_markerImage, &m_sightImage,
                                  &m_explosions, &m_splashes, &m_particles, &m_grid);
    }

    // The clock moves first so that the list sees the new time. The ship is not updated here, so
    // it stays put during a fall.
    void Step()
    {
        m_timer.Update();
        m_bombs.Update();
    }

    // Relies on the pool handing out slot 0 when no other bomb is in the air. The reference is to
    // the slot, so it can still be read once the bomb is finished.
    Bomb& First() { return *m_bombs.GetAllocatedObject(0); }

    VideoTimer m_timer;
    General m_general;
    std::array<SpriteImage, 4> m_shipImages;
    SpriteImage m_sphere;
    Collisions m_grid;
    CWindow m_window;
    PlayerShip m_ship;
    SpriteImage m_splashImage;
    SplashList m_splashes;
    std::array<SpriteImage, ParticleList::kImageSets> m_particleImages;
    ParticleList m_particles;
    std::array<SpriteImage, 6> m_explosionImages;
    ExplosionList m_explosions;
    SpriteImage m_bombImage;
    SpriteImage m_sightImage;
    SpriteImage m_markerImage;
    // Declared after everything it holds pointers to, so it is destroyed before them.
    BombList m_bombs;
};

// At heading 0, ahead is +y: the bomb starts 14 units in front of the drop point and the marker
// lies 100 further on, at 114. Those 100 units take about 100 steps, one unit a step.
TEST_F(BombFixture, FallsOneSecondOntoItsMarkerAndLandsForExactlyOneStep)
{
    m_bombs.SetLevelAllowance();
    ASSERT_TRUE(m_bombs.DropBomb(0.0, 0.0, 0.0));
    Bomb& bomb = First();
    EXPECT_DOUBLE_EQ(bomb.GetBombX(), 0.0);
    EXPECT_DOUBLE_EQ(bomb.GetBombY(), 14.0);
    EXPECT_DOUBLE_EQ(bomb.GetMarkerX(), 0.0);
    EXPECT_DOUBLE_EQ(bomb.GetMarkerY(), 114.0);
    EXPECT_EQ(m_general.GetBombsUsed(), 1);

    int landingSteps = 0;
    int landedAtStep = -1;
    int lastFrameInAir = -1;
    double landX = 0.0, landY = 0.0;
    // Runs until the bomb is finished, with 200 steps as a stop against one that never lands. The
    // i < 3 part keeps the first two steps going whatever the bomb's state.
    for (int i = 1; i <= 200 && (bomb.IsActive() || i < 3); ++i) {
        Step();
        if (bomb.IsActive() && bomb.HasLanded()) {
            ++landingSteps;
            landedAtStep = i;
            // The landed state lasts a single step, so the position is copied while it holds.
            landX = bomb.GetBombX();
            landY = bomb.GetBombY();
        }
        if (bomb.IsActive()) {
            EXPECT_LT(bomb.GetFrame(), kBombFrames) << "step " << i;
            if (!bomb.HasLanded())
                lastFrameInAir = bomb.GetFrame();
        }
    }
    EXPECT_EQ(landingSteps, 1);
    EXPECT_NEAR(landedAtStep, 100, 1); // one second of fall
    EXPECT_NEAR(landX, 0.0, 1e-9);
    EXPECT_NEAR(landY, 114.0, 1.25);   // within one step's travel of the marker
    // The eight frames are spread over the fall, so the last one seen in the air is frame 7.
    EXPECT_EQ(lastFrameInAir, kBombFrames - 1);
    EXPECT_FALSE(bomb.IsActive());
}

// The rates behind the numbers are 32 frames and one full turn a second. The heading 1.0 is only
// the marker's starting angle, and the turn is added to it.
TEST_F(BombFixture, TheMarkerSpinsAndAnimatesWhileTheBombFalls)
{
    ASSERT_TRUE(m_bombs.DropBomb(0.0, 0.0, 1.0));
    for (int i = 0; i < 10; ++i)
        Step();
    // A tenth of a second: 3.2 frames on, a tenth of a turn from the heading.
    EXPECT_EQ(First().GetMarker().GetFrame(), 3);
    EXPECT_NEAR(First().GetMarker().GetAngle(), 1.0 + 6.283185307 * 0.1, 1e-6);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(First().GetMarker().GetFrame(), 0); // 4.8 frames: once round the sheet
}

// The pairs 8/9 and 18/19 pin the two levels where the allowance steps up; at 29 it is still 3.
// With the cheat on it is 20 at level 0 and level 19 alike.
TEST_F(BombFixture, TheAllowanceFollowsTheLevelAndTheCheat)
{
    struct Case {
        int level;
        bool cheat;
        std::uint16_t allowance;
    };
    for (const Case& c : {Case{0, false, 1}, Case{8, false, 1}, Case{9, false, 2}, Case{18, false, 2},
                          Case{19, false, 3}, Case{29, false, 3}, Case{0, true, 20}, Case{19, true, 20}}) {
        m_general.SetLevel(c.level);
        m_general.SetUnlimitedBombs(c.cheat ? 1 : 0);
        m_bombs.SetLevelAllowance();
        EXPECT_EQ(m_bombs.GetBombCount(), c.allowance) << "level " << c.level << " cheat " << c.cheat;
    }
}

TEST_F(BombFixture, BombSlotsStopAtTwentyAndRestoringRefusesOutOfRangeCounts)
{
    m_bombs.SetLevelAllowance();
    for (int i = 0; i < 40; ++i)
        m_bombs.AddBombSlot();
    EXPECT_EQ(m_bombs.GetBombCount(), 20);

    m_bombs.RestoreAllowance(3);
    EXPECT_EQ(m_bombs.GetBombCount(), 3);
    // 25 and -1 are ignored rather than cut into range, so the 3 set before them must still stand.
    // Zero is a legal count and means that no bomb can be dropped.
    m_bombs.RestoreAllowance(25);
    EXPECT_EQ(m_bombs.GetBombCount(), 3);
    m_bombs.RestoreAllowance(-1);
    EXPECT_EQ(m_bombs.GetBombCount(), 3);
    m_bombs.RestoreAllowance(0);
    EXPECT_EQ(m_bombs.GetBombCount(), 0);
    EXPECT_FALSE(m_bombs.DropBomb(0.0, 0.0, 0.0));
    m_bombs.RestoreAllowance(20);
    EXPECT_EQ(m_bombs.GetBombCount(), 20);
    // The per-level set-up keeps what the game built up.
    ASSERT_TRUE(Init());
    EXPECT_EQ(m_bombs.GetBombCount(), 20);
}

// The cases fit a target of level / 3 + 1 in whole numbers: level 9 gives 4, so 3 is due an
// upgrade and 4 is not, and level 29 gives 9 + 1 = 10.
TEST_F(BombFixture, AnUpgradeIsDueWhenTheAllowanceLagsTheLevel)
{
    struct Case {
        int level;
        std::int16_t allowance;
        bool due;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 1, false}, Case{3, 1, true}, Case{9, 2, true},
                          Case{9, 3, true}, Case{9, 4, false}, Case{29, 9, true}, Case{29, 10, false},
                          Case{29, 20, false}}) {
        m_general.SetLevel(c.level);
        // Sets the count directly, so a case can hold an allowance that the level rule would not
        // give.
        m_bombs.RestoreAllowance(c.allowance);
        EXPECT_EQ(m_bombs.NeedsUpgrade(), c.due) << "level " << c.level << " allowance " << c.allowance;
    }
}

TEST_F(BombFixture, ASecondPressDuringTheFallDropsNothingAtAllowanceOne)
{
    m_bombs.SetLevelAllowance();
    ASSERT_TRUE(m_bombs.DropBomb(0.0, 0.0, 0.0));
    Step();
    EXPECT_FALSE(m_bombs.DropBomb(0.0, 0.0, 0.0));
    // With the step above this makes 102: the landing comes at step 101 at the latest, and one
    // more step ends the bomb and frees its place.
    for (int i = 0; i < 101; ++i)
        Step();
    ASSERT_FALSE(First().IsActive());
    EXPECT_TRUE(m_bombs.DropBomb(0.0, 0.0, 0.0));
    // Two drops succeeded; the refused press is not counted.
    EXPECT_EQ(m_general.GetBombsUsed(), 2);
}

TEST_F(BombFixture, SuperBulletsMakeEveryBombDeadlyAndBombsDrawNothingRandom)
{
    m_general.SetSuperBullets(1);
    ASSERT_TRUE(Init());
    EXPECT_DOUBLE_EQ(m_bombs.GetBombDamage(), 1000000.0);
    // The seed is compared across the drop, the fall and the landing, which 120 steps outlast. A
    // draw anywhere in between would shift the shared sequence for whatever draws next.
    const std::int32_t seed = Random::GetSharedSeed();
    ASSERT_TRUE(m_bombs.DropBomb(5.0, 5.0, 2.0));
    for (int i = 0; i < 120; ++i)
        Step();
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}

TEST_F(BombFixture, ANonFiniteHeadingDropsAlongZero)
{
    // A NaN heading would spread through sine and cosine into the positions, so 0 takes its place;
    // the marker at 114 is where a drop along 0 puts it.
    ASSERT_TRUE(m_bombs.DropBomb(0.0, 0.0, std::nan("")));
    EXPECT_DOUBLE_EQ(First().GetBombHeading(), 0.0);
    EXPECT_DOUBLE_EQ(First().GetMarkerY(), 114.0);
}

TEST_F(BombFixture, TheSightSitsAheadOfTheAircraftAndWrapsAcrossTheEdge)
{
    // Take off northwards and fly on until the aircraft nears the top edge.
    for (int i = 0; i < 200000 && !(m_ship.GetState() == ShipState::Flying && m_ship.GetDrawnY() > 960.0); ++i) {
        m_timer.Update();
        m_ship.Update();
    }
    ASSERT_EQ(m_ship.GetState(), ShipState::Flying);
    // Run after the ship's last move, so the sight and the expected value use the same aircraft
    // position.
    m_bombs.Update();
    // The world is 2048 units across and wraps at 1024. From 960 heading north the sight would be
    // at 1074, which wraps to -974; even from 1024 it comes to -910, hence the bound of -900
    // below.
    const double expected = m_ship.GetDrawnY() + std::cos(m_ship.GetHeading()) * 114.0 - 2048.0;
    EXPECT_NEAR(m_bombs.GetSightY(), expected, 0.05);
    EXPECT_LT(m_bombs.GetSightY(), -900.0);
    EXPECT_DOUBLE_EQ(m_bombs.GetSight().GetY(), m_bombs.GetSightY());
}

TEST_F(BombFixture, InitializeRefusesEachMissingCollaborator)
{
    // A separate list, because SetUp has already initialised m_bombs. Each later call has one null
    // pointer, so a refusal can be laid to that pointer.
    BombList list;
    EXPECT_FALSE(list.Initialize(&m_general, &m_ship, &m_timer, &m_bombImage, &m_markerImage, &m_sightImage,
                                 &m_explosions, &m_splashes, &m_particles, &m_grid)); // nothing allocated
    ASSERT_TRUE(list.Allocate(BombList::kCapacity));
    EXPECT_FALSE(list.Initialize(nullptr, &m_ship, &m_timer, &m_bombImage, &m_markerImage, &m_sightImage,
                                 &m_explosions, &m_splashes, &m_particles, &m_grid));
    EXPECT_FALSE(list.Initialize(&m_general, nullptr, &m_timer, &m_bombImage, &m_markerImage, &m_sightImage,
                                 &m_explosions, &m_splashes, &m_particles, &m_grid));
    EXPECT_FALSE(list.Initialize(&m_general, &m_ship, &m_timer, &m_bombImage, &m_markerImage, nullptr,
                                 &m_explosions, &m_splashes, &m_particles, &m_grid));
    EXPECT_FALSE(list.Initialize(&m_general, &m_ship, &m_timer, &m_bombImage, &m_markerImage, &m_sightImage,
                                 &m_explosions, &m_splashes, &m_particles, nullptr));
    EXPECT_FALSE(list.IsReady());
    EXPECT_FALSE(list.DropBomb(0.0, 0.0, 0.0));
}

} // namespace
