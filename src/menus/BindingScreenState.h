#pragma once
// A binding screen's state for one visit: the working copies of the eight
// commands' bindings (taken at the set-up, made the game's on "Okay"),
// whether two of them share a code (recomputed every pass, cleared when the
// screen ends) and whether the last frame showed the blinking warning. The
// keyboard screen keeps key bindings, the devices screen pad bindings.
#include "game/InputBindings.h"

#include <array>
#include <cstdint>

template <class Binding>
struct BindingScreenState {
    std::array<Binding, kBindingActionCount> copies{};
    std::uint8_t duplicateBinding = 0;
    bool duplicateWarningShown = false;
};

using KeyboardConfigState = BindingScreenState<KeyBinding>;
using DeviceConfigState = BindingScreenState<JoystickBinding>;
