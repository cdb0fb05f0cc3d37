#pragma once
// The fingerprint of the whole game world (game/WorldHash.h): the shared
// seed, the level and difficulty, the level's image choices, every object of
// the world (World::HashInto) and the head-up display's timeline. Two worlds
// built from one seed, level and difficulty hash alike; a replay matches its
// recording at every step.
#include <cstdint>

struct GameObjects;

std::uint64_t HashOfWorld(GameObjects& objects);
