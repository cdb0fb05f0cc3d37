// The hit handlers of the bomb pass.
#include "engine/SurfaceHitHandlers.h"

#include "engine/CollisionChecks.h"
#include "engine/GameObjects.h"
#include "game/GameTables.h"
#include "game/SoundNumbers.h"
#include "platform/TrigTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {
// Negative because it goes to AddScore as it stands, and the same number is shown in the points
// message over the sunken sailboat.
constexpr int kSailboatPenalty = -400;
// BoatBreakUp multiplies this by the box half-size: a half-size of 40 puts the outer two points 28
// units from the centre.
constexpr double kHullPointShare = 0.7; // of the box half-size, fore and aft

// The debris kind of a kind in its table; 0 for a kind outside it.
template <std::size_t N>
std::uint16_t DebrisOf(const std::array<std::int16_t, N>& table, std::int32_t kind)
{
    // The negative test has to come first. Cast to size_t, -1 becomes a huge number, so the order
    // also keeps the signed and unsigned comparison honest.
    if (kind < 0 || static_cast<std::size_t>(kind) >= N)
        return 0;
    return static_cast<std::uint16_t>(table[static_cast<std::size_t>(kind)]);
}

void PlaySound(GameObjects& o, int sound, double x, double y)
{
    o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), sound, x, y, 1);
}

// The burst both kinds of installation share when one goes up at (x, y).
void InstallationBurst(GameObjects& o, std::uint16_t debris, double x, double y)
{
    // The burst is laid out in layers around one point. The explosion and debris pools are hashed
    // in chain order by WorldHash, so reordering or adding spawns here can change the hash of a
    // replayed step.
    o.groundParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
    o.groundExplosions.SpawnExplosions(2, 10, x, y, 24.0, 24.0, 0.0, 0.5);
    o.debris.SpawnDebris(debris, 15, x, y, 0.0);
    o.groundParticles.SpawnParticles(6, 15, x, y, 0.0, 0.0, 0.1, 0.3);
    o.groundAuras.SpawnAura(0, x, y);
}

// The small hit on the ground at (x, y), without its sound.
void GroundHit(GameObjects& o, std::uint16_t debris, double x, double y)
{
    o.groundExplosions.SpawnExplosion(1, x, y, 0.0);
    o.debris.SpawnDebris(debris, 3, x, y, 0.0);
    o.groundParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
}

// A medium or large boat breaks up at its centre and fore and aft along its
// hull, each stage over all three points before the next.
void BoatBreakUp(GameObjects& o, const Boat& boat, std::uint16_t debris, bool large)
{
    const double bx = boat.GetBoatX();
    const double by = boat.GetBoatY();
    // Half of the line between the two outer break-up points. Staying below the full half-size
    // keeps both of them inside the boat's box.
    const double reach = kHullPointShare * boat.GetBoxSize();
    const double s = TrigTable::Sin(boat.GetHeading());
    const double c = TrigTable::Cos(boat.GetHeading());
    // Heading 0 points along y, which is why x takes the sine and y the cosine. With a half-size
    // of 40 and heading 0 the reach is 28 and the points are (bx, by), (bx, by + 28) and (bx, by -
    // 28).
    const double xs[3] = {bx, bx + reach * s, bx - reach * s};
    const double ys[3] = {by, by + reach * c, by - reach * c};
    for (int k = 0; k < 3; ++k) {
        if (large)
            o.groundExplosions.SpawnExplosions(2, 20, xs[k], ys[k], 48.0, 48.0, 0.0, 0.75);
        else
            o.groundExplosions.SpawnExplosions(2, 10, xs[k], ys[k], 24.0, 24.0, 0.0, 0.5);
    }
    for (int k = 0; k < 3; ++k)
        o.debris.SpawnDebris(debris, large ? 15 : 10, xs[k], ys[k], 0.0);
    for (int k = 0; k < 3; ++k)
        o.groundParticles.SpawnParticles(6, large ? 15 : 10, xs[k], ys[k], 0.0, 0.0, 0.1, 0.3);
}
} // namespace

// TakeDamage returns true only on the hit that destroys the site, and that splits the handler in
// two. A surviving site shows a small hit at the impact point (x, y); a destroyed one goes up at
// its own position and brings points, a kill and a bombed count.
void DamageLandInstallation(GameObjects& o, LandInstallation& site, double amount, double x, double y)
{
    General& general = o.general;
    // Counted before the outcome is known, so a hit that leaves the target standing still counts
    // as a hit.
    general.AddShotsHit(1);
    const std::uint16_t debris = DebrisOf(LandInstallationDebrisKinds, site.GetKind());
    if (!site.TakeDamage(amount)) {
        GroundHit(o, debris, x, y);
        PlayHitSound(o, x, y);
        return;
    }
    const double ix = site.GetX();
    const double iy = site.GetY();
    InstallationBurst(o, debris, ix, iy);
    general.AddPoints(210, 5);
    general.AddKill();
    PlayExplosionSound(o, ix, iy);
    general.AddLandInstallationBombed();
}

// Runs like DamageLandInstallation, with its own debris table, points and counter, and with a
// splash added to the destruction.
void DamageSeaInstallation(GameObjects& o, SeaInstallation& site, double amount, double x, double y)
{
    General& general = o.general;
    general.AddShotsHit(1);
    const std::uint16_t debris = DebrisOf(SeaInstallationDebrisKinds, site.GetKind());
    // A destroying hit sets off the platform's own splash chain first.
    if (!site.TakeDamage(amount)) {
        GroundHit(o, debris, x, y);
        PlayHitSound(o, x, y);
        return;
    }
    const double ix = site.GetX();
    const double iy = site.GetY();
    InstallationBurst(o, debris, ix, iy);
    general.AddPoints(265, 10);
    general.AddKill();
    general.AddSeaInstallationBombed();
    PlayExplosionSound(o, ix, iy);
    // The splash is heard at the impact point, while the burst and the explosion sound sit at the
    // platform's own position.
    PlaySound(o, Sound::Splashdown, x, y);
}

// Three outcomes: a surviving boat gets a ground hit plus a splash, a sunk sailboat costs points,
// and another sunk boat pays points by kind and counts as a kill. The closing aura and splash are
// shared by both kinds of sinking.
void DamageBoat(GameObjects& o, Boat& boat, double amount, double x, double y)
{
    General& general = o.general;
    general.AddShotsHit(1);
    const std::int32_t kind = boat.GetKind();
    const std::uint16_t debris = DebrisOf(BoatDebrisKinds, kind);
    if (!boat.TakeDamage(amount)) {
        GroundHit(o, debris, x, y);
        o.groundParticles.SpawnParticles(5, 5, x, y, 0.0, 0.0, 0.0, 0.0);
        PlaySound(o, Sound::Splashdown, x, y);
        return;
    }
    const double bx = boat.GetBoatX();
    const double by = boat.GetBoatY();
    o.groundParticles.SpawnParticles(4, 20, bx, by, 0.0, 0.0, 0.0, 0.0);
    if (kind == Boat::kSail) {
        // Unarmed: sinking one costs points and is no kill.
        o.groundExplosions.SpawnExplosions(2, 15, bx, by, 12.0, 12.0, 0.0, 0.25);
        o.debris.SpawnDebris(debris, 10, bx, by, 0.0);
        o.groundParticles.SpawnParticles(6, 10, bx, by, 0.0, 0.0, 0.1, 0.3);
        o.messages.StartTextMessage(MessageText::SailboatSunk, bx, by, boat.GetHeading());
        // AddScore takes the penalty as it is, so the message two lines below can show the
        // constant. The other branch shows what AddPoints returns instead.
        general.AddScore(kSailboatPenalty);
        general.AddSailboatBombed();
        o.messages.StartPointsMessage(bx, by, kSailboatPenalty);
    } else {
        int points = 0;
        // Kind 2 is the large boat and kind 1 the medium one; both break up at three points along
        // the hull. The remaining kinds get a single burst at the centre and the lowest points.
        if (kind == 1 || kind == 2) {
            BoatBreakUp(o, boat, debris, kind == 2);
            points = kind == 2 ? general.AddPoints(510, 15) : general.AddPoints(225, 10);
        } else {
            o.groundExplosions.SpawnExplosions(2, 15, bx, by, 16.0, 16.0, 0.0, 0.25);
            points = general.AddPoints(105, 5);
        }
        o.messages.StartPointsMessage(bx, by, points);
        general.AddKill();
        general.AddBoatBombed();
    }
    o.groundAuras.SpawnAura(0, bx, by);
    PlaySound(o, Sound::Splashdown, x, y);
}

void DamageTimeSifterTurret(GameObjects& o, std::int16_t i, double amount, double x, double y)
{
    General& general = o.general;
    TimeSifter& sifter = o.timeSifter;
    general.AddShotsHit(1);
    // The readers give 0 for an index outside 0..19 or an absent turret.
    const std::int32_t kind = sifter.GetTurretState(i);
    // Position, kind and debris are read before DamageTurret. The readers give 0 for an absent
    // turret, so reading them after a destroying hit could place the whole explosion at (0, 0).
    const double tx = sifter.GetTurretX(i);
    const double ty = sifter.GetTurretY(i);
    const auto debris = static_cast<std::uint16_t>(sifter.GetTurretDebrisKind(i));
    if (!sifter.DamageTurret(i, amount)) {
        o.airExplosions.SpawnExplosion(1, x, y, 0.0);
        o.debris.SpawnDebris(debris, 3, x, y, 0.0);
        o.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
        PlayHitSound(o, x, y);
        return;
    }
    // A large launcher gets the bigger burst, three extra auras in a triangle around it and a
    // shake of the player's ship. The points below are the same for both branches.
    if (kind == TimeSifterWeapon::LargeLauncher) {
        o.airParticles.SpawnParticles(4, 30, tx, ty, 0.0, 1.0, 0.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 20, tx, ty, 48.0, 48.0, 0.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 50, tx, ty, 48.0, 48.0, 0.0, 1.0);
        o.debris.SpawnDebris(debris, 25, tx, ty, 0.0);
        o.airParticles.SpawnParticles(6, 25, tx, ty, 0.0, 0.0, 0.2, 0.6);
        o.airAuras.SpawnAura(0, tx, ty);
        o.airAuras.SpawnAura(2, tx, ty + 22.0);
        o.airAuras.SpawnAura(2, tx - 20.0, ty - 10.0);
        o.airAuras.SpawnAura(2, tx + 20.0, ty - 10.0);
        o.playerShip.StartShake(0.8, 5.0);
    } else {
        o.airParticles.SpawnParticles(4, 20, tx, ty, 0.0, 0.0, 0.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 5, tx, ty, 24.0, 24.0, 0.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 20, tx, ty, 24.0, 24.0, 0.0, 0.5);
        o.debris.SpawnDebris(debris, 15, tx, ty, 0.0);
        o.airParticles.SpawnParticles(6, 15, tx, ty, 0.0, 0.0, 0.1, 0.3);
        o.airAuras.SpawnAura(0, tx, ty);
    }
    const int points = general.AddPoints(5000, 0);
    o.messages.StartPointsMessage(tx, ty, points);
    PlayExplosionSound(o, x, y);
    PlayExplosionSound(o, x, y);
}

// The hull's handler. While it holds, effects appear at the impact point; when it is destroyed,
// each of its hit points explodes, and the score message still appears where the last hit landed.
void DamageTimeSifter(GameObjects& o, double amount, double x, double y)
{
    General& general = o.general;
    TimeSifter& sifter = o.timeSifter;
    general.AddShotsHit(1);
    if (!sifter.TakeDamage(amount, x, y)) {
        // This only chooses between a large and a small effect, since TakeDamage has already dealt
        // with the hit itself.
        if (sifter.IsVulnerable()) {
            o.airExplosions.SpawnExplosion(2, x, y, 0.0);
            o.debris.SpawnDebris(0, 9, x, y, 0.0);
            o.airParticles.SpawnParticles(4, 25, x, y, 0.0, 0.0, 0.0, 0.0);
            PlayExplosionSound(o, x, y);
        } else {
            o.airExplosions.SpawnExplosion(1, x, y, 0.0);
            o.debris.SpawnDebris(0, 3, x, y, 0.0);
            o.airParticles.SpawnParticles(4, 15, x, y, 0.0, 0.0, 0.0, 0.0);
            PlayHitSound(o, x, y);
        }
        return;
    }
    for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
        double kx = 0.0, ky = 0.0, r = 0.0, r2 = 0.0;
        // A hit point that cannot be read is skipped, so the zeros set above never become an
        // explosion at the origin.
        if (!sifter.GetHitPoint(k, kx, ky, r, r2))
            continue;
        // The diameter of the hit circle, used as width and height of the spread: a radius of 99
        // gives a spread of 198 by 198.
        const double size = 2.0 * r;
        o.airExplosions.SpawnExplosions(2, 10, kx, ky, size, size, 1.0, 0.0);
        o.airExplosions.SpawnExplosions(2, 30, kx, ky, size, size, 1.0, 5.0);
        o.airParticles.SpawnParticles(4, 30, kx, ky, 0.0, 0.0, 1.0, 5.0);
        o.debris.SpawnDebris(0, 10, kx, ky, 32.0);
        // Seven auras: one in the centre, a small triangle around it, and a second triangle that
        // is the first one turned over and doubled, so (0, 22) becomes (0, -44).
        o.airAuras.SpawnAura(2, kx, ky);
        o.airAuras.SpawnAura(2, kx, ky + 22.0);
        o.airAuras.SpawnAura(2, kx - 20.0, ky - 10.0);
        o.airAuras.SpawnAura(2, kx + 20.0, ky - 10.0);
        o.airAuras.SpawnAura(2, kx, ky - 44.0);
        o.airAuras.SpawnAura(2, kx - 40.0, ky + 20.0);
        o.airAuras.SpawnAura(2, kx + 40.0, ky + 20.0);
    }
    const int points = general.AddPoints(100000, 0);
    o.messages.StartPointsMessage(x, y, points);
    // The hull is no boss: a kill, but no boss counted.
    general.AddKill();
    const double ox = sifter.GetSifterX();
    const double oy = sifter.GetSifterY();
    // Four explosions sound from the corners of a 40 unit square around the hull's centre, not
    // from the impact point.
    PlayExplosionSound(o, ox - 20.0, oy + 20.0);
    PlayExplosionSound(o, ox - 20.0, oy - 20.0);
    PlayExplosionSound(o, ox + 20.0, oy + 20.0);
    PlayExplosionSound(o, ox + 20.0, oy - 20.0);
    o.playerShip.StartShake(3.0, 25.0);
}
