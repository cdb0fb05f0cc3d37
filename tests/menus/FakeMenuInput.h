#pragma once
// Holds keys and mouse buttons down for the menu controls without a display:
// replaces the sources of AsyncInput and of CDirectInput's keyboard while it
// lives, and restores SDL's on destruction. One at a time. A key that goes
// down or up is also queued as the window's pump queues the event, with the
// Shift and Caps Lock held then, for the frame that takes the key events.
#include "platform/AsyncInput.h"
#include "platform/CDirectInput.h"
#include "platform/ScanCodeTable.h"

#include <SDL.h>

#include <array>
#include <cstdint>

class FakeMenuInput {
public:
    FakeMenuInput()
    {
        Clear();
        AsyncInput::SetKeyboardSource(&Keys);
        AsyncInput::SetMouseSource(&Mouse);
        AsyncInput::SetModifierSource(&Modifiers);
        AsyncInput::SetLayout(AsyncInput::Layout{&UsScancodeFromKey, &UsKeyFromScancode});
        CDirectInput::SetKeyboardSource(&Keys);
    }
    ~FakeMenuInput()
    {
        AsyncInput::RestoreSources();
        CDirectInput::SetKeyboardSource(nullptr);
        Clear();
    }
    FakeMenuInput(const FakeMenuInput&) = delete;
    FakeMenuInput& operator=(const FakeMenuInput&) = delete;

    static void Clear()
    {
        s_keys.fill(0);
        s_mouse = 0;
        s_modifiers = 0;
        s_layoutOverride = {};
    }
    // A key by its keyboard scan code.
    static void Key(std::uint8_t scanCode, bool down) { Sdl(ScanCodeTable::ToSdl(scanCode), down); }
    static void Sdl(SDL_Scancode scancode, bool down)
    {
        std::uint8_t& key = s_keys[static_cast<std::size_t>(scancode)];
        if ((key != 0) != down)
            AsyncInput::QueueKeyEvent(ScanCodeTable::FromSdl(scancode), down, s_modifiers);
        key = down ? 1 : 0;
    }
    // The keyboard as SDL holds it, with no key event queued: for a test
    // whose key events go through the window's pump.
    static void Hold(SDL_Scancode scancode, bool down) { s_keys[static_cast<std::size_t>(scancode)] = down ? 1 : 0; }
    static void Buttons(bool left, bool right = false)
    {
        s_mouse = (left ? AsyncInput::LeftButton : 0u) | (right ? AsyncInput::RightButton : 0u);
    }
    static void Shift(bool held) { SetBit(AsyncInput::ShiftHeld, held); }
    static void CapsLock(bool on) { SetBit(AsyncInput::CapsLockOn, on); }
    // The key at this SDL scancode types this key code instead of its US one.
    static void Remap(SDL_Scancode scancode, std::int32_t keyCode)
    {
        s_layoutOverride[static_cast<std::size_t>(scancode)] = keyCode;
    }

private:
    static void SetBit(std::uint32_t bit, bool on) { s_modifiers = on ? (s_modifiers | bit) : (s_modifiers & ~bit); }
    static const std::uint8_t* Keys(int* count)
    {
        if (count)
            *count = static_cast<int>(s_keys.size());
        return s_keys.data();
    }
    static std::uint32_t Mouse() { return s_mouse; }
    static std::uint32_t Modifiers() { return s_modifiers; }
    // A US layout: letters and digits on their own keys.
    static std::int32_t UsScancodeFromKey(std::int32_t key)
    {
        if (key >= 'a' && key <= 'z')
            return SDL_SCANCODE_A + (key - 'a');
        if (key >= '1' && key <= '9')
            return SDL_SCANCODE_1 + (key - '1');
        if (key == '0')
            return SDL_SCANCODE_0;
        return SDL_SCANCODE_UNKNOWN;
    }
    static std::int32_t UsKeyFromScancode(std::int32_t scancode)
    {
        if (scancode > 0 && scancode < static_cast<std::int32_t>(s_layoutOverride.size()) &&
            s_layoutOverride[static_cast<std::size_t>(scancode)] != 0)
            return s_layoutOverride[static_cast<std::size_t>(scancode)];
        if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
            return 'a' + (scancode - SDL_SCANCODE_A);
        if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
            return '1' + (scancode - SDL_SCANCODE_1);
        if (scancode == SDL_SCANCODE_0)
            return '0';
        return 0;
    }

    static inline std::array<std::uint8_t, SDL_NUM_SCANCODES> s_keys{};
    static inline std::uint32_t s_mouse = 0;
    static inline std::uint32_t s_modifiers = 0;
    static inline std::array<std::int32_t, SDL_NUM_SCANCODES> s_layoutOverride{};
};
