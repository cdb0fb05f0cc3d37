#pragma once
// The frame timer every timed object reads.
//
// Fixed-step mode (0, the game): the current time advances by exactly 0.01 s
// per update, so a step is the same on every machine and a recorded level
// replays identically. Real-time mode (1, the menus): the current time follows
// the clock and a running average of the last four frame times gives the
// frame step. GetTime reads the clock itself, whatever the mode.
//
// The clock is replaceable: tests install a function returning seconds.
class VideoTimer {
public:
    static constexpr int FixedStep = 0;
    static constexpr int RealTime = 1;
    static constexpr double StepTime = 0.01;
    static constexpr double StallTime = 0.1;
    // In fixed-step mode the current time is a sum of 0.01 s steps, so it
    // lands a hair above or below a time a whole number of steps ahead; a
    // comparison with such a time allows this much.
    static constexpr double SumTolerance = 1e-9;

    // Seconds on some monotonic scale.
    using ClockFunction = double (*)();
    // nullptr restores the steady clock.
    static void SetClock(ClockFunction clock);
    static double SteadyClock();

    VideoTimer();
    VideoTimer(const VideoTimer&) = default;
    // Copies every field except the mode, which this timer keeps.
    VideoTimer& operator=(const VideoTimer& other);

    // 0: time 0, frame times 0.01 s. 1: time = GetTime now, frame times 1/30 s.
    // Any other value only stores the mode.
    void Init(int mode);
    void Update();

    double GetCurrentTime() const { return m_currentTime; }
    double GetFrameTime() const { return m_mode == FixedStep ? StepTime : m_averageFrameTime; }
    int GetMode() const { return m_mode; }
    // The clock now, in seconds.
    static double GetTime();

private:
    void SetFrameTimes(double frameTime);

    int m_mode = FixedStep;
    double m_averageFrameTime = 0.0;
    double m_frameTimes[4] = {}; // oldest first
    double m_currentTime = 0.0;

    static ClockFunction s_clock;
};
