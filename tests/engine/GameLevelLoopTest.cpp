// Whole games through BeginGame on a scripted clock: fuel running out ends in
// a ditching, a lost life and a respawn, the last life ends the game, and a
// level flown for more than a minute is kept and replays to the same world,
// also one begun at the last level on the hardest difficulty.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "game/Journal.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/ReplayCheck.h"
#include "support/ScriptedClock.h"
#include "support/ShipStatePrint.h"
#include "support/TempDir.h"
#include "platform/AsyncInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace TestGame;

// What the step observer does and saw.
struct LevelRun {
    int step = 0;
    bool cutFuel = true;       // empty the tank once flying
    int flyUntil = 0;          // steps of free flight before that
    std::vector<ShipState> states; // the aircraft's state after each step, repeats dropped
    std::vector<int> lives;    // the lives after each change
    int parachuteStarts = 0;
    int ditchings = 0;
    bool crashEffectsSeen = true;
    int startPower = 0;        // above 0: the gun power set at the first step
    int powerBefore = -1;      // the gun power after the step before
    std::vector<std::pair<int, int>> ditchingPower; // the gun power before and after each ditching
    int stopAfter = 0;         // live only: the player leaves after this step
    int difficulty = -1;       // the difficulty and gun power seen at the first step
    int power = -1;
    bool weapons = false;      // live only: bombs at every chance, missiles, the afterburner until the tanker
    int missilesAtStart = -1;  // the missiles and bomb allowance seen at the first step
    int bombsAtStart = -1;
    int missilesFired = 0;
    int bombsDropped = 0;
    bool tankerCame = false;
    int lowFuelAt = 0;         // the step at which the tank is brought down to 30
    int pauseAt = 0;           // live only: the pause key goes down after this step
    int pauses = 0;            // the pause screens seen
};
LevelRun s_run;
std::optional<ShipState> s_lastState; // none before the first step

void Observe(CGameEngine& engine)
{
    GameObjects& o = Objects();
    PlayerShip& ship = o.world.playerShip;
    LevelRun& r = s_run;
    ++r.step;
    if (r.step == 1) {
        r.difficulty = o.general.GetDifficulty();
        r.power = o.world.playerBullets.GetPowerLevel();
        r.missilesAtStart = o.world.playerMissiles.GetMissileCount();
        r.bombsAtStart = o.world.playerBombs.GetBombCount();
        if (r.startPower > 0)
            o.world.playerBullets.SetPowerLevel(static_cast<std::int16_t>(r.startPower));
    }
    r.bombsDropped = o.general.GetBombsUsed();
    r.missilesFired = o.general.GetMissilesUsed();
    if (o.world.tanker.GetState() != Tanker::Absent)
        r.tankerCame = true;
    const ShipState state = ship.GetState();
    if (r.states.empty() || r.states.back() != state)
        r.states.push_back(state);
    if (r.lives.empty() || r.lives.back() != o.general.GetLives())
        r.lives.push_back(o.general.GetLives());
    if (state == ShipState::OutOfFuel && s_lastState != ShipState::OutOfFuel && o.world.parachute.IsActive())
        ++r.parachuteStarts;
    if (state == ShipState::Ditched && s_lastState != ShipState::Ditched) {
        ++r.ditchings;
        if (o.world.splashes.GetNumberObjects() == 0 || !ship.IsShaking() || o.world.debris.GetNumberObjects() == 0 ||
            o.world.groundAuras.GetNumberObjects() == 0)
            r.crashEffectsSeen = false;
        r.ditchingPower.emplace_back(r.powerBefore, o.world.playerBullets.GetPowerLevel());
    }
    r.powerBefore = o.world.playerBullets.GetPowerLevel();
    s_lastState = state;

    // Once flying under control after the free flight, the tank is emptied
    // through the aircraft's own fuel operation; the next step burns the rest.
    // The same event on the same step of a replay keeps the two alike.
    if (r.cutFuel && r.step >= r.flyUntil && state == ShipState::Flying && !ship.IsInvulnerable())
        ship.SetFuel(0.0);
    if (r.lowFuelAt > 0 && r.step == r.lowFuelAt)
        ship.SetFuel(30.0);
    if (!engine.IsLive())
        return;
    if (r.stopAfter > 0 && r.step == r.stopAfter) {
        // A minute and more of the level's time went by before the player
        // left (the level runs on the game clock).
        ScriptedClock::Running().Skip(61.0);
        o.general.SetLevelEndTime(o.general.GetLevelStartTime() + 61.0);
        StopRequested = 1;
        return;
    }
    // Scripted flying: a few turns and bursts of fire while the clock runs.
    auto& k = g_DirectInput.KeyboardState;
    k.fill(0);
    if (r.weapons) {
        if (r.step % 2 == 0)
            k[kBomb] = 0x80;
        if (r.step % 60 == 0)
            k[kMissile] = 0x80;
        if (!r.tankerCame)
            k[kBurner] = 0x80;
    }
    if (r.step % 41 < 3)
        k[kFire] = 0x80;
    if (r.step % 500 > 300 && r.step % 500 < 360)
        k[kLeft] = 0x80;
    if (r.step % 700 > 100 && r.step % 700 < 130)
        k[kBurner] = 0x80;
    if (r.pauseAt > 0 && r.step == r.pauseAt)
        k[kPause] = 0x80;
    // The game over is acknowledged with a click once the panel has shown it.
    if (engine.IsGameOverSeen())
        g_Window.SetMouseButtonDown(true);
}

// The pause screen as the menus show it, short of its pictures: the player
// resizes the window and hides the game for a while, then plays on.
GameScreens PauseScreens()
{
    GameScreens screens;
    screens.pause = [] {
        ++s_run.pauses;
        g_Window.ResizeWindow(1000, 600);
        ScriptedClock::Running().Skip(20.0); // hidden until a click
        return false;
    };
    return screens;
}
const GameScreens s_pauseScreens = PauseScreens();

// Saves a recorded level of the easiest difficulty, at power 0 and full
// shields, whose steps are all idle but one that fires.
void SaveRecordedLevel(int level, std::int32_t seed, int missiles, int bombs, int steps, int fireStep)
{
    General start;
    start.SetDifficulty(0);
    start.SetLevel(level);
    start.ResetLives();
    JournalHeader header = Journal::HeaderFromGame(start, 0, missiles, bombs, 20.0, 20.0);
    header.seed = seed;
    Journal recorder;
    ASSERT_TRUE(recorder.StartRecording(header));
    for (int i = 0; i < steps; ++i)
        recorder.RecordStep(i == fireStep, i == fireStep ? JournalFlags::Fire : 0);
    recorder.WriteEndCodes();
    ASSERT_EQ(recorder.SaveRecording(), Journal::SaveResult::Saved);
}

class GameLevelLoopTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        clock.emplace();
        Engine().SetStepObserver(&Observe);
        s_run = LevelRun();
        s_lastState.reset();
        g_Window.SetMouseButtonDown(false);
        Objects().general.SetDifficulty(0);
        Objects().general.SetLevel(0);
    }
    void TearDown() override
    {
        Engine().SetScreens(nullptr);
        clock.reset();
        LevelFixture::TearDown();
    }
    std::optional<ScriptedClock> clock;
};

bool Contains(const std::vector<ShipState>& seq, const std::vector<ShipState>& part)
{
    for (std::size_t i = 0; i + part.size() <= seq.size(); ++i) {
        bool all = true;
        for (std::size_t j = 0; j < part.size() && all; ++j)
            all = seq[i + j] == part[j];
        if (all)
            return true;
    }
    return false;
}

TEST_F(GameLevelLoopTest, FuelRunningOutDitchesLosesALifeRespawnsAndTheLastLifeEndsTheGame)
{
    // What is seen is the world's: the frames go undrawn.
    DrawNothing();
    Random::SetSharedSeed(2024);
    // Guns above the first level's floor, so every ditching has power to lose.
    s_run.startPower = 12;
    const double clockBefore = clock->Now();
    ASSERT_TRUE(Engine().BeginGame(true));
    const double clockAfter = clock->Now();
    EXPECT_FALSE(Engine().IsGameInProgress());
    // The play time stored with a score is the game's length on the real clock.
    const double played = Objects().general.GetElapsedGameTime();
    EXPECT_GT(played, 0.95 * (clockAfter - clockBefore));
    EXPECT_LE(played, clockAfter - clockBefore);

    const LevelRun& r = s_run;
    using enum ShipState;
    // Take-off, then each tank ends in the sea and a respawn.
    EXPECT_TRUE(Contains(r.states, {WaitingOnRunway, TakeOffRoll, Climbing, Descending, Flying, OutOfFuel, Falling,
                                    Ditched, WaitingAfterLoss, Respawned, RespawnPause, Flying, OutOfFuel, Falling,
                                    Ditched, WaitingAfterLoss}))
        << r.states.size();
    // The last life leaves the aircraft out of play, and the game ends.
    ASSERT_FALSE(r.states.empty());
    EXPECT_EQ(r.states.back(), OutOfPlay);
    EXPECT_TRUE(Contains(r.states, {Flying, OutOfFuel, Falling, Ditched, WaitingAfterLoss, OutOfPlay}));
    EXPECT_EQ(r.lives, (std::vector<int>{2, 1, 0, -1}));
    EXPECT_EQ(r.ditchings, 3);
    EXPECT_EQ(r.parachuteStarts, 3);
    EXPECT_TRUE(r.crashEffectsSeen);
    // Each ditching takes five gun power levels, never below 0 on the first level.
    EXPECT_EQ(r.ditchingPower, (std::vector<std::pair<int, int>>{{12, 7}, {7, 2}, {2, 0}}));
    // A short level is not kept; the game returned to level 0.
    EXPECT_TRUE(Journal::ExistingRecordings().empty());
    EXPECT_EQ(Objects().general.GetLevel(), 0);
}

// Flies to the end of the level at once: the aircraft is put on its landing
// run once flying and down at the next step, and Return ends the level.
void LandOnceFlying(CGameEngine&)
{
    PlayerShip& ship = Objects().world.playerShip;
    auto& k = g_DirectInput.KeyboardState;
    k.fill(0);
    if (ship.GetState() == ShipState::Flying)
        ship.SetLandingState(ShipState::ApproachFromSouth);
    else if (ship.GetState() == ShipState::ApproachFromSouth)
        ship.SetLandingState(ShipState::Landed);
    if (ship.GetState() == ShipState::Landed)
        k[0x1C] = 0x80;
}

// The screens a test gives the engine, taken back when it ends.
struct ScreensForTheTest {
    GameScreens screens;
    ScreensForTheTest() { Engine().SetScreens(&screens); }
    ~ScreensForTheTest() { Engine().SetScreens(nullptr); }
};

TEST_F(GameLevelLoopTest, AGameAbandonedOnTheBonusScreenEndsAtTheLevelItCompleted)
{
    DrawNothing();
    Engine().SetStepObserver(&LandOnceFlying);
    for (int level : {0, 6}) {
        SCOPED_TRACE(level);
        Objects().general.SetLevel(level);
        int levelOnTheBonusScreen = -1;
        int levelAtTheGameOver = -1;
        ScreensForTheTest given;
        given.screens.bonus = [&] {
            levelOnTheBonusScreen = Objects().general.GetLevel();
            Engine().SetGameInProgress(false); // "Abort"
        };
        given.screens.gameOver = [&] { levelAtTheGameOver = Objects().general.GetLevel(); };
        ASSERT_TRUE(Engine().BeginGame(true));
        // The bonus screen holds the next level already (a game saved there
        // continues on it); the game abandoned there reached the one it completed.
        EXPECT_EQ(levelOnTheBonusScreen, level + 1);
        EXPECT_EQ(levelAtTheGameOver, level);
    }
}

// Every level start logs its lines in the level loop's order: the game
// state is started between its own two lines, then the bar charts are built
// and the guns set up. Two levels: the first landed and ended with Return,
// the second left at its first step.
TEST_F(GameLevelLoopTest, EveryLevelStartLogsTheGameStateTheBarChartsAndTheGunsInOrder)
{
    DrawNothing();
    Engine().SetStepObserver(&LandOnceFlying);
    ScreensForTheTest given;
    given.screens.bonus = [] { Engine().SetStepObserver([](CGameEngine&) { StopRequested = 1; }); };
    ASSERT_TRUE(Engine().BeginGame(true));
    g_LogFile.Close();

    const char* const levelStart[] = {"Initializing the general object.", "Initializing general object.",
                                      "general object initialization successful.", "Initializing the bar charts.",
                                      "Setting up the weapon setup."};
    std::vector<std::string> expected;
    for (int level = 0; level < 2; ++level)
        expected.insert(expected.end(), std::begin(levelStart), std::end(levelStart));
    // The message text ends the line, after the name column's ": ".
    std::vector<std::string> logged;
    std::istringstream log(ReadText(dir.Path() / "LogFile.txt"));
    for (std::string line; std::getline(log, line);)
        for (const char* text : levelStart)
            if (line.ends_with(std::string(": ") + text))
                logged.emplace_back(text);
    EXPECT_EQ(logged, expected);
}

// The level loop's own script on the helper's step observer, the world
// hashed after it at every step.
ReplayRow LoopRow(const char* name, int level, int difficulty, std::int32_t seed)
{
    ReplayRow row{.name = name, .level = level, .difficulty = difficulty, .seed = seed, .levelLoop = true};
    row.during = [](GameObjects&, int, bool) { Observe(Engine()); };
    return row;
}

// The replay starts on pools the live run used: the parachute's landing
// sparks of the first loss reuse elements the live run's landings left spun.
// Both runs go through the level loops with the frames undrawn, as every
// replay here does: nearly all of the time of some 9000 steps each way went
// into the software renderer, and drawing never changes the world
// (GameDeterminismTest draws between steps and checks that). The world is
// still compared after every single step.
TEST_F(GameLevelLoopTest, ALevelLongerThanAMinuteIsKeptAndReplaysToTheSameWorldAtEveryStep)
{
    ReplayRow row = LoopRow("a minute and more on level 0", 0, 0, 31337);
    row.setUp = [](GameObjects&) { s_run.flyUntil = 6500; }; // 65 s of game time before the first tank is emptied
    row.between = [this](GameObjects&) {
        EXPECT_EQ(s_run.states.back(), ShipState::OutOfPlay);
        EXPECT_EQ(s_run.ditchings, 3);
        EXPECT_GT(s_run.step, 6000);
        EXPECT_TRUE(fs::exists(dir.Path() / "zephyrix" / "game.0.dat"));
        // The replay plays the recorded level from its file through the same loop.
        g_Window.SetMouseButtonDown(false);
        s_run = LevelRun();
        s_run.flyUntil = 6500;
        s_lastState.reset();
    };
    // The stream ends at its last recorded change of input, late in the level.
    row.replayedAtLeast = 6501;
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));
}

// The guns at the last level start above nothing: the level's floor gives
// them drones, whose set-up draws from the shared sequence. The replay
// restores them before the recorded seed, as the live level set them up
// before its seed was taken, so both build the same world.
TEST_F(GameLevelLoopTest, ALevelBegunAtTheLastLevelOnTheHardestDifficultyReplaysToTheSameWorld)
{
    ReplayRow row = LoopRow("the last level on the hardest difficulty", 29, 4, 777);
    row.setUp = [](GameObjects&) {
        s_run.cutFuel = false;
        s_run.stopAfter = 400;
    };
    // Another game in between leaves other weapons, difficulty and seed.
    row.between = [](GameObjects& o) {
        EXPECT_EQ(s_run.step, 400);
        EXPECT_GT(o.world.playerBullets.GetPowerLevel(), 0);
        o.general.SetDifficulty(0);
        o.world.playerBullets.SetPowerLevel(0);
        s_run = LevelRun();
        s_run.cutFuel = false;
        s_lastState.reset();
    };
    // The stream ends at the last burst of fire before the player left.
    row.replayedAtLeast = 351;
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));
    // The replay played on the recording's difficulty and left the player's alone.
    EXPECT_EQ(s_run.difficulty, 4);
    EXPECT_EQ(Objects().general.GetDifficulty(), 0);
}

// A level flown with a pause in the middle, in which the window is resized
// and the game hidden for a while: the pause and what it let pass are not
// the world's, and the replay matches the live level at every step.
ReplayRow PausedLevelRow()
{
    ReplayRow row = LoopRow("a level with a pause, a hidden game and a resize", 6, 1, 6060);
    row.setUp = [](GameObjects&) {
        Engine().SetScreens(&s_pauseScreens);
        s_run.cutFuel = false;
        s_run.pauseAt = 700;
        s_run.stopAfter = 1500;
    };
    row.between = [](GameObjects&) {
        EXPECT_EQ(s_run.step, 1500);
        EXPECT_EQ(s_run.pauses, 1);
        EXPECT_EQ(g_Window.GetClientWidth(), 1000);
        s_run = LevelRun();
        s_run.cutFuel = false;
        s_lastState.reset();
    };
    row.replayedAtLeast = 1401;
    // None of its hooks touches the replayed world: its stored recording
    // replays alone, as zx_replay_check replays it.
    row.plainReplay = true;
    return row;
}

TEST_F(GameLevelLoopTest, ALevelWithAPauseAHiddenGameAndAResizeReplaysToTheSameWorld)
{
    const ReplayRow row = PausedLevelRow();
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));
}

// Its recording kept in tests/data/replays replays alone to the world stored
// at every step (zx_replay_check's own test replays it too).
TEST_F(GameLevelLoopTest, ALevelWithAPauseAHiddenGameAndAResizeMatchesItsStoredReplayAtEveryStep)
{
    ExpectTheStoredReplay(Globals(), PausedLevelRow(), "PauseHiddenGameAndResizeOnLevel6");
}

// A missile level flown with the whole kit: bombs at every chance, a missile
// a second, the afterburner held until the tanker comes. The replay restores
// the recorded missiles and bomb allowance, and every step matches.
TEST_F(GameLevelLoopTest, AMissileLevelWithBombsAndTheTankerReplaysToTheSameWorld)
{
    ReplayRow row = LoopRow("a missile level with the whole kit", 17, 1, 2024);
    row.setUp = [](GameObjects&) {
        s_run.cutFuel = false;
        s_run.weapons = true;
        s_run.lowFuelAt = 600;
        s_run.stopAfter = 3000;
    };
    // Another game in between leaves other weapons and another seed.
    row.between = [](GameObjects& o) {
        EXPECT_EQ(s_run.step, 3000);
        EXPECT_EQ(s_run.missilesAtStart, 10);
        EXPECT_EQ(s_run.bombsAtStart, 2);
        EXPECT_GT(s_run.bombsDropped, 10);
        EXPECT_GE(s_run.missilesFired, 5);
        EXPECT_TRUE(s_run.tankerCame);
        o.general.SetDifficulty(0);
        o.world.playerMissiles.RestoreMissiles(3);
        o.world.playerBombs.RestoreAllowance(20);
        s_run = LevelRun();
        s_run.cutFuel = false;
        s_run.lowFuelAt = 600;
        s_lastState.reset();
    };
    row.replayedAtLeast = 2901;
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));
    EXPECT_EQ(s_run.missilesAtStart, 10);
    EXPECT_EQ(s_run.bombsAtStart, 2);
    EXPECT_TRUE(s_run.tankerCame);
}

// A level reached with power 0 past the tenth (no goody taken since) was
// recorded with power 0: the replay keeps it, below the level's floor, so its
// guns and their set-up draws are the live level's.
TEST_F(GameLevelLoopTest, AReplayKeepsARecordedPowerBelowTheLevelsFloor)
{
    ASSERT_NO_FATAL_FAILURE(SaveRecordedLevel(12, 4321, 0, 0, 200, 150));

    s_run.cutFuel = false;
    ASSERT_TRUE(Engine().BeginGame(false));
    EXPECT_GE(s_run.step, 150);
    EXPECT_EQ(s_run.power, 0);
}

} // namespace

// Keys tapped quicker than the loop reads them, as real key events through
// the window's pump, with the keyboard reading up at every read; and a loop
// whose steps each take longer than the game time they cover.
namespace {
const std::uint8_t* KeysAllUp(int* count)
{
    static const std::array<std::uint8_t, SDL_NUM_SCANCODES> up{};
    if (count)
        *count = static_cast<int>(up.size());
    return up.data();
}

void PushTap(SDL_Scancode scancode)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

struct TapRun {
    int step = 0;
    int turnSteps = 0;  // steps whose command turned left
    int pauses = 0;
    int frames = 0;
    int stepsSinceFrame = 0;
    int longestRunOfSteps = 0;
    double stepCost = 0.0; // clock seconds each step takes
};
TapRun s_tap;

void ObserveTaps(CGameEngine& engine)
{
    TapRun& r = s_tap;
    ++r.step;
    ScriptedClock::Running().Skip(r.stepCost);
    if (engine.GetCommand()[2] != 0)
        ++r.turnSteps;
    r.longestRunOfSteps = std::max(r.longestRunOfSteps, ++r.stepsSinceFrame);
    if (r.step == 20)
        PushTap(SDL_SCANCODE_LEFT);
    if (r.step == 60)
        PushTap(SDL_SCANCODE_P);
    if (r.step == 200)
        StopRequested = 1;
}

void ObserveFrames(CGameEngine&)
{
    ++s_tap.frames;
    s_tap.stepsSinceFrame = 0;
}

class LiveLoopInputTest : public GameLevelLoopTest {
protected:
    void SetUp() override
    {
        GameLevelLoopTest::SetUp();
        if (HasFatalFailure())
            return;
        s_tap = TapRun();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        CDirectInput::SetKeyboardSource(&KeysAllUp);
        ASSERT_TRUE(g_DirectInput.Init());
        Engine().SetStepObserver(&ObserveTaps);
        Engine().SetFrameObserver(&ObserveFrames);
        DrawNothing();
        screens.pause = [] {
            ++s_tap.pauses;
            return false;
        };
        Engine().SetScreens(&screens);
    }
    void TearDown() override
    {
        Engine().SetScreens(nullptr);
        Engine().SetFrameObserver(nullptr);
        g_DirectInput.Release();
        g_DirectInput.ClearState();
        CDirectInput::SetKeyboardSource(nullptr);
        AsyncInput::ClearKeyPresses();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        GameLevelLoopTest::TearDown();
    }
    GameScreens screens;
};
} // namespace

TEST_F(LiveLoopInputTest, ATapOfATurnKeyTurnsForOneStepAndATapOfPausePausesOnce)
{
    Random::SetSharedSeed(77);
    ASSERT_TRUE(Engine().BeginGame(true));
    EXPECT_GE(s_tap.step, 200);
    EXPECT_EQ(s_tap.turnSteps, 1) << "the tap of the turn key";
    EXPECT_EQ(s_tap.pauses, 1) << "the tap of the pause key";
}

TEST_F(LiveLoopInputTest, StepsSlowerThanTheGameTimeTheyCoverStillLeaveFramesBetweenThem)
{
    // Each step takes 15 ms of the clock for its 10 ms of game time.
    s_tap.stepCost = 0.015;
    Random::SetSharedSeed(78);
    ASSERT_TRUE(Engine().BeginGame(true));
    EXPECT_GE(s_tap.step, 200);
    EXPECT_LE(s_tap.longestRunOfSteps, FixedStepPacer::kMaxStepsPerFrame);
    EXPECT_GE(s_tap.frames, 200 / FixedStepPacer::kMaxStepsPerFrame);
}

// A click where the game loop waits for one: the level end (the aircraft
// landed), the game over and a replay. A tap (its press and its release
// pumped in one pass of the loop, as a touchpad sends them) ends the wait; a
// tap taken before the wait began does not.
namespace {
enum class Wait { LevelEnd, GameOver, Replay };

struct ClickRun {
    Wait wait = Wait::LevelEnd;
    bool tapBefore = false;    // the tap comes before the wait begins, else in it
    int step = 0;
    int triggerStep = 0;       // the step the script brought on the wait at (0: not yet)
    int waitStep = 0;          // the step the wait began at (0: not yet)
    bool latchedAtWait = false; // a press was latched as the wait began
    int tapStep = 0;           // the step after which the tap was pushed
    bool ended = false;        // the screen after the wait came (live)
};
ClickRun s_click;

// The window's pump sees the press and, at its next pass, the release.
void PushClick()
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The steps of a replay's recording: its one input comes at the last, so
// unless a click ends it first, it plays them all before its end code.
constexpr int kRecordedSteps = 600;
// The steps a live wait is given before the test stops the level.
constexpr int kWaitSteps = 300;

void ObserveClickSteps(CGameEngine&)
{
    ClickRun& r = s_click;
    ++r.step;
    if (r.wait == Wait::Replay)
        return;
    PlayerShip& ship = Objects().world.playerShip;
    if (r.triggerStep == 0 && ship.GetState() == ShipState::Flying) {
        r.triggerStep = r.step;
        if (r.tapBefore) {
            PushClick();
            r.tapStep = r.step;
        }
        // The landing comes after the second's roll-out, the game over 20
        // steps on: both pumps of the tap come before either.
        if (r.wait == Wait::LevelEnd)
            ship.SetLandingState(ShipState::ApproachFromSouth);
    } else if (r.triggerStep > 0 && r.step == r.triggerStep + 1 && r.wait == Wait::LevelEnd) {
        ship.SetLandingState(ShipState::StoppedFromSouth);
    } else if (r.triggerStep > 0 && r.step == r.triggerStep + 20 && r.wait == Wait::GameOver) {
        Objects().general.SetLives(-1);
    }
    if (r.waitStep == 0 && ship.GetState() == ShipState::Landed) {
        r.waitStep = r.step;
        r.latchedAtWait = g_Window.IsMousePressLatched();
    }
    if (r.waitStep > 0 && r.step >= r.waitStep + kWaitSteps)
        StopRequested = 1;
}

void ObserveClickFrames(CGameEngine& engine)
{
    ClickRun& r = s_click;
    // The frame that shows the game over first begins its wait.
    if (r.wait == Wait::GameOver && r.waitStep == 0 && Objects().general.GetLives() < 0 && !engine.IsGameOverSeen()) {
        r.waitStep = r.step;
        r.latchedAtWait = g_Window.IsMousePressLatched();
    }
    if (r.tapBefore || r.tapStep > 0)
        return;
    // Ten steps into the wait; in a replay, at its hundredth step.
    const bool due = r.wait == Wait::Replay ? r.step >= 100 : r.waitStep > 0 && r.step >= r.waitStep + 10;
    if (!due)
        return;
    PushClick();
    r.tapStep = r.step;
    // The live loop's next pass runs five steps: the press is pumped at its
    // first, the release at its second, both before the pass's check. (A
    // replay pumps once a pass.)
    if (r.wait != Wait::Replay)
        ScriptedClock::Running().Skip(0.05);
}

struct ClickRow {
    const char* what;
    Wait wait;
    bool tapBefore;
};

class ClickWaitTest : public LiveLoopInputTest, public ::testing::WithParamInterface<ClickRow> {
protected:
    void SetUp() override
    {
        LiveLoopInputTest::SetUp();
        if (HasFatalFailure())
            return;
        s_click = ClickRun();
        s_click.wait = GetParam().wait;
        s_click.tapBefore = GetParam().tapBefore;
        Engine().SetStepObserver(&ObserveClickSteps);
        Engine().SetFrameObserver(&ObserveClickFrames);
        screens.bonus = [] {
            s_click.ended = true;
            Engine().SetGameInProgress(false);
        };
        screens.gameOver = [] { s_click.ended = true; };
    }
};

TEST_P(ClickWaitTest, ATapEndsTheWaitAndOneTakenBeforeItDoesNot)
{
    const ClickRow& row = GetParam();
    if (row.wait == Wait::Replay) {
        ASSERT_NO_FATAL_FAILURE(SaveRecordedLevel(0, 515, 10, 2, kRecordedSteps, kRecordedSteps - 1));
        if (row.tapBefore) {
            // Pumped before the replay: the press is latched, the button up.
            PushClick();
            g_Window.PumpMessages();
            g_Window.PumpMessages();
            ASSERT_TRUE(g_Window.IsMousePressLatched());
            ASSERT_FALSE(g_Window.IsMouseButtonDown());
        }
    }
    Random::SetSharedSeed(91);
    ASSERT_TRUE(Engine().BeginGame(row.wait != Wait::Replay));
    const ClickRun& r = s_click;
    const int endStep = r.step;
    if (row.wait == Wait::Replay && row.tapBefore) {
        EXPECT_GE(endStep, kRecordedSteps) << "the replay ended after step " << endStep;
        return;
    }
    ASSERT_GT(r.tapStep, 0) << "no tap was pushed";
    if (row.wait != Wait::Replay) {
        ASSERT_GT(r.waitStep, 0) << "the wait never began";
        EXPECT_EQ(r.ended, !row.tapBefore) << "the wait began after step " << r.waitStep << ", the tap came after step "
                                           << r.tapStep << ", the level ended after step " << endStep;
    }
    if (row.tapBefore) {
        EXPECT_LT(r.tapStep + 2, r.waitStep);
        EXPECT_TRUE(r.latchedAtWait) << "the tap's press was not latched as the wait began";
    } else {
        // Ended in the pass that pumped the tap.
        EXPECT_LE(endStep - r.tapStep, FixedStepPacer::kMaxStepsPerFrame) << "the tap came after step " << r.tapStep;
    }
}

const ClickRow kClickRows[] = {
    {"ATapAtTheLevelEnd", Wait::LevelEnd, false},
    {"ATapBeforeTheLanding", Wait::LevelEnd, true},
    {"ATapAtTheGameOver", Wait::GameOver, false},
    {"ATapBeforeTheGameOver", Wait::GameOver, true},
    {"ATapInAReplay", Wait::Replay, false},
    {"ATapBeforeAReplay", Wait::Replay, true},
};
INSTANTIATE_TEST_SUITE_P(Rows, ClickWaitTest, ::testing::ValuesIn(kClickRows),
                         [](const ::testing::TestParamInfo<ClickRow>& info) { return std::string(info.param.what); });
} // namespace

// Tab turns the frame-rate line on in live play; an attract replay, where
// nobody at the keys can turn it off, never shows it, and the next live game
// shows it again.
TEST_F(GameLevelLoopTest, TheFrameRateLineTurnedOnInLivePlayIsNotShownInAReplay)
{
    InputCommands& input = Engine().GetInput();
    const bool shownBefore = input.IsFrameRateShown();
    Engine().SetLive(true);
    input.SetFrameRateShown(true);
    EXPECT_TRUE(Engine().IsFrameRateDisplayed());
    Engine().SetLive(false);
    EXPECT_FALSE(Engine().IsFrameRateDisplayed());
    EXPECT_TRUE(input.IsFrameRateShown());
    Engine().SetLive(true);
    EXPECT_TRUE(Engine().IsFrameRateDisplayed());
    input.SetFrameRateShown(false);
    EXPECT_FALSE(Engine().IsFrameRateDisplayed());
    input.SetFrameRateShown(shownBefore);
}
