#pragma once
// What the key and game-pad binding slots share: a box on the binding screen
// showing the bound control's name; a click inside arms the slot, and while
// armed its mouse handling is off, so only a key or control ends it. Several
// slots may be armed at once. Each kind of slot reads its own device.
#include <cstdint>

class MenuServices;

class MenuBindingSlot {
public:
    void SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    void StartWaiting() { m_waiting = 1; }
    bool IsWaiting() const { return m_waiting != 0; }
    bool IsActive() const { return m_active != 0; }
    void SetMousePos(std::int32_t packed);
    bool HitTest() const;

protected:
    MenuBindingSlot() = default;
    // The box, brighter while armed, and the name centred in it.
    void DrawSlot(MenuServices& services, const char* name) const;
    // The click that arms the slot: pressed and released inside.
    void UpdateMouse(MenuServices& services);
    void StopWaiting() { m_waiting = 0; }

private:
    std::uint8_t m_active = 0;
    std::uint8_t m_waiting = 0;
    std::uint8_t m_mouseWasDown = 0;
    std::int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    std::int32_t m_drawLeft = 0, m_drawTop = 0, m_drawRight = 0, m_drawBottom = 0;
    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
    std::int32_t m_centreX = 0;
    std::int32_t m_centreY = 0;
};
