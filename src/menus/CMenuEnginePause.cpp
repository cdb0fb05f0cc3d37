#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "platform/AsyncInput.h"
#include "platform/Trace.h"

#include <chrono>
#include <thread>

namespace {
constexpr int kPauseHide = 0;
constexpr int kPauseAbort = 1;
constexpr int kPausePlay = 2;

bool AnyMouseButtonDown()
{
    return g_Window.IsMouseButtonDown() || AsyncInput::IsMouseButtonDown();
}
} // namespace

void CMenuEngine::SetUpPauseScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenPause;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    struct Layout {
        const char* label;
        int left, right;
    };
    static const Layout kButtons[3] = {{"Hide Game", 8, 100}, {"Abort Game", 274, 366}, {"Play !", 540, 632}};
    for (int i = 0; i < 3; ++i)
        PlaceBottomButton(i, kButtons[i].label, kButtons[i].left, kButtons[i].right);
    m_buttons[kPausePlay].MakeDefault();
    FeedMouse();
}

void CMenuEngine::HideGame()
{
    m_objects.music.FadeOut();
    FadeOut();
    // Black until a mouse button goes down; a closed window ends the wait
    // too. Nothing is drawn meanwhile, so the loop rests between pumps.
    while (m_running == 1 && !AnyMouseButtonDown()) {
        if (!PumpOne())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The click that ends the hide is no press for the buttons: the screen
    // comes back once it is released.
    while (m_running == 1 && AnyMouseButtonDown()) {
        if (!PumpOne())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_running == 0)
        return;
    // The window's latch of that press goes too, or the buttons' first frame
    // back would take it for the start of a click.
    g_Window.TakeMousePress();
    FadeIn();
    m_objects.music.StartPlayingSong(Music::LevelCategory);
}

bool CMenuEngine::PauseScreen()
{
    if (m_running == 0)
        return true;
    ZX_TRACE("CMenuEngine::PauseScreen");
    SetUpPauseScreen();
    FadeIn();
    while (m_running == 1) {
        PumpAndDraw();
        if (m_buttons[kPausePlay].IsClicked()) {
            m_buttons[kPausePlay].ClearClick();
            ZX_LOG("Player chose to okay in the pause screen.");
            break;
        }
        if (m_buttons[kPauseAbort].IsClicked()) {
            m_buttons[kPauseAbort].ClearClick();
            ZX_LOG("Player chose to abort the game in the pause screen.");
            m_objects.music.FadeOut();
            m_objects.aircraftDrone.StopAll();
            m_objects.playerDrone.Stop();
            m_gameEngine.SetGameInProgress(false);
            break;
        }
        if (m_buttons[kPauseHide].IsClicked()) {
            m_buttons[kPauseHide].ClearClick();
            HideGame();
        }
    }
    FadeOut();
    ZX_LOG("Pause screen ended.");
    return !m_gameEngine.IsGameInProgress();
}

void CMenuEngine::DrawPauseScreen()
{
    BeginInGameFrame();
    GameObjects& o = m_objects;
    DrawFlyingItems(false);
    o.textRenderer.DrawStringShadowed("Game Paused", 0, 320.0, 240.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    EndInGameFrame();
}
