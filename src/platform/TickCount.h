#pragma once
// A tick count (sixtieths of a second on a monotonic clock), used only to seed
// the decoration generators.
#include <cstdint>

std::uint32_t TickCount();
