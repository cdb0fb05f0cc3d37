#include "menus/CMenuEngine.h"

#include "engine/GlobalObjects.h"
#include "game/InputBindings.h"
#include "media/Draw2D.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

CMenuEngine g_MenuEngine;

namespace {
constexpr std::uint8_t kEscapeScanCode = 0x01;
constexpr std::uint8_t kReturnScanCode = 0x1C;
constexpr std::uint8_t kReplayScanCode = 0x13; // R
} // namespace

bool CMenuEngine::KeyDown(std::uint8_t code)
{
    return code != 0 && (g_DirectInput.KeyboardState[code] & CDirectInput::Down) != 0;
}

void CMenuEngine::EnterScreen()
{
    m_inMenu = 1;
    g_VideoTimer.Init(VideoTimer::RealTime);
}

bool CMenuEngine::GameInterfaceScreen()
{
    ZX_TRACE("CMenuEngine::GameInterfaceScreen");
    EnterScreen();
    ResetIdleTimer();
    g_Objects.music.StartPlayingSong(0);
    m_running = 1;
    // A key counts on its press: one held from before opens nothing.
    bool returnHeld = true, replayHeld = true, escapeHeld = true;
    while (m_running == 1) {
        if (g_Window.PumpMessages() == CWindow::QuitMessage) {
            m_running = 0;
            ZX_LOG("WM_QUIT MESSAGE");
            break;
        }
        g_Objects.music.Update();
        DrawScreen();
        g_DirectInput.Update();
        bool returnDown = KeyDown(kReturnScanCode);
        bool replayDown = KeyDown(kReplayScanCode);
        bool escapeDown = KeyDown(kEscapeScanCode);
        bool live = returnDown && !returnHeld;
        bool replay = replayDown && !replayHeld;
        if (escapeDown && !escapeHeld) {
            m_running = 0;
        } else if (live || replay) {
            m_inMenu = 0;
            g_GameEngine.BeginGame(live);
            EnterScreen();
            ResetIdleTimer();
            returnDown = replayDown = escapeDown = true;
        }
        returnHeld = returnDown;
        replayHeld = replayDown;
        escapeHeld = escapeDown;
    }
    m_inMenu = 0;
    ZX_LOG("Exiting Menu Look Without Error");
    return true;
}

bool CMenuEngine::MissionBriefingScreen()
{
    ZX_TRACE("CMenuEngine::MissionBriefingScreen");
    EnterScreen();
    return g_Window.QuitReceived();
}

bool CMenuEngine::PauseScreen()
{
    ZX_TRACE("CMenuEngine::PauseScreen");
    EnterScreen();
    std::uint8_t pauseKey = g_KeyBindings[ActionPause].scanCode;
    bool pauseHeld = true, returnHeld = true;
    bool aborted = false;
    for (;;) {
        if (g_Window.PumpMessages() == CWindow::QuitMessage) {
            aborted = true;
            break;
        }
        g_Objects.music.Update();
        DrawScreen();
        g_DirectInput.Update();
        bool pauseDown = KeyDown(pauseKey);
        bool returnDown = KeyDown(kReturnScanCode);
        if (KeyDown(kEscapeScanCode)) {
            aborted = true;
            break;
        }
        if ((returnDown && !returnHeld) || (pauseDown && !pauseHeld))
            break;
        pauseHeld = pauseDown;
        returnHeld = returnDown;
    }
    if (aborted) {
        g_Objects.playerDrone.Stop();
        g_Objects.music.FadeOut();
        g_GameEngine.SetGameInProgress(false);
    }
    // Wait for the keys' release, so a held key does not reopen the pause.
    while (!g_Window.QuitReceived()) {
        g_DirectInput.Update();
        if (!KeyDown(pauseKey) && !KeyDown(kReturnScanCode))
            break;
        g_Window.PumpMessages();
        DrawScreen();
    }
    return aborted;
}

void CMenuEngine::BonusScreen()
{
    ZX_TRACE("CMenuEngine::BonusScreen");
    EnterScreen();
    StopRequested = 0;
}

void CMenuEngine::BaronDefeatedScreen()
{
    ZX_TRACE("CMenuEngine::BaronDefeatedScreen");
    EnterScreen();
    StopRequested = 1;
}

void CMenuEngine::GameOverScreen()
{
    ZX_TRACE("CMenuEngine::GameOverScreen");
    EnterScreen();
    g_GameEngine.SetGameInProgress(false);
}

bool CMenuEngine::NameEntryScreen()
{
    ZX_TRACE("CMenuEngine::NameEntryScreen");
    EnterScreen();
    return false;
}

void CMenuEngine::HighScoreScreen()
{
    ZX_TRACE("CMenuEngine::HighScoreScreen");
    EnterScreen();
}

void CMenuEngine::DrawScreen()
{
    DrawTitleBackdrop();
    Draw2D::Flush();
    g_Window.SwapBuffers();
}

void CMenuEngine::DrawTitleBackdrop()
{
    g_VideoTimer.Update();
    Draw2D::Clear(0.0f, 0.0f, 0.0f, 1.0f);
    Draw2D::SetTexturing(false);
    Draw2D::SetBlending(false);
    // The main menu's sky: light at the bottom, deep blue at the top.
    static const Draw2D::Point kSky[4] = {{0.0, 0.0}, {640.0, 0.0}, {640.0, 480.0}, {0.0, 480.0}};
    static const Draw2D::Colour kLight{0.72f, 0.85f, 1.0f, 1.0f};
    static const Draw2D::Colour kDeep{0.06f, 0.1f, 0.65f, 1.0f};
    static const Draw2D::Colour kColours[4] = {kLight, kLight, kDeep, kDeep};
    Draw2D::FillShadedQuad(kSky, kColours);
    Draw2D::SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void CMenuEngine::OnMouseMove(std::int32_t packedPosition)
{
    auto x = static_cast<std::int16_t>(static_cast<std::uint32_t>(packedPosition) & 0xFFFFu);
    auto y = static_cast<std::int16_t>((static_cast<std::uint32_t>(packedPosition) >> 16) & 0xFFFFu);
    int width = g_Window.GetWidth() > 0 ? g_Window.GetWidth() : 1;
    int height = g_Window.GetHeight() > 0 ? g_Window.GetHeight() : 1;
    float sx = 640.0f / static_cast<float>(width);
    float sy = 480.0f / static_cast<float>(height);
    m_mouseX = static_cast<std::int16_t>(static_cast<float>(x) * sx);
    m_mouseY = static_cast<std::int16_t>(static_cast<float>(y) * sy);
}

CMenuEngine::CMenuEngine()
{
    m_gameScreens.missionBriefing = [this] { return MissionBriefingScreen(); };
    m_gameScreens.pause = [this] { return PauseScreen(); };
    m_gameScreens.bonus = [this] { BonusScreen(); };
    m_gameScreens.baronDefeated = [this] { BaronDefeatedScreen(); };
    m_gameScreens.gameOver = [this] { GameOverScreen(); };
    m_gameScreens.nameEntry = [this] { return NameEntryScreen(); };
    m_gameScreens.highScore = [this] { HighScoreScreen(); };
    m_gameScreens.leaveMenu = [this] { LeaveMenu(); };
}

void CMenuEngine::ResetIdleTimer()
{
    m_lastActivityTime = std::time(nullptr);
}
