/*
 * Handles the box of a binding slot: its geometry, its drawing and the click that arms it. SetRect
 * keeps the rectangle measured from the top for HitTest and a flipped copy for drawing.
 * UpdateMouse tests the point last given to SetMousePos, so that has to be fed first.
 */
#include "menus/MenuBindingSlot.h"

#include "game/SoundNumbers.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "menus/MenuServices.h"

void MenuBindingSlot::SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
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
    // The centre is flipped too: top 100 and bottom 130 give 15 - 130 + 480 = 365, midway between
    // 350 and 380.
    m_centreY = (bottom - top) / 2 - bottom + 480;
    m_active = 1;
}

void MenuBindingSlot::SetMousePos(std::int32_t packed)
{
    const auto bits = static_cast<std::uint32_t>(packed);
    // The low 16 bits are x and the high 16 are y, both signed, so a position left of or above the
    // origin stays negative.
    m_mouseX = static_cast<std::int16_t>(bits & 0xFFFFu);
    m_mouseY = static_cast<std::int16_t>((bits >> 16) & 0xFFFFu);
}

bool MenuBindingSlot::HitTest() const
{
    return m_top <= m_mouseY && m_mouseY <= m_bottom && m_left <= m_mouseX && m_mouseX <= m_right;
}

void MenuBindingSlot::DrawSlot(MenuServices& services, const char* name) const
{
    if (!services.renderer)
        return;
    Draw2D draw(*services.renderer);
    draw.SetTexturing(false);
    draw.SetAlphaBlending();
    // A deep teal box, brighter while it waits: the cyan name stands out on
    // it (a light cyan box would take the name's own colour).
    if (m_waiting)
        draw.SetColour(0.05f, 0.45f, 0.5f, 0.7f);
    else
        draw.SetColour(0.0f, 0.3f, 0.35f, 0.5f);
    draw.FillRect(m_drawLeft, m_drawBottom, m_drawRight, m_drawTop);
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.SetBlending(false);
    draw.SetTexturing(true);
    if (services.text && name)
        services.text->DrawStringShadowed(name, 1, m_centreX, m_centreY, 1.0, 1, 1, 0.0, 1.0, 1.0, 0.0, 1.0);
}

void MenuBindingSlot::UpdateMouse(MenuServices& services)
{
    const bool inside = HitTest();
    // Holding the button inside only records the press; arming waits for the release. A release
    // outside clears the record without arming the slot.
    if (services.IsMouseButtonDown()) {
        if (inside) {
            m_mouseWasDown = 1;
            services.NoteUserActivity();
        }
        return;
    }
    if (inside && m_mouseWasDown) {
        m_waiting = 1;
        services.PlaySound(Sound::MenuClick);
        services.NoteUserActivity();
    }
    m_mouseWasDown = 0;
}
