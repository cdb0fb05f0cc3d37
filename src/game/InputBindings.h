#pragma once
// The player's control bindings: eight actions, each bound to one keyboard
// scan code and one game-pad control.
#include <cstdint>

enum BindingAction : int {
    ActionRotateLeft,
    ActionRotateRight,
    ActionFireWeapon,
    ActionDropBomb,
    ActionLaunchMissile,
    ActionStrafing,
    ActionAfterburner,
    ActionPause,
    kBindingActionCount
};

struct KeyBinding {
    std::uint8_t scanCode; // DirectInput keyboard scan code; 0 is no key
    char name[16];         // zero-terminated
};

// Game-pad control code: bit 7 set is a button (index in the low seven bits);
// otherwise bit 6 the positive direction, bit 5 a rotation axis, bits 0..1
// the axis (0 X, 1 Y, 2 Z).
struct JoystickBinding {
    std::uint8_t isButton;    // 1 button, 0 axis
    std::uint8_t controlCode;
    std::uint8_t buttonIndex; // 0..127
    char name[16];            // zero-terminated
};

// An axis code naming no axis: an unbound game-pad action holds it in memory,
// so it can never read as active (code 0 is "stick pushed left").
constexpr std::uint8_t kUnboundJoystickCode = 0x03;

// The bindings in force, in action order: read from the preference files at
// start-up, changed by the binding screens. No key is bound until the
// preferences are read; an unbound game-pad action holds a code that never
// reads as active.
extern KeyBinding g_KeyBindings[kBindingActionCount];
extern JoystickBinding g_JoystickBindings[kBindingActionCount];
