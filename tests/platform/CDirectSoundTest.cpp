#include "platform/CDirectSound.h"

#include "platform/PlatformGlobals.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class CDirectSoundTest : public ::testing::Test {
protected:
    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
    TempDir dir;
};

TEST_F(CDirectSoundTest, OpensTheGameFormatOnTheDummyDriver)
{
    CDirectSound sound;
    EXPECT_EQ(sound.GetDirectSound(), nullptr);
    ASSERT_TRUE(sound.Init(2, 22250, 8));
    EXPECT_TRUE(sound.HasDevice());
    ASSERT_NE(sound.GetDirectSound(), nullptr);
    // The game is told the format it asked for ...
    const WaveFormat& f = sound.GetPrimaryFormat();
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSecond, 22250u);
    EXPECT_EQ(f.bitsPerSample, 8);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.averageBytesPerSecond, 44500u);
    // ... and the device gets 16-bit stereo at its own rate, the mixer's
    // (the dummy driver has no preference: the usual 48000 Hz).
    const WaveFormat& o = sound.GetOutputFormat();
    EXPECT_EQ(o.channels, 2);
    EXPECT_EQ(o.bitsPerSample, 16);
    EXPECT_EQ(o.blockAlign, 4);
    EXPECT_EQ(o.samplesPerSecond, static_cast<std::uint32_t>(CDirectSound::FallbackOutputRate));
    EXPECT_EQ(sound.GetDirectSound()->OutputRate(), CDirectSound::FallbackOutputRate);

    // Buffers made on the device's mixer outlive the device safely.
    std::uint8_t pcm[64];
    for (auto& b : pcm)
        b = 128;
    WaveFormat mono;
    mono.channels = 1;
    mono.bitsPerSample = 8;
    mono.samplesPerSecond = 22250;
    mono.blockAlign = 1;
    mono.averageBytesPerSecond = 22250;
    SoundBuffer buffer = sound.GetDirectSound()->CreateBuffer(mono, pcm, sizeof pcm);
    ASSERT_TRUE(buffer);
    EXPECT_TRUE(buffer.Play(true));

    sound.Release();
    EXPECT_EQ(sound.GetDirectSound(), nullptr);
    EXPECT_FALSE(sound.HasDevice());
    EXPECT_TRUE(buffer.IsPlaying());
    buffer.Release();
    sound.Release(); // twice is harmless
}

struct KnownBuffer {
    const char* name;
    int channels;
    int bits;
    std::vector<int> frame; // one frame of the buffer, looped
    std::int16_t left;      // what the device gets
    std::int16_t right;
};

// The bytes of one frame, repeated `count` times.
std::vector<std::uint8_t> Frames(const KnownBuffer& b, int count)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        for (int v : b.frame) {
            if (b.bits == 8) {
                bytes.push_back(static_cast<std::uint8_t>(v));
            } else {
                auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
                bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(u >> 8));
            }
        }
    }
    return bytes;
}

TEST_F(CDirectSoundTest, TheDeviceRecordsSixteenBitLevelsOfKnownBuffers)
{
    // SDL's disk driver writes what the device was fed into a file. Each
    // buffer loops one frame at the device's rate, so once it has started
    // every frame the device gets is the same.
    const KnownBuffer rows[] = {
        {"16-bit mono", 1, 16, {1000}, 1000, 1000},
        {"16-bit mono below an 8-bit step", 1, 16, {3}, 3, 3},
        {"16-bit stereo", 2, 16, {1000, -2000}, 1000, -2000},
        {"8-bit mono", 1, 8, {200}, 72 * 256, 72 * 256},
        {"8-bit stereo", 2, 8, {0, 255}, -32768, 127 * 256},
        {"8-bit silence", 1, 8, {128}, 0, 0},
    };
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", "out.raw"};
    ScopedEnv delay{"SDL_DISKAUDIODELAY", "1"};
    for (const KnownBuffer& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove("out.raw");
        CDirectSound sound;
        ASSERT_TRUE(sound.Init(2, 22250, 8));
        Mixer* mixer = sound.GetDirectSound();
        WaveFormat format;
        format.channels = static_cast<std::uint16_t>(row.channels);
        format.bitsPerSample = static_cast<std::uint16_t>(row.bits);
        format.samplesPerSecond = static_cast<std::uint32_t>(mixer->OutputRate());
        format.blockAlign = static_cast<std::uint16_t>(row.channels * row.bits / 8);
        format.averageBytesPerSecond = format.samplesPerSecond * format.blockAlign;
        auto bytes = Frames(row, 64);
        SoundBuffer buffer = mixer->CreateBuffer(format, bytes.data(), bytes.size());
        ASSERT_TRUE(buffer);
        ASSERT_TRUE(buffer.Play(true));
        // Wait for the device to have taken a few buffers since the buffer
        // started: with a 1 ms delay the driver writes silence fast, so on a
        // loaded machine much of the file may already be there before Play.
        std::error_code ec;
        const std::uintmax_t atPlay = std::filesystem::file_size("out.raw", ec);
        const std::uintmax_t wanted = (ec ? 0 : atPlay) + 65536;
        for (int i = 0; i < 2000 && std::filesystem::file_size("out.raw", ec) < wanted; ++i)
            SDL_Delay(5);
        sound.Release(); // the buffer still plays: the last frames are its own too

        std::ifstream in("out.raw", std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(raw.size(), 65536u);
        std::vector<std::int16_t> samples(raw.size() / 2);
        std::memcpy(samples.data(), raw.data(), samples.size() * 2);
        std::size_t first = 0;
        while (first + 1 < samples.size() && samples[first] == 0 && samples[first + 1] == 0)
            first += 2;
        if (row.left == 0 && row.right == 0) {
            EXPECT_EQ(first + 1 >= samples.size() ? samples.size() : first, samples.size());
            continue;
        }
        ASSERT_LT(first + 8192, samples.size()); // it started well before the end
        int wrong = 0;
        for (std::size_t k = first; k + 1 < samples.size(); k += 2)
            wrong += (samples[k] != row.left || samples[k + 1] != row.right) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << "first frame " << samples[first] << ", " << samples[first + 1];
    }
}

TEST_F(CDirectSoundTest, RenderFillsTheOutputFromTheMixerOrWithSilence)
{
    CDirectSound sound;
    std::vector<std::uint8_t> bytes(4096, 0x55);
    sound.Render(bytes.data(), static_cast<int>(bytes.size())); // no mixer yet: silence
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 4096);
    ASSERT_TRUE(sound.InitWithoutDevice(48000));
    EXPECT_EQ(sound.GetOutputFormat().samplesPerSecond, 48000u);
    KnownBuffer row{"16-bit stereo", 2, 16, {-1234, 4321}, -1234, 4321};
    WaveFormat format;
    format.channels = 2;
    format.bitsPerSample = 16;
    format.samplesPerSecond = 48000;
    format.blockAlign = 4;
    format.averageBytesPerSecond = 192000;
    auto pcm = Frames(row, 8);
    SoundBuffer buffer = sound.GetDirectSound()->CreateBuffer(format, pcm.data(), pcm.size());
    ASSERT_TRUE(buffer.Play(false));
    std::fill(bytes.begin(), bytes.end(), 0x55);
    sound.Render(bytes.data(), 4 * 10 + 2); // ten frames and half of one
    std::int16_t frames[22];
    std::memcpy(frames, bytes.data(), 42);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(frames[2 * f], f < 8 ? -1234 : 0) << f;
        EXPECT_EQ(frames[2 * f + 1], f < 8 ? 4321 : 0) << f;
    }
    EXPECT_EQ(frames[20], 0); // the half frame is silence
    EXPECT_EQ(bytes[42], 0x55); // and nothing beyond the length is touched
    buffer.Release();
    sound.Release();
}

TEST_F(CDirectSoundTest, RefusesAFormatItCannotSet)
{
    CDirectSound sound;
    EXPECT_FALSE(sound.Init(2, 22250, 24));
    EXPECT_FALSE(sound.HasDevice());
    sound.Release();
    EXPECT_EQ(sound.GetDirectSound(), nullptr);
}

// Where SDL's sound cannot start at all (a driver it does not have, a sound
// server that is not running), the log says why in SDL's words, just before
// the failure's own line.
TEST_F(CDirectSoundTest, ASoundSystemThatCannotStartIsLoggedWithSdlsReason)
{
    struct Row {
        const char* driver;
        const char* reason;
    };
    const Row rows[] = {
        {"zx-no-such-driver", "Audio target 'zx-no-such-driver' not available"},
        {"pulseaudio", "Could not setup connection to PulseAudio"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.driver);
        ScopedEnv driver{"SDL_AUDIODRIVER", row.driver};
        // A server named where none listens: no desktop's server is reached, and none is spawned.
        const std::string server = "unix:" + (dir.Path() / "no-server").string();
        ScopedEnv pulseServer{"PULSE_SERVER", server.c_str()};
        ASSERT_TRUE(g_LogFile.Open());
        CDirectSound sound;
        EXPECT_FALSE(sound.Init(2, 22250, 8));
        sound.Release();
        g_LogFile.Close();
        const std::string log = ReadText(dir.Path() / "LogFile.txt");
        const std::string lines = std::string(": SDL: ") + row.reason + "\n";
        const std::size_t at = log.find(lines);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NE(log.find(": DirectSoundCreate Failure!\n", at), std::string::npos) << log;
    }
}

TEST_F(CDirectSoundTest, HeadlessMixerNeedsNoDevice)
{
    CDirectSound sound;
    ASSERT_TRUE(sound.InitWithoutDevice(22250));
    EXPECT_FALSE(sound.HasDevice());
    ASSERT_NE(sound.GetDirectSound(), nullptr);
    std::int16_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    sound.GetDirectSound()->Mix(out, 4);
    for (std::int16_t v : out)
        EXPECT_EQ(v, 0);
    sound.Release();
}

} // namespace
