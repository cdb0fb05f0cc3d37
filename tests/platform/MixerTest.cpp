/*
 * Pulls frames out of a Mixer by calling Mix directly and checks the 16-bit samples it returns,
 * with no sound device involved. Output is interleaved stereo: out[2 * f] is the left side of
 * frame f and out[2 * f + 1] the right. Each mix moves the playing voices on, so the order and
 * length of the MixFrames calls decide which sample an expectation sees. Tests on the fixture
 * mostly play buffers at the mixer's own rate and compare exact samples; the conversion tests
 * mostly use other rates and measure level, pitch and timing within tolerances.
 */
#include "platform/Mixer.h"

#include "support/ToneMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Default rate of both the fixture's mixer and the test buffers. Because they agree, no conversion
// takes place and samples can be compared exactly.
constexpr int kRate = 22250;

// The sizes follow from the arguments: 2 channels at 16 bits give a blockAlign of 4. The format
// tag keeps WaveFormat's default, and a 4-bit mono format gets a blockAlign of 0.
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

// Lays samples out low byte first, so -2000 (0xF830) becomes 0x30, 0xF8. Values must fit 16 bits,
// since the cast would change larger ones without notice.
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

// The bytes die when this returns. That works because no keeper is passed, so the mixer makes its
// own copy.
SoundBuffer MakeMono16(Mixer& mixer, const std::vector<int>& samples, int rate = kRate)
{
    auto bytes = Pcm16(samples);
    return mixer.CreateBuffer(Format(1, 16, rate), bytes.data(), bytes.size());
}

// The fill value is deliberately not zero: a frame that Mix failed to write would show 12345
// instead of passing for silence.
std::vector<std::int16_t> MixFrames(Mixer& mixer, std::size_t frames)
{
    std::vector<std::int16_t> out(2 * frames, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    // Held by a shared_ptr because buffers share ownership of their mixer. The fixture is built
    // anew for each test, so buffer and voice counts start from nothing.
    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>(kRate);
};

TEST_F(MixerTest, VolumeIsHundredthsOfADecibel)
{
    EXPECT_FLOAT_EQ(Mixer::GainOf(0), 1.0f);
    // Gain is 10^(volume / 2000), so -1500 gives 10^-0.75 = 0.177828.
    EXPECT_NEAR(Mixer::GainOf(-1500), 0.177828, 1e-6);
    EXPECT_NEAR(Mixer::GainOf(-2000), 0.1, 1e-7);
    // The formula would give 0.00001 here, but the lowest volume has to be exact silence.
    EXPECT_EQ(Mixer::GainOf(-10000), 0.0f);

    SoundBuffer b = MakeMono16(*mixer, std::vector<int>(64, 10000));
    ASSERT_TRUE(b);
    b.SetVolume(-1500);
    ASSERT_TRUE(b.Play(false));
    auto out = MixFrames(*mixer, 8);
    // 10000 * 0.177828 = 1778.28, which comes out as 1778 on both sides because a mono buffer
    // feeds each of them.
    EXPECT_EQ(out[0], 1778);
    EXPECT_EQ(out[1], 1778);

    // Only 8 of the 64 frames have played, so the zeros that follow come from the volume and not
    // from the buffer's end.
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
    // Pan only takes level from the side it moves away from: -2000 is a gain of 0.1, so the right
    // falls from 8000 to 800.
    b.SetPan(-2000); // 20 dB off the right, the left untouched
    out = MixFrames(*mixer, 4);
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[1], 800);
    // Out-of-range pans are held to the limit, not refused.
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
    // 40 of the 100 frames are left, so this mix crosses the end: frame 39 is the last sample and
    // frames 40 to 59 must be written as silence.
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
    // Two and a half rounds of the ten-frame ramp in one mix, so the wrap happens twice inside a
    // single call.
    auto out = MixFrames(*mixer, 25);
    for (int f = 0; f < 25; ++f)
        EXPECT_EQ(out[2 * f], (f % 10) * 1000) << f;
    EXPECT_TRUE(b.IsPlaying());
    // After 25 frames the cursor stands at frame 5 of the third round, at two bytes a frame.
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
    // A sample s becomes (s - 128) * 256, so 255 gives 32512, just short of full scale, while 0
    // below reaches -32768 exactly.
    EXPECT_EQ(MixFrames(*mixer, 4)[0], 127 * 256);
    // Needed before the next mix: this buffer still has 28 loud frames, and summed with the low
    // one they would give 32512 - 32768 = -256.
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
    // Eight samples make four frames of four bytes, 16 bytes in all.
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

    // Opposite pans give each voice an output side of its own, so one mix shows both positions
    // separately.
    dup.SetPan(10000); // dup right only
    master.SetPan(-10000); // master left only
    dup.Play(false);
    // Moves only the duplicate, which is then five frames ahead when the master starts. Had they
    // shared a position, both sides would carry the same ramp value.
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
    // The duplicate has played 5 + 3 frames, so its next sample is frame 8, worth 800.
    out = MixFrames(*mixer, 1);
    EXPECT_EQ(out[1], 800);
    EXPECT_EQ(mixer->BufferCount(), 1);
}

// A buffer given a keeper plays 16-bit samples where they lie: the bytes are
// read at each mix, not copied, and the keeper lives as long as any buffer on
// them. Data it cannot play in place (8-bit, an odd address) is copied and
// the keeper let go at once.
TEST_F(MixerTest, SixteenBitBytesWithAKeeperPlayWhereTheyLie)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(Pcm16({1000, 2000, 3000, 4000, 5000, 6000}));
    SoundBuffer master = mixer->CreateBuffer(Format(1, 16), bytes->data(), bytes->size(), bytes);
    ASSERT_TRUE(master);
    EXPECT_EQ(master.GetSize(), 12u);
    SoundBuffer dup = master.Duplicate();
    ASSERT_TRUE(dup);
    // One count is the test's own and one belongs to the shared sample data: the duplicate adds no
    // count of its own.
    EXPECT_EQ(bytes.use_count(), 2);

    // Written after the buffer was made: a copy would not see it.
    (*bytes)[2] = 0x39; // frame 1: 0x0739 = 1849
    (*bytes)[3] = 0x07;
    master.Play(false);
    auto out = MixFrames(*mixer, 3);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[2], 1849);
    EXPECT_EQ(out[4], 3000);

    master.Release();
    EXPECT_EQ(bytes.use_count(), 2); // the duplicate still reads them
    dup.Release();
    EXPECT_EQ(bytes.use_count(), 1);
}

TEST_F(MixerTest, DataThatCannotPlayInPlaceIsCopiedAndTheKeeperLetGo)
{
    struct Case {
        const char* name;
        int bits;
        std::size_t offset; // into the bytes
    };
    const Case cases[] = {{"8-bit", 8, 0}, {"16-bit at an odd address", 16, 1}};
    for (const Case& c : cases) {
        // Nine bytes leave room for the four bytes of samples at offset 1. The vector's storage
        // starts at an even address, so that offset gives an odd one.
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(9, 0);
        const std::vector<std::uint8_t> pcm = c.bits == 8 ? std::vector<std::uint8_t>{200, 200, 200, 200}
                                                          : Pcm16({700, 700});
        std::copy(pcm.begin(), pcm.end(), bytes->begin() + static_cast<std::ptrdiff_t>(c.offset));
        SoundBuffer buffer = mixer->CreateBuffer(Format(1, c.bits), bytes->data() + c.offset, pcm.size(), bytes);
        ASSERT_TRUE(buffer) << c.name;
        // The keeper is dropped during creation, not when the buffer is released.
        EXPECT_EQ(bytes.use_count(), 1) << c.name;
        // Wiping the source proves the copy: a buffer still reading these bytes would give -32768
        // for the 8-bit case and 0 for the other.
        std::fill(bytes->begin(), bytes->end(), 0);
        buffer.Play(false);
        auto out = MixFrames(*mixer, 1);
        EXPECT_EQ(out[0], c.bits == 8 ? (200 - 128) * 256 : 700) << c.name;
    }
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
    // A stopped voice adds nothing and does not advance, so the next Play resumes at frame 7 with
    // 700.
    auto out = MixFrames(*mixer, 3);
    EXPECT_EQ(out[0], 0);
    b.Play(true);
    out = MixFrames(*mixer, 1);
    EXPECT_EQ(out[0], 700);
    // Moves the cursor while the voice is playing. Without it the next sample would be frame 8,
    // worth 800.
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
    // The true sum is 60000. It has to be held at the limit, because wrapping to 16 bits would
    // turn it into -5536.
    EXPECT_EQ(MixFrames(*mixer, 4)[0], 32767);
    // Both voices still have 12 frames to play, which would cancel the negative pair below to
    // zero.
    a.Stop();
    b.Stop();

    SoundBuffer c = MakeMono16(*mixer, std::vector<int>(16, -30000));
    SoundBuffer d = c.Duplicate();
    c.Play(false);
    d.Play(false);
    EXPECT_EQ(MixFrames(*mixer, 4)[1], -32768);
}

// The same byte layout as Pcm16, for the 16-bit samples the tone helpers produce.
std::vector<std::uint8_t> Bytes(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples) {
        auto v = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return bytes;
}

// A second of a 1 kHz sine at 10000 at 22050 Hz, the effects' rate: it
// loops without a seam.
SoundBuffer MakeTone(Mixer& mixer, int channels)
{
    std::vector<std::int16_t> samples = tone::Sine(1000.0, 22050.0, 22050, 10000.0, channels);
    if (channels == 2)
        for (std::size_t f = 0; f < 22050; ++f)
            samples[2 * f + 1] = 0; // the right side silent
    auto bytes = Bytes(samples);
    return mixer.CreateBuffer(Format(channels, 16, 22050), bytes.data(), bytes.size());
}

// Volume and pan are in hundredths of a decibel and add up on the side the pan lowers. With -600
// and -2000 the left is 6 dB down, 5011.9, and the right 26 dB down, 501.2.
struct EffectRow {
    int channels;
    std::int32_t volume;
    std::int32_t pan;
    double left;  // expected 1 kHz amplitudes
    double right;
};

TEST(MixerConversionTest, EffectsReachTheOutputRateAtTheirLevelWithoutImages)
{
    // 22050 Hz effects on a 48000 Hz device: a by-hand interpolation leaves
    // the image of a 1 kHz tone at 21050 Hz only about 27 dB down.
    const EffectRow rows[] = {
        {1, 0, 0, 10000.0, 10000.0},
        {1, -2000, 0, 1000.0, 1000.0},
        {1, 0, 10000, 0.0, 10000.0},
        {1, -600, -2000, 5011.9, 501.2},
        {2, 0, 0, 10000.0, 0.0},
    };
    for (const EffectRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.channels << " channels, volume " << row.volume << ", pan " << row.pan);
        auto mixer = std::make_shared<Mixer>(48000);
        SoundBuffer b = MakeTone(*mixer, row.channels);
        ASSERT_TRUE(b);
        b.SetVolume(row.volume);
        b.SetPan(row.pan);
        ASSERT_TRUE(b.Play(true));
        // Two seconds of output. Measuring starts half a second in, which keeps the start of the
        // sound out of the result.
        auto out = MixFrames(*mixer, 96000);
        const double expected[2] = {row.left, row.right};
        for (int side = 0; side < 2; ++side) {
            auto x = tone::Side(out, side, 24000, 48000); // one second: whole cycles
            // A silent side is judged by its absolute level, since a ratio to an expected zero has
            // no meaning.
            if (expected[side] == 0.0) {
                EXPECT_LT(tone::Rms(x), 1.0) << side;
                continue;
            }
            EXPECT_NEAR(tone::Db(tone::Amplitude(x, 1000.0, 48000.0) / expected[side]), 0.0, 0.2) << side;
            // A sine's RMS is its amplitude over the square root of two. Checking the whole
            // signal's RMS as well catches added noise or distortion at frequencies not probed
            // below.
            EXPECT_NEAR(tone::Db(tone::Rms(x) / (expected[side] / std::sqrt(2.0))), 0.0, 1.0) << side;
            // Images lie either side of multiples of the source rate: 22050 ∓ 1000 gives 21050 and
            // 23050. Those around 44100, at 43100 and 45100, fold at 48000 to 4900 and 2900.
            for (double image : {21050.0, 23050.0, 4900.0, 2900.0})
                EXPECT_LT(tone::Db(tone::Amplitude(x, image, 48000.0) / expected[side]), -60.0) << image;
        }
    }
}

// The image of 9500 Hz lies at 22050 - 9500 = 12550 Hz. A 22250 Hz output reaches only 11125 Hz,
// so there it folds to 22250 - 12550 = 9700 Hz, close beside the tone itself.
struct TopRow {
    int outputRate;
    double image; // where the image of 9.5 kHz lands at that rate
};

TEST(MixerConversionTest, EffectsKeepTheirTopOctaveTo10Kilohertz)
{
    // A 22050 Hz effect holds sound up to 11 kHz: a splash's hiss at 9.5 kHz
    // reaches the output within 1 dB, and its image stays out of the band.
    const TopRow rows[] = {{48000, 12550.0}, {44100, 12550.0}, {22250, 9700.0}};
    for (const TopRow& row : rows) {
        SCOPED_TRACE(row.outputRate);
        auto mixer = std::make_shared<Mixer>(row.outputRate);
        auto bytes = Bytes(tone::Sine(9500.0, 22050.0, 22050, 10000.0)); // a second: it loops seamlessly
        SoundBuffer b = mixer->CreateBuffer(Format(1, 16, 22050), bytes.data(), bytes.size());
        ASSERT_TRUE(b.Play(true));
        const auto rate = static_cast<std::size_t>(row.outputRate);
        auto out = MixFrames(*mixer, 2 * rate);
        auto x = tone::Side(out, 0, rate / 2, rate); // one second: whole cycles
        EXPECT_NEAR(tone::Db(tone::Amplitude(x, 9500.0, row.outputRate) / 10000.0), 0.0, 1.0);
        EXPECT_LT(tone::Db(tone::Amplitude(x, row.image, row.outputRate) / 10000.0), -60.0);
    }
}

TEST(MixerConversionTest, AnEffectOnAConvertedBusSoundsWithinNineMilliseconds)
{
    // Whenever it starts against the converter's blocks, a click played on a
    // 22050 Hz bus peaks within 9 ms of where a click at the output rate would.
    for (int rate : {48000, 44100}) {
        for (std::size_t before = 0; before < 2400; before += 150) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, " << before << " frames before");
            auto mixer = std::make_shared<Mixer>(rate);
            std::vector<int> click(2205, 0);
            click[0] = 20000;
            SoundBuffer b = MakeMono16(*mixer, click, 22050);
            ASSERT_TRUE(b);
            MixFrames(*mixer, 1024);
            // Shifts the start of the click in steps of 150 frames, from 0 to 2250, so the delay
            // is checked at sixteen different offsets.
            MixFrames(*mixer, before);
            ASSERT_TRUE(b.Play(false));
            auto out = MixFrames(*mixer, 2048);
            // The strict comparison keeps the first of equally loud frames.
            std::size_t peak = 0;
            for (std::size_t f = 0; f < 2048; ++f)
                if (std::abs(out[2 * f]) > std::abs(out[2 * peak]))
                    peak = f;
            // Must be checked along with the delay: silent output would leave the peak at frame 0
            // and pass the time limit.
            EXPECT_GT(std::abs(out[2 * peak]), 4000);
            // 9 ms is 432 frames at 48000 Hz and 396 whole frames at 44100 Hz.
            EXPECT_LE(static_cast<double>(peak) / rate, 0.009);
        }
    }
}

TEST(MixerConversionTest, AFrequencyChangeRepitchesTheVoiceAndZeroRestoresIt)
{
    auto mixer = std::make_shared<Mixer>(48000);
    SoundBuffer b = MakeTone(*mixer, 1);
    ASSERT_TRUE(b.Play(true));
    // The tone is 1 kHz at 22050 Hz, so playing it at 44100 doubles the pitch and at 11025 halves
    // it. Zero selects the rate the buffer was created with.
    const std::pair<std::uint32_t, double> rows[] = {{44100, 2000.0}, {11025, 500.0}, {0, 1000.0}};
    for (const auto& [hz, pitch] : rows) {
        SCOPED_TRACE(hz);
        b.SetFrequency(hz);
        EXPECT_EQ(b.GetFrequency(), hz ? hz : 22050u);
        // The voice keeps playing from row to row. Skipping the first 24000 frames keeps the
        // changeover from the previous pitch out of the measurement.
        auto out = MixFrames(*mixer, 72000);
        auto x = tone::Side(out, 0, 24000, 48000);
        EXPECT_NEAR(tone::Db(tone::Amplitude(x, pitch, 48000.0) / 10000.0), 0.0, 0.5);
        for (double other : {500.0, 1000.0, 2000.0}) {
            if (other != pitch) {
                EXPECT_LT(tone::Db(tone::Amplitude(x, other, 48000.0) / 10000.0), -60.0) << other;
            }
        }
    }
    b.SetFrequency(1); // held to the lowest frequency
    EXPECT_EQ(b.GetFrequency(), Mixer::MinFrequency);
    b.SetFrequency(300000);
    EXPECT_EQ(b.GetFrequency(), Mixer::MaxFrequency);
}

TEST(MixerConversionTest, AtTheOutputRateAVoiceIsCopiedSampleForSample)
{
    auto mixer = std::make_shared<Mixer>(kRate);
    SoundBuffer b = MakeMono16(*mixer, {0, 1000, 2000, 3000});
    b.Play(false);
    // With equal rates there is no delay and no filter tail: the four samples come first and
    // silence follows at once.
    auto out = MixFrames(*mixer, 6);
    std::vector<int> expected = {0, 1000, 2000, 3000, 0, 0};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(out[2 * f], expected[static_cast<std::size_t>(f)]) << f;
    EXPECT_FALSE(b.IsPlaying());
}

TEST(MixerConversionTest, MoreRatesThanBusesKeepTheFrequencyTheyHad)
{
    auto mixer = std::make_shared<Mixer>(kRate);
    std::vector<SoundBuffer> held;
    for (int i = 0; i < Mixer::MaxBuses; ++i) {
        // A different rate for each buffer, so each needs a bus of its own and the loop uses them
        // all up.
        held.push_back(MakeMono16(*mixer, std::vector<int>(8, 100), 10000 + 1000 * i));
        ASSERT_TRUE(held.back()) << i;
    }
    EXPECT_FALSE(MakeMono16(*mixer, std::vector<int>(8, 100), 30000)); // a ninth rate
    // Refused although this buffer is alone on its bus: a free bus must exist before the old one
    // is given up, and on failure the old frequency stays.
    held[0].SetFrequency(31000);
    EXPECT_EQ(held[0].GetFrequency(), 10000u);
    held[1].Release(); // its bus is free again
    held[0].SetFrequency(31000);
    EXPECT_EQ(held[0].GetFrequency(), 31000u);
    // Works only because held[0] moved to 31000 and left the 10000 Hz bus empty.
    EXPECT_TRUE(MakeMono16(*mixer, std::vector<int>(8, 100), 10000)); // the bus it left
}

struct SongRow {
    std::uint32_t songRate;
    int outputRate;
    std::vector<double> tones;   // each at 8000
    std::vector<double> aliases; // where nothing may be heard
};

TEST(MixerConversionTest, ASongKeepsItsLevelAndLeavesNoAliases)
{
    // A 44.1 kHz song cut down without a low-pass filter folds its top
    // octave into the band: a 16 kHz tone comes back at 6250 Hz at 22250 Hz.
    const SongRow rows[] = {
        {44100, 22250, {1000.0, 16000.0}, {6250.0}},
        {44100, 48000, {1000.0}, {4900.0, 3100.0}},
        {22050, 48000, {1000.0, 9000.0}, {21050.0, 23050.0, 13050.0}},
    };
    for (const SongRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.songRate << " Hz to " << row.outputRate << " Hz");
        auto mixer = std::make_shared<Mixer>(row.outputRate);
        // Two seconds of song, with a ring large enough to take it in one write. Only a second and
        // a half is mixed, so no underrun may be counted.
        const std::size_t frames = 2 * row.songRate;
        ASSERT_TRUE(mixer->StreamOpen(row.songRate, frames));
        std::vector<std::int16_t> song(2 * frames, 0);
        // Tones are added together. Two at 8000 peak at 16000 at most, well inside 16 bits.
        for (double hz : row.tones) {
            auto t = tone::Sine(hz, row.songRate, frames, 8000.0, 2);
            for (std::size_t i = 0; i < song.size(); ++i)
                song[i] = static_cast<std::int16_t>(song[i] + t[i]);
        }
        ASSERT_EQ(mixer->StreamWrite(song.data(), frames), frames);
        mixer->StreamPlay(true);
        const auto rate = static_cast<std::size_t>(row.outputRate);
        auto out = MixFrames(*mixer, rate * 3 / 2);
        auto x = tone::Side(out, 1, rate / 4, rate); // one second
        EXPECT_NEAR(tone::Db(tone::Amplitude(x, 1000.0, row.outputRate) / 8000.0), 0.0, 0.2);
        // With several tones the RMS holds more than the 1 kHz part, so this check suits
        // single-tone rows only.
        if (row.tones.size() == 1) {
            EXPECT_NEAR(tone::Db(tone::Rms(x) / (8000.0 / std::sqrt(2.0))), 0.0, 1.0);
        }
        // These follow from the rates: 16000 Hz folds at 22250 Hz to 6250, and 9000 Hz in a 22050
        // Hz song has its image at 13050.
        for (double alias : row.aliases)
            EXPECT_LT(tone::Db(tone::Amplitude(x, alias, row.outputRate) / 8000.0), -60.0) << alias;
        EXPECT_EQ(mixer->StreamUnderruns(), 0u);
    }
}

struct RateChangeRow {
    std::uint32_t first;
    std::uint32_t second;
    int tolerance; // frames either side of the edge
};

TEST(MixerConversionTest, ARateChangeInsideASongLeavesTheQueuedFramesTheirRate)
{
    // A tenth of a second at each rate: on a 22250 Hz mixer each lasts 2225
    // frames, whatever the rates.
    const RateChangeRow rows[] = {{22250, 44500, 0}, {22050, 44100, 24}, {44100, 22250, 24}};
    for (const RateChangeRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.first << " Hz then " << row.second << " Hz");
        auto mixer = std::make_shared<Mixer>(kRate);
        ASSERT_TRUE(mixer->StreamOpen(row.first, 20000));
        // The sign tells the halves apart: positive frames were queued at the first rate, negative
        // ones at the second.
        std::vector<std::int16_t> high(2 * (row.first / 10), 1000), low(2 * (row.second / 10), -1000);
        ASSERT_EQ(mixer->StreamWrite(high.data(), row.first / 10), row.first / 10);
        // Applies to frames written from here on. If it also sped up the 2205 frames queued at
        // 22050 Hz, they would end near frame 1112 instead of 2225.
        ASSERT_TRUE(mixer->StreamSetRate(row.second));
        EXPECT_FALSE(mixer->StreamSetRate(row.first)); // one change at a time
        ASSERT_EQ(mixer->StreamWrite(low.data(), row.second / 10), row.second / 10);
        mixer->StreamPlay(true);
        auto out = MixFrames(*mixer, 6000);
        int edge = -1, last = -1;
        // Finds the first negative frame and the last loud one, which should be 2225 and 4449. The
        // search starts at 100 to pass over the song's first frames.
        for (int f = 100; f < 6000; ++f) {
            if (edge < 0 && out[2 * static_cast<std::size_t>(f)] < 0)
                edge = f;
            if (std::abs(out[2 * static_cast<std::size_t>(f)]) > 500)
                last = f;
        }
        EXPECT_NEAR(edge, 2225, row.tolerance);
        EXPECT_NEAR(last, 2 * 2225 - 1, row.tolerance);
        EXPECT_NEAR(out[2 * 1000], 1000, row.tolerance == 0 ? 0 : 15);
        // Accepted now because playback has passed the point where the rate changed.
        EXPECT_TRUE(mixer->StreamSetRate(row.first)); // the change is through
    }
}

TEST_F(MixerTest, RefusesFormatsItCannotPlay)
{
    std::vector<std::uint8_t> bytes(64, 0);
    WaveFormat adpcm = Format(1, 4);
    // Tag 2 marks ADPCM in WAVE files, a compressed format and not plain PCM.
    adpcm.formatTag = 2;
    EXPECT_FALSE(mixer->CreateBuffer(adpcm, bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(1, 24), bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(3, 16), bytes.data(), bytes.size()));
    EXPECT_FALSE(mixer->CreateBuffer(Format(1, 16, 0), bytes.data(), bytes.size()));
    // A stereo 16-bit frame takes four bytes, so three bytes hold nothing to play.
    EXPECT_FALSE(mixer->CreateBuffer(Format(2, 16), bytes.data(), 3)); // no whole frame
    // A refused buffer must not leave an entry behind.
    EXPECT_EQ(mixer->BufferCount(), 0);
}

TEST_F(MixerTest, ReleasedHandlesAreDead)
{
    SoundBuffer a = MakeMono16(*mixer, std::vector<int>(8, 1));
    // Moving hands the buffer over and leaves the source handle empty. Calls on an empty or
    // released handle report failure through their result.
    SoundBuffer b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    b.Release();
    EXPECT_FALSE(b.Play(true));
    EXPECT_FALSE(b.Duplicate());
}

TEST_F(MixerTest, VoiceCapacityIsFixed)
{
    // The second argument is the number of voices. Each buffer or duplicate takes one even when it
    // is not playing, so the original and two duplicates fill this mixer.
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
    // Drops the fixture's own reference, leaving the buffer's as the one that keeps the mixer in
    // being.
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
    // A write that does not fit is cut short and returns the number of frames taken, so the caller
    // has to offer the rest again.
    EXPECT_EQ(mixer->StreamWrite(frames.data(), 10), 8u); // ring holds 8
    EXPECT_EQ(mixer->StreamSpace(), 0u);
    // A paused stream gives silence without using up frames, which is why playback below still
    // begins with 100.
    auto out = MixFrames(*mixer, 2);
    EXPECT_EQ(out[0], 0); // paused
    mixer->StreamPlay(true);
    out = MixFrames(*mixer, 3);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], -100);
    EXPECT_EQ(out[4], 300);
    EXPECT_EQ(mixer->StreamQueued(), 5u);
    // Offset 16 is frame 8, the first one the full ring turned away, so 900 and 1000 follow 800 in
    // order.
    EXPECT_EQ(mixer->StreamWrite(frames.data() + 16, 2), 2u); // wraps round the ring
    mixer->StreamSetGain(0.5f);
    // Seven frames are queued, five from before and two new, so the last two of the nine find the
    // ring empty. The first is 400 at half gain.
    out = MixFrames(*mixer, 9);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[2 * 4], 400);   // 800 halved
    EXPECT_EQ(out[2 * 5], 450);   // 900
    EXPECT_EQ(out[2 * 6], 500);   // 1000
    EXPECT_EQ(out[2 * 7], 0);     // underrun: silence
    EXPECT_EQ(out[2 * 8 + 1], 0);
    // Counts missing frames, not mixes that ran short. Running dry does not stop the stream, so
    // later writes would be heard without another StreamPlay.
    EXPECT_EQ(mixer->StreamUnderruns(), 2u);
    EXPECT_TRUE(mixer->StreamIsPlaying());
    mixer->StreamClose();
    EXPECT_FALSE(mixer->StreamIsOpen());
    EXPECT_EQ(mixer->StreamWrite(frames.data(), 1), 0u);
}

} // namespace
