// The hit handlers of the collision passes.
#include "world/combat/HitHandlers.h"

#include "world/combat/CollisionChecks.h"
#include "world/World.h"
#include "game/GameTables.h"
#include "game/SoundNumbers.h"

#include <cstdint>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kQuarterTurn = 1.570796327;
constexpr int kMissileShotDownPoints = 125;
// Planes of this kind get the larger explosion and the higher points in DamageFormationAircraft.
constexpr std::int32_t kLargeAircraftKind = 4;

std::uint16_t ShipDebris(const PlayerShip& ship)
{
    return static_cast<std::uint16_t>(PlayerShipTypes[ship.GetShipType()].debris);
}
} // namespace

// Applies damage to the aircraft and then plays one of two sets of effects. x and y are the point
// of the hit; the effects of a lost ship are centred on the ship instead, though its sound still
// comes from the hit point.
void PlayerShipHit(World& world, double amount, double x, double y)
{
    PlayerShip& ship = world.playerShip;
    // TakeDamage returning true is the loss of the ship. That branch returns, so the lighter hit
    // effects and the low shields warning are not added to it.
    if (ship.TakeDamage(amount)) {
        const double sx = ship.GetX();
        const double sy = ship.GetY();
        // The blasts scale with the picture: an image 64 wide gives a spread of 96.
        const double spread = 1.5 * ship.GetImageWidth();
        world.parachute.Start();
        ship.StartShake(1.0, 6.0);
        world.airExplosions.SpawnExplosions(2, 50, sx, sy, spread, spread, 0.0, 1.0);
        world.airParticles.SpawnParticles(4, 50, sx, sy, 0.0, 0.0, 0.0, 0.0);
        world.debris.SpawnDebris(ShipDebris(ship), 30, sx, sy, 32.0);
        world.playerBullets.PowerDown();
        world.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(world.mainSoundList), Sound::ShipLost, x, y, 1);
        world.speech.Say(Speech::ShipLost, 1.0);
        return;
    }
    // The shake grows with the damage, so an amount of 0.5 passes 2.0 and an amount of 1 passes
    // 4.0.
    ship.StartShake(0.8, 4.0 * amount);
    world.airParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
    world.airExplosions.SpawnExplosion(1, x, y, 0.0);
    world.debris.SpawnDebris(ShipDebris(ship), 3, x, y, 32.0);
    // Tested after the damage is applied, and strictly: with a maximum of 100, shields of 25 give
    // no warning and 24 do. Each surviving hit that leaves them below a quarter asks for the
    // warning again.
    if (ship.GetShields() < ship.GetMaxShields() / 4.0) {
        world.messages.StartTextMessage(MessageText::ShieldsCritical, x, y, ship.GetHeading() + kPi);
        world.speech.Say(Speech::LowShields, 0.0);
    }
}

// Every spawner draws from the shared sequence, so the order here is part of
// the game.
void PlayerShipCrash(World& world)
{
    // The effects of hitting the surface, using the ground spawners and debris at altitude 0 where
    // PlayerShipHit uses the air ones. It calls neither TakeDamage nor the parachute, so any
    // change to shields or lives has to come from elsewhere.
    PlayerShip& ship = world.playerShip;
    const double x = ship.GetX();
    const double y = ship.GetY();
    ship.StartShake(0.8, 5.0);
    world.groundParticles.SpawnParticles(5, 25, x, y, 0.0, 0.0, 0.0, 0.0);
    world.groundParticles.SpawnParticles(4, 25, x, y, 0.0, 0.0, 0.0, 0.0);
    const AircraftRecord& type = PlayerShipTypes[ship.GetShipType()];
    world.debris.SpawnDebris(static_cast<std::uint16_t>(type.debris), 30, x, y, 0.0);
    world.playerBullets.PowerDown();
    world.speech.Say(Speech::ShipLost, 1.0);
    world.groundAuras.SpawnAura(0, x, y);
    world.splashes.SpawnSplashes(25, x, y, 32.0, 32.0, 0.5, 1.5);
    world.mainSounds.PlaySound(world.mainSoundList, Sound::BigSplash, 1);
}

void AirMineRicochet(World& world, double x, double y)
{
    const double now = world.timer.GetCurrentTime();
    // Limits only the text; particles, explosions and sound follow every ricochet. After a message
    // at 10.0, a hit at 10.2 shows none and one at 10.6 does. As the remembered time starts at
    // 0.0, the first half second of a level shows none either.
    if (now > world.combatMemory.ricochetMessageTime + CombatMemory::kRicochetMessageInterval) {
        world.messages.StartTextMessage(MessageText::AirMineHit, x, y, world.playerShip.GetHeading() + kQuarterTurn);
        // Stored only when a message is shown. Storing it on every ricochet would let steady fire
        // keep pushing the time forward and hold the message back indefinitely.
        world.combatMemory.ricochetMessageTime = now;
    }
    world.airParticles.SpawnParticles(8, 10, x, y, 0.0, 0.0, 0.0, 0.0);
    world.airExplosions.SpawnExplosions(0, 3, x, y, 8.0, 8.0, 0.0, 0.0);
    PlayHitSound(world, x, y);
}

// Damages member m and rewards the player if it is destroyed. The effects of a surviving plane
// appear at (cx, cy), those of a destroyed one at (tx, ty). The shot counts as a hit in both
// cases, while points and kills need the plane destroyed.
void DamageFormationAircraft(World& world, EnemyFormation& formation, std::int16_t m, double amount, double tx,
                             double ty, double cx, double cy)
{
    General& general = world.general;
    general.AddShotsHit(1);
    // Kind and debris are read before DamagePlane, so the effects do not rely on what a destroyed
    // member still reports.
    const std::int32_t kind = formation.GetPlaneKind(m);
    const auto debris = static_cast<std::uint16_t>(formation.GetPlaneDebrisKind(m));
    if (!formation.DamagePlane(m, amount)) {
        world.airExplosions.SpawnExplosion(0, cx, cy, 0.0);
        world.debris.SpawnDebris(debris, 3, cx, cy, 32.0);
        PlayHitSound(world, cx, cy);
        return;
    }
    // The large kind roughly doubles the particles, widens the blast from 24 to 48 and raises the
    // AddPoints arguments from 125 and 5 to 220 and 10.
    if (kind == kLargeAircraftKind) {
        world.airParticles.SpawnParticles(4, 30, tx, ty, 0.0, 0.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 25, tx, ty, 48.0, 48.0, 0.0, 0.3);
        world.debris.SpawnDebris(debris, 15, tx, ty, 32.0);
        world.airParticles.SpawnParticles(6, 30, tx, ty, 0.0, 0.0, 0.1, 0.3);
        general.AddPoints(220, 10);
    } else {
        world.airParticles.SpawnParticles(4, 15, tx, ty, 0.0, 0.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 15, tx, ty, 24.0, 24.0, 0.0, 0.2);
        world.debris.SpawnDebris(debris, 10, tx, ty, 32.0);
        world.airParticles.SpawnParticles(6, 15, tx, ty, 0.0, 0.0, 0.1, 0.3);
        general.AddPoints(125, 5);
    }
    PlayExplosionSound(world, tx, ty);
    // Reached only for a destroyed plane, since a surviving one has returned above.
    general.AddKill();
    general.AddAircraftDestroyed();
}

// The caller decides through destroy whether the weapon can break the mine. When it cannot, the
// mine is left untouched, nothing is counted and only the ricochet is played.
void AirMineHit(World& world, AirMine& mine, bool destroy, double x, double y)
{
    if (!destroy) {
        AirMineRicochet(world, x, y);
        return;
    }
    mine.Kill();
    world.general.AddAirMineDestroyed();
    world.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
    world.airParticles.SpawnParticles(8, 25, x, y, 0.0, 0.0, 0.0, 0.0);
    world.airExplosions.SpawnExplosions(2, 10, x, y, 12.0, 12.0, 0.0, 0.0);
    PlayExplosionSound(world, x, y);
}

// Gives the effects, the score and the counts for a missile shot down. The missile object itself
// is not changed here, so ending its flight is up to the caller.
void EnemyMissileShotDown(World& world, EnemyMissile&, double x, double y)
{
    world.general.AddShotsHit(1);
    world.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
    world.airExplosions.SpawnExplosions(1, 3, x, y, 8.0, 8.0, 0.0, 0.0);
    // A flat 125 through AddScore, unlike formation planes, which go through AddPoints.
    world.general.AddScore(kMissileShotDownPoints);
    world.general.AddMissileDestroyed();
    PlayHitSound(world, x, y);
}
