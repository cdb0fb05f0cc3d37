// The key and game-pad binding screens: the eight commands with the key or
// pad control bound to each, edited on working copies. A blinking line warns
// while two commands share one; "Okay" (only then enabled) makes the copies
// the game's bindings and writes "zephyrix/key.pref.dat" or
// "zephyrix/joy.pref.dat".
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/Preferences.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "platform/Trace.h"

namespace {

constexpr int kCancel = 0;
constexpr int kOkay = 1;
// Panel edges count upwards from the bottom of the 480-high layout, while the slots below count
// downwards from the top. The first key slot, 76 to 108 down, is 404 to 372 up and so lies inside
// the first panel, 420 to 356. Move one and the other has to follow.
constexpr double kPanelTop[4] = {420.0, 344.0, 268.0, 192.0};
constexpr double kPanelBottom[4] = {356.0, 280.0, 204.0, 128.0};

constexpr const char* kCommandLabels[kBindingActionCount] = {
    "Rotate Left:",  "Rotate Right:",      "Fire Weapon:",        "Drop Bomb:",
    "Launch Missle:", "Activate Strafing:", "Engage Afterburner:", "Pause Game:",
};

// The words and label heights in which the two screens differ. There is one labelY per row,
// counted upwards like the panels: key labels stand beside their slots, pad labels above them.
struct BindingScreenText {
    const char* title;
    double labelY[4];
    const char* help[4];
};
constexpr BindingScreenText kKeyText = {
    "Keyboard Customization",
    {388, 320, 236, 160},
    {"Click the mouse in the small rectangles to select the key control you want to change.",
     "This will highlight the square of the command that you want to change.",
     "Then hit the key you want to assign to the highlighted command.",
     "If there are identical keys for multiple controls, you will see a blinking message below."}};
constexpr BindingScreenText kPadText = {
    "Game Pad Customization",
    {396, 320, 244, 168},
    {"Center all axes and sliders and click in the rectangles under the control names to",
     "select a control to change. This will highlight the square of the command you want to change.",
     "Then hit the control on your game pad or joystick you want to assign to the highlighted command.",
     "If there are identical inputs for multiple controls, you will see a blinking message below."}};

// Where a binding screen's eight slots stand, two to a row and the rows 76
// apart: the left and right edges of the two columns, the first row's top
// and a slot's height.
struct SlotColumns {
    int left[2], right[2];
    int top, height;
};
constexpr SlotColumns kKeySlotColumns = {{196, 508}, {304, 616}, 76, 32};
constexpr SlotColumns kPadSlotColumns = {{24, 336}, {304, 616}, 96, 24};

// Takes the working copies of the applied bindings and lays the slots out
// on them, command c in slot c.
template <class Slot, class Binding>
void LayOutSlots(std::array<Slot, kBindingActionCount>& slots, BindingScreenState<Binding>& state,
                 const Binding* applied, const SlotColumns& at)
{
    // The copies are filled before the slots are bound to them. Each slot gets the address of its
    // copy rather than of the applied binding, so a cancelled visit leaves the game's bindings as
    // they were. The state must therefore stay where it is while the screen is up.
    for (int i = 0; i < kBindingActionCount; ++i)
        state.copies[static_cast<std::size_t>(i)] = applied[i];
    for (int row = 0; row < 4; ++row) {
        for (int side = 0; side < 2; ++side) {
            // Commands run left to right, then down. Row 2, side 1 is command 5, "Activate
            // Strafing:"; its key slot spans 508 to 616 across and 228 to 260 down. The panels and
            // labels use the same order through c / 2 and c % 2.
            const int c = 2 * row + side;
            Slot& slot = slots[static_cast<std::size_t>(c)];
            slot.Clear();
            const int top = at.top + 76 * row;
            slot.SetRect(at.left[side], at.right[side], top, top + at.height);
            slot.SetBinding(&state.copies[static_cast<std::size_t>(c)]);
        }
    }
}

// The member pointer names the field to compare, scanCode for keys and controlCode for the pad, so
// one test serves both screens. Only equality counts, whatever the value means.
template <class Binding, std::size_t N>
bool HasDuplicate(const std::array<Binding, N>& copies, std::uint8_t Binding::*code)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j)
            if (i != j && copies[i].*code == copies[j].*code)
                return true;
    return false;
}

// The command panels, lit while held, then the labels and help lines.
template <class Held>
void DrawPanelsAndText(const Draw2D& draw, TextRenderer& text, const BindingScreenText& words, Held held)
{
    draw.SetTexturing(false);
    draw.SetAlphaBlending();
    for (int c = 0; c < kBindingActionCount; ++c) {
        const int row = c / 2;
        const double x0 = (c % 2 == 0) ? 16.0 : 328.0;
        if (held(c))
            draw.SetColour(0.0f, 0.5f, 0.6f, 0.1f);
        else
            draw.SetColour(0.0f, 0.1f, 0.2f, 0.1f);
        draw.FillRect(x0, kPanelBottom[row], x0 + 296.0, kPanelTop[row]);
    }
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.SetTexturing(true);
    for (int c = 0; c < kBindingActionCount; ++c)
        text.DrawStringShadowed(kCommandLabels[c], 1, (c % 2 == 0) ? 24.0 : 336.0, words.labelY[c / 2], 1.0, 1, 0,
                                0.0, 1.0, 1.0, 0.0, 1.0);
    const double helpY[4] = {112, 96, 80, 64};
    for (int i = 0; i < 4; ++i)
        text.DrawStringShadowed(words.help[i], 1, 16.0, helpY[i], 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
}

} // namespace

// A button binding tests the Down bit of its button, after checking the index against the array's
// size. Otherwise controlCode describes an axis: the low two bits pick 0 to 2, 0x20 adds 3, and
// 0x40 means the positive direction. Code 0x61 is axis 4 pushed beyond 300; code 0x02 is axis 2
// below -300. A reading of exactly 300 does not count as held.
bool CMenuEngine::IsPadBindingHeld(const JoystickBinding& binding, const JoystickStateBlock& state)
{
    if (binding.isButton == 1)
        return binding.buttonIndex < CDirectInput::MaxButtons &&
               (state.Buttons[binding.buttonIndex] & CDirectInput::Down) != 0;
    const std::uint8_t code = binding.controlCode;
    const int axis = (code & 0x03) + ((code & 0x20) ? 3 : 0);
    // Refused before the axis is read: low bits of 3 would give axis 3, which 0x20 already spells,
    // or axis 6, and bits outside 0x63 have no meaning here.
    if ((code & 0x03) == 0x03 || (code & ~0x63) != 0)
        return false;
    return (code & 0x40) ? state.Axis(axis) > 300 : state.Axis(axis) < -300;
}

void CMenuEngine::SetUpKeyboardConfig()
{
    ResetButtons();
    m_screenType = ScreenKeyboardConfig;
    EnterScreen();
    m_menuObjects.flyingTexts.DismissAll();
    // The reset has to precede LayOutSlots, which fills the copies in this state; the other way
    // round would wipe them.
    m_keyboardConfig = KeyboardConfigState{};
    LayOutSlots(m_keySlots, m_keyboardConfig, g_KeyBindings, kKeySlotColumns);
    LayOutBindingButtons();
}

void CMenuEngine::SetUpDeviceConfig()
{
    ResetButtons();
    m_screenType = ScreenDeviceConfig;
    EnterScreen();
    m_menuObjects.flyingTexts.DismissAll();
    m_deviceConfig = DeviceConfigState{};
    LayOutSlots(m_padSlots, m_deviceConfig, g_JoystickBindings, kPadSlotColumns);
    LayOutBindingButtons();
}

void CMenuEngine::LayOutBindingButtons()
{
    LayOutPushButton(kCancel, "Cancel", 432, 524);
    m_buttons[kCancel].MakeCancel();
    LayOutPushButton(kOkay, "Okay", 540, 632);
    m_buttons[kOkay].MakeDefault();
    // Comes last, when the screen type is set and all slots and buttons are in place, so that a
    // pointer at rest is known to them without a mouse move.
    FeedMouse();
}

// duplicateBinding refers to the flag in the screen's own state, which the draw routine reads
// during DrawScreen. It is worked out after the message and before the frame, so the warning and
// the state of "Okay" agree in each frame. Returns false on "Cancel" and when the program stops
// running.
bool CMenuEngine::RunBindingScreen(std::uint8_t& duplicateBinding, const std::function<bool()>& hasDuplicate)
{
    FadeIn();
    bool confirmed = false;
    while (m_running == 1) {
        PumpOne();
        duplicateBinding = hasDuplicate() ? 1 : 0;
        if (duplicateBinding)
            m_buttons[kOkay].Disable();
        else
            m_buttons[kOkay].Enable();
        m_objects.music.Update();
        DrawScreen();
        // Tested after DrawScreen, whose draw routine updates the controls. "Cancel" comes first
        // and wins if both buttons hold a click.
        if (m_buttons[kCancel].IsClicked()) {
            m_buttons[kCancel].ClearClick();
            break;
        }
        if (m_buttons[kOkay].IsClicked()) {
            m_buttons[kOkay].ClearClick();
            confirmed = true;
            break;
        }
    }
    // With the program ending there is no fade; the loop has already stopped and the caller
    // returns at once.
    if (m_running == 1)
        FadeOut();
    // Cleared on every way out, because IsDuplicateBinding looks at both screens' flags and would
    // otherwise go on reporting this one.
    duplicateBinding = 0;
    return confirmed;
}

void CMenuEngine::KeyboardConfig()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::KeyboardConfig");
    m_inMenu = 1;
    SetUpKeyboardConfig();
    KeyboardConfigState& s = m_keyboardConfig;
    // Only a confirmed visit reaches the applied table; it is updated first and then saved from
    // there, so the file and the running game hold the same bindings.
    if (RunBindingScreen(s.duplicateBinding, [&s] { return HasDuplicate(s.copies, &KeyBinding::scanCode); })) {
        for (int i = 0; i < kBindingActionCount; ++i)
            g_KeyBindings[i] = s.copies[static_cast<std::size_t>(i)];
        Preferences::SaveKeyPreferences(g_KeyBindings);
    }
    ZX_LOG("Keyboard screen ended.");
}

void CMenuEngine::DeviceConfig()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::DeviceConfig");
    m_inMenu = 1;
    SetUpDeviceConfig();
    DeviceConfigState& s = m_deviceConfig;
    if (RunBindingScreen(s.duplicateBinding, [&s] { return HasDuplicate(s.copies, &JoystickBinding::controlCode); })) {
        for (int i = 0; i < kBindingActionCount; ++i)
            g_JoystickBindings[i] = s.copies[static_cast<std::size_t>(i)];
        Preferences::SaveJoystickPreferences(g_JoystickBindings);
    }
    ZX_LOG("DeviceConfig screen ended.");
}

// m_duplicateBlinkTime is the moment the next showing starts. With 10.0 the line shows until 10.5;
// the first frame after that, say at 10.51, moves the start to 10.76 and the line stays hidden
// until then. A time left from long ago takes the same path, so a new warning first appears a
// quarter of a second late.
bool CMenuEngine::DrawBindingWarning(std::uint8_t duplicateBinding)
{
    if (duplicateBinding == 0)
        return false;
    // Shown for half a second, hidden for a quarter, in turn.
    const double now = g_VideoTimer.GetCurrentTime();
    if (now <= m_duplicateBlinkTime)
        return false;
    if (now <= m_duplicateBlinkTime + 0.5) {
        m_objects.textRenderer.DrawStringShadowed("Two or more of your key settings are identical!", 1, 16.0, 16.0,
                                                  1.0, 1, 0, 1.0, 0.0, 0.0, 0.0, 1.0);
        return true;
    }
    m_duplicateBlinkTime = now + 0.25;
    return false;
}

void CMenuEngine::DrawKeyboardConfig()
{
    DrawSettingsFrame();
    TextRenderer& text = m_objects.textRenderer;
    text.DrawStringShadowed(kKeyText.title, 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    // Polled before the panels are drawn, so they light from this frame's key states.
    g_DirectInput.Update();
    DrawPanelsAndText(m_draw, text, kKeyText, [this](int c) {
        // Looks at the working copy, so a newly chosen key lights its panel before "Okay" applies
        // it.
        return g_DirectInput.IsKeyDown(m_keyboardConfig.copies[static_cast<std::size_t>(c)].scanCode);
    });
    m_keyboardConfig.duplicateWarningShown = DrawBindingWarning(m_keyboardConfig.duplicateBinding);
    UpdateControls();
    m_draw.SetTexturing(false);
    m_draw.SetBlending(false);
}

void CMenuEngine::DrawDeviceConfig()
{
    DrawSettingsFrame();
    TextRenderer& text = m_objects.textRenderer;
    text.DrawStringShadowed(kPadText.title, 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    g_DirectInput.Update();
    // The applied bindings light the panels, not the ones chosen in this visit.
    DrawPanelsAndText(m_draw, text, kPadText,
                      [](int c) { return IsPadBindingHeld(g_JoystickBindings[c], g_DirectInput.JoystickState); });
    // Keeps what this frame showed for IsDuplicateWarningShown. The controls follow, so the slots
    // are drawn over their panels.
    m_deviceConfig.duplicateWarningShown = DrawBindingWarning(m_deviceConfig.duplicateBinding);
    UpdateControls();
    m_draw.SetTexturing(false);
    m_draw.SetBlending(false);
}
