// The world's step: every kind's update in its fixed place in the update
// order.
#include "world/World.h"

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
