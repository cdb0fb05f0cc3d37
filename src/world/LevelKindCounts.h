#pragma once
// How many of each kind of an enemy a level holds, read from the kinds'
// integer count tables, with their total held to a maximum and the first
// level on which each kind is met (-1 for none), which the briefing uses to
// introduce a kind.
#include "game/General.h"

#include <array>
#include <cstddef>
#include <cstdint>

template <int Kinds>
class LevelKindCounts {
public:
    static constexpr int kLevels = 30;

    // The counts of the current level, their total cut to maximumTotal, then
    // each table at every level index 0..29 in turn for the first levels.
    void Read(General& general, const std::array<IntParam, Kinds>& tables, int maximumTotal)
    {
        int total = 0;
        for (int k = 0; k < Kinds; ++k) {
            m_counts[Index(k)] = general.GetIntParameter(tables[Index(k)]);
            total += m_counts[Index(k)];
        }
        m_total = static_cast<std::int16_t>(total > maximumTotal ? maximumTotal : (total < 0 ? 0 : total));
        m_firstLevels.fill(-1);
        for (std::int16_t level = 0; level < kLevels; ++level) {
            for (int k = 0; k < Kinds; ++k) {
                if (general.GetIntParameter(tables[Index(k)], level) > 0 && m_firstLevels[Index(k)] < 0)
                    m_firstLevels[Index(k)] = level;
            }
        }
    }

    std::int16_t GetTotal() const { return m_total; }
    std::int16_t GetCount(std::int32_t kind) const { return InRange(kind) ? m_counts[Index(kind)] : 0; }
    std::int16_t GetFirstLevel(std::int32_t kind) const { return InRange(kind) ? m_firstLevels[Index(kind)] : -1; }
    // True when the level is the kind's first; false for a kind out of range.
    bool AppearsInLevel(std::int32_t kind, int level) const
    {
        return InRange(kind) && m_firstLevels[Index(kind)] == level;
    }

private:
    static bool InRange(std::int32_t kind) { return kind >= 0 && kind < Kinds; }
    static std::size_t Index(std::int32_t kind) { return static_cast<std::size_t>(kind); }

    std::array<std::int16_t, Kinds> m_counts{};
    std::int16_t m_total = 0;
    std::array<std::int16_t, Kinds> m_firstLevels{};
};
