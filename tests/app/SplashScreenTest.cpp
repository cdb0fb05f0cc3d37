#include "app/SplashScreen.h"

#include "support/Files.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"
#include "support/TgaBytes.h"

#include "media/Draw2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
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
    SplashScreen splash(gl.GetRenderer());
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
    SplashScreen splash(gl.GetRenderer());
    splash.Load();
    EXPECT_FALSE(splash.TexturesLoaded());
    EXPECT_STREQ(splash.GetTile(1).GetErrorText(), "Could Not Open File");
}

namespace {
// The six tiles, in file order, with their place in the 640 x 480 picture.
struct TilePlace {
    const char* file;
    int x0, y0, width, bits;
};
constexpr TilePlace kTilePlaces[] = {
    {"splash00.dat", 0, 224, 256, 24},   {"splash01.dat", 256, 224, 256, 32}, {"splash02.dat", 512, 224, 128, 24},
    {"splash10.dat", 0, 0, 256, 32},     {"splash11.dat", 256, 0, 256, 24},   {"splash12.dat", 512, 0, 128, 32},
};

// A texel names where it came from: red the tile, green its row counted from
// the top of the tile, blue its column (in steps of 2 on the narrow tiles, so
// every tile spans the same range).
struct TexelCode {
    int r, g, b;
};
TexelCode CodeOf(int tile, int rowFromTop, int column, int width)
{
    return {20 + 40 * tile, rowFromTop, column * (256 / width)};
}

// The tile's file: rows bottom first, blue, green, red (and alpha) a pixel.
std::vector<std::uint8_t> RowCodedTile(int tile)
{
    const TilePlace& t = kTilePlaces[tile];
    std::vector<std::uint8_t> v = Tga(t.width, 256, t.bits);
    const int bpp = t.bits / 8;
    std::size_t at = 18;
    for (int fileRow = 0; fileRow < 256; ++fileRow)
        for (int x = 0; x < t.width; ++x) {
            const TexelCode c = CodeOf(tile, 255 - fileRow, x, t.width);
            v[at] = static_cast<std::uint8_t>(c.b);
            v[at + 1] = static_cast<std::uint8_t>(c.g);
            v[at + 2] = static_cast<std::uint8_t>(c.r);
            if (bpp == 4)
                v[at + 3] = 255;
            at += static_cast<std::size_t>(bpp);
        }
    return v;
}

// What the picture shows at (px, py) from its lower left: the upper tiles
// whole, the lower ones their first 224 rows.
TexelCode ExpectedAt(int px, int py)
{
    for (int tile = 0; tile < SplashScreen::kTileCount; ++tile) {
        const TilePlace& t = kTilePlaces[tile];
        const int height = t.y0 == 0 ? 224 : 256;
        if (px >= t.x0 && px < t.x0 + t.width && py >= t.y0 && py < t.y0 + height)
            return CodeOf(tile, t.y0 + height - 1 - py, px - t.x0, t.width);
    }
    return {-1, -1, -1};
}
} // namespace

// Every pixel of the picture against the texel that belongs there, at the
// two mode sizes the picture is centred in: a tile drawn upside down, mirrored,
// in another tile's place, with the red and blue of its file swapped, or with
// other rows than its first 224 in the lower row shows the wrong code; and
// nothing is drawn outside the picture.
TEST(SplashScreenGlTest, RowCodedTilesShowEveryTexelInItsPlaceAtBothModeSizes)
{
    TempDir dir;
    for (int tile = 0; tile < SplashScreen::kTileCount; ++tile)
        WriteBytes(dir.Path() / "zephyrix" / kTilePlaces[tile].file, RowCodedTile(tile));
    struct Mode {
        int width, height, originX, originY;
    };
    for (const Mode& mode : {Mode{640, 480, 0, 0}, Mode{1024, 768, 192, 144}}) {
        SCOPED_TRACE(std::to_string(mode.width) + " x " + std::to_string(mode.height));
        GlTestContext gl(mode.width, mode.height);
        ASSERT_TRUE(gl.Ok());
        Draw2D(gl.GetRenderer()).SetProjection(mode.width, mode.height);
        SplashScreen splash(gl.GetRenderer());
        splash.Load();
        ASSERT_TRUE(splash.TexturesLoaded());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        splash.DrawPicture(mode.width, mode.height);
        Draw2D(gl.GetRenderer()).Flush();

        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(mode.width) * mode.height * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, mode.width, mode.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int wrong = 0;
        for (int y = 0; y < mode.height; ++y)
            for (int x = 0; x < mode.width; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * mode.width + x) * 4];
                const int px = x - mode.originX;
                const int py = y - mode.originY;
                const bool inside = px >= 0 && px < 640 && py >= 0 && py < 480;
                const TexelCode want = inside ? ExpectedAt(px, py) : TexelCode{0, 0, 0};
                // A level either way for the filter's rounding.
                if (std::abs(p[0] - want.r) <= 1 && std::abs(p[1] - want.g) <= 1 && std::abs(p[2] - want.b) <= 1)
                    continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "window pixel " << x << "," << y << " shows " << int(p[0]) << "," << int(p[1])
                                  << "," << int(p[2]) << " where " << want.r << "," << want.g << "," << want.b
                                  << " belongs";
            }
        EXPECT_EQ(wrong, 0);
        splash.Release();
    }
}
