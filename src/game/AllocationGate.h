#pragma once
// Whether the object pools may build their arrays: always, unless a test
// installs a gate that refuses one, to see how the start-up takes an
// allocation that fails.
#include <cstdint>

class AllocationGate {
public:
    // Asked before a pool builds its array, with the element count asked
    // for; false makes that allocation fail as a failed new would.
    using Gate = bool (*)(std::uint16_t count);
    // nullptr: every allocation goes ahead.
    static void SetGate(Gate gate) { s_gate = gate; }
    static Gate GetGate() { return s_gate; }
    static bool Allows(std::uint16_t count) { return !s_gate || s_gate(count); }

private:
    static inline Gate s_gate = nullptr;
};
