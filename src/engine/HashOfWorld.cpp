/*
 * Folds the state that decides how the game goes on into one 64-bit number, and into one number
 * per kind to show where two worlds part. HashOfWorld runs the stream, level, world and head-up
 * display through a single accumulator in a fixed order. KindHashesOfWorld feeds the parts to
 * separate accumulators, and KindOfWorld names its results by index.
 */
#include "engine/HashOfWorld.h"

#include "engine/GameObjects.h"
#include "game/WorldHash.h"
#include "platform/Random.h"

namespace {

// Where the shared random stream stands.
void AddStream(WorldHash& h) { h.Add(static_cast<std::int64_t>(Random::GetSharedSeed())); }

// The level and difficulty and the level's image choices.
void AddLevel(GameObjects& o, WorldHash& h)
{
    h.Add(static_cast<std::int64_t>(o.general.GetLevel()));
    h.Add(static_cast<std::int64_t>(o.general.GetDifficulty()));
    h.Add(static_cast<std::int64_t>(o.assets.islandImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.tankerImage.GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.enemyAircraftImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.bossImage.GetSpriteNumber()));
}

// The head-up display's timeline: which lines it accepts decides what the
// game does next.
void AddHud(GameObjects& o, WorldHash& h) { o.hudDisplay.HashInto(h); }

} // namespace

std::uint64_t HashOfWorld(GameObjects& o)
{
    WorldHash h;
    AddStream(h);
    AddLevel(o, h);
    o.world.HashInto(h);
    AddHud(o, h);
    return h.Value();
}

// The three beside the world's rows are the stream, the level and the head-up display.
int KindCountOfWorld() { return World::kHashRowCount + 3; }

const char* KindOfWorld(int kind)
{
    if (kind == 0)
        return "shared random stream";
    if (kind == 1)
        return "level";
    // Rows sit two places up: kind 2 is row 0, kind kHashRowCount + 1 the last row.
    if (kind <= World::kHashRowCount + 1)
        return World::kHashRows[kind - 2].kind;
    return "head-up display";
}

void KindHashesOfWorld(GameObjects& o, std::uint64_t* out)
{
    {
        WorldHash h;
        AddStream(h);
        out[0] = h.Value();
    }
    {
        WorldHash h;
        AddLevel(o, h);
        out[1] = h.Value();
    }
    // A fresh accumulator per row keeps a difference in one row out of the hashes after it.
    for (int i = 0; i < World::kHashRowCount; ++i) {
        WorldHash h;
        World::kHashRows[i].add(o.world, h);
        out[i + 2] = h.Value();
    }
    WorldHash h;
    AddHud(o, h);
    out[World::kHashRowCount + 2] = h.Value();
}
