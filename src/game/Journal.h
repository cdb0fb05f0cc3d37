#pragma once
// The input journal: every live level is recorded as a compact byte stream
// of run counts and input-state bytes, and kept as "zephyrix/game.%d.dat"
// (numbers 0..24) when it lasted long enough; the attract mode replays one of
// those files picked at random.
//
// Recorded-level file, little-endian: a 64-byte header, then the stream.
//   0 magic "ZephyrixSGa" + NUL   12 year  14 month 0..11  16 day  18 hour
//   20 minute  22 second  24 weekday  26 difficulty  28 level  30 lives
//   32 score (int32)  36 gun power  38 missiles  40 bombs
//   42 extra lives already awarded when the level started (byte, 0..20)
//   43 graphics detail level + 1 (byte; 0 = not stored, as in older files)
//   44 shields (double)  52 maximum shields (double)  60 shared seed (int32)
// Stream: a run count (0..127), then pairs (state byte with bit 7 set, run
// count); 0xFF ends it. A run of 127 steps is written as a run count alone.
#include "game/BitStream.h"
#include "platform/Random.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class General;

namespace JournalFlags {
constexpr std::uint8_t TurnLeft = 0x01;
constexpr std::uint8_t TurnRight = 0x02;
constexpr std::uint8_t Fire = 0x04;
constexpr std::uint8_t LaunchMissile = 0x08;
constexpr std::uint8_t DropBomb = 0x10;
constexpr std::uint8_t Afterburner = 0x20;
constexpr std::uint8_t Strafing = 0x40;
constexpr std::uint8_t StateMark = 0x80;
} // namespace JournalFlags

struct JournalHeader {
    char magic[12] = {};
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;
    std::int16_t weekday = 0;
    std::int16_t difficulty = 0;
    std::int16_t level = 0;
    std::int16_t lives = 0;
    std::int32_t score = 0;
    std::int16_t gunPowerLevel = 0;
    std::int16_t missiles = 0;
    std::int16_t bombs = 0;
    std::uint8_t extraLivesAwarded = 0;  // 0..20
    std::uint8_t detailLevelPlusOne = 0; // 1..4; 0 = not stored
    double shields = 0.0;
    double maxShields = 0.0;
    std::int32_t seed = 0;
};

// What one replayed game step takes from the journal.
struct JournalReplayStep {
    bool ended = false;     // the end code was read: the replay is over
    bool stateRead = false; // a new input state takes effect on this step
    std::uint8_t state = 0; // JournalFlags, when stateRead
};

class General;
class PlayerShip;
class BulletList;
class MissileList;
class BombList;

class Journal {
public:
    enum class SaveResult { Saved, NotKept, WriteFailed };

    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::uint32_t kBufferSize = 250000;
    static constexpr int kMaxRecordings = 25;
    static constexpr std::uint8_t kEndCode = 0xFF;
    static constexpr std::uint8_t kLongestRun = 127;
    // A level is kept only when it lasted longer than this (real seconds).
    static constexpr double kMinimumSeconds = 60.0;
    static constexpr const char* kMagic = "ZephyrixSGa";

    Journal() { Reset(); }

    // Takes the objects whose start state a recording holds. Clears any
    // recording or playback; true only when none of them is null.
    bool Initialize(General* newGeneral, PlayerShip* newShip, BulletList* newBullets, MissileList* newMissiles,
                    BombList* newBombs);
    bool IsInitialized() const { return m_initialized != 0; }

    void Reset();
    void SetLive(std::uint8_t live) { m_live = live; }
    std::uint8_t IsLive() const { return m_live; }
    bool IsActive() const { return m_active != 0; }

    // ---- recording ----
    // Starts a recording of the level whose start state the header holds; the
    // magic and the local date and time are filled in here. Refused while a
    // recording or playback is active.
    bool StartRecording(const JournalHeader& start);
    void WriteByte(std::uint8_t value);
    // One live game step's part of the stream: with changed set, the pending
    // run count and the state byte are written; otherwise the run grows, and a
    // run of 127 is written on its own.
    void RecordStep(bool changed, std::uint8_t state);
    // The four end codes that close a level's stream.
    void WriteEndCodes();
    std::int32_t GetUsedBytes() const { return static_cast<std::int32_t>(m_stream.GetUsedBytes()); }
    // Any cheat or a locked gun power during the level: the recording is not
    // kept, since its replay could not be trusted to match.
    void MarkUnkeepable() { m_unkeepable = 1; }
    bool IsKeepable() const { return m_unkeepable == 0; }
    static bool IsWorthKeeping(double levelSeconds) { return levelSeconds > kMinimumSeconds; }
    // Ends the recording and writes it under the lowest free number 0..24, or,
    // when all 25 exist, over 16 + a draw below 9. NotKept (logged) when the
    // level may not be kept or no recording runs, WriteFailed (logged) when
    // the file cannot be written; the recordings already saved stay as they were.
    SaveResult SaveRecording();
    void DiscardRecording();

    // ---- playback ----
    // Picks one of the existing recordings uniformly and loads it; false when
    // there is none or the file fails its checks.
    bool LoadRandomRecording(JournalHeader& header);
    bool LoadRecording(int number, JournalHeader& header);
    // The next stream byte; past the end of the stream the end code.
    std::uint8_t ReadByte();
    JournalReplayStep ReplayStep();
    void EndPlayback();

    // ---- game-state glue ----
    // The start state of the running level, as far as the game state holds it
    // (difficulty, level, lives, score, extra lives awarded, detail level and
    // the shared seed); the weapons and shields come from the world objects.
    static JournalHeader HeaderFromGame(const General& general, int gunPowerLevel, int missiles, int bombs,
                                        double shields, double maxShields);
    // Puts the recorded start state into the game state: difficulty, level,
    // lives, score, the extra-life flags and the detail level when stored.
    // The caller then restores the weapons and shields, then the seed
    // (RestoreSeed), and the player's own detail level after the replay.
    static void RestoreIntoGame(const JournalHeader& header, General& general);
    // The recorded shared seed, restored last: the gun set-up of the restored
    // power level draws from the shared sequence (one set per drone), and the
    // live level made those draws before its seed was taken.
    static void RestoreSeed(const JournalHeader& header);

    // ---- the files ----
    static void EncodeHeader(const JournalHeader& header, std::uint8_t* out);
    static JournalHeader DecodeHeader(const std::uint8_t* in);
    // Every field a replay restores lies where the game can play it from
    // (the score within -General::kMaxScore..General::kMaxScore).
    static bool IsHeaderValid(const JournalHeader& header);
    static std::string FileName(int number); // "zephyrix/game.%d.dat"
    static std::vector<int> ExistingRecordings();
    // The number the next save would use (draws from the own generator when all exist).
    int ChooseSaveNumber();

    Random& GetRandom() { return m_random; }

private:
    void FreeBuffer();

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    BulletList* m_bullets = nullptr;
    MissileList* m_missiles = nullptr;
    BombList* m_bombs = nullptr;
    std::uint8_t m_active = 0;
    std::uint8_t m_live = 1;
    std::uint8_t m_recording = 0;
    std::uint8_t m_unkeepable = 0;
    std::int32_t m_runCount = 0;
    std::vector<std::uint8_t> m_buffer;
    BitStream m_stream;
    JournalHeader m_header;
    Random m_random;
};
