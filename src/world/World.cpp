// The world's step: every step of the game's update in its fixed place in
// the step's order, the game's own through its operations.
#include "world/World.h"

#include "game/WorldHash.h"
#include "platform/Trace.h"
#include "world/WorldAloneHooks.h"
#include "world/WorldStepHooks.h"
#include "world/combat/CollisionChecks.h"
#include "world/sprites/SpriteHash.h"

// Tick runs these rows from top to bottom, so a row's place is part of the game's behaviour:
// moving one changes what the later rows see. The grid is emptied first, the collision passes come
// after every kind's update, and the rank, progression and aircraft states come after the passes
// and so work on their outcome. The lambdas capture nothing, which is what lets them convert to
// the plain function pointer in StepRow; everything a row needs must reach it through its two
// arguments.
const World::StepRow World::kStepRows[] = {
    {"collision grid", [](World& w, WorldStepHooks&) { w.collisions.Clear(); }},
    {"weapons", [](World&, WorldStepHooks& game) { game.FireWeapons(); }},
    {"waves", [](World& w, WorldStepHooks&) { w.waves.Update(); }},
    {"splashes", [](World& w, WorldStepHooks&) { w.splashes.Update(); }},
    {"islands", [](World& w, WorldStepHooks&) { w.islands.Update(); }},
    {"burn marks", [](World& w, WorldStepHooks&) { w.burnMarks.Update(); }},
    {"land installations", [](World& w, WorldStepHooks&) { w.landInstallations.Update(); }},
    {"sea installations", [](World& w, WorldStepHooks&) { w.seaInstallations.Update(); }},
    {"boats", [](World& w, WorldStepHooks&) { w.boats.Update(); }},
    {"ground particles", [](World& w, WorldStepHooks&) { w.groundParticles.Update(); }},
    {"bombs", [](World& w, WorldStepHooks&) { w.playerBombs.Update(); }},
    {"runway", [](World& w, WorldStepHooks&) { w.runway.Update(); }},
    {"enemy bullets", [](World& w, WorldStepHooks&) { w.enemyBullets.Update(); }},
    {"enemy missiles", [](World& w, WorldStepHooks&) { w.enemyMissiles.Update(); }},
    {"player bullets", [](World& w, WorldStepHooks&) { w.playerBullets.Update(); }},
    {"player missiles", [](World& w, WorldStepHooks&) { w.playerMissiles.Update(); }},
    {"air particles",
     [](World& w, WorldStepHooks&) {
         // The trail is emitted before the update, so the particles are already in the list when
         // it is stepped. Both calls come before the player aircraft's row and therefore work with
         // the aircraft as it was before its own update of this step.
         w.airParticles.EmitAfterburnerTrail();
         w.airParticles.Update();
     }},
    {"player aircraft", [](World& w, WorldStepHooks&) { w.playerShip.Update(); }},
    {"parachute", [](World& w, WorldStepHooks&) { w.parachute.Update(); }},
    {"enemy formations", [](World& w, WorldStepHooks&) { w.enemyFormations.Update(); }},
    {"blimps", [](World& w, WorldStepHooks&) { w.blimps.Update(); }},
    {"helicopters", [](World& w, WorldStepHooks&) { w.helicopters.Update(); }},
    {"boss", [](World& w, WorldStepHooks&) { w.boss.Update(); }},
    {"boss bullets", [](World& w, WorldStepHooks&) { w.bossBullets.Update(); }},
    {"boss projectiles", [](World& w, WorldStepHooks&) { w.bossProjectiles.Update(); }},
    {"time sifter", [](World& w, WorldStepHooks&) { w.timeSifter.Update(); }},
    {"goodies", [](World& w, WorldStepHooks&) { w.goodies.Update(); }},
    {"air mines", [](World& w, WorldStepHooks&) { w.airMines.Update(); }},
    {"tanker", [](World& w, WorldStepHooks&) { w.tanker.Update(); }},
    {"ground explosions", [](World& w, WorldStepHooks&) { w.groundExplosions.Update(); }},
    {"air explosions", [](World& w, WorldStepHooks&) { w.airExplosions.Update(); }},
    {"debris", [](World& w, WorldStepHooks&) { w.debris.Update(); }},
    {"sparks", [](World& w, WorldStepHooks&) { w.sparks.Update(); }},
    {"ground auras", [](World& w, WorldStepHooks&) { w.groundAuras.Update(); }},
    {"air auras", [](World& w, WorldStepHooks&) { w.airAuras.Update(); }},
    {"clouds", [](World& w, WorldStepHooks&) { w.clouds.Update(); }},
    {"messages", [](World& w, WorldStepHooks&) { w.messages.Update(); }},
    {"enemy drones", [](World&, WorldStepHooks& game) { game.UpdateEnemyDrones(); }},
    {"player drone", [](World&, WorldStepHooks& game) { game.UpdatePlayerDrone(); }},
    {"gun display", [](World& w, WorldStepHooks&) { w.playerBullets.AnimateGunDisplay(); }},
    {"head-up display", [](World&, WorldStepHooks& game) { game.UpdateHeadUpDisplay(); }},
    {"bar charts", [](World&, WorldStepHooks& game) { game.UpdateBarCharts(); }},
    {"collision passes", [](World& w, WorldStepHooks&) { CheckCollisions(w); }},
    {"rank announcement", [](World&, WorldStepHooks& game) { game.AnnounceRank(); }},
    {"progression", [](World&, WorldStepHooks& game) { game.Progression(); }},
    {"aircraft states", [](World&, WorldStepHooks& game) { game.PlayerStates(); }},
};
// Taken from the array itself, so a row added above is run without a second edit. The cast gives
// the int that Tick counts with.
const int World::kStepRowCount = static_cast<int>(sizeof(kStepRows) / sizeof(kStepRows[0]));

// The constructor calls this from its body, when the view and every list have already been
// constructed. A new kind that draws through the view needs its own line here; the messages, the
// collision grid and the missile targets have none.
void World::BindView()
{
    playerShip.BindView(view);
    parachute.BindView(view);
    islands.BindView(view);
    burnMarks.BindView(view);
    clouds.BindView(view);
    waves.BindView(view);
    playerBullets.BindView(view);
    playerMissiles.BindView(view);
    playerBombs.BindView(view);
    enemyBullets.BindView(view);
    enemyMissiles.BindView(view);
    enemyFormations.BindView(view);
    groundExplosions.BindView(view);
    airExplosions.BindView(view);
    debris.BindView(view);
    splashes.BindView(view);
    landInstallations.BindView(view);
    seaInstallations.BindView(view);
    goodies.BindView(view);
    sparks.BindView(view);
    boats.BindView(view);
    helicopters.BindView(view);
    blimps.BindView(view);
    groundParticles.BindView(view);
    airParticles.BindView(view);
    airAuras.BindView(view);
    groundAuras.BindView(view);
    runway.BindView(view);
    tanker.BindView(view);
    airMines.BindView(view);
    boss.BindView(view);
    bossBullets.BindView(view);
    bossProjectiles.BindView(view);
    timeSifter.BindView(view);
}

void World::StartLevel(WorldStepHooks& game)
{
    // The clock has to be reset first, because StartLevelState reads the current time as the
    // level's start.
    timer.Init(VideoTimer::FixedStep);
    StartLevelState();
    // The game is told only once the level's state has been started, so it can build on the new
    // target count and start time. The guns are configured after it has finished.
    game.LevelStateStarted();
    playerBullets.ConfigureGuns();
}

void World::StartLevel()
{
    // The hooks live only for this call. Their operations are empty, so what remains is the clock,
    // the level's state and the guns.
    WorldAloneHooks alone;
    StartLevel(alone);
}

// The level's lists must be filled before this runs, because the targets are counted here and the
// sum is handed over as a plain number: a target added afterwards is not in it.
void World::StartLevelState()
{
    ZX_TRACE("World::StartLevelState");
    ZX_LOG("Initializing general object.");
    // The level runs on the game clock, which starts again from 0 with the
    // level: a pause stops it and a replay keeps the same time as its
    // recording.
    general.Initialize(CountLevelTargets(), timer.GetCurrentTime());
    ZX_LOG("general object initialization successful.");
}

void World::Tick(WorldStepHooks& game)
{
    // The rows return nothing, so none can cut the step short: whatever the collision passes do,
    // the rank, progression and aircraft state rows still follow in the same step.
    for (int i = 0; i < kStepRowCount; ++i)
        kStepRows[i].run(*this, game);
}

// With the empty hooks the game's rows do nothing: no weapon is fired through FireWeapons and the
// engine drones are not updated. The world's own rows, the collision passes among them, run as
// they do in the full game.
void World::Tick()
{
    WorldAloneHooks alone;
    Tick(alone);
}

// No ground target is left: no land installation stands, no sea platform is
// in the list and no armed boat remains.
bool World::IsGroundClear() const
{
    // The land test asks for the installations remaining, not for the number of objects that
    // CountLevelTargets adds up, while the sea test takes the list's own count. All three must be
    // zero; the first that is not ends the test.
    return landInstallations.GetNumberRemaining() == 0 && seaInstallations.GetNumberObjects() == 0 &&
           boats.GetBoatsRemaining() == 0;
}

// Meant for a level that has just been set up: the boats are counted by how many remain, so a
// later call can give a smaller sum.
int World::CountLevelTargets() const
{
    // The last 1 is the boss. With 12 formation aircraft, 2 helicopters, 1 blimp, 3 armed boats, 4
    // land and 2 sea installations the sum is 25; with every list empty it is still 1.
    return enemyFormations.GetTotalAircraft() + helicopters.GetNumberStarted() + blimps.GetNumberStarted() +
           boats.GetBoatsRemaining() + landInstallations.GetNumberObjects() + seaInstallations.GetNumberObjects() + 1;
}

namespace {

// Every active element of a plain pool, with its slot index.
template <class List>
void AddPool(WorldHash& h, List& list)
{
    // The list's own count goes in ahead of the elements, so two pools that hold different numbers
    // of objects already add different values here.
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i) {
        // The loop is bounded by the slots allocated, not by the number of objects, because an
        // active element may sit behind inactive ones. Bounding it by the count would miss an
        // element in slot 5 of a pool that holds only one.
        auto* e = list.GetAllocatedObject(i);
        if (e && e->IsActive()) {
            // The slot is part of the state: the same bullet in slot 2 of one world and slot 5 of
            // another adds different values, even if everything else about it agrees.
            h.Add(static_cast<std::int64_t>(i));
            e->HashInto(h);
        }
    }
}

// Every active element of a chained pool, in chain order.
template <class List>
void AddChain(WorldHash& h, List& list)
{
    // No slot number is added for a chain, since its nodes have none: the order in which the
    // elements are added is what carries their place.
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (auto* node = list.GetHead(); node; node = node->next)
        if (node->element.IsActive())
            node->element.HashInto(h);
}

} // namespace

// The world's part of the world hash, in its fixed order: the player
// aircraft and what it carries, the enemies in the air, the tanker, what the
// collision checks changed, the surface, the effects, the boss and the time
// sifter. One row a kind, so a difference between two worlds can be named.
const World::HashRow World::kHashRows[] = {
    {"player aircraft", [](World& w, WorldHash& h) { w.playerShip.HashInto(h); }},
    {"parachute", [](World& w, WorldHash& h) { w.parachute.HashInto(h); }},
    {"runway", [](World& w, WorldHash& h) { w.runway.HashInto(h); }},
    {"player bullets",
     [](World& w, WorldHash& h) {
         // The settings are read through a const reference, while AddPool below takes the list
         // itself, because it needs the elements in changeable form. The settings are added before
         // the bullets, so two worlds with no bullet in flight but different power levels still
         // add different values.
         const BulletList& bullets = w.playerBullets;
         h.Add(static_cast<std::int64_t>(bullets.GetPowerLevel()));
         h.Add(static_cast<std::int64_t>(bullets.IsPowerLevelLocked()));
         h.Add(static_cast<std::int64_t>(bullets.GetGunCount()));
         h.Add(static_cast<std::int64_t>(bullets.GetMaximumObjects()));
         AddPool(h, w.playerBullets);
     }},
    {"player missiles",
     [](World& w, WorldHash& h) {
         const MissileList& missiles = w.playerMissiles;
         h.Add(static_cast<std::int64_t>(missiles.GetMissileCount()));
         h.Add(static_cast<std::int64_t>(missiles.GetMissileType()));
         h.Add(static_cast<std::int64_t>(missiles.IsLockedOn()));
         // The launchers are placed only while missiles are left; otherwise
         // they keep wherever an earlier level left them.
         if (missiles.GetMissileType() != MissileList::kNoMissiles && missiles.GetMissileCount() > 0) {
             // The missile type and count added above already tell whether the two launchers
             // follow, so leaving them out cannot be mistaken for other data.
             HashSprite(h, missiles.GetLeftLauncher());
             HashSprite(h, missiles.GetRightLauncher());
         }
         AddPool(h, w.playerMissiles);
     }},
    {"bombs",
     [](World& w, WorldHash& h) {
         const BombList& bombs = w.playerBombs;
         h.Add(static_cast<std::int64_t>(bombs.GetBombCount()));
         // The sight's position is added whether or not a bomb is active, so it takes part in the
         // comparison in every step.
         h.Add(bombs.GetSightX());
         h.Add(bombs.GetSightY());
         AddPool(h, w.playerBombs);
     }},
    {"enemy bullets",
     [](World& w, WorldHash& h) {
         h.Add(static_cast<std::int64_t>(w.enemyBullets.GetMaximumObjects()));
         AddChain(h, w.enemyBullets);
     }},
    {"boss bullets",
     [](World& w, WorldHash& h) {
         h.Add(static_cast<std::int64_t>(w.bossBullets.GetMaximumObjects()));
         AddChain(h, w.bossBullets);
     }},
    {"enemy missiles",
     [](World& w, WorldHash& h) {
         h.Add(static_cast<std::int64_t>(w.enemyMissiles.GetMissileType()));
         h.Add(static_cast<std::int64_t>(w.enemyMissiles.GetMaximumObjects()));
         AddPool(h, w.enemyMissiles);
     }},
    {"goodies", [](World& w, WorldHash& h) { AddPool(h, w.goodies); }},
    {"enemy formations",
     [](World& w, WorldHash& h) {
         const EnemyFormationList& formations = w.enemyFormations;
         h.Add(static_cast<std::int64_t>(formations.GetFormationCount()));
         h.Add(static_cast<std::int64_t>(formations.GetTotalAircraft()));
         AddPool(h, w.enemyFormations);
     }},
    {"helicopters",
     [](World& w, WorldHash& h) {
         h.Add(static_cast<std::int64_t>(w.helicopters.GetNumberStarted()));
         AddPool(h, w.helicopters);
     }},
    {"blimps",
     [](World& w, WorldHash& h) {
         h.Add(static_cast<std::int64_t>(w.blimps.GetNumberStarted()));
         AddPool(h, w.blimps);
     }},
    {"air mines", [](World& w, WorldHash& h) { AddPool(h, w.airMines); }},
    {"tanker",
     [](World& w, WorldHash& h) {
         w.tanker.HashInto(h);
         // Whether the tanker has been used is kept in the game's state, not in the tanker, so it
         // needs this line of its own beside the tanker's hash.
         h.Add(static_cast<std::int64_t>(w.general.IsTankerUsed()));
         // How many tankers the game has called is among the statistics
         // below, as what this level added to it.
     }},
    // What the collision checks change: the score and lives, the level's
    // kills, shots and hits, every statistic, and their own memory.
    {"score and statistics", [](World& w, WorldHash& h) { w.HashScoreInto(h); }},
    {"islands", [](World& w, WorldHash& h) { AddPool(h, w.islands); }},
    // The surface targets: installations on islands and at sea, and the boats.
    {"land installations", [](World& w, WorldHash& h) { AddPool(h, w.landInstallations); }},
    {"sea installations", [](World& w, WorldHash& h) { AddPool(h, w.seaInstallations); }},
    {"boats",
     [](World& w, WorldHash& h) {
         h.Add(static_cast<std::int64_t>(w.boats.GetTotal()));
         h.Add(static_cast<std::int64_t>(w.boats.GetBoatsRemaining()));
         AddPool(h, w.boats);
     }},
    {"clouds", [](World& w, WorldHash& h) { AddPool(h, w.clouds); }},
    {"waves", [](World& w, WorldHash& h) { AddPool(h, w.waves); }},
    {"burn marks", [](World& w, WorldHash& h) { AddChain(h, w.burnMarks); }},
    {"splashes", [](World& w, WorldHash& h) { AddChain(h, w.splashes); }},
    {"ground particles", [](World& w, WorldHash& h) { AddChain(h, w.groundParticles); }},
    {"air particles", [](World& w, WorldHash& h) { AddChain(h, w.airParticles); }},
    {"debris", [](World& w, WorldHash& h) { AddChain(h, w.debris); }},
    {"ground explosions", [](World& w, WorldHash& h) { AddChain(h, w.groundExplosions); }},
    {"air explosions", [](World& w, WorldHash& h) { AddChain(h, w.airExplosions); }},
    {"sparks", [](World& w, WorldHash& h) { AddChain(h, w.sparks); }},
    {"ground auras", [](World& w, WorldHash& h) { AddChain(h, w.groundAuras); }},
    {"air auras", [](World& w, WorldHash& h) { AddChain(h, w.airAuras); }},
    // The messages of the world, without the live game's announcements.
    {"messages",
     [](World& w, WorldHash& h) {
         // AddChain does not fit here, because it would take in the announcements too. The
         // messages are counted first by the same test that the second loop applies: with three
         // active messages, one of them an announcement, 2 is added and then those two are hashed.
         std::int64_t shown = 0;
         for (auto* node = w.messages.GetHead(); node; node = node->next)
             shown += node->element.IsActive() && !node->element.IsAnnouncement() ? 1 : 0;
         h.Add(shown);
         // A second pass is needed because the count has to go in before the first message. Its
         // condition must stay the same as the one above, or the count would no longer match what
         // follows it.
         for (auto* node = w.messages.GetHead(); node; node = node->next)
             if (node->element.IsActive() && !node->element.IsAnnouncement())
                 node->element.HashInto(h);
     }},
    // The boss with its turrets.
    {"boss", [](World& w, WorldHash& h) { w.boss.HashInto(h); }},
    {"boss projectiles", [](World& w, WorldHash& h) { AddChain(h, w.bossProjectiles); }},
    // The time sifter with its turrets and craters.
    {"time sifter", [](World& w, WorldHash& h) { w.timeSifter.HashInto(h); }},
    {"runway state", [](World& w, WorldHash& h) { w.runway.HashStateInto(h); }},
};
// Like the step count this follows the table, so HashInto takes in a new row without another
// change.
const int World::kHashRowCount = static_cast<int>(sizeof(kHashRows) / sizeof(kHashRows[0]));

// Everything here comes from the game's running state and the combat memory, none of it from the
// object lists, which have rows of their own.
void World::HashScoreInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(general.GetScore()));
    h.Add(static_cast<std::int64_t>(general.GetLives()));
    // The flags 0 to 19 are added one by one instead of as a total, so a world with only flag 3
    // set and one with only flag 4 set add different values.
    for (int i = 0; i < 20; ++i)
        h.Add(static_cast<std::int64_t>(general.IsExtraLifeFlagSet(i)));
    h.Add(static_cast<std::int64_t>(general.GetLevelTargetsDestroyed()));
    h.Add(static_cast<std::int64_t>(general.GetLevelShots()));
    h.Add(static_cast<std::int64_t>(general.GetLevelHits()));
    // The memory also holds the baseline for the statistics loop below. A statistic that stands at
    // 130 with a baseline of 100 adds 30, and so does one that went from 0 to 30 in a replay.
    const CombatMemory& memory = combatMemory;
    h.Add(static_cast<std::int64_t>(memory.LevelBonusGoodies(general.GetBonusGoodies())));
    // What the level added to the game's totals (a replay starts from other
    // totals).
    for (int i = 0; i < General::kStatisticCount; ++i)
        h.Add(static_cast<std::int64_t>(general.GetStatistics()[i] - memory.levelStatistics[static_cast<std::size_t>(i)]));
    memory.HashInto(h);
}

// Two hashes can be compared only if both were built from the same rows in the same order. Adding,
// removing or moving a row can change the result for an unchanged world, so a hash recorded before
// such an edit may no longer match.
void World::HashInto(WorldHash& h)
{
    for (int i = 0; i < kHashRowCount; ++i)
        kHashRows[i].add(*this, h);
}
