#pragma once
// Counts the draws made from the shared random sequence between two points of
// a test. It remembers the shared seed when started and, when asked, steps a
// copy of that seed with the generator's own step until it meets the current
// seed: the number of steps is the number of draws. The generator has a full
// period of 2^32, so the count is exact for any count below the limit.
// Nothing in Random changes.
#include "platform/Random.h"

#include <cstdint>
#include <vector>

class DrawRecorder {
public:
    static constexpr int kDefaultLimit = 1 << 20;

    DrawRecorder() { Restart(); }
    explicit DrawRecorder(std::int32_t seed)
    {
        Random::SetSharedSeed(seed);
        Restart();
    }

    // Counting starts again from the current shared seed.
    void Restart() { m_start = static_cast<std::uint32_t>(Random::GetSharedSeed()); }

    // Draws since the start; -1 when there were more than limit.
    int Count(int limit = kDefaultLimit) const
    {
        const auto now = static_cast<std::uint32_t>(Random::GetSharedSeed());
        std::uint32_t seed = m_start;
        for (int n = 0; n <= limit; ++n) {
            if (seed == now)
                return n;
            seed = Random::Step(seed);
        }
        return -1;
    }

    // Draws since the last call (or the start), then counting restarts.
    int Take(int limit = kDefaultLimit)
    {
        const int n = Count(limit);
        Restart();
        return n;
    }

    // The raw values drawn since the start, oldest first (empty past limit).
    std::vector<std::uint32_t> Values(int limit = kDefaultLimit) const
    {
        std::vector<std::uint32_t> values;
        const int n = Count(limit);
        std::uint32_t seed = m_start;
        for (int i = 0; i < n; ++i) {
            seed = Random::Step(seed);
            values.push_back(seed);
        }
        return values;
    }

private:
    std::uint32_t m_start = 0;
};
