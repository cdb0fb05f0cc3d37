#include "menus/BoundedFormat.h"

namespace {
bool IsFlag(char c)
{
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
// A width or precision of at most three digits: the result is cut at 255
// characters anyway, and a longer one would have the C library pad a line
// out to any length first.
constexpr int kLongestNumber = 3;
bool SkipNumber(const char*& p)
{
    int digits = 0;
    while (IsDigit(*p)) {
        ++p;
        if (++digits > kLongestNumber)
            return false;
    }
    return true;
}
} // namespace

bool BoundedFormat::Matches(const char* format, std::string_view expected)
{
    if (!format)
        return false;
    std::size_t next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (IsFlag(*p))
            ++p;
        if (!SkipNumber(p))
            return false;
        if (*p == '.') {
            ++p;
            if (!SkipNumber(p))
                return false;
        }
        // Anything else here ('*', a length modifier, 'n', the end) refuses
        // the line; so does a conversion out of turn.
        if (next >= expected.size() || *p != expected[next])
            return false;
        ++next;
    }
    return next == expected.size();
}

MenuText BoundedFormat::AsItStands(const char* text)
{
    MenuText out{};
    if (text)
        std::strncpy(out.data(), text, out.size() - 1);
    return out;
}
