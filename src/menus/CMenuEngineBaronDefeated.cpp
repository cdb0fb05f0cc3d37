/*
 * Runs the closing page of a won game: a text page, three images circling the middle of the screen
 * and recurring particle bursts. BaronDefeatedScreen assigns m_baronDefeated afresh, has the
 * set-up fill it, then loops until "Okay" is clicked or m_running is no longer 1. The draw routine
 * advances the phases held there by the frame time, so the motion keeps its speed at any frame
 * rate.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "game/SoundNumbers.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "platform/ErrorBox.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"

#include <chrono>
#include <thread>

namespace {
constexpr int kBaronOkay = 0;
constexpr double kTwoPi = 6.283185307;
constexpr std::int16_t kBaronPage = 4000;
// The page is 608 wide and centred on x = 320; the width given to LoadTextFile and the drawing
// position come from the same edges, 16 and 624.
constexpr double kPageX = (16.0 + 624.0) / 2.0;
constexpr double kPageY = 420.0 - 9.0;
constexpr double kPageWidth = 624.0 - 16.0;

// Takes off a single turn, which is enough while a frame adds less than one: 6.4 becomes about
// 0.117. Negative angles pass through unchanged.
double WrapUp(double a)
{
    return a >= kTwoPi ? a - kTwoPi : a;
}
} // namespace

bool CMenuEngine::SetUpBaronDefeatedScreen()
{
    ResetButtons();
    m_inMenu = 1;
    m_screenType = ScreenBaronDefeated;
    EnterScreen();
    GameObjects& o = m_objects;
    o.world.playerShip.ResetPosition();
    // Without particles the page, the orbits and "Okay" still come: the
    // screen only goes without its bursts.
    BaronDefeatedState& s = m_baronDefeated;
    s.burstsReady = m_globals.RunObjectStep("InitializeParticles");
    o.textRenderer.LoadTextFile(kBaronPage, 1, kPageWidth);
    m_globals.InitializeFlyingItems();
    for (int i = 0; i < 3; ++i) {
        OrbitRecord& r = s.orbitRecords[static_cast<std::size_t>(i)];
        // The images start a third of a turn apart: 0, about 2.09 and about 4.18. The fade phases
        // run the other way round, so the three are never equally bright at the start.
        r.orbitAngle = i * 0.333 * kTwoPi;
        r.fadePhase = (2 - i) * 0.333 * kTwoPi;
        r.tiltPhase = r.orbitAngle;
        // Image 0 starts below zero, at about -1.05, and simply climbs through zero; the cosine
        // does not mind.
        r.scalePhase = (i * 0.333 - 0.1667) * kTwoPi;
    }
    MenuButton& okay = PlaceBottomButton(kBaronOkay, "Okay", 540, 632);
    okay.MakeDefault();
    FeedMouse();
    return s.burstsReady;
}

void CMenuEngine::BaronDefeatedScreen()
{
    ZX_TRACE("CMenuEngine::BaronDefeatedScreen");
    GameObjects& o = m_objects;
    // This must come before the set-up, which writes burstsReady and the orbit phases into the
    // same state.
    m_baronDefeated = BaronDefeatedState{.finishedGameRank = RankOfFinishedGame()};
    if (!SetUpBaronDefeatedScreen())
        ZX_LOG("The particle lists failed: the Baron defeated screen goes without its bursts.");
    FadeIn();
    while (m_running == 1) {
        PumpAndDraw();
        MenuButton& okay = m_buttons[kBaronOkay];
        if (okay.IsClicked()) {
            okay.ClearClick();
            const std::int32_t clip = m_gameCompletedRequest == 1 ? SpeechClip::VictoryByCheat : SpeechClip::Victory;
            m_baronDefeated.closingClip = clip;
            o.speechSounds.PlaySound(o.speechSoundList, static_cast<std::int16_t>(clip), 1);
            StopRequested = 1;
            break;
        }
    }
    FadeOut();
    if (StopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(90));
    ZX_LOG("Baron defeated screen ended.");
}

void CMenuEngine::DrawBaronDefeatedScreen()
{
    g_VideoTimer.Update();
    DrawGradient(false);
    GameObjects& o = m_objects;
    BaronDefeatedState& s = m_baronDefeated;
    const double now = g_VideoTimer.GetCurrentTime();
    // At most one round of bursts every 0.9 s, with 25 particles of each of the three kinds, each
    // kind at a random place of its own.
    if (s.burstsReady && now > s.completedScreenTime + 0.9) {
        s.completedScreenTime = now;
        struct Burst {
            std::int32_t kind;
            double low, high;
        };
        static const Burst kBursts[3] = {{4, 0.0, 0.1}, {8, 0.3, 0.4}, {9, 0.6, 0.7}};
        for (const Burst& b : kBursts) {
            const double y = Random::RandomRange(-240.0, 240.0);
            const double x = Random::RandomRange(-240.0, 400.0);
            o.world.airParticles.SpawnParticles(b.kind, 25, x, y, 0.0, 0.0, b.low, b.high);
        }
    }
    AnimateBackground();
    const double dt = g_VideoTimer.GetFrameTime();
    for (std::size_t i = 0; i < s.orbitRecords.size(); ++i) {
        OrbitRecord& r = s.orbitRecords[i];
        // Radians per second: an orbit takes 8 s, a fade cycle 4 s, a tilt or scale cycle 16 s.
        r.orbitAngle = WrapUp(r.orbitAngle + dt * 0.7853981635);
        r.fadePhase -= dt * 1.570796327;
        if (r.fadePhase < 0.0)
            r.fadePhase += kTwoPi;
        r.tiltPhase = WrapUp(r.tiltPhase + dt * 0.3926990817);
        r.scalePhase = WrapUp(r.scalePhase + dt * 0.3926990817);
        // The path is an ellipse, x from 160 to 480 and y from 160 to 320; the scale swings
        // between 0.8 and 1.2 and the fade between 0 and 1.
        r.x = 320.0 + 160.0 * TrigTable::Cos(r.orbitAngle);
        r.y = 240.0 + 80.0 * TrigTable::Sin(r.orbitAngle);
        r.rotation = 0.3926990817 * TrigTable::Sin(r.tiltPhase);
        r.scale = 1.0 + 0.2 * TrigTable::Cos(r.scalePhase);
        r.fade = 0.5 + 0.5 * TrigTable::Cos(r.fadePhase);
        o.assets.gameWinningImages[i].DrawWithEffect(r.x, r.y, r.rotation, r.scale, 10, r.fade);
    }
    o.textRenderer.DrawTextLines(kPageX, kPageY, 16.0, 0.0, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    DrawFlyingItems(true);
    if (s.burstsReady) {
        o.world.airParticles.Update();
        o.world.airParticles.Draw();
    }
    EndInGameFrame();
}
