#pragma once
// The high-score tables: one ScoreFile per difficulty, ten ScoreRecords in
// rank order (best first), stored as "zephyrix/scr1.dat" (difficulty 0) ..
// "zephyrix/scr5.dat" (difficulty 4): exactly the ten 232-byte records,
// 2320 bytes, no header. Each record carries a CRC-32 of its first 228 bytes.
//
// Loading keeps every entry whose CRC matches and refills only the damaged
// ranks from the default table; a file that fails its checks is first kept
// beside the table as "<path>.bad", and the repaired table is written back.
// A file that cannot be read (or a missing one that cannot be created, or a
// damaged one no copy can be made of) leaves the default table in memory and
// the file as it is: that table is not written to it for the rest of the run.
#include "platform/Random.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class ScoreRecord {
public:
    static constexpr std::size_t kTextSize = 64;
    static constexpr std::size_t kStatisticCount = 20;
    static constexpr std::size_t kFileSize = 232;
    static constexpr std::size_t kCrcCoveredBytes = 228;

    ScoreRecord(); // "Unknown Player", start level 1, empty date, current CRC

    // difficulty, score, level, start level, the 20 statistics, play time.
    void SetValues(const std::int32_t (&values)[4 + kStatisticCount + 1]);
    void SetValues(std::int32_t difficulty, std::int32_t score, std::int32_t level, std::int32_t startLevel,
                   const std::int32_t* statistics, std::int32_t playSeconds);
    // Clear the 64-byte field and copy at most 63 characters.
    void SetName(std::string_view name);
    void SetDate(std::string_view date);

    std::uint32_t Crc32() const; // over the first 228 file bytes
    void UpdateCrc() { m_crc = Crc32(); }
    bool CrcMatches() const { return m_crc == Crc32(); }
    std::uint32_t GetStoredCrc() const { return m_crc; }
    bool IsLowerScore(const ScoreRecord& other) const { return m_score < other.m_score; }

    // At most 63 characters, cut at the first zero byte.
    std::string GetName() const { return Bounded(m_name); }
    std::string GetDate() const { return Bounded(m_date); }
    std::int32_t GetDifficulty() const { return m_difficulty; }
    std::int32_t GetScore() const { return m_score; }
    std::int32_t GetLevel() const { return m_level; }
    std::int32_t GetStartLevel() const { return m_startLevel; }
    std::int32_t GetPlayTime() const { return m_playSeconds; }
    std::int32_t GetStatistic(std::size_t i) const { return i < kStatisticCount ? m_statistics[i] : 0; }
    std::int32_t GetShotsTaken() const { return m_statistics[0]; }
    std::int32_t GetShotsHit() const { return m_statistics[1]; }
    std::int32_t GetBulletsUsed() const { return m_statistics[2]; }
    std::int32_t GetBombsUsed() const { return m_statistics[3]; }
    std::int32_t GetMissilesUsed() const { return m_statistics[4]; }
    std::int32_t GetShipsDestroyed() const { return m_statistics[5]; }
    std::int32_t GetAircraftDestroyed() const { return m_statistics[6]; }
    std::int32_t GetBlimpsDestroyed() const { return m_statistics[7]; }
    std::int32_t GetHelicoptersDestroyed() const { return m_statistics[8]; }
    std::int32_t GetAirMinesDestroyed() const { return m_statistics[9]; }
    std::int32_t GetLandUnitsDestroyed() const { return m_statistics[10]; }
    std::int32_t GetSeaUnitsDestroyed() const { return m_statistics[11]; }
    std::int32_t GetBoatsDestroyed() const { return m_statistics[12]; }
    std::int32_t GetSailboatsDestroyed() const { return m_statistics[13]; }
    std::int32_t GetGoodiesDamaged() const { return m_statistics[14]; }
    std::int32_t GetGoodiesDestroyed() const { return m_statistics[15]; }
    std::int32_t GetGoodiesCollected() const { return m_statistics[16]; }
    std::int32_t GetBossesDestroyed() const { return m_statistics[17]; }
    std::int32_t GetTankersUsed() const { return m_statistics[18]; }
    std::int32_t GetMissilesDestroyed() const { return m_statistics[19]; }

    // The 232 file bytes, and back. Decode keeps the fixed text fields byte
    // for byte, so the stored CRC can be checked against them.
    void Encode(std::uint8_t* out) const;
    void Decode(const std::uint8_t* in);

private:
    static std::string Bounded(const std::array<char, kTextSize>& field);

    std::array<char, kTextSize> m_name{};
    std::int32_t m_difficulty = 0;
    std::int32_t m_score = 0;
    std::int32_t m_level = 0;
    std::int32_t m_startLevel = 1;
    std::int32_t m_statistics[kStatisticCount] = {};
    std::int32_t m_playSeconds = 0;
    std::array<char, kTextSize> m_date{};
    std::uint32_t m_crc = 0;
};

class ScoreFile {
public:
    static constexpr int kEntries = 10;
    static constexpr std::size_t kFileSize = ScoreRecord::kFileSize * kEntries;

    ScoreFile(int difficulty = 1, std::string_view path = "Zephyrix Scores.dat");

    void SetPath(int difficulty, std::string_view path);
    const std::string& GetPath() const { return m_path; }
    int GetDifficulty() const { return m_difficulty; }

    // 0 success; 1 when the file does not hold the table now in memory: a
    // repaired or default table could not be written, or the file is left
    // alone (GetFileProblem tells which). The table in memory is valid either
    // way.
    int Load();
    // 0 written, or nothing to write because the last Load left the file
    // alone (logged); 1 when the file could not be written (logged).
    int Write();

    // Leading entries scoring strictly higher: 0..10, 10 = does not place.
    std::int16_t RankOf(const ScoreRecord& record) const { return RankOfScore(record.GetScore()); }
    std::int16_t RankOfScore(std::int32_t score) const;
    // Above every entry with the same score; stamp = put the local date on it.
    void Insert(const ScoreRecord& record, bool stamp);
    const ScoreRecord& GetRecord(int index) const;

    void Resort();
    void MakeDefaults();

    // Damaged entries found by the last Load (0 when the file was sound).
    int GetCorruptEntryCount() const { return m_corruptEntries; }

    // What the last Load found wrong with the file.
    enum class FileProblem {
        None,
        Unreadable,     // there, but it cannot be read (or is larger than 1 MiB): left alone
        NotCreatable,   // missing, and the default table cannot be written: left alone
        DamagedKept,    // failed its checks; kept as GetKeptCopyName, then repaired
        DamagedNotKept, // failed its checks and no copy can be made: left alone
    };
    FileProblem GetFileProblem() const { return m_problem; }
    bool IsFileLeftAlone() const
    {
        return m_problem == FileProblem::Unreadable || m_problem == FileProblem::NotCreatable ||
               m_problem == FileProblem::DamagedNotKept;
    }
    // The file as the last Load found it, and the copy it kept of a damaged
    // one ("" when none).
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetKeptCopyName() const { return m_keptCopyName; }
    // The name a damaged file's copy is kept under, whether or not it could
    // be made: the file's name and ".bad".
    std::string GetCopyName() const { return m_fileName + ".bad"; }

    // "09:05 Mon Jan  3 2000 ".
    static std::string FormatDate(const std::tm& local);
    static std::string FormatCurrentDate();

    // The default names are shuffled with this generator's own seed.
    void SetShuffleSeed(std::int32_t seed) { m_shuffle.SetSeed(seed); }

private:
    void InsertRecord(const ScoreRecord& record);
    std::int16_t CoinFlip();

    std::string m_path;
    int m_difficulty = 1;
    std::array<ScoreRecord, kEntries> m_records{};
    int m_corruptEntries = 0;
    FileProblem m_problem = FileProblem::None;
    std::string m_fileName;
    std::string m_keptCopyName;
    Random m_shuffle;
};
