/*
 * Builds sprite sheet files in memory and checks what SpriteImage makes of them, from the bytes
 * read to the pixels on the screen. The usual path is Spec to SpriteBytes to WriteSprite, which
 * stores the sheet under a number in a temporary directory, then Initialize with that number and
 * the renderer of a live GL context. The load tests compare log texts, getters and the renderer's
 * count of file bytes held; the cutting tests record the quads sent; the drawing tests read pixels
 * back from the frame buffer. So the context and the directory must exist before an image is
 * loaded.
 */
#include "media/SpriteImage.h"

#include "MediaTestSupport.h"
#include "support/GlTestContext.h"
#include "support/QuadRunRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace mediatest;

namespace {

// One file and the outcome expected of it. A failure text is looked for anywhere in the log, so it
// may be just the start of a longer message.
struct LoadCase {
    const char* name;
    std::vector<std::uint8_t> bytes; // empty with write == false: no file at all
    bool write;
    const char* failure; // nullptr: accepted
};

// The sizes and counts are 32 bits wide here so that a case can set bits above the low 16. Fields
// not set below, such as the magic and the scales, keep the defaults of SheetSpec.
SheetSpec Spec(std::uint32_t format, std::uint32_t w, std::uint32_t h, std::uint32_t across = 1,
               std::uint32_t down = 1)
{
    SheetSpec s;
    s.format = format;
    s.width = w;
    s.height = h;
    s.across = across;
    s.down = down;
    return s;
}

// The cases are sized around a header of 112 bytes followed by the pixels: a 4 x 4 RGBA sheet
// takes 112 + 4 * 4 * 4 = 176 bytes.
std::vector<LoadCase> LoadCases()
{
    std::vector<LoadCase> cases;
    cases.push_back({"RGB", SpriteBytes(Spec(0, 4, 4)), true, nullptr});
    cases.push_back({"RGBA", SpriteBytes(Spec(1, 4, 4)), true, nullptr});
    cases.push_back({"luminance", SpriteBytes(Spec(2, 4, 4)), true, nullptr});
    cases.push_back({"luminance alpha", SpriteBytes(Spec(3, 4, 4)), true, nullptr});
    cases.push_back({"alpha", SpriteBytes(Spec(4, 4, 4)), true, nullptr});
    // 8 * 8 = 64 is the highest frame count accepted; the 65 frames further down are the first
    // refused.
    cases.push_back({"64 frames", SpriteBytes(Spec(1, 64, 64, 8, 8)), true, nullptr});
    // Only the low 16 bits of a size count: 0x10004 and 0x20004 both load as 4, and 0x30001 frames
    // across as 1.
    cases.push_back({"high bits of the sizes ignored", SpriteBytes(Spec(1, 0x10004, 0x20004, 0x30001, 1)), true, nullptr});
    // The pixels may be followed by other bytes: the file must be long enough, not exactly as long
    // as its sizes ask.
    cases.push_back({"trailing bytes", [] { auto b = SpriteBytes(Spec(1, 4, 4)); b.resize(b.size() + 9); return b; }(), true, nullptr});

    // A file that cannot be opened has a text of its own, with the path made from the number 900,
    // while an empty file is opened and then fails the header length check.
    cases.push_back({"missing file", {}, false, "Could Not Create........... Graphics/OGLS.900.dat"});
    cases.push_back({"empty file", {}, true, "  Sprite file too short for its header: 0 bytes"});
    // 111 bytes is the longest file still refused for its header, since the pixels start at byte
    // 112.
    cases.push_back({"header one byte short", [] { auto b = SpriteBytes(Spec(1, 0, 0)); b.resize(111); return b; }(), true,
                     "  Sprite file too short for its header: 111 bytes"});
    {
        // Each magic is 16 characters long, and the log must show it whole, down to the trailing
        // blank of the last one. The lower case one shows that the comparison minds the case.
        SheetSpec s = Spec(1, 4, 4);
        s.magic = "QX-OpenGLSprite!";
        cases.push_back({"wrong magic", SpriteBytes(s), true, "  Sprite format incorrect: QX-OpenGLSprite!"});
        s.magic = "QX-OpenGLPicture";
        cases.push_back({"picture magic", SpriteBytes(s), true, "  Sprite format incorrect: QX-OpenGLPicture"});
        s.magic = "qx-openglsprite ";
        cases.push_back({"magic in lower case", SpriteBytes(s), true, "  Sprite format incorrect: qx-openglsprite "});
    }
    cases.push_back({"format code 5", SpriteBytes(Spec(5, 4, 4)), true, "  Unknown pixel format code: 5"});
    // 256 has a low byte of 0, the code for RGB, so a reader that looked at one byte of the code
    // would accept this file.
    cases.push_back({"format code 256", SpriteBytes(Spec(256, 4, 4)), true, "  Unknown pixel format code: 256"});
    cases.push_back({"no frames across", SpriteBytes(Spec(1, 4, 4, 0, 1)), true, "  A sprite needs at least one frame across and down."});
    cases.push_back({"no frames down", SpriteBytes(Spec(1, 4, 4, 1, 0)), true, "  A sprite needs at least one frame across and down."});
    cases.push_back({"65 frames", SpriteBytes(Spec(1, 65, 4, 65, 1)), true, "  Too many frames used (more than 64): 65"});
    // 256 * 256 = 65536 becomes 0 in 16 bits and would slip under the limit of 64, so the product
    // has to be taken in a wider type.
    cases.push_back({"a frame product of 65536", SpriteBytes(Spec(1, 4, 4, 256, 256)), true,
                     "  Too many frames used (more than 64): 65536"});
    cases.push_back({"pixels one byte short", [] { auto b = SpriteBytes(Spec(1, 4, 4)); b.pop_back(); return b; }(), true,
                     "  Sprite file too short for its pixels: 175 bytes"});
    {
        // The header asks for 65535 * 65535 * 4 bytes, about 17 thousand million, which does not
        // fit in 32 bits. The size must be worked out in 64 bits and compared with the 112 + 64 =
        // 176 bytes present before the pixels are used.
        const std::vector<std::uint8_t> few(64, 1);
        cases.push_back({"huge sheet in a small file", SpriteBytes(Spec(1, 0xFFFF, 0xFFFF), &few), true,
                         "  Sprite file too short for its pixels: 176 bytes"});
    }
    {
        // Wider than any texture GL accepts: the upload itself fails.
        cases.push_back({"upload refused", SpriteBytes(Spec(4, 65535, 1)), true, "  Texture upload failed with OpenGL error"});
    }
    // The order of the cases does not matter to the test, which gives each one its own directory,
    // log and image.
    return cases;
}

// Runs each case through Initialize and checks that the return value, the state of the image and
// the log agree. A refused file must leave neither a texture nor a file image behind.
TEST(SpriteImageLoadTest, EachFileIsAcceptedOrRefusedWithItsText)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps the file 900 of one case from being found by
        // another, which the missing file case depends on.
        TempDir dir;
        if (c.write)
            WriteSprite(900, c.bytes);
        // The capture has to begin before Initialize, whose messages are what the case is judged
        // by.
        LogCapture log;
        SpriteImage image;
        const bool ok = image.Initialize(900, gl.GetRenderer());
        const std::string text = log.Text();
        // The number is kept whether or not the load succeeds.
        EXPECT_EQ(image.GetSpriteNumber(), 900);
        if (!c.failure) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(image.IsValid());
            EXPECT_NE(image.GetTextureName(), 0u);
            // This one is an ASSERT because the next line does arithmetic on the pointer.
            ASSERT_NE(image.GetPixelData(), nullptr);
            EXPECT_EQ(image.GetPixels(), image.GetPixelData() + 112);
            EXPECT_NE(text.find("  Sprite initialization complete and successful."), std::string::npos);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(image.IsValid());
            EXPECT_EQ(image.GetTextureName(), 0u);
            EXPECT_EQ(image.GetPixelData(), nullptr);
            EXPECT_NE(text.find(c.failure), std::string::npos) << text;
            // The closing failure line is asked for only when there was a file to read; for a
            // missing file the text above is enough.
            if (c.write) {
                EXPECT_NE(text.find("  Sprite initialization failed!"), std::string::npos);
            }
            // Drawing a refused image draws nothing and does not fail.
            image.Draw(10, 10, 0);
            image.DrawFrameWithEffect(10, 10, 3, 0, 1, 24, 0);
        }
    }
}

// Checks how the format codes 0 to 4 map to GL formats, how a sheet is divided into frames, and
// what a second Initialize does to an image already loaded.
TEST(SpriteImageLoadTest, FormatsSizesAndFramesOfALoadedSheet)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    // The position in this array is the format code in the file, so the order must stay as it is.
    const unsigned int formats[5] = {GL_RGB, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_ALPHA};
    for (std::uint32_t code = 0; code < 5; ++code) {
        WriteSprite(static_cast<int>(10 + code), SpriteBytes(Spec(code, 8, 4)));
        SpriteImage image;
        ASSERT_TRUE(image.Initialize(static_cast<std::int16_t>(10 + code), gl.GetRenderer()));
        EXPECT_EQ(image.GetFormat(), formats[code]);
    }
    // 64 / 8 and 32 / 4 give frames of 8 x 8. The radius is that of the circle through a frame's
    // corners: half sizes of 4 and 4 give the root of 16 + 16 = 32.
    WriteSprite(20, SpriteBytes(Spec(1, 64, 32, 8, 4)));
    SpriteImage sheet;
    ASSERT_TRUE(sheet.Initialize(20, gl.GetRenderer()));
    EXPECT_EQ(sheet.GetNumberFrames(), 32);
    EXPECT_EQ(sheet.GetWidth(), 8);
    EXPECT_EQ(sheet.GetHeight(), 8);
    EXPECT_EQ(sheet.GetSheetWidth(), 64);
    EXPECT_EQ(sheet.GetSheetHeight(), 32);
    EXPECT_DOUBLE_EQ(sheet.GetHalfWidth(), 4.0);
    EXPECT_DOUBLE_EQ(sheet.GetRadius(), std::sqrt(32.0));
    // Frame 11 is column 3 of row 1.
    double l, r, t, b;
    // Frames count along a row first: 11 = 1 * 8 + 3. One column is 1/8 of the sheet and one row
    // 1/4, so the frame spans 0.375 to 0.5 across and 0.25 to 0.5 down.
    ASSERT_TRUE(sheet.GetFrameTexCoords(11, l, r, t, b));
    EXPECT_DOUBLE_EQ(l, 3 * 0.125);
    EXPECT_DOUBLE_EQ(r, 4 * 0.125);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_DOUBLE_EQ(b, 0.5);
    // 32 is the first number past the last frame. The coordinates are refused here, while the
    // drawing calls fall back to frame 0 for such a number.
    EXPECT_FALSE(sheet.GetFrameTexCoords(32, l, r, t, b));

    // A reload with another number replaces everything; a failed one leaves
    // the image invalid.
    ASSERT_TRUE(sheet.Initialize(11, gl.GetRenderer()));
    EXPECT_EQ(sheet.GetNumberFrames(), 1);
    EXPECT_FALSE(sheet.Initialize(999, gl.GetRenderer()));
    EXPECT_FALSE(sheet.IsValid());
}

// ------------------------------------------------------------ sprite maths

TEST(SpriteImageLoadTest, AGivenBackFileImageLeavesTheSheetDrawableAndIsNoLongerHeld)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    const std::vector<std::uint8_t> bytes = SpriteBytes(Spec(1, 64, 32, 8, 4));
    WriteSprite(21, bytes);
    // The count belongs to the renderer and not to one image, so the test compares with this
    // starting value instead of 0.
    const std::size_t before = gl.GetRenderer().FileBytesHeld();
    SpriteImage sheet;
    ASSERT_TRUE(sheet.Initialize(21, gl.GetRenderer()));
    // The whole file counts, header included: 112 + 64 * 32 * 4 = 8304 bytes.
    EXPECT_EQ(gl.GetRenderer().FileBytesHeld(), before + bytes.size());
    const unsigned int texture = sheet.GetTextureName();
    sheet.ReleaseFileImage();
    EXPECT_EQ(gl.GetRenderer().FileBytesHeld(), before);
    EXPECT_EQ(sheet.GetPixelData(), nullptr);
    EXPECT_EQ(sheet.GetPixels(), nullptr);
    EXPECT_TRUE(sheet.IsValid());
    EXPECT_EQ(sheet.GetTextureName(), texture);
    EXPECT_EQ(sheet.GetNumberFrames(), 32);
    EXPECT_EQ(sheet.GetWidth(), 8);
    // Loaded again, it holds its file image again; its end gives it back.
    {
        // The inner scope runs the destructor of the image, which must return its bytes without a
        // call to Reset or ReleaseFileImage.
        SpriteImage again;
        ASSERT_TRUE(again.Initialize(21, gl.GetRenderer()));
        EXPECT_EQ(gl.GetRenderer().FileBytesHeld(), before + bytes.size());
    }
    EXPECT_EQ(gl.GetRenderer().FileBytesHeld(), before);
}

// An RGBA sheet keeping only its alpha answers GetAlphaAt as its file did,
// holds a quarter of its pixels' bytes, and draws as before; other formats
// keep what they hold.
TEST(SpriteImageLoadTest, AnRgbaSheetCanKeepOnlyItsAlpha)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    const int w = 16, h = 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
    // The pattern gives neighbouring texels different alphas, so a wrong row, column or channel
    // shows up. The first alpha is 3 * 37 + 11 = 122 and the next 7 * 37 + 11 = 270, which is 14
    // in a byte.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    WriteSprite(22, SpriteBytes(Spec(1, w, h, 2, 1), &pixels));
    WriteSprite(23, SpriteBytes(Spec(0, w, h)));
    const std::size_t before = gl.GetRenderer().FileBytesHeld();
    SpriteImage sheet;
    ASSERT_TRUE(sheet.Initialize(22, gl.GetRenderer()));
    ASSERT_TRUE(sheet.HasAlpha());
    const unsigned int texture = sheet.GetTextureName();
    sheet.KeepOnlyAlpha();
    EXPECT_EQ(sheet.GetPixelData(), nullptr);
    EXPECT_EQ(sheet.GetPixels(), nullptr);
    // One byte is left for each texel, 16 * 8 = 128, and the header goes as well, so the count
    // falls from 112 + 512 = 624.
    EXPECT_EQ(gl.GetRenderer().FileBytesHeld(), before + static_cast<std::size_t>(w * h));
    ASSERT_TRUE(sheet.HasAlpha());
    // GetAlphaAt takes column and then row, over the whole sheet and not within one frame: the 16
    // columns here run across both 8 texel frames.
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            ASSERT_EQ(sheet.GetAlphaAt(static_cast<std::size_t>(column), static_cast<std::size_t>(row)),
                      pixels[static_cast<std::size_t>((row * w + column) * 4 + 3)])
                << column << ", " << row;
    EXPECT_TRUE(sheet.IsValid());
    EXPECT_EQ(sheet.GetTextureName(), texture);

    SpriteImage rgb;
    ASSERT_TRUE(rgb.Initialize(23, gl.GetRenderer()));
    // The same pointer afterwards proves that the call left an RGB sheet's file image in place,
    // neither freed nor copied.
    const std::uint8_t* held = rgb.GetPixels();
    rgb.KeepOnlyAlpha();
    EXPECT_FALSE(rgb.HasAlpha());
    EXPECT_EQ(rgb.GetPixels(), held);
    // Reset gives back either kind of holding, the full file image of one and the alpha bytes of
    // the other, so the count returns to its start.
    rgb.Reset();
    sheet.Reset();
    EXPECT_FALSE(sheet.HasAlpha());
    EXPECT_EQ(gl.GetRenderer().FileBytesHeld(), before);
}

// Draws a frame with a small spot of ink and one with none, and checks that a single smaller quad
// is sent. A cut that is off by a texel would clip the soft edge of a sprite or shift it.
TEST(SpriteImageLoadTest, AQuadIsCutToThePartOfItsFrameThatShows)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    // Two 32 x 32 frames side by side, clear but for texels x 10-12, y 20-21
    // of the first; the second wholly clear.
    std::vector<std::uint8_t> pixels(64u * 32u * 4u, 0);
    for (int y = 20; y <= 21; ++y)
        for (int x = 10; x <= 12; ++x)
            pixels[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 200;
    WriteSprite(22, SpriteBytes(Spec(1, 64, 32, 2, 1), &pixels));
    SpriteImage sheet;
    ASSERT_TRUE(sheet.Initialize(22, gl.GetRenderer()));
    // The second angle shows that the cut is made in the frame's own axes, before it is turned.
    for (const double angle : {0.0, 0.7}) {
        SCOPED_TRACE(angle);
        QuadRunRecorder recorder(gl.GetRenderer());
        sheet.DrawFrame(100.0, 100.0, 0, angle, 1.0);
        sheet.DrawFrame(200.0, 100.0, 1, angle, 1.0);
        // The batch is synced before the recording is read, so that both draws have gone through
        // by the time the quads are counted.
        gl.GetRenderer().Batch().SyncAndForget();
        const QuadRunRecorder::Recorded sent = recorder.Joined();
        // One quad for two draws: the clear frame sends nothing.
        ASSERT_EQ(sent.quads, 1);
        // A texel to spare each side, for the filter: texels 9-13 across and
        // 19-22 down of the sheet's first half.
        const float s[4] = {9.0f / 64.0f, 9.0f / 64.0f, 14.0f / 64.0f, 14.0f / 64.0f};
        const float t[4] = {19.0f / 32.0f, 23.0f / 32.0f, 23.0f / 32.0f, 19.0f / 32.0f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(sent.texCoords[static_cast<std::size_t>(2 * i)], s[i]) << i;
            EXPECT_FLOAT_EQ(sent.texCoords[static_cast<std::size_t>(2 * i + 1)], t[i]) << i;
        }
        // The corners are the frame's at those shares: 5 of 32 across.
        const double dx = sent.positions[6] - sent.positions[0];
        const double dy = sent.positions[7] - sent.positions[1];
        EXPECT_NEAR(std::hypot(dx, dy), sheet.GetScaledHalfWidth() * 2.0 * 5.0 / 32.0, 1e-4);
    }
}

// Text runs (plain and shadowed) send each glyph cut to its ink box and the
// texel round it, as DrawFrame does, and a blank glyph not at all.
TEST(SpriteImageLoadTest, TextGlyphsAreCutToTheirInk)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    std::vector<std::uint8_t> pixels(64u * 32u * 4u, 0);
    for (int y = 20; y <= 21; ++y)
        for (int x = 10; x <= 12; ++x)
            pixels[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 200;
    WriteSprite(24, SpriteBytes(Spec(1, 64, 32, 2, 1), &pixels));
    SpriteImage sheet;
    ASSERT_TRUE(sheet.Initialize(24, gl.GetRenderer()));
    // The second glyph uses the clear frame 1, so it must add no quad, neither plain nor as a
    // shadow.
    const SpriteImage::FramePlacement glyphs[] = {{100.0, 100.0, 0}, {140.0, 100.0, 1}};
    for (const bool shadowed : {false, true}) {
        SCOPED_TRACE(shadowed);
        QuadRunRecorder recorder(gl.GetRenderer());
        if (shadowed)
            sheet.DrawShadowedTextFrames(glyphs, 2, 1.0, 2.0, 0.5, 1.0);
        else
            sheet.DrawFramesWithEffect(glyphs, 2, 1.0, SpriteImage::EffectTintedText, 1.0);
        gl.GetRenderer().Batch().SyncAndForget();
        const QuadRunRecorder::Recorded sent = recorder.Joined();
        // With a shadow the inked glyph is sent twice, shadow first, so the first quad checked
        // below is the shadow and sits 2 to the right.
        ASSERT_EQ(sent.quads, shadowed ? 2 : 1);
        const float s[4] = {9.0f / 64.0f, 9.0f / 64.0f, 14.0f / 64.0f, 14.0f / 64.0f};
        const float t[4] = {19.0f / 32.0f, 23.0f / 32.0f, 23.0f / 32.0f, 19.0f / 32.0f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(sent.texCoords[static_cast<std::size_t>(2 * i)], s[i]) << i;
            EXPECT_FLOAT_EQ(sent.texCoords[static_cast<std::size_t>(2 * i + 1)], t[i]) << i;
        }
        // 5 of the frame's 32 texels across, from texel 9.
        const double frameWidth = sheet.GetScaledHalfWidth() * 2.0;
        EXPECT_NEAR(sent.positions[6] - sent.positions[0], frameWidth * 5.0 / 32.0, 1e-4);
        const double shadowX = shadowed ? 2.0 : 0.0;
        EXPECT_NEAR(sent.positions[0], 100.0 + shadowX - frameWidth / 2.0 + frameWidth * 9.0 / 32.0, 1e-4);
    }
}

// A scale is a whole part plus a fraction in 65536ths, with what lies past the first decimal
// dropped. 0xFFFF is 0.99998 and gives 0.9, and a small fraction with no whole part gives a scale
// of 0.
TEST(SpriteMathsTest, FileScalesAreCutToOneDecimalNeverRounded)
{
    EXPECT_DOUBLE_EQ(SpriteImage::CutScale(1, 0xFFFF), 1.9);
    EXPECT_LT(SpriteImage::CutScale(1, 0xFFFF), 1.95);
    EXPECT_DOUBLE_EQ(SpriteImage::CutScale(1, 0x9996), 1.5); // 1.59985
    EXPECT_DOUBLE_EQ(SpriteImage::CutScale(1, 0), 1.0);
    EXPECT_DOUBLE_EQ(SpriteImage::CutScale(0, 0x8000), 0.5);
    EXPECT_DOUBLE_EQ(SpriteImage::CutScale(0, 0x1000), 0.0); // 0.0625
    // 0x4CCD is 19661 / 65536 = 0.300003, just enough for 3.3; one less would be 0.29999 and be
    // cut to 3.2.
    EXPECT_DOUBLE_EQ(SpriteImage::CutScale(3, 0x4CCD), 3.3);
}

// The cut scales, not the raw ones, must reach the sizes. Half of 32 times 1.9 is 30.4 and half of
// 16 times 0.5 is 4, and the radius is taken from these scaled halves.
TEST(SpriteMathsTest, LoadedScalesSetTheScaledSizesAndRadius)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    SheetSpec s = Spec(1, 32, 16);
    s.scaleXWhole = 1;
    s.scaleXFraction = 0xFFFF;
    s.scaleYWhole = 0;
    s.scaleYFraction = 0x8000;
    WriteSprite(30, SpriteBytes(s));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(30, gl.GetRenderer()));
    EXPECT_DOUBLE_EQ(image.GetScaleX(), 1.9);
    EXPECT_DOUBLE_EQ(image.GetScaleY(), 0.5);
    EXPECT_DOUBLE_EQ(image.GetScaledHalfWidth(), 16 * 1.9);
    EXPECT_DOUBLE_EQ(image.GetScaledHalfHeight(), 4.0);
    EXPECT_DOUBLE_EQ(image.GetRadius(), std::sqrt(16 * 1.9 * 16 * 1.9 + 16.0));
}

// Covers a sheet that does not divide evenly. The width is the whole number 100 / 3 = 33 and the
// half width follows from it, but the texture coordinates are exact thirds, so the last frame
// still ends at 1.0.
TEST(SpriteMathsTest, AThreeFrameSheetOfOneHundredPixels)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    WriteSprite(31, SpriteBytes(Spec(1, 100, 10, 3, 1)));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(31, gl.GetRenderer()));
    EXPECT_EQ(image.GetWidth(), 33);
    EXPECT_EQ(image.GetHeight(), 10);
    EXPECT_DOUBLE_EQ(image.GetHalfWidth(), 16.5);
    EXPECT_EQ(image.GetNumberFrames(), 3);
    for (std::uint16_t k = 0; k < 3; ++k) {
        double l, r, t, b;
        ASSERT_TRUE(image.GetFrameTexCoords(k, l, r, t, b));
        EXPECT_DOUBLE_EQ(l, k * (1.0 / 3));
        EXPECT_DOUBLE_EQ(r, (k + 1) * (1.0 / 3));
        EXPECT_DOUBLE_EQ(t, 0.0);
        EXPECT_DOUBLE_EQ(b, 1.0);
    }
}

// The 32 x 32 sheet of the radar tests: four 16 x 16 blocks, and what each
// shrinks to.
std::vector<std::uint8_t> RadarSourcePixels()
{
    return RgbaPixels(32, 32, [](int x, int y) -> std::array<std::uint8_t, 4> {
        if (x < 16 && y < 16)
            return {255, 0, 0, 255};                       // top left: red
        if (y < 16)                                        // top right: one colour, half covered
            return x % 2 ? std::array<std::uint8_t, 4>{200, 100, 50, 255}
                         : std::array<std::uint8_t, 4>{0, 0, 0, 0};
        if (x < 16)                                        // lower left: red over faint blue
            return x % 2 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                         : std::array<std::uint8_t, 4>{0, 0, 255, 85};
        return {10, 20, 30, 40};                           // lower right: flat
    });
}

// The alpha is the block's truncated mean; each colour the truncated mean
// weighted by the alpha, so clear texels take nothing from it: the half
// covered block keeps its colour, the red over blue weighs 255 : 85.
constexpr std::uint8_t kRadarMeans[16] = {255, 0, 0, 255, 200, 100, 50, 127, 191, 0, 63, 170, 10, 20, 30, 40};

TEST(SpriteMathsTest, RadarBoxFilterTakesTheBlocksMeanCoverageOfColour)
{
    const std::vector<std::uint8_t> source = RadarSourcePixels();
    // 32 / 16 = 2 texels each way, at four bytes each, fill these 16 bytes exactly.
    std::uint8_t out[16] = {};
    SpriteImage::ShrinkBy16(source.data(), 32, 32, out);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], kRadarMeans[i]) << "byte " << i;
}

// The radar image is built from the file image of a loaded sprite, so the source must still hold
// it: after ReleaseFileImage or KeepOnlyAlpha GetPixelData is null, and a null source is refused.
TEST(SpriteRadarTest, CopiesHeaderFramesAndScalesAndShrinksThePixels)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    SheetSpec s = Spec(1, 32, 32, 2, 1);
    s.scaleXWhole = 2;
    s.scaleYWhole = 0;
    s.scaleYFraction = 0x8000;
    const std::vector<std::uint8_t> pixels = RadarSourcePixels();
    std::vector<std::uint8_t> bytes = SpriteBytes(s, &pixels);
    // Bytes 16 to 83 follow the magic and do not stop the sheet from loading. Filled with their
    // own index, they show below whether the radar image copies them in place.
    for (int i = 16; i < 84; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    WriteSprite(40, bytes);
    SpriteImage source;
    ASSERT_TRUE(source.Initialize(40, gl.GetRenderer()));

    SpriteImage radar;
    ASSERT_TRUE(radar.CreateRadarImage(source.GetPixelData(), gl.GetRenderer()));
    EXPECT_TRUE(radar.IsValid());
    EXPECT_EQ(radar.GetSheetWidth(), 2);
    EXPECT_EQ(radar.GetSheetHeight(), 2);
    EXPECT_EQ(radar.GetNumberFrames(), 2);
    // Two frames share a sheet 2 texels wide, so each is a single texel. The frame counts and the
    // scales are taken over from the source, and only the sheet shrinks.
    EXPECT_EQ(radar.GetWidth(), 1);
    EXPECT_DOUBLE_EQ(radar.GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(radar.GetScaleY(), 0.5);
    EXPECT_EQ(radar.GetFormat(), static_cast<unsigned int>(GL_RGBA));
    // The header is as long as a file's, followed by 2 * 2 * 4 = 16 pixel bytes.
    ASSERT_EQ(radar.GetPixelDataSize(), 112u + 16u);
    const std::uint8_t* image = radar.GetPixelData();
    EXPECT_EQ(std::memcmp(image, bytes.data(), 88), 0);
    for (int i = 88; i < 112; ++i)
        EXPECT_EQ(image[i], 0) << "header byte " << i;
    EXPECT_EQ(std::memcmp(radar.GetPixels(), kRadarMeans, 16), 0);

    // A 512 x 512 sheet gives 32 x 32.
    SheetSpec big = Spec(1, 512, 512, 4, 2);
    big.scaleXWhole = 3;
    WriteSprite(41, SpriteBytes(big));
    SpriteImage bigSource;
    ASSERT_TRUE(bigSource.Initialize(41, gl.GetRenderer()));
    // The same radar object is filled again without a Reset, and the new source must replace the
    // old sizes, frames and scales.
    ASSERT_TRUE(radar.CreateRadarImage(bigSource.GetPixelData(), gl.GetRenderer()));
    EXPECT_EQ(radar.GetSheetWidth(), 32);
    EXPECT_EQ(radar.GetSheetHeight(), 32);
    EXPECT_EQ(radar.GetNumberFrames(), 8);
    EXPECT_DOUBLE_EQ(radar.GetScaleX(), 3.0);
}

// A refused source must leave the image invalid and holding nothing, and log its own reason as
// well as the general text. Several of the messages are those of the file loader.
TEST(SpriteRadarTest, RefusesSourcesItCannotShrink)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.Ok());
    TempDir dir;
    struct RadarCase {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* failure;
    };
    SheetSpec badMagic = Spec(1, 32, 32);
    badMagic.magic = "QX-OpenGLSprite_";
    std::vector<RadarCase> cases;
    cases.push_back({"RGB source", SpriteBytes(Spec(0, 32, 32)), "  A radar image can only be made from an RGBA sprite."});
    cases.push_back({"alpha source", SpriteBytes(Spec(4, 32, 32)), "  A radar image can only be made from an RGBA sprite."});
    // 15 is one texel short of a single 16 x 16 block, so the result would have no width.
    cases.push_back({"too small", SpriteBytes(Spec(1, 15, 32)), "  The source sprite is too small for a radar image."});
    cases.push_back({"wrong magic", SpriteBytes(badMagic), "  Sprite format incorrect: QX-OpenGLSprite_"});
    cases.push_back({"65 frames", SpriteBytes(Spec(1, 32, 32, 65, 1)), "  Too many frames used (more than 64): 65"});
    // A full sheet of this size is 112 + 32 * 32 * 4 = 4208 bytes.
    cases.push_back({"short", [] { auto b = SpriteBytes(Spec(1, 32, 32)); b.resize(500); return b; }(),
                     "  Sprite file too short for its pixels: 500 bytes"});
    for (const RadarCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SpriteImage radar;
        // This form takes the length too, which is what lets the short case be noticed; the form
        // with the pointer alone has no length from its caller.
        EXPECT_FALSE(radar.CreateRadarImage(c.bytes.data(), c.bytes.size(), gl.GetRenderer()));
        EXPECT_FALSE(radar.IsValid());
        EXPECT_EQ(radar.GetPixelData(), nullptr);
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.failure), std::string::npos) << text;
        EXPECT_NE(text.find("Incoming image format invalid!"), std::string::npos);
    }
    SpriteImage radar;
    EXPECT_FALSE(radar.CreateRadarImage(nullptr, gl.GetRenderer()));
}

// ------------------------------------------------------ drawing under Mesa

struct Rgb {
    int r, g, b;
};

// Reads one pixel and drops its alpha. As the tests below use it, y grows upwards, as in GL window
// coordinates.
Rgb Pixel(int x, int y)
{
    unsigned char p[4];
    GlTestContext::ReadPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

// The margin of 2 takes up rounding in the blending: half of 51 is 25.5 and may come back as 25 or
// 26.
void ExpectNear(Rgb got, Rgb want, const char* what)
{
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

// Holds the context and the directory for a drawing test. Images are locals of the test bodies, so
// they are destroyed while the context still exists. A failed ASSERT in SetUp keeps the body from
// running.
class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.Ok());
        glEnable(GL_TEXTURE_2D);
    }
    // The background has three different values, none of them 0 or 255, so that both darkening and
    // adding show in each channel. It must be drawn again before each draw that is checked, as
    // blending builds on what is there.
    void Background()
    {
        glClearColor(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    GlTestContext m_gl;
    TempDir m_dir;
};

TEST_F(SpriteDrawTest, EffectsOnAFlatTextureOverABackground)
{
    const std::vector<std::uint8_t> flat = RgbaPixels(4, 4, [](int, int) -> std::array<std::uint8_t, 4> {
        return {200, 100, 50, 255};
    });
    WriteSprite(50, SpriteBytes(Spec(1, 4, 4), &flat));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(50, m_gl.GetRenderer()));
    // The tint is state of the image and stays set for the whole table, though of these cases just
    // the one for effect 24 is worked out from it.
    image.SetTint(1.0, 0.5, 0.25);

    struct EffectCase {
        std::uint32_t effect;
        double amount;
        Rgb expected;
    };
    // Background (51, 102, 153); texel (200, 100, 50), opaque.
    const EffectCase cases[] = {
        {0, 0.7, {200, 100, 50}},
        {1, 0.0, {51, 102, 153}},       // shadow of amount 0 changes nothing
        {1, 0.5, {25, 51, 76}},         // half the light below removed
        {1, 1.0, {0, 0, 0}},
        {2, 0.5, {100, 50, 25}},
        {4, 0.25, {255, 75, 37}},       // red pass, then 0.75 of the texel added
        {10, 0.5, {125, 101, 101}},     // faded to half over the background
        {11, 0.5, {200, 50, 25}},
        {17, 0.5, {225, 101, 101}},
        {23, 0.5, {151, 152, 178}},     // half the texel added
        {24, 0.25, {162, 50, 38}},      // tint (1, .5, .25) less .25, alpha .75
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.effect);
        Background();
        image.DrawWithEffect(100, 100, 0.0, 1.0, c.effect, c.amount);
        ExpectNear(Pixel(100, 100), c.expected, "centre");
        // The 4 x 4 quad covers pixels 98 to 101, so 104 must keep the background.
        ExpectNear(Pixel(104, 100), {51, 102, 153}, "outside");
        // An effect that left blending on would change how later draws come out.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
    // The same through the frame and scaled forms.
    Background();
    image.DrawFrameWithEffect(100, 100, 0, 0.0, 1.0, 2, 0.5);
    ExpectNear(Pixel(100, 100), {100, 50, 25}, "frame form");
    Background();
    // Scaled by 3 across and 1 down, the quad is 12 x 4: pixel 105 is its last column, while 103
    // lies above its top row at 101.
    image.DrawScaledXYWithEffect(100, 100, 0.0, 3.0, 1.0, 2, 0.5);
    ExpectNear(Pixel(105, 100), {100, 50, 25}, "widened");
    ExpectNear(Pixel(100, 103), {51, 102, 153}, "not taller");
}

// With no effect chosen the format decides the blending: luminance is added to the background, and
// RGBA is mixed by its alpha.
TEST_F(SpriteDrawTest, PlainDrawsBlendByFormat)
{
    const std::vector<std::uint8_t> grey(16, 100);
    WriteSprite(51, SpriteBytes(Spec(2, 4, 4), &grey)); // luminance: additive
    SpriteImage luminance;
    ASSERT_TRUE(luminance.Initialize(51, m_gl.GetRenderer()));
    Background();
    luminance.Draw(100, 100, 0.0);
    // 100 is added to each channel: 51 + 100, 102 + 100, 153 + 100. The sum stays under 255, so
    // nothing is clipped.
    ExpectNear(Pixel(100, 100), {151, 202, 253}, "luminance adds");

    const std::vector<std::uint8_t> half = RgbaPixels(4, 4, [](int, int) -> std::array<std::uint8_t, 4> {
        return {255, 255, 255, 128};
    });
    WriteSprite(52, SpriteBytes(Spec(1, 4, 4), &half));
    SpriteImage rgba;
    ASSERT_TRUE(rgba.Initialize(52, m_gl.GetRenderer()));
    Background();
    rgba.DrawScaled(100, 100, 0.0, 2.0);
    // An alpha of 128 / 255 = 0.502 gives 128 + 0.498 * 51 = 153 for red. At scale 2 the quad
    // covers 96 to 103, so this is its last column.
    ExpectNear(Pixel(103, 100), {153, 178, 204}, "alpha blend");
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Never loaded: nothing drawn.
    SpriteImage none;
    Background();
    none.Draw(100, 100, 0.0);
    none.DrawWithEffect(100, 100, 0.0, 1.0, 0, 0.0);
    ExpectNear(Pixel(100, 100), {51, 102, 153}, "nothing");
}

// A sheet drawn larger than its texels: the quad's outermost pixels sample
// the edge texels half a texel in from the sheet's border, and must take the
// edge texels' own colour, not a mix with a border colour (a dark or clear
// seam around every scaled opaque sprite: the buttons, the panels, the sky).
TEST_F(SpriteDrawTest, TheEdgePixelsOfAScaledSheetKeepTheEdgeTexelsColour)
{
    const std::vector<std::uint8_t> flat = RgbaPixels(4, 4, [](int, int) -> std::array<std::uint8_t, 4> {
        return {200, 100, 50, 255};
    });
    WriteSprite(55, SpriteBytes(Spec(1, 4, 4), &flat));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(55, m_gl.GetRenderer()));
    // At scale 8 the quad covers x and y 84..116.
    struct Way {
        const char* name;
        void (*draw)(SpriteImage&);
    };
    // Both drawing paths are tried, since each could set up the texture in its own way.
    const Way ways[] = {
        {"plain", [](SpriteImage& i) { i.DrawScaled(100, 100, 0.0, 8.0); }},
        {"effect 0", [](SpriteImage& i) { i.DrawWithEffect(100, 100, 0.0, 8.0, 0, 0.0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Background();
        way.draw(image);
        // The centre of pixel 84 is half a pixel inside the quad, 0.5 / 8 = 0.0625 of a texel from
        // the border of the sheet. A linear filter reaches past the border there, so the wrap mode
        // decides the colour.
        ExpectNear(Pixel(84, 100), {200, 100, 50}, "left edge");
        ExpectNear(Pixel(115, 100), {200, 100, 50}, "right edge");
        ExpectNear(Pixel(100, 84), {200, 100, 50}, "bottom edge");
        ExpectNear(Pixel(100, 115), {200, 100, 50}, "top edge");
        ExpectNear(Pixel(84, 115), {200, 100, 50}, "corner");
        ExpectNear(Pixel(83, 100), {51, 102, 153}, "outside");
    }
}

// A frame number out of range is replaced by 0, neither wrapped round nor skipped. With two
// frames, wrapping would turn 65535 into frame 1 and show green.
TEST_F(SpriteDrawTest, FramesPastTheTotalDrawFrameZeroInEveryForm)
{
    // Two 4 x 4 frames side by side: red, then green.
    const std::vector<std::uint8_t> two = RgbaPixels(8, 4, [](int x, int) -> std::array<std::uint8_t, 4> {
        return x < 4 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 255, 0, 255};
    });
    WriteSprite(53, SpriteBytes(Spec(1, 8, 4, 2, 1), &two));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(53, m_gl.GetRenderer()));
    ASSERT_EQ(image.GetWidth(), 4);

    // Frame 1 is drawn first to show that the number does pick the frame; otherwise a draw that
    // always used frame 0 would pass the loop below.
    Background();
    image.DrawFrame(100, 100, 1, 0.0, 1.0);
    ExpectNear(Pixel(100, 100), {0, 255, 0}, "frame 1");
    for (std::uint16_t frame : {std::uint16_t{2}, std::uint16_t{64}, std::uint16_t{65535}}) {
        SCOPED_TRACE(frame);
        Background();
        image.DrawFrame(100, 100, frame, 0.0, 1.0);
        ExpectNear(Pixel(100, 100), {255, 0, 0}, "DrawFrame");
        Background();
        image.DrawFrameWithEffect(100, 100, frame, 0.0, 1.0, 0, 0.0);
        ExpectNear(Pixel(100, 100), {255, 0, 0}, "DrawFrameWithEffect");
        Background();
        image.DrawQuad(100, 100, frame, 0.0, 1.0, 1.0);
        ExpectNear(Pixel(100, 100), {255, 0, 0}, "DrawQuad");
    }
}

// Fixes the two directions that are easily reversed: the sense of the angle, given in radians, and
// the first row of the file being the upper one on a screen whose y grows upwards.
TEST_F(SpriteDrawTest, APositiveAngleTurnsClockwiseAndTheTopRowIsDrawnOnTop)
{
    // 8 x 2: left half red, right half green; then a sheet whose top row is blue.
    const std::vector<std::uint8_t> halves = RgbaPixels(8, 2, [](int x, int) -> std::array<std::uint8_t, 4> {
        return x < 4 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 255, 0, 255};
    });
    WriteSprite(54, SpriteBytes(Spec(1, 8, 2), &halves));
    SpriteImage image;
    ASSERT_TRUE(image.Initialize(54, m_gl.GetRenderer()));
    Background();
    image.DrawScaled(200, 200, 1.5707963268, 4.0); // 32 x 8, turned a quarter clockwise
    // After the quarter turn the quad covers 196 to 203 across and 184 to 215 up. Turned the other
    // way, red and green would change places; not turned, pixel 210 across would be covered.
    ExpectNear(Pixel(200, 210), {255, 0, 0}, "left half now above");
    ExpectNear(Pixel(200, 189), {0, 255, 0}, "right half now below");
    ExpectNear(Pixel(210, 200), {51, 102, 153}, "narrow across");

    const std::vector<std::uint8_t> rows = RgbaPixels(4, 4, [](int, int y) -> std::array<std::uint8_t, 4> {
        return y < 2 ? std::array<std::uint8_t, 4>{0, 0, 255, 255} : std::array<std::uint8_t, 4>{255, 255, 0, 255};
    });
    WriteSprite(55, SpriteBytes(Spec(1, 4, 4), &rows));
    SpriteImage upright;
    ASSERT_TRUE(upright.Initialize(55, m_gl.GetRenderer()));
    Background();
    upright.DrawScaled(300, 300, 0.0, 4.0);
    // The 16 x 16 quad covers 292 to 307 up and its halves meet at 300, so 305 lies in the upper
    // half and 294 in the lower.
    ExpectNear(Pixel(300, 305), {0, 0, 255}, "top row on top");
    ExpectNear(Pixel(300, 294), {255, 255, 0}, "bottom row below");
}

} // namespace
