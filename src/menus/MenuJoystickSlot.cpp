/*
 * While the slot waits, Update looks for a pressed button, then for an axis at its limit, and
 * writes the code it finds into the binding, whose name Draw shows; at other times Update only
 * runs the mouse handling.
 */
#include "menus/MenuJoystickSlot.h"

#include "game/InputBindings.h"
#include "game/Preferences.h"
#include "platform/PlatformGlobals.h"

#include <algorithm>

void MenuJoystickSlot::Draw(MenuServices& services) const
{
    DrawSlot(services, m_binding ? m_binding->name : nullptr);
}

void MenuJoystickSlot::Update(MenuServices& services)
{
    if (!IsWaiting()) {
        UpdateMouse(services);
        return;
    }
    // The screen's frame has read the devices before its controls (one read
    // a frame, which takes the keys tapped since the last).
    const JoystickStateBlock& pad = g_DirectInput.JoystickState;
    int code = -1;
    const int buttons = std::clamp(g_DirectInput.GetButtonCount(), 0, CDirectInput::MaxButtons);
    // No break on a hit: with buttons 2 and 5 down the code ends as 0x80 | 5 = 0x85.
    for (int i = 0; i < buttons; ++i)
        if (pad.Buttons[i] & CDirectInput::Down)
            code = 0x80 | i;
    if (code < 0) {
        struct AxisTest {
            std::int32_t value;
            std::int32_t at;
            int code;
        };
        const AxisTest tests[] = {
            {pad.X, -1000, 0},   {pad.Y, -1000, 1},   {pad.Z, -1000, 2},   {pad.X, 1000, 64},
            {pad.Y, 1000, 65},   {pad.Z, 1000, 66},   {pad.Rx, -1000, 32}, {pad.Ry, -1000, 33},
            {pad.Rz, -1000, 34}, {pad.Rx, 1000, 96},  {pad.Ry, 1000, 97},  {pad.Rz, 1000, 98},
        };
        // Only an exact match counts, so an axis at -999 binds nothing.
        for (const AxisTest& t : tests)
            if (t.value == t.at)
                code = t.code;
    }
    if (code < 0)
        return;
    // Without a binding the input still ends the wait.
    if (m_binding) {
        m_binding->controlCode = static_cast<std::uint8_t>(code);
        Preferences::GetJoystickControlName(*m_binding);
    }
    StopWaiting();
}
