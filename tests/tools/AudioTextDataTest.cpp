// The generated sounds, speech, engine drones, songs, string lists and text
// pages: every file the game reads is there, loads through the game's own
// loaders and keeps the rules the game relies on (speech clips as long as the
// talking, categories that add up, drones that loop without a click, briefing
// formats with exactly the conversions the briefing fills, pages that fit
// their screens); and generating again gives the same bytes (for speech: the
// same run of espeak-ng, and the same clip from the same espeak-ng output).
#include "Generator.h"
#include "audio/Drones.h"
#include "audio/Effects.h"
#include "audio/Songs.h"
#include "audio/Speech.h"
#include "audio/WaveFile.h"
#include "texts/PageLayout.h"
#include "texts/StringLists.h"
#include "texts/TextPages.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "platform/PlatformGlobals.h"
#include "media/Mp3Stream.h"
#include "media/Music.h"
#include "media/SoundList.h"
#include "media/SpriteImage.h"
#include "media/StringList.h"
#include "media/TextRenderer.h"
#include "world/player/PlayerShip.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kGame = ZX_GAME_DIR;

// The game reads its data relative to the working folder.
class InGameFolder {
public:
    InGameFolder() : m_previous(fs::current_path()) { fs::current_path(kGame); }
    ~InGameFolder()
    {
        std::error_code ec;
        fs::current_path(m_previous, ec);
    }

private:
    fs::path m_previous;
};

std::string SoundFile(int number)
{
    return kGame + "/sounds/snd ." + std::to_string(number) + ".dat";
}

struct Pcm {
    bool ok = false;
    WaveFormat format;
    std::vector<float> samples;
    double Seconds() const { return format.samplesPerSecond ? double(samples.size()) / format.samplesPerSecond : 0.0; }
};

// Loads a sound file through the game's wave parser and checks the chunk
// layout on the way.
Pcm LoadSound(int number)
{
    Pcm p;
    std::vector<std::uint8_t> bytes = ReadBytes(SoundFile(number));
    std::size_t offset = 0, size = 0;
    const char* failure = SoundList::ParseWave(bytes.data(), bytes.size(), p.format, offset, size);
    EXPECT_EQ(failure, nullptr) << number << ": " << (failure ? failure : "");
    if (failure)
        return p;
    EXPECT_EQ(offset + size, bytes.size()) << number << ": data chunk size must match the file";
    std::uint32_t riff = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (std::uint32_t(bytes[7]) << 24);
    EXPECT_EQ(riff + 8u, bytes.size()) << number;
    EXPECT_EQ(p.format.formatTag, 1) << number;
    EXPECT_EQ(p.format.channels, 1) << number;
    EXPECT_EQ(p.format.samplesPerSecond, 22050u) << number;
    EXPECT_EQ(p.format.bitsPerSample, 16) << number;
    EXPECT_EQ(p.format.blockAlign, 2) << number;
    EXPECT_EQ(p.format.averageBytesPerSecond, 44100u) << number;
    for (std::size_t i = offset; i + 1 < offset + size; i += 2)
        p.samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)) / 32768.0f);
    p.ok = true;
    return p;
}

float Peak(const std::vector<float>& s)
{
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    return m;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

// ------------------------------------------------------------------ sounds

TEST(GeneratedSoundsTest, EverySoundListLoadsThroughTheGameLoader)
{
    InGameFolder here;
    ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
    {
        SoundList main;
        ASSERT_TRUE(main.Initialize(39, 1000));
        SoundList speech;
        ASSERT_TRUE(speech.Initialize(180, 2000));
        const std::int16_t sizes[22] = {3, 21, 4, 7, 12, 16, 10, 7, 6, 8, 4, 6, 1, 1, 1, 16, 1, 16, 1, 37, 1, 1};
        EXPECT_TRUE(speech.SetSoundCategorization(22, sizes));
        for (int i = 0; i < 180; ++i)
            EXPECT_GT(speech.GetDuration(static_cast<std::int16_t>(i)), 0.0) << 2000 + i;
        std::vector<SoundBuffer> drones;
        for (int m = 0; m < 15; ++m) {
            drones.push_back(SoundList::LoadWaveBuffer(("sounds/snd ." + std::to_string(3000 + m) + ".dat").c_str(),
                                                       "AircraftDrone::LoadWave"));
            EXPECT_TRUE(drones.back()) << 3000 + m;
        }
        // Every buffer the game holds at once: 17 a sound of the two lists,
        // the 15 drone masters with a duplicate on each of the 16 channels,
        // and the player's drone. They fit the mixer with room to spare.
        for (int c = 0; c < 16; ++c)
            drones.push_back(drones[static_cast<std::size_t>(c % 15)].Duplicate());
        drones.push_back(SoundList::LoadWaveBuffer("sounds/snd .3004.dat", "PlayerDrone::LoadWave"));
        for (const SoundBuffer& b : drones)
            EXPECT_TRUE(b);
        EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 3755);
        EXPECT_LT(3755, Mixer::DefaultVoiceCapacity);
    }
    g_DirectSound.Release();
}

TEST(GeneratedSoundsTest, NoSoundBeyondTheListsIsWritten)
{
    int count = 0;
    for (const auto& e : fs::directory_iterator(kGame + "/sounds")) {
        int n = -1;
        ASSERT_EQ(std::sscanf(e.path().filename().c_str(), "snd .%d.dat", &n), 1) << e.path();
        EXPECT_TRUE((n >= 1000 && n <= 1038) || (n >= 2000 && n <= 2179) || (n >= 3000 && n <= 3014)) << n;
        ++count;
    }
    EXPECT_EQ(count, 234);
}

TEST(GeneratedSoundsTest, EffectsAreAudibleAndAsShortAsTheirUse)
{
    struct Limit {
        int index;
        double maxSeconds;
    };
    // Sounds that repeat quickly or answer the mouse must stay short.
    const Limit shortOnes[] = {{5, 0.25}, {19, 0.25}, {33, 0.1}, {34, 0.1}, {1, 0.5}, {8, 0.5}};
    for (int i = 0; i < 39; ++i) {
        Pcm p = LoadSound(1000 + i);
        ASSERT_TRUE(p.ok) << i;
        EXPECT_GE(p.Seconds(), 0.03) << i;
        EXPECT_LE(p.Seconds(), 3.0) << i;
        EXPECT_GT(Peak(p.samples), 0.25f) << i << " is too quiet";
        EXPECT_LE(std::fabs(p.samples.back()), 0.05f) << i << " ends with a click";
    }
    for (const Limit& l : shortOnes)
        EXPECT_LE(LoadSound(1000 + l.index).Seconds(), l.maxSeconds) << l.index;
    // Explosions are the big ones: longer and louder on average than hits.
    for (int i = 12; i <= 18; ++i)
        EXPECT_GE(LoadSound(1000 + i).Seconds(), 1.0) << i;
}

TEST(GeneratedSoundsTest, SpeechClipsLastAsLongAsTheTalking)
{
    ASSERT_EQ(zaudio::kSpeechCategorySizes.size(), 22u);
    int total = 0;
    for (int size : zaudio::kSpeechCategorySizes)
        total += size;
    EXPECT_EQ(total, 180);
    for (int i = 0; i < 180; ++i) {
        Pcm p = LoadSound(2000 + i);
        ASSERT_TRUE(p.ok) << 2000 + i;
        // Each clip blocks the next line for its length plus 2 s: it must
        // hold speech, not long stretches of silence.
        EXPECT_GE(p.Seconds(), 0.5) << 2000 + i;
        EXPECT_LE(p.Seconds(), 7.0) << 2000 + i;
        EXPECT_GT(Peak(p.samples), 0.5f) << 2000 + i;
        const std::size_t window = 2205; // 0.1 s
        ASSERT_GT(p.samples.size(), 2 * window);
        EXPECT_GT(Rms(p.samples, 0, 2 * window), 0.005) << 2000 + i << " starts with silence";
        std::size_t quiet = 0, longest = 0;
        for (std::size_t at = 0; at + window <= p.samples.size(); at += window) {
            quiet = Rms(p.samples, at, window) < 0.003 ? quiet + 1 : 0;
            longest = std::max(longest, quiet);
        }
        EXPECT_LE(longest, 6u) << 2000 + i << " holds a long silence";
    }
}

TEST(GeneratedSoundsTest, BaronLinesAreSpokenLowerAndSlowerThanJens)
{
    const auto& lines = zaudio::SpeechLines();
    for (int i = 0; i < 180; ++i) {
        int c = lines[static_cast<std::size_t>(i)].category;
        bool baron = c >= 15 && c <= 19;
        zaudio::Voice v = lines[static_cast<std::size_t>(i)].voice;
        bool baronVoice = v == zaudio::Voice::BaronNormal || v == zaudio::Voice::BaronMad;
        EXPECT_EQ(baron, baronVoice) << "line " << i << " of category " << c;
    }
    int slowestJen = 1000, lowestJen = 1000, fastestBaron = 0, highestBaron = 0;
    for (const zaudio::SpeechLine& line : lines) {
        zaudio::EspeakRun run = zaudio::EspeakRunFor(line, "/private/run");
        ASSERT_EQ(run.arguments.size(), 12u);
        int speed = std::stoi(run.arguments[4]), pitch = std::stoi(run.arguments[6]);
        if (line.voice == zaudio::Voice::BaronNormal || line.voice == zaudio::Voice::BaronMad) {
            fastestBaron = std::max(fastestBaron, speed);
            highestBaron = std::max(highestBaron, pitch);
        } else {
            slowestJen = std::min(slowestJen, speed);
            lowestJen = std::min(lowestJen, pitch);
        }
    }
    EXPECT_LT(fastestBaron, slowestJen);
    EXPECT_LT(highestBaron, lowestJen);
}

TEST(GeneratedSoundsTest, DronesLoopWithoutAClick)
{
    for (int m = 0; m < 15; ++m) {
        Pcm p = LoadSound(3000 + m);
        ASSERT_TRUE(p.ok) << m;
        ASSERT_GE(p.samples.size(), 22050u) << m;
        EXPECT_GT(Peak(p.samples), 0.2f) << m;
        // The jump from the last sample back to the first is no bigger than
        // the steps inside the loop, and neither is the bend there.
        const std::vector<float>& s = p.samples;
        const std::size_t n = s.size();
        float maxStep = 0.0f, maxBend = 0.0f;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
            maxBend = std::max(maxBend, std::fabs(s[i + 1] - 2.0f * s[i] + s[i - 1]));
        }
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), maxStep) << m << " clicks at the loop point";
        EXPECT_LE(std::fabs(s[1] - 2.0f * s[0] + s[n - 1]), maxBend) << m;
        EXPECT_LE(std::fabs(s[0] - 2.0f * s[n - 1] + s[n - 2]), maxBend) << m;
        // And the level does not jump either: a window across the loop point
        // compares with its neighbours as windows elsewhere in the loop do.
        const std::size_t w = 441;
        std::vector<float> twice(s);
        twice.insert(twice.end(), s.begin(), s.end());
        auto contrast = [&](std::size_t c) {
            double mid = Rms(twice, c - w / 2, w);
            double sides = 0.5 * (Rms(twice, c - w / 2 - w, w) + Rms(twice, c + w / 2, w));
            return mid / sides;
        };
        double low = 1e9, high = 0.0;
        for (std::size_t c = 2 * w; c + 2 * w < n; c += 199) {
            low = std::min(low, contrast(c));
            high = std::max(high, contrast(c));
        }
        double seamContrast = contrast(n);
        EXPECT_GE(seamContrast, low * 0.9) << m;
        EXPECT_LE(seamContrast, high * 1.1) << m;
    }
}

// ------------------------------------------------------------------ songs

struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::size_t frames = 0;
    double seconds = 0.0;
    double peak = 0.0;
    std::vector<std::int16_t> samples; // interleaved
};

// Decodes a whole song with libmpg123's own defaults (which take out the
// encoder's delay and padding, as the LAME tag gives them), or frame for
// frame as the file holds them.
Decoded DecodeMp3(const std::string& path, bool gapless = true)
{
    Decoded d;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h)
        return d;
    if (!gapless)
        mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    int encoding = 0;
    if (mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_getformat(h, &d.rate, &d.channels, &encoding) == MPG123_OK) {
        mpg123_format_none(h);
        mpg123_format(h, d.rate, d.channels, MPG123_ENC_SIGNED_16);
        std::vector<unsigned char> buf(65536);
        std::size_t got = 0;
        int rc;
        while ((rc = mpg123_read(h, buf.data(), buf.size(), &got)) == MPG123_OK || rc == MPG123_NEW_FORMAT || got > 0) {
            auto* s = reinterpret_cast<const std::int16_t*>(buf.data());
            d.samples.insert(d.samples.end(), s, s + got / 2);
            if (rc == MPG123_DONE)
                break;
        }
        for (std::int16_t s : d.samples)
            d.peak = std::max(d.peak, std::fabs(s / 32768.0));
        d.frames = d.samples.size() / static_cast<std::size_t>(std::max(1, d.channels));
        d.seconds = d.rate ? double(d.frames) / double(d.rate) : 0.0;
        d.ok = d.frames > 0;
    }
    mpg123_close(h);
    mpg123_delete(h);
    return d;
}

std::string SongPath(const zaudio::SongInfo& info)
{
    return kGame + "/Music/" + zaudio::kMusicCategoryNames[info.category] + "/" + info.fileName;
}

// The longest run of frames from `from` to `to` with both sides at -60 dBFS or below.
std::size_t LongestQuietRun(const std::vector<std::int16_t>& stereo, std::size_t from, std::size_t to)
{
    std::size_t longest = 0, run = 0;
    for (std::size_t f = from; f < to; ++f) {
        const bool quiet = std::abs(stereo[2 * f]) <= 32 && std::abs(stereo[2 * f + 1]) <= 32;
        run = quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(GeneratedSongsTest, EveryCategoryHasSongsThatDecode)
{
    mpg123_init();
    const char* folders[9] = {"Interface Songs",   "High Score Songs",  "Game Over Songs",
                              "Game Won Songs",    "Game Play Songs 1", "Game Play Songs 2",
                              "Game Play Songs 3", "Game Play Songs 4", "Game Play Songs 5"};
    for (const char* folder : folders) {
        fs::path dir = fs::path(kGame) / "Music" / folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        int songs = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            ASSERT_EQ(e.path().extension(), ".mp3") << e.path();
            EXPECT_LT(fs::absolute(e.path()).string().size(), 256u);
            Decoded d = DecodeMp3(e.path().string());
            ASSERT_TRUE(d.ok) << e.path();
            EXPECT_EQ(d.rate, 44100) << e.path();
            EXPECT_EQ(d.channels, 2) << e.path();
            EXPECT_GE(d.seconds, 18.0) << e.path();
            EXPECT_LE(d.seconds, 42.0) << e.path();
            EXPECT_GT(d.peak, 0.3) << e.path();
            ++songs;
        }
        EXPECT_GE(songs, 2) << folder;
        EXPECT_LE(songs, 100) << folder;
    }
}

struct FakeGeneral {
    int GetLevel() const { return 0; }
};
struct FakeTimer {
    double GetCurrentTime() const { return 0.0; }
};

TEST(GeneratedSongsTest, TheMusicPlayerFindsAndOpensEverySong)
{
    InGameFolder here;
    ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
    {
        FakeGeneral general;
        FakeTimer timer;
        Music music;
        ASSERT_TRUE(music.Initialize(&general, &timer));
        for (int c = 0; c < Music::CategoryCount; ++c) {
            ASSERT_GE(music.GetSongCount(c), 2) << c;
            for (int k = 0; k < music.GetSongCount(c); ++k) {
                const Music::SongRecord* record = music.GetSongRecord(c, k);
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(record->valid, 1);
                Mp3Stream stream;
                stream.SetMixer(g_DirectSound.GetMixer());
                ASSERT_EQ(stream.OpenMovieFile(record->fullPath), 0) << record->fullPath;
                EXPECT_TRUE(stream.NewMovieFromFile()) << record->fullPath;
                stream.CloseMovieFile();
                stream.DisposeMovie();
            }
        }
        music.ShutDown();
    }
    g_DirectSound.Release();
}

// The title's first song looped by the game's own decoder on a mixer at the
// song's rate, so that its frames come out one for one: a pass is as long as
// the song the generator rendered, though the file holds more frames (the
// encoder's delay and padding), and where the end runs into the start the
// music goes on without a quiet gap.
TEST(GeneratedSongsTest, ALoopedSongRunsItsOwnLengthAPassWithoutAGap)
{
    using namespace zaudio;
    const SongInfo info = SongList()[0];
    ASSERT_EQ(info.category, 0);
    std::vector<float> left, right;
    RenderSong(info.category, info.index, left, right);
    const std::size_t length = left.size();
    EXPECT_GT(DecodeMp3(SongPath(info), false).frames, length + 1000);

    auto mixer = std::make_shared<Mixer>(kSongRate);
    Mp3Stream stream;
    stream.SetMixer(mixer);
    ASSERT_EQ(stream.OpenMovieFile(SongPath(info)), 0);
    ASSERT_TRUE(stream.NewMovieFromFile());
    stream.CloseMovieFile();
    stream.StartMovie();
    const std::size_t second = kSongRate, total = length + 2 * second;
    std::vector<std::int16_t> out(2 * total);
    for (std::size_t at = 0; at < total; at += second / 50) { // a game frame at a time
        stream.MoviesTask();
        mixer->Mix(out.data() + 2 * at, std::min(second / 50, total - at));
    }
    EXPECT_EQ(mixer->StreamUnderruns(), 0u);
    EXPECT_GE(stream.Loops(), 1);
    // The second pass starts `length` frames after the first.
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * 2 * second, out.begin() + 2 * length));
    // Around the loop point the quiet runs are no longer than inside the song.
    const std::size_t inside = LongestQuietRun(out, second, length - second);
    EXPECT_LE(LongestQuietRun(out, length - second, length + second), std::max<std::size_t>(inside, 22));
    stream.DisposeMovie();
}

// Every song is centred on zero, its mean far below what thumps where a loop
// starts.
TEST(GeneratedSongsTest, EverySongIsCentredOnZero)
{
    mpg123_init();
    for (const zaudio::SongInfo& info : zaudio::SongList()) {
        SCOPED_TRACE(info.fileName);
        Decoded d = DecodeMp3(SongPath(info));
        ASSERT_TRUE(d.ok);
        ASSERT_EQ(d.channels, 2);
        for (std::size_t side = 0; side < 2; ++side) {
            double sum = 0.0;
            for (std::size_t f = 0; f < d.frames; ++f)
                sum += d.samples[2 * f + side];
            EXPECT_LE(std::fabs(sum / double(d.frames)), 200.0) << side;
        }
    }
}

// A song loops as the generator renders it, the end running into the start:
// there the rendered song steps and bends no more than anywhere inside it,
// and the decoded one (whose two ends the encoder takes apart, so that only
// there its band is not smoothed) steps no more than the rendered one ever
// does. One song of each kind of lead and drums.
TEST(GeneratedSongsTest, ASongRunsFromItsEndIntoItsStartWithoutAStep)
{
    mpg123_init();
    for (int category : {0, 1, 2, 4, 6}) {
        const zaudio::SongInfo info = zaudio::SongList()[static_cast<std::size_t>(category * zaudio::kSongsPerCategory)];
        SCOPED_TRACE(info.fileName);
        Decoded d = DecodeMp3(SongPath(info));
        std::vector<float> rendered[2];
        zaudio::RenderSong(info.category, info.index, rendered[0], rendered[1]);
        const std::size_t n = rendered[0].size();
        ASSERT_EQ(d.frames, n);
        ASSERT_EQ(d.channels, 2);
        for (std::size_t side = 0; side < 2; ++side) {
            SCOPED_TRACE(side);
            const std::vector<float>& s = rendered[side];
            float maxStep = 0.0f, maxBend = 0.0f;
            for (std::size_t i = 1; i + 1 < n; ++i) {
                maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
                maxBend = std::max(maxBend, std::fabs(s[i + 1] - 2.0f * s[i] + s[i - 1]));
            }
            EXPECT_LE(std::fabs(s[0] - s[n - 1]), maxStep);
            EXPECT_LE(std::fabs(s[1] - 2.0f * s[0] + s[n - 1]), maxBend);
            EXPECT_LE(std::fabs(s[0] - 2.0f * s[n - 1] + s[n - 2]), maxBend);
            const int first = d.samples[side];
            const int last = d.samples[2 * (n - 1) + side];
            EXPECT_LE(std::abs(first - last), maxStep * 32768.0f);
        }
    }
}

// ------------------------------------------------------------ string lists

TEST(GeneratedStringListsTest, FilesArePlainAsciiLinesEndedByLf)
{
    for (const char* name : {"1000.str", "2000.str", "3000.str"}) {
        std::string text = ReadText(kGame + "/zephyrix/" + name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.back(), '\n') << name;
        std::size_t lineLength = 0;
        for (char c : text) {
            auto u = static_cast<unsigned char>(c);
            if (c == '\n') {
                EXPECT_GT(lineLength, 0u) << name << ": an empty line";
                lineLength = 0;
                continue;
            }
            EXPECT_TRUE(u >= 32 && u <= 127) << name << " holds byte " << int(u);
            EXPECT_LT(++lineLength, 256u) << name;
        }
    }
}

TEST(GeneratedStringListsTest, MessageFileHoldsExactlyThe37Messages)
{
    InGameFolder here;
    for (int line = 1; line <= 37; ++line) {
        char text[256] = "unset";
        ReadStringTableLine(text, 1000, static_cast<std::int16_t>(line));
        std::string s(text);
        ASSERT_GE(s.size(), 2u) << line;
        EXPECT_EQ(s.back(), '\n') << line;
        EXPECT_NE(s[0], ' ') << line;
        // Messages float over the play view in font 2: keep them well inside it.
        EXPECT_LT(ztext::StringWidth(s.substr(0, s.size() - 1), 2), 240.0) << s;
    }
    char past[256] = "unset";
    ReadStringTableLine(past, 1000, 38);
    EXPECT_STREQ(past, "");
}

TEST(GeneratedStringListsTest, BriefingLinesCarryExactlyTheConversionsTheScreenFills)
{
    InGameFolder here;
    StringList list;
    ASSERT_TRUE(list.Initialize(2000));
    ASSERT_EQ(list.GetCount(), 22);
    const char* expected[22] = {"", "dsd", "", "s", "s", "s", "s", "s", "s", "", "", "",
                                "", "",    "", "", "",  "s", "", "s", "s", "s"};
    for (int i = 0; i < 22; ++i) {
        std::string s = list.GetString(static_cast<std::int16_t>(i));
        std::string conv;
        for (std::size_t k = 0; k < s.size(); ++k)
            if (s[k] == '%') {
                conv += k + 1 < s.size() ? s[k + 1] : '?';
                ++k;
            }
        EXPECT_EQ(conv, expected[i]) << "line " << i << ": " << s;
        // Lines 3..21 share their row with icons from x 400: the text before
        // its values must leave room for them (font 1 from x 40).
        if (i >= 2) {
            EXPECT_LT(ztext::StringWidth(s, 1), 260.0) << s;
        }
    }
    char out[256];
    std::snprintf(out, sizeof out, list.GetString(1), 12, "Strait of Gibraltar", 1944);
    EXPECT_STREQ(out, "Mission 12: Strait of Gibraltar, 1944 ");
}

TEST(GeneratedStringListsTest, BonusListHasItsSixLabels)
{
    InGameFolder here;
    StringList list;
    ASSERT_TRUE(list.Initialize(3000));
    ASSERT_EQ(list.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        std::string s = list.GetString(static_cast<std::int16_t>(i));
        EXPECT_EQ(s.find('%'), std::string::npos) << s;
        EXPECT_LT(ztext::StringWidth(s, i == 0 ? 0 : 1), 300.0) << s; // labels end before the values at x 400
    }
}

// -------------------------------------------------------------- text pages

class GeneratedTextPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static char ship = 0; // the renderer only keeps this pointer
        ASSERT_TRUE(renderer.Initialize(reinterpret_cast<PlayerShip*>(&ship), low, high, GlyphAdvanceTables.data()));
    }
    SpriteImage low[4], high[4];
    TextRenderer renderer;
};

TEST(GeneratorPageLayoutTest, UsesTheGamesAdvanceWidths)
{
    for (int f = 0; f < 4; ++f)
        for (int c = 32; c < 128; ++c)
            EXPECT_EQ(ztext::Advance(f, static_cast<unsigned char>(c)), GlyphAdvanceTables[static_cast<std::size_t>(f)][c - 32])
                << "font " << f << " char " << c;
}

TEST_F(GeneratedTextPagesTest, PagesAreCrLinesOfPlainText)
{
    std::vector<int> pages;
    for (int n = 1000; n <= 1010; ++n)
        pages.push_back(n);
    pages.insert(pages.end(), {2000, 3000, 4000});
    for (int n : pages) {
        std::string text = ReadText(kGame + "/zephyrix/TEXT." + std::to_string(n) + ".dat");
        ASSERT_FALSE(text.empty()) << n;
        EXPECT_EQ(text.back(), '\r') << n;
        for (char c : text) {
            auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(c == '\r' || (u >= 32 && u <= 127)) << n << " holds byte " << int(u);
        }
    }
}

TEST_F(GeneratedTextPagesTest, EveryPageFitsItsScreen)
{
    InGameFolder here;
    struct Fit {
        int page;
        double width;
        int minLines, maxLines;
    };
    std::vector<Fit> fits;
    for (int n = 1000; n <= 1010; ++n)
        fits.push_back({n, 616.0, 12, 23}); // help panel from y 411 down to 44
    fits.push_back({2000, 608.0, 4, 14});   // name entry: above the name field
    fits.push_back({3000, 608.0, 4, 14});
    fits.push_back({4000, 608.0, 6, 22});
    for (const Fit& f : fits) {
        ASSERT_TRUE(renderer.LoadTextFile(static_cast<std::int16_t>(f.page), 1, f.width)) << f.page;
        int n = renderer.GetLineCount();
        EXPECT_GE(n, f.minLines) << f.page;
        EXPECT_LE(n, f.maxLines) << f.page;
        std::string bytes = ReadText(kGame + "/zephyrix/TEXT." + std::to_string(f.page) + ".dat");
        EXPECT_EQ(static_cast<int>(ztext::LayOutPage(bytes, 1, f.width).size()), n) << f.page;
        for (int i = 0; i < n; ++i) {
            const TextLine* line = renderer.GetLine(i);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(std::string(line->text).find('<'), std::string::npos) << f.page << ": a tag shown as text";
        }
    }
}

TEST_F(GeneratedTextPagesTest, GoodyPageGivesEachIconTwoIndentedLines)
{
    InGameFolder here;
    ASSERT_TRUE(renderer.LoadTextFile(1003, 1, 616.0));
    // Icons sit at y 355 - 32k, k = 0..9, beside records 3 + 2k and 4 + 2k
    // (drawn at y 363 - 32k and 347 - 32k): no goody line may wrap.
    ASSERT_EQ(renderer.GetLineCount(), 23);
    for (int r = 3; r < 23; ++r) {
        const TextLine* line = renderer.GetLine(r);
        EXPECT_EQ(line->nonEmpty, 1) << r;
        EXPECT_GE(line->indent, 32.0) << r << ": the text would run into the icon";
    }
    const char* names[10] = {"Extra life", "Missiles", "Bomb slot", "Fuel", "Bonus goody",
                             "Points", "Shields", "Time", "Gun power", "Refill"};
    for (int k = 0; k < 10; ++k)
        EXPECT_STREQ(renderer.GetLine(3 + 2 * k)->text, names[k]) << k;
}

// The help as the player reads it: each page's records joined by blanks,
// lower-cased, so a sentence split over two lines is still found.
std::string HelpPageText(int page)
{
    std::string bytes = ReadText(kGame + "/zephyrix/TEXT." + std::to_string(1000 + page) + ".dat");
    std::string out;
    for (const ztext::PageRecord& r : ztext::LayOutPage(bytes, 1, 616.0)) {
        out += r.text;
        out += ' ';
    }
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// A held fire key fires once (each press is one volley), and the boss comes
// once the formations, blimps and helicopters are gone, whatever is left on
// the ground: the help must say so and nothing else.
TEST(GeneratedHelpTextTest, TheHelpDescribesFiringAndTheLevelsAsTheGamePlaysThem)
{
    std::string all;
    for (int page = 0; page <= 10; ++page)
        all += HelpPageText(page);
    struct Claim {
        const char* text;
        bool present;
    };
    const Claim claims[] = {
        {"left ctrl: fire your guns. each press fires one volley", true},
        {"holding the key down fires no more", true},
        {"shoot down every formation, helicopter and blimp.", true},
        {"need not be bombed: the boss comes as soon as the sky is clear", true},
        {"steady stream", false},
        {"hold it down", false},
        {"and bomb the ground targets", false},
        {"ground targets must", false},
    };
    for (const Claim& c : claims)
        EXPECT_EQ(all.find(c.text) != std::string::npos, c.present) << c.text;
}

// The help's first word on the sea platforms names the kinds the first level
// with any of them holds, by the names the briefing gives them there.
TEST(GeneratedHelpTextTest, TheSeaPlatformsOfTheHelpAreThoseOfTheFirstLevelThatHasThem)
{
    int first = -1;
    std::vector<int> kinds;
    for (int level = 0; level < kLevelCount && first < 0; ++level)
        for (std::int32_t kind : SeaInstallationTypes[static_cast<std::size_t>(level)])
            if (kind >= 0) {
                first = level;
                if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                    kinds.push_back(kind);
            }
    ASSERT_GE(first, 0);
    std::sort(kinds.begin(), kinds.end());
    // "New: gun platforms at sea" names kind 0 "gun platforms", and so on.
    auto name = [](int kind) {
        std::string line = ztext::BriefingLines()[static_cast<std::size_t>(13 + kind)];
        EXPECT_EQ(line.rfind("New: ", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - 7), " at sea") << line;
        line = line.substr(5, line.size() - 12);
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return line;
    };
    // Kinds that share their last word are named once with it: "gun and flak platforms".
    std::string named;
    const std::string last = name(kinds.back()).substr(name(kinds.back()).rfind(' ') + 1);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::string n = name(kinds[i]);
        ASSERT_EQ(n.substr(n.rfind(' ') + 1), last) << n;
        if (i > 0)
            named += i + 1 == kinds.size() ? " and " : ", ";
        named += n.substr(0, n.rfind(' '));
    }
    named += " " + last;
    const char* ordinals[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    ASSERT_LT(first, 6);
    const std::string claim = std::string("from the ") + ordinals[first] + " level on, " + named + " stand in the open sea";
    std::string all;
    for (int page = 0; page <= 10; ++page)
        all += HelpPageText(page);
    EXPECT_NE(all.find(claim), std::string::npos) << claim;
    EXPECT_EQ(all.find("missile platforms"), std::string::npos);
}

// Each goody's line on the goody page says what collecting it gives: the
// fuel and the time as the aircraft and the game state add them, the other
// kinds as their pickups do; and nothing promises a full tank, full shields
// or a reset clock.
TEST(GeneratedHelpTextTest, TheGoodyPageSaysWhatEachGoodyGives)
{
    PlayerShip ship;
    ship.SetFuel(50.0);
    ship.AddFuel();
    const int fuel = static_cast<int>(ship.GetFuel() - 50.0);
    General general;
    double bonus[2] = {};
    for (int level = 0; level < 2; ++level) {
        general.SetCurrentLevel(level);
        general.SetLevelStartTime(0.0);
        general.AddTimeBonus();
        bonus[level] = general.GetLevelStartTime();
    }
    const std::string time = "adds " + std::to_string(static_cast<int>(bonus[0])) +
                             " seconds to the level clock, and " +
                             std::to_string(static_cast<int>(bonus[1] - bonus[0])) +
                             " more for each level after the first";

    std::string bytes = ReadText(kGame + "/zephyrix/TEXT.1003.dat");
    const std::vector<ztext::PageRecord> records = ztext::LayOutPage(bytes, 1, 616.0);
    ASSERT_EQ(records.size(), 23u);
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    struct Gives {
        const char* name;
        std::string says;
    };
    const Gives rows[10] = {
        {"Extra life", "one more aircraft in reserve"},
        {"Missiles", "adds two to four missiles"},
        {"Bomb slot", "one more bomb can be in the air at the same time"},
        {"Fuel", "adds " + std::to_string(fuel) + " units of fuel, a tenth of a full tank"},
        {"Bonus goody", "counts towards the bonus"},
        {"Points", "a handful of points, more on later levels"},
        {"Shields", "restores a tenth of your full shields"},
        {"Time", time},
        {"Gun power", "raises your gun power by one level"},
        {"Refill", "tops up whichever is lowest: shields, fuel or time"},
    };
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(rows[k].name);
        EXPECT_EQ(records[std::size_t(3 + 2 * k)].text, rows[k].name);
        EXPECT_NE(lower(records[std::size_t(4 + 2 * k)].text).find(rows[k].says), std::string::npos)
            << records[std::size_t(4 + 2 * k)].text;
    }
    const std::string page = HelpPageText(3);
    for (const char* promise : {"brim", "full strength", "full time again", "resets the level clock", "harder hitting",
                                "shot-down enemies sometimes leave goodies"})
        EXPECT_EQ(page.find(promise), std::string::npos) << promise;
}

// ------------------------------------------------------------ repeatability

TEST(GeneratedDataRepeatTest, GeneratingAgainGivesTheSameBytes)
{
    using namespace zaudio;
    for (int i : {0, 5, 12, 27, 33, 38})
        EXPECT_EQ(BuildWave16(MakeEffect(i)), ReadBytes(SoundFile(1000 + i))) << "effect " << i;
    for (int m : {0, 4, 9, 14})
        EXPECT_EQ(BuildWave16(MakeDrone(m)), ReadBytes(SoundFile(3000 + m))) << "drone " << m;
    std::vector<std::uint8_t> mp3;
    std::string error;
    ASSERT_TRUE(MakeSongMp3(2, 1, mp3, error)) << error;
    SongInfo info = SongList()[2 * kSongsPerCategory + 1];
    EXPECT_EQ(mp3, ReadBytes(kGame + "/Music/" + kMusicCategoryNames[2] + "/" + info.fileName));
}

// The speech is espeak-ng's, and espeak-ng is not ours: its voices mix in
// noise from the C library's generator, and what else in its process moves
// that generator is outside our hands. So the speech checks hold espeak-ng to
// nothing byte for byte; they cover what the generator decides (what espeak-ng
// is given) and what it does with espeak-ng's output.
const int kSpokenSamples[] = {0, 47, 106, 140, 179};

TEST(GeneratedDataRepeatTest, EspeakIsGivenTheLineAndItsVoiceSettings)
{
    using namespace zaudio;
    for (int i : kSpokenSamples) {
        SCOPED_TRACE(i);
        const SpeechLine& line = SpeechLines()[static_cast<std::size_t>(i)];
        EspeakRun run = EspeakRunFor(line, "/private/run");
        const std::vector<std::string>& a = run.arguments;
        ASSERT_EQ(a.size(), 12u);
        EXPECT_EQ(a[0], "espeak-ng");
        bool baron = line.voice == Voice::BaronNormal || line.voice == Voice::BaronMad;
        EXPECT_EQ(a[1], "-v");
        EXPECT_EQ(a[2], baron ? "en-gb+m3" : "en-us+f3");
        EXPECT_EQ(a[3], "-s");
        EXPECT_EQ(a[5], "-p");
        EXPECT_EQ(a[7], "-a");
        EXPECT_EQ(a[8], "150");
        EXPECT_EQ(a[9], "--stdout");
        EXPECT_EQ(a[10], "--");
        EXPECT_EQ(a[11], line.text);
        // The whole environment: a private home (no espeak-ng-data of the
        // user's), a fixed locale, and PulseAudio kept to a socket in the
        // private folder; no display, no data path, nothing passed through.
        const std::vector<std::string> expected = {
            "HOME=/private/run",
            "LC_ALL=C.UTF-8",
            "PULSE_CLIENTCONFIG=/dev/null",
            "PULSE_RUNTIME_PATH=/private/run/pulse",
            "PULSE_SERVER=unix:/private/run/pulse/native",
        };
        EXPECT_EQ(run.environment, expected);
        // The same line always gets the same run.
        EspeakRun again = EspeakRunFor(line, "/private/run");
        EXPECT_EQ(again.arguments, run.arguments);
        EXPECT_EQ(again.environment, run.environment);
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

std::vector<std::string> SplitAtNul(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find('\0', from)) != std::string::npos; from = at + 1)
        out.push_back(s.substr(from, at - from));
    return out;
}

TEST(GeneratedDataRepeatTest, EspeakRunsWithExactlyThoseArgumentsAndThatEnvironment)
{
    // A stand-in espeak-ng found first on the PATH writes back, instead of a
    // wave, the arguments and the environment it was started with.
    TempDir temp;
    const fs::path bin = temp.Path() / "bin";
    fs::create_directories(bin);
    WriteText(bin / "espeak-ng", "#!/bin/sh\nprintf '%s\\0' \"$@\"\nprintf '\\0'\n/bin/cat /proc/$$/environ\n");
    fs::permissions(bin / "espeak-ng", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    ScopedEnv searchPath("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
    ScopedEnv display("DISPLAY", ":77");
    ScopedEnv dataPath("ESPEAK_DATA_PATH", temp.Path().string());
    ScopedEnv pulse("PULSE_SERVER", "tcp:192.0.2.1");
    ScopedEnv probe("ZX_SPEECH_PROBE", "1");
    for (int i : kSpokenSamples) {
        SCOPED_TRACE(i);
        const zaudio::SpeechLine& line = zaudio::SpeechLines()[static_cast<std::size_t>(i)];
        std::vector<std::uint8_t> out;
        std::string error;
        ASSERT_TRUE(zaudio::RunEspeak(line, out, error)) << error;
        std::vector<std::string> fields = SplitAtNul(std::string(out.begin(), out.end()));
        auto gap = std::find(fields.begin(), fields.end(), std::string());
        ASSERT_NE(gap, fields.end());
        std::vector<std::string> arguments(fields.begin(), gap), environment(gap + 1, fields.end());
        ASSERT_FALSE(environment.empty());
        ASSERT_EQ(environment[0].rfind("HOME=", 0), 0u);
        const std::string home = environment[0].substr(5);
        zaudio::EspeakRun expected = zaudio::EspeakRunFor(line, home);
        // argv[0] is the path the shell was started by; the rest must match.
        ASSERT_EQ(arguments.size() + 1, expected.arguments.size());
        EXPECT_TRUE(std::equal(arguments.begin(), arguments.end(), expected.arguments.begin() + 1));
        EXPECT_EQ(environment, expected.environment);
        // The private folder is a fresh one for the run, and gone after it.
        EXPECT_NE(home.find("zgen-espeak-"), std::string::npos) << home;
        EXPECT_FALSE(fs::exists(home)) << home;
    }
}

TEST(GeneratedDataRepeatTest, OneEspeakOutputIsShapedIntoTheSameBytesTwice)
{
    using namespace zaudio;
    for (int i : kSpokenSamples) {
        SCOPED_TRACE(i);
        const SpeechLine& line = SpeechLines()[static_cast<std::size_t>(i)];
        std::vector<std::uint8_t> wave;
        std::string error;
        ASSERT_TRUE(RunEspeak(line, wave, error)) << error;
        Samples first, second;
        ASSERT_TRUE(ShapeSpeech(line, wave, first, error)) << error;
        ASSERT_TRUE(ShapeSpeech(line, std::vector<std::uint8_t>(wave), second, error)) << error;
        EXPECT_EQ(BuildWave16(first), BuildWave16(second));

        // The clip in the data set came from another espeak-ng run: it holds
        // the same talking, so it lasts as long and is as loud, give or take
        // the voice's breath noise.
        Pcm stored = LoadSound(2000 + i);
        ASSERT_TRUE(stored.ok);
        const double n = static_cast<double>(stored.samples.size());
        EXPECT_NEAR(static_cast<double>(first.size()), n, std::max(0.03 * n, 0.05 * kEffectRate));
        EXPECT_NEAR(Peak(first), Peak(stored.samples), 0.01);
        double storedRms = Rms(stored.samples, 0, stored.samples.size());
        double newRms = Rms(first, 0, first.size());
        EXPECT_NEAR(newRms / storedRms, 1.0, 0.1);
    }
}

TEST(GeneratedDataRepeatTest, TextsAreWrittenTheSameTwice)
{
    TempDir temp;
    const std::string dir = temp.Path().string();
    ASSERT_TRUE(GenerateTexts(dir));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir + "/zephyrix")) {
        EXPECT_EQ(ReadBytes(e.path().string()), ReadBytes(kGame + "/zephyrix/" + e.path().filename().string()))
            << e.path();
        ++files;
    }
    EXPECT_EQ(files, 3 + 14);
}

} // namespace
