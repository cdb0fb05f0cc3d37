// A data file a loader cannot open is named in the log as it was looked for,
// with the reason the system gave, after the loader's own text.
#include "media/Music.h"
#include "media/PictureImage.h"
#include "media/Renderer.h"
#include "media/SoundList.h"
#include "media/SpriteImage.h"
#include "media/StringList.h"
#include "media/TextRenderer.h"
#include "MediaTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace mediatest;

namespace {

// Level and time are fixed at 0, which is all that Music is given to start with here.
struct NoLevel {
    int GetLevel() const { return 0; }
};
struct NoClock {
    double GetCurrentTime() const { return 0.0; }
};

// The loaders share one signature without arguments, so the table can hold them as plain function
// pointers. Each tries a single fixed file or folder.
void LoadSound()
{
    SoundList::LoadWaveBuffer("sounds/snd .1000.dat", "DataFileFailureTest");
}
void LoadSprite()
{
    Renderer renderer; // a failed open makes no GL call
    SpriteImage image;
    EXPECT_FALSE(image.Initialize(900, renderer));
}
void LoadPicture()
{
    Renderer renderer;
    PictureImage picture;
    EXPECT_FALSE(picture.Initialize(900, renderer));
}
void LoadTextPage()
{
    // Only the address matters: it gives Initialize a ship pointer that isn't null. Nothing on
    // this path may read through it, since there is no ship behind it.
    int shipStandIn = 0;
    SpriteImage low[4];
    SpriteImage high[4];
    TextRenderer text;
    ASSERT_TRUE(text.Initialize(reinterpret_cast<PlayerShip*>(&shipStandIn), low, high, GlyphAdvanceTables.data()));
    EXPECT_FALSE(text.LoadTextFile(900, 1, 616));
}
void LoadStringList()
{
    StringList list;
    // Unlike a sprite or a picture, a string list that can't be opened still initializes, only
    // with no strings in it. The log is then the one sign of the failure.
    EXPECT_TRUE(list.Initialize(900));
    EXPECT_EQ(list.GetCount(), 0);
}
void LoadSongs()
{
    NoLevel level;
    NoClock clock;
    auto music = std::make_unique<Music>();
    // Missing song folders are no failure either; Music starts without them.
    EXPECT_TRUE(music->Initialize(&level, &clock));
}

enum class InPlace { Nothing, Folder, Fifo, HugeFile, PlainFile };

void Plant(const fs::path& path, InPlace what)
{
    // Returns before any folder is made, so in these rows the parent folder is absent as well as
    // the file.
    if (what == InPlace::Nothing)
        return;
    fs::create_directories(path.parent_path());
    switch (what) {
    case InPlace::Folder:
        fs::create_directory(path);
        break;
    case InPlace::Fifo:
        // Opening a FIFO for reading normally blocks until a writer comes. The loader has to
        // notice the file's type instead of waiting, or the test would hang.
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case InPlace::HugeFile: // 1 GiB, sparse: larger than any loader takes
        WriteBytes(path, {});
        // Only the size grows, no data is written, so the row costs little time or disk space.
        fs::resize_file(path, std::uintmax_t{1} << 30);
        break;
    default:
        // The content is never read: this file is there to bring a folder into being or to stand
        // where a folder is expected.
        WriteBytes(path, {0});
        break;
    }
}

} // namespace

TEST(DataFileFailureTest, TheLogNamesTheFileAsLookedForAndWhyItDidNotOpen)
{
    struct Row {
        const char* name;
        void (*load)();
        const char* planted; // what stands at this path (folders made as needed)
        InPlace what;
        // The end of the expected log line, from the loader's own text through the path to the
        // reason. A leading space, as in the picture rows, belongs to the loader's text.
        const char* line;
    };
    // The path in a line is the one really tried. With only SOUNDS on disk, the request for
    // sounds/snd .1000.dat is reported under SOUNDS, so the folder was matched regardless of case.
    const Row rows[] = {
        {"a missing sound", LoadSound, "sounds/snd .1000.dat", InPlace::Nothing,
         "Could Not Open Sound File sounds/snd .1000.dat: No such file or directory"},
        {"a sound folder spelled otherwise", LoadSound, "SOUNDS/other.dat", InPlace::PlainFile,
         "Could Not Open Sound File SOUNDS/snd .1000.dat: No such file or directory"},
        {"a folder for a sound", LoadSound, "sounds/snd .1000.dat", InPlace::Folder,
         "Could Not Open Sound File sounds/snd .1000.dat: Is a directory"},
        {"a FIFO for a sound", LoadSound, "sounds/snd .1000.dat", InPlace::Fifo,
         "Could Not Open Sound File sounds/snd .1000.dat: not a regular file"},
        {"a missing sprite sheet", LoadSprite, "Graphics/OGLS.900.dat", InPlace::Nothing,
         "Could Not Create........... Graphics/OGLS.900.dat: No such file or directory"},
        {"a huge sprite sheet", LoadSprite, "Graphics/OGLS.900.dat", InPlace::HugeFile,
         "Could Not Create........... Graphics/OGLS.900.dat: File too large"},
        {"a missing picture", LoadPicture, "graphics/OGLP.900.dat", InPlace::Nothing,
         " Could Not Find OGLP! graphics/OGLP.900.dat: No such file or directory"},
        {"a folder for a picture", LoadPicture, "graphics/OGLP.900.dat", InPlace::Folder,
         " Could Not Find OGLP! graphics/OGLP.900.dat: Is a directory"},
        {"a huge picture", LoadPicture, "graphics/OGLP.900.dat", InPlace::HugeFile,
         " Could Not Find OGLP! graphics/OGLP.900.dat: File too large"},
        {"a missing text page", LoadTextPage, "zephyrix/TEXT.900.dat", InPlace::Nothing,
         "Could not load zephyrix/TEXT.900.dat: No such file or directory"},
        {"a FIFO for a text page", LoadTextPage, "zephyrix/TEXT.900.dat", InPlace::Fifo,
         "Could not load zephyrix/TEXT.900.dat: not a regular file"},
        {"a missing string list", LoadStringList, "zephyrix/900.str", InPlace::Nothing,
         "Could not load zephyrix/900.str: No such file or directory"},
        {"a folder for a string list", LoadStringList, "zephyrix/900.str", InPlace::Folder,
         "Could not load zephyrix/900.str: Is a directory"},
        {"no song folders", LoadSongs, "Music", InPlace::Nothing,
         "Could not read songs from directory: Music/Interface Songs: No such file or directory"},
        {"a file for a song folder", LoadSongs, "Music/Interface Songs", InPlace::PlainFile,
         "Could not read songs from directory: Music/Interface Songs: Not a directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so nothing planted for one row can be found by the next.
        TempDir dir;
        Plant(row.planted, row.what);
        // Started after planting, so the captured text comes from the loader alone.
        LogCapture log;
        row.load();
        const std::string text = log.Text();
        // The ": " before and the line break after pin both ends, so a log line with anything
        // added after the reason doesn't match.
        EXPECT_NE(text.find(std::string(": ") + row.line + "\n"), std::string::npos) << text;
    }
}
