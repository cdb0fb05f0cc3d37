/*
 * Tests the music player at two levels: against a fake back end that records calls, and with real
 * MP3 data decoded into a software mixer. The player cases put song files in place, call
 * Initialize to list them, then check the order of back-end calls, the volume and the player's
 * state. Time and level come from plain structs set by hand, so a one-second fade takes no real
 * time. The stream cases encode sine tones, let the stream fill the mixer's ring and measure the
 * mixed samples. Song files must exist before Initialize, because the song counts are checked
 * straight after it.
 */
#include "media/Music.h"

#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/ToneMeasure.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The player is given the address of this object, and a test may change the level after
// Initialize. The level therefore has to be read when a song starts, not once at the beginning.
struct FakeGeneral {
    int level = 0;
    int GetLevel() const { return level; }
};

// The clock moves only when a test assigns it. The unit is seconds: a fade begun at 10.0 is over
// at 11.0.
struct FakeTimer {
    double now = 0.0;
    double GetCurrentTime() const { return now; }
};

// Records every call the player makes; only the named files open.
class FakeBackEnd : public MusicBackEnd {
public:
    // Names without their folder. Empty at first, so no file opens until a test fills it.
    std::set<std::string> openable; // file names
    // Files that open but then yield no song, the second way in which a song can be skipped.
    std::set<std::string> unmakeable;
    // Kept in call order. Tests clear it to look only at what follows a certain step.
    std::vector<std::string> calls;
    // Holds attempts, including the refused ones, which is how the retry order can be checked.
    std::vector<std::string> opened;
    // -1 means no volume was set yet; 0 can't serve for that, since it is a real setting.
    int volume = -1;
    // NewMovieFromFile takes no argument, so the last name opened with success is kept for it.
    std::string current;

    int OpenMovieFile(const std::string& path) override
    {
        // The player's records hold absolute paths, which depend on the working folder; the bare
        // name can be compared with a fixed text.
        std::string name = fs::path(path).filename().string();
        opened.push_back(name);
        calls.push_back("open " + name);
        // The attempt is already recorded here, so a refusal still shows up in both lists. The
        // tests look for this same -43 in the trace log.
        if (!openable.count(name))
            return -43;
        current = name;
        return 0;
    }
    bool NewMovieFromFile() override
    {
        calls.push_back("new");
        return !unmakeable.count(current);
    }
    void CloseMovieFile() override { calls.push_back("close"); }
    // Not entered in the call list, so a test that expects an empty list is not disturbed by a
    // volume query.
    int GetMovieVolume() override { return 256; }
    void SetMovieVolume(int v) override
    {
        volume = v;
        calls.push_back("volume " + std::to_string(v));
    }
    void StartMovie() override { calls.push_back("start"); }
    void StopMovie() override { calls.push_back("stop"); }
    void MoviesTask() override { calls.push_back("task"); }
    void DisposeMovie() override { calls.push_back("dispose"); }

    // Compares whole entries: "stop" matches, but "volume" alone finds nothing because those
    // entries carry a number.
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// A seed whose first RandomBelowOwn(n) is `index`.
std::int32_t SeedFor(int index, std::int16_t n)
{
    // Tries seeds from 0 upwards, each on a fresh generator, and takes the first that fits. This
    // steers the player only as long as its first draw after SetSeed is the one that picks the
    // song. The result is -1 if none of the 100000 seeds fits.
    for (std::int32_t seed = 0; seed < 100000; ++seed) {
        Random r;
        r.SetSeed(seed);
        if (r.RandomBelowOwn(n) == index)
            return seed;
    }
    return -1;
}

// One zero byte is enough for the player tests: songs are listed by name, and the fake back end
// does not read the file.
void Touch(const fs::path& p)
{
    WriteBytes(p, {0});
}

int Occurrences(const std::string& text, const std::string& what)
{
    // The search goes on one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake is attached before Initialize, so that every later movie call in these tests
        // goes to it.
        music = std::make_unique<Music>();
        music->SetBackEnd(&fake);
    }
    // Kept out of SetUp because each test must first create its song files.
    bool Init() { return music->Initialize(&general, &timer); }

    // Members are destroyed in reverse order, so the player goes first, while the back end, timer
    // and level it points to still exist. The folder goes last.
    TempDir dir;
    FakeGeneral general;
    FakeTimer timer;
    FakeBackEnd fake;
    std::unique_ptr<Music> music;
};

TEST_F(MusicTest, InitializeRefusesNullCollaborators)
{
    // A bare nullptr has no pointee type, so the casts supply it. Either null is refused, and the
    // later call to Init shows that a refusal does not spoil the object.
    EXPECT_FALSE(music->Initialize(static_cast<FakeGeneral*>(nullptr), &timer));
    EXPECT_FALSE(music->Initialize(&general, static_cast<FakeTimer*>(nullptr)));
    EXPECT_FALSE(music->IsInitialized());
    music->StartPlayingSong(0); // not initialized: nothing happens
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(Init());
    // The base starts at 255, yet a song started at this level has its volume set to 256, as the
    // fade test shows.
    EXPECT_EQ(music->GetVolumeLevel(), 10);
    EXPECT_DOUBLE_EQ(music->GetBaseVolume(), 255.0);
}

TEST_F(MusicTest, OpenRetriesFromTheRandomSongOnwardsAndWraps)
{
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"})
        Touch(fs::path("Music/Interface Songs") / n);
    fake.openable = {"c.mp3"};
    ASSERT_TRUE(Init());
    ASSERT_EQ(music->GetSongCount(0), 3);

    // The first draw is 1, so b.mp3 is tried first and refused, then c.mp3 opens. GetSong reports
    // 2, the song that plays, not the 1 that was drawn.
    music->SetSeed(SeedFor(1, 3));
    music->StartPlayingSong(0);
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"b.mp3", "c.mp3"}));
    EXPECT_EQ(music->GetState(), Music::Playing);
    EXPECT_EQ(music->GetSong(), 2);
    EXPECT_EQ(music->GetCategory(), 0);

    fake.opened.clear();
    // With a draw of 0 the two refused files come first and the search still ends at c.mp3.
    music->SetSeed(SeedFor(0, 3));
    music->StartPlayingSong(0);
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));

    // A file that opens but makes no song is skipped too.
    fake.opened.clear();
    fake.openable = {"a.mp3", "c.mp3"};
    // Now a.mp3 opens but fails in NewMovieFromFile, b.mp3 does not open, and c.mp3 plays. All
    // three attempts appear in the list.
    fake.unmakeable = {"a.mp3"};
    music->SetSeed(SeedFor(0, 3));
    music->StartPlayingSong(0);
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(music->GetSong(), 2);
}

TEST_F(MusicTest, NoSongOpeningLeavesThePlayerIdle)
{
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"})
        Touch(fs::path("Music/Game Over Songs") / n);
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    ASSERT_TRUE(Init());
    // Starting at 1, the order is b, c, then round to a. The search ends after three tries, so
    // each file is tried once.
    music->SetSeed(SeedFor(1, 3));
    music->StartPlayingSong(2);
    g_LogFile.Close();
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"b.mp3", "c.mp3", "a.mp3"}));
    EXPECT_EQ(music->GetState(), Music::Idle);
    EXPECT_EQ(music->GetCategory(), Music::NoCategory);
    EXPECT_EQ(music->GetSong(), -1);
    std::string log = ReadText("LogFile.txt");
    std::size_t first = log.find("Current Song Too Big!!");
    ASSERT_NE(first, std::string::npos);
    // The message is logged when the index runs past the last song. A second one would mean that
    // the search went round again.
    EXPECT_EQ(log.find("Current Song Too Big!!", first + 1), std::string::npos);
    EXPECT_NE(log.find("No Valid Songs Of This Type"), std::string::npos);
    EXPECT_NE(log.find("Error, OpenMovieFile: -43"), std::string::npos);

    // An empty or missing category opens nothing at all.
    fake.calls.clear();
    // Category 3 has no folder in this test, and neither has category 0, so there is nothing to
    // try.
    music->StartPlayingSong(3);
    music->StartPlayingSong(0);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(music->GetState(), Music::Idle);
    // Categories outside 0..8 and 11 are ignored.
    music->StartPlayingSong(9);
    music->StartPlayingSong(10);
    music->StartPlayingSong(-1);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(MusicTest, FadeLowersTheVolumeOverOneSecondThenStops)
{
    // A single song makes the random choice certain, so no seed is needed.
    Touch("Music/Interface Songs/tune.mp3");
    fake.openable = {"tune.mp3"};
    ASSERT_TRUE(Init());
    music->FadeOut(); // idle: nothing
    EXPECT_EQ(music->GetState(), Music::Idle);
    music->StartPlayingSong(0);
    ASSERT_EQ(music->GetState(), Music::Playing);
    EXPECT_EQ(fake.volume, 256);
    EXPECT_EQ(fake.Count("start"), 1);

    // The fade counts from the time at which FadeOut is called. The volume is 256 times the part
    // of the second that is left: 128 at 10.5, 64 at 10.75. At 11.0 the song is stopped and
    // disposed of.
    timer.now = 10.0;
    music->FadeOut();
    EXPECT_EQ(music->GetState(), Music::FadingOut);
    music->Update();
    EXPECT_EQ(fake.volume, 256);
    timer.now = 10.5;
    music->Update();
    EXPECT_EQ(fake.volume, 128);
    timer.now = 10.75;
    music->Update();
    EXPECT_EQ(fake.volume, 64);
    timer.now = 11.0;
    music->Update();
    EXPECT_EQ(music->GetState(), Music::Stopped);
    EXPECT_EQ(music->GetSong(), -1);
    EXPECT_EQ(fake.Count("stop"), 1);
    EXPECT_EQ(fake.Count("dispose"), 1);
    music->FadeOut(); // stopped: nothing
    music->Update();
    EXPECT_EQ(music->GetState(), Music::Stopped);
    // Still one: a finished song must not be disposed of a second time by a later Update.
    EXPECT_EQ(fake.Count("dispose"), 1);
}

TEST_F(MusicTest, StartingDuringAFadeStopsTheOldSongAtOnce)
{
    Touch("Music/Interface Songs/tune.mp3");
    Touch("Music/High Score Songs/best.mp3");
    fake.openable = {"tune.mp3", "best.mp3"};
    ASSERT_TRUE(Init());
    music->StartPlayingSong(0);
    // The clock stays at 0 here, so the fade has its whole second left when the next song is asked
    // for.
    music->FadeOut();
    fake.calls.clear();
    music->StartPlayingSong(1);
    // An assertion that ends the test, since the next lines index the first four entries.
    ASSERT_GE(fake.calls.size(), 4u);
    // The old song is silenced, stopped and disposed of before the new file is opened, so the two
    // never overlap.
    EXPECT_EQ(fake.calls[0], "volume 0");
    EXPECT_EQ(fake.calls[1], "stop");
    EXPECT_EQ(fake.calls[2], "dispose");
    EXPECT_EQ(fake.calls[3], "open best.mp3");
    EXPECT_EQ(music->GetState(), Music::Playing);
    EXPECT_EQ(music->GetCategory(), 1);
}

TEST_F(MusicTest, SettingZeroSilencesAndRaisingItRestartsTheInterfaceSongs)
{
    Touch("Music/Interface Songs/menu.mp3");
    Touch("Music/Game Won Songs/won.mp3");
    fake.openable = {"menu.mp3", "won.mp3"};
    ASSERT_TRUE(Init());
    music->StartPlayingSong(3);
    ASSERT_EQ(music->GetCategory(), 3);
    // The volume goes to 0 at once, but the song is not stopped; its category is simply no longer
    // served.
    music->SetVolumeSetting(0);
    EXPECT_EQ(fake.volume, 0);
    EXPECT_EQ(music->GetVolumeLevel(), 0);

    // While the setting is 0 neither the song nor a fade is served.
    fake.calls.clear();
    music->Update();
    timer.now = 3.0;
    music->FadeOut();
    // Six seconds after FadeOut the fade would be long over, yet the state stays FadingOut,
    // because Update does nothing while the setting is 0.
    timer.now = 9.0;
    music->Update();
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(music->GetState(), Music::FadingOut);

    fake.opened.clear();
    // Leaving 0 starts an interface song, although category 3 was the last to play and was fading.
    // The volume is 256 * 5 / 10 = 128.
    music->SetVolumeSetting(5);
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"menu.mp3"}));
    EXPECT_EQ(music->GetCategory(), 0);
    EXPECT_EQ(music->GetState(), Music::Playing);
    EXPECT_EQ(fake.volume, 128);
    EXPECT_DOUBLE_EQ(music->GetBaseVolume(), 128.0);

    // Settings above 10 are cut to 10, which gives the full 256.
    music->SetVolumeSetting(14);
    EXPECT_EQ(music->GetVolumeLevel(), 10);
    EXPECT_EQ(fake.volume, 256);
}

TEST_F(MusicTest, CategoryElevenFollowsTheLevelTable)
{
    struct Case {
        int level;
        std::int16_t category;
    };
    // Both ends of each band of six levels. The values follow 4 + level / 6 in whole numbers: 17
    // gives 4 + 2 = 6 and 18 gives 4 + 3 = 7.
    const Case cases[] = {{0, 4}, {5, 4}, {6, 5}, {11, 5}, {12, 6}, {17, 6}, {18, 7}, {23, 7}, {24, 8}, {29, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(Music::GamePlayCategory(c.level), c.category) << c.level;

    // Categories 6 and 7 read folders 3 and 4. With only these two filled, a wrong band would find
    // no song.
    Touch("Music/Game Play Songs 3/three.mp3");
    Touch("Music/Game Play Songs 4/four.mp3");
    fake.openable = {"three.mp3", "four.mp3"};
    ASSERT_TRUE(Init());
    general.level = 17;
    music->StartPlayingSong(Music::LevelCategory);
    EXPECT_EQ(music->GetCategory(), 6);
    // The level changes while the first song plays; the next start must read it anew.
    general.level = 18;
    music->StartPlayingSong(Music::LevelCategory);
    EXPECT_EQ(music->GetCategory(), 7);
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"three.mp3", "four.mp3"}));
}

TEST_F(MusicTest, AFolderOf101SongsGivesTheFirst100ByFoldedName)
{
    const fs::path folder = "Music/Game Play Songs 1";
    // Names alternate between capital and small letters. Sorting by raw bytes would put all the
    // capital ones first, so the numeric order checked below appears only if case is folded. The
    // extension is matched in either case too.
    for (int i = 0; i < 101; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, i % 2 ? "Song%03d.MP3" : "song%03d.mp3", i);
        Touch(folder / name);
    }
    Touch(folder / "notes.txt");
    // This name would sort before the songs and shift every index by one if it were counted.
    fs::create_directories(folder / "aaa.mp3"); // a folder, not a song
    ASSERT_TRUE(Init());
    ASSERT_EQ(music->GetSongCount(4), 100);
    for (int i = 0; i < 100; ++i) {
        const Music::SongRecord* r = music->GetSongRecord(4, i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->valid, 1);
        char name[32];
        std::snprintf(name, sizeof name, i % 2 ? "Song%03d.MP3" : "song%03d.mp3", i);
        EXPECT_EQ(fs::path(r->fullPath).filename().string(), name);
        EXPECT_TRUE(fs::path(r->fullPath).is_absolute());
    }
    // The 101st song, number 100, is dropped, and an index past the end gives null.
    EXPECT_EQ(music->GetSongRecord(4, 100), nullptr);
    EXPECT_EQ(music->GetSongCount(0), 0);
}

TEST_F(MusicTest, LongPathsAndLetterCaseOfTheFolders)
{
    std::string deep(300, 'x');
    // The folders are in small letters here, and the player must still find them as its interface
    // songs.
    fs::path folder = fs::path("music") / "interface songs";
    // The name is 244 characters long, within the usual limit of 255 for one name. With the 22
    // characters of the folders before it the path already passes 256, so a fixed buffer of that
    // size could not hold it.
    Touch(folder / (deep.substr(0, 240) + ".mp3"));
    fake.openable = {deep.substr(0, 240) + ".mp3"};
    ASSERT_TRUE(Init());
    ASSERT_EQ(music->GetSongCount(0), 1);
    EXPECT_GT(music->GetSongRecord(0, 0)->fullPath.size(), 256u);
    music->StartPlayingSong(0);
    EXPECT_EQ(music->GetState(), Music::Playing);
}

TEST_F(MusicTest, ASecondShutDownStopsNothingButStillSaysItIsDone)
{
    Touch("Music/Interface Songs/tune.mp3");
    fake.openable = {"tune.mp3"};
    ASSERT_TRUE(Init());
    music->StartPlayingSong(0);
    // The log is opened only after the song has started, so it covers just the two shutdowns.
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    music->ShutDown();
    EXPECT_EQ(fake.Count("dispose"), 1);
    EXPECT_EQ(music->GetMovieController(), nullptr);
    fake.calls.clear();
    music->ShutDown();
    g_LogFile.Close();
    EXPECT_TRUE(fake.calls.empty());
    std::string log = ReadText("LogFile.txt");
    EXPECT_EQ(Occurrences(log, "Stopping the current movie."), 1);
    EXPECT_EQ(Occurrences(log, "Disposing the current movie."), 1);
    // Stopping and disposing depend on there being a song, but this closing message is written by
    // both calls.
    EXPECT_EQ(Occurrences(log, "Exited the movies successfully."), 2);
}

TEST_F(MusicTest, AFolderWithoutSongsCannotBeRead)
{
    // The interface folder holds no MP3, the game-over folder is missing,
    // the game-play folder has one song.
    Touch("Music/Interface Songs/notes.txt");
    fs::create_directories("Music/Interface Songs/folder.mp3");
    Touch("Music/Game Play Songs 1/tune.mp3");
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    ASSERT_TRUE(Init());
    g_LogFile.Close();
    std::string log = ReadText("LogFile.txt");
    for (const char* folder : {"Interface Songs", "Game Over Songs"}) {
        std::size_t at = log.find(std::string("Could not read songs from directory: Music/") + folder);
        ASSERT_NE(at, std::string::npos) << folder;
        std::size_t error = log.find("Error returned was: -1", at);
        // The error must stand before the next folder's loading line, or it belongs to another
        // folder. If no error is found, npos is the largest value and the check fails; if no
        // loading line follows, any error found passes.
        EXPECT_LT(error, log.find("Loading Songs For Directory", at)) << folder;
    }
    EXPECT_EQ(Occurrences(log, "Error returned was: -1"), 8); // every folder but one has no song
    EXPECT_EQ(log.find("Could not read songs from directory: Music/Game Play Songs 1"), std::string::npos);
    EXPECT_EQ(music->GetSongCount(0), 0);
    EXPECT_EQ(music->GetSongCount(4), 1);
}

// ------------------------------------------------------- a real MP3 through mpg123

std::vector<std::uint8_t> MakeMp3(int rate, double seconds, double hz, int amplitude)
{
    // Encodes a mono sine tone as a complete MP3 stream in memory. The caller gets the compressed
    // bytes only, so no sample file has to be stored with the tests.
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 32);
    lame_set_quality(lame, 7);
    // Without the tag frame the stream starts straight with audio, which also suits joining two
    // streams end to end.
    lame_set_bWriteVbrTag(lame, 0);
    EXPECT_GE(lame_init_params(lame), 0);
    const int n = static_cast<int>(rate * seconds);
    std::vector<short> pcm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pcm[static_cast<std::size_t>(i)] =
            static_cast<short>(amplitude * std::sin(2.0 * 3.141592653589793 * hz * i / rate));
    // Room for 1.25 bytes a sample plus 7200, and 7200 more for the flush. A tone of 8820 samples
    // gets 11025 + 14400 = 25425 bytes.
    std::vector<unsigned char> out(static_cast<std::size_t>(n) * 5 / 4 + 7200 + 7200);
    int bytes = lame_encode_buffer(lame, pcm.data(), pcm.data(), n, out.data(), static_cast<int>(out.size()));
    EXPECT_GE(bytes, 0);
    // The encoder holds back samples until a frame is full. The flush writes them out behind the
    // bytes already there; without it the end of the tone would be lost.
    int tail = lame_encode_flush(lame, out.data() + bytes, static_cast<int>(out.size()) - bytes);
    EXPECT_GE(tail, 0);
    lame_close(lame);
    out.resize(static_cast<std::size_t>(bytes + tail));
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

int Peak(const std::vector<std::int16_t>& samples)
{
    // The result is an int because -32768 has the magnitude 32768, which does not fit in 16 bits.
    // An empty list gives 0.
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(Mp3StreamTest, RefusesWhatItCannotDecode)
{
    TempDir dir;
    auto mixer = std::make_shared<Mixer>(22250);
    Mp3Stream stream;
    stream.SetMixer(mixer);
    EXPECT_NE(stream.OpenMovieFile("missing.mp3"), 0);
    EXPECT_FALSE(stream.IsOpen());
    // Files that open but hold no song: the decoder finds no format in them,
    // so no song is made, the file is let go and the mixer is untouched.
    std::vector<std::uint8_t> wave = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
    wave.resize(4000, 0x80);
    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"empty.mp3", {}},
        {"junk.mp3", std::vector<std::uint8_t>(5000, 'j')},
        {"wave.mp3", wave},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteBytes(name, bytes);
        // Opening looks at no content, so even an empty file succeeds; the contents are judged in
        // the next call.
        ASSERT_EQ(stream.OpenMovieFile(name), 0);
        EXPECT_TRUE(stream.IsOpen());
        EXPECT_FALSE(stream.NewMovieFromFile());
        // The failed call has closed the file itself, which lets the next round reuse the same
        // stream.
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_FALSE(mixer->StreamIsOpen());
        stream.StartMovie(); // nothing to start
        EXPECT_FALSE(mixer->StreamIsPlaying());
    }
}

TEST(Mp3StreamTest, ASongFromItsFolderPlaysLoopsAndFadesThroughTheMixer)
{
    TempDir dir;
    WriteBytes("Music/Interface Songs/tune.mp3", MakeMp3(22050, 0.4, 441.0, 12000));
    auto mixer = std::make_shared<Mixer>(22250);
    FakeGeneral general;
    FakeTimer timer;
    Music music;
    // No back end is set here, so the player uses its own MP3 stream. That stream needs the mixer
    // before a song starts.
    music.GetMp3Stream().SetMixer(mixer);
    ASSERT_TRUE(music.Initialize(&general, &timer));
    music.StartPlayingSong(0);
    ASSERT_EQ(music.GetState(), Music::Playing);
    Mp3Stream& stream = music.GetMp3Stream();
    EXPECT_EQ(stream.Rate(), 22050);
    EXPECT_TRUE(mixer->StreamIsPlaying());
    // The song lasts only 0.4 s, so filling more than a second means the stream has already gone
    // round it.
    EXPECT_GT(mixer->StreamQueued(), 22050u); // prerolled past a second

    // Two seconds of frames of 1/50 s, serviced once a frame: it loops.
    std::vector<std::int16_t> out(2 * 445);
    int loudest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        music.Update();
        mixer->Mix(out.data(), 445);
        if (frame > 2)
            loudest = std::max(loudest, Peak(out));
        timer.now += 0.02;
    }
    // The tone was made with an amplitude of 12000; the wide limits leave room for lossy coding
    // and the change of rate.
    EXPECT_GT(loudest, 8000);
    EXPECT_LT(loudest, 16000);
    EXPECT_GE(stream.Loops(), 3);
    EXPECT_EQ(mixer->StreamUnderruns(), 0u);
    // Both sides carry the mono song.
    EXPECT_EQ(out[200], out[201]);

    // Halfway through the fade the song is at half volume.
    music.FadeOut();
    timer.now += 0.5;
    music.Update();
    mixer->Mix(out.data(), 445); // the gain applies as the ring is played
    // The second block replaces the first in the buffer, so only sound mixed after the volume
    // change is measured.
    mixer->Mix(out.data(), 445);
    int half = Peak(out);
    EXPECT_GT(half, loudest / 2 - 1500);
    EXPECT_LT(half, loudest / 2 + 1500);
    timer.now += 0.5;
    music.Update();
    EXPECT_EQ(music.GetState(), Music::Stopped);
    EXPECT_FALSE(mixer->StreamIsOpen());
    mixer->Mix(out.data(), 445);
    EXPECT_EQ(Peak(out), 0);
    music.ShutDown();
}

TEST(Mp3StreamTest, ARateChangeInsideASongKeepsThePitchOfWhatIsQueued)
{
    // Half a second of 500 Hz at 22050 Hz, then the same at 44100 Hz, in one
    // file: the decoder tells of the new rate while the ring still holds the
    // first half, which must go on sounding at 500 Hz, not an octave up.
    TempDir dir;
    std::vector<std::uint8_t> song = MakeMp3(22050, 0.5, 500.0, 8000);
    std::vector<std::uint8_t> second = MakeMp3(44100, 0.5, 500.0, 8000);
    // Each MP3 frame carries its own header with its rate, so the decoder can read on across the
    // join.
    song.insert(song.end(), second.begin(), second.end());
    WriteBytes("two rates.mp3", song);
    auto mixer = std::make_shared<Mixer>(22250);
    Mp3Stream stream;
    stream.SetMixer(mixer);
    ASSERT_EQ(stream.OpenMovieFile("two rates.mp3"), 0);
    ASSERT_TRUE(stream.NewMovieFromFile());
    stream.CloseMovieFile();
    stream.StartMovie();
    EXPECT_EQ(stream.Rate(), 44100); // the preroll reached the second half
    std::vector<std::int16_t> out(2 * 22250);
    // Ten blocks of 2225 frames, 0.1 s each, fill the one-second buffer, with the stream serviced
    // before each block.
    for (int i = 0; i < 10; ++i) {
        stream.MoviesTask();
        mixer->Mix(out.data() + 2 * 2225 * i, 2225);
    }
    // The windows cover 0.1 to 0.3 s and 0.6 to 0.8 s, well clear of the change at 0.5 s.
    for (std::size_t from : {2225u, 13350u}) { // inside each half
        SCOPED_TRACE(from);
        auto x = tone::Side(out, 0, from, 4450); // 0.2 s: whole cycles
        double tone500 = tone::Amplitude(x, 500.0, 22250.0);
        EXPECT_GT(tone500, 4000.0);
        // Samples made for 22050 Hz but played at 44100 Hz would sound at 1000 Hz; the opposite
        // mistake would give 250 Hz. In 0.2 s these tones make 200 and 50 whole cycles, so the 500
        // Hz tone does not leak into either measurement.
        EXPECT_LT(tone::Amplitude(x, 1000.0, 22250.0), tone500 / 30.0);
        EXPECT_LT(tone::Amplitude(x, 250.0, 22250.0), tone500 / 30.0);
    }
    EXPECT_EQ(mixer->StreamUnderruns(), 0u);
    stream.DisposeMovie();
}

TEST(Mp3StreamTest, AFileThatDecodesNothingEndsTheLoop)
{
    TempDir dir;
    // A valid song, then play it past its end with the file emptied: the
    // decoder reaches the end with nothing new and must stop looping.
    WriteBytes("s.mp3", MakeMp3(22050, 0.2, 300.0, 8000));
    auto mixer = std::make_shared<Mixer>(22250);
    Mp3Stream stream;
    stream.SetMixer(mixer);
    ASSERT_EQ(stream.OpenMovieFile("s.mp3"), 0);
    ASSERT_TRUE(stream.NewMovieFromFile());
    stream.CloseMovieFile();
    // The file is cut to nothing only after the song was made from it, since an empty file would
    // be refused earlier.
    fs::resize_file("s.mp3", 0);
    stream.StartMovie();
    std::vector<std::int16_t> out(2 * 2000);
    // 40 blocks of 2000 frames are about 3.6 s of sound, far longer than the 0.2 s song, so the
    // end is surely reached.
    for (int i = 0; i < 40; ++i) {
        stream.MoviesTask();
        mixer->Mix(out.data(), 2000);
    }
    EXPECT_TRUE(stream.HasEnded());
    EXPECT_LE(stream.Loops(), 1);
    stream.DisposeMovie();
}

} // namespace
