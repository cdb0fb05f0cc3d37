#pragma once
// One game step's commands, filled by the input pass and read by the step.
#include <cstdint>

struct CommandBuffer {
    static constexpr int kSize = 11;
    static constexpr int RotateLeft = 2;
    static constexpr int RotateRight = 3;
    static constexpr int Turn = 5;
    static constexpr int Fire = 6;         // 1 only on the step of a press
    static constexpr int LaunchMissile = 7; // 1 only on the step of a press
    static constexpr int DropBomb = 8;     // 1 only on the step of a press
    static constexpr int Afterburner = 9;
    static constexpr int Strafing = 10;

    std::uint8_t bytes[kSize] = {};

    void Clear()
    {
        for (std::uint8_t& b : bytes)
            b = 0;
    }
    std::uint8_t& operator[](int i) { return bytes[i]; }
    std::uint8_t operator[](int i) const { return bytes[i]; }
};
