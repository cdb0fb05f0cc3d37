/*
 * Checks the path from raw wave bytes to positioned sound: ParseWave accepts or refuses a blob, a
 * SoundList turns numbered files into buffers and hands out their voices in turn, and SoundEffects
 * adds panning, distance and categories over several lists. The loader tests work on blobs in
 * memory, while the others write files first and then load them by number. Those others share the
 * global g_DirectSound, which the fixture starts without a device before each test and releases
 * after it. No device pulls the sound, so a test moves playing time itself by the number of frames
 * it asks Mix for.
 */
#include "media/SoundEffects.h"
#include "media/SoundList.h"

#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <malloc.h>
#include <set>
#include <string>
#include <vector>

using namespace wavebytes;

namespace {

// ----------------------------------------------------------- the wave loader

struct WaveCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* failure; // nullptr: accepted
    // Compared only for accepted blobs; in a refused case it takes no part in the check.
    std::size_t dataSize;
};

// The cases follow the order in which a blob can fail: the RIFF tag, the WAVE tag, a fmt chunk
// ahead of the data, then a format and data that a buffer can be made from. The failure texts are
// compared in full, so rewording one in the loader means changing it here too.
std::vector<WaveCase> WaveCases()
{
    const std::vector<std::uint8_t> pcm(40, 200);
    std::vector<WaveCase> cases;
    cases.push_back({"no RIFF", {'R', 'I'}, "Could Not Open Wav File. Is Not Wav", 0});
    cases.push_back({"empty", {}, "Could Not Open Wav File. Is Not Wav", 0});
    cases.push_back({"RIFX", Riff({Fmt(1, 1, 22250, 8), Data(pcm)}, "RIFX"), "Could Not Open Wav File. Is Not Wav", 0});
    cases.push_back({"no WAVE", Riff({Fmt(1, 1, 22250, 8), Data(pcm)}, "RIFF", "AVI "),
                     "Could Not Load Sound Due To Un-Orthadox Format, WAVE != WAVE", 0});
    // Ten bytes end in the middle of the WAVE tag, so the blob passes the RIFF check and must fail
    // the next one without a read past its end.
    cases.push_back({"short header", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A'},
                     "Could Not Load Sound Due To Un-Orthadox Format, WAVE != WAVE", 0});
    cases.push_back({"data before fmt", Riff({Data(pcm), Fmt(1, 1, 22250, 8)}), "Wave FMT Chunk Missing", 0});
    cases.push_back({"no fmt at all", Riff({Data(pcm)}), "Wave FMT Chunk Missing", 0});
    cases.push_back({"fmt of 14 bytes", Riff({Fmt(1, 1, 22250, 8, 14), Data(pcm)}), "Wave FMT Chunk Missing", 0});
    // RIFF chunks start at even offsets, so three bytes of payload are followed by a pad byte. A
    // parser that stepped 3 instead of 4 would look for the fmt header one byte too early.
    Chunk odd{"LIST", {1, 2, 3}, -1};
    cases.push_back({"odd-sized chunk", Riff({odd, Fmt(1, 1, 22250, 8), Data(pcm)}), nullptr, 40});
    cases.push_back({"fmt of 16", Riff({Fmt(1, 1, 22250, 8, 16), Data(pcm)}), nullptr, 40});
    cases.push_back({"fmt of 18", Riff({Fmt(1, 1, 22250, 8, 18), Data(pcm)}), nullptr, 40});
    cases.push_back({"fmt of 50", Riff({Fmt(1, 1, 22250, 8, 50), Data(pcm)}), nullptr, 40});
    cases.push_back({"16-bit stereo", Riff({Fmt(1, 2, 44100, 16), Data(pcm)}), nullptr, 40});
    // From here the chunks themselves are well formed but the format cannot be played, so the
    // refusal is the buffer text and not the one for a missing fmt chunk.
    cases.push_back({"ADPCM", Riff({Fmt(2, 1, 22250, 4), Data(pcm)}), "Failed To Create Sound Buffer", 40});
    cases.push_back({"24-bit", Riff({Fmt(1, 1, 22250, 24), Data(pcm)}), "Failed To Create Sound Buffer", 40});
    cases.push_back({"three channels", Riff({Fmt(1, 3, 22250, 16), Data(pcm)}), "Failed To Create Sound Buffer", 40});
    cases.push_back({"zero bytes per second", Riff({Fmt(1, 1, 22250, 8, 16, 0), Data(pcm)}),
                     "Failed To Create Sound Buffer", 40});
    cases.push_back({"no data chunk", Riff({Fmt(1, 1, 22250, 8)}), "Failed To Create Sound Buffer", 0});
    cases.push_back({"empty data", Riff({Fmt(1, 1, 22250, 8), Data({})}), "Failed To Create Sound Buffer", 0});
    // A data chunk that claims 100000 bytes but has 40 is accepted, with its size cut to the 40
    // present.
    cases.push_back({"data larger than the file", Riff({Fmt(1, 1, 22250, 8), Data(pcm, 100000)}), nullptr, 40});
    // With this size a 32-bit sum of offset and size would wrap round to a small number and pass a
    // bounds check; the result must still be 40.
    cases.push_back({"data size 0xFFFFFFFF", Riff({Fmt(1, 1, 22250, 8), Data(pcm, 0xFFFFFFFFll)}), nullptr, 40});
    // The claimed length reaches far past the end, so the data chunk behind it is not found and
    // the blob ends up like one without data.
    Chunk huge{"junk", {}, 0x7FFFFFF0};
    cases.push_back({"chunk size past the end", Riff({Fmt(1, 1, 22250, 8), huge, Data(pcm)}),
                     "Failed To Create Sound Buffer", 0});
    return cases;
}

TEST(WaveLoaderTest, EachBlobIsAcceptedOrRefusedWithItsText)
{
    for (const WaveCase& c : WaveCases()) {
        WaveFormat format;
        std::size_t offset = 99, size = 99;
        const char* failure = SoundList::ParseWave(c.bytes.data(), c.bytes.size(), format, offset, size);
        if (c.failure == nullptr) {
            // The message is built only when the check fails, so failure is not null whenever it
            // is streamed.
            EXPECT_EQ(failure, nullptr) << c.name << ": " << failure;
            EXPECT_EQ(size, c.dataSize) << c.name;
            // Samples are later read from this range, so it must lie inside the blob even where
            // the chunk claimed more.
            EXPECT_LE(offset + size, c.bytes.size()) << c.name;
        } else {
            ASSERT_NE(failure, nullptr) << c.name;
            EXPECT_STREQ(failure, c.failure) << c.name;
        }
    }
}

TEST(WaveLoaderTest, FormatChunksOf16And18And50BytesReadTheSame)
{
    const std::vector<std::uint8_t> pcm(10, 1);
    WaveFormat a, b, c;
    std::size_t offset = 0, size = 0;
    auto w16 = Riff({Fmt(1, 2, 11025, 16, 16), Data(pcm)});
    auto w18 = Riff({Fmt(1, 2, 11025, 16, 18), Data(pcm)});
    auto w50 = Riff({Fmt(1, 2, 11025, 16, 50), Data(pcm)});
    ASSERT_EQ(SoundList::ParseWave(w16.data(), w16.size(), a, offset, size), nullptr);
    // RIFF header 12, fmt chunk header 8, fmt body 16 and data chunk header 8: the samples start
    // at byte 44. With a body of 50 they start at 78.
    EXPECT_EQ(offset, 12u + 8u + 16u + 8u);
    ASSERT_EQ(SoundList::ParseWave(w18.data(), w18.size(), b, offset, size), nullptr);
    ASSERT_EQ(SoundList::ParseWave(w50.data(), w50.size(), c, offset, size), nullptr);
    EXPECT_EQ(offset, 12u + 8u + 50u + 8u);
    for (const WaveFormat* f : {&a, &b, &c}) {
        EXPECT_EQ(f->channels, 2);
        EXPECT_EQ(f->samplesPerSecond, 11025u);
        EXPECT_EQ(f->averageBytesPerSecond, 44100u);
        EXPECT_EQ(f->blockAlign, 4);
        EXPECT_EQ(f->bitsPerSample, 16);
    }
    // The 50-byte body less the 18 bytes of the fixed fields, the extra-size field included.
    EXPECT_EQ(c.extraSize, 32);
}

// ------------------------------------------------------------- sound lists

class SoundListTest : public ::testing::Test {
protected:
    // The output rate equals that of the Mono8 sounds, so one mixed frame moves such a voice by
    // one sample and the positions expected below come out exact.
    void SetUp() override { ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250)); }
    void TearDown() override { g_DirectSound.Release(); }

    // The name, space included, has to match the one SoundList builds from its first number plus
    // the sound's index.
    static void WriteSound(int number, const std::vector<std::uint8_t>& bytes)
    {
        char name[64];
        std::snprintf(name, sizeof name, "sounds/snd .%d.dat", number);
        WriteBytes(name, bytes);
    }
    // Silence in 8-bit wave data is 128, so levels from 129 up make each sound audible and
    // different from its neighbours. The default of 2225 samples lasts 0.1 s.
    static void WriteSounds(int first, int count, std::size_t samples = 2225)
    {
        for (int i = 0; i < count; ++i)
            WriteSound(first + i, Mono8(samples, static_cast<std::uint8_t>(129 + i)));
    }
    // The output is interleaved stereo: even entries are left, odd ones right. Each call also
    // moves the playing voices on by the frames asked for.
    std::vector<std::int16_t> Mix(std::size_t frames)
    {
        std::vector<std::int16_t> out(2 * frames);
        g_DirectSound.GetDirectSound()->Mix(out.data(), frames);
        return out;
    }

    // As a fixture member it exists before SetUp and goes after TearDown, so the buffers are
    // released before the directory object is destroyed.
    TempDir dir;
};

TEST_F(SoundListTest, LoadsSeventeenBuffersASoundWithDurations)
{
    WriteSound(1000, Mono8(22250, 130));                                // 1 s of 8-bit mono
    WriteSound(1001, Riff({Fmt(1, 2, 22050, 16), Data(std::vector<std::uint8_t>(44100, 0))})); // 0.5 s
    SoundList list;
    ASSERT_TRUE(list.Initialize(2, 1000));
    EXPECT_TRUE(list.IsValid());
    // Each sound has one master buffer and 16 duplicates that serve as its voices.
    EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 2 * 17);
    EXPECT_DOUBLE_EQ(list.GetDuration(0), 1.0);
    // 44100 bytes at 22050 x 2 channels x 2 bytes = 88200 bytes a second give 0.5 s.
    EXPECT_DOUBLE_EQ(list.GetDuration(1), 0.5);
    EXPECT_EQ(list.GetDuration(-1), 0.0);
    EXPECT_EQ(list.GetDuration(200), 0.0);
    EXPECT_EQ(list.GetVolume(), 0);
    list.Release();
    EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 0);
}

// A 16-bit sound plays from its file where it lies: loading four megabytes
// of samples puts none of them on the heap.
TEST_F(SoundListTest, SixteenBitSamplesStayInTheirFile)
{
    std::vector<std::uint8_t> pcm(4u << 20);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::uint8_t>(i % 251);
    WriteSound(1000, Riff({Fmt(1, 1, 22250, 16), Data(pcm)}));
    const struct mallinfo2 before = ::mallinfo2();
    SoundBuffer buffer = SoundList::LoadWaveBuffer("sounds/snd .1000.dat", "SoundListTest");
    const struct mallinfo2 after = ::mallinfo2();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.GetSize(), pcm.size());
    // The allocator serves large blocks by mmap and counts them in hblkhd, not in uordblks, so a
    // copy of the samples would go unnoticed without the sum of both.
    const auto heap = [](const struct mallinfo2& m) { return m.uordblks + m.hblkhd; };
    // The 256 KiB leave room for small bookkeeping while staying far below the 4 MiB a copy would
    // take.
    EXPECT_LT(heap(after), heap(before) + (256u << 10));

    buffer.Play(false);
    auto out = Mix(2);
    // Samples are little-endian: bytes 0 and 1 give 256, bytes 2 and 3 give 770. Entries 0 and 2
    // are the left side of the first two frames.
    EXPECT_EQ(out[0], static_cast<std::int16_t>(pcm[0] | (pcm[1] << 8)));
    EXPECT_EQ(out[2], static_cast<std::int16_t>(pcm[2] | (pcm[3] << 8)));
}

TEST_F(SoundListTest, AMissingOrBadFileFailsTheList)
{
    WriteSounds(1000, 1);
    SoundList list;
    EXPECT_FALSE(list.Initialize(2, 1000)); // 1001 is missing
    EXPECT_FALSE(list.IsValid());
    // The file now exists but holds format 2, which the loader refuses, so the same call fails for
    // another reason.
    WriteSound(1001, Riff({Fmt(2, 1, 22250, 4), Data(std::vector<std::uint8_t>(10, 0))}));
    EXPECT_FALSE(list.Initialize(2, 1000));
    EXPECT_FALSE(list.Initialize(0, 1000));
    EXPECT_FALSE(list.Initialize(201, 1000));
}

TEST_F(SoundListTest, AFailedDuplicationFailsTheListWithALineNamingIt)
{
    // A mixer of 20 voices holds the first sound's 17 buffers; the second
    // sound's master takes the 18th and its third duplicate finds none.
    g_DirectSound.Release();
    ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250, 20));
    WriteSounds(1000, 2);
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    SoundList list;
    EXPECT_FALSE(list.Initialize(2, 1000));
    // Closed before it is read back, so that everything written is in the file.
    g_LogFile.Close();
    EXPECT_FALSE(list.IsValid());
    std::string log = ReadText("LogFile.txt");
    EXPECT_NE(log.find("Failed To Duplicate Sound Buffer: voice 3 of sounds/snd .1001.dat"), std::string::npos);
    EXPECT_EQ(log.find("Initialization of the sound list was successful."), std::string::npos);
    // The failed load had already made buffers for the first sound; after Release none may be left
    // in the mixer.
    list.Release();
    EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 0);
}

TEST_F(SoundListTest, TheSeventeenthStartCutsTheOldestVoice)
{
    // One second of sound, so no voice runs out during the 1600 frames mixed below.
    WriteSounds(1000, 1, 22250);
    SoundList list;
    ASSERT_TRUE(list.Initialize(1, 1000));
    // Mixing 100 frames after each start staggers the voices: at the end voice 0 stands at 1600,
    // voice 1 at 1500 and voice 15 at 100. The next voice wraps from 15 to 0, which is the oldest.
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(list.GetNextVoice(0), k);
        list.Play(0, 0, 0, 0);
        Mix(100);
    }
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 16);
    EXPECT_EQ(list.GetNextVoice(0), 0);
    EXPECT_EQ(list.GetVoice(0, 0)->GetCurrentPosition(), 1600u);

    list.Play(0, 0, 0, 0); // voice 0 again: restarted from the start
    EXPECT_EQ(list.GetVoice(0, 0)->GetCurrentPosition(), 0u);
    EXPECT_TRUE(list.GetVoice(0, 0)->IsPlaying());
    EXPECT_EQ(list.GetVoice(0, 1)->GetCurrentPosition(), 1500u);
    EXPECT_EQ(list.GetNextVoice(0), 1);
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 16);
}

TEST_F(SoundListTest, LevelZeroStopsEverythingAndSilencesLaterPlays)
{
    WriteSounds(1000, 2);
    SoundList list;
    ASSERT_TRUE(list.Initialize(2, 1000));
    list.SetVolumeLevel(5);
    // Each level is worth 300 hundredths of a decibel below level 10: 5 gives -1500, 1 gives -2700
    // and 0 gives -3000.
    EXPECT_EQ(list.GetVolume(), -1500);
    list.Play(0, 0, 0, list.GetVolume());
    list.Play(1, 0, 0, list.GetVolume());
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 2);
    list.SetVolumeLevel(0);
    EXPECT_EQ(list.GetVolume(), -3000);
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 0);
    // The volume passed here is full, so it is the list's level zero that keeps the sound from
    // starting.
    list.Play(0, 0, 0, 0);
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 0);
    list.SetVolumeLevel(25);
    EXPECT_EQ(list.GetVolumeLevel(), 10);
    // A level above zero ends the silence, so the plays below start nothing because of their
    // indices alone.
    list.SetVolumeLevel(1);
    EXPECT_EQ(list.GetVolume(), -2700);
    // Indices outside the list reach no voice.
    list.Play(-1, 0, 0, 0);
    list.Play(2, 0, 0, 0);
    list.Play(199, 0, 0, 0);
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 0);
}

TEST_F(SoundListTest, CategoryPicksFollowTheirSizeRules)
{
    // The sizes split the twelve sounds in order: category 0 is sound 0, category 1 is 1 and 2,
    // category 2 is 3 to 5 and category 3 is 6 to 11.
    const std::int16_t sizes[] = {1, 2, 3, 6};
    WriteSounds(2000, 12, 100);
    SoundList list;
    ASSERT_TRUE(list.Initialize(12, 2000));
    ASSERT_TRUE(list.SetSoundCategorization(4, sizes));
    list.SetPickSeed(1234);

    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(list.PickSoundFromCategory(0), 0);
    std::vector<int> two;
    for (int k = 0; k < 4; ++k)
        two.push_back(list.PickSoundFromCategory(1));
    // Two sounds alternate, starting with the first.
    EXPECT_EQ(two, (std::vector<int>{1, 2, 1, 2}));

    int first = list.PickSoundFromCategory(2);
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 5);
    int previous = first;
    for (int k = 0; k < 6; ++k) {
        int next = list.PickSoundFromCategory(2);
        // Three sounds go round in order from wherever the first pick fell: after 4 comes 5, and
        // after 5 comes 3 + (5 - 3 + 1) % 3 = 3.
        EXPECT_EQ(next, 3 + (previous - 3 + 1) % 3);
        previous = next;
    }

    std::set<int> seen;
    int last = -1;
    // Larger categories pick at random but never the same sound twice running. With the seed fixed
    // the 300 picks are the same on every run, and they reach all six sounds.
    for (int k = 0; k < 300; ++k) {
        int pick = list.PickSoundFromCategory(3);
        EXPECT_GE(pick, 6);
        EXPECT_LE(pick, 11);
        EXPECT_NE(pick, last);
        last = pick;
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), 6u);

    // The same seed gives the same picks.
    SoundList a, b;
    ASSERT_TRUE(a.Initialize(12, 2000));
    ASSERT_TRUE(b.Initialize(12, 2000));
    ASSERT_TRUE(a.SetSoundCategorization(4, sizes));
    ASSERT_TRUE(b.SetSoundCategorization(4, sizes));
    a.SetPickSeed(7);
    b.SetPickSeed(7);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(a.PickSoundFromCategory(3), b.PickSoundFromCategory(3));
}

TEST_F(SoundListTest, CategorizationIsCheckedAndBounded)
{
    WriteSounds(2000, 4, 50);
    SoundList list;
    const std::int16_t good[] = {2, 2};
    EXPECT_FALSE(list.SetSoundCategorization(2, good)); // not loaded yet
    ASSERT_TRUE(list.Initialize(4, 2000));
    EXPECT_EQ(list.PickSoundFromCategory(0), 0); // not categorized
    // The sizes must add up to the number of sounds loaded; 2 + 1 leaves one of the four without a
    // category.
    const std::int16_t wrongTotal[] = {2, 1};
    EXPECT_FALSE(list.SetSoundCategorization(2, wrongTotal));
    EXPECT_FALSE(list.IsCategorized());
    // The sum is 4 as required, so only a check of each size can refuse this.
    const std::int16_t negative[] = {6, -2};
    EXPECT_FALSE(list.SetSoundCategorization(2, negative));
    // The sum is right here too; it is the number of categories, 51, that is refused.
    std::vector<std::int16_t> many(51, 0);
    many[0] = 4;
    EXPECT_FALSE(list.SetSoundCategorization(51, many.data()));
    EXPECT_FALSE(list.SetSoundCategorization(2, nullptr));
    ASSERT_TRUE(list.SetSoundCategorization(2, good));
    // A category outside the range yields sound 0, which is also a valid pick, so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(list.PickSoundFromCategory(2), 0);
    EXPECT_EQ(list.PickSoundFromCategory(-1), 0);
    EXPECT_EQ(list.PickSoundFromCategory(1), 2);
}

// ------------------------------------------------------------ sound effects

struct FakeListener {
    // Position is all that SoundEffects needs from a listener, and a list is given its listener by
    // pointer when it is made.
    double x = 0.0, y = 0.0;
    double GetX() const { return x; }
    double GetY() const { return y; }
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SoundEffectsTest : public SoundListTest {};

TEST_F(SoundEffectsTest, PositionedSoundsPanAndFallOffWithDistance)
{
    WriteSounds(1000, 1, 22250);
    FakeListener ship{1000.0, -500.0};
    SoundEffects effects;
    ASSERT_EQ(effects.NewSoundList(1, 1000, &ship), 0);
    effects.SetVolumeLevel(0, 8);
    const std::int32_t listVolume = -600;
    SoundList* list = effects.GetList(0);
    ASSERT_NE(list, nullptr);

    struct Case {
        double x, y;
        std::int32_t pan;
    };
    // Pan is 50 for each unit across, held to 10000 either way, so 100 units give 5000. The world
    // is 2048 wide and the shorter way counts: from 1000 to -1000 is -2000 + 2048 = 48 to the
    // right, hence 2400. The last case differs only in y and stays centred.
    const Case cases[] = {
        {1000.0, -500.0, 0},
        {1200.0, -500.0, 10000},  // 200 to the right (wrapped across the edge)
        {1100.0, -500.0, 5000},
        {-24.0, -500.0, -10000},  // 1024 to the left
        {-1000.0, -500.0, 2400},  // 48 to the right across the seam
        {1000.0, -430.0, 0},
    };
    // Plays take voices in turn from 0, so case number and voice number agree as long as there are
    // no more than 16 cases.
    int voice = 0;
    for (const Case& c : cases) {
        effects.PlaySoundAt(0, 0, c.x, c.y, 0);
        EXPECT_EQ(list->GetVoice(0, voice)->GetPan(), c.pan) << c.x;
        ++voice;
    }
    EXPECT_EQ(list->GetVoice(0, 0)->GetVolume(), listVolume);
    EXPECT_EQ(list->GetVoice(0, 2)->GetVolume(), listVolume); // 100 units: full list volume
    EXPECT_EQ(list->GetVoice(0, 5)->GetVolume(), listVolume);
    // Beyond 100 units the volume drops by 2000 x log10(distance / 100): 602 at 200 units and 2000
    // at 1000.
    EXPECT_EQ(list->GetVoice(0, 1)->GetVolume(), listVolume - 602); // 200 units: 6 dB down
    EXPECT_LT(list->GetVoice(0, 3)->GetVolume(), list->GetVoice(0, 1)->GetVolume());

    // The far side is silent in the output.
    effects.StopAll();
    effects.PlaySoundAt(0, 0, 1300.0, -500.0, 0);
    auto out = Mix(4);
    EXPECT_EQ(out[0], 0);
    EXPECT_GT(out[1], 0);

    EXPECT_EQ(SoundEffects::VolumeFor(0, 50.0), 0);
    EXPECT_EQ(SoundEffects::VolumeFor(0, 1000.0), -2000);
    // The fall-off alone is about -2321; added to -9000 it passes the floor and is held at -10000.
    EXPECT_EQ(SoundEffects::VolumeFor(-9000, 1448.0), -10000);
    // -199.99 x 50 = -9999.5, cut towards zero.
    EXPECT_EQ(SoundEffects::PanFor(-199.99), -9999);
}

TEST_F(SoundEffectsTest, CategorizedSpeechReturnsTheClipDuration)
{
    WriteSound(2000, Mono8(22250, 140));
    WriteSound(2001, Mono8(11125, 140));
    WriteSound(2002, Mono8(5562, 140));
    FakeListener ship;
    SoundEffects speech;
    const std::int16_t sizes[] = {1, 2};
    ASSERT_EQ(speech.NewCategorizedSoundList(3, 2000, 2, sizes, &ship), 0);
    EXPECT_DOUBLE_EQ(speech.PlaySoundFromCategory(0, 0, 0), 1.0);
    EXPECT_DOUBLE_EQ(speech.PlaySoundFromCategory(0, 1, 0), 0.5);
    // The second pick from a category of two is its other sound, here 2002.
    EXPECT_DOUBLE_EQ(speech.PlaySoundFromCategory(0, 1, 0), 5562.0 / 22250.0);
    EXPECT_EQ(speech.PlaySoundFromCategory(1, 0, 0), 0.0); // no such list
    // The sizes cover two of the three sounds, so the new list is refused, and the last index
    // stays that of the list made before.
    const std::int16_t bad[] = {1, 1};
    EXPECT_EQ(speech.NewCategorizedSoundList(3, 2000, 2, bad, &ship), SoundEffects::NoList);
    EXPECT_EQ(speech.GetLastListIndex(), 0);
}

TEST_F(SoundEffectsTest, HoldsFourListsAtMost)
{
    WriteSounds(1000, 1, 10);
    FakeListener ship;
    SoundEffects effects;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(effects.NewSoundList(1, 1000, &ship), k);
    EXPECT_EQ(effects.NewSoundList(1, 1000, &ship), SoundEffects::NoList);
    EXPECT_EQ(effects.NewSoundList(1, 1234, &ship), SoundEffects::NoList);
    // Neither an unknown list nor an unknown sound may start a voice. The valid play after these
    // shows that the list itself is able to sound.
    effects.PlaySound(7, 0, 0);
    effects.PlaySound(-1, 0, 0);
    effects.PlaySoundAt(9, 0, 0.0, 0.0, 0);
    effects.PlaySoundAt(0, 5, 0.0, 0.0, 0);
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 0);
    effects.PlaySound(3, 0, 0);
    EXPECT_EQ(g_DirectSound.GetDirectSound()->PlayingVoices(), 1);
    effects.ReleaseAll();
    EXPECT_EQ(g_DirectSound.GetDirectSound()->BufferCount(), 0);
}

} // namespace
