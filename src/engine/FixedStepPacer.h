#pragma once
// Paces the game's fixed 0.01 s steps against the real clock. A step is due
// once the clock has reached the next step time. In live play a backlog of
// 0.1 s or more is dropped (the game slows down rather than stalls); a replay
// never drops a step, so it repeats the recorded step sequence.
//
// Live play also draws at least once every kMaxStepsPerFrame steps: where a
// step takes as long as the game time it covers, every step would find the
// next one due, and the game would step on without ever drawing or looking
// at the keys. The steps left due wait for the next pass (and a backlog of
// them is dropped there).
class FixedStepPacer {
public:
    static constexpr double kStep = 0.01;
    static constexpr double kBacklogLimit = 0.1;
    static constexpr int kMaxStepsPerFrame = 5;

    void Start(double now, bool live)
    {
        m_next = now;
        m_live = live;
    }
    bool IsDue(double now) const { return now >= m_next; }
    // Live play only: forget a backlog of 0.1 s or more. True when dropped.
    bool DropBacklog(double now)
    {
        if (m_live && now >= m_next + kBacklogLimit) {
            m_next = now;
            return true;
        }
        return false;
    }
    void StepDone() { m_next += kStep; }
    double GetNextStepTime() const { return m_next; }

private:
    double m_next = 0.0;
    bool m_live = true;
};
