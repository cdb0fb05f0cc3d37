// The game step: the input pass, then the world's table of the step, whose
// game rows are here: the weapons, the engine drones, the head-up display, the
// bar charts, the rank announcement, the level's progression and the
// aircraft's loss sequences.
#include "engine/CGameEngine.h"

#include "game/GameTables.h"
#include "game/SoundNumbers.h"
#include "engine/CGlobals.h"
#include "engine/GameObjects.h"
#include "platform/PlatformGlobals.h"
#include "world/combat/HitHandlers.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {
constexpr int kLastLevel = 29;
constexpr std::int32_t kRunwayEnabled = 2;
} // namespace

// One step runs in a fixed order: clock, input, world, observer. With no game in progress or a
// stop requested it returns before the clock moves and before recorded input is used up.
void CGameEngine::UpdateTick()
{
    if (m_gameInProgress == 0 || StopRequested == 1)
        return;
    g_VideoTimer.Update();
    Processgetinputs(m_command);
    // Asked again because Processgetinputs ends the game when a recording runs out; the world must
    // not take a step that has no input.
    if (m_gameInProgress == 0)
        return;
    // The rest of the step in its order, the game's rows through this engine.
    m_objects.world.Tick(*this);
    if (m_stepObserver)
        m_stepObserver(*this);
}

// The weapons fire on the step's presses, from the aircraft's drawn position.
void CGameEngine::FireWeapons()
{
    GameObjects& o = m_objects;
    PlayerShip& ship = o.world.playerShip;
    // The three weapons are tested independently, so one step can fire all of them. The sound
    // hangs on the weapon's own answer: a press it turns down makes no noise.
    if (m_command[CommandBuffer::Fire]) {
        if (o.world.playerBullets.FireBullets(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading()))
            o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::PlayerGun,
                                     ship.GetDrawnX(), ship.GetDrawnY(), 1);
    }
    if (m_command[CommandBuffer::DropBomb]) {
        if (o.world.playerBombs.DropBomb(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading()))
            o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::BombDropped,
                                     ship.GetDrawnX(), ship.GetDrawnY(), 1);
    }
    if (m_command[CommandBuffer::LaunchMissile]) {
        if (o.world.playerMissiles.FireMissile(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading()))
            o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::PlayerMissile,
                                     ship.GetDrawnX(), ship.GetDrawnY(), 1);
    }
}

void CGameEngine::UpdateEnemyDrones()
{
    m_objects.aircraftDrone.Update();
}

void CGameEngine::UpdatePlayerDrone()
{
    m_objects.playerDrone.Update();
}

void CGameEngine::UpdateHeadUpDisplay()
{
    m_objects.hudDisplay.Update();
}

void CGameEngine::UpdateBarCharts()
{
    GameObjects& o = m_objects;
    o.fuelChart.SetValue(o.world.playerShip.GetFuel());
    o.shieldsChart.SetValue(o.world.playerShip.GetShields());
    const double limit = o.general.GetLevelTimeLimit();
    // The bar shows the time left: with a limit of 120, a level start at 10 and the clock at 40 it
    // gets 120 - 30 = 90. Without a limit it is held at the limit itself, which
    // InitializeBarCharts gave it as maximum.
    if (o.general.IsTimeUnlimited())
        o.timeChart.SetValue(limit);
    else
        o.timeChart.SetValue(limit - (g_VideoTimer.GetCurrentTime() - o.general.GetLevelStartTime()));
}

void CGameEngine::AnnounceRank()
{
    // The rank is looked up on every hundredth call. The counter goes back to 0 ahead of the
    // checks below, so a call they turn away also waits another hundred.
    ++m_rankStepCounter;
    if (m_rankStepCounter < 100)
        return;
    m_rankStepCounter = 0;
    if (!m_live)
        return;
    GameObjects& o = m_objects;
    int difficulty = o.general.GetDifficulty();
    // The difficulty is about to index the five score tables, so a value outside 0 to 4 must stop
    // here.
    if (difficulty < 0 || difficulty > 4)
        return;
    int rank = o.scoreFiles[static_cast<std::size_t>(difficulty)].RankOfScore(o.general.GetScore());
    // Rank 0 is the top place, so smaller is better. After rank 5 has been announced, another 5 or
    // a 7 stays silent and a 3 is announced, which keeps a held place from being repeated.
    if (rank >= m_bestRank)
        return;
    m_bestRank = rank;
    char text[64];
    if (rank == 0)
        std::snprintf(text, sizeof text, "You have the all-time high score!");
    else if (rank == 1)
        std::snprintf(text, sizeof text, "You have the second-highest score!");
    else if (rank == 2)
        std::snprintf(text, sizeof text, "You have the third-highest score!");
    else
        std::snprintf(text, sizeof text, "You have the %dth-highest score!", rank + 1);
    o.mainSounds.PlaySound(o.mainSoundList, static_cast<std::int16_t>(rank == 0 ? Sound::BestHighScore : Sound::HighScore),
                           1);
    PlayerShip& ship = o.world.playerShip;
    o.world.messages.StartAnnouncement(text, rank == 0 ? 2 : 0, ship.GetX(), ship.GetY(), ship.GetHeading() + 0.7853981635);
}

bool CGameEngine::IsGroundClear() const
{
    return m_objects.world.IsGroundClear();
}

// Air enemies other than the boss: formations, blimps, helicopters.
static bool OtherAirEnemiesLeft(GameObjects& o)
{
    return o.world.enemyFormations.GetNumberObjects() != 0 || o.world.blimps.GetNumberObjects() != 0 ||
           o.world.helicopters.GetNumberObjects() != 0;
}

// The level's course: the boss once the sky is clear, the runway after it,
// on the last level the time sifter in between; the co-pilot's lines on the
// way.
void CGameEngine::Progression()
{
    GameObjects& o = m_objects;
    Boss& boss = o.world.boss;
    const bool othersLeft = OtherAirEnemiesLeft(o);
    // This holds before the boss starts and again after it is gone; IsStarted tells the two apart
    // below.
    if (!othersLeft && !boss.IsActive()) {
        // Ground targets do not hold the boss back. They decide which flag records the all-clear,
        // so a line said with ground targets left can come once more when the ground is clear too.
        if (IsGroundClear()) {
            if (!m_allClearAnnounced) {
                Say(Speech::AllClear, 0.0);
                m_allClearAnnounced = 1;
            }
        } else if (!m_airClearAnnounced) {
            Say(Speech::AllClear, 0.0);
            m_airClearAnnounced = 1;
        }
        if (!boss.IsStarted()) {
            ZX_LOG("Boss is being started now.");
            // Started but no longer active is read as killed. The branch is then taken step after
            // step, so what it calls must stand being repeated.
            boss.StartBoss();
        } else if (!(boss.IsActive() && boss.IsInitialized())) {
            if (o.general.GetLevel() < kLastLevel)
                EnableRunway(o, "Boss was killed so the runway is being enabled.");
            else
                LastLevelProgression(o);
        }
    } else if (!othersLeft) {
        if (!m_allClearAnnounced) {
            Say(Speech::AllClear, 0.0);
            m_allClearAnnounced = 1;
        } else if (boss.IsPlayerInRange() && !boss.IsRangeAlertShown()) {
            Say(Speech::BossInRange, 0.0);
            boss.SetRangeAlertShown();
        }
    }
}

bool CGameEngine::Say(int type, double delay)
{
    const bool accepted = m_objects.hudDisplay.Say(type, delay);
    if (m_speechObserver)
        m_speechObserver(type, -1, accepted);
    return accepted;
}

bool CGameEngine::SayWithReply(int type, int replyType, double delay, double replyDelay)
{
    const bool accepted = m_objects.hudDisplay.SayWithReply(type, replyType, delay, replyDelay);
    if (m_speechObserver)
        m_speechObserver(type, replyType, accepted);
    return accepted;
}

// Called again on later steps once the way is open. The state test confines the log and the
// dialogue to the time before the runway is enabled; Appear is called regardless.
void CGameEngine::EnableRunway(GameObjects& o, const char* log)
{
    if (o.world.runway.GetState() != kRunwayEnabled) {
        ZX_LOG(log);
        if (o.general.GetLevel() < kLastLevel) {
            // The reply sets the co-pilot's later lines and so the level's
            // course: it comes from the display's own generator, which the
            // level set-up seeds from the shared seed, and not from the
            // instance generator the menus draw from between levels.
            if (o.hudDisplay.RandomBit() == 0)
                SayWithReply(Speech::BossDown, Speech::BossDownShockedReply, 1.5, 1.0);
            else
                SayWithReply(Speech::BossDown, Speech::BossDownHappyReply, 0.5, 1.0);
        } else {
            SayWithReply(Speech::SifterDown, Speech::SifterDownReply, 2.0, 1.0);
        }
    }
    o.world.runway.Appear();
}

void CGameEngine::LastLevelProgression(GameObjects& o)
{
    TimeSifter& sifter = o.world.timeSifter;
    // The sifter has three stages: not started, active, and started but no longer active, which
    // counts as killed. The boss's death is spoken of at the sifter's start, because on this level
    // EnableRunway waits for the sifter and has another line to say.
    if (!sifter.IsStarted()) {
        ZX_LOG("Time Sifter being started now.");
        sifter.StartTimeSifter();
        SayWithReply(Speech::BossDown, Speech::SifterArrivalReply, 1.5, 1.0);
    } else if (sifter.IsActive()) {
        if (sifter.IsPlayerInRange() && !sifter.IsRangeAlertShown()) {
            Say(Speech::SifterInRange, 0.0);
            sifter.SetRangeAlertShown();
        } else if (sifter.IsVulnerable() && !m_sifterVulnerableAnnounced) {
            // Asked again every step until the co-pilot takes it.
            if (Say(Speech::SifterExposed, 1.0))
                m_sifterVulnerableAnnounced = 1;
        }
    } else {
        EnableRunway(o, "Time sifter was killed so the runway is being enabled.");
        // Tested again on later steps, so the landing may come well after the kill; the kill alone
        // does not defeat the baron.
        if (o.world.playerShip.GetState() == ShipState::Landed)
            o.general.SetBaronDefeated();
    }
}

void CGameEngine::PlayerStates()
{
    GameObjects& o = m_objects;
    PlayerShip& ship = o.world.playerShip;
    const ShipState state = ship.GetState();
    if (state == ShipState::OutOfFuel) {
        o.world.messages.StartTextMessage(MessageText::OutOfFuel, ship.GetX(), ship.GetY(), ship.GetHeading() - 1.570796327);
        o.mainSounds.PlaySound(o.mainSoundList, Sound::BailOut, 1);
        o.world.parachute.Start();
    } else if (state == ShipState::Ditched) {
        // The aircraft's own update takes it on to the wait before it
        // respawns or, with no life left, leaves play.
        PlayerShipCrash(o.world);
    }
}

void CGameEngine::ApplyShipRequests(const ShipRequests& r)
{
    PlayerShip& ship = m_objects.world.playerShip;
    if (r.afterburner)
        ship.RequestAfterburner();
    // A strafe wins over a turn to the same side. Left and right are judged separately, so
    // requests for both sides both reach the ship.
    if (r.strafeLeft)
        ship.StrafeLeft();
    else if (r.rotateLeft)
        ship.RotateLeft();
    if (r.strafeRight)
        ship.StrafeRight();
    else if (r.rotateRight)
        ship.RotateRight();
}

// Fills the command and the ship's requests from the devices or from the recording. Both paths go
// through ApplyShipRequests and ask whether the controls are enabled, so a replay depends on the
// ship being in the same state as when it was recorded.
void CGameEngine::Processgetinputs(CommandBuffer& command)
{
    PlayerShip& ship = m_objects.world.playerShip;
    ShipRequests requests;
    if (m_journal.IsLive()) {
        g_DirectInput.Update();
        InputSources in;
        in.keyboard = g_DirectInput.KeyboardState.data();
        in.joystick = &g_DirectInput.JoystickState;
        in.joystickAttached = g_DirectInput.GetJoystickDevice() != nullptr;
        in.keys = m_keys;
        in.padBindings = g_JoystickBindings;
        bool changed = false;
        std::uint8_t state = m_input.LivePass(in, ship.AreControlsEnabled(), command, requests, changed);
        ApplyShipRequests(requests);
        // Called for unchanged steps too, since a replay takes one decoded step per game step;
        // leaving steps out would shift later input against the world.
        m_journal.RecordStep(changed, state);
        NotePassKeys();
    } else {
        JournalReplayStep step = m_decoder.Next();
        // False means the recording has no further step. Clearing the flag makes UpdateTick return
        // before the world runs, and the requests are dropped.
        if (!m_input.ReplayPass(step, ship.AreControlsEnabled(), command, requests)) {
            m_gameInProgress = 0;
            ZX_LOG("The recorded game has ended.");
            return;
        }
        ApplyShipRequests(requests);
    }
}
