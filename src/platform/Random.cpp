/*
 * Draws pseudo-random numbers by moving a seed one generator step and handing the new seed back as
 * the value. Shared draws go through Next and s_sharedSeed, own draws through NextOwn and m_seed,
 * and both then scale the value or pick bits from it. A result depends on how many draws came
 * before it on the same seed, so adding or dropping a call changes what follows.
 */
#include "platform/Random.h"

std::int32_t Random::s_sharedSeed = 0;

void Random::SetSharedSeed(std::int32_t seed)
{
    s_sharedSeed = seed;
}

std::int32_t Random::GetSharedSeed()
{
    return s_sharedSeed;
}

std::uint32_t Random::Next()
{
    // Seed 0 gives 32767, then 3001915890, which is stored as -1293051406. The unsigned arithmetic
    // wraps, where signed overflow would be undefined.
    const std::uint32_t value = Step(static_cast<std::uint32_t>(s_sharedSeed));
    s_sharedSeed = static_cast<std::int32_t>(value);
    return value;
}

std::uint32_t Random::NextCopy()
{
    return Next();
}

double Random::RandomUpTo(double max)
{
    const double factor = max * Scale;
    const std::uint32_t value = Next();
    return static_cast<double>(value) * factor;
}

double Random::RandomRange(double lo, double hi)
{
    const double factor = (hi - lo) * Scale;
    const std::uint32_t value = Next();
    return lo + static_cast<double>(value) * factor;
}

std::int16_t Random::Below(std::uint32_t value, std::int16_t n)
{
    // The remainder below cannot take a zero divisor.
    if (n == 0)
        return 0;
    // With n = 6, the value 3001915890 scales to about 4.19 and gives 4.
    const double factor = static_cast<double>(n) * Scale;
    const double scaled = static_cast<double>(value) * factor;
    // |scaled| < |n| <= 32768, so the conversion is always defined.
    const auto t = static_cast<std::int16_t>(static_cast<std::int32_t>(scaled));
    return static_cast<std::int16_t>(t % n);
}

std::int16_t Random::RandomBelow(std::int16_t n)
{
    const std::uint32_t value = Next();
    return Below(value, n);
}

double Random::RandomSign()
{
    const std::int16_t bit = RandomBelow(2);
    return static_cast<double>(2 * bit - 1);
}

int Random::RandomBitShared()
{
    const std::uint32_t value = Next();
    return static_cast<int>((value >> 16) & 1u);
}

int Random::RandomBitSum()
{
    const std::uint32_t first = Next();
    const std::uint32_t second = Next();
    return static_cast<int>(((first >> 16) & 1u) + ((second >> 16) & 1u));
}

std::uint32_t Random::NextOwn()
{
    const std::uint32_t value = Step(static_cast<std::uint32_t>(m_seed));
    m_seed = static_cast<std::int32_t>(value);
    return value;
}

std::uint32_t Random::NextOwnCopy()
{
    return NextOwn();
}

double Random::RandomUpToOwn(double max)
{
    const double factor = max * Scale;
    const std::uint32_t value = NextOwn();
    return static_cast<double>(value) * factor;
}

double Random::RandomRangeOwn(double lo, double hi)
{
    const double factor = (hi - lo) * Scale;
    const std::uint32_t value = NextOwn();
    return lo + static_cast<double>(value) * factor;
}

std::int16_t Random::RandomBelowOwn(std::int16_t n)
{
    const std::uint32_t value = NextOwn();
    return Below(value, n);
}

int Random::RandomBit()
{
    const std::uint32_t value = NextOwn();
    return static_cast<int>((value >> 16) & 1u);
}

int Random::RandomBelowThreeOwn()
{
    const std::uint32_t value = NextOwn();
    // The 65536 upper halves do not divide evenly by 3: 0 gets 21846 of them, 1 and 2 get 21845
    // each.
    return static_cast<int>((value >> 16) % 3u);
}

double Random::RandomSignOwn()
{
    const std::uint32_t value = NextOwn();
    // From seed 0 the first value, 32767, is odd and gives +1.0; the next is even and gives -1.0.
    return static_cast<double>(static_cast<int>(value & 1u) * 2 - 1);
}
