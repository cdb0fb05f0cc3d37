#include "platform/CDirectSound.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
    EXPECT_EQ(sound.GetDirectSound()->OutputRate(), 22250);
    const WaveFormat& f = sound.GetPrimaryFormat();
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSecond, 22250u);
    EXPECT_EQ(f.bitsPerSample, 8);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.averageBytesPerSecond, 44500u);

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

TEST_F(CDirectSoundTest, RefusesAFormatItCannotSet)
{
    CDirectSound sound;
    EXPECT_FALSE(sound.Init(2, 22250, 24));
    EXPECT_FALSE(sound.HasDevice());
    sound.Release();
    EXPECT_EQ(sound.GetDirectSound(), nullptr);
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
