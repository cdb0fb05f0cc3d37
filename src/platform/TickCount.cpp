/*
 * Converts steady-clock milliseconds to sixtieths, so 50 ms give 3, and wraps at 32 bits.
 */
#include "platform/TickCount.h"

#include <chrono>

std::uint32_t TickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) * 60u / 1000u);
}
