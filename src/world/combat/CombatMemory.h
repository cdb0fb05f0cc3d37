#pragma once
// What the collision checks remember from one step to the next: the last
// ram of each kind that can ram the aircraft (so one enemy rams at most once
// per 0.5 s of game time) and when the last ricochet message showed (at
// most one every 0.5 s). All of it is one level's: the level set-up puts it
// back whole to a fresh value, indices 0 and every time 0.0, since the game
// clock starts again from 0 each level.
#include "game/General.h"
#include "game/WorldHash.h"

#include <array>
#include <cstdint>

class CombatMemory {
public:
    static constexpr double kRamInterval = 0.5;
    static constexpr double kRicochetMessageInterval = 0.5;

    CombatMemory() = default;

    // The level set-up: indices 0, times 0.0, the ricochet message time 0.0,
    // and no statistics noted yet.
    void ResetForLevel() { *this = CombatMemory(); }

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

    // The rams and the ricochet message remembered, for the world hash (the
    // statistics noted are hashed against the game's, beside them).
    void HashInto(WorldHash& h) const
    {
        h.Add(static_cast<std::int64_t>(formationIndex));
        h.Add(static_cast<std::int64_t>(memberIndex));
        h.Add(formationRamTime);
        h.Add(static_cast<std::int64_t>(blimpIndex));
        h.Add(blimpRamTime);
        h.Add(static_cast<std::int64_t>(helicopterIndex));
        h.Add(helicopterRamTime);
        h.Add(bossRamTime);
        h.Add(ricochetMessageTime);
    }

    std::int32_t formationIndex = 0;
    std::int32_t memberIndex = 0;
    double formationRamTime = 0.0;
    std::int32_t blimpIndex = 0;
    double blimpRamTime = 0.0;
    std::int32_t helicopterIndex = 0;
    double helicopterRamTime = 0.0;
    double bossRamTime = 0.0;
    double ricochetMessageTime = 0.0;
    std::array<std::int32_t, General::kStatisticCount> levelStatistics{};
    std::int32_t bonusGoodiesBase = 0;
};
