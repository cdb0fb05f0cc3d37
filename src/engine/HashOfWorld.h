#pragma once
// The fingerprint of the whole game world (game/WorldHash.h): the shared
// seed, the level and difficulty, the level's image choices, every object of
// the world (World::HashInto) and the head-up display's timeline. Two worlds
// built from one seed, level and difficulty hash alike; a replay matches its
// recording at every step.
//
// The same parts one by one: each kind of the hash with a hash of its own,
// so that two worlds that differ can say where.
#include <cstdint>

struct GameObjects;

std::uint64_t HashOfWorld(GameObjects& objects);

// The kinds, in the hash's order: the shared random stream (the seed), the
// level (level, difficulty, image choices), every row of World::kHashRows, the head-up display.
int KindCountOfWorld();
const char* KindOfWorld(int kind);
// Each kind's own hash, from an accumulator of its own: KindCountOfWorld()
// values into out.
void KindHashesOfWorld(GameObjects& objects, std::uint64_t* out);
