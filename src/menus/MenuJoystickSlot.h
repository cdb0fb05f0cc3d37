#pragma once
// A binding slot showing one command's game-pad control (game-pad binding
// screen): once armed, the next button down (the highest when several are)
// or, without one, an axis at full deflection becomes the binding.
#include "menus/MenuBindingSlot.h"

struct JoystickBinding;

class MenuJoystickSlot : public MenuBindingSlot {
public:
    MenuJoystickSlot() = default;

    void Clear() { *this = MenuJoystickSlot(); }
    void SetBinding(JoystickBinding* binding) { m_binding = binding; }
    JoystickBinding* GetBinding() const { return m_binding; }

    void Update(MenuServices& services);
    void Draw(MenuServices& services) const;

private:
    JoystickBinding* m_binding = nullptr;
};
