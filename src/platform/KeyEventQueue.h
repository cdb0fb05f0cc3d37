#pragma once
// The keys' presses and releases in the order the window's pump handled them,
// each with the Shift and Caps Lock state it came with, until a reader takes
// them. A reader of the keyboard as it stands sees several keys of one frame
// at once and in no order; typing needs each press once, in its order, and
// in its own case. A repeat of a held key is no press and is never queued.
// When more come than it holds between two reads, the newest go: what was
// typed first is kept.
#include <array>
#include <cstdint>

class KeyEventQueue {
public:
    static constexpr int Capacity = 64;

    struct Event {
        std::uint8_t scanCode = 0; // keyboard scan code, never 0
        bool down = false;
        std::uint32_t modifiers = 0; // AsyncInput's ShiftHeld and CapsLockOn bits
    };

    void Add(std::uint8_t scanCode, bool down, std::uint32_t modifiers)
    {
        if (scanCode == 0 || m_count == Capacity)
            return;
        Event& e = m_events[static_cast<std::size_t>(m_count)];
        e.scanCode = scanCode;
        e.down = down;
        e.modifiers = modifiers;
        ++m_count;
    }
    void Add(const Event& event) { Add(event.scanCode, event.down, event.modifiers); }
    int Count() const { return m_count; }
    const Event& At(int i) const { return m_events[static_cast<std::size_t>(i)]; }
    void Clear() { m_count = 0; }

private:
    std::array<Event, Capacity> m_events{};
    int m_count = 0;
};
