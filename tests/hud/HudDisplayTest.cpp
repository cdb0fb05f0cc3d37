// The head-up display on a small speech set of known clip lengths and the
// fixed-step game clock: which requests are accepted and when the lines
// start, the replies, the idle chatter, and what each state draws.
#include "hud/HudDisplay.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
#include "media/MediaTestSupport.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "media/WaveBytes.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/DrawRecorder.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/SpriteDrawRecorder.h"
#include "support/TempDir.h"
#include "world/player/MissileList.h"

#include "world/boss/Boss.h"
#include "world/boss/TimeSifter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
// One clip per speech type, except four for the idle chatter (type 19).
constexpr std::array<std::int16_t, 22> kSizes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                 1, 1, 1, 1, 1, 1, 1, 1, 4, 1, 1};
// The sum of kSizes, 21 types of one clip and one of four. The two must be changed together.
constexpr int kClipCount = 25;

// Seconds of each clip in list order: 1.0 s, but the happy level-start
// line (type 5) runs 4 s, the Baron's type 18 runs 1.5 s and the four
// chatter clips 1.0, 1.5, 2.0 and 2.5 s.
double ClipSeconds(int clip)
{
    // Up to type 18 each type has one clip, so clip number and type are the same. Type 19 takes
    // clips 19 to 22, and the types after it are shifted by three.
    if (clip == 5)
        return 4.0;
    if (clip == 18)
        return 1.5;
    // For example, clip 21 lasts 1.0 + 0.5 * 2 = 2.0 s. No two of the four are equally long, so a
    // duration tells which one was picked.
    if (clip >= 19 && clip <= 22)
        return 1.0 + 0.5 * (clip - 19);
    return 1.0;
}

void WriteClips()
{
    using namespace wavebytes;
    std::filesystem::create_directory("sounds");
    for (int i = 0; i < kClipCount; ++i) {
        // At 8 bits and one channel a sample is one byte, so the byte count is seconds times rate.
        // 128 is the midpoint of unsigned 8-bit sound, which is silence.
        const std::vector<std::uint8_t> pcm(static_cast<std::size_t>(ClipSeconds(i) * kRate), 128);
        // Files are numbered from 2000 without a gap, the base that SetUp hands to the speech
        // list.
        WriteBytes("sounds/snd ." + std::to_string(2000 + i) + ".dat", Riff({Fmt(1, 1, kRate, 8), Data(pcm)}));
    }
}

// Every cell is 64 x 64 whatever the grid, so each image has a half size of 32. The face position
// expected in the drawing test depends on that.
void WriteImage(int number, std::uint32_t across, std::uint32_t down)
{
    mediatest::SheetSpec spec;
    spec.width = 64 * across;
    spec.height = 64 * down;
    spec.across = across;
    spec.down = down;
    mediatest::WriteSprite(number, mediatest::SpriteBytes(spec));
}

// Builds a complete display for each test: silent clips and small sprite sheets on disk, the
// speech list, the images, a fixed-step clock and a known random seed. Tests move time only
// through the step helpers, so results don't depend on the speed of the machine.
class HudDisplayTest : public ::testing::Test {
protected:
    // The first member is destroyed last, so the saved state outlives everything the tests use.
    SavedPlatformState platform; // the seed and view these tests move
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        ASSERT_TRUE(g_DirectSound.InitWithoutDevice(22250));
        WriteClips();
        // The clips have to be written by now, and kSizes divides them in list order among the 22
        // types.
        ASSERT_NE(speech.NewCategorizedSoundList(kClipCount, 2000, 22, kSizes.data(), &ear), SoundEffects::NoList);
        std::filesystem::create_directory("Graphics");
        WriteImage(26400, 1, 1);
        // The four mood sheets have 2 x 2 cells, since Jen's talking face picks a frame from them
        // by mouth step.
        for (int n = 26401; n <= 26404; ++n)
            WriteImage(n, 2, 2);
        WriteImage(26405, 2, 1);
        for (int n = 26406; n <= 26412; ++n)
            WriteImage(n, 1, 1);
        std::array<SpriteImage*, 13> images = {&background, &jenBase, &jenNormal, &jenHappy, &jenMad,
                                               &jenShocked, &lockOn,  &baronNormal[0], &baronNormal[1],
                                               &baronNormal[2], &baronMad[0], &baronMad[1], &baronMad[2]};
        // Paired with the images by position, so the two lists must keep the same order. The
        // background's 26406 comes first, ahead of the base's 26400.
        const std::array<int, 13> numbers = {26406, 26400, 26401, 26402, 26403, 26404, 26405,
                                             26407, 26408, 26409, 26410, 26411, 26412};
        for (std::size_t i = 0; i < images.size(); ++i)
            ASSERT_TRUE(images[i]->Initialize(static_cast<std::int16_t>(numbers[i]), gl.GetRenderer())) << numbers[i];
        // The seed has to be set before Init, because the display starts its own picks from the
        // shared seed there.
        Random::SetSharedSeed(777);
        timer.Init(VideoTimer::FixedStep);
        ASSERT_TRUE(Init(hud));
    }
    void TearDown() override
    {
        // The clips are let go by hand while the global sound object is still up. The speech
        // member itself is destroyed only after TearDown has ended.
        speech.ReleaseAll();
        g_DirectSound.Release();
    }

    // Also called in the middle of tests to start the same display afresh. It leaves the clock and
    // the seed alone, so a test that needs those restarted does it itself.
    bool Init(HudDisplay& display)
    {
        return display.Initialize(&general, &timer, &background, &jenBase, &jenNormal, &jenHappy, &jenMad,
                                  &jenShocked, &lockOn, baronNormal.data(), baronMad.data(), &missiles, 0, &speech,
                                  &boss, &sifter);
    }

    // One game step of the display.
    void Step()
    {
        // The clock moves first, so that the display sees the new time in the same step.
        timer.Update();
        hud.Update();
    }
    void StepFor(double seconds)
    {
        // Rounded rather than cut, since a quotient a hair below a whole number would otherwise
        // lose a step.
        const int steps = static_cast<int>(std::lround(seconds / VideoTimer::StepTime));
        for (int i = 0; i < steps; ++i)
            Step();
    }
    // Steps until the display is in a state, at most the given seconds.
    bool StepUntilState(int state, double seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / VideoTimer::StepTime)); ++i) {
            // Steps before it looks, so a display already in the wanted state still advances by at
            // least one step.
            Step();
            if (hud.GetState() == state)
                return true;
        }
        return false;
    }

    // A listener fixed at the origin, with just the two position getters the speech list is given.
    struct Ear {
        double GetX() const { return 0.0; }
        double GetY() const { return 0.0; }
    };

    TempDir dir;
    GlTestContext gl;
    Ear ear;
    General general;
    VideoTimer timer;
    SoundEffects speech;
    SpriteImage background, jenBase, jenNormal, jenHappy, jenMad, jenShocked, lockOn;
    // Handed to the display by address, like the other members here, so they are declared before
    // hud and outlive it.
    MissileList missiles; // never locked on here
    std::array<SpriteImage, 3> baronNormal, baronMad;
    // Never started: the player is in neither's range.
    Boss boss;
    TimeSifter sifter;
    HudDisplay hud;
};

// Each script runs on a fresh display from time 0: at a time (seconds after
// the previous row) a request with its expected answer, then the state it
// leaves. Rows without a request only step and check.
enum class Ask { Nothing, Say, SayWithReply };
struct Row {
    // Counted from the row before, not from the start of the script; 0.0 puts a request in the
    // same step as the previous one.
    double after;
    Ask ask;
    int type;
    // Used only by SayWithReply rows, as is replyDelay.
    int replyType;
    // Seconds from the request to the start of the line; the display is Queued meanwhile.
    double delay;
    // Seconds from the end of the first line's clip, not of its hold, to the start of the reply.
    double replyDelay;
    bool accepted;
    // The state right after the request, with no further step in between.
    int state;
    int speechType; // -1: not checked
};

struct Script {
    const char* name;
    std::vector<Row> rows;
};

std::vector<Script> Scripts()
{
    using H = HudDisplay;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Every ordered comparison with NaN is false, so a check for too large or too small a delay
    // doesn't catch it by itself.
    const double kNan = std::nan("");
    return {
        {"a delayed line is silent for its delay and blocks every other request",
         {{0.0, Ask::Say, 3, 0, 1.0, 0, true, H::Queued, 3},
          {0.0, Ask::Say, 4, 0, 0.0, 0, false, H::Queued, 3},
          {0.5, Ask::Say, 4, 0, 0.0, 0, false, H::Queued, 3},
          {0.0, Ask::SayWithReply, 17, 6, 0.0, 1.0, false, H::Queued, 3},
          {0.49, Ask::Nothing, 0, 0, 0, 0, false, H::Queued, 3},
          {0.02, Ask::Nothing, 0, 0, 0, 0, false, H::JenTalking, 3},
          {0.5, Ask::Say, 4, 0, 0.0, 0, false, H::JenTalking, 3},
          {0.0, Ask::SayWithReply, 17, 6, 0.0, 1.0, false, H::JenTalking, 3},
          // The clip ends (1 s), the face is held 0.5 s, then the 2-s gap.
          {0.52, Ask::Nothing, 0, 0, 0, 0, false, H::JenHolding, 3},
          {0.5, Ask::Nothing, 0, 0, 0, 0, false, H::Idle, -1},
          // The line ended at 2.0 s (or a step later).
          // A refused reply request does not leave the gap open behind it.
          {1.36, Ask::SayWithReply, 13, 12, 0.0, 1.0, false, H::Idle, -1},
          {0.0, Ask::Say, 4, 0, 0.0, 0, false, H::Idle, -1},       // 1.9 s after
          {0.13, Ask::Say, 4, 0, 0.0, 0, true, H::JenTalking, 4}}}, // 2.0 s after
        {"two requests in one step: the first speaks, the second is refused",
         {{0.0, Ask::Say, 9, 0, 0.0, 0, true, H::JenTalking, 9},
          {0.0, Ask::Say, 4, 0, 0.0, 0, false, H::JenTalking, 9}}},
        {"types the panel never speaks and endless delays are refused",
         {{0.0, Ask::Say, 13, 0, 0.0, 0, false, H::Idle, -1},
          {0.0, Ask::Say, 14, 0, 0.0, 0, false, H::Idle, -1},
          {0.0, Ask::Say, 22, 0, 0.0, 0, false, H::Idle, -1},
          {0.0, Ask::Say, -1, 0, 0.0, 0, false, H::Idle, -1},
          {0.0, Ask::Say, 5, 0, kInf, 0, false, H::Idle, -1},
          {0.0, Ask::Say, 5, 0, kNan, 0, false, H::Idle, -1},
          {0.0, Ask::SayWithReply, 18, 12, 0.0, kNan, false, H::Idle, -1},
          {0.0, Ask::Say, 5, 0, 0.0, 0, true, H::JenTalking, 5}}},
        {"the Baron's line within the gap, and the reply 1 s after his clip",
         {{0.0, Ask::Say, 9, 0, 0.0, 0, true, H::JenTalking, 9},
          {1.6, Ask::SayWithReply, 18, 12, 2.0, 1.0, true, H::Queued, 18},
          {1.99, Ask::Nothing, 0, 0, 0, 0, false, H::Queued, 18},
          {0.02, Ask::Nothing, 0, 0, 0, 0, false, H::BaronTalking, 18},
          {1.47, Ask::Nothing, 0, 0, 0, 0, false, H::BaronTalking, 18},
          {0.04, Ask::Nothing, 0, 0, 0, 0, false, H::BaronHolding, 18},
          {0.51, Ask::Nothing, 0, 0, 0, 0, false, H::Idle, -1},
          {0.45, Ask::Nothing, 0, 0, 0, 0, false, H::Idle, -1},
          {0.05, Ask::Nothing, 0, 0, 0, 0, false, H::JenTalking, 12}}},
        {"a reply sooner than the hold waits for the panel to fall idle",
         {{0.0, Ask::SayWithReply, 18, 12, 0.0, 0.2, true, H::BaronTalking, 18},
          {1.8, Ask::Nothing, 0, 0, 0, 0, false, H::BaronHolding, 18},
          {0.25, Ask::Nothing, 0, 0, 0, 0, false, H::JenTalking, 12}}},
    };
}

TEST_F(HudDisplayTest, RequestsAreAcceptedQueuedAndRefusedByTheRules)
{
    for (const Script& script : Scripts()) {
        // The clock goes back to 0 before Init, so no line, gap or pending reply of the last
        // script reaches into this one.
        timer.Init(VideoTimer::FixedStep);
        ASSERT_TRUE(Init(hud));
        int row = 0;
        for (const Row& r : script.rows) {
            ++row;
            StepFor(r.after);
            // Read after the steps and before the request, so that any difference seen below comes
            // from the request alone.
            const double lastEnd = hud.GetLastLineEndTime();
            const bool pending = hud.IsReplyPending();
            bool accepted = false;
            if (r.ask == Ask::Say)
                accepted = hud.Say(r.type, r.delay);
            else if (r.ask == Ask::SayWithReply)
                accepted = hud.SayWithReply(r.type, r.replyType, r.delay, r.replyDelay);
            // In a row without a request, accepted stays false and must not be taken for a
            // refusal.
            if (r.ask != Ask::Nothing) {
                EXPECT_EQ(accepted, r.accepted) << script.name << ", row " << row;
            }
            if (r.ask != Ask::Nothing && !accepted) {
                // A refusal changes nothing, the gap included.
                EXPECT_EQ(hud.GetLastLineEndTime(), lastEnd) << script.name << ", row " << row;
                EXPECT_EQ(hud.IsReplyPending(), pending) << script.name << ", row " << row;
            }
            EXPECT_EQ(hud.GetState(), r.state) << script.name << ", row " << row;
            if (r.speechType >= 0) {
                EXPECT_EQ(hud.GetSpeechType(), r.speechType) << script.name << ", row " << row;
            }
        }
    }
}

TEST_F(HudDisplayTest, NothingHappensBeforeASuccessfulInitialize)
{
    HudDisplay idle;
    // Sees what is drawn through the renderer, so an empty list means that Draw did nothing at
    // all.
    SpriteDrawRecorder draws(gl.GetRenderer());
    EXPECT_FALSE(idle.Say(5, 0.0));
    EXPECT_FALSE(idle.SayWithReply(18, 12, 0.0, 1.0));
    idle.Update();
    idle.Draw();
    EXPECT_TRUE(draws.Draws().empty());

    // One null among otherwise good arguments must leave the display as inert as one that was
    // never initialized.
    HudDisplay failed;
    EXPECT_FALSE(failed.Initialize(&general, &timer, &background, &jenBase, &jenNormal, &jenHappy, nullptr,
                                   &jenShocked, &lockOn, baronNormal.data(), baronMad.data(), &missiles, 0, &speech,
                                   &boss, &sifter));
    EXPECT_FALSE(failed.Say(5, 0.0));
    failed.Draw();
    EXPECT_TRUE(draws.Draws().empty());
}

TEST_F(HudDisplayTest, ANullCollaboratorIsNamedInTheLog)
{
    // Started before the four calls and read once after them. Each call passes a single null, so
    // each message found below belongs to one call.
    mediatest::LogCapture log;
    HudDisplay display;
    EXPECT_FALSE(display.Initialize(&general, &timer, &background, &jenBase, &jenNormal, &jenHappy, nullptr,
                                    &jenShocked, &lockOn, baronNormal.data(), baronMad.data(), &missiles, 0, &speech,
                                    &boss, &sifter));
    EXPECT_FALSE(display.Initialize(&general, &timer, &background, &jenBase, &jenNormal, &jenHappy, &jenMad,
                                    &jenShocked, &lockOn, baronNormal.data(), baronMad.data(), nullptr, 0, &speech,
                                    &boss, &sifter));
    EXPECT_FALSE(display.Initialize(&general, &timer, &background, &jenBase, &jenNormal, &jenHappy, &jenMad,
                                    &jenShocked, &lockOn, baronNormal.data(), baronMad.data(), &missiles, 0, nullptr,
                                    &boss, &sifter));
    EXPECT_FALSE(display.Initialize(&general, &timer, &background, &jenBase, &jenNormal, &jenHappy, &jenMad,
                                    &jenShocked, &lockOn, baronNormal.data(), baronMad.data(), &missiles, 0, &speech,
                                    &boss, nullptr));
    const std::string text = log.Text();
    EXPECT_NE(text.find("newJenMadImage was NULL so HudDisplay initialization failed!"), std::string::npos);
    EXPECT_NE(text.find("newMissileList was NULL so HudDisplay initialization failed!"), std::string::npos);
    EXPECT_NE(text.find("newSpeechEffects was NULL so HudDisplay initialization failed!"), std::string::npos);
    EXPECT_NE(text.find("newTimeSifterPointer was NULL so HudDisplay initialization failed!"), std::string::npos);
}

TEST_F(HudDisplayTest, IdleChatterComesFromThePanelsOwnGeneratorAfterAMinute)
{
    // Watches the shared generator for the whole run. Its count must still be 0 at the end, which
    // shows that neither the wait nor the choice of a taunt draws from there.
    DrawRecorder shared;
    int chatterStep = -1;
    // Goes on to step 10000 after the first taunt, so the check on the shared generator covers the
    // steps after it too.
    for (int step = 1; step <= 10000; ++step) {
        Step();
        // Only the first taunt is recorded; the test on chatterStep keeps later ones from
        // overwriting it.
        if (chatterStep < 0 && hud.GetState() == HudDisplay::BaronTalking) {
            chatterStep = step;
            EXPECT_EQ(hud.GetSpeechType(), Speech::Taunt);
            EXPECT_EQ(hud.GetMood(), HudDisplay::BaronNormal);
        }
    }
    EXPECT_EQ(shared.Count(), 0);
    // Also fails if no taunt came, as chatterStep is then still -1. An ASSERT, because the second
    // run is compared with this step.
    ASSERT_GT(chatterStep, 6000);
    EXPECT_LT(chatterStep, 6100);

    // The same level from the same seed: the same step.
    Random::SetSharedSeed(777);
    timer.Init(VideoTimer::FixedStep);
    ASSERT_TRUE(Init(hud));
    int again = -1;
    // 6200 steps reach past the latest step allowed above, so a run without a taunt ends with -1
    // and fails the comparison.
    for (int step = 1; step <= 6200 && again < 0; ++step) {
        Step();
        if (hud.GetState() == HudDisplay::BaronTalking)
            again = step;
    }
    EXPECT_EQ(again, chatterStep);
}

TEST_F(HudDisplayTest, ASecondLevelCountsItsSilenceFromItsOwnStart)
{
    // A 300-s first level; the next level's set-up runs on its clock, then
    // the level clock restarts.
    StepFor(300.0);
    // Init runs while the clock still reads about 300 s. BeginLevel has to come after the clock's
    // restart, so that the silence is counted from 0 and not from that old time.
    ASSERT_TRUE(Init(hud));
    timer.Init(VideoTimer::FixedStep);
    hud.BeginLevel();
    EXPECT_EQ(hud.GetIdleReferenceTime(), 0.0);
    // Just short of a minute there must be silence; the taunt then has to come in the 2 s that
    // follow, by 61.9 s.
    StepFor(59.9);
    EXPECT_EQ(hud.GetState(), HudDisplay::Idle);
    EXPECT_TRUE(StepUntilState(HudDisplay::BaronTalking, 2.0));
}

TEST_F(HudDisplayTest, NoChatterWhileAReplyIsPending)
{
    // The Baron's clip ends at 1.5 s, so the reply is due at 91.5 s. At 80 s the panel has been
    // silent for longer than the minute that otherwise brings a taunt.
    ASSERT_TRUE(hud.SayWithReply(18, 12, 0.0, 90.0));
    StepFor(80.0);
    EXPECT_EQ(hud.GetState(), HudDisplay::Idle);
    EXPECT_TRUE(hud.IsReplyPending());
    // 12 s more reach to 92 s, just past the reply's due time.
    EXPECT_TRUE(StepUntilState(HudDisplay::JenTalking, 12.0));
    EXPECT_EQ(hud.GetSpeechType(), 12);
    EXPECT_FALSE(hud.IsReplyPending());
}

TEST_F(HudDisplayTest, EveryInitializeRestartsTheClipPicksFromTheSharedSeed)
{
    // Four chatter clips of different lengths: the lengths picked tell the
    // picks apart.
    auto picks = [this] {
        std::vector<double> lengths;
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(StepUntilState(HudDisplay::Idle, 10.0));
            // Waits out the 2-s gap after a line, within which Say would be refused.
            StepFor(2.1);
            EXPECT_TRUE(hud.Say(Speech::Taunt, 0.0));
            lengths.push_back(hud.GetClipDuration());
        }
        return lengths;
    };
    Random::SetSharedSeed(4321);
    ASSERT_TRUE(Init(hud));
    const std::vector<double> first = picks();
    // If all six were alike, the equality at the end would prove nothing.
    EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 1u);
    // Other picks in between, then the same seed again.
    picks();
    timer.Init(VideoTimer::FixedStep);
    // The clock is restarted as well, so the second run repeats the first in both time and seed.
    // Init comes last because it is what takes up the seed.
    Random::SetSharedSeed(4321);
    ASSERT_TRUE(Init(hud));
    EXPECT_EQ(picks(), first);
}

TEST_F(HudDisplayTest, EachStateDrawsItsImagesAtTheFace)
{
    SpriteDrawRecorder recorder(gl.GetRenderer());
    // The face's centre is half an image, 32, and a margin of 16 in from the right edge of a 640 x
    // 480 screen: 592. Vertically there is no margin: 448.
    const double faceX = 640.0 - 32.0 - 16.0;
    const double faceY = 480.0 - 32.0;
    EXPECT_DOUBLE_EQ(hud.GetFaceX(), faceX);
    EXPECT_DOUBLE_EQ(hud.GetFaceY(), faceY);
    // The first Take throws away whatever was recorded earlier, so the second returns this one
    // Draw only.
    auto drawn = [&] {
        recorder.Take();
        hud.Draw();
        return recorder.Take();
    };

    std::vector<SpriteDrawRecorder::Draw> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].image, &background);
    EXPECT_EQ(d[0].x, faceX);
    EXPECT_EQ(d[0].y, faceY);

    // The delay of 0.5 s is there to catch the queued state, in which not even the background is
    // drawn.
    ASSERT_TRUE(hud.Say(5, 0.5));
    EXPECT_TRUE(drawn().empty()) << "queued";

    // Jen talks (type 5: happy, 4 s): the base, then the mood image at the
    // frame of the mouth step, every step following the mouth's rules.
    ASSERT_TRUE(StepUntilState(HudDisplay::JenTalking, 1.0));
    std::set<int> steps;
    int previous = -1;
    while (hud.GetState() == HudDisplay::JenTalking) {
        const int step = hud.GetJenMouthStep();
        // A step may last over several game steps, so only changes are checked, and the first one
        // seen has nothing to follow.
        if (previous >= 0 && step != previous) {
            // The steps allowed after each step: 0, 1, 2, 3 in turn, then either back to 0 or on
            // to 4, which leads to 1.
            static const std::array<std::set<int>, 5> kNext = {
                std::set<int>{1}, std::set<int>{2}, std::set<int>{3}, std::set<int>{0, 4}, std::set<int>{1}};
            EXPECT_TRUE(kNext[static_cast<std::size_t>(previous)].count(step)) << previous << " -> " << step;
        }
        previous = step;
        steps.insert(step);
        d = drawn();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].image, &jenBase);
        EXPECT_EQ(d[1].image, &jenHappy);
        EXPECT_EQ(d[1].frame, HudDisplay::kJenMouthFrames[static_cast<std::size_t>(step)]);
        EXPECT_EQ(d[1].x, faceX);
        EXPECT_EQ(d[1].y, faceY);
        Step();
    }
    // Step 4 comes only when the mouth takes that branch after step 3, so the line must be long
    // enough for several rounds.
    EXPECT_EQ(steps.size(), 5u) << "every mouth step in a 4-s line";

    ASSERT_EQ(hud.GetState(), HudDisplay::JenHolding);
    d = drawn();
    // While the face is held the base is left out, and the mood image stands alone at its first
    // frame.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].image, &jenHappy);
    EXPECT_EQ(d[0].frame, 0);

    // The Baron's mad set at images 0, 1, 2, 1 of his mouth steps.
    ASSERT_TRUE(StepUntilState(HudDisplay::Idle, 1.0));
    // This comes about 0.5 s after Jen's clip ended, inside the 2-s gap, and is still accepted:
    // the gap doesn't hold back the Baron's line with a reply.
    ASSERT_TRUE(hud.SayWithReply(18, 12, 0.0, 1.0));
    std::set<int> baronSteps;
    // With no delay he talks at once. If he didn't, the loop would not run and the count of steps
    // below would fail.
    while (hud.GetState() == HudDisplay::BaronTalking) {
        const int step = hud.GetBaronMouthStep();
        baronSteps.insert(step);
        d = drawn();
        ASSERT_EQ(d.size(), 1u);
        // Two look-ups: the mouth step gives an image number from 0 to 2, and that number picks
        // the sprite.
        EXPECT_EQ(d[0].image, &baronMad[static_cast<std::size_t>(HudDisplay::kBaronMouthImages[static_cast<std::size_t>(step)])]);
        Step();
    }
    EXPECT_EQ(baronSteps.size(), 4u);
    ASSERT_EQ(hud.GetState(), HudDisplay::BaronHolding);
    d = drawn();
    ASSERT_EQ(d.size(), 1u);
    // His held face is the first image of the same mad set, whichever mouth step he stopped on.
    EXPECT_EQ(d[0].image, &baronMad[0]);
}

} // namespace
