/*
 * Checks how the stored screen mode is encoded, read back within a size limit, and refused when it
 * is damaged or does not fit. The tests put bytes at zephyrix/res.pref.dat inside a fresh TempDir
 * and then call Read, which takes no path, so the TempDir has to exist first. Prefs builds the
 * byte images, and LimitOf is checked apart, without files.
 */
#include "game/ResolutionPrefs.h"

#include "support/Fifo.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {
// Overwrites the last two of the 14 encoded bytes, because Encode takes its flags as bools and
// could not store a flag byte such as 2. The size is handed on as given, so a case can store 0 or
// -640.
std::vector<std::uint8_t> Prefs(std::int32_t w, std::int32_t h, std::uint8_t fullscreen, std::uint8_t useDefault)
{
    auto bytes = ResolutionPrefs::Encode(w, h, false, false);
    std::vector<std::uint8_t> v(bytes.begin(), bytes.end());
    v[12] = fullscreen;
    v[13] = useDefault;
    return v;
}

// The fixtures' desktop.
constexpr ResolutionPrefs::Limit kDesktop{1280, 1024};

// One file image and what must come of it. The size and flag columns are compared only when Read
// reports found; for a refused file their zeros are filler.
struct PrefsCase {
    const char* name;
    bool present;
    std::vector<std::uint8_t> bytes;
    bool dialogShown;
    std::int32_t width, height;
    unsigned char fullscreen, useDefault;
};
} // namespace

TEST(ResolutionPrefsTest, FixturesGiveTheDialogOrTheStoredMode)
{
    // A flag byte counts as set only when it is exactly 1; a 2 reads back as 0. Size limits are
    // inclusive: 640 x 480 and 1280 x 1024 pass, while 639 or 1281 across is refused.
    const std::vector<PrefsCase> cases = {
        {"absent", false, {}, true, 0, 0, 0, 0},
        {"magic only", true, {'R', 'E', 'S', 'P'}, true, 0, 0, 0, 0},
        {"foreign magic", true, {'R', 'E', 'S', 'Q', 0x80, 2, 0, 0, 0xE0, 1, 0, 0, 1, 1}, true, 0, 0, 0, 0},
        {"full-screen byte 2 starts windowed", true, Prefs(800, 600, 2, 1), false, 800, 600, 0, 1},
        {"use-default byte 2 shows the dialog", true, Prefs(800, 600, 1, 2), true, 800, 600, 1, 0},
        {"good file", true, Prefs(1024, 768, 1, 1), false, 1024, 768, 1, 1},
        {"zero width", true, Prefs(0, 600, 1, 1), true, 0, 0, 0, 0},
        {"height past 16384", true, Prefs(800, 16385, 1, 1), true, 0, 0, 0, 0},
        {"negative width", true, Prefs(-640, 480, 0, 1), true, 0, 0, 0, 0},
        // A size the desktop cannot show, or one too small to play in, counts
        // as no file: the dialog asks again.
        {"16384 x 16384, far beyond the desktop", true, Prefs(16384, 16384, 0, 1), true, 0, 0, 0, 0},
        {"one pixel", true, Prefs(1, 1, 0, 1), true, 0, 0, 0, 0},
        {"narrower than 640", true, Prefs(639, 480, 0, 1), true, 0, 0, 0, 0},
        {"lower than 480", true, Prefs(640, 479, 0, 1), true, 0, 0, 0, 0},
        {"wider than the desktop", true, Prefs(1281, 1024, 1, 1), true, 0, 0, 0, 0},
        {"taller than the desktop", true, Prefs(1280, 1025, 1, 1), true, 0, 0, 0, 0},
        {"smallest size", true, Prefs(640, 480, 0, 1), false, 640, 480, 0, 1},
        {"the desktop's size", true, Prefs(1280, 1024, 1, 1), false, 1280, 1024, 1, 1},
        {"flag bytes cut off", true, {'R', 'E', 'S', 'P', 0x80, 2, 0, 0, 0xE0, 1, 0, 0}, true, 640, 480, 0, 0},
    };
    for (const PrefsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.present)
            WriteBytes(dir.Path() / "zephyrix" / "res.pref.dat", c.bytes);
        ResolutionPrefsData prefs = ResolutionPrefs::Read(kDesktop);
        // The dialog is skipped only for a usable file whose use-default flag is 1. With the flag
        // bytes cut off the size is still read, but the missing flag reads as 0 and the dialog
        // appears.
        bool dialogShown = !prefs.found || prefs.useDefault != 1;
        EXPECT_EQ(dialogShown, c.dialogShown);
        if (prefs.found) {
            EXPECT_EQ(prefs.width, c.width);
            EXPECT_EQ(prefs.height, c.height);
            EXPECT_EQ(prefs.fullscreen, c.fullscreen);
            EXPECT_EQ(prefs.useDefault, c.useDefault);
        }
    }
}

TEST(ResolutionPrefsTest, TheLimitIsTheDesktopOrTheLargestSideWhenItIsNotKnown)
{
    struct Row {
        std::int32_t desktopWidth, desktopHeight;
        std::int32_t width, height;
    };
    // One unknown side drops both: 1920 x 0 gives 16384 x 16384. When both are positive each is
    // capped by itself, so 40000 x 900 gives 16384 x 900.
    const Row rows[] = {{1920, 1080, 1920, 1080}, {0, 0, 16384, 16384}, {1920, 0, 16384, 16384},
                        {-5, 768, 16384, 16384}, {40000, 900, 16384, 900}};
    for (const Row& r : rows) {
        const ResolutionPrefs::Limit limit = ResolutionPrefs::LimitOf(r.desktopWidth, r.desktopHeight);
        EXPECT_EQ(limit.width, r.width) << r.desktopWidth << " x " << r.desktopHeight;
        EXPECT_EQ(limit.height, r.height) << r.desktopWidth << " x " << r.desktopHeight;
    }
}

TEST(ResolutionPrefsTest, TheFolderIsFoundWithoutRegardToCase)
{
    TempDir dir;
    WriteBytes(dir.Path() / "Zephyrix" / "RES.PREF.DAT", Prefs(800, 600, 1, 1));
    ResolutionPrefsData prefs = ResolutionPrefs::Read(kDesktop);
    EXPECT_TRUE(prefs.found);
    EXPECT_EQ(prefs.width, 800);
}

TEST(ResolutionPrefsTest, AFifoInTheFilesPlaceCountsAsNoFileWithoutWaitingForAWriter)
{
    TempDir dir;
    ASSERT_TRUE(MakeFifo(dir.Path() / "zephyrix" / "res.pref.dat"));
    ResolutionPrefsData prefs;
    // Set beforehand so that the last check holds only if Read delivered its own answer.
    prefs.found = true;
    // Opening a FIFO for reading normally blocks until a writer opens it, so a plain open inside
    // Read would hang here.
    EXPECT_TRUE(ReturnsWithoutAPeer(dir.Path() / "zephyrix" / "res.pref.dat",
                                    [&] { prefs = ResolutionPrefs::Read(kDesktop); }));
    EXPECT_FALSE(prefs.found);
}

TEST(ResolutionPrefsTest, WrittenFileIsExactlyFourteenBytesAndReadsBack)
{
    TempDir dir;
    ASSERT_TRUE(ResolutionPrefs::Write(1152, 864, true, false));
    auto bytes = ReadBytes(dir.Path() / "zephyrix" / "res.pref.dat");
    // Sizes are little-endian: 0x80 0x04 is 4 * 256 + 128 = 1152, and 0x60 0x03 is 3 * 256 + 96 =
    // 864.
    const std::vector<std::uint8_t> expected = {'R', 'E', 'S', 'P', 0x80, 0x04, 0, 0, 0x60, 0x03, 0, 0, 1, 0};
    EXPECT_EQ(bytes, expected);
    ResolutionPrefsData prefs = ResolutionPrefs::Read(kDesktop);
    EXPECT_TRUE(prefs.found);
    EXPECT_EQ(prefs.fullscreen, 1);
    EXPECT_EQ(prefs.useDefault, 0);
    // Writing again replaces the file rather than growing it, and leaves no temporary behind.
    ASSERT_TRUE(ResolutionPrefs::Write(640, 480, false, true));
    EXPECT_EQ(ReadBytes(dir.Path() / "zephyrix" / "res.pref.dat").size(), 14u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "zephyrix")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(ResolutionPrefsTest, AnUnwritableFolderReportsFailure)
{
    TempDir dir;
    // A plain file under the folder's name keeps the folder from being created, whatever the
    // user's permissions.
    WriteText(dir.Path() / "zephyrix", "a file where the folder should be");
    EXPECT_FALSE(ResolutionPrefs::Write(640, 480, false, false));
}
