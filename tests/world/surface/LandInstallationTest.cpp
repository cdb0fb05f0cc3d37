/*
 * Checks FindIslandSite, which looks for a spot on an island where a footprint lies on land, by
 * predicting its result from the shared random seed. Apart from the refusals, a test loads two
 * sheets, sets the seed and peeks at the coming draws with NextOffsets or SeedAfterDraws, which
 * put the seed back. The search then runs from that same seed, and its position or the seed it
 * leaves is compared with the prediction.
 */
#include "world/surface/LandInstallationList.h"

#include "support/PlatformState.h"
#include "world/surface/SurfaceTestWorld.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The site search on sheets written into the test's folder.
class SiteSearchTest : public ::testing::Test {
protected:
    SavedPlatformState platform; // the shared seed the search draws from
    void SetUp() override
    {
        if (!gl.Ok())
            GTEST_SKIP() << "no GL context";
        world = worldtest::MakeSurfaceWorld();
        ASSERT_TRUE(world);
    }

    // An RGBA sheet of frames across, each frameWidth x frameHeight, alpha by
    // alpha(x, y) over the whole sheet.
    template <class Alpha>
    void Load(SpriteImage& image, int number, int frameWidth, int frameHeight, int frames, Alpha alpha)
    {
        const std::vector<std::uint8_t> pixels =
            mediatest::RgbaPixels(frameWidth * frames, frameHeight, [&](int x, int y) {
                return std::array<std::uint8_t, 4>{200, 180, 90, static_cast<std::uint8_t>(alpha(x, y))};
            });
        ASSERT_TRUE(worldtest::LoadSheet(gl.GetRenderer(), image, number, frameWidth, frameHeight, frames, &pixels));
    }

    // The offsets the next n candidate draws give, without using them up.
    static std::vector<std::pair<int, int>> NextOffsets(int n, int rangeX, int rangeY)
    {
        const std::int32_t seed = Random::GetSharedSeed();
        std::vector<std::pair<int, int>> offsets;
        for (int i = 0; i < n; ++i) {
            // x is drawn before y, each in its own statement, because the order in which call
            // arguments are evaluated is not fixed. The ranges are the island's size less the
            // footprint's: 20 x 10 less 4 x 4 gives 16 and 6.
            const int ox = Random::RandomBelow(static_cast<std::int16_t>(rangeX));
            const int oy = Random::RandomBelow(static_cast<std::int16_t>(rangeY));
            offsets.emplace_back(ox, oy);
        }
        Random::SetSharedSeed(seed);
        return offsets;
    }

    static std::int32_t SeedAfterDraws(int n)
    {
        const std::int32_t seed = Random::GetSharedSeed();
        for (int i = 0; i < n; ++i)
            Random::Next();
        const std::int32_t after = Random::GetSharedSeed();
        Random::SetSharedSeed(seed);
        return after;
    }

    // Members are destroyed from the last up, so the images and the world go while the GL context
    // still exists, and the folder goes after them.
    TempDir dir;
    GlTestContext gl;
    std::unique_ptr<worldtest::SurfaceWorld> world;
    SpriteImage footprint, island;
};

auto Opaque = [](int, int) { return 255; };

TEST_F(SiteSearchTest, AFootprintThatFitsAtTheFirstCandidateIsTakenAtOnce)
{
    Load(footprint, 13008, 4, 4, 1, Opaque);
    Load(island, 7000, 20, 10, 1, Opaque);
    Random::SetSharedSeed(777);
    const auto first = NextOffsets(1, 16, 6)[0];
    const std::int32_t after = SeedAfterDraws(2);
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(world->land.FindIslandSite(&footprint, &island, 100.0, -50.0, 0.0, x, y));
    EXPECT_EQ(Random::GetSharedSeed(), after);
    // The offset is the footprint's corner in the image; adding half the footprint and taking off
    // half the island measures from centre to centre. With ox = 3, x is 100 + 3 + 2 - 10 = 95.
    EXPECT_DOUBLE_EQ(x, 100.0 + first.first + 2 - 10);
    // Image rows run down and world y runs up, so the row is taken from the height: oy = 1 gives
    // -50 + (10 - 1 - 2 - 5) = -48.
    EXPECT_DOUBLE_EQ(y, -50.0 + (10 - first.second - 2 - 5));
}

TEST_F(SiteSearchTest, WithoutAFullFitTheEarliestOfTheBestCandidatesWins)
{
    // Every fourth column is sea: any 4-wide footprint covers 12 of its 16
    // pixels wherever it stands, so all candidates tie.
    Load(footprint, 13008, 4, 4, 1, Opaque);
    Load(island, 7000, 40, 10, 1, [](int x, int) { return x % 4 == 3 ? 0 : 255; });
    Random::SetSharedSeed(4242);
    // The first drawn pair whose quarter point (ox + 1, oy + 1) is on land.
    const auto offsets = NextOffsets(50, 36, 6);
    std::pair<int, int> expected{-1, -1};
    // A pair with its quarter point at sea is passed over: ox = 2 gives column 3, which is sea,
    // while ox = 3 gives column 4, which is land.
    for (const auto& o : offsets)
        if ((o.first + 1) % 4 != 3) {
            expected = o;
            break;
        }
    ASSERT_GE(expected.first, 0);
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(world->land.FindIslandSite(&footprint, &island, 0.0, 0.0, 0.0, x, y));
    // On a tie the first candidate must stay the best; a search that let an equal count replace it
    // would give a later pair's position.
    EXPECT_DOUBLE_EQ(x, expected.first + 2 - 20);
    EXPECT_DOUBLE_EQ(y, 10 - expected.second - 2 - 5);
}

TEST_F(SiteSearchTest, AnIslandBareWhereItSamplesEndsAtTheRedrawCapWithTheOrigin)
{
    Load(footprint, 13008, 4, 4, 1, Opaque);
    Load(island, 7000, 20, 10, 1, [](int, int) { return 0; });
    Random::SetSharedSeed(99);
    // One first candidate and kMaxSiteRedraws redraws, at two draws each.
    const std::int32_t after = SeedAfterDraws(2 * (LandInstallationList::kMaxSiteRedraws + 1));
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(world->land.FindIslandSite(&footprint, &island, 10.0, 20.0, 0.0, x, y));
    EXPECT_EQ(Random::GetSharedSeed(), after);
    // The search still succeeds here, with offset (0, 0) and not the island's centre: x = 10 + 0 +
    // 2 - 10 = 2 and y = 20 + 10 - 0 - 2 - 5 = 23.
    EXPECT_DOUBLE_EQ(x, 10.0 + 2 - 10);
    EXPECT_DOUBLE_EQ(y, 20.0 + 10 - 2 - 5);
}

TEST_F(SiteSearchTest, ASheetOfSeveralFramesIsReadByItsStride)
{
    // Frame 0 is solid land, the frames beside it sea: read with the frame's
    // width as the row length, the rows below the top would land in them.
    Load(footprint, 13008, 4, 4, 1, Opaque);
    // The sheet is 60 pixels wide, so row 1 of frame 0 starts at pixel 60; a row length of 20
    // would read pixel 20, in the sea of frame 1.
    Load(island, 7000, 20, 10, 3, [](int x, int) { return x < 20 ? 255 : 0; });
    Random::SetSharedSeed(31337);
    const std::int32_t after = SeedAfterDraws(2);
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(world->land.FindIslandSite(&footprint, &island, 0.0, 0.0, 0.0, x, y));
    EXPECT_EQ(Random::GetSharedSeed(), after) << "the first candidate fits";
}

TEST_F(SiteSearchTest, TheSiteTurnsWithTheIslandAndFoldsAtTheWorldEdge)
{
    Load(footprint, 13008, 4, 4, 1, Opaque);
    Load(island, 7000, 40, 40, 1, Opaque);
    struct Case {
        double angle, ix, iy;
    } cases[] = {{0.0, 1020.0, -1020.0}, {1.570796327, 1020.0, -1020.0}, {1.570796327, -1022.0, 1023.0}};
    for (const Case& c : cases) {
        Random::SetSharedSeed(5);
        const auto o = NextOffsets(1, 36, 36)[0];
        const double dx = o.first + 2 - 20;
        const double dy = 40 - o.second - 2 - 20;
        const double cs = TrigTable::Cos(c.angle), sn = TrigTable::Sin(c.angle);
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(world->land.FindIslandSite(&footprint, &island, c.ix, c.iy, c.angle, x, y));
        // At a quarter turn the cosine is about 0 and the sine about 1, so x moves by dy and y by
        // -dx before the fold.
        EXPECT_DOUBLE_EQ(x, WorldGeometry::Fold(c.ix + cs * dx + sn * dy)) << c.angle;
        EXPECT_DOUBLE_EQ(y, WorldGeometry::Fold(c.iy - sn * dx + cs * dy)) << c.angle;
        EXPECT_LE(std::fabs(x), 1024.0);
        EXPECT_LE(std::fabs(y), 1024.0);
    }
}

TEST_F(SiteSearchTest, ImagesItCannotReadAreRefusedWithoutADraw)
{
    SpriteImage rgb, unloaded, small;
    Load(footprint, 13008, 4, 4, 1, Opaque);
    Load(island, 7000, 20, 10, 1, Opaque);
    Load(small, 7001, 4, 10, 1, Opaque);
    mediatest::SheetSpec spec;
    spec.format = 0;
    spec.width = 20;
    spec.height = 10;
    mediatest::WriteSprite(7002, mediatest::SpriteBytes(spec));
    ASSERT_TRUE(rgb.Initialize(7002, gl.GetRenderer()));
    // The last two cases leave no room to move: a 4-wide island less a 4-wide footprint is a range
    // of 0, and so is an image laid on itself.
    struct Case {
        const char* name;
        const SpriteImage* site;
        const SpriteImage* land;
    } cases[] = {{"no footprint", nullptr, &island}, {"no island", &footprint, nullptr},
                 {"an island without pixels", &footprint, &unloaded},
                 {"an RGB island", &footprint, &rgb},
                 {"an island no wider than the footprint", &footprint, &small},
                 {"a footprint the size of the island", &island, &island}};
    for (const Case& c : cases) {
        Random::SetSharedSeed(8);
        double x = 3.0, y = 4.0;
        EXPECT_FALSE(world->land.FindIslandSite(c.site, c.land, 0.0, 0.0, 0.0, x, y)) << c.name;
        EXPECT_EQ(Random::GetSharedSeed(), 8) << c.name;
    }
}

} // namespace
