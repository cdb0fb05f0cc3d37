/*
 * Tests pictures in two stages: loading a file, which needs no GL context, and drawing it into a
 * real one whose pixels are read back. The loading cases build a file in memory, write it under a
 * picture number and judge the result by the return value, IsValid and the text in the trace log.
 * The log must be opened before Initialize and read after it. The drawing case first leaves a
 * foreign texture bound, then checks that the copy keeps its own colours, is doubled in size and
 * leaves texturing switched on.
 */
#include "media/PictureImage.h"
#include "media/Renderer.h"

#include "MediaTestSupport.h"
#include "media/Draw2D.h"
#include "media/QuadBatch.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace mediatest;

namespace {

// Builds a 96-byte header with format, width and height as big-endian numbers at 84, 88 and 92,
// followed by the pixels. Default pixels are sized from the low 16 bits: 0x50003 by 0x10002 in
// format 0 gives 3 * 2 * 3 = 18 bytes.
std::vector<std::uint8_t> PictureBytes(std::uint32_t format, std::uint32_t w, std::uint32_t h,
                                       const std::vector<std::uint8_t>* pixels = nullptr,
                                       const char* magic = "QX-OpenGLPicture")
{
    // Exactly 16 characters of the magic are read, so a shorter text must be padded, as the sprite
    // one is with a space.
    std::vector<std::uint8_t> b(96, 0);
    for (int i = 0; i < 16; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(magic[i]);
    PutBe32(b, 84, format);
    PutBe32(b, 88, w);
    PutBe32(b, 92, h);
    if (pixels)
        b.insert(b.end(), pixels->begin(), pixels->end());
    else
        b.insert(b.end(), std::size_t{w & 0xFFFF} * (h & 0xFFFF) * (format == 0 ? 3 : 4), 0x80);
    return b;
}

void WritePicture(int number, const std::vector<std::uint8_t>& bytes)
{
    WriteBytes("graphics/OGLP." + std::to_string(number) + ".dat", bytes);
}

TEST(PictureImageLoadTest, EachFileIsAcceptedOrRefusedWithItsText)
{
    // A null failure text means the file must load. The write flag tells a missing file from an
    // empty one, since both have no bytes.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool write;
        const char* failure;
    };
    std::vector<Case> cases;
    cases.push_back({"RGB", PictureBytes(0, 160, 480), true, nullptr});
    cases.push_back({"RGBA", PictureBytes(1, 3, 5), true, nullptr});
    cases.push_back({"odd sizes with high bits", PictureBytes(0, 0x50003, 0x10002), true, nullptr});
    cases.push_back({"missing", {}, false, " Could Not Find OGLP!"});
    cases.push_back({"empty", {}, true, "  Picture file too short for its header: 0 bytes"});
    // One byte less than the header. Both sizes are 0, so there are no pixels to cut.
    cases.push_back({"header short", [] { auto b = PictureBytes(0, 0, 0); b.resize(95); return b; }(), true,
                     "  Picture file too short for its header: 95 bytes"});
    cases.push_back({"sprite magic", PictureBytes(0, 2, 2, nullptr, "QX-OpenGLSprite "), true,
                     "  Picture format incorrect: QX-OpenGLSprite "});
    cases.push_back({"format code 2", PictureBytes(2, 2, 2), true, "  Unknown pixel format code: 2"});
    cases.push_back({"format code 5", PictureBytes(5, 2, 2), true, "  Unknown pixel format code: 5"});
    // 96 + 4 * 4 * 3 = 144 bytes, less one.
    cases.push_back({"pixels short", [] { auto b = PictureBytes(0, 4, 4); b.pop_back(); return b; }(), true,
                     "  Picture file too short for its pixels: 143 bytes"});
    {
        // The header asks for 65535 * 65535 * 4 bytes, far beyond 32 bits, while the file holds 96
        // + 12 = 108. It must be refused by its real length.
        const std::vector<std::uint8_t> few(12, 0);
        cases.push_back({"huge header", PictureBytes(1, 0xFFFF, 0xFFFF, &few), true,
                         "  Picture file too short for its pixels: 108 bytes"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so "missing" can't find an earlier file. It is declared
        // before the log, which is thus closed before the folder goes.
        TempDir dir;
        if (c.write)
            WritePicture(1000, c.bytes);
        LogCapture log;
        PictureImage picture;
        Renderer renderer; // loading makes no GL call
        const bool ok = picture.Initialize(1000, renderer);
        // Text closes the log and sends later output to another file, so it is read once, after
        // loading.
        const std::string text = log.Text();
        EXPECT_EQ(picture.GetPictureNumber(), 1000);
        if (!c.failure) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(picture.IsValid());
            EXPECT_NE(picture.GetPixels(), nullptr);
            EXPECT_NE(text.find("  Picture initialization complete and successful."), std::string::npos);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(picture.IsValid());
            EXPECT_NE(text.find(c.failure), std::string::npos) << text;
        }
    }
}

TEST(PictureImageLoadTest, SizesFormatAndReplacement)
{
    TempDir dir;
    WritePicture(7, PictureBytes(1, 0x50003, 0x10002));
    WritePicture(8, PictureBytes(0, 160, 480));
    PictureImage picture;
    Renderer renderer; // loading makes no GL call
    ASSERT_TRUE(picture.Initialize(7, renderer));
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(picture.GetHeight(), 2);
    EXPECT_EQ(picture.GetFormat(), static_cast<unsigned int>(GL_RGBA));
    // Opened after the first load, so the log covers only the replacement.
    LogCapture log;
    ASSERT_TRUE(picture.Initialize(8, renderer));
    EXPECT_EQ(picture.GetFormat(), static_cast<unsigned int>(GL_RGB));
    EXPECT_EQ(picture.GetWidth(), 160);
    EXPECT_NE(log.Text().find("  Picture already valid, attempting to replace."), std::string::npos);
    // There is no picture 9. The failed load also gives up picture 8, so the old image does not
    // stay in use.
    EXPECT_FALSE(picture.Initialize(9, renderer));
    EXPECT_FALSE(picture.IsValid());
}

TEST(PictureImageDrawTest, ZoomsWithTheWindowAt1280By960)
{
    // Declared first so that it is restored last, after the context has gone.
    SavedPlatformState platform; // the global window's size
    GlTestContext gl(1280, 960);
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    // Twice 640 by 480, so drawing at 480 lands on pixel 960 and each picture pixel covers 2 by 2.
    g_Window.ResizeWindow(1280, 960);
    // 4 x 2, lowest row first: red green blue white, then a yellow row.
    const std::vector<std::uint8_t> pixels = {255, 0, 0,   0, 255, 0,   0, 0, 255,   255, 255, 255,
                                              255, 255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0};
    WritePicture(1000, PictureBytes(0, 4, 2, &pixels));
    PictureImage picture;
    Renderer& renderer = gl.GetRenderer();
    const Draw2D draw(renderer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    picture.Draw(480, 0); // before loading: nothing
    ASSERT_TRUE(picture.Initialize(1000, renderer));
    // A sprite texture left bound and enabled must not tint the copy.
    GLuint dark = 0;
    const unsigned char black[4] = {0, 0, 0, 255};
    glGenTextures(1, &dark);
    glBindTexture(GL_TEXTURE_2D, dark);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    // The texture was bound by a direct GL call, which the batch did not see. Its remembered
    // binding is dropped so that the next BindTexture can't rely on it.
    renderer.Batch().ForgetBinding();
    draw.SetTexturing(true);
    renderer.Batch().BindTexture(dark);
    picture.Draw(480, 0);
    // Anything still queued must reach the context before its state and pixels are read.
    draw.Flush();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    struct Probe {
        int x, y;
        int r, g, b;
    };
    // The copy covers x 960 to 967 and y 0 to 3, counted from the lowest row. Pixel 962 is (962 -
    // 960) / 2 = 1, the green one. The last three probes lie just outside and must stay black.
    const Probe probes[] = {
        {960, 0, 255, 0, 0},     {961, 1, 255, 0, 0},     {962, 0, 0, 255, 0},  {964, 1, 0, 0, 255},
        {967, 1, 255, 255, 255}, {960, 2, 255, 255, 0},   {967, 3, 255, 255, 0}, {968, 0, 0, 0, 0},
        {959, 0, 0, 0, 0},       {960, 4, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        unsigned char rgba[4];
        GlTestContext::ReadPixel(p.x, p.y, rgba);
        EXPECT_EQ(rgba[0], p.r) << p.x << "," << p.y;
        EXPECT_EQ(rgba[1], p.g) << p.x << "," << p.y;
        EXPECT_EQ(rgba[2], p.b) << p.x << "," << p.y;
    }
    // The texture is unbound through the batch before it is deleted, so the batch does not keep a
    // dead name.
    renderer.Batch().BindTexture(0);
    draw.SetTexturing(false);
    draw.Flush();
    glDeleteTextures(1, &dark);
}

} // namespace
