#include "media/TargaImage.h"

#include "platform/PlatformGlobals.h"
#include "support/Fifo.h"
#include "support/Files.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"
#include "support/TgaBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Only the header of a TGA image, cut to size bytes: the sides it claims come
// with no pixels at all.
std::vector<std::uint8_t> HeaderOnly(int w, int h, int bits, std::size_t size = 18)
{
    std::vector<std::uint8_t> v = Tga(0, 0, bits);
    v[12] = static_cast<std::uint8_t>(w);
    v[13] = static_cast<std::uint8_t>(w >> 8);
    v[14] = static_cast<std::uint8_t>(h);
    v[15] = static_cast<std::uint8_t>(h >> 8);
    v.resize(size);
    return v;
}

// The trace log in the working folder while it lives.
class LogCapture {
public:
    LogCapture() { m_open = g_LogFile.Open("LogFile.txt"); }
    ~LogCapture() { g_LogFile.Close(); }
    bool IsOpen() const { return m_open; }
    std::string Text()
    {
        g_LogFile.Close();
        return ReadText("LogFile.txt");
    }

private:
    bool m_open = false;
};

} // namespace

TEST(TargaImageTest, RejectedFilesSayWhy)
{
    TempDir dir;
    TargaImage image;
    EXPECT_STREQ(image.GetErrorText(), "No Error");
    EXPECT_FALSE(image.Load("missing.dat"));
    EXPECT_STREQ(image.GetErrorText(), "Could Not Open File");

    WriteBytes(dir.Path() / "rle.dat", Tga(2, 2, 24, 10));
    EXPECT_FALSE(image.Load("rle.dat"));
    EXPECT_STREQ(image.GetErrorText(), "Invalid Header");

    WriteBytes(dir.Path() / "short.dat", {0, 0, 2});
    EXPECT_FALSE(image.Load("short.dat"));
    EXPECT_STREQ(image.GetErrorText(), "Invalid Header");

    WriteBytes(dir.Path() / "16.dat", Tga(2, 2, 16));
    EXPECT_FALSE(image.Load("16.dat"));
    EXPECT_STREQ(image.GetErrorText(), "Invalid BitDepth");

    TargaImage empty;
    EXPECT_FALSE(empty.Convert(true));
    EXPECT_STREQ(empty.GetErrorText(), "No Data");
}

// A tile's name that holds no regular file is a tile that cannot be opened,
// and a FIFO there never holds the load up; a link to a tile reads the tile.
TEST(TargaImageTest, OnlyARegularFileIsReadAndTheOpenNeverWaits)
{
    struct Case {
        const char* name;
        void (*plant)(const std::filesystem::path& at);
        bool loads;
        const char* errorText;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& at) { MakeFifo(at); }, false, "Could Not Open File"},
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }, false,
         "Could Not Open File"},
        {"a link to a tile",
         [](const std::filesystem::path& at) {
             WriteBytes(at.parent_path() / "tile.dat", Tga(2, 2, 24));
             std::filesystem::create_symlink("tile.dat", at);
         },
         true, "No Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.plant(dir.Path() / "splash00.dat");
        TargaImage image;
        bool loaded = !c.loads;
        EXPECT_TRUE(
            ReturnsWithoutAPeer(dir.Path() / "splash00.dat", [&] { loaded = image.Load("splash00.dat"); }));
        EXPECT_EQ(loaded, c.loads);
        EXPECT_STREQ(image.GetErrorText(), c.errorText);
    }
}

// A refused file leaves nothing of the last good one: its pixels with the new
// header's sides would let a Convert run past the buffer.
TEST(TargaImageTest, ARefusedFileDropsThePixelsOfTheLastLoad)
{
    TempDir dir;
    WriteBytes(dir.Path() / "small.dat", Tga(2, 2, 24));
    WriteBytes(dir.Path() / "wide16.dat", Tga(200, 200, 16));
    TargaImage image;
    ASSERT_TRUE(image.Load("small.dat"));
    EXPECT_FALSE(image.Load("wide16.dat"));
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_FALSE(image.Convert(true));
    EXPECT_STREQ(image.GetErrorText(), "No Data");
}

TEST(TargaImageTest, ConvertSwapsRedAndBlueAndPutsTheTopRowFirstOnce)
{
    TempDir dir;
    WriteBytes(dir.Path() / "a.dat", Tga(2, 3, 24));
    TargaImage image;
    ASSERT_TRUE(image.Load("a.dat"));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 3);
    EXPECT_EQ(image.GetBytesPerPixel(), 3);
    EXPECT_EQ(image.GetPixelOrder(), TargaImage::File24);
    ASSERT_TRUE(image.Convert(true));
    ASSERT_TRUE(image.Convert(true)); // already in order: unchanged
    EXPECT_EQ(image.GetPixelOrder(), TargaImage::OpenGL24);
    const std::uint8_t* p = image.GetPixels();
    // First pixel now: the file's top row (row 2), pixel 0, bytes b,g,r = 32,33,34 -> r,g,b.
    EXPECT_EQ(p[0], 34);
    EXPECT_EQ(p[1], 33);
    EXPECT_EQ(p[2], 32);
    // Last row is the file's bottom row; its second pixel holds 4,5,6 -> 6,5,4.
    EXPECT_EQ(p[2 * 6 + 3], 6);
    EXPECT_EQ(p[2 * 6 + 5], 4);
    ASSERT_TRUE(image.Convert(false));
    EXPECT_EQ(image.GetPixelOrder(), TargaImage::File24);
    EXPECT_EQ(image.GetPixels()[0], 0);
    EXPECT_EQ(image.GetPixels()[2], 2);
}

TEST(TargaImageTest, ThirtyTwoBitPixelsKeepTheirAlpha)
{
    TempDir dir;
    WriteBytes(dir.Path() / "a.dat", Tga(1, 1, 32));
    TargaImage image;
    ASSERT_TRUE(image.Load("a.dat"));
    EXPECT_EQ(image.GetPixelOrder(), TargaImage::File32);
    ASSERT_TRUE(image.Convert(true));
    EXPECT_EQ(image.GetPixelOrder(), TargaImage::OpenGL32);
    const std::uint8_t* p = image.GetPixels();
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 3);
    image.Reset();
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_STREQ(image.GetErrorText(), "No Error");
}

TEST(TargaImageTest, AShortPixelBlockLoadsWithoutReadingPastTheFile)
{
    TempDir dir;
    auto bytes = Tga(64, 64, 24);
    bytes.resize(18 + 10);
    WriteBytes(dir.Path() / "cut.dat", bytes);
    TargaImage image;
    ASSERT_TRUE(image.Load("cut.dat"));
    EXPECT_EQ(image.GetPixels()[64 * 64 * 3 - 1], 0);
}

// A header can claim sides far beyond any tile; the picture is refused before
// a buffer of that size is asked for, and the image holds no pixels after it
// (not even those of the tile it held before).
TEST(TargaImageTest, OversizedPicturesAreRefusedBeforeAnyAllocation)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"17 bytes claiming 65535 x 65535 x 32", HeaderOnly(65535, 65535, 32, 17)},
        {"header only, 65535 x 65535 x 24", HeaderOnly(65535, 65535, 24)},
        {"header only, 4096 x 4096 x 32 (64 MiB)", HeaderOnly(4096, 4096, 32)},
        {"header only, 4096 x 2048 x 24 (24 MiB)", HeaderOnly(4096, 2048, 24)},
        {"one pixel row 4097 wide", HeaderOnly(4097, 1, 24)},
        {"one pixel column 4097 high", HeaderOnly(1, 4097, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.Path() / "small.dat", Tga(2, 2, 24));
        WriteBytes(dir.Path() / "huge.dat", c.bytes);
        TargaImage image;
        ASSERT_TRUE(image.Load("small.dat"));
        LogCapture log;
        ASSERT_TRUE(log.IsOpen());
        EXPECT_FALSE(image.Load("huge.dat"));
        EXPECT_STREQ(image.GetErrorText(), "Image Too Large");
        EXPECT_EQ(image.GetPixels(), nullptr);
        EXPECT_FALSE(image.Convert(true));
        EXPECT_NE(log.Text().find("Image too large: huge.dat"), std::string::npos);
    }
}

// Within the bounds a file that stops after its header still loads, black.
TEST(TargaImageTest, HeaderOnlyPicturesWithinTheBoundsLoadBlack)
{
    struct Case {
        int w, h, bits;
    } cases[] = {{256, 256, 24}, {4096, 1, 32}, {1, 4096, 24}, {2048, 2048, 32}, {4096, 1024, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " x " << c.bits);
        TempDir dir;
        WriteBytes(dir.Path() / "bare.dat", HeaderOnly(c.w, c.h, c.bits));
        TargaImage image;
        ASSERT_TRUE(image.Load("bare.dat"));
        EXPECT_EQ(image.GetWidth(), c.w);
        EXPECT_EQ(image.GetHeight(), c.h);
        const std::size_t size = static_cast<std::size_t>(c.w) * c.h * (c.bits / 8);
        const std::uint8_t* p = image.GetPixels();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[size / 2], 0);
        EXPECT_EQ(p[size - 1], 0);
    }
}

TEST(TargaImageTest, TheGeneratedTilesAllLoad)
{
    const char* names[] = {"splash00.dat", "splash01.dat", "splash02.dat",
                           "splash10.dat", "splash11.dat", "splash12.dat"};
    const int widths[] = {256, 256, 128, 256, 256, 128};
    for (int i = 0; i < 6; ++i) {
        TargaImage tile;
        ASSERT_TRUE(tile.Load(std::string(ZX_GAME_DIR) + "/zephyrix/" + names[i])) << names[i];
        EXPECT_EQ(tile.GetWidth(), widths[i]);
        EXPECT_EQ(tile.GetHeight(), 256);
    }
}

// The six tiles land in their places, and 32-bit tiles show their colours
// (uploaded as RGBA, not read as three bytes per pixel).
