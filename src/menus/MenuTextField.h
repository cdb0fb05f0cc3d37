#pragma once
// A one-line text field of up to 32 letters, digits and blanks, typed from the
// keyboard (name entry, save game and cheats screens). One character per key
// press however long the key is held; Backspace takes the last one off.
//
// The field types from the key presses the window's pump handled, each once
// and in the order they came; a key held down is one press. A press types
// the character the keyboard layout gave it in the state of its moment
// (Shift, Caps Lock), when that is a letter or digit: on a French keyboard
// the number row types its digits with Shift and nothing without, since the
// fonts have no accented letters.
//
// Like the buttons, the field takes a key only once it has seen it up since
// its rectangle was set (the screen's set-up): a key still held from the
// screen before, such as the C of the Ctrl+C that opens the cheats screen,
// types nothing until it is released and pressed again.
#include "platform/KeyEventQueue.h"

#include <array>
#include <cstdint>

class MenuServices;

class MenuTextField {
public:
    static constexpr std::int32_t kMaxLength = 32;

    MenuTextField();

    // Also empties the field and counts every key held now as already typed.
    void SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    const char* GetText() const { return m_text.data(); }
    // Clears the field and copies at most 32 characters.
    void SetText(const char* text);
    std::int32_t GetLength() const { return m_length; }
    bool IsActive() const { return m_active != 0; }

    void Update(MenuServices& services);
    void Draw(MenuServices& services) const;

    // The character the layout gives for a letter or digit key now (see
    // AsyncInput::VirtualKeyToChar).
    static std::int32_t VirtualKeyToChar(char virtualKey);

private:
    void Append(char c);
    // The held flag of the field's key at this keyboard scan code, null for
    // a key of none; character gets the letter or digit it stands for ('\0'
    // for Space and Backspace).
    std::uint8_t* HeldFlagOf(std::uint8_t scanCode, char& character);
    // One press or release of the frame's.
    void TakeKeyEvent(const KeyEventQueue::Event& event);
    // Sets (at the set-up) or clears each key's held flag from the keys down
    // now; notes activity for every typing key down when activity is given.
    void ReadHeldKeys(bool setUp, MenuServices* activity);

    std::uint8_t m_active = 0;
    std::int32_t m_length = 0;
    std::array<char, kMaxLength + 1> m_text{};
    // A key's flag is 1 from the set-up, while it stays held since before it.
    std::array<std::uint8_t, 10> m_digitHeld{};
    std::array<std::uint8_t, 26> m_letterHeld{};
    std::uint8_t m_backspaceHeld = 0;
    std::uint8_t m_spaceHeld = 0;
    std::int32_t m_centreX = 0;
    std::int32_t m_centreY = 0;
    std::int32_t m_drawLeft = 0, m_drawTop = 0, m_drawRight = 0, m_drawBottom = 0;
    std::int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};
