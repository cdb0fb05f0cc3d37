#pragma once
// The game state: score, level, lives and difficulty of the running game, the
// per-level counters and the 20 statistics, the game and level times, the
// pilot name, the extra-life bookkeeping, the cheat flags, two preferences,
// the saved game waiting to be restored and the Baron-defeated flag. It also
// answers the level and difficulty parameter lookups.
// Times are seconds of the real-time clock (VideoTimer::GetTime).
#include "game/GameTables.h"
#include "game/SavedGameRecord.h"

#include <cstdint>
#include <string_view>

class General {
public:
    static constexpr int kStatisticCount = 20;
    static constexpr int kPilotNameSize = 256;
    static constexpr int kMaxLevel = kLevelCount - 1;
    static constexpr int kMaxDifficulty = kDifficultyCount - 1;
    // The most the score can be: nine digits, all that the side panel's score
    // box (64 pixels, 7 a digit) holds, and far enough below the int32 the
    // score files, saved games and recordings store that no add passes it. A
    // recording or saved game with a score outside -kMaxScore..kMaxScore is
    // refused.
    static constexpr int kMaxScore = 999999999;

    // Statistic indices, in stored order (saved games and score files keep this order).
    enum Statistic {
        TotalShotsTaken,
        TotalShotsHit,
        BulletsUsed,
        BombsUsed,
        MissilesUsed,
        ShipsDestroyed, // the player's own aircraft lost
        AircraftDestroyed,
        BlimpsDestroyed,
        HelicoptersDestroyed,
        AirMinesDestroyed,
        LandInstallationsBombed,
        SeaInstallationsBombed,
        BoatsBombed,
        SailboatsBombed,
        GoodiesDamaged,
        GoodiesDestroyed,
        GoodiesCollected,
        BossesDestroyed,
        TankersUsed,
        MissilesDestroyed,
    };

    General();

    // ---- game and level life cycle ----
    void StartGame(double now);
    void Initialize(int levelTargets, double now); // starts a level
    void NextLevel();                // level + 1 while below 29
    void SetLevel(int level);        // level and start level, clamped to 0..29
    void SetCurrentLevel(int level); // level only, clamped to 0..29
    void SetDifficulty(int difficulty); // clamped to 0..4
    int GetScoreFileIndex(int difficulty) const; // 1..4 give themselves, anything else 0
    void ResetLives();               // 3, or 6 / 9 with the lives cheats
    bool LoseLife();                 // true when the lives are now below 0
    void AddLife() { ++m_lives; }
    void SetLives(int lives) { m_lives = lives; }

    void SetGameEndTime(double t) { m_gameEndTime = t; }
    double GetGameStartTime() const { return m_gameStartTime; }
    double GetGameEndTime() const { return m_gameEndTime; }
    double GetElapsedGameTime() const { return m_gameEndTime - m_gameStartTime; }
    void SetLevelStartTime(double t) { m_levelStartTime = t; }
    double GetLevelStartTime() const { return m_levelStartTime; }
    void SetLevelEndTime(double t) { m_levelEndTime = t; }
    double GetLevelEndTime() const { return m_levelEndTime; }
    double GetLevelTimeLimit() const { return m_levelTimeLimit; }
    void AddTimeBonus(); // a time goody: the level start moves 30 + 5 x level seconds later
    void SetBaronDefeated() { m_baronDefeated = 1; }
    bool IsBaronDefeated() const { return m_baronDefeated != 0; }

    // ---- score ----
    // The score stays within -kMaxScore..kMaxScore: what would pass a bound
    // stops at it.
    void SetScore(int score);                // ignored when negative
    void AddScore(int points);               // may be negative
    int AddPoints(int base, int perLevel);   // adds base + perLevel x level, returns that amount
    bool IsExtraLifeDue() const;
    void SetExtraLifeAwarded();              // sets the lowest clear extra-life flag
    bool IsExtraLifeFlagSet(int i) const { return i >= 0 && i < 20 && m_extraLifeFlags[i] != 0; }
    int GetExtraLivesAwarded() const;        // number of extra-life flags set
    void SetExtraLivesAwarded(int count);    // sets the first count flags (replays)

    // ---- counters ----
    void AddShotsTaken(int n = 1);
    // A ram or a collision counts as a hit too, so the hits can outnumber the
    // shots.
    void AddShotsHit(int n = 1);
    // The share of the shots that hit, 0 to 1: 0 without a shot, and never
    // above 1 however many hits the rams and collisions added.
    static double HitRatio(std::int64_t hits, std::int64_t shots);
    void CountBulletUsed() { ++m_statistics[BulletsUsed]; }
    void CountBombUsed() { ++m_statistics[BombsUsed]; }
    void AddMissileUsed() { ++m_statistics[MissilesUsed]; }
    void AddShipLost() { ++m_statistics[ShipsDestroyed]; }
    void AddAircraftDestroyed() { ++m_statistics[AircraftDestroyed]; }
    void AddBlimpDestroyed() { ++m_statistics[BlimpsDestroyed]; }
    void AddHelicopterDestroyed() { ++m_statistics[HelicoptersDestroyed]; }
    void AddAirMineDestroyed() { ++m_statistics[AirMinesDestroyed]; }
    void AddLandInstallationBombed() { ++m_statistics[LandInstallationsBombed]; }
    void AddSeaInstallationBombed() { ++m_statistics[SeaInstallationsBombed]; }
    void AddBoatBombed() { ++m_statistics[BoatsBombed]; }
    void AddSailboatBombed() { ++m_statistics[SailboatsBombed]; }
    void AddGoodyDamaged() { ++m_statistics[GoodiesDamaged]; }
    void AddGoodyDestroyed(); // destroyed + 1, damaged - 1
    void AddGoodyCollected() { ++m_statistics[GoodiesCollected]; }
    void AddBossDestroyed() { ++m_statistics[BossesDestroyed]; }
    void CountRefuel() { ++m_statistics[TankersUsed]; }
    void AddMissileDestroyed() { ++m_statistics[MissilesDestroyed]; }
    void AddKill() { ++m_levelTargetsDestroyed; }
    void AddBonusGoody() { ++m_bonusGoodies; }
    void ClearBonusGoodies() { m_bonusGoodies = 0; }
    void SetRefuelled(std::uint8_t flag) { m_refuelled = flag; }

    // ---- getters ----
    int GetScore() const { return m_score; }
    int GetLevel() const { return m_level; }
    int GetStartLevel() const { return m_startLevel; }
    int GetLives() const { return m_lives; }
    int GetDifficulty() const { return m_difficulty; }
    int GetLevelTargets() const { return m_levelTargets; }
    int GetLevelTargetsDestroyed() const { return m_levelTargetsDestroyed; }
    int GetLevelShots() const { return m_levelShots; }
    int GetLevelHits() const { return m_levelHits; }
    int GetBonusGoodies() const { return m_bonusGoodies; }
    bool IsTankerUsed() const { return m_refuelled != 0; }
    int GetStatistic(int index) const;
    const std::int32_t* GetStatistics() const { return m_statistics; } // 20 values in stored order

    int GetTotalShotsTaken() const { return m_statistics[TotalShotsTaken]; }
    int GetTotalShotsHit() const { return m_statistics[TotalShotsHit]; }
    int GetBulletsUsed() const { return m_statistics[BulletsUsed]; }
    int GetBombsUsed() const { return m_statistics[BombsUsed]; }
    int GetMissilesUsed() const { return m_statistics[MissilesUsed]; }
    int GetShipsDestroyed() const { return m_statistics[ShipsDestroyed]; }
    int GetAircraftDestroyed() const { return m_statistics[AircraftDestroyed]; }
    int GetBlimpsDestroyed() const { return m_statistics[BlimpsDestroyed]; }
    int GetHelicoptersDestroyed() const { return m_statistics[HelicoptersDestroyed]; }
    int GetAirMinesDestroyed() const { return m_statistics[AirMinesDestroyed]; }
    int GetLandInstallationsBombed() const { return m_statistics[LandInstallationsBombed]; }
    int GetSeaInstallationsBombed() const { return m_statistics[SeaInstallationsBombed]; }
    int GetBoatsBombed() const { return m_statistics[BoatsBombed]; }
    int GetSailboatsBombed() const { return m_statistics[SailboatsBombed]; }
    int GetGoodiesDamaged() const { return m_statistics[GoodiesDamaged]; }
    int GetGoodiesDestroyed() const { return m_statistics[GoodiesDestroyed]; }
    int GetGoodiesCollected() const { return m_statistics[GoodiesCollected]; }
    int GetBossesDestroyed() const { return m_statistics[BossesDestroyed]; }
    int GetTankersUsed() const { return m_statistics[TankersUsed]; }
    int GetMissilesDestroyed() const { return m_statistics[MissilesDestroyed]; }

    // ---- pilot, preferences, saved game ----
    // Clears the name and copies text when it is shorter than 256 characters;
    // a longer text stores an empty name, a null text stores nothing. Returns
    // the stored length.
    std::int16_t SetPilotName(const char* text);
    const char* GetPilotName() const { return m_pilotName; }
    void SetDetailLevel(int level);  // 0 "Excessive" .. 3 "Very simple", clamped
    int GetDetailLevel() const { return m_detailLevel; }
    void SetKeyToggles(std::uint8_t toggles) { m_keyToggles = toggles; }
    int GetStrafingMode() const { return m_keyToggles; } // 1 key toggles, 0 key pressed
    void SetLoadPending(const SavedGameRecord* record);
    bool IsRestoring() const { return m_restorePending != 0; }
    void ClearRestoreFlag() { m_restorePending = 0; }
    const SavedGameRecord& GetRestoreRecord() const { return m_restoreRecord; }

    // ---- cheats ----
    void SetUnlimitedBullets(std::uint8_t on);
    void SetUnlimitedMissiles(std::uint8_t on);
    void SetInvulnerable(std::uint8_t on);
    void SetUnlimitedFuel(std::uint8_t on);
    void SetUnlimitedTime(std::uint8_t on);
    void SetSuperBullets(std::uint8_t on);
    void SetIndestructibleGoodies(std::uint8_t on);
    void SetUnlimitedBombs(std::uint8_t on);
    void SetSixLivesCheat(std::uint8_t on);
    void SetNineLivesCheat(std::uint8_t on);
    void SetCheatsUsed(std::uint8_t used) { m_cheatsUsed = used; }
    bool GetCheatsUsed() const { return m_cheatsUsed != 0; }
    bool IsUnlimitedBulletsCheat() const { return m_unlimitedBullets != 0; }
    bool IsUnlimitedMissilesCheat() const { return m_unlimitedMissiles != 0; }
    bool IsInvulnerableCheat() const { return m_invulnerable != 0; }
    bool IsUnlimitedFuelCheat() const { return m_unlimitedFuel != 0; }
    bool IsTimeUnlimited() const { return m_unlimitedTime != 0; }
    bool IsSuperBullets() const { return m_superBullets != 0; }
    bool IsGoodyProtected() const { return m_indestructibleGoodies != 0; }
    bool IsUnlimitedBombs() const { return m_unlimitedBombs != 0; }
    bool IsSixLivesCheat() const { return m_sixLives != 0; }
    bool IsNineLivesCheat() const { return m_nineLives != 0; }
    bool IsAnyCheatSet() const;

    // ---- level and difficulty parameters ----
    // Both clamp the stored level to 0..29 and difficulty to 0..4 first and
    // keep the clamped values. level -1 means the stored level; any other
    // level is clamped to 0..29.
    double GetParameter(const char* name, const ParameterTable& table, int level = -1);
    std::int16_t GetIntParameter(const char* name, const IntParameterTable& table, std::int16_t level = -1);
    // The same by table id, as the game looks its tables up.
    double GetParameter(RealParam id, int level = -1);
    std::int16_t GetIntParameter(IntParam id, std::int16_t level = -1);
    // The same by table name, for names that come as text; an unknown name
    // is logged and gives 0.
    double GetParameter(std::string_view name, int level = -1);
    std::int16_t GetIntParameter(std::string_view name, std::int16_t level = -1);
    // A parameter at a given difficulty and level (each held in range),
    // leaving the game state alone.
    static double ParameterAt(RealParam id, int difficulty, int level);

private:
    void ClampStoredLevelAndDifficulty();
    // After holding the stored level and difficulty in range: the level a
    // lookup reads (the stored one for -1, else level held in range).
    int LookupLevel(int level);
    // An unknown table name: logged, the stored values held in range first.
    void ReportUnknownParameter(std::string_view name);

    std::int32_t m_score = 0;
    std::int32_t m_level = 0;
    std::int32_t m_startLevel = 0;
    std::int32_t m_lives = 0;
    std::int32_t m_difficulty = 0;
    std::int32_t m_levelTargets = 0;
    std::int32_t m_levelTargetsDestroyed = 0;
    std::int32_t m_levelShots = 0;
    std::int32_t m_levelHits = 0;
    std::int32_t m_statistics[kStatisticCount] = {};
    std::int32_t m_bonusGoodies = 0;
    std::uint8_t m_refuelled = 0;
    double m_gameStartTime = 0, m_gameEndTime = 0;
    double m_levelStartTime = 0, m_levelEndTime = 0;
    double m_levelTimeLimit = 0;
    char m_pilotName[kPilotNameSize] = {};
    std::uint8_t m_extraLifeFlags[20] = {};
    std::uint8_t m_unlimitedBullets = 0, m_unlimitedMissiles = 0, m_invulnerable = 0, m_unlimitedFuel = 0,
                 m_unlimitedTime = 0, m_superBullets = 0, m_indestructibleGoodies = 0, m_unlimitedBombs = 0,
                 m_sixLives = 0, m_nineLives = 0;
    std::uint8_t m_cheatsUsed = 0;
    std::int32_t m_detailLevel = 0;
    std::uint8_t m_keyToggles = 0;
    std::uint8_t m_restorePending = 0;
    SavedGameRecord m_restoreRecord{};
    std::uint8_t m_baronDefeated = 0;
};
