#pragma once
// One saved game: what the game state needs to continue at the start of the
// next level. The file stores these fields back to back, little-endian, 196
// bytes per record (the saved-games list reads and writes them field by field;
// the in-memory layout is not the file layout).
#include <cstdint>

struct SavedGameRecord {
    static constexpr int kNameSize = 32;
    static constexpr int kStatisticCount = 20;
    static constexpr int kFileSize = 196;
    static constexpr int kCrcCoveredBytes = 168;

    char name[kNameSize] = {};       // NUL-terminated, or all 32 bytes used
    std::int32_t year = 0;           // four digits
    std::int32_t month = 0;          // 0..11
    std::int32_t day = 0;            // day of the month
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t weekday = 0;        // 0 = Sunday
    std::int32_t difficulty = 0;     // 0..4
    std::int32_t score = 0;
    std::int32_t level = 0;          // level to continue on
    std::int32_t lives = 0;          // lives including the aircraft in play
    std::int32_t gunPowerLevel = 0;
    std::int32_t bombs = 0;          // bombs available
    std::int32_t missiles = 0;       // missiles left
    std::int32_t statistics[kStatisticCount] = {}; // in the game state's order
    std::int32_t bonusGoodies = 0;
    double shields = 0.0;
    double fuel = 0.0;
    std::uint32_t crc = 0;           // CRC-32 of the first 168 file bytes
    std::int32_t corrupt = 0;        // 1 when the record failed its checks on reading
};
