/*
 * Keeps the state of one game: level, difficulty, lives, score, statistics and cheat flags, and
 * looks up tuning values that depend on level and difficulty. StartGame sets up a fresh or
 * restored game, and Initialize then resets the counters and clock for a level, so the level
 * number must already be set when it runs. Scores, levels and difficulties are clamped as they
 * enter. The parameter lookups clamp the stored level and difficulty again before using them as
 * table indexes.
 */
#include "game/General.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Takes 64 bits so that a caller can add two int values without overflow before the result is
// limited to plus or minus kMaxScore.
int BoundedScore(std::int64_t score)
{
    if (score > General::kMaxScore)
        return General::kMaxScore;
    if (score < -General::kMaxScore)
        return -General::kMaxScore;
    return static_cast<int>(score);
}
} // namespace

General::General() = default;

void General::StartGame(double now)
{
    if (m_restorePending) {
        const SavedGameRecord& r = m_restoreRecord;
        // A difficulty out of range is ignored and the current one stays, whereas the level below
        // is clamped.
        if (r.difficulty >= 0 && r.difficulty <= kMaxDifficulty)
            m_difficulty = r.difficulty;
        m_level = Clamp(r.level, 0, kMaxLevel);
        m_lives = r.lives;
        m_score = BoundedScore(r.score);
        std::memcpy(m_statistics, r.statistics, sizeof m_statistics);
        m_bonusGoodies = r.bonusGoodies;
    } else {
        m_level = m_startLevel;
        ResetLives();
        m_score = 0;
        m_levelShots = 0;
        m_levelHits = 0;
        std::memset(m_statistics, 0, sizeof m_statistics);
        m_bonusGoodies = 0;
    }
    // Recomputed from the cheats that are on now, so one switched off before the start no longer
    // marks the game.
    m_cheatsUsed = IsAnyCheatSet() ? 1 : 0;
    m_gameStartTime = now;
    m_gameEndTime = now;
    // Cleared for a restored game too, so a count of awards carried over has to be set with
    // SetExtraLivesAwarded after this call.
    std::memset(m_extraLifeFlags, 0, sizeof m_extraLifeFlags);
    // From here m_lives counts only the spare aircraft: a start with 3 leaves 2.
    LoseLife(); // the aircraft now put in play
    m_baronDefeated = 0;
}

void General::Initialize(int levelTargets, double now)
{
    m_levelTargets = levelTargets;
    m_levelTargetsDestroyed = 0;
    m_levelShots = 0;
    m_levelHits = 0;
    m_refuelled = 0;
    m_levelStartTime = now;
    m_levelEndTime = now - 1.0; // not ended yet: an end before the start
    // Grows with the level: 300 at level 0, 880 at level 29.
    m_levelTimeLimit = 300.0 + 20.0 * m_level;
    m_baronDefeated = 0;
}

void General::NextLevel()
{
    if (m_level < kMaxLevel)
        ++m_level;
}

void General::SetLevel(int level)
{
    // Also moves the start level, which a fresh StartGame returns to; SetCurrentLevel leaves that
    // alone.
    m_level = m_startLevel = Clamp(level, 0, kMaxLevel);
}

void General::SetCurrentLevel(int level)
{
    m_level = Clamp(level, 0, kMaxLevel);
}

void General::SetDifficulty(int difficulty)
{
    m_difficulty = Clamp(difficulty, 0, kMaxDifficulty);
}

int General::GetScoreFileIndex(int difficulty) const
{
    return (difficulty >= 1 && difficulty <= kMaxDifficulty) ? difficulty : 0;
}

void General::ResetLives()
{
    m_lives = 3;
    if (m_sixLives)
        m_lives = 6;
    else if (m_nineLives)
        m_lives = 9;
}

// Returns true once no aircraft is left. After a start with 3 lives the count is 2, so the next
// losses give 1, 0 and then -1, and the third ends the game.
bool General::LoseLife()
{
    --m_lives;
    return m_lives < 0;
}

void General::AddTimeBonus()
{
    // Moving the start later shortens the elapsed time, which leaves the limit itself unchanged;
    // at level 10 the gain is 80.
    m_levelStartTime += 30.0 + 5.0 * m_level;
}

void General::SetScore(int score)
{
    // Negative values are ignored here, though AddScore can take the score below zero.
    if (score >= 0)
        m_score = BoundedScore(score);
}

void General::AddScore(int points)
{
    m_score = BoundedScore(static_cast<std::int64_t>(m_score) + points);
}

int General::AddPoints(int base, int perLevel)
{
    int amount = base + perLevel * m_level;
    AddScore(amount);
    // The full amount is returned even when the score was cut off at its bound.
    return amount;
}

// Finds the highest threshold strictly below the score and tests its flag. SetExtraLifeAwarded
// fills flags from the front, so a jump over several thresholds stays due until each is paid: at
// 110000 with no flags set, highest is 1, and two awards are needed before this returns false.
bool General::IsExtraLifeDue() const
{
    if (m_score <= ExtraLifeThresholds.front() || m_score > ExtraLifeThresholds.back())
        return false;
    int highest = 0;
    for (int i = 0; i < static_cast<int>(ExtraLifeThresholds.size()); ++i)
        if (ExtraLifeThresholds[i] < m_score)
            highest = i;
    return m_extraLifeFlags[highest] == 0;
}

void General::SetExtraLifeAwarded()
{
    for (std::uint8_t& flag : m_extraLifeFlags) {
        if (!flag) {
            flag = 1;
            return;
        }
    }
}

int General::GetExtraLivesAwarded() const
{
    int n = 0;
    for (std::uint8_t flag : m_extraLifeFlags)
        n += flag ? 1 : 0;
    return n;
}

// Sets the first count flags and clears the rest, keeping the unbroken run from the front that
// IsExtraLifeDue relies on.
void General::SetExtraLivesAwarded(int count)
{
    count = Clamp(count, 0, 20);
    for (int i = 0; i < 20; ++i)
        m_extraLifeFlags[i] = i < count ? 1 : 0;
}

void General::AddShotsTaken(int n)
{
    m_levelShots += n;
    m_statistics[TotalShotsTaken] += n;
}

void General::AddShotsHit(int n)
{
    m_levelHits += n;
    m_statistics[TotalShotsHit] += n;
}

// The result stays within 0 to 1: no shots gives 0 rather than a division by zero, and more hits
// than shots gives 1.
double General::HitRatio(std::int64_t hits, std::int64_t shots)
{
    if (shots < 1 || hits < 1)
        return 0.0;
    if (hits >= shots)
        return 1.0;
    return static_cast<double>(hits) / static_cast<double>(shots);
}

void General::AddGoodyDestroyed()
{
    ++m_statistics[GoodiesDestroyed];
    // The goody moves from damaged to destroyed, so it must have been counted as damaged before.
    --m_statistics[GoodiesDamaged];
}

int General::GetStatistic(int index) const
{
    return (index >= 0 && index < kStatisticCount) ? m_statistics[index] : 0;
}

std::int16_t General::SetPilotName(const char* text)
{
    if (!text)
        return 0;
    std::memset(m_pilotName, 0, sizeof m_pilotName);
    // Never look further than the buffer could hold: a text of 256 characters
    // or more stores an empty name.
    std::size_t length = strnlen(text, kPilotNameSize);
    if (length >= static_cast<std::size_t>(kPilotNameSize))
        return 0;
    // The terminator is not copied; it comes from the zero fill above, as length is at most
    // kPilotNameSize - 1.
    std::memcpy(m_pilotName, text, length);
    return static_cast<std::int16_t>(length);
}

void General::SetDetailLevel(int level)
{
    m_detailLevel = Clamp(level, 0, 3);
}

// Copies the record, so the caller's may go away; the values take effect only in StartGame.
void General::SetLoadPending(const SavedGameRecord* record)
{
    if (!record)
        return;
    m_restoreRecord = *record;
    m_restorePending = 1;
}

// Switching a cheat off does not clear m_cheatsUsed, so a game stays marked once a cheat was on.
#define ZX_CHEAT_SETTER(Name, field)                                                                        \
    void General::Name(std::uint8_t on)                                                                    \
    {                                                                                                      \
        field = on;                                                                                        \
        if (on == 1)                                                                                       \
            m_cheatsUsed = 1;                                                                              \
    }
ZX_CHEAT_SETTER(SetUnlimitedBullets, m_unlimitedBullets)
ZX_CHEAT_SETTER(SetUnlimitedMissiles, m_unlimitedMissiles)
ZX_CHEAT_SETTER(SetInvulnerable, m_invulnerable)
ZX_CHEAT_SETTER(SetUnlimitedFuel, m_unlimitedFuel)
ZX_CHEAT_SETTER(SetUnlimitedTime, m_unlimitedTime)
ZX_CHEAT_SETTER(SetSuperBullets, m_superBullets)
ZX_CHEAT_SETTER(SetIndestructibleGoodies, m_indestructibleGoodies)
ZX_CHEAT_SETTER(SetUnlimitedBombs, m_unlimitedBombs)
#undef ZX_CHEAT_SETTER

void General::SetSixLivesCheat(std::uint8_t on)
{
    m_sixLives = on;
    if (on == 1) {
        m_cheatsUsed = 1;
        // Six and nine lives exclude each other, as ResetLives would otherwise let six win.
        m_nineLives = 0;
    }
}

void General::SetNineLivesCheat(std::uint8_t on)
{
    m_nineLives = on;
    if (on == 1) {
        m_cheatsUsed = 1;
        m_sixLives = 0;
    }
}

bool General::IsAnyCheatSet() const
{
    return m_unlimitedBullets || m_unlimitedMissiles || m_invulnerable || m_unlimitedFuel || m_unlimitedTime ||
           m_superBullets || m_indestructibleGoodies || m_unlimitedBombs || m_sixLives || m_nineLives;
}

void General::ClampStoredLevelAndDifficulty()
{
    m_level = Clamp(m_level, 0, kMaxLevel);
    m_difficulty = Clamp(m_difficulty, 0, kMaxDifficulty);
}

// Only -1 means the current level; other values are clamped, so -2 gives level 0. Callers run this
// before indexing with m_difficulty, because it also brings that into range.
int General::LookupLevel(int level)
{
    ClampStoredLevelAndDifficulty();
    return level == -1 ? m_level : Clamp(level, 0, kMaxLevel);
}

void General::ReportUnknownParameter(std::string_view name)
{
    ClampStoredLevelAndDifficulty();
    // A string_view need not end in a zero, which %s requires, hence the copy.
    std::string text(name);
    ZX_LOGF("Unknown level parameter \"%s\".", text.c_str());
}

double General::GetParameter(const char* /*name*/, const ParameterTable& table, int level)
{
    int l = LookupLevel(level);
    double a = table.rows[m_difficulty][0];
    double b = table.rows[m_difficulty][1];
    // Linear between the row's values for level 0 and level 29: with 10 and 39, level 10 gives 20.
    return a + (b - a) * (static_cast<double>(l) / 29.0);
}

std::int16_t General::GetIntParameter(const char* /*name*/, const IntParameterTable& table, std::int16_t level)
{
    int l = LookupLevel(level);
    // Integer tables hold a value for each level, so nothing is interpolated.
    return table.rows[m_difficulty][l];
}

double General::GetParameter(RealParam id, int level)
{
    const ParameterInfo& info = ParameterInfoOf(id);
    return GetParameter(info.name, *info.table, level);
}

std::int16_t General::GetIntParameter(IntParam id, std::int16_t level)
{
    const IntParameterInfo& info = IntParameterInfoOf(id);
    return GetIntParameter(info.name, *info.table, level);
}

double General::GetParameter(std::string_view name, int level)
{
    const ParameterInfo* info = FindParameter(name);
    if (!info) {
        ReportUnknownParameter(name);
        return 0.0;
    }
    return GetParameter(info->name, *info->table, level);
}

// Same interpolation as GetParameter, but for a given difficulty and level, without touching the
// game's own; here -1 means level 0.
double General::ParameterAt(RealParam id, int difficulty, int level)
{
    const ParameterTable& table = *ParameterInfoOf(id).table;
    const int d = Clamp(difficulty, 0, 4);
    const int l = Clamp(level, 0, kMaxLevel);
    double a = table.rows[d][0];
    double b = table.rows[d][1];
    return a + (b - a) * (static_cast<double>(l) / 29.0);
}

std::int16_t General::GetIntParameter(std::string_view name, std::int16_t level)
{
    const IntParameterInfo* info = FindIntParameter(name);
    if (!info) {
        ReportUnknownParameter(name);
        return 0;
    }
    return GetIntParameter(info->name, *info->table, level);
}
