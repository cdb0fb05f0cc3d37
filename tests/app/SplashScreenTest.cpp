#include "app/SplashScreen.h"

#include "support/Files.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"
#include "support/TgaBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {
std::vector<std::uint8_t> Solid(int w, int h, int bits, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> v = Tga(w, h, bits);
    int bpp = bits / 8;
    for (std::size_t i = 18; i + bpp <= v.size(); i += bpp) {
        v[i] = b;
        v[i + 1] = g;
        v[i + 2] = r;
        if (bpp == 4)
            v[i + 3] = 255;
    }
    return v;
}
} // namespace

TEST(SplashScreenGlTest, TilesOfBothDepthsDrawInPlace)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    struct TileSpec {
        const char* name;
        int w, bits;
        std::uint8_t r, g, b;
        int probeX, probeY; // a pixel inside the tile's place in the picture
    };
    const TileSpec tiles[] = {
        {"splash00.dat", 256, 32, 200, 10, 10, 100, 400}, {"splash01.dat", 256, 24, 10, 200, 10, 300, 400},
        {"splash02.dat", 128, 32, 10, 10, 200, 600, 400}, {"splash10.dat", 256, 24, 200, 200, 10, 100, 100},
        {"splash11.dat", 256, 32, 10, 200, 200, 300, 100}, {"splash12.dat", 128, 24, 200, 10, 200, 600, 100},
    };
    for (const TileSpec& t : tiles)
        WriteBytes(dir.Path() / "zephyrix" / t.name, Solid(t.w, 256, t.bits, t.r, t.g, t.b));
    SplashScreen splash;
    splash.Load();
    ASSERT_TRUE(splash.TexturesLoaded());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    splash.DrawPicture(640, 480);
    for (const TileSpec& t : tiles) {
        SCOPED_TRACE(t.name);
        unsigned char px[4];
        GlTestContext::ReadPixel(t.probeX, t.probeY, px);
        EXPECT_NEAR(px[0], t.r, 2);
        EXPECT_NEAR(px[1], t.g, 2);
        EXPECT_NEAR(px[2], t.b, 2);
    }
    splash.Release();
    EXPECT_FALSE(splash.TexturesLoaded());
}

TEST(SplashScreenGlTest, AMissingTileMakesNoTextures)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    WriteBytes(dir.Path() / "zephyrix" / "splash00.dat", Solid(256, 256, 24, 255, 0, 0));
    SplashScreen splash;
    splash.Load();
    EXPECT_FALSE(splash.TexturesLoaded());
    EXPECT_STREQ(splash.GetTile(1).GetErrorText(), "Could Not Open File");
}
