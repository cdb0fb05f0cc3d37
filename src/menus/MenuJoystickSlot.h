#pragma once
// A binding slot showing one command's game-pad control (game-pad binding screen): a click inside arms it, and the next button down (the highest when several are) or, without one, an axis at full deflection becomes the binding. While armed its mouse handling is off, so
// only a key or control ends it; several slots may be armed at once.
#include <cstdint>

class MenuServices;
struct JoystickBinding;

class MenuJoystickSlot {
public:
    MenuJoystickSlot() = default;

    void Clear() { *this = MenuJoystickSlot(); }
    void SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    void SetBinding(JoystickBinding* binding) { m_binding = binding; }
    JoystickBinding* GetBinding() const { return m_binding; }
    void StartWaiting() { m_waiting = 1; }
    bool IsWaiting() const { return m_waiting != 0; }
    bool IsActive() const { return m_active != 0; }
    void SetMousePos(std::int32_t packed);
    bool HitTest() const;

    void Update(MenuServices& services);
    void Draw(MenuServices& services) const;

private:
    void UpdateMouse(MenuServices& services);
    std::uint8_t m_active = 0;
    std::uint8_t m_waiting = 0;
    std::uint8_t m_mouseWasDown = 0;
    JoystickBinding* m_binding = nullptr;
    std::int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    std::int32_t m_drawLeft = 0, m_drawTop = 0, m_drawRight = 0, m_drawBottom = 0;
    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
    std::int32_t m_centreX = 0;
    std::int32_t m_centreY = 0;
};
