#pragma once
// The level loop's pacing clock for a test or a tool: it moves on a little at
// every reading, so the loop alternates steps and frames alike on every run,
// at about one step of game time per 0.01 s of clock time, and a level
// replays in a fraction of its time. The frame timer reads it while it lives;
// the steady clock is back when it goes. Skip moves it on at once, as when
// the game was hidden or a minute went by.
#include "platform/VideoTimer.h"

class ScriptedClock {
public:
    static constexpr double kReadingStep = 0.0025;

    explicit ScriptedClock(double start = 1000.0) : m_now(start)
    {
        s_running = this;
        VideoTimer::SetClock(&Read);
    }
    ~ScriptedClock()
    {
        VideoTimer::SetClock(nullptr);
        s_running = nullptr;
    }
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    // The time of the last reading and of what was skipped since.
    double Now() const { return m_now; }
    void Skip(double seconds) { m_now += seconds; }

    // The clock the frame timer reads now, for the step observers and
    // screens of a test, which are plain functions.
    static ScriptedClock& Running() { return *s_running; }

private:
    static double Read()
    {
        s_running->m_now += kReadingStep;
        return s_running->m_now;
    }

    inline static ScriptedClock* s_running = nullptr;
    double m_now;
};
