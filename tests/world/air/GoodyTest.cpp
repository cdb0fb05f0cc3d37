/*
 * Tests the pool of pick-ups: which kinds a level's set holds, where the random numbers go, and
 * how one pick-up is armed, destroyed, collected and faded out. StartGoodies builds a list of
 * kinds from the level, the score and the state of the weapon lists, then starts one goody per
 * entry. The tests therefore set up the level and weapons first, adjust power or score next, and
 * start the goodies last. GetKindAt reads the planned list, while IsActive on the slots tells what
 * really flies. The random sequence is shared, so a seed set just before a start makes that start
 * repeatable.
 */
#include "world/air/GoodyList.h"

#include "media/TextRenderer.h"
#include "platform/CWindow.h"
#include "support/DrawRecorder.h"
#include "world/player/BombList.h"
#include "world/player/BulletList.h"
#include "world/combat/Collisions.h"
#include "world/effects/EffectTestWorld.h"
#include "world/player/MissileList.h"
#include "world/player/MissileTargets.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The goody pool over the player's three weapon lists, on unloaded sheets
// (placement and timing need no pixels).
class GoodyFixture : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed the tests move
    void SetUp() override
    {
        Random::SetSharedSeed(2468);
        ASSERT_TRUE(m_world.Build());
        General& g = m_world.general;
        g.SetDifficulty(1);
        ASSERT_TRUE(m_world.ship.Initialize(&g, &m_world.timer, m_shipImages.data(), &m_sphere, &m_grid, &m_window));
        // Every pool is allocated before SetLevel initializes it; the last test shows that a goody
        // list without slots refuses Initialize.
        ASSERT_TRUE(m_bullets.Allocate(BulletList::kCapacity));
        ASSERT_TRUE(m_missiles.Allocate(MissileList::kCapacity));
        ASSERT_TRUE(m_bombs.Allocate(BombList::kCapacity));
        ASSERT_TRUE(m_goodies.Allocate(GoodyList::kCapacity));
        SetLevel(0);
    }

    // The level's weapon lists and the goody pool, as the level set-up has them.
    void SetLevel(int level)
    {
        General& g = m_world.general;
        VideoTimer* t = &m_world.timer;
        g.SetLevel(level);
        m_world.ship.ResetForLevel();
        ASSERT_TRUE(m_bullets.Initialize(&g, &m_world.ship, t, m_bulletImages.data(), m_droneImages.data(), &m_disc,
                                         &m_world.splashes, &m_world.particles, &m_grid));
        ASSERT_TRUE(m_missiles.Initialize(&g, &m_world.ship, t, m_missileImages.data(), &m_bracket, &m_targets,
                                          &m_world.splashes, &m_world.particles, &m_text, &m_grid));
        ASSERT_TRUE(m_bombs.Initialize(&g, &m_world.ship, t, &m_bomb, &m_marker, &m_sight, &m_world.explosions,
                                       &m_world.splashes, &m_world.particles, &m_grid));
        m_bombs.SetLevelAllowance();
        // The power is set equal to the level, so by default nothing is lacking. Kind 12 fills the
        // gap between the two, and tests that want some must lower the power after this call.
        m_bullets.SetPowerLevel(static_cast<std::int16_t>(level));
        // The goodies come last because they take the three weapon lists set up above.
        ASSERT_TRUE(InitGoodies());
    }

    bool InitGoodies()
    {
        return m_goodies.Initialize(&m_world.general, &m_world.ship, &m_world.timer, m_goodyImages.data(),
                                    &m_world.debris, &m_world.particles, &m_world.auras, &m_bullets, &m_missiles,
                                    &m_bombs, &m_grid);
    }

    int CountKind(std::int32_t kind) const
    {
        // This counts entries in the list of kinds that StartGoodies built, not goodies still
        // active in the pool.
        int n = 0;
        for (int i = 0; i < m_goodies.GetKindCount(); ++i)
            n += m_goodies.GetKindAt(i) == kind ? 1 : 0;
        return n;
    }

    int ActiveGoodies()
    {
        int n = 0;
        for (std::uint16_t i = 0; i < m_goodies.GetNumberAllocated(); ++i)
            n += m_goodies.GetAllocatedObject(i)->IsActive() ? 1 : 0;
        return n;
    }

    // One game step of the pool, on a grid cleared as the game step clears it.
    void Step()
    {
        m_world.timer.Update();
        m_grid.Clear();
        m_goodies.Update();
    }

    worldtest::EffectWorld m_world;
    std::array<SpriteImage, 4> m_shipImages;
    SpriteImage m_sphere;
    Collisions m_grid;
    CWindow m_window;
    std::array<SpriteImage, 6> m_bulletImages;
    std::array<SpriteImage, 6> m_droneImages;
    SpriteImage m_disc;
    BulletList m_bullets;
    std::array<SpriteImage, 3> m_missileImages;
    SpriteImage m_bracket;
    TextRenderer m_text;
    MissileTargets m_targets;
    MissileList m_missiles;
    SpriteImage m_bomb, m_marker, m_sight;
    BombList m_bombs;
    std::array<SpriteImage, Goody::kKinds> m_goodyImages;
    GoodyList m_goodies;
};

TEST_F(GoodyFixture, OneSeedPlacesTheSameSetAndEveryGoodyDrawsFive)
{
    struct Placed {
        std::int32_t kind;
        double x, y, speed, heading;
    };
    auto place = [this] {
        std::vector<Placed> set;
        // Seeding and initializing on each run give both runs the same starting point.
        Random::SetSharedSeed(99);
        EXPECT_TRUE(InitGoodies());
        // Opened after InitGoodies, so the count covers StartGoodies alone.
        DrawRecorder draws;
        EXPECT_TRUE(m_goodies.StartGoodies());
        // Four counts and two bits build the list (no missiles on level 0),
        // then five draws per goody.
        EXPECT_EQ(draws.Count(), 6 + 5 * m_goodies.GetKindCount());
        for (std::uint16_t i = 0; i < m_goodies.GetNumberAllocated(); ++i) {
            Goody& g = *m_goodies.GetAllocatedObject(i);
            // The values are copied out because the second run reuses the same slots.
            if (g.IsActive())
                set.push_back({g.GetKind(), g.GetX(), g.GetY(), g.GetSpeed(), g.GetHeading()});
        }
        return set;
    };
    const std::vector<Placed> first = place();
    const std::vector<Placed> second = place();
    ASSERT_EQ(first.size(), second.size());
    // Kinds 7 to 10 each appear at least once, which gives four goodies even when every chance
    // kind is absent.
    ASSERT_GE(first.size(), 4u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].kind, second[i].kind);
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        // Speeds are drawn from a half-open range: 20 can occur, 40 cannot.
        EXPECT_GE(first[i].speed, 20.0);
        EXPECT_LT(first[i].speed, 40.0);
        EXPECT_EQ(first[i].heading, second[i].heading);
    }
}

TEST_F(GoodyFixture, TheKindListFollowsWhatTheAircraftLacks)
{
    // Many seeds are tried because the counts are random; the bounds below must hold for each of
    // them.
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        Random::SetSharedSeed(seed);
        SetLevel(0); // no missiles, nothing lacking
        ASSERT_TRUE(m_goodies.StartGoodies());
        // Kinds 4 to 6 stand for missile kinds 0 to 2, so a level with missile kind 2 must offer 4
        // + 2 = 6 and neither of the others.
        for (int k = 4; k <= 6; ++k)
            EXPECT_EQ(CountKind(k), 0);
        EXPECT_EQ(CountKind(12), 0);
        EXPECT_EQ(CountKind(13), 0);
        for (int k : {7, 8, 9, 10}) {
            EXPECT_GE(CountKind(k), 1);
            EXPECT_LE(CountKind(k), 4);
        }
        EXPECT_LE(CountKind(11), 1);
        EXPECT_LE(CountKind(14), 1);

        SetLevel(17); // missile kind 2
        ASSERT_TRUE(m_goodies.StartGoodies());
        EXPECT_GE(CountKind(6), 1);
        EXPECT_LE(CountKind(6), 2);
        EXPECT_EQ(CountKind(4) + CountKind(5), 0);
    }

    SetLevel(12);
    // This must follow SetLevel, which has just set the power to 12. Power 9 on level 12 leaves 12
    // - 9 = 3 steps lacking, hence three goodies of kind 12.
    m_bullets.SetPowerLevel(9);
    ASSERT_TRUE(m_goodies.StartGoodies());
    EXPECT_EQ(CountKind(12), 3);
    EXPECT_EQ(CountKind(13), 1); // allowance 2 against five thresholds reached

    SetLevel(3);
    // The score makes an extra life due. The goody that offers it has the ship type's own number
    // as its kind.
    m_world.general.SetScore(60000);
    ASSERT_TRUE(m_world.general.IsExtraLifeDue());
    ASSERT_TRUE(m_goodies.StartGoodies());
    const int type = m_world.ship.GetShipType();
    EXPECT_EQ(CountKind(type), 1);
    EXPECT_EQ(CountKind(13), 1);
}

TEST_F(GoodyFixture, BothChanceBitsAreDrawnAndEachGivesItsKind)
{
    int time = 0, refill = 0;
    const int runs = 400;
    for (std::int32_t seed = 0; seed < runs; ++seed) {
        // The seeds are spread out but fixed, so the totals below are the same on every run.
        Random::SetSharedSeed(seed * 7919 + 3);
        ASSERT_TRUE(InitGoodies());
        ASSERT_TRUE(m_goodies.StartGoodies());
        time += CountKind(11);
        refill += CountKind(14);
    }
    // Each about one time in two.
    EXPECT_GT(time, runs * 35 / 100);
    EXPECT_LT(time, runs * 65 / 100);
    EXPECT_GT(refill, runs * 35 / 100);
    EXPECT_LT(refill, runs * 65 / 100);
}

TEST_F(GoodyFixture, TheFullestLevelStartsAndAFullPoolRefusesMore)
{
    // Level 29 at power 0 with a life due, missiles and a bomb slot lacking:
    // the most the list can hold with the shared sequence (its four counts
    // always come to ten).
    for (std::int32_t seed = 1; seed <= 20; ++seed) {
        SetLevel(29);
        // SetLevel has just raised the power to 29; putting it back to 0 makes all 29 steps
        // lacking.
        m_bullets.RestorePowerLevel(0);
        m_world.general.SetScore(60000);
        ASSERT_TRUE(m_world.general.IsExtraLifeDue());
        Random::SetSharedSeed(seed);
        EXPECT_TRUE(m_goodies.StartGoodies());
        EXPECT_EQ(CountKind(12), 29);
        EXPECT_EQ(CountKind(13), 1);
        // Ten from the four counts, 29 of kind 12, one of kind 13 and the life make 41, which
        // leaves nine places for missiles and the two chance kinds.
        EXPECT_LE(m_goodies.GetKindCount(), 50);
        // Every planned entry must have found a slot; a shortfall would mean that the pool filled
        // up early.
        EXPECT_EQ(ActiveGoodies(), m_goodies.GetKindCount());
    }
    // Starting again empties the pool, so that exactly 50 goodies fit.
    ASSERT_TRUE(InitGoodies());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(m_goodies.StartGoody(i % Goody::kKinds)) << i;
    // Kind 7 is valid, so the refusal can come only from the lack of a free slot.
    EXPECT_FALSE(m_goodies.StartGoody(7));
}

TEST_F(GoodyFixture, KindsOutsideTheTableAreRefused)
{
    // Valid kinds run from 0 to 14. These two lie just outside either end and must not use up a
    // slot.
    EXPECT_FALSE(m_goodies.StartGoody(15));
    EXPECT_FALSE(m_goodies.StartGoody(-1));
    EXPECT_EQ(ActiveGoodies(), 0);
    EXPECT_TRUE(m_goodies.StartGoody(14));
    EXPECT_EQ(ActiveGoodies(), 1);
}

TEST_F(GoodyFixture, AnArmedGoodyBlinksRedForAFifteenthInEveryFourTenths)
{
    ASSERT_TRUE(m_goodies.StartGoody(9));
    Goody& g = *m_goodies.GetAllocatedObject(0);
    // The first hit arms the goody and reports false; a second one destroys it and reports true.
    EXPECT_FALSE(g.TakeHit()); // armed
    EXPECT_TRUE(g.IsArmed());
    int tinted = 0;
    for (int i = 0; i < 400; ++i) {
        Step();
        tinted += g.IsTinted() ? 1 : 0;
    }
    // The 400 steps of 0.01 s make 4 s, or ten blink periods with 15 tinted steps each, so 150.
    // The margin covers steps that fall on the edge of a period.
    EXPECT_NEAR(tinted, 150, 11); // 0.15 s of every 0.4 s
    EXPECT_FALSE(g.IsTaken());     // still to be picked up
    EXPECT_TRUE(g.TakeHit());      // destroyed
    EXPECT_TRUE(g.IsTaken());
}

TEST_F(GoodyFixture, ATakenGoodyFadesHalfASecondAndLeavesTheGrid)
{
    ASSERT_TRUE(m_goodies.StartGoody(7));
    Goody& g = *m_goodies.GetAllocatedObject(0);
    // A goody enters the grid during Update, so a step must run before its cell can be read.
    Step();
    std::uint16_t column = 0, row = 0;
    m_grid.GetCell(g.GetX(), g.GetY(), column, row);
    EXPECT_GE(m_grid.GetCellCount(column, row), 1);

    g.Collect();
    EXPECT_TRUE(g.IsTaken());
    EXPECT_FALSE(g.TakeHit()); // cannot be shot once taken
    const double taken = g.GetTakenTime();
    g.Collect();
    // Keeping the first taken time matters because the fade runs from it; a new stamp would make
    // the goody linger.
    EXPECT_EQ(g.GetTakenTime(), taken); // nor picked up twice
    int steps = 0;
    while (g.IsActive() && steps < 200) {
        Step();
        ++steps;
    }
    // Half a second at 0.01 s a step is 50 steps, with one either way for rounding of the clock.
    EXPECT_NEAR(steps, 50, 1);
    // The cell is looked up again because the goody may have moved since the first look.
    m_grid.GetCell(g.GetX(), g.GetY(), column, row);
    EXPECT_EQ(m_grid.GetCellCount(column, row), 0);
}

TEST_F(GoodyFixture, ProtectedGoodiesTakeNoHitsButCanBeCollected)
{
    // Set before the goody starts, so it holds for this goody's whole life.
    m_world.general.SetIndestructibleGoodies(1);
    ASSERT_TRUE(m_goodies.StartGoody(8));
    Goody& g = *m_goodies.GetAllocatedObject(0);
    EXPECT_FALSE(g.TakeHit());
    // Two hits are needed for the check, since an ordinary goody survives the first and is
    // destroyed by the second.
    EXPECT_FALSE(g.TakeHit());
    EXPECT_FALSE(g.IsArmed());
    EXPECT_FALSE(g.IsTaken());
    g.Collect();
    EXPECT_TRUE(g.IsTaken());
}

TEST_F(GoodyFixture, InitializeRefusesEachMissingCollaborator)
{
    GoodyList list;
    EXPECT_FALSE(list.Initialize(&m_world.general, &m_world.ship, &m_world.timer, m_goodyImages.data(),
                                 &m_world.debris, &m_world.particles, &m_world.auras, &m_bullets, &m_missiles,
                                 &m_bombs, &m_grid)); // nothing allocated
    ASSERT_TRUE(list.Allocate(GoodyList::kCapacity));
    // The list now has its slots and a single pointer is null, so that pointer alone must cause
    // the refusal.
    EXPECT_FALSE(list.Initialize(&m_world.general, &m_world.ship, &m_world.timer, m_goodyImages.data(),
                                 &m_world.debris, &m_world.particles, &m_world.auras, &m_bullets, nullptr,
                                 &m_bombs, &m_grid));
    EXPECT_FALSE(list.Initialize(&m_world.general, &m_world.ship, &m_world.timer, m_goodyImages.data(),
                                 &m_world.debris, &m_world.particles, &m_world.auras, &m_bullets, &m_missiles,
                                 &m_bombs, nullptr));
    // A list whose Initialize failed must also refuse to start anything.
    EXPECT_FALSE(list.StartGoodies());
}

} // namespace
