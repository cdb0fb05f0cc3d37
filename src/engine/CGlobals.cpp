/*
 * Brings the program's objects up at start, rebuilds the world for a new level, readies ship and
 * weapons for a new game, and writes scores and saved games at exit. Init runs the stages in a
 * fixed order and gives up at the first that fails. Most of the set-up is driven by the
 * kObjectSteps table, whose rows RunStep sends to a member function, to the world under the row's
 * name, or through the row's own calls. Init goes through that table twice, the second time by way
 * of InitializeNewLevel. The shared state is the GameObjects reached through objects.
 */
#include "engine/CGlobals.h"

#include "game/GameTables.h"
#include "platform/PlatformGlobals.h"
#include "game/MessageTable.h"
#include "game/Preferences.h"
#include "platform/DataPath.h"
#include "platform/ErrorBox.h"
#include "platform/FreeHeapPages.h"
#include "platform/Random.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <cstdio>
#include <ctime>

// The list allocation after the world's own (World::AllocateLists): the
// menus' lists, in their fixed order.
const CGlobals::AllocationStep CGlobals::kAllocationSteps[] = {
    // 30
    {"flying sprites", "Allocation failed for flying sprite list object!",
     &MenuObjectSteps::AllocateFlyingSprites},
    // 31
    {"flying text", "Allocation failed for flying text list object!",
     &MenuObjectSteps::AllocateFlyingTexts},
};
// Derived from the table, so a row added above is counted without a change here.
const int CGlobals::kAllocationStepCount = static_cast<int>(sizeof kAllocationSteps / sizeof kAllocationSteps[0]);

// The world set-up, in its fixed order, one numbered row per step.
const CGlobals::ObjectStep CGlobals::kObjectSteps[] = {
    // 1
    {.name = "InitializeIslands", .world = true},
    // 2
    {.name = "InitializeClouds", .world = true},
    // 3
    {.name = "InitializeWaves", .world = true},
    // 4
    {.name = "InitializeSplashes", .world = true},
    // 5
    {.name = "InitializeParticles", .world = true},
    // 6
    {.name = "InitializeDebris", .world = true},
    // 7
    {.name = "InitializeExplosions", .world = true},
    // 8
    {.name = "InitializeEnemyBullets", .world = true},
    // 9
    {.name = "InitializeEnemyMissiles", .world = true},
    // 10
    {.name = "InitializeEnemyFormations", .world = true},
    // 11
    {.name = "InitializeBullets", .world = true},
    // 12
    {.name = "InitializeMissiles", .member = &CGlobals::InitializeMissiles},
    // 13
    {.name = "InitializeBombs", .member = &CGlobals::InitializeBombs},
    // 14
    {.name = "InitializeLandInstallations", .world = true},
    // 15
    {.name = "InitializeSeaInstallations", .world = true},
    // 16
    {.name = "InitializeGoodies", .member = &CGlobals::InitializeGoodies},
    // 17
    {.name = "InitializeSparks", .world = true},
    // 18
    {.name = "InitializeAuras", .world = true},
    // 19
    {.name = "InitializeBurnMarks", .world = true},
    // 20
    {.name = "InitializeMessageList", .world = true},
    // 21
    {.name = "InitializeBoats", .world = true},
    // 22
    {.name = "InitializeHelicopters", .world = true},
    // 23
    {.name = "InitializeBlimps", .world = true},
    // 24
    {.name = "InitializeRunway", .world = true},
    // 25
    {.name = "InitializeTanker", .member = &CGlobals::InitializeTanker},
    // 26
    {.name = "InitializeRadar",
     .starting = "Initializing radar object.",
     .calls = {{"Radar object initialization failed!",
                [](GameObjects& o) {
                    // The text renderer, the boss and the time sifter are set up in later rows,
                    // yet they can be named here because they are members whose addresses already
                    // exist. The radar gets pointers to them, so it must not count on their being
                    // set up during this call.
                    return o.radar.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.radarObjectImage,
                                              o.assets.radarIslandImages.data(), &o.assets.radarRunwayImage, &o.assets.radarBossImage,
                                              &o.assets.radarTimeSifterImage, &o.textRenderer, &o.world.islands,
                                              &o.world.enemyFormations, &o.world.landInstallations, &o.world.seaInstallations,
                                              &o.world.goodies, &o.world.boats, &o.world.helicopters, &o.world.blimps, &o.world.boss, &o.world.tanker,
                                              &o.world.runway, &o.world.timeSifter);
                }}},
     .success = "Radar object initialization successful."},
    // 27
    {.name = "InitializeAirMines", .world = true},
    // 28
    {.name = "InitializeBarCharts", .member = &CGlobals::InitializeBarCharts},
    // 29
    {.name = "InitializeBoss", .world = true},
    // 30
    {.name = "InitializeTimeSifter", .world = true},
    // 31
    {.name = "InitializeHudDisplay",
     .calls = {{"HUD display object initialization failed!",
                [](GameObjects& o) {
                    // The speech list number has to exist by now, which is why InitSounds comes
                    // before the object table in Init. InitSounds stops the start on -1, so the
                    // cast to unsigned does not meet a failed list here.
                    return o.hudDisplay.Initialize(&o.general, &g_VideoTimer, &o.assets.hudBackgroundImage, &o.assets.jenBaseImage,
                                                   &o.assets.jenNormalImage, &o.assets.jenHappyImage, &o.assets.jenMadImage,
                                                   &o.assets.jenShockedImage, &o.assets.lockOnImage, o.assets.baronNormalImages.data(),
                                                   o.assets.baronMadImages.data(), &o.world.playerMissiles,
                                                   static_cast<std::uint16_t>(o.speechSoundList), &o.speechSounds,
                                                   &o.world.boss, &o.world.timeSifter);
                }}}},
    // 32
    {.name = "InitializeTitleCharacters", .member = &CGlobals::InitializeTitleCharacters},
    // 33
    {.name = "InitializeTextRenderer",
     .starting = "Initializing text renderer.",
     .calls = {{"Text renderer object initialization failed!",
                [](GameObjects& o) {
                    // Text placed in the world goes through the world's view.
                    o.textRenderer.SetWorldView(&o.world.view);
                    return o.textRenderer.Initialize(&o.world.playerShip, o.assets.fontSpecialImages.data(),
                                                     o.assets.fontAlphaImages.data(), GlyphAdvanceTables.data());
                }}},
     .success = "Text renderer initialization successful."},
    // 34
    {.name = "InitializeFlyingItems", .member = &CGlobals::InitializeFlyingItems},
    // 35: what the level starts without, once the formations, helicopters,
    // blimps and the boss are set up: no pilot coming down, no ram
    // remembered, no ricochet message shown yet on this level's clock.
    {.name = "ResetCombatMemory", .world = true},
};
// Derived as above; the 35 numbered rows give 35.
const int CGlobals::kObjectStepCount = static_cast<int>(sizeof kObjectSteps / sizeof kObjectSteps[0]);

namespace {

// What the player is told at start of a high-score table the game could not
// take as it was stored ("" when it could, and when the start stops at it).
std::string ScoreTableWarning(const ScoreFile& table)
{
    const std::string& file = table.GetFileName();
    // The two cases that break give no text: None has nothing to tell, and NotCreatable ends the
    // start in InitializeScores before a warning is asked for.
    switch (table.GetFileProblem()) {
    case ScoreFile::FileProblem::None:
    case ScoreFile::FileProblem::NotCreatable:
        break;
    case ScoreFile::FileProblem::Unreadable:
        return "The high scores could not be read from " + file +
               "; the default table is used and that file is left as it is.";
    case ScoreFile::FileProblem::DamagedKept:
        return "The high scores in " + file + " were damaged; they are kept as " + table.GetKeptCopyName() +
               " and the damaged entries are replaced.";
    // No copy exists in this case, so the text names the copy that was tried, through GetCopyName,
    // where the case above names the one that was made.
    case ScoreFile::FileProblem::DamagedNotKept:
        return "The high scores in " + file + " were damaged and could not be kept as " + table.GetCopyName() +
               "; the damaged entries are replaced and that file is left as it is.";
    }
    return "";
}

// The same of the saved games.
std::string SavedGamesWarning(const SavedGames& games)
{
    if (!games.WasUnreadable())
        return "";
    const std::string file = DataPath::Resolve(games.GetPath());
    // An empty copy name means nothing was set aside, and the player must then not be told of a
    // copy.
    if (!games.GetKeptCopyName().empty())
        return "The saved games in " + file + " could not be read; they are kept as " + games.GetKeptCopyName() +
               " and the list starts empty.";
    return "The saved games could not be read from " + file + "; that file is left as it is.";
}

// A start-up warning goes on to the next step once the player has read it.
void WarnAtStart(const std::string& text)
{
    // Empty text stands for no problem, so callers can pass a warning function's result straight
    // in without testing it.
    if (text.empty())
        return;
    ZX_LOGF("Warning: %s", text.c_str());
    ReportError(ErrorBoxWarning, text.c_str());
}

} // namespace

CGlobals::CGlobals(GameObjects& gameObjects) : objects(gameObjects) {}

// A stage that fails is logged and ends the start at once; what earlier stages set up is not
// undone here. The order matters: the seeds come before the world they drive, the sound lists
// before the display that uses them, and the lists before the objects.
bool CGlobals::Init()
{
    ZX_TRACE("CGlobals::Init");
    ZX_LOG("Initalising All Game Objects");

    StartQuickTime();
    ReportProgress();

    if (!InitializeScores()) {
        ZX_LOG("Scores Could Not Be Initalised");
        return false;
    }
    objects.world.SetUpView();

    // The shared seed drives the whole first world; the instance seed only decoration.
    SeedGenerators(static_cast<std::int32_t>(std::time(nullptr)));
    ReportProgress();

    // Set before the objects are built, because set-up steps read them: the time chart, for one,
    // takes its limit from general.
    objects.general.SetScore(0);
    objects.general.SetLevel(0);
    objects.general.SetDifficulty(1);

    if (!InitSounds()) {
        ZX_LOG("Failed To Load Sounds");
        return false;
    }
    ReportProgress();

    if (!AllocateListObjects()) {
        ZX_LOG("Failed To Allocate Lists");
        return false;
    }
    ReportProgress();

    if (!InitializePlayerShip()) {
        ZX_LOG("Failed To Load Objects");
        return false;
    }
    ReportProgress();

    // The first of two passes over the object table during a start; InitializeNewLevel makes the
    // second. The rows are run again at later levels as well, so a step must stand being repeated
    // on objects already set up.
    if (!InitializeObjects()) {
        ZX_LOG("Failed To Allocate Objects");
        return false;
    }
    // The player's weapons for the first game.
    objects.world.playerBullets.SetPowerLevel(0);
    objects.world.playerBombs.SetLevelAllowance();
    objects.world.playerMissiles.ResetAmmo();
    ReportProgress();

    if (!graphicsLoader.LoadConstantGraphics()) {
        ZX_LOG("Failed To Constant Graphics");
        return false;
    }
    ReportProgress();

    if (!InitializeNewLevel()) {
        ZX_LOG("Failed To Level Graphics");
        return false;
    }
    ReportProgress();

    // Has to follow InitSounds, since the preferences are handed the sound lists, the drones and
    // the music as volume targets. The first song starts after that.
    LoadPreferences();
    objects.music.StartPlayingSong(0);
    ReportProgress();

    ZX_LOG("Success");
    return true;
}

// Releases sound and music only. Saving is left to SaveAtExit, so calling this alone writes
// neither scores nor saved games.
void CGlobals::Release()
{
    ZX_TRACE("CGlobals::Release");
    objects.mainSounds.ReleaseAll();
    objects.speechSounds.ReleaseAll();
    objects.aircraftDrone.Release();
    objects.playerDrone.Release();
    objects.music.ShutDown();
    StopQuickTime();
}

bool CGlobals::StartQuickTime()
{
    ZX_TRACE("CGlobals::StartQuickTime");
    // Sets a flag and nothing else, so it cannot fail and Init can leave its result unread.
    quickTimeRunning = true;
    return true;
}

void CGlobals::StopQuickTime()
{
    ZX_TRACE("CGlobals::StopQuickTime");
    quickTimeRunning = false;
}

bool CGlobals::InitializeScores()
{
    ZX_TRACE("CGlobals::InitializeScores");
    ZX_LOG("Initializing score files.");
    for (int i = 0; i < 5; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "zephyrix/scr%d.dat", i + 1);
        // The file name and the number given to SetPath follow i, while the slot comes from
        // GetScoreFileIndex, so the two orders may differ. For i = 0 the file is
        // zephyrix/scr1.dat. The mapping has to reach each of the five slots, or a table gets no
        // path here.
        objects.scoreFiles[static_cast<std::size_t>(objects.general.GetScoreFileIndex(i))].SetPath(i, path);
    }
    // A missing table whose default file cannot be made stops the start, and
    // the tables after it stay unloaded. One whose file is there but cannot
    // be taken as stored starts from what could be kept of it, or the default
    // table; the player is told and the start goes on.
    bool allFromFiles = true;
    for (auto& table : objects.scoreFiles) {
        // A result other than 0 merely changes the closing log line; the start is stopped by the
        // NotCreatable test below.
        if (table.Load() != 0)
            allFromFiles = false;
        if (table.GetFileProblem() == ScoreFile::FileProblem::NotCreatable) {
            ZX_LOG("Score file initialization failed!");
            return false;
        }
        WarnAtStart(ScoreTableWarning(table));
    }
    ZX_LOG(allFromFiles ? "Score file initialization successful." : "Score files initialized, not all from their files.");
    return true;
}

void CGlobals::SeedGenerators(std::int32_t now)
{
    // One reading of the clock for both: the instance seed is always the
    // shared one + 1.
    Random::SetSharedSeed(now);
    g_Random.SetSeed(now + 1);
}

// The saved games and all the score tables are tried even after one of them fails, so one bad file
// does not cost the player the others. The failures are gathered into one phrase and reported
// together.
bool CGlobals::SaveAtExit()
{
    ZX_TRACE("CGlobals::SaveAtExit");
    std::string failed;
    if (!objects.savedGames.Save())
        failed = "the saved games";
    bool scoresWritten = true;
    for (auto& table : objects.scoreFiles)
        if (table.Write() != 0)
            scoresWritten = false;
    // With both kinds failed the phrase becomes "the saved games and the high scores"; with the
    // tables alone it is "the high scores".
    if (!scoresWritten)
        failed += failed.empty() ? "the high scores" : " and the high scores";
    if (failed.empty())
        return true;
    ReportWriteFailure(failed.c_str());
    return false;
}

bool CGlobals::WriteSavedGames()
{
    if (objects.savedGames.Save())
        return true;
    ReportWriteFailure("the saved games");
    return false;
}

void CGlobals::ReportWriteFailure(const char* what)
{
    ZX_LOGF("Could not write %s.", what);
    // The player hears of each kind of file once a run, not at every attempt.
    if (!m_reportedWriteFailures.insert(what).second)
        return;
    std::string text = std::string("The game could not save ") + what +
                       "; what was saved before is kept.";
    ReportError(ErrorBoxWarning, text.c_str());
}

bool CGlobals::InitSounds()
{
    ZX_TRACE("CGlobals::InitSounds");
    GameObjects& o = objects;
    o.mainSoundList = static_cast<std::int16_t>(o.mainSounds.NewSoundList(39, 1000, &o.world.playerShip));
    // A list number of -1 means that no list was made. The number is stored before the test, so
    // mainSoundList holds -1 after a failure.
    if (o.mainSoundList == -1) {
        ZX_LOG("Main sound effects list initialization failed!");
        return false;
    }
    o.speechSoundList = static_cast<std::int16_t>(o.speechSounds.NewCategorizedSoundList(
        180, 2000, 22, SpeechCategorySizes.data(), &o.world.playerShip));
    if (o.speechSoundList == -1) {
        ZX_LOG("Speech effects list initialization failed!");
        return false;
    }
    // The enemy drone is heard from the formations, helicopters, blimps, air
    // mines and the boss.
    if (!o.aircraftDrone.Initialize(&o.world.playerShip, &g_VideoTimer, &o.world.enemyFormations, &o.world.helicopters, &o.world.blimps,
                                    &o.world.airMines, &o.world.boss,
                                    &o.world.messages, 3000, 15)) {
        ZX_LOG("Aircraft audio drone object initialization failed!");
        return false;
    }
    if (!o.playerDrone.Initialize(&o.world.playerShip, &g_VideoTimer, 3004, 1)) {
        ZX_LOG("Player audio drone object initialization failed!");
        return false;
    }
    if (!o.music.Initialize(&o.general, &g_VideoTimer)) {
        ZX_LOG("Music system object initialization failed!");
        return false;
    }
    // Reached when both lists, both drones and the music have come up; a failure further up
    // returns first and leaves the flag as it was.
    m_soundsInitialized = true;
    ZX_LOG("Sounds initialized successfully.");
    return true;
}

bool CGlobals::AllocateListObjects()
{
    ZX_TRACE("CGlobals::AllocateListObjects");
    ZX_LOG("Allocating object lists.");
    if (!objects.world.AllocateLists())
        return false;
    for (const AllocationStep& step : kAllocationSteps) {
        g_LogFile.LogFormatted(ZX_SOURCE, __LINE__, "Allocating objects for %s.", step.noun);
        // Without menu objects the step is logged and counts as done, so the same start works for
        // a program that has no menus.
        if (m_menuObjects && !(m_menuObjects->*step.allocateMenuList)()) {
            ZX_LOG(step.failure);
            return false;
        }
    }
    ZX_LOG("Allocation successful for all objects.");
    return true;
}

// The ship has no row in kObjectSteps, so running the table does not come through here. Init and
// InitializeNewGame call it directly, and a new level uses ResetForLevel instead.
bool CGlobals::InitializePlayerShip()
{
    ZX_TRACE("CGlobals::InitializePlayerShip");
    return objects.world.SetUp("InitializePlayerShip", WorldMedia());
}

// The enemy drones' volume setting, 0..10: the drones of the program's
// objects take it (the preferences and the volume screen set it).
void CGlobals::SetEnemyDroneLevel(int level)
{
    // Brings the level into 0 to 10 before the cast to unsigned: -3 becomes 0, 7 stays 7 and 14
    // becomes 10. Without it, -1 would turn into 65535.
    const int kept = level < 0 ? 0 : (level > 10 ? 10 : level);
    objects.aircraftDrone.SetVolumeLevel(static_cast<std::uint16_t>(kept));
}

int CGlobals::GetEnemyDroneLevel() const
{
    return objects.aircraftDrone.GetVolumeLevel();
}

// The targets point into this object's GameObjects and the callback captures this, so they must
// not be used after either is gone. The list numbers are copied at the call, so InitSounds must
// have run before.
VolumeTargets CGlobals::GetVolumeTargets()
{
    GameObjects& o = objects;
    VolumeTargets targets;
    targets.mainSounds = &o.mainSounds;
    targets.mainList = o.mainSoundList;
    targets.speechSounds = &o.speechSounds;
    targets.speechList = o.speechSoundList;
    targets.playerDrone = &o.playerDrone;
    targets.music = &o.music;
    // The enemy drones live above the preferences: the level comes back as
    // a plain value and goes to the drones.
    targets.setEnemyDroneLevel = [this](int level) { SetEnemyDroneLevel(level); };
    return targets;
}

void CGlobals::LoadPreferences()
{
    SavedGames& savedGames = objects.savedGames;
    // The loading of the saved games is passed as a callback for Preferences to run. The warning
    // is worked out afterwards because it reads what that load left in savedGames.
    Preferences::LoadPreferences(&objects.general, GetVolumeTargets(),
                                 [&savedGames] { return savedGames.Initialze("zephyrix/save.dat"); });
    WarnAtStart(SavedGamesWarning(savedGames));
}

bool CGlobals::InitializeObjects()
{
    ZX_TRACE("CGlobals::InitializeObjects");
    ZX_LOG("Initializing all objects.");
    // Rows run in table order and the first failure ends the pass, leaving the later rows not run.
    for (const ObjectStep& step : kObjectSteps) {
        if (!RunStep(step))
            return false;
    }
    ZX_LOG("Object initialization successful.");
    return true;
}

// Runs a single row outside the full pass. A name that no row carries returns false, just as a
// failing step does, so the caller cannot tell the two apart from the result.
bool CGlobals::RunObjectStep(std::string_view name)
{
    for (const ObjectStep& step : kObjectSteps)
        if (name == step.name)
            return RunStep(step);
    return false;
}

// The kinds are tried in order: a member function wins, then the world flag, then the row's own
// calls. A row with a member therefore has its texts and calls ignored, and the member does its
// own logging.
bool CGlobals::RunStep(const ObjectStep& step)
{
    if (step.member)
        return (this->*step.member)();
    if (step.world)
        return RunWorldStep(step.name);
    // The text is held in a local so that the pointer given to ZX_TRACE stays valid until the
    // function returns.
    const std::string traced = std::string("CGlobals::") + step.name;
    ZX_TRACE(traced.c_str());
    if (step.starting)
        ZX_LOG(step.starting);
    for (const ObjectStep::Call& call : step.calls) {
        // An entry without a function is skipped, so a row may leave entries unfilled. The first
        // call that returns false logs its own failure text and ends the step.
        if (call.run && !call.run(objects)) {
            ZX_LOG(call.failure);
            return false;
        }
    }
    if (step.success)
        ZX_LOG(step.success);
    return true;
}

bool CGlobals::InitializeNewLevel()
{
    ZX_TRACE("CGlobals::InitializeNewLevel");
    ZX_LOG("Loading level-dependent sprite graphics.");
    if (!graphicsLoader.LoadLevelGraphics()) {
        ZX_LOG("Loading level graphics failed!");
        return false;
    }
    ZX_LOG("Initializing ship object for new level.");
    // The ship is reset before the object table runs because the bar charts read it there: the
    // fuel at that moment becomes the full mark of the fuel chart.
    objects.world.playerShip.ResetForLevel();
    // The level's world is built on the level's own clock, from 0, as its
    // replay builds it: an object that times itself from its start (a mine's
    // first turn) must not inherit the time the last level or menu ran.
    g_VideoTimer.Init(g_VideoTimer.GetMode());
    ZX_LOG("Initializing objects.");
    if (!InitializeObjects()) {
        ZX_LOG("Object initialization failed!");
        return false;
    }
    FreeHeapPages::GiveBack();
    ZX_LOG("New level initialized successfully.");
    return true;
}

bool CGlobals::InitializeNewGame()
{
    // Traced under the level set-up's name.
    ZX_TRACE("InitializeNewLevel");
    GameObjects& o = objects;
    // Read once and kept, so the weapons and the shields follow the same choice although other
    // calls come between them.
    const bool restoring = o.general.IsRestoring();
    // The player's weapons, fresh or from the saved game, before the game
    // state starts: the power level's floor and the bomb allowance follow
    // the level held now.
    if (restoring) {
        o.world.playerBullets.SetPowerLevel(static_cast<std::int16_t>(o.general.GetRestoreRecord().gunPowerLevel));
        // A count beyond 16 bits is refused as it stands, not wrapped into range.
        const std::int32_t bombs = o.general.GetRestoreRecord().bombs;
        // A count from 0 to 32767 goes through as it is, and the rest becomes -1: 40 stays 40,
        // while 65537, which a bare cast would turn into 1, is passed as -1.
        o.world.playerBombs.RestoreAllowance(static_cast<std::int16_t>(bombs >= 0 && bombs <= 32767 ? bombs : -1));
        o.world.playerMissiles.RestoreMissiles(o.general.GetRestoreRecord().missiles);
    } else {
        o.world.playerBullets.SetPowerLevel(0);
        o.world.playerBombs.SetLevelAllowance();
        o.world.playerMissiles.ResetAmmo();
    }
    // Every game-state time is on the real clock: the game clock restarts
    // at each level.
    o.general.StartGame(VideoTimer::GetTime());
    InitializePlayerShip();
    // Put in after the ship's set-up, so that the set-up cannot replace the restored value.
    if (restoring)
        o.world.playerShip.RestoreShields(o.general.GetRestoreRecord().shields);
    // Cleared after the last use of the restore record, so that the next new game does not take
    // the saved values again.
    o.general.ClearRestoreFlag();
    ZX_LOG("New game initialized successfully.");
    return true;
}

bool CGlobals::InitializeBarCharts()
{
    ZX_TRACE("CGlobals::InitializeBarCharts");
    GameObjects& o = objects;
    // The panel boxes are stored as two corners while the chart takes a position and a size: x0 =
    // 10 and x1 = 110 give a width of 100.
    auto build = [&o](BarChart& chart, SpriteImage& image, const PanelRect& box, double value, double maximum) {
        return chart.Initialize(&o.general, &image, value, 0.0, maximum, box.x0, box.y0, box.x1 - box.x0,
                                box.y1 - box.y0);
    };
    // Each chart's value pair is read just before it is built.
    if (!build(o.shieldsChart, o.assets.shieldsChartImage, PanelRects[0], o.world.playerShip.GetShields(),
               o.world.playerShip.GetMaxShields())) {
        ZX_LOG("Shields bar chart initialization failed!");
        return false;
    }
    // One reading serves as both value and maximum, so the chart starts full; the time chart below
    // works the same way. The shields chart has a maximum of its own and can start partly empty.
    const double fuel = o.world.playerShip.GetFuel();
    if (!build(o.fuelChart, o.assets.fuelChartImage, PanelRects[1], fuel, fuel)) {
        ZX_LOG("Fuel bar chart initialization failed!");
        return false;
    }
    const double timeLimit = o.general.GetLevelTimeLimit();
    if (!build(o.timeChart, o.assets.timeChartImage, PanelRects[2], timeLimit, timeLimit)) {
        ZX_LOG("Time bar chart initialization failed!");
        return false;
    }
    return true;
}

bool CGlobals::InitializeTitleCharacters()
{
    ZX_TRACE("CGlobals::InitializeTitleCharacters");
    // With no menu objects there is nothing to set up and the step succeeds, so the object table
    // can go on to its next row. InitializeFlyingItems follows the same rule.
    return !m_menuObjects || m_menuObjects->InitializeTitleCharacters();
}

bool CGlobals::InitializeFlyingItems()
{
    ZX_TRACE("CGlobals::InitializeFlyingItems");
    return !m_menuObjects || m_menuObjects->InitializeFlyingItems();
}

// Comes down to the same World::SetUp call as a row marked world, with the step's name written
// here instead of taken from the row.
bool CGlobals::InitializeBombs()
{
    ZX_TRACE("CGlobals::InitializeBombs");
    return objects.world.SetUp("InitializeBombs", WorldMedia());
}

bool CGlobals::InitializeMissiles()
{
    ZX_TRACE("CGlobals::InitializeMissiles");
    return objects.world.SetUp("InitializeMissiles", WorldMedia());
}

bool CGlobals::InitializeGoodies()
{
    ZX_TRACE("CGlobals::InitializeGoodies");
    return objects.world.SetUp("InitializeGoodies", WorldMedia());
}

bool CGlobals::InitializeTanker()
{
    ZX_TRACE("CGlobals::InitializeTanker");
    GameObjects& o = objects;
    // Gives the world a way to speak through the display without knowing its type: a plain
    // function and an untyped owner. The function casts the owner back, so it must stay a
    // HudDisplay. Both are set before the tanker's set-up, and the lines go straight to the
    // display, not through CGameEngine::Say.
    o.world.tankerSpeech.owner = &o.hudDisplay;
    o.world.tankerSpeech.say = [](void* hud, int type, double delay) {
        return static_cast<HudDisplay*>(hud)->Say(type, delay);
    };
    return o.world.SetUp("InitializeTanker", WorldMedia());
}

// The row's name does two jobs, as the traced label and as the key that picks the world's step, so
// renaming a row also changes which step is asked for.
bool CGlobals::RunWorldStep(const char* name)
{
    const std::string traced = std::string("CGlobals::") + name;
    ZX_TRACE(traced.c_str());
    return objects.world.SetUp(name, WorldMedia());
}

// Made afresh for each set-up call instead of being kept, so a step is given the objects, window
// and message table as they are at that moment.
World::Media CGlobals::WorldMedia()
{
    return World::Media{objects.assets, objects.music, objects.textRenderer, g_Window, MessageTable};
}
