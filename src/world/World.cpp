// The world's step: every kind's update in its fixed place in the update
// order.
#include "world/World.h"

#include "game/WorldHash.h"
#include "world/sprites/SpriteHash.h"

const World::StepRow World::kStepRows[] = {
    {"waves", [](World& w) { w.waves.Update(); }},
    {"splashes", [](World& w) { w.splashes.Update(); }},
    {"islands", [](World& w) { w.islands.Update(); }},
    {"burn marks", [](World& w) { w.burnMarks.Update(); }},
    {"land installations", [](World& w) { w.landInstallations.Update(); }},
    {"sea installations", [](World& w) { w.seaInstallations.Update(); }},
    {"boats", [](World& w) { w.boats.Update(); }},
    {"ground particles", [](World& w) { w.groundParticles.Update(); }},
    {"bombs", [](World& w) { w.playerBombs.Update(); }},
    {"runway", [](World& w) { w.runway.Update(); }},
    {"enemy bullets", [](World& w) { w.enemyBullets.Update(); }},
    {"enemy missiles", [](World& w) { w.enemyMissiles.Update(); }},
    {"player bullets", [](World& w) { w.playerBullets.Update(); }},
    {"player missiles", [](World& w) { w.playerMissiles.Update(); }},
    {"air particles",
     [](World& w) {
         w.airParticles.EmitAfterburnerTrail();
         w.airParticles.Update();
     }},
    {"player aircraft", [](World& w) { w.playerShip.Update(); }},
    {"parachute", [](World& w) { w.parachute.Update(); }},
    {"enemy formations", [](World& w) { w.enemyFormations.Update(); }},
    {"blimps", [](World& w) { w.blimps.Update(); }},
    {"helicopters", [](World& w) { w.helicopters.Update(); }},
    {"boss", [](World& w) { w.boss.Update(); }},
    {"boss bullets", [](World& w) { w.bossBullets.Update(); }},
    {"boss projectiles", [](World& w) { w.bossProjectiles.Update(); }},
    {"time sifter", [](World& w) { w.timeSifter.Update(); }},
    {"goodies", [](World& w) { w.goodies.Update(); }},
    {"air mines", [](World& w) { w.airMines.Update(); }},
    {"tanker", [](World& w) { w.tanker.Update(); }},
    {"ground explosions", [](World& w) { w.groundExplosions.Update(); }},
    {"air explosions", [](World& w) { w.airExplosions.Update(); }},
    {"debris", [](World& w) { w.debris.Update(); }},
    {"sparks", [](World& w) { w.sparks.Update(); }},
    {"ground auras", [](World& w) { w.groundAuras.Update(); }},
    {"air auras", [](World& w) { w.airAuras.Update(); }},
    {"clouds", [](World& w) { w.clouds.Update(); }},
    {"messages", [](World& w) { w.messages.Update(); }},
};
const int World::kStepRowCount = static_cast<int>(sizeof(kStepRows) / sizeof(kStepRows[0]));

void World::Step()
{
    for (int i = 0; i < kStepRowCount; ++i)
        kStepRows[i].run(*this);
}

// No ground target is left: no land installation stands, no sea platform is
// in the list and no armed boat remains.
bool World::IsGroundClear() const
{
    return landInstallations.GetNumberRemaining() == 0 && seaInstallations.GetNumberObjects() == 0 &&
           boats.GetBoatsRemaining() == 0;
}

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

// The world's part of the world hash, in its fixed order: the player
// aircraft and what it carries, the enemies in the air, the tanker, what the
// collision checks changed, the surface, the effects, the boss and the time
// sifter.
void World::HashInto(WorldHash& h)
{
    playerShip.HashInto(h);
    parachute.HashInto(h);
    runway.HashInto(h);

    const BulletList& bullets = playerBullets;
    h.Add(static_cast<std::int64_t>(bullets.GetPowerLevel()));
    h.Add(static_cast<std::int64_t>(bullets.IsPowerLevelLocked()));
    h.Add(static_cast<std::int64_t>(bullets.GetGunCount()));
    h.Add(static_cast<std::int64_t>(bullets.GetMaximumObjects()));
    AddPool(h, playerBullets);

    const MissileList& missiles = playerMissiles;
    h.Add(static_cast<std::int64_t>(missiles.GetMissileCount()));
    h.Add(static_cast<std::int64_t>(missiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(missiles.IsLockedOn()));
    // The launchers are placed only while missiles are left; otherwise they
    // keep wherever an earlier level left them.
    if (missiles.GetMissileType() != MissileList::kNoMissiles && missiles.GetMissileCount() > 0) {
        HashSprite(h, missiles.GetLeftLauncher());
        HashSprite(h, missiles.GetRightLauncher());
    }
    AddPool(h, playerMissiles);

    const BombList& bombs = playerBombs;
    h.Add(static_cast<std::int64_t>(bombs.GetBombCount()));
    h.Add(bombs.GetSightX());
    h.Add(bombs.GetSightY());
    AddPool(h, playerBombs);

    h.Add(static_cast<std::int64_t>(enemyBullets.GetMaximumObjects()));
    AddChain(h, enemyBullets);
    h.Add(static_cast<std::int64_t>(bossBullets.GetMaximumObjects()));
    AddChain(h, bossBullets);
    h.Add(static_cast<std::int64_t>(enemyMissiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(enemyMissiles.GetMaximumObjects()));
    AddPool(h, enemyMissiles);

    AddPool(h, goodies);

    const EnemyFormationList& formations = enemyFormations;
    h.Add(static_cast<std::int64_t>(formations.GetFormationCount()));
    h.Add(static_cast<std::int64_t>(formations.GetTotalAircraft()));
    AddPool(h, enemyFormations);

    h.Add(static_cast<std::int64_t>(helicopters.GetNumberStarted()));
    AddPool(h, helicopters);
    h.Add(static_cast<std::int64_t>(blimps.GetNumberStarted()));
    AddPool(h, blimps);

    AddPool(h, airMines);

    tanker.HashInto(h);
    h.Add(static_cast<std::int64_t>(general.IsTankerUsed()));
    // How many tankers the game has called is among the statistics below, as
    // what this level added to it.

    // What the collision checks change: the score and lives, the level's
    // kills, shots and hits, every statistic, and their own memory.
    h.Add(static_cast<std::int64_t>(general.GetScore()));
    h.Add(static_cast<std::int64_t>(general.GetLives()));
    for (int i = 0; i < 20; ++i)
        h.Add(static_cast<std::int64_t>(general.IsExtraLifeFlagSet(i)));
    h.Add(static_cast<std::int64_t>(general.GetLevelTargetsDestroyed()));
    h.Add(static_cast<std::int64_t>(general.GetLevelShots()));
    h.Add(static_cast<std::int64_t>(general.GetLevelHits()));
    const CombatMemory& memory = combatMemory;
    h.Add(static_cast<std::int64_t>(memory.LevelBonusGoodies(general.GetBonusGoodies())));
    // What the level added to the game's totals (a replay starts from other
    // totals).
    for (int i = 0; i < General::kStatisticCount; ++i)
        h.Add(static_cast<std::int64_t>(general.GetStatistics()[i] - memory.levelStatistics[static_cast<std::size_t>(i)]));
    memory.HashInto(h);

    AddPool(h, islands);
    // The surface targets: installations on islands and at sea, and the boats.
    AddPool(h, landInstallations);
    AddPool(h, seaInstallations);
    h.Add(static_cast<std::int64_t>(boats.GetTotal()));
    h.Add(static_cast<std::int64_t>(boats.GetBoatsRemaining()));
    AddPool(h, boats);
    AddPool(h, clouds);
    AddPool(h, waves);
    AddChain(h, burnMarks);
    AddChain(h, splashes);
    AddChain(h, groundParticles);
    AddChain(h, airParticles);
    AddChain(h, debris);
    AddChain(h, groundExplosions);
    AddChain(h, airExplosions);
    AddChain(h, sparks);
    AddChain(h, groundAuras);
    AddChain(h, airAuras);
    // The messages of the world, without the live game's announcements.
    std::int64_t shown = 0;
    for (auto* node = messages.GetHead(); node; node = node->next)
        shown += node->element.IsActive() && !node->element.IsAnnouncement() ? 1 : 0;
    h.Add(shown);
    for (auto* node = messages.GetHead(); node; node = node->next)
        if (node->element.IsActive() && !node->element.IsAnnouncement())
            node->element.HashInto(h);

    // The boss with its turrets.
    boss.HashInto(h);
    AddChain(h, bossProjectiles);
    // The time sifter with its turrets and craters.
    timeSifter.HashInto(h);
    runway.HashStateInto(h);
}
