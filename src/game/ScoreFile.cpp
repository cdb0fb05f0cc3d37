/*
 * Keeps the high score table of one difficulty, sorted from the highest score down, and its file.
 * Load fills the table from the file, from generated defaults, or from a mix of both when some
 * entries are damaged, and notes in m_problem what went wrong. Insert places a result by rank and
 * drops the last entry; Write then stores the whole table. Each entry carries its own CRC, so one
 * damaged entry does not cost the others. Setters leave that CRC stale, so UpdateCrc has to follow
 * them before an entry is encoded.
 */
#include "game/ScoreFile.h"

#include "game/GameTables.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Crc32.h"
#include "platform/DataPath.h"
#include "platform/TickCount.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

// ---- ScoreRecord ----

ScoreRecord::ScoreRecord()
{
    SetName("Unknown Player");
    UpdateCrc();
}

void ScoreRecord::SetValues(const std::int32_t (&values)[4 + kStatisticCount + 1])
{
    // The flat array holds difficulty, score, level and start level, then the statistics, with the
    // play time last.
    SetValues(values[0], values[1], values[2], values[3], values + 4, values[4 + kStatisticCount]);
}

void ScoreRecord::SetValues(std::int32_t difficulty, std::int32_t score, std::int32_t level,
                            std::int32_t startLevel, const std::int32_t* statistics, std::int32_t playSeconds)
{
    m_difficulty = difficulty;
    m_score = score;
    m_level = level;
    m_startLevel = startLevel;
    // Null statistics are stored as zeros.
    for (std::size_t i = 0; i < kStatisticCount; ++i)
        m_statistics[i] = statistics ? statistics[i] : 0;
    m_playSeconds = playSeconds;
}

namespace {
void CopyText(std::array<char, ScoreRecord::kTextSize>& field, std::string_view text)
{
    // The whole field is written to the file, so old text is cleared first. Copying at most size -
    // 1 characters keeps the last byte zero.
    field.fill('\0');
    std::size_t n = text.size() < field.size() - 1 ? text.size() : field.size() - 1;
    std::memcpy(field.data(), text.data(), n);
}
} // namespace

void ScoreRecord::SetName(std::string_view name)
{
    CopyText(m_name, name);
}

void ScoreRecord::SetDate(std::string_view date)
{
    CopyText(m_date, date);
}

std::string ScoreRecord::Bounded(const std::array<char, kTextSize>& field)
{
    std::size_t n = 0;
    // A field decoded from a file may lack its terminator, so the scan stops at the last byte by
    // itself.
    while (n < kTextSize - 1 && field[n] != '\0')
        ++n;
    return std::string(field.data(), n);
}

void ScoreRecord::Encode(std::uint8_t* out) const
{
    // This order is the file layout and must match Decode.
    ByteWriter w;
    w.Bytes(m_name.data(), kTextSize);
    w.I32(m_difficulty);
    w.I32(m_score);
    w.I32(m_level);
    w.I32(m_startLevel);
    for (std::int32_t s : m_statistics)
        w.I32(s);
    w.I32(m_playSeconds);
    w.Bytes(m_date.data(), kTextSize);
    w.U32(m_crc);
    std::memcpy(out, w.Data().data(), kFileSize);
}

void ScoreRecord::Decode(const std::uint8_t* in)
{
    ByteReader r(in, kFileSize);
    r.Bytes(m_name.data(), kTextSize);
    m_difficulty = r.I32();
    m_score = r.I32();
    m_level = r.I32();
    m_startLevel = r.I32();
    for (std::int32_t& s : m_statistics)
        s = r.I32();
    m_playSeconds = r.I32();
    r.Bytes(m_date.data(), kTextSize);
    // Taken as stored and not compared here; Load does that through CrcMatches.
    m_crc = r.U32();
}

std::uint32_t ScoreRecord::Crc32() const
{
    // Encodes the record as it would be written and sums only the covered leading bytes.
    std::uint8_t bytes[kFileSize];
    Encode(bytes);
    return Crc32::Of(bytes, kCrcCoveredBytes);
}

// ---- ScoreFile ----

ScoreFile::ScoreFile(int difficulty, std::string_view path) : m_path(path), m_difficulty(difficulty)
{
    // Seeding from the tick count lets the order of the default names differ between runs.
    m_shuffle.SetSeed(static_cast<std::int32_t>(TickCount()));
}

void ScoreFile::SetPath(int difficulty, std::string_view path)
{
    // Changes only where the table belongs; the entries in memory stay until Load replaces them.
    m_difficulty = difficulty;
    m_path = std::string(path);
}

std::string ScoreFile::FormatDate(const std::tm& t)
{
    static const char* const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = (t.tm_wday >= 0 && t.tm_wday < 7) ? days[t.tm_wday] : "???";
    const char* month = (t.tm_mon >= 0 && t.tm_mon < 12) ? months[t.tm_mon] : "???";
    char text[64];
    // Hour 9 and minute 5 print as "09:05", a one-digit day is padded with a blank, and the text
    // ends with a blank.
    std::snprintf(text, sizeof text, "%02d:%02d %3s %3s %2d %4d ", t.tm_hour, t.tm_min, day, month, t.tm_mday,
                  t.tm_year + 1900);
    return text;
}

std::string ScoreFile::FormatCurrentDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatDate(local);
}

std::int16_t ScoreFile::RankOfScore(std::int32_t score) const
{
    std::int16_t rank = 0;
    // Relies on the table being sorted. The comparison is strict, so a new 90000 goes above an old
    // 90000; a result of kEntries means the score does not make the table.
    while (rank < kEntries && m_records[static_cast<std::size_t>(rank)].GetScore() > score)
        ++rank;
    return rank;
}

void ScoreFile::InsertRecord(const ScoreRecord& record)
{
    int i = RankOfScore(record.GetScore());
    if (i >= kEntries)
        return;
    // Moves entries down from the bottom up, so each one is copied before it is overwritten; the
    // last one drops out.
    for (int j = kEntries - 1; j > i; --j)
        m_records[static_cast<std::size_t>(j)] = m_records[static_cast<std::size_t>(j - 1)];
    m_records[static_cast<std::size_t>(i)] = record;
    // The copy may carry a new date, so its CRC is computed again in the table.
    m_records[static_cast<std::size_t>(i)].UpdateCrc();
}

void ScoreFile::Insert(const ScoreRecord& record, bool stamp)
{
    ScoreRecord copy = record;
    if (stamp)
        copy.SetDate(FormatCurrentDate());
    InsertRecord(copy);
}

const ScoreRecord& ScoreFile::GetRecord(int index) const
{
    if (index < 0)
        index = 0;
    if (index > kEntries - 1)
        index = kEntries - 1;
    return m_records[static_cast<std::size_t>(index)];
}

void ScoreFile::Resort()
{
    // Rebuilds the table by inserting its entries one at a time into blank ones, which are pushed
    // out at the bottom. Equal scores come out in reversed order, as each newcomer goes above its
    // equals.
    std::array<ScoreRecord, kEntries> copies = m_records;
    m_records.fill(ScoreRecord());
    for (const ScoreRecord& r : copies)
        InsertRecord(r);
}

std::int16_t ScoreFile::CoinFlip()
{
    return static_cast<std::int16_t>(m_shuffle.RandomBit());
}

void ScoreFile::MakeDefaults()
{
    // A difficulty without its own names borrows those of 0, but the records below still store
    // m_difficulty itself.
    int d = (m_difficulty >= 0 && m_difficulty < kDifficultyCount) ? m_difficulty : 0;
    // A copy, so the shuffle leaves the shared name table alone.
    std::array<const char*, kEntries> names = DefaultPilotNames[static_cast<std::size_t>(d)];
    // Mixes the names by repeated passes that swap neighbours whenever the coin gives 0.
    for (int pass = 0; pass < 200; ++pass)
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            if (CoinFlip() == 0)
                std::swap(names[i], names[i + 1]);
    std::string date = FormatCurrentDate();
    std::int32_t zeros[ScoreRecord::kStatisticCount] = {};
    for (int i = 0; i < kEntries; ++i) {
        ScoreRecord& r = m_records[static_cast<std::size_t>(i)];
        r = ScoreRecord();
        r.SetName(names[static_cast<std::size_t>(i)]);
        // Gives 100000, 90000, 80000 and so on, with 1000, 975, 950 seconds: already in falling
        // order, so no sort is needed.
        r.SetValues(m_difficulty, 100000 - 10000 * i, 0, 0, zeros, 1000 - 25 * i);
        r.SetDate(date);
        r.UpdateCrc();
    }
}

int ScoreFile::Write()
{
    ZX_TRACE("ScoreFile::Write");
    // Returns 0, the success value, although nothing is written: leaving the file alone is
    // intended, not a failure.
    if (IsFileLeftAlone()) {
        ZX_LOGF("High score file is left as it was, the table is not written to it: %s", m_path.c_str());
        return 0;
    }
    std::vector<std::uint8_t> bytes(kFileSize);
    for (int i = 0; i < kEntries; ++i)
        m_records[static_cast<std::size_t>(i)].Encode(bytes.data() + ScoreRecord::kFileSize * i);
    std::string target = DataPath::ResolveForWrite(m_path);
    if (!AtomicFile::Write(target, bytes)) {
        ZX_LOGF("High score file could not be written: %s", m_path.c_str());
        return 1;
    }
    return 0;
}

int ScoreFile::Load()
{
    ZX_TRACE("ScoreFile::Load");
    m_corruptEntries = 0;
    m_problem = FileProblem::None;
    m_keptCopyName.clear();
    const std::string source = DataPath::Resolve(m_path);
    m_fileName = source;
    std::error_code ec;
    const bool there = std::filesystem::exists(source, ec);
    // Defaults are written only when the file is surely absent; an error from exists means
    // something may stand there.
    if (!there && !ec) {
        ZX_LOGF("No high score file, writing the default table: %s", m_path.c_str());
        MakeDefaults();
        if (Write() == 0)
            return 0;
        ZX_LOGF("High score file cannot be created, the default table is kept in memory: %s", m_path.c_str());
        m_problem = FileProblem::NotCreatable;
        return 1;
    }
    // Something that cannot even be looked at (a link that loops) cannot be read either.
    std::vector<std::uint8_t> bytes;
    if (!there || !AtomicFile::ReadAll(source, bytes, 1u << 20)) {
        ZX_LOGF("High score file cannot be read, it is left as it is: %s", source.c_str());
        MakeDefaults();
        // There is no Write on this path, so the defaults live in memory only.
        m_problem = FileProblem::Unreadable;
        return 1;
    }

    // Entries present in full and whose CRC matches are kept.
    std::array<bool, kEntries> good{};
    for (int i = 0; i < kEntries; ++i) {
        std::size_t at = ScoreRecord::kFileSize * static_cast<std::size_t>(i);
        // A file that ends inside entry 2 still yields entries 0 and 1; the later ones become
        // blank and count as corrupt.
        if (at + ScoreRecord::kFileSize > bytes.size()) {
            m_records[static_cast<std::size_t>(i)] = ScoreRecord();
            continue;
        }
        ScoreRecord& r = m_records[static_cast<std::size_t>(i)];
        r.Decode(bytes.data() + at);
        good[static_cast<std::size_t>(i)] = r.CrcMatches();
    }
    for (bool g : good)
        if (!g)
            ++m_corruptEntries;

    if (m_corruptEntries == 0) {
        // The order in the file is not relied on, as a matching CRC says nothing about an entry's
        // place.
        Resort();
        return 0;
    }

    ZX_LOGF("High score file failed its checks: %s", m_path.c_str());
    ZX_LOGF("Damaged entries replaced from the default table: %d", m_corruptEntries);
    // Keep what was there before anything overwrites it.
    const std::string copy = GetCopyName();
    const bool kept = AtomicFile::Write(copy, bytes, AtomicFile::kPrivate);
    if (!kept)
        ZX_LOGF("The damaged high score file could not be kept, it is left as it is: %s", copy.c_str());

    // MakeDefaults overwrites the whole table, so the decoded entries are set aside and the good
    // ones put back in their slots. If entry 3 is damaged, the default with 70000 takes its slot,
    // and Resort then moves it to its rank.
    std::array<ScoreRecord, kEntries> loaded = m_records;
    MakeDefaults();
    for (int i = 0; i < kEntries; ++i)
        if (good[static_cast<std::size_t>(i)])
            m_records[static_cast<std::size_t>(i)] = loaded[static_cast<std::size_t>(i)];
    Resort();
    if (!kept) {
        m_problem = FileProblem::DamagedNotKept; // the damaged file stays rather than be lost
        return 1;
    }
    m_problem = FileProblem::DamagedKept;
    m_keptCopyName = copy;
    // The repaired table replaces the damaged file only here, after the copy has succeeded; the
    // result is 1 if that write fails.
    return Write();
}
