/*
 * Drives a timer with a hand-set clock to check its two modes: fixed steps of 0.01 s that ignore
 * the clock, and real time that follows it and smooths the frame length over four frames. A test
 * sets g_fakeNow, calls Init to take the starting time, then moves the clock and calls Update once
 * per frame. The clock function is shared by all timers, so it is put back after each test.
 */
#include "platform/VideoTimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {
double g_fakeNow = 0.0;
double FakeClock()
{
    return g_fakeNow;
}
} // namespace

class VideoTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_fakeNow = 0.0;
        VideoTimer::SetClock(&FakeClock);
    }
    void TearDown() override { VideoTimer::SetClock(nullptr); }

    // Built before SetUp installs the fake clock, so the real-time tests set g_fakeNow first and
    // then call Init.
    VideoTimer timer;
};

TEST_F(VideoTimerTest, FreshTimerIsInFixedStepsFromTimeZero)
{
    VideoTimer fresh;
    EXPECT_EQ(fresh.GetMode(), VideoTimer::FixedStep);
    EXPECT_EQ(fresh.GetCurrentTime(), 0.0);
    EXPECT_EQ(fresh.GetFrameTime(), 0.01);
}

TEST_F(VideoTimerTest, HundredFixedStepsMakeOneSecondWithoutReadingTheClock)
{
    g_fakeNow = 500.0;
    timer.Init(VideoTimer::FixedStep);
    EXPECT_EQ(timer.GetCurrentTime(), 0.0);
    for (int i = 0; i < 100; ++i) {
        g_fakeNow += 3.0; // the clock is irrelevant in fixed steps
        timer.Update();
    }
    // Adding 0.01 a hundred times collects rounding errors, so the sum is compared with a
    // tolerance.
    EXPECT_NEAR(timer.GetCurrentTime(), 1.0, 1e-12);
    EXPECT_EQ(timer.GetFrameTime(), 0.01);
}

TEST_F(VideoTimerTest, RealTimeFollowsTheClockAndAveragesTheLastFourFrames)
{
    g_fakeNow = 100.0;
    timer.Init(VideoTimer::RealTime);
    EXPECT_EQ(timer.GetCurrentTime(), 100.0);
    EXPECT_DOUBLE_EQ(timer.GetFrameTime(), 1.0 / 30.0);

    // Sums of these binary fractions are exact in a double, which allows the exact time comparison
    // below. The first frame has left the average by the end.
    const double frames[] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 64, 3.0 / 32};
    for (double frame : frames) {
        g_fakeNow += frame;
        timer.Update();
        EXPECT_EQ(timer.GetCurrentTime(), g_fakeNow);
    }
    // The last four: 1/32, 1/16, 1/64, 3/32 -> mean 13/256.
    EXPECT_NEAR(timer.GetFrameTime(), 13.0 / 256.0, 1e-15);
}

TEST_F(VideoTimerTest, StallCountsAsOneAverageFrame)
{
    g_fakeNow = 10.0;
    timer.Init(VideoTimer::RealTime);
    for (int i = 0; i < 4; ++i) {
        g_fakeNow += 1.0 / 32;
        timer.Update();
    }
    ASSERT_NEAR(timer.GetFrameTime(), 1.0 / 32, 1e-15);

    const double before = timer.GetCurrentTime();
    g_fakeNow += 2.0;
    timer.Update();
    // The time still jumps by the whole stall; only the average is shielded. It takes in 1/32
    // instead of 2.0 and so stays at 1/32.
    EXPECT_EQ(timer.GetCurrentTime(), before + 2.0);
    EXPECT_NEAR(timer.GetFrameTime(), 1.0 / 32, 1e-15);

    // A frame of 0.09375 s is not a stall: it enters the average.
    g_fakeNow += 0.09375;
    timer.Update();
    EXPECT_NEAR(timer.GetFrameTime(), (3.0 / 32 + 0.09375) / 4, 1e-15);
}

TEST_F(VideoTimerTest, AverageAboveALimitFallsBackToOneStep)
{
    // Four frames of one tenth, as a clock reading them would give: the
    // rounding puts the fourth average just above 0.1.
    g_fakeNow = 0.0;
    timer.Init(VideoTimer::RealTime);
    for (int i = 0; i < 3; ++i) {
        // The clock must be built up by repeated addition. Computing it as a multiple of 0.1 could
        // round differently and miss the limit.
        g_fakeNow = g_fakeNow + 0.1;
        timer.Update();
    }
    EXPECT_GT(timer.GetFrameTime(), 0.08);
    EXPECT_LE(timer.GetFrameTime(), 0.1);
    g_fakeNow = g_fakeNow + 0.1;
    timer.Update();
    EXPECT_EQ(timer.GetFrameTime(), 0.01);
    // The fallback replaces only the frame time; the current time keeps following the clock.
    EXPECT_EQ(timer.GetCurrentTime(), g_fakeNow);
}

TEST_F(VideoTimerTest, OtherModesOnlyStoreTheMode)
{
    timer.Init(VideoTimer::FixedStep);
    timer.Update();
    timer.Init(7);
    EXPECT_EQ(timer.GetMode(), 7);
    timer.Update();
    // The 0.01 comes from the one fixed step before the mode changed. Neither Init(7) nor the
    // Update after it touches the time or the average.
    EXPECT_EQ(timer.GetCurrentTime(), 0.01);
    EXPECT_EQ(timer.GetFrameTime(), 0.01);
}

TEST_F(VideoTimerTest, AssignmentKeepsTheTargetsMode)
{
    VideoTimer source;
    source.Init(VideoTimer::FixedStep);
    for (int i = 0; i < 5; ++i)
        source.Update();
    g_fakeNow = 40.0;
    timer.Init(VideoTimer::RealTime);
    timer = source;
    EXPECT_EQ(timer.GetMode(), VideoTimer::RealTime);
    // The time comes from the source, five steps or about 0.05, and replaces the 40.0 that Init
    // read from the clock.
    EXPECT_EQ(timer.GetCurrentTime(), source.GetCurrentTime());
    EXPECT_EQ(timer.GetFrameTime(), 0.01); // the copied average
}

// Without a clock of its own the timer reads the steady clock, in seconds:
// each reading lies between the steady clock's readings around it, and the
// readings never run backwards.
TEST(VideoTimerClockTest, TheDefaultClockIsTheSteadyClockInSeconds)
{
    using Seconds = std::chrono::duration<double>;
    auto steadySeconds = [] {
        return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    VideoTimer::SetClock(&FakeClock);
    // A value the steady clock would not give shows that the fake was in use, so the null below
    // really switches back to the default.
    g_fakeNow = -5.0;
    EXPECT_EQ(VideoTimer::GetTime(), -5.0);
    VideoTimer::SetClock(nullptr);

    double previous = VideoTimer::GetTime();
    for (int i = 0; i < 1000; ++i) {
        const double before = steadySeconds();
        const double now = VideoTimer::GetTime();
        const double after = steadySeconds();
        // Both sides convert to seconds in a double, which keeps their order, so no tolerance is
        // needed.
        ASSERT_LE(before, now) << i;
        ASSERT_LE(now, after) << i;
        ASSERT_GE(now, previous) << i;
        previous = now;
    }
    // The real-time mode starts from it too.
    VideoTimer timer;
    const double before = steadySeconds();
    timer.Init(VideoTimer::RealTime);
    const double after = steadySeconds();
    EXPECT_LE(before, timer.GetCurrentTime());
    EXPECT_LE(timer.GetCurrentTime(), after);
}
