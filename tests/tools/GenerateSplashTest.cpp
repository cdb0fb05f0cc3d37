#include "Generator.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(GenerateSplashTest, WritesSixUncompressedTilesTheSameEveryRun)
{
    TempDir a;
    ASSERT_TRUE(GenerateSplash((a.Path() / "one").string()));
    ASSERT_TRUE(GenerateSplash((a.Path() / "two").string()));
    struct Tile {
        const char* name;
        int width;
    };
    const Tile tiles[] = {{"splash00.dat", 256}, {"splash01.dat", 256}, {"splash02.dat", 128},
                          {"splash10.dat", 256}, {"splash11.dat", 256}, {"splash12.dat", 128}};
    for (const Tile& t : tiles) {
        SCOPED_TRACE(t.name);
        auto bytes = ReadBytes(a.Path() / "one" / "zephyrix" / t.name);
        ASSERT_EQ(bytes.size(), 18u + static_cast<std::size_t>(t.width) * 256 * 3);
        const std::vector<std::uint8_t> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
        EXPECT_EQ(bytes[12] | (bytes[13] << 8), t.width);
        EXPECT_EQ(bytes[14] | (bytes[15] << 8), 256);
        EXPECT_EQ(bytes[16], 24);
        EXPECT_EQ(bytes, ReadBytes(a.Path() / "two" / "zephyrix" / t.name));
    }
    // The lower row's unused last 32 texture rows (the file's first 32) repeat
    // the picture's bottom row, so the tile edge blends into nothing darker.
    auto lower = ReadBytes(a.Path() / "one" / "zephyrix" / "splash10.dat");
    std::size_t row = 256 * 3;
    for (int r = 0; r < 32; ++r)
        EXPECT_TRUE(std::equal(lower.begin() + 18, lower.begin() + 18 + row, lower.begin() + 18 + r * row));
    // It is a picture, not a flat fill: the sky at the top differs from the sea below.
    auto upper = ReadBytes(a.Path() / "one" / "zephyrix" / "splash00.dat");
    std::size_t topLeft = 18 + 255 * row;
    std::size_t seaLeft = 18 + 40 * row;
    EXPECT_NE(upper[topLeft + 2], lower[seaLeft + 2]);
}
