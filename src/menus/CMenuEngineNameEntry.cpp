/*
 * Lets the player type a pilot name below a page of text and reports whether it was accepted.
 * NameEntryScreen runs the setup, fades in, then pumps and draws until Okay or No way! is clicked
 * or m_running leaves 1. Drawing also keeps a rule: it sets the Okay button from the length of the
 * text field, with the same test the setup makes.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "platform/Trace.h"

namespace {
constexpr int kNameNoWay = 0;
constexpr int kNameOkay = 1;
constexpr double kPageX = 16.0;
constexpr double kPageY = 399.0;
constexpr double kPageWidth = 608.0;
} // namespace

void CMenuEngine::SetUpNameEntryScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenNameEntry;
    EnterScreen();
    m_textField.SetRect(64, 576, 336, 368);
    MenuButton& noWay = PlaceBottomButton(kNameNoWay, "No way!", 432, 524);
    noWay.MakeCancel();
    MenuButton& okay = PlaceBottomButton(kNameOkay, "Okay", 540, 632);
    okay.MakeDefault();
    GameObjects& o = m_objects;
    m_textField.SetText(o.general.GetPilotName());
    if (m_textField.GetLength() > 0)
        okay.Enable();
    else
        okay.Disable();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    // The text differs once the baron is defeated. Starting at x 16 and 608 wide, it ends at 624,
    // which leaves 16 on either side of the 640 screen.
    o.textRenderer.LoadTextFile(o.general.IsBaronDefeated() ? 3000 : 2000, 1, kPageWidth);
    FeedMouse();
}

bool CMenuEngine::NameEntryScreen()
{
    if (m_running == 0)
        return false;
    ZX_TRACE("CMenuEngine::NameEntryScreen");
    SetUpNameEntryScreen();
    FadeIn();
    bool result = false;
    while (m_running == 1) {
        PumpAndDraw();
        if (m_buttons[kNameOkay].IsClicked()) {
            m_buttons[kNameOkay].ClearClick();
            ZX_LOG("Player chose to accept name in the name entry screen.");
            // Only this branch stores the name. No way! or a closed window drops the edited text
            // and returns false.
            m_objects.general.SetPilotName(m_textField.GetText());
            result = true;
            break;
        }
        if (m_buttons[kNameNoWay].IsClicked()) {
            m_buttons[kNameNoWay].ClearClick();
            ZX_LOG("Player chose to cancel name entry in the name entry screen.");
            break;
        }
    }
    FadeOut();
    ZX_LOG("Name entry screen ended.");
    return result;
}

void CMenuEngine::DrawNameEntryScreen()
{
    BeginInGameFrame();
    GameObjects& o = m_objects;
    DrawFlyingItems(true);
    o.textRenderer.DrawString("Enter your name", 0, 320.0, 448.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    o.textRenderer.DrawString("Enter your name for posterity:", 1, 60.0, 160.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    o.textRenderer.DrawTextLines(kPageX, kPageY, 16.0, 0.0, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    MenuButton& okay = m_buttons[kNameOkay];
    // Tested again on each draw because the text changes after setup: deleting the last character
    // turns Okay off, typing one turns it on.
    if (m_textField.GetLength() > 0)
        okay.Enable();
    else
        okay.Disable();
    EndInGameFrame();
}
