#include "engine/HashOfWorld.h"

#include "engine/GameObjects.h"
#include "game/WorldHash.h"
#include "platform/Random.h"

std::uint64_t HashOfWorld(GameObjects& o)
{
    WorldHash h;
    h.Add(static_cast<std::int64_t>(Random::GetSharedSeed()));
    h.Add(static_cast<std::int64_t>(o.general.GetLevel()));
    h.Add(static_cast<std::int64_t>(o.general.GetDifficulty()));
    h.Add(static_cast<std::int64_t>(o.assets.islandImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.tankerImage.GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.enemyAircraftImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.bossImage.GetSpriteNumber()));

    o.world.HashInto(h);

    // The head-up display's timeline: which lines it accepts decides what
    // the game does next.
    o.hudDisplay.HashInto(h);
    return h.Value();
}
