#include "menus/MenuJoystickSlot.h"

#include "game/InputBindings.h"
#include "game/Preferences.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "menus/MenuServices.h"
#include "platform/AsyncInput.h"
#include "platform/PlatformGlobals.h"

#include <algorithm>

void MenuJoystickSlot::SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    m_drawLeft = left;
    m_drawRight = right;
    m_drawTop = 480 - top;
    m_drawBottom = 480 - bottom;
    m_centreX = (right - left) / 2 + left;
    m_centreY = (bottom - top) / 2 - bottom + 480;
    m_active = 1;
}

void MenuJoystickSlot::SetMousePos(std::int32_t packed)
{
    const auto bits = static_cast<std::uint32_t>(packed);
    m_mouseX = static_cast<std::int16_t>(bits & 0xFFFFu);
    m_mouseY = static_cast<std::int16_t>((bits >> 16) & 0xFFFFu);
}

bool MenuJoystickSlot::HitTest() const
{
    return m_top <= m_mouseY && m_mouseY <= m_bottom && m_left <= m_mouseX && m_mouseX <= m_right;
}

void MenuJoystickSlot::Draw(MenuServices& services) const
{
    Draw2D::SetTexturing(false);
    Draw2D::SetAlphaBlending();
    Draw2D::SetColour(0.2f, 1.0f, 1.0f, m_waiting ? 0.7f : 0.5f);
    Draw2D::FillRect(m_drawLeft, m_drawBottom, m_drawRight, m_drawTop);
    Draw2D::SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    Draw2D::SetBlending(false);
    Draw2D::SetTexturing(true);
    if (services.text && m_binding)
        services.text->DrawStringShadowed(m_binding->name, 1, m_centreX, m_centreY, 1.0, 1, 1, 0.0, 1.0, 1.0, 0.0,
                                          1.0);
}

void MenuJoystickSlot::UpdateMouse(MenuServices& services)
{
    const bool inside = HitTest();
    if (AsyncInput::IsMouseButtonDown()) {
        if (inside) {
            m_mouseWasDown = 1;
            services.NoteUserActivity();
        }
        return;
    }
    if (inside && m_mouseWasDown) {
        m_waiting = 1;
        services.PlaySound(MenuServices::kClickSound);
        services.NoteUserActivity();
    }
    m_mouseWasDown = 0;
}

void MenuJoystickSlot::Update(MenuServices& services)
{
    if (!m_waiting) {
        UpdateMouse(services);
        return;
    }
    g_DirectInput.Update();
    const JoystickStateBlock& pad = g_DirectInput.JoystickState;
    int code = -1;
    const int buttons = std::clamp(g_DirectInput.GetButtonCount(), 0, CDirectInput::MaxButtons);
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
        for (const AxisTest& t : tests)
            if (t.value == t.at)
                code = t.code;
    }
    if (code < 0)
        return;
    if (m_binding) {
        m_binding->controlCode = static_cast<std::uint8_t>(code);
        Preferences::GetJoystickControlName(*m_binding);
    }
    m_waiting = 0;
}
