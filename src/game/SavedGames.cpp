/*
 * Loads, checks, edits and rewrites the list of saved games. Initialze sets the path, decodes the
 * file into m_records and lets Verify flag bad records; Add and Delete change only the list in
 * memory, and Save writes it back whole. Initialze must therefore run before Save, which refuses
 * to work without a path. The unreadable flag, the kept bytes and the kept-copy flag link the two:
 * after a failed load, Save overwrites the file only once a copy of it exists.
 */
#include "game/SavedGames.h"

#include "game/General.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Crc32.h"
#include "platform/DataPath.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {
constexpr char kMagic[4] = {'S', 'A', 'V', 'E'};
// Four bytes of magic and the four-byte record count.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kRecordSize = SavedGameRecord::kFileSize;
} // namespace

void SavedGames::Encode(const SavedGameRecord& r, std::uint8_t* out)
{
    // The order of these calls is the file format, and Decode must mirror it. The name (32),
    // fourteen integers (56) and twenty statistics (80) make up the 168 bytes under the CRC; bonus
    // goodies, shields, fuel, the CRC itself and the corrupt flag follow.
    ByteWriter w;
    w.Bytes(r.name, SavedGameRecord::kNameSize);
    w.I32(r.year);
    w.I32(r.month);
    w.I32(r.day);
    w.I32(r.hour);
    w.I32(r.minute);
    w.I32(r.second);
    w.I32(r.weekday);
    w.I32(r.difficulty);
    w.I32(r.score);
    w.I32(r.level);
    w.I32(r.lives);
    w.I32(r.gunPowerLevel);
    w.I32(r.bombs);
    w.I32(r.missiles);
    for (std::int32_t s : r.statistics)
        w.I32(s);
    w.I32(r.bonusGoodies);
    w.F64(r.shields);
    w.F64(r.fuel);
    w.U32(r.crc);
    w.I32(r.corrupt);
    std::memcpy(out, w.Data().data(), kRecordSize);
}

void SavedGames::Decode(const std::uint8_t* in, SavedGameRecord& r)
{
    ByteReader b(in, kRecordSize);
    b.Bytes(r.name, SavedGameRecord::kNameSize);
    r.year = b.I32();
    r.month = b.I32();
    r.day = b.I32();
    r.hour = b.I32();
    r.minute = b.I32();
    r.second = b.I32();
    r.weekday = b.I32();
    r.difficulty = b.I32();
    r.score = b.I32();
    r.level = b.I32();
    r.lives = b.I32();
    r.gunPowerLevel = b.I32();
    r.bombs = b.I32();
    r.missiles = b.I32();
    for (std::int32_t& s : r.statistics)
        s = b.I32();
    r.bonusGoodies = b.I32();
    r.shields = b.F64();
    r.fuel = b.F64();
    r.crc = b.U32();
    r.corrupt = b.I32();
}

std::uint32_t SavedGames::Crc32(const void* data, std::size_t length)
{
    // The qualified name reaches the platform's checksum, not this method: name lookup before "::"
    // ignores functions.
    return Crc32::Of(data, length);
}

std::uint32_t SavedGames::RecordCrc(const SavedGameRecord& record)
{
    // The CRC field is encoded too, but at offset 188, past the covered bytes, so storing the
    // result in the record does not change its CRC.
    std::uint8_t bytes[kRecordSize];
    Encode(record, bytes);
    return Crc32(bytes, SavedGameRecord::kCrcCoveredBytes);
}

bool SavedGames::IsInRange(const SavedGameRecord& r)
{
    // Shields have no upper bound, so without isfinite an infinite value would pass. Scores may be
    // negative, down to -kMaxScore.
    return r.level >= 0 && r.level <= 29 && r.difficulty >= 0 && r.difficulty <= 4 && r.lives >= 0 &&
           r.score >= -General::kMaxScore && r.score <= General::kMaxScore &&
           r.gunPowerLevel >= 0 && r.gunPowerLevel <= 29 && r.bombs >= 0 && r.bombs <= 20 && r.missiles >= 0 &&
           r.bonusGoodies >= 0 && std::isfinite(r.shields) && r.shields > 0.0 && std::isfinite(r.fuel) &&
           r.fuel >= 0.0 && r.fuel <= 100.0;
}

std::string SavedGames::NameOf(const SavedGameRecord& record)
{
    std::size_t n = 0;
    // The length bound is needed because a 32-character name fills the field and leaves no zero
    // byte.
    while (n < static_cast<std::size_t>(SavedGameRecord::kNameSize) && record.name[n] != '\0')
        ++n;
    return std::string(record.name, n);
}

void SavedGames::SetName(SavedGameRecord& record, std::string_view name)
{
    // Cleared first, since all 32 bytes go into the file and the CRC; the tail of a longer earlier
    // name would otherwise stay behind.
    std::memset(record.name, 0, sizeof record.name);
    std::size_t n = name.size() < sizeof record.name ? name.size() : sizeof record.name;
    std::memcpy(record.name, name.data(), n);
}

SavedGameRecord SavedGames::MakeRecord(const General& general, std::string_view name, int gunPowerLevel,
                                       int bombs, int missiles, double shields, double fuel)
{
    // Date and CRC stay zero here; Add fills them in through Stamp.
    SavedGameRecord r{};
    SetName(r, name);
    r.difficulty = general.GetDifficulty();
    r.score = general.GetScore();
    r.level = general.GetLevel();
    // General's count leaves out the aircraft in play: 2 there is stored as 3.
    r.lives = general.GetLives() + 1;
    r.gunPowerLevel = gunPowerLevel;
    r.bombs = bombs;
    r.missiles = missiles;
    const std::int32_t* stats = general.GetStatistics();
    for (int i = 0; i < SavedGameRecord::kStatisticCount; ++i)
        r.statistics[i] = stats[i];
    r.bonusGoodies = general.GetBonusGoodies();
    r.shields = shields;
    r.fuel = fuel;
    return r;
}

// Forgets the list and the state of the last load, but keeps m_path.
void SavedGames::Reset()
{
    m_loaded = 0;
    m_records.clear();
    m_unreadable = false;
    m_keptBadCopy = false;
    m_keptCopyName.clear();
    m_unreadableBytes.clear();
}

void SavedGames::Stamp(SavedGameRecord& record)
{
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm counts years from 1900, so 124 becomes 2024; the month is stored as tm gives it, 0 to 11.
    record.year = t.tm_year + 1900;
    record.month = t.tm_mon;
    record.day = t.tm_mday;
    record.hour = t.tm_hour;
    record.minute = t.tm_min;
    record.second = t.tm_sec;
    record.weekday = t.tm_wday;
    // Must come last, because the date fields set above are under the CRC.
    record.crc = RecordCrc(record);
}

void SavedGames::Verify()
{
    if (!m_loaded)
        return;
    // Overwrites the flag read from the file, so a stored 0 or 1 has no say in the result.
    for (SavedGameRecord& r : m_records)
        r.corrupt = (RecordCrc(r) != r.crc || !IsInRange(r)) ? 1 : 0;
}

bool SavedGames::IsPlayable(int index) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const SavedGameRecord& r = m_records[static_cast<std::size_t>(index)];
    // Checks afresh rather than relying on the flag: Add clears it without a range test, so an
    // added record with 21 bombs is turned down only here.
    return r.corrupt == 0 && RecordCrc(r) == r.crc && IsInRange(r);
}

bool SavedGames::KeepUnreadableCopy()
{
    // Makes at most one copy per failed load; a failed attempt leaves the flag false, so Save can
    // try again.
    if (m_keptBadCopy)
        return true;
    std::string bad = DataPath::ResolveForWrite(m_path + ".bad");
    m_keptBadCopy = AtomicFile::Write(bad, m_unreadableBytes, AtomicFile::kPrivate);
    if (m_keptBadCopy) {
        m_keptCopyName = bad;
        ZX_LOGF("Unreadable saved games kept as %s", bad.c_str());
    } else {
        ZX_LOGF("Unreadable saved games could not be kept as %s", bad.c_str());
    }
    return m_keptBadCopy;
}

bool SavedGames::Initialze(std::string_view path)
{
    ZX_TRACE("SavedGames::Initialze()");
    Reset();
    // Set before the outcome is known: IsLoaded tells that a load was tried, not that it
    // succeeded, and Verify does nothing without it.
    m_loaded = 1;
    m_path = std::string(path);

    std::string source = DataPath::Resolve(m_path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) {
        ZX_LOG("Failed To Load Saved Games File");
        // A missing file leaves m_unreadable false, so Save may create it; a directory of that
        // name sets it.
        if (std::filesystem::exists(source, ec))
            m_unreadable = true; // something else stands there: never replace it
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!AtomicFile::ReadAll(source, bytes)) {
        ZX_LOG("Failed To Load Saved Games File");
        m_unreadable = true;
        return false;
    }

    const char* failure = nullptr;
    if (bytes.size() < 4)
        failure = "Failed To Read Game File";
    else if (std::memcmp(bytes.data(), kMagic, 4) != 0)
        failure = "Save Game File Is Not A Saved Game File!";
    else if (bytes.size() < kHeaderSize)
        failure = "Bad Saved Game File";
    if (!failure) {
        ByteReader header(bytes.data() + 4, 4);
        std::int64_t count = header.I32();
        // Whole records that fit after the header: 400 bytes give (400 - 8) / 196 = 2. A count of
        // 3 then fails before the list is resized, while a count of 1 loads and ignores the rest.
        std::int64_t room = static_cast<std::int64_t>((bytes.size() - kHeaderSize) / kRecordSize);
        if (count < 0 || count > room) {
            failure = "Bad Saved Game File";
        } else {
            m_records.resize(static_cast<std::size_t>(count));
            for (std::int64_t i = 0; i < count; ++i)
                Decode(bytes.data() + kHeaderSize + kRecordSize * static_cast<std::size_t>(i),
                       m_records[static_cast<std::size_t>(i)]);
        }
    }
    if (failure) {
        ZX_LOG(failure);
        m_records.clear();
        m_unreadable = true;
        // The bytes stay in memory so that Save can retry the copy if the attempt below fails.
        m_unreadableBytes = std::move(bytes);
        KeepUnreadableCopy();
        return false;
    }
    // Damaged records do not fail the load; they are only flagged.
    Verify();
    return true;
}

bool SavedGames::Save()
{
    ZX_TRACE("SavedGames::Save");
    if (m_path.empty()) {
        ZX_LOG("Saved games have no file to be written to");
        return false;
    }
    if (m_unreadable) {
        // Counts as success although nothing is written, so emptying the list after a failed load
        // does not touch the file.
        if (m_records.empty()) {
            ZX_LOG("Saved games file was unreadable and the list is empty: the file is left as it is");
            return true;
        }
        if (!m_keptBadCopy) {
            // No bytes are held when the load could not read the file at all, so reading is tried
            // once more; a second failure stops the save.
            if (m_unreadableBytes.empty() &&
                !AtomicFile::ReadAll(DataPath::Resolve(m_path), m_unreadableBytes)) {
                ZX_LOG("Saved games were not written, so the unreadable file is not lost");
                return false;
            }
            if (!KeepUnreadableCopy()) {
                ZX_LOG("Saved games were not written, so the unreadable file is not lost");
                return false;
            }
        }
    }
    ByteWriter w;
    w.Bytes(kMagic, 4);
    w.I32(static_cast<std::int32_t>(m_records.size()));
    std::uint8_t record[kRecordSize];
    for (const SavedGameRecord& r : m_records) {
        Encode(r, record);
        w.Bytes(record, kRecordSize);
    }
    std::string target = DataPath::ResolveForWrite(m_path);
    if (!AtomicFile::Write(target, w.Data())) {
        ZX_LOGF("Saved games could not be written to %s", target.c_str());
        return false;
    }
    // The path now holds a good file, so the next Save needs no copy. m_keptCopyName stays, so the
    // earlier copy can still be named.
    m_unreadable = false;
    m_keptBadCopy = false;
    m_unreadableBytes.clear();
    return true;
}

bool SavedGames::Add(const SavedGameRecord& record)
{
    // Works on a copy, so the caller's record keeps its own date and CRC.
    SavedGameRecord copy = record;
    copy.corrupt = 0;
    Stamp(copy);
    m_records.push_back(copy);
    return true;
}

bool SavedGames::Delete(int index)
{
    if (m_records.empty())
        return false;
    if (index < 0 || index >= GetCount())
        return false; // deletes nothing
    m_records.erase(m_records.begin() + index);
    return true;
}

const SavedGameRecord* SavedGames::GetRecord(int index) const
{
    if (m_records.empty())
        return nullptr;
    if (index < 0)
        index = 0;
    if (index >= GetCount())
        index = GetCount() - 1;
    // Points into the vector, so adding, deleting, clearing or loading can leave it dangling.
    return &m_records[static_cast<std::size_t>(index)];
}
