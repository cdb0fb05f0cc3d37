#pragma once
// Fills a format line that comes from a data file, safely: only when its
// conversions are exactly the expected ones ("%%" allowed, flags allowed, a
// width and a precision of at most three digits each, no '*', no length
// modifiers, no "%n"), in that order.
// Any other line is given back as it stands. Either way the result is cut at
// 255 characters.
#include "menus/MenuFormat.h"

#include <cstdio>
#include <cstring>
#include <string_view>

class BoundedFormat {
public:
    // expected lists the conversion letters in order, e.g. "dsd" or "s".
    static bool Matches(const char* format, std::string_view expected);

    template <class... Args>
    static MenuText Fill(const char* format, std::string_view expected, Args... args)
    {
        MenuText text{};
        if (!format)
            return text;
        if (Matches(format, expected))
            std::snprintf(text.data(), text.size(), format, args...);
        else
            text = AsItStands(format);
        return text;
    }
    // A line shown unchanged, cut at 255 characters.
    static MenuText AsItStands(const char* text);
};
