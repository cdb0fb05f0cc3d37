#pragma once
// A 64-bit fingerprint of the game world: the shared seed, the level's image
// choices, and the position, heading, state and timing of every active
// element of every list and of the single world objects (but a spark's
// drawing angle, which carries over from the pooled element's last flight).
// Two worlds built from one seed, level and difficulty hash alike; any other
// draw order or seed shows up as a different value. Used by tests and replay
// checks.
//
// The accumulator lives here, below the world, so that each kind adds its
// own fields beside where it declares them (its HashInto); the world walks
// its objects (World::HashInto) and the engine the whole game
// (engine/HashOfWorld.h).
#include <cstddef>
#include <cstdint>

class WorldHash {
public:
    // FNV-1a over the raw bytes of each value.
    void Add(double value);
    void Add(std::int64_t value);
    std::uint64_t Value() const { return m_hash; }

private:
    void AddBytes(const void* data, std::size_t size);
    std::uint64_t m_hash = 1469598103934665603ull;
};
