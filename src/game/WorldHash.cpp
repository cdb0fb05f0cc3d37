/*
 * Folds each value's bytes into one running hash, so the order of the Add calls matters.
 */
#include "game/WorldHash.h"

void WorldHash::AddBytes(const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_hash ^= p[i];
        // Unsigned overflow wraps, keeping the hash in 64 bits.
        m_hash *= 1099511628211ull;
    }
}

void WorldHash::Add(double value)
{
    if (value == 0.0)
        value = 0.0; // -0 and +0 hash alike
    AddBytes(&value, sizeof value);
}

void WorldHash::Add(std::int64_t value)
{
    AddBytes(&value, sizeof value);
}
