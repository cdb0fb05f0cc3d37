// The general settings screen: difficulty of new games, strafing mode,
// graphical complexity and whether the start-up asks for the resolution again.
// "Okay" applies the choices and writes "zephyrix/gen.pref.dat"; "Cancel",
// Escape and a quit change nothing.
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/Preferences.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "platform/Trace.h"

namespace {

// Caption and rectangle of a button, with top and bottom measured downwards from the top of the
// screen.
struct RadioRow {
    const char* label;
    std::int32_t left, right, top, bottom;
};

// The position in this table is the button's index in m_buttons, so the group ranges and the index
// constants below must change together with it. The last two entries are the push buttons, not
// radio buttons.
constexpr RadioRow kGeneralButtons[15] = {
    {"Trivial", 64, 160, 84, 116},      {"Easy", 168, 264, 84, 116},
    {"Medium", 272, 368, 84, 116},      {"Challenging", 376, 472, 84, 116},
    {"Diabolical", 480, 576, 84, 116},  {"Key toggles", 64, 160, 152, 184},
    {"Key pressed", 168, 264, 152, 184}, {"Excessive", 64, 160, 220, 252},
    {"Moderate", 168, 264, 220, 252},   {"Limited", 272, 368, 220, 252},
    {"Very simple", 376, 472, 220, 252}, {"Use Default", 64, 160, 288, 320},
    {"Prompt Me", 168, 264, 288, 320},  {"Cancel", 432, 524, 440, 472},
    {"Okay", 540, 632, 440, 472},
};
// The radio groups, first and last index.
constexpr int kGroups[4][2] = {{0, 4}, {5, 6}, {7, 10}, {11, 12}};
// The other choice of this group, "Key pressed", is addressed as kKeyToggles + 1.
constexpr int kKeyToggles = 5;
// The detail level is added to this index: level 0 is "Excessive" and level 3 is "Very simple".
constexpr int kFirstComplexity = 7;
constexpr int kUseDefault = 11;
constexpr int kPromptMe = 12;
constexpr int kCancel = 13;
constexpr int kOkay = 14;

// A line of help and its height on the screen. Unlike the button rectangles, y grows upwards here,
// so later lines have smaller values.
struct HelpLine {
    const char* text;
    double y;
};
// Ties a horizontal strip of the screen to the help for the buttons in it. Bands with fewer than
// five lines leave the rest zero-initialised, and the null text marks those as empty.
struct HelpBand {
    int top, bottom; // the pointer's layout y, exclusive
    HelpLine lines[5];
};
// The strips follow the four button rows and do not overlap, so at most one help text shows at a
// time. The limits are exclusive: the first band reacts to pointer heights 61 to 123, and at 126
// no band matches.
constexpr HelpBand kHelpBands[4] = {
    {60, 124, {{"Use these buttons to specify the difficulty level of new games.", 131}}},
    {128, 192,
     {{"Use these buttons to specify the strafing mode.", 131},
      {"    If strafing mode is set to \"Key toggles\", then strafing is turned on and off", 107},
      {"    each time the strafing key is pressed.", 91},
      {"    If strafing mode is set to \"Key pressed\", then strafing mode is only active", 67},
      {"    while the strafing button is held down.", 51}}},
    {196, 260,
     {{"If the game is running slowly on your machine, you can reduce the complexity", 131},
      {"of the graphical effects used during action-packed sequences.  This may help", 115},
      {"speed things up and give you smoother animation and visual response.", 99}}},
    {264, 328,
     {{"If you set a default resolution for this game and you are now unhappy with your", 131},
      {"selection and wish to get prompted next time you play the game, select 'Prompt Me'.", 115},
      {"If you want to continue with your settings, select the 'Use Default' option.", 99}}},
};

// The first clicked button of a radio group, as an offset into it; 0 when
// none is (a group always has one).
int ChosenIn(CMenuEngine& menu, int first, int last)
{
    // The offset doubles as the setting's value: "Limited" is button 9, and in the group 7 to 10
    // that gives detail level 2.
    for (int i = first; i <= last; ++i)
        if (menu.Button(i).IsClicked())
            return i - first;
    return 0;
}

} // namespace

// Paints the moving backdrop of a settings screen. The timer is updated first so that the
// animation steps after it work with the time of this frame, and the texts are drawn last to stay
// in front of the sprites.
void CMenuEngine::DrawSettingsFrame()
{
    g_VideoTimer.Update();
    DrawGradient(false);
    AnimateBackground();
    m_menuObjects.flyingSprites.Update();
    m_menuObjects.flyingSprites.Draw();
    m_menuObjects.flyingTexts.Update();
    m_menuObjects.flyingTexts.Draw();
}

// Builds the fifteen buttons and presses those that match the current settings, so that every
// radio group starts with a choice. The groups are linked before the clicks, and the mouse is fed
// when all the rectangles are set.
void CMenuEngine::SetUpGeneralScreen()
{
    ResetButtons();
    m_screenType = ScreenGeneral;
    EnterScreen();
    m_menuObjects.flyingTexts.DismissAll();
    for (int i = 0; i < 15; ++i) {
        MenuButton& b = m_buttons[static_cast<std::size_t>(i)];
        const RadioRow& row = kGeneralButtons[i];
        // The table ends with "Cancel" and "Okay", so every index from kCancel on is a push
        // button.
        b.SetKind(i >= kCancel ? MenuButtonPush : MenuButtonRadio);
        b.SetRect(row.left, row.right, row.top, row.bottom);
        b.SetLabel(row.label);
    }
    for (const auto& group : kGroups) {
        for (int i = group[0]; i <= group[1]; ++i) {
            MenuButton& b = m_buttons[static_cast<std::size_t>(i)];
            // The buttons of a group form a chain: A leads to the next button and B to the
            // previous one, with null at both ends. For the strafing group, 5 has A = 6 and no B,
            // while 6 has B = 5 and no A.
            b.SetGroupA(i < group[1] ? &m_buttons[static_cast<std::size_t>(i + 1)] : nullptr);
            b.SetGroupB(i > group[0] ? &m_buttons[static_cast<std::size_t>(i - 1)] : nullptr);
        }
    }
    m_buttons[kCancel].MakeCancel();
    m_buttons[kOkay].MakeDefault();
    const General& general = m_objects.general;
    // The table index is used directly as a button index, which works because the difficulty
    // buttons are the first five in the same order.
    m_buttons[static_cast<std::size_t>(general.GetScoreFileIndex(general.GetDifficulty()))].Click();
    // Mode 1 is "Key toggles"; any other value selects "Key pressed".
    m_buttons[general.GetStrafingMode() == 1 ? kKeyToggles : kKeyToggles + 1].Click();
    int detail = general.GetDetailLevel();
    // Hold the level within the group's four buttons. Without this a level of 4 would press button
    // 11, "Use Default", which belongs to the resolution group.
    detail = detail < 0 ? 0 : (detail > 3 ? 3 : detail);
    m_buttons[static_cast<std::size_t>(kFirstComplexity + detail)].Click();
    m_buttons[m_useDefaultResolution == 1 ? kUseDefault : kPromptMe].Click();
    FeedMouse();
}

// Shows the screen and waits for one of the two push buttons. The radio buttons are read after
// that, so changes made before "Cancel" are dropped simply by not reading them.
void CMenuEngine::GeneralScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::GeneralScreen");
    m_inMenu = 1;
    SetUpGeneralScreen();
    FadeIn();
    if (NextClick({kCancel, kOkay}) == kOkay) {
        // The choices take effect whether or not the file can be written;
        // a failed write is logged and reported by the writer.
        General& general = m_objects.general;
        const int difficulty = ChosenIn(*this, kGroups[0][0], kGroups[0][1]);
        const bool keyToggles = m_buttons[kKeyToggles].IsClicked();
        const int detail = ChosenIn(*this, kGroups[2][0], kGroups[2][1]);
        general.SetDifficulty(difficulty);
        // Stored as 1 or 0, matching the test for 1 that the set-up uses to preselect the button.
        general.SetKeyToggles(keyToggles ? 1 : 0);
        general.SetDetailLevel(detail);
        Preferences::SaveGeneralPreferences(difficulty, keyToggles, detail);
        // This choice is kept in the engine's own member; the preferences call above takes just
        // the other three.
        m_useDefaultResolution = m_buttons[kUseDefault].IsClicked() ? 1 : 0;
    }
    ZX_LOG("General screen ended.");
    // The fade is skipped once the program is stopping.
    if (m_running == 1)
        FadeOut();
}

void CMenuEngine::DrawGeneralScreen()
{
    DrawSettingsFrame();
    TextRenderer& text = m_objects.textRenderer;
    text.DrawStringShadowed("General Settings", 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    text.DrawStringShadowed("Difficulty Level", 1, 32.0, 408.0, 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
    text.DrawStringShadowed("Strafing Mode", 1, 32.0, 340.0, 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
    text.DrawStringShadowed("Graphical Complexity", 1, 32.0, 272.0, 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
    text.DrawStringShadowed("Resolution Settings", 1, 32.0, 208.0, 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
    m_draw.SetTexturing(false);
    m_draw.SetAlphaBlending();
    m_draw.SetColour(0.1f, 0.5f, 0.5f, 0.5f);
    m_draw.FillRect(32.0, 144.0, 608.0, 146.0);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetTexturing(true);
    // Help appears only while the pointer is inside the side margins, at x from 17 to 623.
    if (m_mouseX > 16 && m_mouseX < 624) {
        for (const HelpBand& band : kHelpBands) {
            if (m_mouseY <= band.top || m_mouseY >= band.bottom)
                continue;
            // The empty entries at the end of a shorter band have a null text and must not reach
            // the renderer.
            for (const HelpLine& line : band.lines)
                if (line.text)
                    text.DrawStringShadowed(line.text, 1, 32.0, line.y, 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
        }
    }
    // The controls are drawn while blending and texturing are still on; both are switched off as
    // the last step of the frame.
    UpdateControls();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}
