#pragma once
// The game's random generator: a 32-bit linear congruential generator,
// seed := seed * 1664525 + 32767 (wrapping), the new seed being the value drawn.
//
// Two kinds of seed. The shared seed is one for the whole program: it drives
// every draw that shapes the world, so a recorded level replays identically
// once the shared seed is restored. Those draws are static and may be called
// on any instance. Each instance also has its own seed for draws that only
// decorate (sound variants, speech, menus, song choice); a replay does not
// reproduce those.
//
// Real-valued draws are value * (range * Scale): the bracket is rounded to a
// double first, then multiplied by the drawn value. Replays depend on that
// exact order, so keep each draw in its own statement at the call site too.
#include <cstdint>

class Random {
public:
    // Slightly above 2^-32, so value * (max * Scale) stays below max.
    static constexpr double Scale = 2.3283064365387e-10;
    static constexpr std::uint32_t Multiplier = 1664525u;
    static constexpr std::uint32_t Increment = 32767u;

    Random() = default;

    // ---- the shared sequence ----
    static void SetSharedSeed(std::int32_t seed);
    static std::int32_t GetSharedSeed();

    static std::uint32_t Next();
    static std::uint32_t NextCopy();
    // [0, max) for max > 0.
    static double RandomUpTo(double max);
    // [lo, hi); lo == hi still draws.
    static double RandomRange(double lo, double hi);
    // [0, n) for n > 0; 0 when n is 0 (a value is still drawn).
    static std::int16_t RandomBelow(std::int16_t n);
    // -1.0 or +1.0, from RandomBelow(2).
    static double RandomSign();
    // Bit 16 of the next value: 0 or 1.
    static int RandomBitShared();
    // Bit 16 of the next value plus bit 16 of the one after: 0, 1 or 2.
    static int RandomBitSum();

    // ---- this instance's own sequence ----
    void SetSeed(std::int32_t seed) { m_seed = seed; }
    std::int32_t GetSeed() const { return m_seed; }

    std::uint32_t NextOwn();
    std::uint32_t NextOwnCopy();
    double RandomUpToOwn(double max);
    double RandomRangeOwn(double lo, double hi);
    std::int16_t RandomBelowOwn(std::int16_t n);
    // Bit 16 of the next own value.
    int RandomBit();
    // (next own value >> 16) mod 3: 0, 1 or 2.
    int RandomBelowThreeOwn();
    // From the lowest bit of the next own value; that bit flips on every step,
    // so successive calls alternate between -1.0 and +1.0.
    double RandomSignOwn();

    // One generator step on a seed, returning the new seed.
    static constexpr std::uint32_t Step(std::uint32_t seed) { return seed * Multiplier + Increment; }

private:
    static std::int16_t Below(std::uint32_t value, std::int16_t n);

    static std::int32_t s_sharedSeed;
    std::int32_t m_seed = 0;
};
