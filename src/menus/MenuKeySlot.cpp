#include "menus/MenuKeySlot.h"

#include "game/InputBindings.h"
#include "game/Preferences.h"
#include "platform/PlatformGlobals.h"

void MenuKeySlot::Draw(MenuServices& services) const
{
    DrawSlot(services, m_binding ? m_binding->name : nullptr);
}

void MenuKeySlot::Update(MenuServices& services)
{
    if (!IsWaiting()) {
        UpdateMouse(services);
        return;
    }
    // The screen's frame has read the devices before its controls: a second
    // read here would take a tap from the frame's read and see it up.
    std::uint8_t taken = 0;
    for (int code = 1; code <= 254; ++code)
        if (g_DirectInput.IsKeyDown(static_cast<std::uint8_t>(code)))
            taken = static_cast<std::uint8_t>(code);
    if (taken == 0)
        return;
    StopWaiting();
    if (m_binding) {
        m_binding->scanCode = taken;
        Preferences::GetKeyName(m_binding->name, taken);
    }
}
