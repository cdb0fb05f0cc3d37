#include "engine/CGameEngine.h"

#include "engine/CGlobals.h"
#include "engine/GameObjects.h"
#include "platform/PlatformGlobals.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"
#include "game/General.h"
#include "game/SoundNumbers.h"
#include "world/player/BulletList.h"

#include <type_traits>

namespace {
constexpr std::uint8_t kSpaceScanCode = 0x39;
constexpr std::uint8_t kReturnScanCode = 0x1C;
} // namespace

CGameEngine::CGameEngine(GameObjects& objects, CGlobals& globals)
    : panelBoxes{{492, 220, 556, 236}, {492, 193, 556, 209}, {492, 166, 556, 182},
                 {564, 165, 628, 182}, {611, 261, 635, 279}, {564, 193, 628, 209}},
      m_objects(objects), m_draw(objects.renderer), m_globals(globals)
{
}

void CGameEngine::CallScreen(std::function<void()> GameScreens::*screen)
{
    if (m_screens && m_screens->*screen)
        (m_screens->*screen)();
}

template <class Screen>
auto CGameEngine::RunScreen(Screen screen) -> decltype(screen())
{
    // Plain assignment keeps the target's mode, so the mode is put back first.
    VideoTimer saved(g_VideoTimer);
    if constexpr (std::is_void_v<decltype(screen())>) {
        screen();
        g_VideoTimer.Init(saved.GetMode());
        g_VideoTimer = saved;
    } else {
        auto result = screen();
        g_VideoTimer.Init(saved.GetMode());
        g_VideoTimer = saved;
        return result;
    }
}

void CGameEngine::StartLevelRecording()
{
    GameObjects& o = m_objects;
    const int power = o.world.playerBullets.GetGunType();
    JournalHeader start = Journal::HeaderFromGame(o.general, power, o.world.playerMissiles.GetMissileCount(),
                                                  o.world.playerBombs.GetBombCount(), o.world.playerShip.GetShields(),
                                                  o.world.playerShip.GetMaxShields());
    m_journal.StartRecording(start);
}

void CGameEngine::CopyKeyBindings()
{
    for (int i = 0; i < 8; ++i)
        m_keys[i] = g_KeyBindings[i].scanCode;
}

void CGameEngine::BeginLevelInput(bool live)
{
    m_input.ResetForLevel();
    m_command.Clear();
    m_airClearAnnounced = 0;
    m_allClearAnnounced = 0;
    m_sifterVulnerableAnnounced = 0;
    m_pauseHeld = 1; // a key still held from the screen before opens nothing
    // Keys pressed on the screens before are none of the level's business.
    g_DirectInput.DiscardKeyPresses();
    m_passKeys.fill(0);
    // The panel's ship icon starts each level plain, on the level's clock: a
    // blink phase carried over from the last level would make the level's
    // frames (and its replay's) depend on what was flown before.
    m_blinkPlain = 1;
    m_blinkChangeTime = 0.0;
    if (!live)
        m_decoder.Begin(&m_journal);
}

bool CGameEngine::BeginGame(bool live)
{
    ZX_TRACE("CGameEngine::BeginGame");
    GameObjects& o = m_objects;
    ZX_LOG("Starting a new game.");
    CopyKeyBindings();

    if (!m_journal.Initialize(&o.general, &o.world.playerShip, &o.world.playerBullets, &o.world.playerMissiles, &o.world.playerBombs)) {
        ZX_LOG("Journalling initialization failed!");
        return false;
    }
    SetLive(live);
    // A replay plays with the recording's difficulty and detail level; the
    // player's own come back when it ends.
    m_playerDetailLevel = o.general.GetDetailLevel();
    m_playerDifficulty = o.general.GetDifficulty();
    if (!live)
        ClearCheatsForReplay();

    m_bestRank = 10;
    m_gameInProgress = 1;
    StopRequested = 0;
    m_gameOverSeen = 0;
    m_played = false;
    g_VideoTimer.Init(VideoTimer::FixedStep);
    m_globals.InitializeNewGame();

    while (o.general.GetLives() >= 0 && RunLevel(live) == LevelOutcome::NextLevel) {
    }

    if (live && m_played && StopRequested == 0)
        EndGameScreens();

    m_gameInProgress = 0;
    if (StopRequested == 0)
        o.music.StartPlayingSong(0);
    o.general.SetLevel(0);
    if (!live) {
        o.general.SetDetailLevel(m_playerDetailLevel);
        o.general.SetDifficulty(m_playerDifficulty);
    }
    ZX_LOG("New game ended.");
    return true;
}

void CGameEngine::ClearCheatsForReplay()
{
    General& general = m_objects.general;
    m_objects.world.playerBullets.LockPowerLevel(0);
    general.SetUnlimitedBullets(0);
    general.SetUnlimitedMissiles(0);
    general.SetInvulnerable(0);
    general.SetUnlimitedFuel(0);
    general.SetUnlimitedTime(0);
    general.SetSuperBullets(0);
    general.SetIndestructibleGoodies(0);
    general.SetUnlimitedBombs(0);
    general.SetCheatsUsed(0);
}

bool CGameEngine::LoadReplayedLevel()
{
    GameObjects& o = m_objects;
    JournalHeader header;
    if (!m_journal.LoadRandomRecording(header))
        return false;
    Journal::RestoreIntoGame(header, o.general);
    // The power exactly as the level began: the live level applied no floor.
    o.world.playerBullets.RestorePowerLevel(header.gunPowerLevel);
    o.world.playerMissiles.RestoreMissiles(header.missiles);
    o.world.playerBombs.RestoreAllowance(header.bombs);
    o.world.playerShip.RestoreShields(header.shields);
    Journal::RestoreSeed(header);
    o.music.StartPlayingSong(Music::LevelCategory);
    return true;
}

CGameEngine::LevelOutcome CGameEngine::RunLevel(bool live)
{
    ZX_LOGF("Before saving or reading: seed is %d.", static_cast<int>(Random::GetSharedSeed()));
    if (live)
        StartLevelRecording();
    else if (!LoadReplayedLevel())
        return LevelOutcome::GameEnded;

    if (!m_globals.InitializeNewLevel()) {
        // The level could not be built: the game ends here, unrecorded.
        ZX_LOG("The level could not be set up; the game ends.");
        if (live)
            m_journal.DiscardRecording();
        else
            m_journal.EndPlayback();
        ReportError(ErrorBoxWarning, "The next level could not be set up, so the game has ended.");
        m_gameInProgress = 0;
        m_played = false;
        return LevelOutcome::GameEnded;
    }
    ZX_LOGF("After object initialization: seed is %d.", static_cast<int>(Random::GetSharedSeed()));

    if (live) {
        bool cancelled = RunScreen([this] { return m_screens && m_screens->missionBriefing && m_screens->missionBriefing(); });
        if (cancelled)
            m_gameInProgress = 0;
        else
            m_played = true;
        CallScreen(&GameScreens::leaveMenu);
    }

    PrepareLevel(live);
    if (m_gameInProgress == 1 && StopRequested == 0) {
        if (live)
            RunLiveLoop();
        else
            RunReplayLoop();
    } else if (live) {
        m_journal.WriteEndCodes();
    }
    return FinishLevel(live);
}

void CGameEngine::PrepareLevel(bool live)
{
    GameObjects& o = m_objects;
    ZX_LOG("Initializing the general object.");
    o.world.StartLevel(*this);

    BeginLevelInput(live);
    m_pacer.Start(VideoTimer::GetTime(), live);
    m_highScoreHighlightTable = 0;
    m_highScoreHighlightRank = -1;

    WarmUpTextures();
    ZX_LOG("Setting up the game screen twice.");
    DrawGameScreenFrame();
    DrawGameScreenFrame();

    o.aircraftDrone.Reset();
    o.playerDrone.Start();
    // The display was set up with the world, on the clock of whatever ran
    // before; its silence counts from the level clock's start.
    o.hudDisplay.BeginLevel();
    o.hudDisplay.Say(Speech::LevelStart, 1.0);
}

// The world has started the level's state: the bar charts are built on it;
// the guns follow.
void CGameEngine::LevelStateStarted()
{
    ZX_LOG("Initializing the bar charts.");
    m_globals.InitializeBarCharts();
    ZX_LOG("Setting up the weapon setup.");
}

CGameEngine::LevelOutcome CGameEngine::FinishLevel(bool live)
{
    GameObjects& o = m_objects;
    o.aircraftDrone.StopAll();
    o.playerDrone.Stop();
    if (o.general.GetLevelEndTime() < o.general.GetLevelStartTime())
        o.general.SetLevelEndTime(g_VideoTimer.GetCurrentTime());

    if (live) {
        if (o.general.GetCheatsUsed() || o.general.IsAnyCheatSet() || o.world.playerBullets.IsPowerLevelLocked())
            m_journal.MarkUnkeepable();
        if (Journal::IsWorthKeeping(o.general.GetLevelEndTime() - o.general.GetLevelStartTime())) {
            if (m_journal.SaveRecording() == Journal::SaveResult::WriteFailed)
                m_globals.ReportWriteFailure("the recorded level");
        } else {
            m_journal.DiscardRecording();
        }
    } else {
        m_journal.EndPlayback();
    }

    const bool baron = o.general.IsBaronDefeated();
    if (baron) {
        o.music.StartPlayingSong(3);
        RunScreen([this] { CallScreen(&GameScreens::baronDefeated); });
    }

    if (!live) {
        // A replay is one level.
        m_gameInProgress = 0;
        return LevelOutcome::GameEnded;
    }
    if (o.general.GetLives() >= 0 && StopRequested == 0 && m_gameInProgress == 1) {
        if (!baron)
            o.music.StartPlayingSong(Music::LevelCategory);
        const int completed = o.general.GetLevel();
        o.general.NextLevel();
        o.world.playerShip.RechargeShields();
        o.world.playerShip.RechargeShields();
        if (o.world.playerMissiles.GetMissileType() != MissileList::kNoMissiles) {
            o.world.playerMissiles.AddMissiles();
            o.world.playerMissiles.AddMissiles();
        }
        RunScreen([this] { CallScreen(&GameScreens::bonus); });
        CallScreen(&GameScreens::leaveMenu);
        if (baron) {
            m_gameInProgress = 0;
        } else if (m_gameInProgress == 0) {
            // Abandoned on the bonus screen (or in its pause): the next level
            // was never flown, so the game ends at the one just completed.
            o.general.SetCurrentLevel(completed);
        }
    }
    if (StopRequested == 1 || m_gameInProgress == 0)
        return LevelOutcome::GameEnded;
    return LevelOutcome::NextLevel;
}

void CGameEngine::EndGameScreens()
{
    GameObjects& o = m_objects;
    o.general.SetGameEndTime(VideoTimer::GetTime());
    int difficulty = o.general.GetDifficulty();
    ScoreRecord record;
    record.SetValues(difficulty, o.general.GetScore(), o.general.GetLevel(), o.general.GetStartLevel(),
                     o.general.GetStatistics(), static_cast<std::int32_t>(o.general.GetElapsedGameTime()));
    ScoreFile& table = o.scoreFiles[static_cast<std::size_t>(difficulty)];
    if (o.general.GetLevel() < 29 || o.general.GetLives() < 0)
        o.music.StartPlayingSong(table.RankOfScore(o.general.GetScore()) < 10 ? 1 : 2);
    CallScreen(&GameScreens::gameOver);
    std::int16_t rank = table.RankOf(record);
    if (!o.general.GetCheatsUsed() && rank < 10) {
        if (m_screens && m_screens->nameEntry && m_screens->nameEntry()) {
            m_highScoreHighlightRank = rank;
            m_highScoreHighlightTable = difficulty;
            record.SetName(o.general.GetPilotName());
            table.Insert(record, true);
            if (table.Write() != 0)
                m_globals.ReportWriteFailure("the high scores");
            if (StopRequested == 0)
                CallScreen(&GameScreens::highScore);
        }
        CallScreen(&GameScreens::leaveMenu);
    }
}

void CGameEngine::NotePassKeys()
{
    for (std::size_t code = 0; code < m_passKeys.size(); ++code)
        m_passKeys[code] |= g_DirectInput.KeyboardState[code];
}

bool CGameEngine::PauseInputDown() const
{
    bool key = PassKeyHeld(m_keys[ActionPause]);
    bool pad = false;
    if (g_DirectInput.GetJoystickDevice())
        pad = InputCommands::IsBindingActive(g_JoystickBindings[ActionPause], g_DirectInput.JoystickState,
                                             InputCommands::kTurnThreshold);
    return key || pad;
}

bool CGameEngine::PauseRequested()
{
    bool down = PauseInputDown();
    // Edge-triggered: a held key or button opens the pause once.
    bool open = down && m_pauseHeld == 0;
    m_pauseHeld = down ? 1 : 0;
    return open;
}

void CGameEngine::Pause()
{
    GameObjects& o = m_objects;
    g_Window.ShowGameCursor();
    o.aircraftDrone.PauseAll();
    o.playerDrone.StopBuffer();
    RunScreen([this] { return m_screens && m_screens->pause && m_screens->pause(); });
    CallScreen(&GameScreens::leaveMenu);
    o.aircraftDrone.ResumeAll();
    o.playerDrone.Play();
    g_Window.HideCursor();
    for (int i = 0; i < 4; ++i)
        DrawGameScreenFrame();
    // A pause key still held from the screen opens nothing until it has been
    // released; the clock went on: the steps missed while paused are not
    // caught up.
    g_DirectInput.Update();
    m_passKeys.fill(0);
    NotePassKeys();
    m_pauseHeld = PauseInputDown() ? 1 : 0;
    m_pacer.Start(VideoTimer::GetTime(), m_live);
}

bool CGameEngine::MouseClicked()
{
    return g_Window.IsMouseButtonDown() || g_Window.TakeMousePress();
}

void CGameEngine::RunLiveLoop()
{
    GameObjects& o = m_objects;
    ZX_LOG("Starting new live action game immediately.");
    StopRequested = 0;
    g_Window.HideCursor();
    // The level end (the aircraft landed) and the game over wait for a
    // click, Space or Return. A press the window latched before the wait
    // began is none of its business: the latch is emptied as the wait
    // begins, at the step that lands or the frame that first shows the game
    // over, and a press since then counts even when the button is up again
    // by the pass's check. A button held down counts at once.
    bool waiting = false;
    auto noteWait = [&] {
        const bool now = o.world.playerShip.GetState() == ShipState::Landed || m_gameOverSeen;
        if (now && !waiting)
            g_Window.TakeMousePress();
        waiting = now;
    };
    do {
        m_passKeys.fill(0);
        o.music.Update();
        for (int steps = 0; steps < FixedStepPacer::kMaxStepsPerFrame && m_gameInProgress == 1 &&
                            m_pacer.IsDue(VideoTimer::GetTime());
             ++steps) {
            if (g_Window.PumpMessages() == CWindow::QuitMessage) {
                m_gameInProgress = 0;
                m_played = false;
            }
            m_pacer.DropBacklog(VideoTimer::GetTime());
            UpdateTick();
            m_pacer.StepDone();
            noteWait();
        }
        RenderFrame();
        g_DirectInput.Update();
        NotePassKeys();
        if (m_gameInProgress == 1 && StopRequested == 0 && PauseRequested())
            Pause();
        noteWait();
        if (!waiting)
            continue;
        const bool acknowledged = MouseClicked() || PassKeyHeld(kSpaceScanCode) || PassKeyHeld(kReturnScanCode);
        if (o.world.playerShip.GetState() == ShipState::Landed) {
            if (acknowledged || o.world.playerShip.GetTimeSinceLevelComplete() > 30.0)
                break;
        } else if (acknowledged) {
            m_gameInProgress = 0;
        }
    } while (StopRequested == 0 && m_gameInProgress == 1);
    g_Window.ShowGameCursor();
    m_journal.WriteEndCodes();
}

void CGameEngine::RunReplayLoop()
{
    GameObjects& o = m_objects;
    ZX_LOG("Starting new replayed game immediately.");
    // A click ends the replay, one whose button is up again by the pass's
    // check too; a press from before the replay began does not.
    g_Window.TakeMousePress();
    do {
        if (g_Window.PumpMessages() == CWindow::QuitMessage) {
            m_gameInProgress = 0;
            m_played = false;
        }
        o.music.Update();
        while (m_gameInProgress == 1 && m_pacer.IsDue(VideoTimer::GetTime())) {
            UpdateTick();
            m_pacer.StepDone();
        }
        do {
            RenderFrame();
        } while (m_gameInProgress == 1 && VideoTimer::GetTime() < m_pacer.GetNextStepTime());
    } while (o.world.playerShip.GetState() != ShipState::Landed && !MouseClicked() && StopRequested == 0 &&
             m_gameInProgress == 1);
}
