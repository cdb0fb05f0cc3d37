#pragma once
// The saved games, held in memory and stored in "zephyrix/save.dat":
//   "SAVE", record count n (int32), then n records of 196 bytes.
// Each record carries a CRC-32 of its first 168 bytes. A record whose CRC
// does not match, or whose fields are outside what the game can continue
// from, is flagged corrupt: it stays in the list (and can be deleted) but is
// not playable.
//
// A file that cannot be read as a saved-games file is kept as "<path>.bad"
// at once, and the list never replaces it with an empty one.
#include "game/SavedGameRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class General;

class SavedGames {
public:
    SavedGames() = default;

    // Loads the list from path; false (logged, list empty) when the file is
    // missing or unreadable. The name keeps its historical spelling.
    bool Initialze(std::string_view path);
    // Writes the whole list back; false (logged) when it cannot.
    bool Save();

    // Stamps the record with the local date and time and its CRC, appends it.
    bool Add(const SavedGameRecord& record);
    // Removes record index, keeping the order of the rest; false when the list is empty.
    bool Delete(int index);
    // Null when empty; below 0 gives the first, beyond the last the last.
    const SavedGameRecord* GetRecord(int index) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsLoaded() const { return m_loaded != 0; }
    // A record that passed its checks and can be continued from.
    bool IsPlayable(int index) const;

    static void Stamp(SavedGameRecord& record);
    void Verify();
    static std::uint32_t Crc32(const void* data, std::size_t length);

    void Clear() { m_records.clear(); }
    void Reset();

    // True when the file named by the path could not be read at the last load.
    bool WasUnreadable() const { return m_unreadable; }
    const std::string& GetPath() const { return m_path; }
    // Where the bytes of the file found unreadable were kept ("" when no copy
    // was made since the last load).
    const std::string& GetKeptCopyName() const { return m_keptCopyName; }

    // ---- record helpers ----
    // The 196 file bytes of a record, and back (the corrupt flag is read as
    // stored; Verify recomputes it).
    static void Encode(const SavedGameRecord& record, std::uint8_t* out);
    static void Decode(const std::uint8_t* in, SavedGameRecord& record);
    static std::uint32_t RecordCrc(const SavedGameRecord& record);
    // Fields a continued game indexes or relies on: level 0..29, difficulty
    // 0..4, score -General::kMaxScore..General::kMaxScore, lives >= 0, gun
    // power 0..29, bombs 0..20, missiles >= 0, bonus goodies >= 0, shields
    // finite and positive, fuel finite 0..100.
    static bool IsInRange(const SavedGameRecord& record);
    // The name, at most 32 characters, cut at the first zero byte.
    static std::string NameOf(const SavedGameRecord& record);
    static void SetName(SavedGameRecord& record, std::string_view name);

    // A record of the running game after the bonus screen, when the game state
    // already holds the next level: lives are stored with the aircraft in play.
    static SavedGameRecord MakeRecord(const General& general, std::string_view name, int gunPowerLevel,
                                      int bombs, int missiles, double shields, double fuel);

private:
    bool KeepUnreadableCopy();

    std::uint8_t m_loaded = 0;
    std::vector<SavedGameRecord> m_records;
    std::string m_path;
    bool m_unreadable = false;     // the file at m_path failed to load
    bool m_keptBadCopy = false;    // ... and a copy of it exists as "<path>.bad"
    std::string m_keptCopyName;    // the copy's name, once made
    std::vector<std::uint8_t> m_unreadableBytes;
};
