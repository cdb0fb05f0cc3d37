#pragma once
// A binding slot showing one command's key (keyboard binding screen): once
// armed, the next key down becomes the binding (the highest scan code when
// several are).
#include "menus/MenuBindingSlot.h"

struct KeyBinding;

class MenuKeySlot : public MenuBindingSlot {
public:
    MenuKeySlot() = default;

    void Clear() { *this = MenuKeySlot(); }
    void SetBinding(KeyBinding* binding) { m_binding = binding; }
    KeyBinding* GetBinding() const { return m_binding; }

    void Update(MenuServices& services);
    void Draw(MenuServices& services) const;

private:
    KeyBinding* m_binding = nullptr;
};
