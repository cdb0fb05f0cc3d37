#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A clock that moves only when told to: by the test (the frame's work) and
// by the sleeper (the wait, plus the oversleep a real sleep has).
double g_now = 0.0;
double g_oversleep = 0.0;
std::vector<double> g_sleeps;

double FakeClock()
{
    return g_now;
}

void FakeSleep(double seconds)
{
    g_sleeps.push_back(seconds);
    g_now += seconds + g_oversleep;
}

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 10.0;
        g_oversleep = 0.0;
        g_sleeps.clear();
        pacer.SetClock(&FakeClock);
        pacer.SetSleeper(&FakeSleep);
        pacer.SetRefreshRate(64); // a period of 1/64 s: exact in binary
    }

    // One frame whose drawing and swap took that long.
    double Frame(double work)
    {
        g_now += work;
        return pacer.FrameDone();
    }

    FramePacer pacer;
    const double period = 1.0 / 64.0;
};
} // namespace

TEST_F(FramePacerTest, UnknownRefreshRatesGiveSixtyHertz)
{
    struct Row {
        int reported, taken;
    };
    const Row rows[] = {{0, 60}, {-1, 60}, {60, 60}, {75, 75}, {144, 144}, {1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reported);
        FramePacer fresh;
        fresh.SetRefreshRate(r.reported);
        EXPECT_EQ(fresh.GetRefreshRate(), r.taken);
        EXPECT_DOUBLE_EQ(fresh.GetPeriod(), 1.0 / r.taken);
    }
    EXPECT_EQ(FramePacer().GetRefreshRate(), 60);
}

// Frames drawn in a quarter of a period wait out the rest of it. The due
// times step by whole periods from the first frame, whatever the sleep
// overshoots by, so a hundred frames take a hundred periods exactly.
TEST_F(FramePacerTest, EarlyFramesWaitUntilDueTimesCarriedForwardWithoutDrift)
{
    g_oversleep = 0.001;
    EXPECT_EQ(Frame(0.0), 0.0); // the first frame starts the sequence
    const double start = g_now;
    EXPECT_EQ(pacer.GetDueTime(), start + period);
    for (int k = 1; k <= 100; ++k) {
        SCOPED_TRACE(k);
        const double due = start + k * period;
        const double before = g_now + period / 4;
        const double waited = Frame(period / 4);
        // The wait ends at the due time (the sleeper overshoots it by 1 ms).
        EXPECT_NEAR(waited, due - before, 1e-9);
        EXPECT_NEAR(g_now, due + g_oversleep, 1e-9);
        EXPECT_NEAR(pacer.GetDueTime(), due + period, 1e-9);
    }
    ASSERT_EQ(g_sleeps.size(), 100u);
    EXPECT_NEAR(g_now - start, 100 * period + g_oversleep, 1e-9);
}

// A frame that ran late waits nothing, and the due times start again from
// it: the frames after it are held to whole periods again, not rushed
// through to make up the time it lost.
TEST_F(FramePacerTest, ALateFrameResetsTheDueTimeSoNoFramesAreCaughtUp)
{
    Frame(0.0);
    Frame(0.002);
    Frame(0.002);
    g_sleeps.clear();
    const double lateEnd = g_now + 3.5 * period;
    EXPECT_EQ(Frame(3.5 * period), 0.0);
    EXPECT_TRUE(g_sleeps.empty());
    EXPECT_EQ(pacer.GetDueTime(), lateEnd + period);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Frame(0.002), period - 0.002, 1e-9);
        EXPECT_NEAR(g_now, lateEnd + k * period, 1e-9);
    }
}

// A swap that waited for the display itself (vertical sync) returns about a
// period after the last one: no frame is held any further, also when the
// display runs a little faster than the whole hertz it reports, or its
// swaps come back unevenly.
TEST_F(FramePacerTest, ASwapThatAlreadyWaitedAboutAPeriodAddsNoWait)
{
    const std::vector<std::vector<double>> displays = {
        {1.0},        // exactly the reported refresh
        {0.985},      // 60.9 Hz reported as 60
        {1.02},       // a little slower
        {0.93, 1.07}, // uneven returns
        {0.91, 1.0, 1.09, 2.0}, // and a missed refresh now and then
    };
    for (const auto& intervals : displays) {
        SCOPED_TRACE(intervals[0]);
        pacer.Reset();
        g_sleeps.clear();
        Frame(0.0);
        for (int k = 0; k < 120; ++k)
            Frame(intervals[static_cast<std::size_t>(k) % intervals.size()] * period);
        EXPECT_TRUE(g_sleeps.empty()) << g_sleeps.size() << " waits";
    }
}

// A frame drawn in most of a period is as good as on time: it is not held
// for the last sliver, and the next frame's due time counts from it.
TEST_F(FramePacerTest, AFrameThatTookMostOfAPeriodIsNotHeld)
{
    Frame(0.0);
    const double end = g_now + 0.95 * period;
    EXPECT_EQ(Frame(0.95 * period), 0.0);
    EXPECT_EQ(pacer.GetDueTime(), end + period);
    EXPECT_NEAR(Frame(0.5 * period), 0.5 * period, 1e-12);
}

// A clock that stepped back leaves a due time far ahead: the frame waits at
// most one period, not the whole step.
TEST_F(FramePacerTest, ADueTimeFarAheadWaitsAtMostOnePeriod)
{
    Frame(0.0);
    g_now -= 5.0;
    EXPECT_DOUBLE_EQ(Frame(0.0), period);
    EXPECT_NEAR(pacer.GetDueTime(), g_now + period, 1e-12);
    EXPECT_NEAR(Frame(0.001), period - 0.001, 1e-12);
}

// A new refresh rate, or a reset, starts the sequence again from the next
// frame, which waits nothing; the periods after it are the new rate's.
TEST_F(FramePacerTest, ANewRefreshRateStartsTheSequenceAgain)
{
    Frame(0.0);
    Frame(0.001);
    pacer.SetRefreshRate(32);
    g_sleeps.clear();
    EXPECT_EQ(Frame(0.001), 0.0);
    EXPECT_NEAR(Frame(0.001), 1.0 / 32 - 0.001, 1e-12);
    pacer.Reset();
    EXPECT_EQ(Frame(0.001), 0.0);
    EXPECT_EQ(g_sleeps.size(), 1u);
}
