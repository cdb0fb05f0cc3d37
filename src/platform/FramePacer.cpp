/*
 * Holds each frame until its due time by sleeping off the gap between that time and the clock. The
 * setters that change the clock or the period clear m_started, so the next FrameDone returns
 * without sleeping and counts from its own moment.
 */
#include "platform/FramePacer.h"

#include "platform/VideoTimer.h"

#include <chrono>
#include <thread>

void FramePacer::SteadySleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

FramePacer::FramePacer() : m_clock(&VideoTimer::SteadyClock), m_sleep(&FramePacer::SteadySleep) {}

void FramePacer::SetClock(ClockFunction clock)
{
    m_clock = clock ? clock : &VideoTimer::SteadyClock;
    m_started = false;
}

void FramePacer::SetSleeper(SleepFunction sleeper)
{
    m_sleep = sleeper ? sleeper : &FramePacer::SteadySleep;
}

void FramePacer::SetRefreshRate(int hertz)
{
    m_refreshRate = hertz > 0 ? hertz : DefaultRefreshRate;
    m_period = 1.0 / m_refreshRate;
    m_started = false;
}

double FramePacer::FrameDone()
{
    const double now = m_clock();
    const bool late = !m_started || now >= m_dueTime;
    // At 60 Hz a period is about 16.7 ms, so 15 ms since the last frame's end is enough to skip
    // the sleep.
    const bool displayWaited = m_started && now - m_lastFrameEnd >= WaitedShare * m_period;
    if (late || displayWaited) {
        m_started = true;
        m_dueTime = now + m_period;
        m_lastFrameEnd = now;
        return 0.0;
    }
    double wait = m_dueTime - now;
    // A due time more than a period away (the clock stepped back) is brought
    // within one period of now.
    if (wait > m_period) {
        wait = m_period;
        m_dueTime = now + m_period;
    }
    m_sleep(wait);
    // Read again after the sleep, so an overshoot is not counted as part of the next frame.
    m_lastFrameEnd = m_clock();
    m_dueTime += m_period;
    return wait;
}
