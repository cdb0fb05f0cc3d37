#pragma once
// The keys that went down since a reader last took them, by keyboard scan
// code. The keyboard is otherwise read as it stands at the moment of the read,
// so a key pressed and released again between two reads would never be seen;
// the window's pump latches every press here, and the reader counts a latched
// key as down for the one read that takes it. Code 0 is never latched.
#include <array>
#include <cstdint>

class KeyPressLatch {
public:
    static constexpr int KeyCount = 256;

    void Latch(std::uint8_t code)
    {
        if (code != 0)
            m_pressed[code] = 1;
    }
    bool IsLatched(std::uint8_t code) const { return m_pressed[code] != 0; }
    // Hands the latched presses to the reader and forgets them.
    std::array<std::uint8_t, KeyCount> Take()
    {
        const std::array<std::uint8_t, KeyCount> taken = m_pressed;
        m_pressed.fill(0);
        return taken;
    }
    void Clear() { m_pressed.fill(0); }

private:
    std::array<std::uint8_t, KeyCount> m_pressed{};
};
