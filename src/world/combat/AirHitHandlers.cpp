// The hit handlers of blimps, helicopters and the boss.
#include "world/combat/AirHitHandlers.h"

#include "world/combat/CollisionChecks.h"
#include "world/World.h"
#include "game/GameTables.h"
#include "platform/WorldGeometry.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr double kAirAltitude = 32.0;
constexpr double kBossFullDamageBox = 240.0;
constexpr double kBossFarFactor = 0.5;

// A kind outside the table gives debris 0 instead of reading past its end.
std::uint16_t BlimpDebris(const Blimp& blimp)
{
    const std::int32_t kind = blimp.GetKind();
    if (kind < 0 || static_cast<std::size_t>(kind) >= BlimpDebrisKinds.size())
        return 0;
    return static_cast<std::uint16_t>(BlimpDebrisKinds[static_cast<std::size_t>(kind)]);
}

std::uint16_t HelicopterDebris(const Helicopter& helicopter)
{
    const std::int32_t kind = helicopter.GetKind();
    if (kind < 0 || static_cast<std::size_t>(kind) >= HelicopterTypes.size())
        return 0;
    return static_cast<std::uint16_t>(HelicopterTypes[static_cast<std::size_t>(kind)].debris);
}

// The table is indexed by the boss's debris kind, with the same fallback to 0.
std::uint16_t BossDebris(const Boss& boss)
{
    const std::int32_t type = boss.GetDebrisKind();
    if (type < 0 || static_cast<std::size_t>(type) >= BossTypes.size())
        return 0;
    return static_cast<std::uint16_t>(BossTypes[static_cast<std::size_t>(type)].debris);
}
} // namespace

// TakeDamage decides between a hit, which ends early with small effects, and a kill. The callers
// pass only a blimp that is still flying. A ram comes through here too, so it also counts as a
// shot hit.
void DamageBlimp(World& world, Blimp& blimp, double amount, double cx, double cy)
{
    General& general = world.general;
    general.AddShotsHit(1);
    const std::uint16_t debris = BlimpDebris(blimp);
    if (!blimp.TakeDamage(amount)) {
        world.airExplosions.SpawnExplosion(0, cx, cy, 0.0);
        world.debris.SpawnDebris(debris, 3, cx, cy, kAirAltitude);
        PlayHitSound(world, cx, cy);
        return;
    }
    // The hit point and the centres of the second and third circles, each
    // burst in turn over all three.
    double xs[3] = {cx, cx, cx};
    // Entry 0 stays the hit point, and the loop fills only entries 1 and 2, so the first circle's
    // centre gets no burst of its own.
    double ys[3] = {cy, cy, cy};
    for (int k = 1; k < 3; ++k) {
        double r2 = 0.0;
        blimp.GetHitCircle(k, xs[k], ys[k], r2);
    }
    // One loop for each effect, not one for each point: merging them would change the order of the
    // draws from the shared sequence and with it the results that follow.
    for (int k = 0; k < 3; ++k)
        world.airParticles.SpawnParticles(4, 10, xs[k], ys[k], 0.0, 0.0, 0.0, 0.0);
    for (int k = 0; k < 3; ++k)
        world.airExplosions.SpawnExplosions(2, 15, xs[k], ys[k], 16.0, 16.0, 0.0, 1.0);
    for (int k = 0; k < 3; ++k)
        world.debris.SpawnDebris(debris, 10, xs[k], ys[k], kAirAltitude);
    for (int k = 0; k < 3; ++k)
        world.airParticles.SpawnParticles(6, 10, xs[k], ys[k], 0.0, 0.0, 0.1, 0.3);
    // The value returned goes into the message, so the player sees the points that were actually
    // added.
    const int points = general.AddPoints(250, 10);
    world.messages.StartPointsMessage(cx, cy, points);
    general.AddKill();
    general.AddBlimpDestroyed();
    PlayExplosionSound(world, cx, cy);
}

// Works like DamageBlimp but bursts around the hit point alone, as a helicopter is met as a single
// circle.
void DamageHelicopter(World& world, Helicopter& helicopter, double amount, double cx, double cy)
{
    General& general = world.general;
    general.AddShotsHit(1);
    const std::uint16_t debris = HelicopterDebris(helicopter);
    if (!helicopter.TakeDamage(amount)) {
        world.airExplosions.SpawnExplosion(0, cx, cy, 0.0);
        world.debris.SpawnDebris(debris, 3, cx, cy, kAirAltitude);
        PlayHitSound(world, cx, cy);
        return;
    }
    int points = 0;
    // Kinds 0 and 1 are the light ones. The branches differ in the order of their spawns as well
    // as in size, so they cannot be folded into one call list with other numbers.
    if (helicopter.GetKind() < 2) {
        world.debris.SpawnDebris(debris, 15, cx, cy, kAirAltitude);
        world.airExplosions.SpawnExplosions(2, 15, cx, cy, 12.0, 12.0, 0.0, 0.5);
        world.airParticles.SpawnParticles(6, 10, cx, cy, 0.0, 0.0, 0.1, 0.3);
        world.airParticles.SpawnParticles(4, 15, cx, cy, 0.0, 0.0, 0.0, 0.0);
        points = general.AddPoints(100, 5);
    } else {
        world.debris.SpawnDebris(debris, 25, cx, cy, kAirAltitude);
        world.airExplosions.SpawnExplosions(2, 20, cx, cy, 24.0, 24.0, 0.0, 1.0);
        world.airParticles.SpawnParticles(6, 20, cx, cy, 0.0, 0.0, 0.1, 0.3);
        world.airParticles.SpawnParticles(4, 30, cx, cy, 0.0, 0.0, 0.0, 0.0);
        points = general.AddPoints(205, 10);
    }
    world.messages.StartPointsMessage(cx, cy, points);
    general.AddKill();
    general.AddHelicopterDestroyed();
    PlayExplosionSound(world, cx, cy);
}

// Takes no target because the world holds a single boss. A hit ends in one of three ways: the boss
// is destroyed, it loses a turret, or it only shows a small hit.
void DamageBoss(World& world, double amount, double cx, double cy)
{
    Boss& boss = world.boss;
    General& general = world.general;
    // Full damage only close to the aircraft: rams and shots from near by.
    const double factor =
        WorldGeometry::WithinWrappedBox(world.playerShip.GetX(), world.playerShip.GetY(), cx, cy, kBossFullDamageBox)
            ? 1.0
            : kBossFarFactor;
    general.AddShotsHit(1);
    const std::uint16_t debris = BossDebris(boss);
    if (boss.TakeDamage(factor * amount)) {
        // Runs after the boss is destroyed, so it must still give its hit circles and position
        // then. A circle it does not give is skipped.
        for (std::int16_t k = 0; k < boss.GetHitCircleCount(); ++k) {
            double kx = 0.0, ky = 0.0, r = 0.0, r2 = 0.0;
            if (!boss.GetHitCircle(k, kx, ky, r, r2))
                continue;
            // The spread follows the size of the circle: a radius of 20 passes 40 both ways.
            world.airExplosions.SpawnExplosions(2, 10, kx, ky, 2.0 * r, 2.0 * r, 0.0, 0.0);
            world.airExplosions.SpawnExplosions(2, 30, kx, ky, 2.0 * r, 2.0 * r, 0.0, 3.0);
            world.airParticles.SpawnParticles(4, 30, kx, ky, 0.0, 0.0, 0.0, 3.0);
            world.debris.SpawnDebris(debris, 10, kx, ky, kAirAltitude);
            world.airAuras.SpawnAura(0, kx, ky);
            // These three auras form a triangle about 22 units around the circle's centre, where
            // the first one sits.
            world.airAuras.SpawnAura(2, kx, ky + 22.0);
            world.airAuras.SpawnAura(2, kx - 20.0, ky - 10.0);
            world.airAuras.SpawnAura(2, kx + 20.0, ky - 10.0);
        }
        const int points = general.AddPoints(2000, 500);
        world.messages.StartPointsMessage(cx, cy, points);
        general.AddKill();
        general.AddBossDestroyed();
        const double ox = boss.GetX();
        const double oy = boss.GetY();
        // Placed around the boss's centre, not the hit point. Each call picks its own sound, so
        // the two explosions may differ.
        PlayExplosionSound(world, ox - 5.0, oy);
        PlayExplosionSound(world, ox + 5.0, oy);
        PlayImpactSound(world, ox, oy);
        world.playerShip.StartShake(0.8, 5.0);
        // Leaves before DestroyRandomWeapon, so a destroyed boss does not lose a turret as well.
        return;
    }
    // The call both tries to take a turret and reports whether one went, so it must be made just
    // once a hit. When it succeeds, its larger burst replaces the plain hit effects below.
    if (boss.DestroyRandomWeapon()) {
        PlayExplosionSound(world, cx, cy);
        world.airExplosions.SpawnExplosion(2, cx, cy, 0.0);
        world.debris.SpawnDebris(debris, 15, cx, cy, kAirAltitude);
        world.airAuras.SpawnAura(0, cx, cy);
        return;
    }
    world.airExplosions.SpawnExplosion(1, cx, cy, 0.0);
    world.debris.SpawnDebris(debris, 2, cx, cy, kAirAltitude);
    PlayHitSound(world, cx, cy);
}
