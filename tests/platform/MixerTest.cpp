#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 22250;

WaveFormat Format(int channels, int bits, int rate = kRate)
{
    WaveFormat f;
    f.channels = static_cast<std::uint16_t>(channels);
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    f.samplesPerSecond = static_cast<std::uint32_t>(rate);
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.averageBytesPerSecond = f.samplesPerSecond * f.blockAlign;
    return f;
}

std::vector<std::uint8_t> Pcm16(const std::vector<int>& samples)
{
    std::vector<std::uint8_t> bytes;
    for (int s : samples) {
        auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(s));
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return bytes;
}

SoundBuffer MakeMono16(Mixer& mixer, const std::vector<int>& samples, int rate = kRate)
{
    auto bytes = Pcm16(samples);
    return mixer.CreateBuffer(Format(1, 16, rate), bytes.data(), bytes.size());
}

std::vector<std::int16_t> MixFrames(Mixer& mixer, std::size_t frames)
{
    std::vector<std::int16_t> out(2 * frames, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>(kRate);
};

TEST_F(MixerTest, VolumeIsHundredthsOfADecibel)
{
    EXPECT_FLOAT_EQ(Mixer::GainOf(0), 1.0f);
    EXPECT_NEAR(Mixer::GainOf(-1500), 0.177828, 1e-6);
    EXPECT_NEAR(Mixer::GainOf(-2000), 0.1, 1e-7);
    EXPECT_EQ(Mixer::GainOf(-10000), 0.0f);

    SoundBuffer b = MakeMono16(*mixer, std::vector<int>(64, 10000));
    ASSERT_TRUE(b);
    b.SetVolume(-1500);
    ASSERT_TRUE(b.Play(false));
    auto out = MixFrames(*mixer, 8);
    EXPECT_EQ(out[0], 1778);
    EXPECT_EQ(out[1], 1778);

    b.SetVolume(-10000);
    out = MixFrames(*mixer, 8);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(b.GetVolume(), -10000);
    b.SetVolume(500); // louder than full is full
    EXPECT_EQ(b.GetVolume(), 0);
}

TEST_F(MixerTest, FullPanSilencesTheFarSideOnly)
{
    SoundBuffer b = MakeMono16(*mixer, std::vector<int>(64, 8000));
    b.Play(true);
    b.SetPan(10000);
    auto out = MixFrames(*mixer, 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 8000);
    b.SetPan(-10000);
    out = MixFrames(*mixer, 4);
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[1], 0);
    b.SetPan(-2000); // 20 dB off the right, the left untouched
    out = MixFrames(*mixer, 4);
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[1], 800);
    b.SetPan(40000);
    EXPECT_EQ(b.GetPan(), 10000);
}

TEST_F(MixerTest, OneShotClearsItsPlayingFlagAtTheEnd)
{
    SoundBuffer b = MakeMono16(*mixer, std::vector<int>(100, 1000));
    b.Play(false);
    auto out = MixFrames(*mixer, 60);
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(out[2 * 59], 1000);
    out = MixFrames(*mixer, 60);
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(out[2 * 39], 1000);
    EXPECT_EQ(out[2 * 40], 0);
    EXPECT_EQ(out[2 * 59 + 1], 0);
    EXPECT_EQ(mixer->PlayingVoices(), 0);
}

TEST_F(MixerTest, LoopWrapsToTheStart)
{
    std::vector<int> ramp;
    for (int i = 0; i < 10; ++i)
        ramp.push_back(i * 1000);
    SoundBuffer b = MakeMono16(*mixer, ramp);
    b.Play(true);
    auto out = MixFrames(*mixer, 25);
    for (int f = 0; f < 25; ++f)
        EXPECT_EQ(out[2 * f], (f % 10) * 1000) << f;
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(b.GetCurrentPosition(), 5u * 2u); // bytes
}

TEST_F(MixerTest, EightBitIsUnsignedWithSilenceAt128)
{
    std::vector<std::uint8_t> silence(32, 128), loud(32, 255), low(32, 0);
    SoundBuffer s = mixer->CreateBuffer(Format(1, 8), silence.data(), silence.size());
    ASSERT_TRUE(s);
    s.Play(false);
    auto out = MixFrames(*mixer, 16);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    s.Release();

    SoundBuffer l = mixer->CreateBuffer(Format(1, 8), loud.data(), loud.size());
    l.Play(false);
    EXPECT_EQ(MixFrames(*mixer, 4)[0], 127 * 256);
    l.Release();
    SoundBuffer z = mixer->CreateBuffer(Format(1, 8), low.data(), low.size());
    z.Play(false);
    EXPECT_EQ(MixFrames(*mixer, 4)[0], -32768);
}

TEST_F(MixerTest, StereoBuffersKeepTheirSides)
{
    auto bytes = Pcm16({1000, -2000, 1000, -2000, 1000, -2000, 1000, -2000});
    SoundBuffer b = mixer->CreateBuffer(Format(2, 16), bytes.data(), bytes.size());
    ASSERT_TRUE(b);
    EXPECT_EQ(b.GetSize(), 16u);
    b.Play(false);
    auto out = MixFrames(*mixer, 2);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -2000);
}

TEST_F(MixerTest, DuplicatesShareDataButPlayIndependently)
{
    std::vector<int> ramp;
    for (int i = 0; i < 20; ++i)
        ramp.push_back(i * 100);
    SoundBuffer master = MakeMono16(*mixer, ramp);
    SoundBuffer dup = master.Duplicate();
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup.GetSize(), master.GetSize());
    EXPECT_EQ(mixer->BufferCount(), 2);

    dup.SetPan(10000); // dup right only
    master.SetPan(-10000); // master left only
    dup.Play(false);
    MixFrames(*mixer, 5);
    master.Play(false);
    auto out = MixFrames(*mixer, 3);
    EXPECT_EQ(out[0], 0);      // master from its start
    EXPECT_EQ(out[1], 500);    // dup five frames on
    EXPECT_EQ(out[4], 200);
    EXPECT_EQ(out[5], 700);

    master.Stop();
    EXPECT_FALSE(master.IsPlaying());
    EXPECT_TRUE(dup.IsPlaying());

    // Releasing the master leaves the duplicate's data alive.
    master.Release();
    out = MixFrames(*mixer, 1);
    EXPECT_EQ(out[1], 800);
    EXPECT_EQ(mixer->BufferCount(), 1);
}

TEST_F(MixerTest, StopKeepsThePositionAndRewindRestarts)
{
    std::vector<int> ramp;
    for (int i = 0; i < 20; ++i)
        ramp.push_back(i * 100);
    SoundBuffer b = MakeMono16(*mixer, ramp);
    b.Play(true);
    MixFrames(*mixer, 7);
    b.Stop();
    auto out = MixFrames(*mixer, 3);
    EXPECT_EQ(out[0], 0);
    b.Play(true);
    out = MixFrames(*mixer, 1);
    EXPECT_EQ(out[0], 700);
    b.SetCurrentPosition(0);
    out = MixFrames(*mixer, 1);
    EXPECT_EQ(out[0], 0);
}

TEST_F(MixerTest, SumsClipAtTheSixteenBitRange)
{
    SoundBuffer a = MakeMono16(*mixer, std::vector<int>(16, 30000));
    SoundBuffer b = a.Duplicate();
    a.Play(false);
    b.Play(false);
    EXPECT_EQ(MixFrames(*mixer, 4)[0], 32767);
    a.Stop();
    b.Stop();

    SoundBuffer c = MakeMono16(*mixer, std::vector<int>(16, -30000));
    SoundBuffer d = c.Duplicate();
    c.Play(false);
    d.Play(false);
    EXPECT_EQ(MixFrames(*mixer, 4)[1], -32768);
}

TEST_F(MixerTest, ResamplesFromTheBuffersOwnRate)
{
    // Half the output rate: every source frame lasts two output frames,
    // the second one halfway to the next.
    SoundBuffer b = MakeMono16(*mixer, {0, 1000, 2000, 3000}, kRate / 2);
    b.Play(false);
    auto out = MixFrames(*mixer, 8);
    std::vector<int> expected = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000};
    for (int f = 0; f < 8; ++f)
        EXPECT_EQ(out[2 * f], expected[static_cast<std::size_t>(f)]) << f;
    EXPECT_FALSE(b.IsPlaying());

    // A frequency change takes effect at once; 0 restores the own rate.
    SoundBuffer c = MakeMono16(*mixer, {0, 100, 200, 300, 400, 500, 600, 700});
    c.SetFrequency(2 * kRate);
    c.Play(false);
    out = MixFrames(*mixer, 2);
    EXPECT_EQ(out[2], 200);
    c.SetFrequency(0);
    EXPECT_EQ(c.GetFrequency(), static_cast<std::uint32_t>(kRate));
}

TEST_F(MixerTest, RefusesFormatsItCannotPlay)
{
    std::vector<std::uint8_t> bytes(64, 0);
    WaveFormat adpcm = Format(1, 4);
    adpcm.formatTag = 2;
    EXPECT_FALSE(mixer->CreateBuffer(adpcm, bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(1, 24), bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(3, 16), bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(1, 16, 0), bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(2, 16), bytes.data(), 3)); // no whole frame
    EXPECT_EQ(mixer->BufferCount(), 0);
}

TEST_F(MixerTest, ReleasedHandlesAreDead)
{
    SoundBuffer a = MakeMono16(*mixer, std::vector<int>(8, 1));
    SoundBuffer b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    b.Release();
    EXPECT_FALSE(b.Play(true));
    EXPECT_FALSE(b.Duplicate());
}

TEST_F(MixerTest, VoiceCapacityIsFixed)
{
    auto small = std::make_shared<Mixer>(kRate, 3);
    SoundBuffer a = MakeMono16(*small, std::vector<int>(8, 1));
    SoundBuffer b = a.Duplicate();
    SoundBuffer c = a.Duplicate();
    EXPECT_TRUE(c);
    EXPECT_FALSE(a.Duplicate());
    b.Release();
    EXPECT_TRUE(a.Duplicate());
}

TEST_F(MixerTest, BuffersKeepTheirMixerAlive)
{
    SoundBuffer b = MakeMono16(*mixer, std::vector<int>(8, 1));
    mixer.reset();
    EXPECT_TRUE(b.Play(true));
    b.Release();
}

TEST_F(MixerTest, StreamVoicePlaysTheRingAndUnderrunsToSilence)
{
    ASSERT_TRUE(mixer->StreamOpen(kRate, 8));
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 10; ++i) {
        frames.push_back(static_cast<std::int16_t>(100 * (i + 1)));
        frames.push_back(static_cast<std::int16_t>(-100 * (i + 1)));
    }
    EXPECT_EQ(mixer->StreamWrite(frames.data(), 10), 8u); // ring holds 8
    EXPECT_EQ(mixer->StreamSpace(), 0u);
    auto out = MixFrames(*mixer, 2);
    EXPECT_EQ(out[0], 0); // paused
    mixer->StreamPlay(true);
    out = MixFrames(*mixer, 3);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], -100);
    EXPECT_EQ(out[4], 300);
    EXPECT_EQ(mixer->StreamQueued(), 5u);
    EXPECT_EQ(mixer->StreamWrite(frames.data() + 16, 2), 2u); // wraps round the ring
    mixer->StreamSetGain(0.5f);
    out = MixFrames(*mixer, 9);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[2 * 4], 400);   // 800 halved
    EXPECT_EQ(out[2 * 5], 450);   // 900
    EXPECT_EQ(out[2 * 6], 500);   // 1000
    EXPECT_EQ(out[2 * 7], 0);     // underrun: silence
    EXPECT_EQ(out[2 * 8 + 1], 0);
    EXPECT_EQ(mixer->StreamUnderruns(), 2u);
    EXPECT_TRUE(mixer->StreamIsPlaying());
    mixer->StreamClose();
    EXPECT_FALSE(mixer->StreamIsOpen());
    EXPECT_EQ(mixer->StreamWrite(frames.data(), 1), 0u);
}

} // namespace
