#pragma once
// Two twin worlds run from the same seeds: what a step, or a piece of code
// and its by-hand equal, does to world A and to world B, for fixtures of any
// kind of world (the objects of each twin have a `world`; hash gives the
// whole twin's hash).
#include "platform/Random.h"
#include "support/EffectsFingerprint.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace TwinRuns {

// onA, then onB, each from the shared seed and the instance stream's seed as
// they stood; the seeds go on from where onA left them.
template <class OnA, class OnB>
void Both(Random& instance, OnA onA, OnB onB)
{
    const std::int32_t shared = Random::GetSharedSeed();
    const std::int32_t own = instance.GetSeed();
    onA();
    const std::int32_t sharedA = Random::GetSharedSeed();
    const std::int32_t ownA = instance.GetSeed();
    Random::SetSharedSeed(shared);
    instance.SetSeed(own);
    onB();
    Random::SetSharedSeed(sharedA);
    instance.SetSeed(ownA);
}

// code on a and byHand on b, each from the same seeds: true when both left
// the shared seed, the effects they started and the whole twin alike; a
// difference is reported under what.
template <class Objects, class Hash, class Code, class ByHand>
bool Agree(const char* what, Random& instance, Objects& a, Objects& b, Hash hash, Code code, ByHand byHand)
{
    using TestGame::EffectCounts;
    using TestGame::EffectsFingerprint;
    const std::int32_t shared = Random::GetSharedSeed();
    const std::int32_t own = instance.GetSeed();
    code(a);
    const std::int32_t sharedA = Random::GetSharedSeed();
    const EffectCounts countsA = EffectCounts::Of(a.world);
    const std::uint64_t effectsA = EffectsFingerprint(a.world);
    const std::uint64_t hashA = hash(a);
    Random::SetSharedSeed(shared);
    instance.SetSeed(own);
    byHand(b);
    const std::int32_t sharedB = Random::GetSharedSeed();
    const EffectCounts countsB = EffectCounts::Of(b.world);
    const std::uint64_t effectsB = EffectsFingerprint(b.world);
    const std::uint64_t hashB = hash(b);
    EXPECT_NE(sharedA, shared) << what << ": nothing was drawn";
    EXPECT_EQ(sharedA, sharedB) << what << ": the shared draws differ";
    EXPECT_EQ(countsA, countsB) << what;
    EXPECT_EQ(effectsA, effectsB) << what << ": the effects started differ";
    EXPECT_EQ(hashA, hashB) << what << ": the worlds differ";
    return sharedA == sharedB && countsA == countsB && effectsA == effectsB && hashA == hashB;
}

} // namespace TwinRuns
