/*
 * Records a level's input as run-length coded steps and plays it back. Recording goes from
 * StartRecording through one RecordStep per game step to WriteEndCodes and then SaveRecording;
 * playback loads a file, checks its header and hands the steps out through ReplayStep until the
 * end code. Both directions share the buffer, the stream and the run counter, so m_active admits
 * one at a time and m_recording tells which it is.
 */
#include "game/Journal.h"

#include "game/General.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/DataPath.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

bool Journal::Initialize(General* newGeneral, PlayerShip* newShip, BulletList* newBullets,
                         MissileList* newMissiles, BombList* newBombs)
{
    // Cleared first, so a call with a null pointer leaves the journal uninitialized even when an
    // earlier call succeeded.
    m_initialized = 0;
    Reset();
    m_general = newGeneral;
    m_ship = newShip;
    m_bullets = newBullets;
    m_missiles = newMissiles;
    m_bombs = newBombs;
    if (!newGeneral || !newShip || !newBullets || !newMissiles || !newBombs)
        return false;
    m_initialized = 1;
    return true;
}

void Journal::Reset()
{
    FreeBuffer();
    m_active = 0;
    m_recording = 0;
    m_unkeepable = 0;
    m_runCount = 0;
    m_live = 1;
    m_header = JournalHeader{};
}

void Journal::FreeBuffer()
{
    // The stream works on the buffer's memory, so it is closed before that memory goes. The swap
    // releases the memory, where clear() would keep the capacity.
    m_stream.Close();
    std::vector<std::uint8_t>().swap(m_buffer);
}

// ---- recording ----

bool Journal::StartRecording(const JournalHeader& start)
{
    if (m_active)
        return false;
    FreeBuffer();
    m_buffer.assign(kBufferSize, 0);
    if (!m_stream.Open(BitStream::Writing, m_buffer.data(), kBufferSize))
        return false;
    m_header = start;
    std::memset(m_header.magic, 0, sizeof m_header.magic);
    std::memcpy(m_header.magic, kMagic, 11);
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    m_header.year = static_cast<std::int16_t>(t.tm_year + 1900);
    m_header.month = static_cast<std::int16_t>(t.tm_mon);
    m_header.day = static_cast<std::int16_t>(t.tm_mday);
    m_header.hour = static_cast<std::int16_t>(t.tm_hour);
    m_header.minute = static_cast<std::int16_t>(t.tm_min);
    m_header.second = static_cast<std::int16_t>(t.tm_sec);
    m_header.weekday = static_cast<std::int16_t>(t.tm_wday);
    m_runCount = 0;
    m_unkeepable = 0;
    m_recording = 1;
    m_active = 1;
    return true;
}

void Journal::WriteByte(std::uint8_t value)
{
    if (m_active && m_recording)
        m_stream.WriteBits(value, 8);
}

// Bit 7 tells a state byte from a count, which is at most 127. Turning left, five unchanged steps
// and then letting go append 0x81, 5 and 0x80 after the count of the run before.
void Journal::RecordStep(bool changed, std::uint8_t state)
{
    if (changed) {
        WriteByte(static_cast<std::uint8_t>(m_runCount & 0xFF));
        m_runCount = 0;
        WriteByte(static_cast<std::uint8_t>(state | JournalFlags::StateMark));
    } else if (m_runCount == kLongestRun) {
        // The step that finds the run full is not counted in it: it is the 128th. On replay the
        // step that reads the next bare count takes its place.
        WriteByte(kLongestRun);
        m_runCount = 0;
    } else {
        ++m_runCount;
    }
}

// Has to come before SaveRecording, which clears the flags WriteByte tests; called later it would
// write nothing.
void Journal::WriteEndCodes()
{
    // The steps since the last change still belong to the level: without
    // their run a replay would end that many steps before its recording.
    if (m_runCount > 0) {
        WriteByte(static_cast<std::uint8_t>(m_runCount & 0xFF));
        m_runCount = 0;
    }
    for (int i = 0; i < 4; ++i)
        WriteByte(kEndCode);
}

int Journal::ChooseSaveNumber()
{
    std::vector<int> existing = ExistingRecordings();
    int number = 0;
    // The list is ascending, so the first mismatch is the lowest gap: with 0, 1 and 3 present the
    // result is 2.
    for (int n : existing) {
        if (n != number)
            break;
        ++number;
    }
    if (number < kMaxRecordings)
        return number;
    // With all 25 numbers taken, one of 16 to 24 is overwritten, and 0 to 15 stay.
    std::int16_t draw = m_random.RandomBelowOwn(9);
    return 16 + draw;
}

Journal::SaveResult Journal::SaveRecording()
{
    ZX_TRACE("Journal::SaveRecording");
    if (!m_active || !m_recording)
        return SaveResult::NotKept;
    // The recording is over whatever follows, so a new one can start even after a failed write.
    m_active = 0;
    m_recording = 0;
    if (m_unkeepable) {
        ZX_LOG("Level played with cheats or a locked gun: the recording is not kept");
        FreeBuffer();
        return SaveResult::NotKept;
    }
    std::uint32_t used = m_stream.GetUsedBytes();
    int number = ChooseSaveNumber();
    std::vector<std::uint8_t> file(kHeaderSize + used);
    EncodeHeader(m_header, file.data());
    std::memcpy(file.data() + kHeaderSize, m_buffer.data(), used);
    FreeBuffer();
    std::string target = DataPath::ResolveForWrite(FileName(number));
    if (!AtomicFile::Write(target, file)) {
        ZX_LOGF("Recorded level could not be written: %s", target.c_str());
        return SaveResult::WriteFailed;
    }
    ZX_LOGF("Recorded level saved as %s", target.c_str());
    return SaveResult::Saved;
}

void Journal::DiscardRecording()
{
    FreeBuffer();
    m_active = 0;
    m_recording = 0;
}

// ---- playback ----

bool Journal::LoadRandomRecording(JournalHeader& header)
{
    std::vector<int> existing = ExistingRecordings();
    if (existing.empty())
        return false;
    // The same shared seed and the same number of files give the same pick. If that file fails its
    // checks, no other is tried.
    m_random.SetSeed(Random::GetSharedSeed());
    std::int16_t pick = m_random.RandomBelowOwn(static_cast<std::int16_t>(existing.size()));
    return LoadRecording(existing[static_cast<std::size_t>(pick)], header);
}

bool Journal::LoadRecording(int number, JournalHeader& header)
{
    if (m_active)
        return false;
    FreeBuffer();
    std::string path = DataPath::Resolve(FileName(number));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // An oversized file is turned away unread. The size is tested again after reading, since the
    // file may have changed and DecodeHeader needs 64 bytes.
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < kHeaderSize || size > kHeaderSize + kBufferSize)
        return false;
    std::vector<std::uint8_t> file;
    if (!AtomicFile::ReadAll(path, file, kHeaderSize + kBufferSize) || file.size() < kHeaderSize)
        return false;
    JournalHeader h = DecodeHeader(file.data());
    if (!IsHeaderValid(h))
        return false;
    // Taken from the file and not from m_buffer, which may get a filler byte: a file of just the
    // header has length 0.
    std::size_t length = file.size() - kHeaderSize;
    m_buffer.assign(file.begin() + static_cast<std::ptrdiff_t>(kHeaderSize), file.end());
    if (m_buffer.empty())
        m_buffer.push_back(0); // a valid pointer for the stream, which still has no bytes
    if (!m_stream.Open(BitStream::Reading, m_buffer.data(), static_cast<std::uint32_t>(length))) {
        FreeBuffer();
        return false;
    }
    m_header = h;
    header = h;
    m_runCount = 0;
    m_recording = 0;
    m_active = 1;
    return true;
}

// Without an active playback this gives 0, not the end code, so ReplayStep would never report an
// end.
std::uint8_t Journal::ReadByte()
{
    if (!m_active || m_recording)
        return 0;
    if (m_stream.AtEnd())
        return kEndCode;
    return m_stream.ReadBits(8);
}

// For the bytes 0x81, 5, 0x80, one step takes the state and loads the run, five steps only count
// it down, and the next reads 0x80. A bare count, such as one after a full run, uses up a step
// itself.
JournalReplayStep Journal::ReplayStep()
{
    JournalReplayStep step;
    if (m_runCount != 0) {
        --m_runCount;
        return step;
    }
    std::uint8_t b = ReadByte();
    if (b == kEndCode) {
        step.ended = true;
        return step;
    }
    if (b & JournalFlags::StateMark) {
        step.stateRead = true;
        // The mark in bit 7 stays in the state, so test single flags and not the whole byte.
        step.state = b;
        // The end code may stand here when no step followed the last change; the step then reports
        // both stateRead and ended.
        b = ReadByte();
        if (b == kEndCode) {
            step.ended = true;
            return step;
        }
    }
    m_runCount = b & 0x7F;
    return step;
}

void Journal::EndPlayback()
{
    if (!m_active || m_recording)
        return;
    FreeBuffer();
    m_active = 0;
}

// ---- game-state glue ----

JournalHeader Journal::HeaderFromGame(const General& general, int gunPowerLevel, int missiles, int bombs,
                                      double shields, double maxShields)
{
    JournalHeader h;
    h.difficulty = static_cast<std::int16_t>(general.GetDifficulty());
    h.level = static_cast<std::int16_t>(general.GetLevel());
    h.lives = static_cast<std::int16_t>(general.GetLives());
    h.score = general.GetScore();
    h.gunPowerLevel = static_cast<std::int16_t>(gunPowerLevel);
    h.missiles = static_cast<std::int16_t>(missiles);
    h.bombs = static_cast<std::int16_t>(bombs);
    int awarded = 0;
    for (int i = 0; i < 20; ++i)
        if (general.IsExtraLifeFlagSet(i))
            ++awarded;
    h.extraLivesAwarded = static_cast<std::uint8_t>(awarded);
    h.detailLevelPlusOne = static_cast<std::uint8_t>(general.GetDetailLevel() + 1);
    h.shields = shields;
    h.maxShields = maxShields;
    h.seed = Random::GetSharedSeed();
    return h;
}

void Journal::RestoreIntoGame(const JournalHeader& h, General& general)
{
    general.SetDifficulty(h.difficulty);
    // SetCurrentLevel and not SetLevel, which would overwrite the start level too.
    general.SetCurrentLevel(h.level);
    general.SetLives(h.lives);
    // The recorded score exactly, below zero too (SetScore takes none there).
    general.SetScore(0);
    general.AddScore(h.score);
    // Exactly the recorded lives already awarded: one awarded since (by the
    // game that recorded it, or the last one played) would take the level's
    // extra-life goody away and the replay would build another world.
    general.SetExtraLivesAwarded(h.extraLivesAwarded);
    if (h.detailLevelPlusOne != 0)
        general.SetDetailLevel(h.detailLevelPlusOne - 1);
}

void Journal::RestoreSeed(const JournalHeader& h)
{
    Random::SetSharedSeed(h.seed);
}

// ---- the files ----

void Journal::EncodeHeader(const JournalHeader& h, std::uint8_t* out)
{
    // The order of these writes is the file layout, and DecodeHeader must read in the same order.
    // The sizes have to add up to kHeaderSize, the number of bytes copied to out.
    ByteWriter w;
    w.Bytes(h.magic, sizeof h.magic);
    w.I16(h.year);
    w.I16(h.month);
    w.I16(h.day);
    w.I16(h.hour);
    w.I16(h.minute);
    w.I16(h.second);
    w.I16(h.weekday);
    w.I16(h.difficulty);
    w.I16(h.level);
    w.I16(h.lives);
    w.I32(h.score);
    w.I16(h.gunPowerLevel);
    w.I16(h.missiles);
    w.I16(h.bombs);
    w.U8(h.extraLivesAwarded);
    w.U8(h.detailLevelPlusOne);
    w.F64(h.shields);
    w.F64(h.maxShields);
    w.I32(h.seed);
    std::memcpy(out, w.Data().data(), kHeaderSize);
}

JournalHeader Journal::DecodeHeader(const std::uint8_t* in)
{
    ByteReader r(in, kHeaderSize);
    JournalHeader h;
    r.Bytes(h.magic, sizeof h.magic);
    h.year = r.I16();
    h.month = r.I16();
    h.day = r.I16();
    h.hour = r.I16();
    h.minute = r.I16();
    h.second = r.I16();
    h.weekday = r.I16();
    h.difficulty = r.I16();
    h.level = r.I16();
    h.lives = r.I16();
    h.score = r.I32();
    h.gunPowerLevel = r.I16();
    h.missiles = r.I16();
    h.bombs = r.I16();
    h.extraLivesAwarded = r.U8();
    h.detailLevelPlusOne = r.U8();
    h.shields = r.F64();
    h.maxShields = r.F64();
    h.seed = r.I32();
    return h;
}

bool Journal::IsHeaderValid(const JournalHeader& h)
{
    // The limits match the ranges General's setters keep, so RestoreIntoGame alters no accepted
    // value by clamping. The two byte fields are unsigned and need only an upper limit. The date
    // and the seed may hold anything.
    return std::memcmp(h.magic, kMagic, 11) == 0 && h.difficulty >= 0 && h.difficulty <= 4 && h.level >= 0 &&
           h.level <= 29 && h.lives >= 0 && h.score >= -General::kMaxScore && h.score <= General::kMaxScore &&
           h.gunPowerLevel >= 0 && h.gunPowerLevel <= 29 && h.missiles >= 0 && h.missiles <= 999 && h.bombs >= 0 &&
           h.bombs <= 20 && h.extraLivesAwarded <= 20 && h.detailLevelPlusOne <= 4 && std::isfinite(h.shields) &&
           std::isfinite(h.maxShields) && h.shields > 0.0 && h.shields <= h.maxShields;
}

std::string Journal::FileName(int number)
{
    char name[32];
    // Any int fits: 14 characters, up to 11 for the number, 4 for the suffix and the NUL make 30.
    std::snprintf(name, sizeof name, "zephyrix/game.%d.dat", number);
    return name;
}

std::vector<int> Journal::ExistingRecordings()
{
    std::vector<int> numbers;
    std::error_code ec;
    // ChooseSaveNumber relies on this ascending order. A failed lookup counts as no file, and the
    // contents are not checked here.
    for (int n = 0; n < kMaxRecordings; ++n)
        if (std::filesystem::is_regular_file(DataPath::Resolve(FileName(n)), ec))
            numbers.push_back(n);
    return numbers;
}
