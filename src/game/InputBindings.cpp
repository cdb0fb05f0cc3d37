/*
 * Defines both binding tables, with no action bound at first.
 */
#include "game/InputBindings.h"

KeyBinding g_KeyBindings[kBindingActionCount] = {};
// A new action needs its own entry here, since a missing one would be zeroed.
JoystickBinding g_JoystickBindings[kBindingActionCount] = {
    {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}},
    {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}},
    {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}}};
