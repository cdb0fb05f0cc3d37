#pragma once
// Key bindings and the keyboard block are indexed by the one-byte keyboard
// scan codes of the original PC numbering. Both those and SDL's scancodes name
// physical key positions, so this one table maps between them whatever the
// keyboard layout. Code 0 is no key.
#include <SDL_scancode.h>

#include <cstdint>

class ScanCodeTable {
public:
    static constexpr int CodeCount = 256;

    // SDL_SCANCODE_UNKNOWN for code 0 and codes without a key.
    static SDL_Scancode ToSdl(std::uint8_t code);
    // 0 for SDL scancodes without a code. SDL's non-US hash key reads as the
    // backslash code, the key at that position on ISO keyboards.
    static std::uint8_t FromSdl(SDL_Scancode scancode);
};
