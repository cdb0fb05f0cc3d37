#pragma once
// The keys' presses and releases in the order the window's pump handled them,
// each with the Shift and Caps Lock state it came with, until a reader takes
// them. A reader of the keyboard as it stands sees several keys of one frame
// at once and in no order; typing needs each press once, in its order, and
// in its own case. A repeat of a held key is no press and is never queued.
// When more come than it holds between two reads, the newest go: what was
// typed first is kept.
//
// A press also carries the character the keyboard layout typed with it, as
// SDL's text input gives it right after the press: the layout's own
// character in the state of that moment, where SDL's keymap calls every key
// of the number row a digit key whatever it types.
#include <array>
#include <cstdint>

class KeyEventQueue {
public:
    static constexpr int Capacity = 64;

    // Event::typed of a press that typed no character (a dead key, Ctrl with
    // a letter).
    static constexpr std::int32_t NoText = 0;
    // Event::typed where no text input told what the press typed: the reader
    // asks the keymap.
    static constexpr std::int32_t FromKeymap = -1;

    struct Event {
        std::uint8_t scanCode = 0; // keyboard scan code, never 0
        bool down = false;
        std::uint32_t modifiers = 0; // AsyncInput's ShiftHeld and CapsLockOn bits
        std::int32_t typed = FromKeymap; // the character typed (a Unicode code point), NoText or FromKeymap
    };

    void Add(std::uint8_t scanCode, bool down, std::uint32_t modifiers, std::int32_t typed = FromKeymap)
    {
        m_lastRefused = scanCode == 0 || m_count == Capacity;
        if (m_lastRefused)
            return;
        Event& e = m_events[static_cast<std::size_t>(m_count)];
        e.scanCode = scanCode;
        e.down = down;
        e.modifiers = modifiers;
        e.typed = typed;
        ++m_count;
    }
    void Add(const Event& event) { Add(event.scanCode, event.down, event.modifiers, event.typed); }
    // The character the press added last typed, when it has typed none yet
    // (and nothing was refused after it).
    void SetTypedByNewestPress(std::int32_t typed)
    {
        if (m_count == 0 || m_lastRefused)
            return;
        Event& e = m_events[static_cast<std::size_t>(m_count - 1)];
        if (e.down && e.typed == NoText)
            e.typed = typed;
    }
    int Count() const { return m_count; }
    const Event& At(int i) const { return m_events[static_cast<std::size_t>(i)]; }
    void Clear()
    {
        m_count = 0;
        m_lastRefused = false;
    }

private:
    std::array<Event, Capacity> m_events{};
    int m_count = 0;
    bool m_lastRefused = false;
};
