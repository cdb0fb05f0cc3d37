#pragma once
// Holds the frame rate to the display's refresh where presenting a frame does
// not wait for the display (no vertical sync: a virtual X server, a software
// renderer, some drivers). Without it every loop of the game would draw as
// fast as the processor allows, several cores' worth, for a picture the
// display shows only at its own rate.
//
// Called once a frame after the buffer swap. Each frame has a due time one
// refresh period after the last one's; a frame that is early is held until
// its due time, and the next due time is carried forward from that one, not
// from the moment the wait ended, so the rate does not drift with the sleep's
// overshoot. A frame that is late, or that already took about a whole period
// since the last one ended (the swap waited for the display, or drawing was
// that slow), waits no more, and the due times start again from it: late
// frames are never caught up with a burst of short ones.
//
// The clock and the sleep are replaceable, so tests can run the arithmetic
// on a clock of their own.
class FramePacer {
public:
    // The refresh taken when the display does not tell its own.
    static constexpr int DefaultRefreshRate = 60;
    // A frame that already lasted this share of a period since the last one
    // ended waits no more: the swap was held by the display. A display whose
    // refresh is reported in whole hertz runs up to a hertz off it, and its
    // swaps return with some jitter, hence the margin.
    static constexpr double WaitedShare = 0.9;

    // Seconds on some monotonic scale.
    using ClockFunction = double (*)();
    // Sleeps about that many seconds (more is allowed, less is not).
    using SleepFunction = void (*)(double seconds);

    static void SteadySleep(double seconds);

    FramePacer();

    // nullptr restores the steady clock and the real sleep.
    void SetClock(ClockFunction clock);
    void SetSleeper(SleepFunction sleeper);

    // The display's refresh in hertz; 0 or less (unknown) gives 60. Starts
    // the due times again.
    void SetRefreshRate(int hertz);
    int GetRefreshRate() const { return m_refreshRate; }
    double GetPeriod() const { return m_period; }

    // Forgets the due time: the next frame starts a new sequence.
    void Reset() { m_started = false; }

    // A frame has been presented: waits out the rest of its period when it
    // is early. Returns the seconds it asked to sleep (0 when none).
    double FrameDone();

    // The due time of the next frame, on the pacer's clock (valid once a
    // frame has been done).
    double GetDueTime() const { return m_dueTime; }

private:
    ClockFunction m_clock;
    SleepFunction m_sleep;
    int m_refreshRate = DefaultRefreshRate;
    double m_period = 1.0 / DefaultRefreshRate;
    double m_dueTime = 0.0;
    double m_lastFrameEnd = 0.0;
    bool m_started = false;
};
