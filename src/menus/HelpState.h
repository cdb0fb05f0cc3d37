#pragma once
// The help screen's state for one visit: the page shown, 0..10, page 0 on entry.
#include <cstdint>

struct HelpState {
    std::int32_t page = 0;
};
