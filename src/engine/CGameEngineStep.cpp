// The game step: input, weapons, the update order, collisions, the rank
// announcement, the level's progression and the aircraft's loss sequences.
#include "engine/CGameEngine.h"

#include "game/GameTables.h"
#include "engine/CollisionChecks.h"
#include "engine/GlobalObjects.h"
#include "engine/HitHandlers.h"
#include "game/SoundNumbers.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {
constexpr int kLastLevel = 29;
constexpr std::int32_t kRunwayEnabled = 2;
} // namespace

// The update order of one game step, every kind in its fixed place: the
// boss before its bullets, the head-up display last.
const CGameEngine::TickStep CGameEngine::kTickSteps[] = {
    {"waves", [](GameObjects& o) { o.waves.Update(); }},
    {"splashes", [](GameObjects& o) { o.splashes.Update(); }},
    {"islands", [](GameObjects& o) { o.islands.Update(); }},
    {"burn marks", [](GameObjects& o) { o.burnMarks.Update(); }},
    {"land installations", [](GameObjects& o) { o.landInstallations.Update(); }},
    {"sea installations", [](GameObjects& o) { o.seaInstallations.Update(); }},
    {"boats", [](GameObjects& o) { o.boats.Update(); }},
    {"ground particles", [](GameObjects& o) { o.groundParticles.Update(); }},
    {"bombs", [](GameObjects& o) { o.playerBombs.Update(); }},
    {"runway", [](GameObjects& o) { o.runway.Update(); }},
    {"enemy bullets", [](GameObjects& o) { o.enemyBullets.Update(); }},
    {"enemy missiles", [](GameObjects& o) { o.enemyMissiles.Update(); }},
    {"player bullets", [](GameObjects& o) { o.playerBullets.Update(); }},
    {"player missiles", [](GameObjects& o) { o.playerMissiles.Update(); }},
    {"air particles",
     [](GameObjects& o) {
         o.airParticles.EmitAfterburnerTrail();
         o.airParticles.Update();
     }},
    {"player aircraft", [](GameObjects& o) { o.playerShip.Update(); }},
    {"parachute", [](GameObjects& o) { o.parachute.Update(); }},
    {"enemy formations", [](GameObjects& o) { o.enemyFormations.Update(); }},
    {"blimps", [](GameObjects& o) { o.blimps.Update(); }},
    {"helicopters", [](GameObjects& o) { o.helicopters.Update(); }},
    {"boss", [](GameObjects& o) { o.boss.Update(); }},
    {"boss bullets", [](GameObjects& o) { o.bossBullets.Update(); }},
    {"boss projectiles", [](GameObjects& o) { o.bossProjectiles.Update(); }},
    {"time sifter", [](GameObjects& o) { o.timeSifter.Update(); }},
    {"goodies", [](GameObjects& o) { o.goodies.Update(); }},
    {"air mines", [](GameObjects& o) { o.airMines.Update(); }},
    {"tanker", [](GameObjects& o) { o.tanker.Update(); }},
    {"ground explosions", [](GameObjects& o) { o.groundExplosions.Update(); }},
    {"air explosions", [](GameObjects& o) { o.airExplosions.Update(); }},
    {"debris", [](GameObjects& o) { o.debris.Update(); }},
    {"sparks", [](GameObjects& o) { o.sparks.Update(); }},
    {"ground auras", [](GameObjects& o) { o.groundAuras.Update(); }},
    {"air auras", [](GameObjects& o) { o.airAuras.Update(); }},
    {"clouds", [](GameObjects& o) { o.clouds.Update(); }},
    {"messages", [](GameObjects& o) { o.messages.Update(); }},
    {"enemy drones", [](GameObjects& o) { o.aircraftDrone.Update(); }},
    {"player drone", [](GameObjects& o) { o.playerDrone.Update(); }},
    {"gun display", [](GameObjects& o) { o.playerBullets.AnimateGunDisplay(); }},
    {"head-up display", [](GameObjects& o) { o.hudDisplay.Update(); }},
};
const int CGameEngine::kTickStepCount = static_cast<int>(sizeof(kTickSteps) / sizeof(kTickSteps[0]));

void CGameEngine::UpdateTick()
{
    if (m_gameInProgress == 0 || StopRequested == 1)
        return;
    GameObjects& o = g_Objects;
    g_VideoTimer.Update();
    Processgetinputs(m_command);
    if (m_gameInProgress == 0)
        return;
    o.collisions.Clear();

    PlayerShip& ship = o.playerShip;
    if (m_command[CommandBuffer::Fire]) {
        if (o.playerBullets.FireBullets(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading()))
            o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::PlayerGun,
                                     ship.GetDrawnX(), ship.GetDrawnY(), 1);
    }
    if (m_command[CommandBuffer::DropBomb]) {
        if (o.playerBombs.DropBomb(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading()))
            o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::BombDropped,
                                     ship.GetDrawnX(), ship.GetDrawnY(), 1);
    }
    if (m_command[CommandBuffer::LaunchMissile]) {
        if (o.playerMissiles.FireMissile(ship.GetDrawnX(), ship.GetDrawnY(), ship.GetHeading()))
            o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::PlayerMissile,
                                     ship.GetDrawnX(), ship.GetDrawnY(), 1);
    }

    for (int i = 0; i < kTickStepCount; ++i)
        kTickSteps[i].run(o);

    UpdateBarCharts();
    CheckCollisions(o);

    AnnounceRank();
    Progression();
    PlayerStates();
    if (m_stepObserver)
        m_stepObserver(*this);
}

void CGameEngine::UpdateBarCharts()
{
    GameObjects& o = g_Objects;
    o.fuelChart.SetValue(o.playerShip.GetFuel());
    o.shieldsChart.SetValue(o.playerShip.GetShields());
    const double limit = o.general.GetLevelTimeLimit();
    if (o.general.IsTimeUnlimited())
        o.timeChart.SetValue(limit);
    else
        o.timeChart.SetValue(limit - (g_VideoTimer.GetCurrentTime() - o.general.GetLevelStartTime()));
}

void CGameEngine::AnnounceRank()
{
    ++m_rankStepCounter;
    if (m_rankStepCounter < 100)
        return;
    m_rankStepCounter = 0;
    if (!m_live)
        return;
    GameObjects& o = g_Objects;
    int difficulty = o.general.GetDifficulty();
    if (difficulty < 0 || difficulty > 4)
        return;
    int rank = o.scoreFiles[static_cast<std::size_t>(difficulty)].RankOfScore(o.general.GetScore());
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
    o.mainSounds.PlaySound(o.mainSoundList,
                           static_cast<std::int16_t>(rank == 0 ? Sound::BestHighScore : Sound::HighScore), 1);
    PlayerShip& ship = o.playerShip;
    o.messages.StartAnnouncement(text, rank == 0 ? 2 : 0, ship.GetX(), ship.GetY(), ship.GetHeading() + 0.7853981635);
}

// No ground target is left: no land installation stands, no sea platform is
// in the list and no armed boat remains.
bool CGameEngine::IsGroundClear()
{
    GameObjects& o = g_Objects;
    return o.landInstallations.GetNumberRemaining() == 0 && o.seaInstallations.GetNumberObjects() == 0 &&
           o.boats.GetBoatsRemaining() == 0;
}

// Air enemies other than the boss: formations, blimps, helicopters.
static bool OtherAirEnemiesLeft(GameObjects& o)
{
    return o.enemyFormations.GetNumberObjects() != 0 || o.blimps.GetNumberObjects() != 0 ||
           o.helicopters.GetNumberObjects() != 0;
}

// The level's course: the boss once the sky is clear, the runway after it,
// on the last level the time sifter in between; the co-pilot's lines on the
// way.
void CGameEngine::Progression()
{
    GameObjects& o = g_Objects;
    Boss& boss = o.boss;
    const bool othersLeft = OtherAirEnemiesLeft(o);
    if (!othersLeft && !boss.IsActive()) {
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
    const bool accepted = g_Objects.hudDisplay.Say(type, delay);
    if (m_speechObserver)
        m_speechObserver(type, -1, accepted);
    return accepted;
}

bool CGameEngine::SayWithReply(int type, int replyType, double delay, double replyDelay)
{
    const bool accepted = g_Objects.hudDisplay.SayWithReply(type, replyType, delay, replyDelay);
    if (m_speechObserver)
        m_speechObserver(type, replyType, accepted);
    return accepted;
}

void CGameEngine::EnableRunway(GameObjects& o, const char* log)
{
    if (o.runway.GetState() != kRunwayEnabled) {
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
    o.runway.Appear();
}

void CGameEngine::LastLevelProgression(GameObjects& o)
{
    TimeSifter& sifter = o.timeSifter;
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
        if (o.playerShip.GetState() == ShipState::Landed)
            o.general.SetBaronDefeated();
    }
}

void CGameEngine::PlayerStates()
{
    GameObjects& o = g_Objects;
    PlayerShip& ship = o.playerShip;
    const ShipState state = ship.GetState();
    if (state == ShipState::OutOfFuel) {
        o.messages.StartTextMessage(MessageText::OutOfFuel, ship.GetX(), ship.GetY(),
                                    ship.GetHeading() - 1.570796327);
        o.mainSounds.PlaySound(o.mainSoundList, Sound::BailOut, 1);
        o.parachute.Start();
    } else if (state == ShipState::Ditched) {
        // The aircraft's own update takes it on to the wait before it
        // respawns or, with no life left, leaves play.
        PlayerShipCrash(o);
    }
}

void CGameEngine::ApplyShipRequests(const ShipRequests& r)
{
    PlayerShip& ship = g_Objects.playerShip;
    if (r.afterburner)
        ship.RequestAfterburner();
    if (r.strafeLeft)
        ship.StrafeLeft();
    else if (r.rotateLeft)
        ship.RotateLeft();
    if (r.strafeRight)
        ship.StrafeRight();
    else if (r.rotateRight)
        ship.RotateRight();
}

void CGameEngine::Processgetinputs(CommandBuffer& command)
{
    PlayerShip& ship = g_Objects.playerShip;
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
        m_journal.RecordStep(changed, state);
    } else {
        JournalReplayStep step = m_decoder.Next();
        if (!m_input.ReplayPass(step, ship.AreControlsEnabled(), command, requests)) {
            m_gameInProgress = 0;
            ZX_LOG("The recorded game has ended.");
            return;
        }
        ApplyShipRequests(requests);
    }
}
