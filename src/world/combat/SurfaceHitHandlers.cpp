// The hit handlers of the bomb pass.
#include "world/combat/SurfaceHitHandlers.h"

#include "world/combat/CollisionChecks.h"
#include "world/World.h"
#include "game/GameTables.h"
#include "game/SoundNumbers.h"
#include "platform/TrigTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {
// Negative because the same value goes to AddScore, which lowers the score by it, and to the
// points message, which then shows the loss.
constexpr int kSailboatPenalty = -400;
// With a box size of 40 the outer two break-up points lie 28 units from the centre.
constexpr double kHullPointShare = 0.7; // of the box half-size, fore and aft

// The debris kind of a kind in its table; 0 for a kind outside it.
template <std::size_t N>
std::uint16_t DebrisOf(const std::array<std::int16_t, N>& table, std::int32_t kind)
{
    // The sign is tested first so that the cast to size_t only ever sees a kind of 0 or more. With
    // a table of 4 entries, kinds 0 to 3 reach the table, while -1 and 4 both give 0.
    if (kind < 0 || static_cast<std::size_t>(kind) >= N)
        return 0;
    return static_cast<std::uint16_t>(table[static_cast<std::size_t>(kind)]);
}

void PlaySound(World& world, int sound, double x, double y)
{
    world.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(world.mainSoundList), sound, x, y, 1);
}

// The burst both kinds of installation share when one goes up at (x, y).
void InstallationBurst(World& world, std::uint16_t debris, double x, double y)
{
    world.groundParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
    world.groundExplosions.SpawnExplosions(2, 10, x, y, 24.0, 24.0, 0.0, 0.5);
    world.debris.SpawnDebris(debris, 15, x, y, 0.0);
    world.groundParticles.SpawnParticles(6, 15, x, y, 0.0, 0.0, 0.1, 0.3);
    world.groundAuras.SpawnAura(0, x, y);
}

// The small hit on the ground at (x, y), without its sound.
void GroundHit(World& world, std::uint16_t debris, double x, double y)
{
    // The sound is left to the caller because the targets differ: an installation adds the hit
    // sound, a boat adds more particles and a splash.
    world.groundExplosions.SpawnExplosion(1, x, y, 0.0);
    world.debris.SpawnDebris(debris, 3, x, y, 0.0);
    world.groundParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
}

// A medium or large boat breaks up at its centre and fore and aft along its
// hull, each stage over all three points before the next.
void BoatBreakUp(World& world, const Boat& boat, std::uint16_t debris, bool large)
{
    const double bx = boat.GetBoatX();
    const double by = boat.GetBoatY();
    // Sine goes with x and cosine with y, so heading 0 points along +y. For a boat at (100, 100)
    // with heading 0 and box size 40, reach is 28 and the points are (100, 100), (100, 128) and
    // (100, 72).
    const double reach = kHullPointShare * boat.GetBoxSize();
    const double s = TrigTable::Sin(boat.GetHeading());
    const double c = TrigTable::Cos(boat.GetHeading());
    const double xs[3] = {bx, bx + reach * s, bx - reach * s};
    const double ys[3] = {by, by + reach * c, by - reach * c};
    // Three separate loops rather than one: merging them would interleave the explosion, debris
    // and particle spawners, so each would get different random draws and the break-up would look
    // different.
    for (int k = 0; k < 3; ++k) {
        if (large)
            world.groundExplosions.SpawnExplosions(2, 20, xs[k], ys[k], 48.0, 48.0, 0.0, 0.75);
        else
            world.groundExplosions.SpawnExplosions(2, 10, xs[k], ys[k], 24.0, 24.0, 0.0, 0.5);
    }
    for (int k = 0; k < 3; ++k)
        world.debris.SpawnDebris(debris, large ? 15 : 10, xs[k], ys[k], 0.0);
    for (int k = 0; k < 3; ++k)
        world.groundParticles.SpawnParticles(6, large ? 15 : 10, xs[k], ys[k], 0.0, 0.0, 0.1, 0.3);
}
} // namespace

void DamageLandInstallation(World& world, LandInstallation& site, double amount, double x, double y)
{
    General& general = world.general;
    // Counted before the damage is tried, so a bomb on a wreck that refuses it still counts as a
    // shot hit.
    general.AddShotsHit(1);
    const std::uint16_t debris = DebrisOf(LandInstallationDebrisKinds, site.GetKind());
    // A false result covers both a target that survived and one that refused the damage; only the
    // hit that destroys it goes on to the points, so a wreck cannot be scored twice.
    if (!site.TakeDamage(amount)) {
        GroundHit(world, debris, x, y);
        PlayHitSound(world, x, y);
        return;
    }
    // The burst and its sound belong at the installation's own position; the bomb's point (x, y)
    // serves only the small hit above.
    const double ix = site.GetX();
    const double iy = site.GetY();
    InstallationBurst(world, debris, ix, iy);
    // No points message is started for an installation, so the returned value is dropped; boats
    // and turrets pass it on to their message.
    general.AddPoints(210, 5);
    general.AddKill();
    PlayExplosionSound(world, ix, iy);
    general.AddLandInstallationBombed();
}

// Follows the same path as the land installation, with a higher award, its own counter and a
// splash added to the explosion.
void DamageSeaInstallation(World& world, SeaInstallation& site, double amount, double x, double y)
{
    General& general = world.general;
    general.AddShotsHit(1);
    const std::uint16_t debris = DebrisOf(SeaInstallationDebrisKinds, site.GetKind());
    // A destroying hit sets off the platform's own splash chain first.
    if (!site.TakeDamage(amount)) {
        GroundHit(world, debris, x, y);
        PlayHitSound(world, x, y);
        return;
    }
    const double ix = site.GetX();
    const double iy = site.GetY();
    InstallationBurst(world, debris, ix, iy);
    general.AddPoints(265, 10);
    general.AddKill();
    general.AddSeaInstallationBombed();
    PlayExplosionSound(world, ix, iy);
    // The splash is heard where the bomb fell, while the explosion before it is heard at the
    // platform's position.
    PlaySound(world, Sound::Splashdown, x, y);
}

void DamageBoat(World& world, Boat& boat, double amount, double x, double y)
{
    General& general = world.general;
    general.AddShotsHit(1);
    const std::int32_t kind = boat.GetKind();
    const std::uint16_t debris = DebrisOf(BoatDebrisKinds, kind);
    if (!boat.TakeDamage(amount)) {
        // A boat that survives, or is already sinking, gets the common small hit plus extra
        // particles and a splash in place of the hit sound.
        GroundHit(world, debris, x, y);
        world.groundParticles.SpawnParticles(5, 5, x, y, 0.0, 0.0, 0.0, 0.0);
        PlaySound(world, Sound::Splashdown, x, y);
        return;
    }
    // From here the effects are centred on the boat instead of the bomb's point; only the closing
    // splash sound goes back to (x, y).
    const double bx = boat.GetBoatX();
    const double by = boat.GetBoatY();
    world.groundParticles.SpawnParticles(4, 20, bx, by, 0.0, 0.0, 0.0, 0.0);
    if (kind == Boat::kSail) {
        // Unarmed: sinking one costs points and is no kill.
        world.groundExplosions.SpawnExplosions(2, 15, bx, by, 12.0, 12.0, 0.0, 0.25);
        world.debris.SpawnDebris(debris, 10, bx, by, 0.0);
        world.groundParticles.SpawnParticles(6, 10, bx, by, 0.0, 0.0, 0.1, 0.3);
        world.messages.StartTextMessage(MessageText::SailboatSunk, bx, by, boat.GetHeading());
        // AddScore takes the penalty directly, whereas the other boats earn their points through
        // AddPoints and show what that returns.
        general.AddScore(kSailboatPenalty);
        general.AddSailboatBombed();
        world.messages.StartPointsMessage(bx, by, kSailboatPenalty);
    } else {
        int points = 0;
        // Kind 2 breaks up as the large boat with 510 base points, kind 1 as the medium one with
        // 225. Any other kind that is not the sailboat takes the branch below with 105.
        if (kind == 1 || kind == 2) {
            BoatBreakUp(world, boat, debris, kind == 2);
            points = kind == 2 ? general.AddPoints(510, 15) : general.AddPoints(225, 10);
        } else {
            // A single burst at the centre, without the debris and the kind 6 particles that the
            // other sinkings spawn.
            world.groundExplosions.SpawnExplosions(2, 15, bx, by, 16.0, 16.0, 0.0, 0.25);
            points = general.AddPoints(105, 5);
        }
        // The message shows the value AddPoints returned, not the base figure passed in, so the
        // two need not be assumed equal.
        world.messages.StartPointsMessage(bx, by, points);
        general.AddKill();
        general.AddBoatBombed();
    }
    world.groundAuras.SpawnAura(0, bx, by);
    PlaySound(world, Sound::Splashdown, x, y);
}

void DamageTimeSifterTurret(World& world, std::int16_t i, double amount, double x, double y)
{
    General& general = world.general;
    TimeSifter& sifter = world.timeSifter;
    general.AddShotsHit(1);
    // The readers give 0 for an index outside 0..19 or an absent turret.
    const std::int32_t kind = sifter.GetTurretState(i);
    // Position and debris kind are taken before the damage, so the burst does not depend on what
    // the readers give once the turret is gone.
    const double tx = sifter.GetTurretX(i);
    const double ty = sifter.GetTurretY(i);
    const auto debris = static_cast<std::uint16_t>(sifter.GetTurretDebrisKind(i));
    if (!sifter.DamageTurret(i, amount)) {
        // The turrets and the hull use the air spawners, where the installations and boats use the
        // ground ones. A refused hit also ends here, already counted as a shot hit.
        world.airExplosions.SpawnExplosion(1, x, y, 0.0);
        world.debris.SpawnDebris(debris, 3, x, y, 0.0);
        world.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
        PlayHitSound(world, x, y);
        return;
    }
    if (kind == TimeSifterWeapon::LargeLauncher) {
        world.airParticles.SpawnParticles(4, 30, tx, ty, 0.0, 1.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 20, tx, ty, 48.0, 48.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 50, tx, ty, 48.0, 48.0, 0.0, 1.0);
        world.debris.SpawnDebris(debris, 25, tx, ty, 0.0);
        world.airParticles.SpawnParticles(6, 25, tx, ty, 0.0, 0.0, 0.2, 0.6);
        world.airAuras.SpawnAura(0, tx, ty);
        // The three kind 2 auras form a triangle around the turret: one 22 units along +y, the
        // other two 10 units the opposite way and 20 to either side.
        world.airAuras.SpawnAura(2, tx, ty + 22.0);
        world.airAuras.SpawnAura(2, tx - 20.0, ty - 10.0);
        world.airAuras.SpawnAura(2, tx + 20.0, ty - 10.0);
        // Only a large launcher shakes the view, for 0.8 s against the 3 s of the hull.
        world.playerShip.StartShake(0.8, 5.0);
    } else {
        world.airParticles.SpawnParticles(4, 20, tx, ty, 0.0, 0.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 5, tx, ty, 24.0, 24.0, 0.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 20, tx, ty, 24.0, 24.0, 0.0, 0.5);
        world.debris.SpawnDebris(debris, 15, tx, ty, 0.0);
        world.airParticles.SpawnParticles(6, 15, tx, ty, 0.0, 0.0, 0.1, 0.3);
        world.airAuras.SpawnAura(0, tx, ty);
    }
    const int points = general.AddPoints(5000, 0);
    world.messages.StartPointsMessage(tx, ty, points);
    PlayExplosionSound(world, x, y);
    PlayExplosionSound(world, x, y);
}

void DamageTimeSifter(World& world, double amount, double x, double y)
{
    General& general = world.general;
    TimeSifter& sifter = world.timeSifter;
    general.AddShotsHit(1);
    if (!sifter.TakeDamage(amount, x, y)) {
        // An undestroyed hull has two looks: open, it shows the larger burst with the explosion
        // sound; closed, the small hit. The state is asked after TakeDamage, so the effect follows
        // the hull as the hit left it.
        if (sifter.IsVulnerable()) {
            world.airExplosions.SpawnExplosion(2, x, y, 0.0);
            world.debris.SpawnDebris(0, 9, x, y, 0.0);
            world.airParticles.SpawnParticles(4, 25, x, y, 0.0, 0.0, 0.0, 0.0);
            PlayExplosionSound(world, x, y);
        } else {
            world.airExplosions.SpawnExplosion(1, x, y, 0.0);
            world.debris.SpawnDebris(0, 3, x, y, 0.0);
            world.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
            PlayHitSound(world, x, y);
        }
        return;
    }
    for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
        double kx = 0.0, ky = 0.0, r = 0.0, r2 = 0.0;
        // A hit point that cannot be read is skipped, and the rest of the hull still goes up.
        if (!sifter.GetHitPoint(k, kx, ky, r, r2))
            continue;
        const double size = 2.0 * r;
        world.airExplosions.SpawnExplosions(2, 10, kx, ky, size, size, 1.0, 0.0);
        world.airExplosions.SpawnExplosions(2, 30, kx, ky, size, size, 1.0, 5.0);
        world.airParticles.SpawnParticles(4, 30, kx, ky, 0.0, 0.0, 1.0, 5.0);
        world.debris.SpawnDebris(0, 10, kx, ky, 32.0);
        // Seven auras for each hit point: one at its centre, an inner triangle like that of a
        // large launcher, and an outer one turned over and twice as far out, at 44 units along -y
        // and at 40 to either side.
        world.airAuras.SpawnAura(2, kx, ky);
        world.airAuras.SpawnAura(2, kx, ky + 22.0);
        world.airAuras.SpawnAura(2, kx - 20.0, ky - 10.0);
        world.airAuras.SpawnAura(2, kx + 20.0, ky - 10.0);
        world.airAuras.SpawnAura(2, kx, ky - 44.0);
        world.airAuras.SpawnAura(2, kx - 40.0, ky + 20.0);
        world.airAuras.SpawnAura(2, kx + 40.0, ky + 20.0);
    }
    const int points = general.AddPoints(100000, 0);
    world.messages.StartPointsMessage(x, y, points);
    // The hull is no boss: a kill, but no boss counted.
    general.AddKill();
    const double ox = sifter.GetSifterX();
    const double oy = sifter.GetSifterY();
    // The four sounds sit on the corners of a 40 by 40 square around the hull's position, not the
    // bomb's point. With the hull at (100, 100), their coordinates are 80 and 120.
    PlayExplosionSound(world, ox - 20.0, oy + 20.0);
    PlayExplosionSound(world, ox - 20.0, oy - 20.0);
    PlayExplosionSound(world, ox + 20.0, oy + 20.0);
    PlayExplosionSound(world, ox + 20.0, oy - 20.0);
    world.playerShip.StartShake(3.0, 25.0);
}
