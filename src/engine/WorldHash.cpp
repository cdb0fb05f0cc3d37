#include "game/WorldHash.h"

#include "engine/GameObjects.h"
#include "platform/Random.h"
#include "world/sprites/SpriteHash.h"

namespace {

// Every active element of a plain pool, with its slot index.
template <class List>
void AddPool(WorldHash& h, List& list)
{
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i) {
        auto* e = list.GetAllocatedObject(i);
        if (e && e->IsActive()) {
            h.Add(static_cast<std::int64_t>(i));
            e->HashInto(h);
        }
    }
}

// Every active element of a chained pool, in chain order.
template <class List>
void AddChain(WorldHash& h, List& list)
{
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (auto* node = list.GetHead(); node; node = node->next)
        if (node->element.IsActive())
            node->element.HashInto(h);
}

} // namespace

std::uint64_t WorldHash::Of(GameObjects& o)
{
    WorldHash h;
    h.Add(static_cast<std::int64_t>(Random::GetSharedSeed()));
    h.Add(static_cast<std::int64_t>(o.general.GetLevel()));
    h.Add(static_cast<std::int64_t>(o.general.GetDifficulty()));
    h.Add(static_cast<std::int64_t>(o.assets.islandImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.tankerImage.GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.enemyAircraftImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.bossImage.GetSpriteNumber()));

    o.world.playerShip.HashInto(h);
    o.world.parachute.HashInto(h);
    o.world.runway.HashInto(h);

    const BulletList& bullets = o.world.playerBullets;
    h.Add(static_cast<std::int64_t>(bullets.GetPowerLevel()));
    h.Add(static_cast<std::int64_t>(bullets.IsPowerLevelLocked()));
    h.Add(static_cast<std::int64_t>(bullets.GetGunCount()));
    h.Add(static_cast<std::int64_t>(bullets.GetMaximumObjects()));
    AddPool(h, o.world.playerBullets);

    const MissileList& missiles = o.world.playerMissiles;
    h.Add(static_cast<std::int64_t>(missiles.GetMissileCount()));
    h.Add(static_cast<std::int64_t>(missiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(missiles.IsLockedOn()));
    // The launchers are placed only while missiles are left; otherwise they
    // keep wherever an earlier level left them.
    if (missiles.GetMissileType() != MissileList::kNoMissiles && missiles.GetMissileCount() > 0) {
        HashSprite(h, missiles.GetLeftLauncher());
        HashSprite(h, missiles.GetRightLauncher());
    }
    AddPool(h, o.world.playerMissiles);

    const BombList& bombs = o.world.playerBombs;
    h.Add(static_cast<std::int64_t>(bombs.GetBombCount()));
    h.Add(bombs.GetSightX());
    h.Add(bombs.GetSightY());
    AddPool(h, o.world.playerBombs);

    h.Add(static_cast<std::int64_t>(o.world.enemyBullets.GetMaximumObjects()));
    AddChain(h, o.world.enemyBullets);
    h.Add(static_cast<std::int64_t>(o.world.bossBullets.GetMaximumObjects()));
    AddChain(h, o.world.bossBullets);
    h.Add(static_cast<std::int64_t>(o.world.enemyMissiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(o.world.enemyMissiles.GetMaximumObjects()));
    AddPool(h, o.world.enemyMissiles);

    AddPool(h, o.world.goodies);

    const EnemyFormationList& formations = o.world.enemyFormations;
    h.Add(static_cast<std::int64_t>(formations.GetFormationCount()));
    h.Add(static_cast<std::int64_t>(formations.GetTotalAircraft()));
    AddPool(h, o.world.enemyFormations);

    h.Add(static_cast<std::int64_t>(o.world.helicopters.GetNumberStarted()));
    AddPool(h, o.world.helicopters);
    h.Add(static_cast<std::int64_t>(o.world.blimps.GetNumberStarted()));
    AddPool(h, o.world.blimps);

    AddPool(h, o.world.airMines);

    o.world.tanker.HashInto(h);
    h.Add(static_cast<std::int64_t>(o.general.IsTankerUsed()));
    // How many tankers the game has called is among the statistics below, as
    // what this level added to it.

    // What the collision checks change: the score and lives, the level's
    // kills, shots and hits, every statistic, and their own memory.
    const General& general = o.general;
    h.Add(static_cast<std::int64_t>(general.GetScore()));
    h.Add(static_cast<std::int64_t>(general.GetLives()));
    for (int i = 0; i < 20; ++i)
        h.Add(static_cast<std::int64_t>(general.IsExtraLifeFlagSet(i)));
    h.Add(static_cast<std::int64_t>(general.GetLevelTargetsDestroyed()));
    h.Add(static_cast<std::int64_t>(general.GetLevelShots()));
    h.Add(static_cast<std::int64_t>(general.GetLevelHits()));
    const CombatMemory& memory = o.world.combatMemory;
    h.Add(static_cast<std::int64_t>(memory.LevelBonusGoodies(general.GetBonusGoodies())));
    // What the level added to the game's totals (a replay starts from other
    // totals).
    for (int i = 0; i < General::kStatisticCount; ++i)
        h.Add(static_cast<std::int64_t>(general.GetStatistics()[i] - memory.levelStatistics[static_cast<std::size_t>(i)]));
    memory.HashInto(h);

    AddPool(h, o.world.islands);
    // The surface targets: installations on islands and at sea, and the boats.
    AddPool(h, o.world.landInstallations);
    AddPool(h, o.world.seaInstallations);
    h.Add(static_cast<std::int64_t>(o.world.boats.GetTotal()));
    h.Add(static_cast<std::int64_t>(o.world.boats.GetBoatsRemaining()));
    AddPool(h, o.world.boats);
    AddPool(h, o.world.clouds);
    AddPool(h, o.world.waves);
    AddChain(h, o.world.burnMarks);
    AddChain(h, o.world.splashes);
    AddChain(h, o.world.groundParticles);
    AddChain(h, o.world.airParticles);
    AddChain(h, o.world.debris);
    AddChain(h, o.world.groundExplosions);
    AddChain(h, o.world.airExplosions);
    AddChain(h, o.world.sparks);
    AddChain(h, o.world.groundAuras);
    AddChain(h, o.world.airAuras);
    // The messages of the world, without the live game's announcements.
    std::int64_t messages = 0;
    for (auto* node = o.world.messages.GetHead(); node; node = node->next)
        messages += node->element.IsActive() && !node->element.IsAnnouncement() ? 1 : 0;
    h.Add(messages);
    for (auto* node = o.world.messages.GetHead(); node; node = node->next)
        if (node->element.IsActive() && !node->element.IsAnnouncement())
            node->element.HashInto(h);

    // The boss with its turrets.
    o.world.boss.HashInto(h);
    AddChain(h, o.world.bossProjectiles);
    // The time sifter with its turrets and craters.
    o.world.timeSifter.HashInto(h);
    o.world.runway.HashStateInto(h);

    // The head-up display's timeline: which lines it accepts decides what
    // the game does next.
    o.hudDisplay.HashInto(h);
    return h.Value();
}
