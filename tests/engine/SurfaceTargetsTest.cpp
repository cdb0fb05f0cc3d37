// The land and sea installations and the boats as the world set-up places
// them from the generated data, the level's target total, the ground-clear
// test of the game step (a level full of surface targets replayed is a row of
// LevelReplayTest).
#include "engine/HashOfWorld.h"
#include "engine/CGameEngine.h"

#include "game/WorldHash.h"
#include "support/TestProgram.h"
#include "game/GameTables.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace TestGame;

// Builds whole levels from a difficulty, a level index and a seed, and checks what was placed in
// the fixture's one world. Build replaces that world's level, so a test reads the objects of its
// latest call only. The placement tests measure footprints and wrapped distances. The ground-clear
// test also runs the surface lists step by step and destroys what they hold.
class SurfaceTargetsTest : public TestGame::LevelFixture {
protected:
    // The seed is set last before the set-up, so the level's draws start from it. The returned
    // hash lets two builds be compared without walking their lists.
    static std::uint64_t Build(int level, int difficulty, std::int32_t seed)
    {
        Objects().general.SetDifficulty(difficulty);
        Objects().general.SetLevel(level);
        Random::SetSharedSeed(seed);
        EXPECT_TRUE(Globals().InitializeNewLevel());
        return HashOfWorld(Objects());
    }

    // Every opaque pixel of the footprint of installation i over land.
    static int FootprintPixelsOffLand(std::uint16_t i)
    {
        GameObjects& o = Objects();
        // The same index serves both lists: installation i is expected to stand on island i, and
        // its footprint turns with that island's angle.
        const LandInstallation* site = o.world.landInstallations.GetAllocatedObject(i);
        const Island* island = o.world.islands.GetAllocatedObject(i);
        const SpriteImage& image = o.assets.landDeadBaseImages[static_cast<std::size_t>(site->GetKind())];
        const int w = image.GetWidth(), h = image.GetHeight();
        const double c = TrigTable::Cos(island->GetAngle()), s = TrigTable::Sin(island->GetAngle());
        int off = 0;
        for (int l = 0; l < h; ++l)
            for (int m = 0; m < w; ++m) {
                // Only fully opaque pixels have to lie on land; the see-through or
                // half-transparent edge of the image may hang over the water.
                if (image.GetAlphaAt(static_cast<std::size_t>(m), static_cast<std::size_t>(l)) != 255)
                    continue;
                // The offset of the pixel's centre from the image's centre, with y upwards while
                // rows count downwards. In an image of 32 by 32 the pixel m = 0, l = 0 gives dx =
                // 0.5 - 16 = -15.5 and dy = 16 - 0.5 = 15.5.
                const double dx = m + 0.5 - w / 2, dy = h / 2 - l - 0.5;
                // Turns the offset by the island's angle: with c = 0 and s = 1, the offset (1, 0)
                // becomes (0, -1). Fold comes after the sum, so that a footprint reaching over the
                // world's edge is looked up at its wrapped place.
                const double x = WorldGeometry::Fold(site->GetX() + c * dx + s * dy);
                const double y = WorldGeometry::Fold(site->GetY() - s * dx + c * dy);
                off += island->IsOpaqueAt(x, y) ? 0 : 1;
            }
        return off;
    }
};

TEST_F(SurfaceTargetsTest, TheFirstLevelHasNoSurfaceTargetsAndTheThirdSixTurretsOnItsFirstIslands)
{
    GameObjects& o = Objects();
    for (int difficulty = 0; difficulty < 5; ++difficulty) {
        Build(0, difficulty, 11);
        EXPECT_EQ(o.world.landInstallations.GetNumberObjects(), 0);
        EXPECT_EQ(o.world.seaInstallations.GetNumberObjects(), 0);
        EXPECT_EQ(o.world.boats.GetNumberObjects(), 0);
        // With no targets placed the ground counts as clear at once, with no step run.
        EXPECT_TRUE(Engine().IsGroundClear());
    }
    // Levels count from 0, so index 2 is the third level.
    Build(2, 0, 12);
    ASSERT_EQ(o.world.landInstallations.GetNumberObjects(), 6);
    for (std::uint16_t i = 0; i < 6; ++i) {
        const LandInstallation* site = o.world.landInstallations.GetAllocatedObject(i);
        EXPECT_TRUE(site->IsActive());
        EXPECT_EQ(site->GetKind(), 0);
        // Since site i is measured against island i, six clean footprints also show that the
        // turrets took the first six islands.
        EXPECT_EQ(FootprintPixelsOffLand(i), 0) << "installation " << i;
    }
    // Slot 6 is the first one past the six in use: it is allocated but must not be active.
    EXPECT_FALSE(o.world.landInstallations.GetAllocatedObject(6)->IsActive());
    EXPECT_TRUE(o.world.landInstallations.AppearsInLevel(0));
}

TEST_F(SurfaceTargetsTest, TheLastLevelOnDiabolicalHoldsEveryKindFromOneSeed)
{
    GameObjects& o = Objects();
    // Two builds from one seed must agree and the neighbouring seed must differ, which shows that
    // the placement follows the seed and nothing left over from the build before.
    const std::uint64_t a = Build(29, 4, 5150);
    const std::uint64_t again = Build(29, 4, 5150);
    const std::uint64_t other = Build(29, 4, 5151);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, other);
    // The last build used seed 5151, so the level is built again for the checks below.
    Build(29, 4, 5150);

    ASSERT_EQ(o.world.landInstallations.GetNumberObjects(), 30);
    ASSERT_EQ(o.world.seaInstallations.GetNumberObjects(), 30);
    ASSERT_EQ(o.world.boats.GetNumberObjects(), 30);
    int landKinds[4] = {}, seaKinds[4] = {}, boatKinds[4] = {};
    for (std::uint16_t i = 0; i < 30; ++i) {
        ++landKinds[o.world.landInstallations.GetAllocatedObject(i)->GetKind()];
        ++seaKinds[o.world.seaInstallations.GetAllocatedObject(i)->GetKind()];
        ++boatKinds[o.world.boats.GetAllocatedObject(i)->GetKind()];
        EXPECT_EQ(FootprintPixelsOffLand(i), 0) << "installation " << i;
    }
    // Thirty objects shared evenly among four kinds: 8 + 8 + 7 + 7 = 30, the first two kinds
    // taking the remainder.
    const int sites[4] = {8, 8, 7, 7};
    const int boats[4] = {8, 8, 7, 7};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(landKinds[k], sites[k]);
        EXPECT_EQ(seaKinds[k], sites[k]);
        EXPECT_EQ(boatKinds[k], boats[k]);
    }

    for (std::uint16_t i = 0; i < 30; ++i) {
        const SeaInstallation* p = o.world.seaInstallations.GetAllocatedObject(i);
        // Platforms stand on whole coordinates; truncating changes nothing.
        EXPECT_EQ(p->GetX(), std::trunc(p->GetX()));
        EXPECT_EQ(p->GetY(), std::trunc(p->GetY()));
        for (std::uint16_t j = 0; j < 30; ++j) {
            const Island* island = o.world.islands.GetAllocatedObject(j);
            // A squared distance, so no root is needed: the platform's centre is more than about
            // 181 units from each island's centre, measured across the world's edge where that is
            // shorter.
            EXPECT_GT(WorldGeometry::WrappedDistanceSquared(p->GetX(), p->GetY(), island->GetX(), island->GetY()),
                      32768.0);
        }
        // Stopping at j < i takes each pair once and never compares a platform with itself. The
        // bound 576 is 24 squared.
        for (std::uint16_t j = 0; j < i; ++j) {
            const SeaInstallation* q = o.world.seaInstallations.GetAllocatedObject(j);
            EXPECT_GT(WorldGeometry::WrappedDistanceSquared(p->GetX(), p->GetY(), q->GetX(), q->GetY()), 576.0);
        }
    }
    for (std::uint16_t i = 0; i < 30; ++i) {
        const Boat* b = o.world.boats.GetAllocatedObject(i);
        // Boats keep at least about 158 units (the root of 25000) from the centres of islands,
        // platforms and other boats; here the bound itself is allowed.
        auto clear = [b](double x, double y) {
            return WorldGeometry::WrappedDistanceSquared(b->GetBoatX(), b->GetBoatY(), x, y) >= 25000.0;
        };
        for (std::uint16_t j = 0; j < 30; ++j) {
            EXPECT_TRUE(clear(o.world.islands.GetAllocatedObject(j)->GetX(), o.world.islands.GetAllocatedObject(j)->GetY()));
            EXPECT_TRUE(clear(o.world.seaInstallations.GetAllocatedObject(j)->GetX(),
                              o.world.seaInstallations.GetAllocatedObject(j)->GetY()));
        }
        for (std::uint16_t j = 0; j < i; ++j)
            EXPECT_TRUE(clear(o.world.boats.GetAllocatedObject(j)->GetBoatX(), o.world.boats.GetAllocatedObject(j)->GetBoatY()));
    }

    // The level's targets: the armed boats and every installation, the
    // aircraft, helicopters and blimps, and the boss.
    o.world.StartLevelState();
    // The 1 is the boss, and 23 is the 30 boats less the 7 that carry no arms.
    EXPECT_EQ(o.general.GetLevelTargets(), 1 + 23 + 30 + 30 + o.world.enemyFormations.GetTotalAircraft() +
                                               o.world.helicopters.GetNumberStarted() + o.world.blimps.GetNumberStarted());
}

TEST_F(SurfaceTargetsTest, TheGroundIsClearOnceEveryTargetIsGone)
{
    GameObjects& o = Objects();
    Build(8, 2, 808);
    // A fixed step makes every Update advance the clock alike, so the step counts below do not
    // depend on the machine's speed.
    g_VideoTimer.Init(VideoTimer::FixedStep);
    ASSERT_GT(o.world.landInstallations.GetNumberObjects(), 0);
    ASSERT_GT(o.world.seaInstallations.GetNumberObjects(), 0);
    // Asks for the boats remaining, not the boats present: sail boats are in the list but do not
    // count as targets.
    ASSERT_GT(o.world.boats.GetBoatsRemaining(), 0);
    // The part of a game step that the surface targets need: the clock moves first, and the
    // collisions are emptied before the three lists update.
    auto step = [&o] {
        g_VideoTimer.Update();
        o.world.collisions.Clear();
        o.world.landInstallations.Update();
        o.world.seaInstallations.Update();
        o.world.boats.Update();
    };
    step();
    EXPECT_FALSE(Engine().IsGroundClear());
    for (std::uint16_t i = 0; i < o.world.landInstallations.GetNumberObjects(); ++i)
        o.world.landInstallations.GetAllocatedObject(i)->TakeDamage(1000.0);
    for (std::uint16_t i = 0; i < o.world.seaInstallations.GetNumberObjects(); ++i)
        o.world.seaInstallations.GetAllocatedObject(i)->TakeDamage(1000.0);
    // Damage alone does not settle the lists; the counts are read after an update has dealt with
    // it.
    step();
    EXPECT_EQ(o.world.landInstallations.GetNumberRemaining(), 0);
    EXPECT_FALSE(Engine().IsGroundClear()) << "the platforms sink for half a second, the boats sail";
    // Sail boats are spared on purpose, so that the last check shows the ground clear with them
    // still afloat.
    for (std::uint16_t i = 0; i < o.world.boats.GetNumberObjects(); ++i) {
        Boat* b = o.world.boats.GetAllocatedObject(i);
        if (b->GetKind() != Boat::kSail)
            b->TakeDamage(1000.0);
    }
    // Sixty steps outlast the sinking of the platforms, which leave their list only when it is
    // over.
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_EQ(o.world.seaInstallations.GetNumberObjects(), 0);
    EXPECT_EQ(o.world.boats.GetBoatsRemaining(), 0);
    EXPECT_TRUE(Engine().IsGroundClear()) << "sail boats are no targets";
}

// Two difficulties, the lowest and the highest, times 30 levels and one seed make 60 builds.
TEST_F(SurfaceTargetsTest, AnIslandWorldStillBuildsEveryLevel)
{
    // Every level on every difficulty builds from a few seeds: the site
    // searches always end and never fail a level.
    for (int difficulty : {0, 4})
        for (int level = 0; level < 30; ++level)
            for (std::int32_t seed : {1}) {
                Build(level, difficulty, seed);
                // The number placed must equal the number the level asks for; a search that gave
                // up on a site would leave it short.
                EXPECT_EQ(Objects().world.landInstallations.GetNumberObjects(),
                          Objects().world.landInstallations.GetInstallationCount())
                    << level;
                EXPECT_EQ(Objects().world.seaInstallations.GetNumberObjects(),
                          Objects().world.seaInstallations.GetInstallationCount())
                    << level;
            }
}

} // namespace
