#pragma once
// The key and game-pad bindings are program-wide: a test that changes them
// holds one of these, which puts them back as they were when it goes.
#include "game/InputBindings.h"

#include <cstring>

class SavedBindings {
public:
    SavedBindings()
    {
        std::memcpy(m_keys, g_KeyBindings, sizeof m_keys);
        std::memcpy(m_joystick, g_JoystickBindings, sizeof m_joystick);
    }
    ~SavedBindings()
    {
        std::memcpy(g_KeyBindings, m_keys, sizeof m_keys);
        std::memcpy(g_JoystickBindings, m_joystick, sizeof m_joystick);
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

private:
    KeyBinding m_keys[kBindingActionCount];
    JoystickBinding m_joystick[kBindingActionCount];
};
