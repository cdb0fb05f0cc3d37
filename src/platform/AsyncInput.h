#pragma once
// The input state of this moment, as the menu controls read it: a key by its
// scan code, the left and right mouse buttons, Shift and Caps Lock, and the
// keyboard layout's character for a letter or digit key. Each call reads the
// state SDL holds now (updated as the window's messages are pumped), with one
// exception: a key the pump saw go down counts as down for the whole menu
// frame that takes it (TakeKeyPresses), even when it is up again, so a tap
// quicker than a frame is one press. Typing reads neither: it takes the
// frame's presses and releases in their order (FrameKeyEvents).
//
// Every source is replaceable, so tests can hold keys and mouse buttons down
// without a display; nullptr restores SDL's own.
#include "platform/KeyEventQueue.h"

#include <cstdint>
#include <span>

class AsyncInput {
public:
    AsyncInput() = delete;

    // SDL_GetKeyboardState's signature: scancode-indexed key array and length.
    using KeyboardSource = const std::uint8_t* (*)(int* count);
    // Bit 0 the left mouse button, bit 1 the right one.
    using MouseSource = std::uint32_t (*)();
    // Bit 0 a Shift key is held, bit 1 Caps Lock is on.
    using ModifierSource = std::uint32_t (*)();
    // The layout: the SDL scancode of the key that types a key code (0 when no
    // key does), and the key code a scancode types unshifted.
    struct Layout {
        std::int32_t (*scancodeFromKey)(std::int32_t keyCode) = nullptr;
        std::int32_t (*keyFromScancode)(std::int32_t scancode) = nullptr;
    };

    static constexpr std::uint32_t LeftButton = 1u;
    static constexpr std::uint32_t RightButton = 2u;
    static constexpr std::uint32_t ShiftHeld = 1u;
    static constexpr std::uint32_t CapsLockOn = 2u;

    static void SetKeyboardSource(KeyboardSource source);
    static void SetMouseSource(MouseSource source);
    static void SetModifierSource(ModifierSource source);
    // A layout with a null function restores SDL's layout.
    static void SetLayout(const Layout& layout);
    // Restores every source and forgets every latched press.
    static void RestoreSources();

    // The window's pump: a key went down (keyboard scan code; 0 is none).
    static void LatchKeyDown(std::uint8_t scanCode);
    // The window's pump: a key went down (not a repeat) or up, with the
    // modifiers of that moment (ShiftHeld, CapsLockOn). typed is
    // KeyEventQueue::NoText for a press that SDL's text input may yet give
    // a character, and FromKeymap where no text input runs.
    static void QueueKeyEvent(std::uint8_t scanCode, bool down, std::uint32_t modifiers,
                              std::int32_t typed = KeyEventQueue::FromKeymap);
    // The window's pump: the text (UTF-8) that SDL's text input sent right
    // after the newest press queued, the character that press typed. A text
    // of more than one character is no key's: the press types none.
    static void QueueTypedText(const char* utf8);
    // Starts a menu frame: the presses latched since the last frame count as
    // down until the next call, and the key events queued since then are
    // this frame's. A press of one of the end keys ends the frame's events:
    // the events before it are this frame's, and the press is a frame's
    // alone, with what follows it waiting for the frame after. A key with
    // events waiting reads as it stood at the frame's last event, whatever
    // the keyboard shows now: a press that waits is no press of this frame.
    static void TakeKeyPresses(std::span<const std::uint8_t> endKeys = {});
    // Forgets the latched presses and key events, and those of the current
    // frame (a screen being set up, the focus lost).
    static void ClearKeyPresses();
    // The presses and releases this frame took, oldest first.
    static const KeyEventQueue& FrameKeyEvents();
    // SDL's key modifier bits as ShiftHeld and CapsLockOn.
    static std::uint32_t ModifiersFromSdl(std::uint32_t sdlModifiers);

    // The key at this keyboard scan code is down now, or went down since the
    // frame began (as the frame's events leave it when some of its events
    // wait); code 0 never is.
    static bool IsKeyDown(std::uint8_t scanCode);
    // The key that types this character ('0'..'9', 'A'..'Z' or 'a'..'z' in
    // the current layout) is down now; false when no key types it.
    static bool IsCharacterKeyDown(char character);
    static bool IsLeftButtonDown();
    static bool IsRightButtonDown();
    // Either mouse button.
    static bool IsMouseButtonDown();
    static bool IsShiftDown();
    static bool IsCapsLockOn();

    // What the key typing this letter or digit gives in the layout now: a
    // letter in upper case when Shift or Caps Lock (not both) holds, else in
    // lower case; any other key code the layout gives as it is ('&', a
    // non-ASCII code point). 0 when no key types the character.
    static std::int32_t VirtualKeyToChar(char character);
    // The same with these modifiers in place of the ones held now.
    static std::int32_t VirtualKeyToChar(char character, std::uint32_t modifiers);
    // Which of '0'..'9' and 'A'..'Z' the key at this keyboard scan code types
    // in the current layout; 0 for none.
    static char CharacterKeyAt(std::uint8_t scanCode);
};
