// The hit handlers of the collision passes.
#include "engine/HitHandlers.h"

#include "engine/CollisionChecks.h"
#include "engine/GameObjects.h"
#include "game/GameTables.h"
#include "game/SoundNumbers.h"
#include "platform/PlatformGlobals.h"

#include <cstdint>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kQuarterTurn = 1.570796327;
constexpr int kMissileShotDownPoints = 125;
constexpr std::int32_t kLargeAircraftKind = 4;

// The ship type indexes the table directly, so it must be a valid row.
std::uint16_t ShipDebris(const PlayerShip& ship)
{
    return static_cast<std::uint16_t>(PlayerShipTypes[ship.GetShipType()].debris);
}
} // namespace

// TakeDamage settles which way the hit goes: on true the ship is lost, and the loss effects
// replace the ordinary ones. They centre on the ship, while x and y, the point of the hit, place
// the sound and the ordinary effects.
void PlayerShipHit(GameObjects& o, double amount, double x, double y)
{
    PlayerShip& ship = o.playerShip;
    if (ship.TakeDamage(amount)) {
        const double sx = ship.GetX();
        const double sy = ship.GetY();
        // The spread follows the ship's size: an image width of 64 gives 96.
        const double spread = 1.5 * ship.GetImageWidth();
        o.parachute.Start();
        ship.StartShake(1.0, 6.0);
        o.airExplosions.SpawnExplosions(2, 50, sx, sy, spread, spread, 0.0, 1.0);
        o.airParticles.SpawnParticles(4, 50, sx, sy, 0.0, 0.0, 0.0, 0.0);
        o.debris.SpawnDebris(ShipDebris(ship), 30, sx, sy, 32.0);
        o.playerBullets.PowerDown();
        o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), Sound::ShipLost, x, y, 1);
        o.hudDisplay.Say(Speech::ShipLost, 1.0);
        return;
    }
    ship.StartShake(0.8, 4.0 * amount);
    o.airParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
    o.airExplosions.SpawnExplosion(1, x, y, 0.0);
    o.debris.SpawnDebris(ShipDebris(ship), 3, x, y, 32.0);
    // Read after the damage, and strictly below a quarter: with a maximum of 100, shields at 25
    // give no warning and 24 do. Each further hit below the mark asks for the warning again.
    if (ship.GetShields() < ship.GetMaxShields() / 4.0) {
        o.messages.StartTextMessage(MessageText::ShieldsCritical, x, y, ship.GetHeading() + kPi);
        o.hudDisplay.Say(Speech::LowShields, 0.0);
    }
}

// Every spawner draws from the shared sequence, so the order here is part of
// the game.
void PlayerShipCrash(GameObjects& o)
{
    // Ground particles, an aura and splashes take the place of the air explosions in
    // PlayerShipHit, and the sound is played without a position.
    PlayerShip& ship = o.playerShip;
    const double x = ship.GetX();
    const double y = ship.GetY();
    ship.StartShake(0.8, 5.0);
    o.groundParticles.SpawnParticles(5, 25, x, y, 0.0, 0.0, 0.0, 0.0);
    o.groundParticles.SpawnParticles(4, 25, x, y, 0.0, 0.0, 0.0, 0.0);
    const AircraftRecord& type = PlayerShipTypes[ship.GetShipType()];
    o.debris.SpawnDebris(static_cast<std::uint16_t>(type.debris), 30, x, y, 0.0);
    o.playerBullets.PowerDown();
    o.hudDisplay.Say(Speech::ShipLost, 1.0);
    o.groundAuras.SpawnAura(0, x, y);
    o.splashes.SpawnSplashes(25, x, y, 32.0, 32.0, 0.5, 1.5);
    o.mainSounds.PlaySound(o.mainSoundList, Sound::BigSplash, 1);
}

void AirMineRicochet(GameObjects& o, double x, double y)
{
    const double now = g_VideoTimer.GetCurrentTime();
    // Only the message waits for the interval; sparks and sound come with every ricochet. The time
    // is stored only when a message starts, so a stream of ricochets can't keep putting the next
    // one off.
    if (now > o.combatMemory.ricochetMessageTime + CombatMemory::kRicochetMessageInterval) {
        o.messages.StartTextMessage(MessageText::AirMineHit, x, y, o.playerShip.GetHeading() + kQuarterTurn);
        o.combatMemory.ricochetMessageTime = now;
    }
    o.airParticles.SpawnParticles(8, 10, x, y, 0.0, 0.0, 0.0, 0.0);
    o.airExplosions.SpawnExplosions(0, 3, x, y, 8.0, 8.0, 0.0, 0.0);
    PlayHitSound(o, x, y);
}

// (cx, cy) places the effects of a hit the plane survives, (tx, ty) those of its destruction. The
// shot counts as a hit either way; points, kill and aircraft counts follow only when DamagePlane
// returns true.
void DamageFormationAircraft(GameObjects& o, EnemyFormation& formation, std::int16_t m, double amount, double tx,
                             double ty, double cx, double cy)
{
    General& general = o.general;
    general.AddShotsHit(1);
    // Kind and debris are read before the damage, so the effects below don't depend on what
    // DamagePlane leaves of the plane.
    const std::int32_t kind = formation.GetPlaneKind(m);
    const auto debris = static_cast<std::uint16_t>(formation.GetPlaneDebrisKind(m));
    if (!formation.DamagePlane(m, amount)) {
        o.airExplosions.SpawnExplosion(0, cx, cy, 0.0);
        o.debris.SpawnDebris(debris, 3, cx, cy, 32.0);
        PlayHitSound(o, cx, cy);
        return;
    }
    if (kind == kLargeAircraftKind) {
        o.airParticles.SpawnParticles(4, 30, tx, ty, 0.0, 0.0, 0.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 25, tx, ty, 48.0, 48.0, 0.0, 0.3);
        o.debris.SpawnDebris(debris, 15, tx, ty, 32.0);
        o.airParticles.SpawnParticles(6, 30, tx, ty, 0.0, 0.0, 0.1, 0.3);
        general.AddPoints(220, 10);
    } else {
        o.airParticles.SpawnParticles(4, 15, tx, ty, 0.0, 0.0, 0.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 15, tx, ty, 24.0, 24.0, 0.0, 0.2);
        o.debris.SpawnDebris(debris, 10, tx, ty, 32.0);
        o.airParticles.SpawnParticles(6, 15, tx, ty, 0.0, 0.0, 0.1, 0.3);
        general.AddPoints(125, 5);
    }
    PlayExplosionSound(o, tx, ty);
    general.AddKill();
    general.AddAircraftDestroyed();
}

// The caller decides whether the mine breaks. A destroyed mine adds to its own count but, unlike
// an aircraft or a missile, brings no points and no shot hit here.
void AirMineHit(GameObjects& o, AirMine& mine, bool destroy, double x, double y)
{
    if (!destroy) {
        AirMineRicochet(o, x, y);
        return;
    }
    mine.Kill();
    o.general.AddAirMineDestroyed();
    o.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
    o.airParticles.SpawnParticles(8, 25, x, y, 0.0, 0.0, 0.0, 0.0);
    o.airExplosions.SpawnExplosions(2, 10, x, y, 12.0, 12.0, 0.0, 0.0);
    PlayExplosionSound(o, x, y);
}

// The missile itself is left untouched: this handler counts the hit, adds the score and starts the
// effects.
void EnemyMissileShotDown(GameObjects& o, EnemyMissile&, double x, double y)
{
    o.general.AddShotsHit(1);
    o.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
    o.airExplosions.SpawnExplosions(1, 3, x, y, 8.0, 8.0, 0.0, 0.0);
    o.general.AddScore(kMissileShotDownPoints);
    o.general.AddMissileDestroyed();
    PlayHitSound(o, x, y);
}
