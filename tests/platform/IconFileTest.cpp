// The icon and cursor reader: the pixels come out top row first in RGBA, a
// cursor keeps its hot spot, and every file it cannot take is refused with
// its reason and no pixels.
#include "platform/IconFile.h"

#include "support/IconBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(IconFileTest, ACursorReadsTopRowFirstInRgbaWithItsHotSpot)
{
    const std::vector<std::uint8_t> bytes = IconBytes(2, 4, 3, 2, 1);
    IconFile cursor;
    ASSERT_TRUE(cursor.Read(bytes.data(), bytes.size(), IconFile::KindCursor)) << cursor.Error();
    EXPECT_EQ(cursor.Width(), 4);
    EXPECT_EQ(cursor.Height(), 3);
    EXPECT_EQ(cursor.HotX(), 2);
    EXPECT_EQ(cursor.HotY(), 1);
    ASSERT_EQ(cursor.Pixels().size(), 4u * 3u * 4u);
    // Pixel (x 3, row 2 from the top) was stored blue, green, red, alpha.
    const std::uint8_t* p = &cursor.Pixels()[(2 * 4 + 3) * 4];
    EXPECT_EQ(p[0], 16 * 2 + 12 + 2);
    EXPECT_EQ(p[1], 16 * 2 + 12 + 1);
    EXPECT_EQ(p[2], 16 * 2 + 12 + 0);
    EXPECT_EQ(p[3], 16 * 2 + 12 + 3);
    EXPECT_EQ(cursor.Pixels()[3], 255); // the top row is opaque
}

TEST(IconFileTest, AnIconHasNoHotSpotAndLoadsFromTheGameFolder)
{
    TempDir dir;
    std::filesystem::create_directories("Resources");
    const std::vector<std::uint8_t> bytes = IconBytes(1, 32, 32);
    std::ofstream("Resources/106.ico", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    IconFile icon;
    // The folder's name is matched without regard to case.
    ASSERT_TRUE(icon.Load("resources/106.ico", IconFile::KindIcon)) << icon.Error();
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.HotX(), 0);
    EXPECT_EQ(icon.HotY(), 0);
}

TEST(IconFileTest, FilesItCannotTakeAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        IconFile::Kind kind;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, IconFile::KindCursor, "not a cursor file"});
    cases.push_back({"an icon read as a cursor", IconBytes(1, 4, 4), IconFile::KindCursor, "not a cursor file"});
    cases.push_back({"a cursor read as an icon", IconBytes(2, 4, 4), IconFile::KindIcon, "not an icon file"});
    cases.push_back({"24 bits a pixel", IconBytes(1, 4, 4, 0, 0, 24), IconFile::KindIcon, "no 32-bit image in the file"});
    {
        std::vector<std::uint8_t> b = IconBytes(2, 4, 4);
        b.resize(12);
        cases.push_back({"directory cut short", b, IconFile::KindCursor, "the image directory is cut short"});
    }
    {
        std::vector<std::uint8_t> b = IconBytes(2, 4, 4);
        b.resize(b.size() - 80);
        cases.push_back({"image past the end", b, IconFile::KindCursor, "an image lies past the end of the file"});
    }
    {
        // The directory says 4 x 4, the image's own header 8 x 8: not an image this reads.
        std::vector<std::uint8_t> b = IconBytes(2, 4, 4);
        b[22 + 4] = 8;
        b[22 + 8] = 16;
        cases.push_back({"sizes that disagree", b, IconFile::KindCursor, "no 32-bit image in the file"});
    }
    {
        std::vector<std::uint8_t> b = IconBytes(2, 4, 4);
        // The image's size in the directory covers the header alone.
        b[14] = 40;
        b[15] = b[16] = b[17] = 0;
        cases.push_back({"pixels cut short", b, IconFile::KindCursor, "an image's pixels are cut short"});
    }
    cases.push_back({"hot spot outside", IconBytes(2, 4, 4, 4, 0), IconFile::KindCursor,
                     "the hot spot lies outside the cursor"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconFile image;
        EXPECT_FALSE(image.Read(c.bytes.data(), c.bytes.size(), c.kind));
        EXPECT_EQ(image.Error(), c.error);
        EXPECT_TRUE(image.Pixels().empty());
        EXPECT_EQ(image.Width(), 0);
    }
    TempDir dir;
    IconFile missing;
    EXPECT_FALSE(missing.Load("Resources/108.cur", IconFile::KindCursor));
    EXPECT_EQ(missing.Error(), "the file cannot be read");
}

} // namespace
