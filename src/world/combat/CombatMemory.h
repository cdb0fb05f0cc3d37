#pragma once
// What the collision checks remember from one step to the next: the last
// ram of each kind that can ram the aircraft (so one enemy rams at most once
// per 0.5 s of game time) and when the last ricochet message showed (at
// most one every 0.5 s). Indices are -1 and times 0.0 at program start; the
// level set-up puts the indices at 0 and every time at 0.0, since the game
// clock starts again from 0 each level.
#include "game/General.h"

#include <array>
#include <cstdint>

class CombatMemory {
public:
    static constexpr double kRamInterval = 0.5;
    static constexpr double kRicochetMessageInterval = 0.5;

    CombatMemory() = default;

    // The level set-up: indices 0, times 0.0, the ricochet message time 0.0.
    void ResetForLevel()
    {
        formationIndex = 0;
        memberIndex = 0;
        formationRamTime = 0.0;
        blimpIndex = 0;
        blimpRamTime = 0.0;
        helicopterIndex = 0;
        helicopterRamTime = 0.0;
        bossRamTime = 0.0;
        ricochetMessageTime = 0.0;
    }

    // The game's statistics as the level began. A recorded level restores
    // the score and lives but not the game's running totals, so the world
    // hash covers what the level added to them.
    void NoteLevelStatistics(const std::int32_t* statistics, std::int32_t bonusGoodies)
    {
        for (std::size_t i = 0; i < levelStatistics.size(); ++i)
            levelStatistics[i] = statistics[i];
        bonusGoodiesBase = bonusGoodies;
    }
    // The bonus goodies the level has collected: the game's count less its
    // count as the level began, or the count itself once a bonus goody shot
    // down has set it back to 0.
    std::int32_t LevelBonusGoodies(std::int32_t count) const { return count - bonusGoodiesBase; }
    void NoteBonusGoodiesCleared() { bonusGoodiesBase = 0; }

    std::int32_t formationIndex = -1;
    std::int32_t memberIndex = -1;
    double formationRamTime = 0.0;
    std::int32_t blimpIndex = -1;
    double blimpRamTime = 0.0;
    std::int32_t helicopterIndex = -1;
    double helicopterRamTime = 0.0;
    double bossRamTime = 0.0;
    double ricochetMessageTime = 0.0;
    std::array<std::int32_t, General::kStatisticCount> levelStatistics{};
    std::int32_t bonusGoodiesBase = 0;
};
