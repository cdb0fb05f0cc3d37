/*
 * Keeps a current time and a moving average of the last four frame times, in seconds. Init picks
 * the mode, then Update runs once per frame: fixed steps add StepTime whatever the clock says,
 * real time reads the static clock that all timers share, and any other mode leaves the times
 * alone.
 */
#include "platform/VideoTimer.h"

#include <chrono>

VideoTimer::ClockFunction VideoTimer::s_clock = &VideoTimer::SteadyClock;

double VideoTimer::SteadyClock()
{
    using namespace std::chrono;
    const auto ticks = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(ticks) / 1e9;
}

// Replaces the clock for every timer; null brings the steady clock back.
void VideoTimer::SetClock(ClockFunction clock)
{
    s_clock = clock ? clock : &VideoTimer::SteadyClock;
}

double VideoTimer::GetTime()
{
    return s_clock();
}

VideoTimer::VideoTimer()
{
    SetFrameTimes(1.0 / 30.0);
}

VideoTimer& VideoTimer::operator=(const VideoTimer& other)
{
    if (this != &other) {
        m_averageFrameTime = other.m_averageFrameTime;
        for (int i = 0; i < 4; ++i)
            m_frameTimes[i] = other.m_frameTimes[i];
        m_currentTime = other.m_currentTime;
    }
    return *this;
}

void VideoTimer::SetFrameTimes(double frameTime)
{
    m_averageFrameTime = frameTime;
    for (double& t : m_frameTimes)
        t = frameTime;
}

void VideoTimer::Init(int mode)
{
    m_mode = mode;
    if (mode == FixedStep) {
        m_currentTime = 0.0;
        SetFrameTimes(StepTime);
    } else if (mode == RealTime) {
        m_currentTime = GetTime();
        SetFrameTimes(1.0 / 30.0);
    }
}

void VideoTimer::Update()
{
    if (m_mode == FixedStep) {
        m_currentTime = m_currentTime + StepTime;
        m_averageFrameTime = StepTime;
        return;
    }
    if (m_mode != RealTime)
        return;

    const double now = GetTime();
    // After a stall the gap counts as one average frame.
    if (m_currentTime + StallTime < now)
        m_currentTime = now - m_averageFrameTime;
    // Four times the average stands for the sum of the four times, so the oldest is taken off and
    // the newest added. With four times of 1/30 and a new one of 0.05, the average becomes 0.15 /
    // 4 = 0.0375.
    const double total = 4.0 * m_averageFrameTime - m_frameTimes[0];
    m_frameTimes[0] = m_frameTimes[1];
    m_frameTimes[1] = m_frameTimes[2];
    m_frameTimes[2] = m_frameTimes[3];
    m_frameTimes[3] = now - m_currentTime;
    m_averageFrameTime = 0.25 * (total + m_frameTimes[3]);
    if (m_averageFrameTime > StallTime)
        m_averageFrameTime = StepTime;
    // This brings the current time up to now, the start of the next frame's measurement.
    m_currentTime = m_currentTime + m_frameTimes[3];
}
