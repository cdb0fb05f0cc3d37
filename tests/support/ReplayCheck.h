#pragma once
// A level flown live while it is recorded, then replayed from its recording
// on a world that did something else in between, and the world hash of the
// replay held against the live run's after every step. A row says the level,
// its difficulty and seed, how many steps, the keys of the live run, what the
// test does to the world at fixed steps (alike live and replayed), and what
// the live run must have seen on the way.
//
// Two ways through a level: the test drives the engine's step itself (the
// level as the level loop sets it up, LevelFixture's StartLevel), or the
// whole level loop runs from BeginGame and the row's hooks ride on the
// engine's step observer. Either way every step is hashed at the end of the
// engine's step, and nothing is drawn unless the row draws.
#include "engine/HashOfWorld.h"
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "game/WorldHash.h"
#include "game/Journal.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "support/LevelFixture.h"
#include "support/NoDrawing.h"
#include "support/ReplayHashes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace TestGame {

// What a live run saw: the most of a pool at once and the splits, counted
// after every step, and the level's statistics at its end. As a row's
// expectation, every field is the least the live run must reach.
struct ReplaySeen {
    int formationsAtStart = 0; // formations flying as the level starts
    int formationSplits = 0;   // steps after which more formations flew than before
    int enemyBullets = 0;      // the most in flight at once
    int enemyMissiles = 0;
    int aircraftDestroyed = 0; // the statistics at the end
    int score = 0;
    int shotsHit = 0;
    int goodiesCollected = 0;
    int goodiesDestroyed = 0;
    int shipsLost = 0;
    int livesLost = 0;         // of the 99 a live run starts with
    int respawns = 0;          // 1: flying again after a loss

    // The fields of this below those of least.
    std::vector<const char*> Short(const ReplaySeen& least) const
    {
        std::vector<const char*> out;
        auto check = [&out](int have, int want, const char* what) {
            if (have < want)
                out.push_back(what);
        };
        check(formationsAtStart, least.formationsAtStart, "formations at the start");
        check(formationSplits, least.formationSplits, "formation splits");
        check(enemyBullets, least.enemyBullets, "enemy bullets at once");
        check(enemyMissiles, least.enemyMissiles, "enemy missiles at once");
        check(aircraftDestroyed, least.aircraftDestroyed, "aircraft destroyed");
        check(score, least.score, "score");
        check(shotsHit, least.shotsHit, "shots hit");
        check(goodiesCollected, least.goodiesCollected, "goodies collected");
        check(goodiesDestroyed, least.goodiesDestroyed, "goodies destroyed");
        check(shipsLost, least.shipsLost, "aircraft lost");
        check(livesLost, least.livesLost, "lives lost");
        check(respawns, least.respawns, "respawns");
        return out;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ReplaySeen& s)
{
    return out << "formations at the start " << s.formationsAtStart << ", splits " << s.formationSplits
               << ", enemy bullets " << s.enemyBullets << ", enemy missiles " << s.enemyMissiles
               << ", aircraft destroyed " << s.aircraftDestroyed << ", score " << s.score << ", shots hit "
               << s.shotsHit << ", goodies collected " << s.goodiesCollected << ", goodies destroyed "
               << s.goodiesDestroyed << ", aircraft lost " << s.shipsLost << ", lives lost " << s.livesLost
               << ", respawns " << s.respawns;
}

using KeyArray = decltype(CDirectInput::KeyboardState);

// One level of a replay table.
struct ReplayRow {
    const char* name = "";
    int level = 0;
    int difficulty = 0;
    std::int32_t seed = 0;
    // Steps flown live; the replay runs at most as many. Through the level
    // loop: unused, the row's hooks end the game.
    int steps = 0;
    // The keys held at a live step (all are up before it); none: no key.
    std::function<void(int step, KeyArray& keys)> keys = {};
    // Before a step the test drives, live and replayed alike.
    std::function<void(GameObjects& o, int step, bool live)> before = {};
    // At the end of every step, inside the engine's step, live and replayed
    // alike: extra shooters, hits on a schedule, a level loop's script.
    std::function<void(GameObjects& o, int step, bool live)> during = {};
    // After a step the test drives and its hash: drawing, what the row counts.
    std::function<void(GameObjects& o, int step, bool live)> after = {};
    // Once the level is up: live, and the replay's once its recording is loaded.
    std::function<void(GameObjects& o, bool live)> started = {};
    // Before the live run (through the level loop: its game), and between the
    // runs, after the recording is kept.
    std::function<void(GameObjects& o)> setUp = {};
    std::function<void(GameObjects& o)> between = {};
    // Through the level loop: BeginGame, live and then replayed, its frames
    // undrawn (the steps a test drives draw only what its hooks draw).
    bool levelLoop = false;
    // In between, another level (-1: the one the live run left) built from
    // another seed (the level loop only sets them, its replay builds).
    int otherLevel = -1;
    std::int32_t otherSeed = 5;
    // What the live run must have seen, and the least steps replayed (the
    // stream ends at its last change of input).
    ReplaySeen atLeast = {};
    int replayedAtLeast = 0;
    // Long under the sanitizers: the row runs in a suite ctest labels long.
    bool longRun = false;
    // Its stored recording is replayed alone, with none of the row's hooks and
    // no start of its own, through the level loop from shared seed 5: as
    // zx_replay_check replays it, so that the tool can check its stream too.
    bool plainReplay = false;
};

inline std::ostream& operator<<(std::ostream& out, const ReplayRow& row) { return out << row.name; }

struct ReplayResult {
    bool ran = false;             // both runs went through: the recording kept and replayed
    std::vector<std::uint64_t> live; // the world after every step of the row's level
    std::vector<std::uint64_t> replayed;
    std::optional<int> firstDifference; // the first step, counted from 1, whose worlds differ
    ReplaySeen seen;              // what the live run saw
    ReplayHashes kinds;           // the replay's world and kinds after every step
};

namespace ReplayDetail {

// The run the step observer belongs to (a plain function pointer).
struct Run {
    GameObjects* objects = nullptr;
    const ReplayRow* row = nullptr;
    ReplayResult* result = nullptr;
    bool live = true;
    int step = 0;
    bool hashing = false;  // the level loop's: hash at the end of each step
    bool ownLevel = true;  // still on the row's level
};
inline Run s_run;

inline void Observe(CGameEngine&)
{
    Run& r = s_run;
    ++r.step;
    if (r.row->during)
        r.row->during(*r.objects, r.step, r.live);
    if (!r.hashing)
        return;
    r.ownLevel = r.ownLevel && r.objects->general.GetLevel() == r.row->level;
    if (!r.ownLevel)
        return;
    (r.live ? r.result->live : r.result->replayed).push_back(HashOfWorld(*r.objects));
    if (!r.live)
        r.result->kinds.Take(*r.objects);
}

inline void Begin(GameObjects& o, const ReplayRow& row, ReplayResult& result, bool live, bool hashing)
{
    s_run = Run{&o, &row, &result, live, 0, hashing, true};
    Engine().SetStepObserver(&Observe);
}

inline void End() { Engine().SetStepObserver(nullptr); }

inline int FlyingFormations(GameObjects& o)
{
    int n = 0;
    EnemyFormationList& list = o.world.enemyFormations;
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i)
        n += list.GetFormation(i)->IsActive() ? 1 : 0;
    return n;
}

inline void TakeStatistics(GameObjects& o, ReplaySeen& seen)
{
    const General& g = o.general;
    seen.aircraftDestroyed = g.GetAircraftDestroyed();
    seen.score = g.GetScore();
    seen.shotsHit = g.GetTotalShotsHit();
    seen.goodiesCollected = g.GetGoodiesCollected();
    seen.goodiesDestroyed = g.GetGoodiesDestroyed();
    seen.shipsLost = g.GetShipsDestroyed();
    seen.livesLost = 99 - g.GetLives();
}

inline void RemoveRecordings()
{
    for (int n : Journal::ExistingRecordings())
        std::filesystem::remove(Journal::FileName(n));
}

// The level the test drives, live and recorded.
inline void FlyLive(CGlobals& game, const ReplayRow& row, ReplayResult& result)
{
    GameObjects& o = game.objects;
    o.general.SetLevel(row.level);
    o.general.SetDifficulty(row.difficulty);
    Random::SetSharedSeed(row.seed);
    Engine().SetLive(true);
    // Lives to spare: the level runs its course through any loss the
    // enemies' fire deals, live and replayed alike.
    o.general.SetLives(99);
    // A level begins with an aircraft that has shields, as after a landing.
    o.world.playerShip.RestoreShields(o.world.playerShip.GetMaxShields());
    if (row.setUp)
        row.setUp(o);
    Engine().StartLevelRecording();
    ASSERT_TRUE(TestGame::StartLevel(true)) << "the live level was not built";
    if (row.started)
        row.started(o, true);
    ReplaySeen& seen = result.seen;
    seen.formationsAtStart = FlyingFormations(o);
    int flying = seen.formationsAtStart;
    bool lost = false;
    auto& keys = g_DirectInput.KeyboardState;
    Begin(o, row, result, true, false);
    for (int step = 1; step <= row.steps; ++step) {
        keys.fill(0);
        if (row.keys)
            row.keys(step, keys);
        if (row.before)
            row.before(o, step, true);
        Engine().UpdateTick();
        if (!Engine().IsGameInProgress())
            break;
        result.live.push_back(HashOfWorld(o));
        const int now = FlyingFormations(o);
        seen.formationSplits += now > flying ? 1 : 0;
        flying = now;
        seen.enemyBullets = std::max<int>(seen.enemyBullets, o.world.enemyBullets.GetNumberObjects());
        seen.enemyMissiles = std::max<int>(seen.enemyMissiles, o.world.enemyMissiles.GetNumberObjects());
        lost = lost || o.general.GetShipsDestroyed() > 0;
        if (lost && o.world.playerShip.GetState() == ShipState::Flying)
            seen.respawns = 1;
        if (row.after)
            row.after(o, step, true);
    }
    End();
    TakeStatistics(o, seen);
    ASSERT_TRUE(Engine().IsGameInProgress()) << "the live level ended after step " << result.live.size();
    Engine().GetJournal().WriteEndCodes();
    ASSERT_EQ(Engine().GetJournal().SaveRecording(), Journal::SaveResult::Saved);
}

// Its replay, after another level was built from another seed, up to the
// first step whose world differs.
inline void FlyReplay(CGlobals& game, const ReplayRow& row, ReplayResult& result)
{
    GameObjects& o = game.objects;
    if (row.between && !result.live.empty())
        row.between(o);
    if (row.otherLevel >= 0)
        o.general.SetLevel(row.otherLevel);
    Random::SetSharedSeed(row.otherSeed);
    ASSERT_TRUE(game.InitializeNewLevel());
    ASSERT_TRUE(TestGame::StartReplay()) << ReplayRefusal();
    ASSERT_EQ(o.general.GetLevel(), row.level) << "the replay is of another level";
    if (row.started)
        row.started(o, false);
    Begin(o, row, result, false, false);
    for (int step = 1; step <= row.steps; ++step) {
        if (row.before)
            row.before(o, step, false);
        Engine().UpdateTick();
        if (!Engine().IsGameInProgress())
            break;
        const std::uint64_t h = HashOfWorld(o);
        result.replayed.push_back(h);
        result.kinds.Take(o);
        if (!result.live.empty() && h != result.live[static_cast<std::size_t>(step - 1)]) {
            result.firstDifference = step;
            break;
        }
        if (row.after)
            row.after(o, step, false);
    }
    End();
    Engine().GetJournal().EndPlayback();
    result.ran = true;
}

// The level kept in the game folder replayed through the level loop, the
// hashes taken at the end of each step of the row's level, and held against
// the live run's if there was one.
inline void ReplayThroughLevelLoop(GameObjects& o, const ReplayRow& row, ReplayResult& result)
{
    const NoDrawing noDrawing(o.renderer);
    g_DirectInput.KeyboardState.fill(0);
    if (row.otherLevel >= 0)
        o.general.SetLevel(row.otherLevel);
    Random::SetSharedSeed(row.otherSeed);
    Begin(o, row, result, false, true);
    const bool replayed = Engine().BeginGame(false);
    End();
    ASSERT_TRUE(replayed);
    const std::size_t n = std::min(result.live.size(), result.replayed.size());
    for (std::size_t i = 0; i < n && !result.firstDifference; ++i)
        if (result.live[i] != result.replayed[i])
            result.firstDifference = static_cast<int>(i + 1);
    result.ran = true;
}

// The whole game through the level loop, live (its level kept) and then
// replayed, the hashes taken at the end of each step of the row's level.
inline void PlayThroughLevelLoop(GameObjects& o, const ReplayRow& row, ReplayResult& result)
{
    {
        const NoDrawing noDrawing(o.renderer);
        RemoveRecordings();
        o.general.SetLevel(row.level);
        o.general.SetDifficulty(row.difficulty);
        Random::SetSharedSeed(row.seed);
        if (row.setUp)
            row.setUp(o);
        Begin(o, row, result, true, true);
        const bool played = Engine().BeginGame(true);
        End();
        ASSERT_TRUE(played);
        ASSERT_EQ(Journal::ExistingRecordings(), std::vector<int>{0}) << "the live level was not kept";
    }
    if (row.between)
        row.between(o);
    ReplayThroughLevelLoop(o, row, result);
}

} // namespace ReplayDetail

// Plays the row live while recording it, replays it, and says where the
// worlds first differ (if they do). A run that could not start or keep its
// recording fails the test and comes back with ran false.
inline ReplayResult PlayAndReplay(CGlobals& game, const ReplayRow& row)
{
    ReplayResult result;
    if (row.levelLoop) {
        ReplayDetail::PlayThroughLevelLoop(game.objects, row, result);
        return result;
    }
    ReplayDetail::RemoveRecordings();
    ReplayDetail::FlyLive(game, row, result);
    if (::testing::Test::HasFatalFailure())
        return result;
    ReplayDetail::FlyReplay(game, row, result);
    return result;
}

// The checks every row makes: both runs went through, the live run saw what
// the row expects, the replay ran long enough, no longer than the live run,
// and matched it at every step.
inline void ExpectTheRowReplays(const ReplayRow& row, const ReplayResult& result)
{
    ASSERT_TRUE(result.ran) << row.name;
    for (const char* what : result.seen.Short(row.atLeast))
        ADD_FAILURE() << row.name << ": the live run saw too few " << what << " (" << result.seen << ")";
    EXPECT_EQ(result.firstDifference, std::nullopt)
        << row.name << ": the replay's world differs after step " << result.firstDifference.value_or(0);
    EXPECT_GE(static_cast<int>(result.replayed.size()), row.replayedAtLeast) << row.name;
    EXPECT_LE(result.replayed.size(), result.live.size()) << row.name << ": the replay outlasted the live run";
}

// ---- the stored replays: tests/data/replays/<stem>.dat, a recording in the
// game's own format, and <stem>.hashes, the world after each of its steps as
// a build before this one replayed it (support/ReplayHashes.h). With
// ZX_WRITE_REFERENCE_REPLAYS=1 the hashes are written instead of compared,
// from the stored recording as this build replays it; a row with no stored
// recording yet is first flown live and replayed, and its recording kept.

inline std::filesystem::path StoredReplayPath(const std::string& stem, const char* extension)
{
    return std::filesystem::path(ZX_SOURCE_DIR) / "tests" / "data" / "replays" / (stem + extension);
}

// How the row's stored stream is made, as the stream says it.
inline std::string MakingOf(const ReplayRow& row)
{
    if (row.plainReplay)
        return kToolMaking;
    const std::string from =
        row.otherLevel < 0 ? std::string("the level the live run left") : "level " + std::to_string(row.otherLevel);
    return "the replay of the test row " + std::string(row.name) + " with the row's own hooks, " +
           (row.levelLoop ? "through the level loop" : "through the test's own steps") + " from " + from +
           " and shared seed " + std::to_string(row.otherSeed);
}

// The stored recording replayed as the row replays its own (its hooks, its
// other level and seed; none of them for a plain replay) on the test's
// program, with the world after each step.
inline ReplayResult ReplayStored(CGlobals& game, const ReplayRow& row, const std::filesystem::path& recording)
{
    ReplayResult result;
    ReplayDetail::RemoveRecordings();
    std::error_code failed;
    std::filesystem::copy_file(recording, Journal::FileName(0), failed);
    EXPECT_FALSE(failed) << recording << ": " << failed.message();
    if (failed)
        return result;
    if (row.plainReplay) {
        const ReplayRow plain{.name = row.name, .level = row.level, .levelLoop = true};
        ReplayDetail::ReplayThroughLevelLoop(game.objects, plain, result);
        return result;
    }
    if (row.setUp)
        row.setUp(game.objects);
    if (row.levelLoop)
        ReplayDetail::ReplayThroughLevelLoop(game.objects, row, result);
    else
        ReplayDetail::FlyReplay(game, row, result);
    return result;
}

// The row's stored recording replays to its stored world at every step; on a
// difference the test names the first step and the first kind that differs.
inline void ExpectTheStoredReplay(CGlobals& game, const ReplayRow& row, const std::string& stem)
{
    namespace fs = std::filesystem;
    const fs::path recording = StoredReplayPath(stem, ".dat");
    const fs::path hashes = StoredReplayPath(stem, ".hashes");
    if (WritingReferenceReplays()) {
        ReplayResult result;
        if (!fs::exists(recording)) {
            result = PlayAndReplay(game, row);
            ExpectTheRowReplays(row, result);
            if (::testing::Test::HasFailure())
                return;
            std::error_code failed;
            fs::copy_file(Journal::FileName(0), recording, failed);
            ASSERT_FALSE(failed) << recording << ": " << failed.message();
        }
        if (row.plainReplay || !result.ran)
            result = ReplayStored(game, row, recording);
        ASSERT_TRUE(result.ran) << row.name;
        result.kinds.making = MakingOf(row);
        ASSERT_TRUE(ReplayHashFile::Save(hashes, result.kinds)) << hashes;
        std::printf("wrote %s (%d steps)\n", hashes.c_str(), result.kinds.Steps());
        return;
    }
    ASSERT_TRUE(fs::exists(recording)) << "no stored replay at " << recording
                                       << " (ZX_WRITE_REFERENCE_REPLAYS=1 writes it)";
    ReplayHashes stored;
    ASSERT_TRUE(ReplayHashFile::Load(hashes, stored)) << "no stored hashes at " << hashes;
    EXPECT_EQ(stored.making, MakingOf(row)) << hashes << " says it was made another way";
    const ReplayResult result = ReplayStored(game, row, recording);
    ASSERT_TRUE(result.ran) << row.name;
    const ReplayDifference d = FirstDifference(stored, result.kinds);
    EXPECT_EQ(d.step, 0) << row.name << ": the replay of " << recording.filename() << " " << Describe(d);
}

} // namespace TestGame
