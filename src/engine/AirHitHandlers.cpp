// The hit handlers of blimps, helicopters and the boss.
#include "engine/AirHitHandlers.h"

#include "engine/CollisionChecks.h"
#include "engine/GameObjects.h"
#include "game/GameTables.h"
#include "platform/WorldGeometry.h"

#include <cstddef>
#include <cstdint>

namespace {
// The height handed to every debris burst in these handlers.
constexpr double kAirAltitude = 32.0;
// The box is tested between the player's ship and the hit point, not the boss's own position.
constexpr double kBossFullDamageBox = 240.0;
constexpr double kBossFarFactor = 0.5;

// A kind outside the table yields debris 0 instead of reading past its ends; the two lookups below
// follow the same rule.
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

std::uint16_t BossDebris(const Boss& boss)
{
    const std::int32_t type = boss.GetDebrisKind();
    if (type < 0 || static_cast<std::size_t>(type) >= BossTypes.size())
        return 0;
    return static_cast<std::uint16_t>(BossTypes[static_cast<std::size_t>(type)].debris);
}
} // namespace

// TakeDamage decides the path: false means the blimp survives and gets a small burst at the hit
// point, true means this hit destroyed it and brings the large bursts, points and kill counts. The
// shot counts as a hit either way.
void DamageBlimp(GameObjects& o, Blimp& blimp, double amount, double cx, double cy)
{
    General& general = o.general;
    general.AddShotsHit(1);
    const std::uint16_t debris = BlimpDebris(blimp);
    if (!blimp.TakeDamage(amount)) {
        o.airExplosions.SpawnExplosion(0, cx, cy, 0.0);
        o.debris.SpawnDebris(debris, 3, cx, cy, kAirAltitude);
        PlayHitSound(o, cx, cy);
        return;
    }
    // The hit point and the centres of the second and third circles, each
    // burst in turn over all three.
    double xs[3] = {cx, cx, cx};
    double ys[3] = {cy, cy, cy};
    // Starts at 1 because the hit point stands in for circle 0.
    for (int k = 1; k < 3; ++k) {
        double r2 = 0.0;
        blimp.GetHitCircle(k, xs[k], ys[k], r2);
    }
    for (int k = 0; k < 3; ++k)
        o.airParticles.SpawnParticles(4, 10, xs[k], ys[k], 0.0, 0.0, 0.0, 0.0);
    for (int k = 0; k < 3; ++k)
        o.airExplosions.SpawnExplosions(2, 15, xs[k], ys[k], 16.0, 16.0, 0.0, 1.0);
    for (int k = 0; k < 3; ++k)
        o.debris.SpawnDebris(debris, 10, xs[k], ys[k], kAirAltitude);
    for (int k = 0; k < 3; ++k)
        o.airParticles.SpawnParticles(6, 10, xs[k], ys[k], 0.0, 0.0, 0.1, 0.3);
    // The message shows what AddPoints returns rather than the constants passed in.
    const int points = general.AddPoints(250, 10);
    o.messages.StartPointsMessage(cx, cy, points);
    general.AddKill();
    general.AddBlimpDestroyed();
    PlayExplosionSound(o, cx, cy);
}

// Follows the same two paths as DamageBlimp, but every burst is at the hit point and the size of
// the final one depends on the kind.
void DamageHelicopter(GameObjects& o, Helicopter& helicopter, double amount, double cx, double cy)
{
    General& general = o.general;
    general.AddShotsHit(1);
    const std::uint16_t debris = HelicopterDebris(helicopter);
    if (!helicopter.TakeDamage(amount)) {
        o.airExplosions.SpawnExplosion(0, cx, cy, 0.0);
        o.debris.SpawnDebris(debris, 3, cx, cy, kAirAltitude);
        PlayHitSound(o, cx, cy);
        return;
    }
    int points = 0;
    // Kinds below 2 get the smaller burst and 100, 5 for AddPoints; the others get more debris, a
    // wider spread and 205, 10.
    if (helicopter.GetKind() < 2) {
        o.debris.SpawnDebris(debris, 15, cx, cy, kAirAltitude);
        o.airExplosions.SpawnExplosions(2, 15, cx, cy, 12.0, 12.0, 0.0, 0.5);
        o.airParticles.SpawnParticles(6, 10, cx, cy, 0.0, 0.0, 0.1, 0.3);
        o.airParticles.SpawnParticles(4, 15, cx, cy, 0.0, 0.0, 0.0, 0.0);
        points = general.AddPoints(100, 5);
    } else {
        o.debris.SpawnDebris(debris, 25, cx, cy, kAirAltitude);
        o.airExplosions.SpawnExplosions(2, 20, cx, cy, 24.0, 24.0, 0.0, 1.0);
        o.airParticles.SpawnParticles(6, 20, cx, cy, 0.0, 0.0, 0.1, 0.3);
        o.airParticles.SpawnParticles(4, 30, cx, cy, 0.0, 0.0, 0.0, 0.0);
        points = general.AddPoints(205, 10);
    }
    o.messages.StartPointsMessage(cx, cy, points);
    general.AddKill();
    general.AddHelicopterDestroyed();
    PlayExplosionSound(o, cx, cy);
}

// A hit ends in one of three ways, tried in this order: the boss is destroyed, it loses a weapon,
// or it only shows a light hit. The damage is scaled first, so an amount of 10 counts as 5 when
// the hit point lies outside the box around the player's ship.
void DamageBoss(GameObjects& o, double amount, double cx, double cy)
{
    Boss& boss = o.boss;
    General& general = o.general;
    // Full damage only close to the aircraft: rams and shots from near by.
    const double factor =
        WorldGeometry::WithinWrappedBox(o.playerShip.GetX(), o.playerShip.GetY(), cx, cy, kBossFullDamageBox)
            ? 1.0
            : kBossFarFactor;
    general.AddShotsHit(1);
    const std::uint16_t debris = BossDebris(boss);
    if (boss.TakeDamage(factor * amount)) {
        // The final burst is repeated over the boss's hit circles, and those for which
        // GetHitCircle returns false are left out.
        for (std::int16_t k = 0; k < boss.GetHitCircleCount(); ++k) {
            double kx = 0.0, ky = 0.0, r = 0.0, r2 = 0.0;
            if (!boss.GetHitCircle(k, kx, ky, r, r2))
                continue;
            // The spread grows with the circle: r = 20 passes 40 for both extents. The aura
            // offsets below are fixed and do not scale.
            o.airExplosions.SpawnExplosions(2, 10, kx, ky, 2.0 * r, 2.0 * r, 0.0, 0.0);
            o.airExplosions.SpawnExplosions(2, 30, kx, ky, 2.0 * r, 2.0 * r, 0.0, 3.0);
            o.airParticles.SpawnParticles(4, 30, kx, ky, 0.0, 0.0, 0.0, 3.0);
            o.debris.SpawnDebris(debris, 10, kx, ky, kAirAltitude);
            o.airAuras.SpawnAura(0, kx, ky);
            // These three form a triangle around the circle's centre.
            o.airAuras.SpawnAura(2, kx, ky + 22.0);
            o.airAuras.SpawnAura(2, kx - 20.0, ky - 10.0);
            o.airAuras.SpawnAura(2, kx + 20.0, ky - 10.0);
        }
        const int points = general.AddPoints(2000, 500);
        o.messages.StartPointsMessage(cx, cy, points);
        general.AddKill();
        general.AddBossDestroyed();
        // The sounds come from the boss's own position, with the two explosions 5 to either side
        // of it, while the points message stays at the hit point.
        const double ox = boss.GetX();
        const double oy = boss.GetY();
        PlayExplosionSound(o, ox - 5.0, oy);
        PlayExplosionSound(o, ox + 5.0, oy);
        PlayImpactSound(o, ox, oy);
        o.playerShip.StartShake(0.8, 5.0);
        return;
    }
    // Reached only when the boss survived, so each such hit may also cost it a weapon. When this
    // returns false, the light hit effects below follow instead.
    if (boss.DestroyRandomWeapon()) {
        PlayExplosionSound(o, cx, cy);
        o.airExplosions.SpawnExplosion(2, cx, cy, 0.0);
        o.debris.SpawnDebris(debris, 15, cx, cy, kAirAltitude);
        o.airAuras.SpawnAura(0, cx, cy);
        return;
    }
    o.airExplosions.SpawnExplosion(1, cx, cy, 0.0);
    o.debris.SpawnDebris(debris, 2, cx, cy, kAirAltitude);
    PlayHitSound(o, cx, cy);
}
