#pragma once
// Fills one of the screens' own fixed formats into a 256-character text (cut
// at 255 characters). The format is always a literal of the program, never
// text from a file, a name or a date.
#include <array>
#include <cstdio>

using MenuText = std::array<char, 256>;

template <class... Args>
MenuText FormatMenuText(const char* format, Args... args)
{
    MenuText text{};
    if constexpr (sizeof...(Args) == 0)
        std::snprintf(text.data(), text.size(), "%s", format);
    else
        std::snprintf(text.data(), text.size(), format, args...);
    return text;
}
