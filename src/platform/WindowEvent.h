#pragma once
// What the window's pump hands on to the program: its own events, with no
// SDL type in sight. The window keeps the mouse button state, the view
// rectangle and the input focus itself; the rest goes to the handler the
// program installs.
#include <cstdint>
#include <functional>

struct WindowEvent {
    enum class Type {
        Quit,        // the window was closed or the program asked to quit
        Key,         // a key went down or up (scanCode, down)
        MouseMove,   // packedPosition: view pixels, x low 16 bits, y high 16 bits
        MouseButton, // left or right button (down)
        Expose,      // the window needs repainting (only once start-up has drawn)
        FocusGained,
        FocusLost,
    };
    Type type = Type::Quit;
    std::int32_t packedPosition = 0;
    std::uint8_t scanCode = 0; // keyboard scan code of the PC numbering; 0 for none
    bool down = false;
};

using WindowEventHandler = std::function<void(const WindowEvent&)>;
