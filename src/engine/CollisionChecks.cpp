// The four collision passes of a game step and what they share.
#include "engine/CollisionChecks.h"

#include "engine/AirHitHandlers.h"
#include "engine/GameObjects.h"
#include "engine/GoodyPickup.h"
#include "engine/HitHandlers.h"
#include "engine/SurfaceHitHandlers.h"
#include "game/SoundNumbers.h"
#include "world/scenery/IslandList.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.141592654;
constexpr double kTurn = 6.283185307;
constexpr double kGoodyShotRadiusSquared = 192.0;
constexpr double kMineRicochetRadiusSquared = 128.0;
constexpr double kMineMissileRadiusSquared = 128.0;
constexpr double kEnemyMissileShotRadiusSquared = 64.0;
constexpr double kMineRamRadiusSquared = 324.0;
constexpr double kShipContactRadiusSquared = 196.0;
constexpr std::uint16_t kMaxMembers = 9;
constexpr double kSplashFramesPerSecond = 24.0;
constexpr double kGoodyPickupRadiusSquared = 388.0;
constexpr double kBombSiteRadiusSquared = 576.0;
constexpr double kHullRadiusSquared = 73728.0;
constexpr double kBossPreTestRadiusSquared = 16384.0;
constexpr int kBlimpCircles = 3;

// The goody of an entry while it can still be shot or taken; null otherwise.
Goody* LiveGoody(GameObjects& o, std::uint16_t b)
{
    if (b >= o.goodies.GetNumberAllocated())
        return nullptr;
    Goody* goody = o.goodies.GetAllocatedObject(b);
    if (!goody || !goody->IsActive() || goody->IsTaken())
        return nullptr;
    return goody;
}

// The formation of an aircraft entry and its member's position while the
// member flies and can be hit; null otherwise.
EnemyFormation* LivePlane(GameObjects& o, const CollisionEntry& e, double& x, double& y)
{
    if (e.a >= o.enemyFormations.GetNumberObjects() || e.b >= kMaxMembers)
        return nullptr;
    EnemyFormation* formation = o.enemyFormations.GetAllocatedObject(e.a);
    if (!formation || !formation->IsActive() || static_cast<std::int16_t>(e.b) >= formation->GetPlaneCount())
        return nullptr;
    if (!formation->GetPlanePosition(static_cast<std::int16_t>(e.b), x, y))
        return nullptr;
    return formation;
}

// A bullet or missile at P moving at V with damage D against the aircraft of
// an entry: true when the contact held (the weapon is used up).
bool WeaponMeetsPlane(GameObjects& o, const CollisionEntry& e, double px, double py, double vx, double vy,
                      double damage)
{
    double tx = 0.0, ty = 0.0, d2 = 0.0;
    EnemyFormation* formation = LivePlane(o, e, tx, ty);
    if (!formation)
        return false;
    const auto m = static_cast<std::int16_t>(e.b);
    const double r2 = formation->GetPlaneHitRadiusSquared(m);
    if (!InContact(px, py, tx, ty, formation->GetPlaneBoxSize(m), r2, d2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, tx, ty, px, py, vx, vy, r2, cx, cy);
    if (amount > 0.0)
        DamageFormationAircraft(o, *formation, m, amount, tx, ty, cx, cy);
    return true;
}

// The ram of formation member e.b: at most once per 0.5 s for the same
// member; both sides share the fall-off across 196 around the member.
void ShipRamsPlane(GameObjects& o, const CollisionEntry& e, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = o.combatMemory;
    const double now = g_VideoTimer.GetCurrentTime();
    if (memory.formationIndex == e.a && memory.memberIndex == e.b &&
        now < memory.formationRamTime + CombatMemory::kRamInterval)
        return;
    double tx = 0.0, ty = 0.0, d2 = 0.0;
    EnemyFormation* formation = LivePlane(o, e, tx, ty);
    if (!formation)
        return;
    const auto m = static_cast<std::int16_t>(e.b);
    if (!InContact(sx, sy, tx, ty, formation->GetPlaneBoxSize(m),
                   formation->GetPlaneHitRadiusSquared(m) + kShipContactRadiusSquared, d2))
        return;
    memory.formationIndex = e.a;
    memory.memberIndex = e.b;
    memory.formationRamTime = now;
    double cx = 0.0, cy = 0.0;
    // The share of a full ram: 1 - sqrt(q / 196), 0 without a path.
    const double share = PathDamage(1.0, tx, ty, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    const double toShip = formation->GetPlaneRamDamageToShip(m) * share;
    if (!(toShip > 0.0))
        return;
    PlayerShipHit(o, toShip, cx, cy);
    DamageFormationAircraft(o, *formation, m, formation->GetPlaneRamDamageToPlane(m) * share, tx, ty, cx, cy);
}

AirMine* LiveMine(GameObjects& o, std::uint16_t b)
{
    if (b >= o.airMines.GetNumberAllocated())
        return nullptr;
    AirMine* mine = o.airMines.GetAllocatedObject(b);
    if (!mine || !mine->IsActive() || mine->GetState() != 0)
        return nullptr;
    return mine;
}

// An enemy missile still in play (for the bullets: and not yet exploding at
// the end of its life).
EnemyMissile* LiveEnemyMissile(GameObjects& o, std::uint16_t b, bool notExploding, double& x, double& y)
{
    if (b >= o.enemyMissiles.GetNumberAllocated())
        return nullptr;
    EnemyMissile* missile = o.enemyMissiles.GetAllocatedObject(b);
    if (!missile || !missile->IsActive() || (notExploding && missile->IsExploding() != 0))
        return nullptr;
    if (!o.enemyMissiles.GetMissilePosition(b, x, y))
        return nullptr;
    return missile;
}

// An enemy or boss bullet against the aircraft at S moving at U: killed and
// the hit passed on when its path comes close enough to deal damage.
void ShipMeetsBullet(GameObjects& o, EnemyBulletList& list, std::uint16_t b, double sx, double sy, double ux,
                     double uy)
{
    if (b >= list.GetNumberAllocated())
        return;
    const EnemyBullet* bullet = list.GetAllocatedObject(b);
    double bx = 0.0, by = 0.0, d2 = 0.0;
    if (!bullet || !bullet->IsActive() || !list.GetBulletPosition(b, bx, by))
        return;
    if (!InContact(sx, sy, bx, by, o.playerShip.GetHalfWidth(), list.GetBulletRadiusSquared(b) + kShipContactRadiusSquared,
                   d2))
        return;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(list.GetBulletDamage(b), bx, by, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    if (amount > 0.0) {
        list.KillBullet(b);
        PlayerShipHit(o, amount, cx, cy);
    }
}

// The blimp of an entry while it flies; null otherwise.
Blimp* LiveBlimp(GameObjects& o, std::uint16_t b)
{
    if (b >= o.blimps.GetNumberAllocated())
        return nullptr;
    Blimp* blimp = o.blimps.GetAllocatedObject(b);
    if (!blimp || !blimp->IsActive() || blimp->GetState() != Blimp::Flying)
        return nullptr;
    return blimp;
}

// The helicopter of an entry while it flies; null otherwise.
Helicopter* LiveHelicopter(GameObjects& o, std::uint16_t b)
{
    if (b >= o.helicopters.GetNumberAllocated())
        return nullptr;
    Helicopter* helicopter = o.helicopters.GetAllocatedObject(b);
    if (!helicopter || !helicopter->IsActive() || helicopter->GetState() != Helicopter::Flying)
        return nullptr;
    return helicopter;
}

// The boss while it is alive and in play; null otherwise.
Boss* LiveBoss(GameObjects& o)
{
    Boss& boss = o.boss;
    if (!boss.IsActive() || boss.GetState() != Boss::Alive)
        return nullptr;
    return &boss;
}

// P inside the blimp's box and within one of its three circles, tested in
// order: the first that holds gives its centre and radius squared.
bool BlimpCircleHit(const Blimp& blimp, double px, double py, double& kx, double& ky, double& r2)
{
    if (!WorldGeometry::WithinWrappedBox(px, py, blimp.GetX(), blimp.GetY(), blimp.GetBoxSize()))
        return false;
    for (int k = 0; k < kBlimpCircles; ++k) {
        if (!blimp.GetHitCircle(k, kx, ky, r2))
            continue;
        if (WorldGeometry::WrappedDistanceSquared(px, py, kx, ky) <= r2)
            return true;
    }
    return false;
}

// P inside the boss's box and its 16384 pre-test, then within one of its
// hit circles in order: the first that holds gives its centre and P's
// squared distance d2 to it.
bool BossCircleHit(const Boss& boss, double px, double py, double& kx, double& ky, double& d2)
{
    double centreD2 = 0.0;
    if (!InContact(px, py, boss.GetX(), boss.GetY(), boss.GetBoxSize(), kBossPreTestRadiusSquared, centreD2))
        return false;
    for (std::int16_t k = 0; k < boss.GetHitCircleCount(); ++k) {
        double r = 0.0, r2 = 0.0;
        if (!boss.GetHitCircle(k, kx, ky, r, r2))
            continue;
        d2 = WorldGeometry::WrappedDistanceSquared(px, py, kx, ky);
        if (d2 <= r2)
            return true;
    }
    return false;
}

// A bullet or missile at P moving at V with damage D against the blimp of
// an entry: true when a circle was touched; dealt tells whether any damage
// went to the blimp.
bool WeaponMeetsBlimp(GameObjects& o, std::uint16_t b, double px, double py, double vx, double vy, double damage,
                      bool& dealt)
{
    dealt = false;
    Blimp* blimp = LiveBlimp(o, b);
    double kx = 0.0, ky = 0.0, r2 = 0.0;
    if (!blimp || !BlimpCircleHit(*blimp, px, py, kx, ky, r2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, kx, ky, px, py, vx, vy, r2, cx, cy);
    if (amount > 0.0) {
        DamageBlimp(o, *blimp, amount, cx, cy);
        dealt = true;
    }
    return true;
}

// The same against a helicopter: true when the contact held.
bool WeaponMeetsHelicopter(GameObjects& o, std::uint16_t b, double px, double py, double vx, double vy,
                           double damage)
{
    Helicopter* helicopter = LiveHelicopter(o, b);
    if (!helicopter)
        return false;
    const double tx = helicopter->GetX();
    const double ty = helicopter->GetY();
    const double r2 = helicopter->GetHitRadiusSquared();
    double d2 = 0.0;
    if (!InContact(px, py, tx, ty, helicopter->GetBoxSize(), r2, d2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, tx, ty, px, py, vx, vy, r2, cx, cy);
    if (amount > 0.0)
        DamageHelicopter(o, *helicopter, amount, cx, cy);
    return true;
}

// The same against the boss: true when a hit circle was touched. The fall-off
// runs across the weapon's own squared distance to that circle's centre, so
// a weapon right on the centre deals nothing.
bool WeaponMeetsBoss(GameObjects& o, double px, double py, double vx, double vy, double damage)
{
    Boss* boss = LiveBoss(o);
    double kx = 0.0, ky = 0.0, d2 = 0.0;
    if (!boss || !BossCircleHit(*boss, px, py, kx, ky, d2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, kx, ky, px, py, vx, vy, d2, cx, cy);
    if (amount > 0.0)
        DamageBoss(o, amount, cx, cy);
    return true;
}

// The rams of a blimp, a helicopter and the boss: each at most once per
// 0.5 s (blimps and helicopters per index, the boss at all); the memory
// moves on contact whatever the ram deals. Both sides share the fall-off
// across 196 around the centre met.
void ShipRamsBlimp(GameObjects& o, std::uint16_t b, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = o.combatMemory;
    const double now = g_VideoTimer.GetCurrentTime();
    if (memory.blimpIndex == static_cast<std::int32_t>(b) && now < memory.blimpRamTime + CombatMemory::kRamInterval)
        return;
    Blimp* blimp = LiveBlimp(o, b);
    double kx = 0.0, ky = 0.0, r2 = 0.0;
    if (!blimp || !BlimpCircleHit(*blimp, sx, sy, kx, ky, r2))
        return;
    memory.blimpIndex = b;
    memory.blimpRamTime = now;
    double cx = 0.0, cy = 0.0;
    const double share = PathDamage(1.0, kx, ky, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    const double toShip = blimp->GetRamDamageToShip() * share;
    if (!(toShip > 0.0))
        return;
    PlayerShipHit(o, toShip, cx, cy);
    DamageBlimp(o, *blimp, blimp->GetRamDamageToBlimp() * share, cx, cy);
}

void ShipRamsHelicopter(GameObjects& o, std::uint16_t b, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = o.combatMemory;
    const double now = g_VideoTimer.GetCurrentTime();
    if (memory.helicopterIndex == static_cast<std::int32_t>(b) &&
        now < memory.helicopterRamTime + CombatMemory::kRamInterval)
        return;
    Helicopter* helicopter = LiveHelicopter(o, b);
    if (!helicopter)
        return;
    const double tx = helicopter->GetX();
    const double ty = helicopter->GetY();
    double d2 = 0.0;
    if (!InContact(sx, sy, tx, ty, helicopter->GetBoxSize(), helicopter->GetHitRadiusSquared(), d2))
        return;
    memory.helicopterIndex = b;
    memory.helicopterRamTime = now;
    double cx = 0.0, cy = 0.0;
    const double share = PathDamage(1.0, tx, ty, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    const double toShip = helicopter->GetRamDamageToShip() * share;
    if (!(toShip > 0.0))
        return;
    PlayerShipHit(o, toShip, cx, cy);
    DamageHelicopter(o, *helicopter, helicopter->GetRamDamageToHelicopter() * share, cx, cy);
}

void ShipRamsBoss(GameObjects& o, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = o.combatMemory;
    const double now = g_VideoTimer.GetCurrentTime();
    if (now < memory.bossRamTime + CombatMemory::kRamInterval)
        return;
    Boss* boss = LiveBoss(o);
    double kx = 0.0, ky = 0.0, d2 = 0.0;
    if (!boss || !BossCircleHit(*boss, sx, sy, kx, ky, d2))
        return;
    memory.bossRamTime = now;
    double cx = 0.0, cy = 0.0;
    const double share = PathDamage(1.0, kx, ky, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    const double toShip = boss->GetRamDamageToShip() * share;
    if (!(toShip > 0.0))
        return;
    PlayerShipHit(o, toShip, cx, cy);
    DamageBoss(o, boss->GetRamDamageToBoss() * share, cx, cy);
}

// A boss projectile against the aircraft at S moving at U: killed and the
// hit passed on when its path comes close enough to deal damage.
void ShipMeetsProjectile(GameObjects& o, std::uint16_t b, double sx, double sy, double ux, double uy)
{
    BossProjectileList& list = o.bossProjectiles;
    if (b >= list.GetCapacity())
        return;
    const BossProjectile* projectile = list.GetAllocatedObject(b);
    double bx = 0.0, by = 0.0, d2 = 0.0;
    if (!projectile || !projectile->IsActive() || !list.GetProjectilePosition(b, bx, by))
        return;
    if (!InContact(sx, sy, bx, by, o.playerShip.GetHalfWidth(),
                   list.GetProjectileRadiusSquared(b) + kShipContactRadiusSquared, d2))
        return;
    double cx = 0.0, cy = 0.0;
    const double amount =
        PathDamage(list.GetProjectileDamage(b), bx, by, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    if (amount > 0.0) {
        list.KillProjectile(b);
        PlayerShipHit(o, amount, cx, cy);
    }
}

void PlayPicked(GameObjects& o, int first, std::uint32_t count, double x, double y, int priority)
{
    const std::uint32_t value = g_Random.NextOwn();
    const int sound = first + static_cast<int>(value % count);
    o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), sound, x, y, priority);
}

// One bullet against the entries of its cell, until it is used up.
void WalkBullet(GameObjects& o, Bullet& bullet)
{
    const double px = bullet.GetX();
    const double py = bullet.GetY();
    const double damage = bullet.GetDamage();
    double vx = bullet.GetVelocityX();
    double vy = bullet.GetVelocityY();
    const auto column = static_cast<std::uint16_t>(bullet.GetCellX());
    const auto row = static_cast<std::uint16_t>(bullet.GetCellY());
    if (o.collisions.GetCellCount(column, row) == 0)
        return;
    for (const CollisionEntry* e = o.collisions.GetCellHead(column, row); e && bullet.IsActive(); e = e->next) {
        double d2 = 0.0;
        switch (e->kind) {
        case CollisionEnemyPlane:
            if (WeaponMeetsPlane(o, *e, px, py, vx, vy, damage))
                bullet.Deactivate();
            break;
        case CollisionGoody: {
            if (o.general.IsGoodyProtected())
                break;
            Goody* goody = LiveGoody(o, e->b);
            if (!goody)
                break;
            if (!InContact(px, py, goody->GetX(), goody->GetY(), goody->GetBoxSize(), kGoodyShotRadiusSquared, d2))
                break;
            GoodyShot(o, *goody, goody->GetX(), goody->GetY());
            bullet.Deactivate();
            break;
        }
        case CollisionBlimp: {
            // Any circle touched uses the bullet up, damage or none.
            bool dealt = false;
            if (WeaponMeetsBlimp(o, e->b, px, py, vx, vy, damage, dealt))
                bullet.Deactivate();
            break;
        }
        case CollisionAirMine: {
            AirMine* mine = LiveMine(o, e->b);
            if (!mine)
                break;
            const double mx = mine->GetX();
            const double my = mine->GetY();
            if (!InContact(px, py, mx, my, mine->GetBoxSize(), kMineRicochetRadiusSquared, d2))
                break;
            if (RicochetBullet(bullet, px, py, vx, vy, mx, my))
                AirMineHit(o, *mine, false, mx, my);
            break;
        }
        case CollisionEnemyMissile: {
            double ex = 0.0, ey = 0.0;
            EnemyMissile* missile = LiveEnemyMissile(o, e->b, true, ex, ey);
            if (!missile || !InContact(px, py, ex, ey, missile->GetBoxSize(), kEnemyMissileShotRadiusSquared, d2))
                break;
            EnemyMissileShotDown(o, *missile, ex, ey);
            missile->Kill();
            break;
        }
        case CollisionHelicopter:
            if (WeaponMeetsHelicopter(o, e->b, px, py, vx, vy, damage))
                bullet.Deactivate();
            break;
        case CollisionBoss:
            if (WeaponMeetsBoss(o, px, py, vx, vy, damage))
                bullet.Deactivate();
            break;
        default:
            break;
        }
    }
}

// One missile against the entries of its cell, until it is used up.
void WalkMissile(GameObjects& o, Missile& missile)
{
    const double px = missile.GetX();
    const double py = missile.GetY();
    const double damage = missile.GetDamage();
    const double vx = missile.GetVelocityX();
    const double vy = missile.GetVelocityY();
    const auto column = static_cast<std::uint16_t>(missile.GetCellX());
    const auto row = static_cast<std::uint16_t>(missile.GetCellY());
    if (o.collisions.GetCellCount(column, row) == 0)
        return;
    for (const CollisionEntry* e = o.collisions.GetCellHead(column, row); e && missile.IsActive(); e = e->next) {
        double d2 = 0.0;
        switch (e->kind) {
        case CollisionEnemyPlane:
            if (WeaponMeetsPlane(o, *e, px, py, vx, vy, damage))
                missile.Deactivate();
            break;
        case CollisionBlimp: {
            // A missile is used up on a blimp only by a hit that hurt it.
            bool dealt = false;
            if (WeaponMeetsBlimp(o, e->b, px, py, vx, vy, damage, dealt) && dealt)
                missile.Deactivate();
            break;
        }
        case CollisionAirMine: {
            AirMine* mine = LiveMine(o, e->b);
            if (!mine)
                break;
            const double mx = mine->GetX();
            const double my = mine->GetY();
            if (!InContact(px, py, mx, my, mine->GetBoxSize(), kMineMissileRadiusSquared, d2))
                break;
            AirMineHit(o, *mine, true, mx, my);
            missile.Deactivate();
            break;
        }
        case CollisionHelicopter:
            if (WeaponMeetsHelicopter(o, e->b, px, py, vx, vy, damage))
                missile.Deactivate();
            break;
        case CollisionBoss:
            if (WeaponMeetsBoss(o, px, py, vx, vy, damage))
                missile.Deactivate();
            break;
        // Missiles never hit goodies.
        default:
            break;
        }
    }
}

// ---- the bomb's targets ----
// Each is true when the contact held: the bomb is used up, whether it dealt
// damage or not. A wreck or a sinking boat still catches the bomb; its own
// damage operation refuses the hit.

template <class Site>
Site* ActiveSite(ObjectList<Site>& list, std::uint16_t b)
{
    if (b >= list.GetNumberAllocated())
        return nullptr;
    Site* site = list.GetAllocatedObject(b);
    return site && site->IsActive() ? site : nullptr;
}

// The plain distance from the installation's centre across 576: full at the
// centre, nothing at 24 units.
template <class Site, class Handler>
bool BombMeetsSite(GameObjects& o, Site* site, double px, double py, double damage, Handler handler)
{
    double d2 = 0.0;
    if (!site || !InContact(px, py, site->GetX(), site->GetY(), site->GetBoxSize(), kBombSiteRadiusSquared, d2))
        return false;
    const double amount = FallOff(damage, d2, kBombSiteRadiusSquared);
    if (amount > 0.0)
        handler(o, *site, amount, px, py);
    return true;
}

bool BombMeetsLandInstallation(GameObjects& o, std::uint16_t b, double px, double py, double damage)
{
    return BombMeetsSite(o, ActiveSite(o.landInstallations, b), px, py, damage, DamageLandInstallation);
}

bool BombMeetsSeaInstallation(GameObjects& o, std::uint16_t b, double px, double py, double damage)
{
    return BombMeetsSite(o, ActiveSite(o.seaInstallations, b), px, py, damage, DamageSeaInstallation);
}

// The boat's box, then its circles along the heading in order; a circle of
// no radius is no circle. The fall-off runs across the circle hit.
bool BombMeetsBoat(GameObjects& o, std::uint16_t b, double px, double py, double damage)
{
    Boat* boat = ActiveSite(o.boats, b);
    if (!boat)
        return false;
    const double bx = boat->GetBoatX();
    const double by = boat->GetBoatY();
    if (!WorldGeometry::WithinWrappedBox(px, py, bx, by, boat->GetBoxSize()))
        return false;
    const double s = TrigTable::Sin(boat->GetHeading());
    const double c = TrigTable::Cos(boat->GetHeading());
    const double offsets[3] = {boat->GetHitOffset1(), boat->GetHitOffset2(), boat->GetHitOffset3()};
    const double radii[3] = {boat->GetHitRadius1Squared(), boat->GetHitRadius2Squared(),
                             boat->GetHitRadius3Squared()};
    double d2 = 0.0, r2 = 0.0;
    if (BoatCircleHit(px, py, bx, by, s, c, offsets, radii, d2, r2) < 0)
        return false;
    const double amount = FallOff(damage, d2, r2);
    if (amount > 0.0)
        DamageBoat(o, *boat, amount, px, py);
    return true;
}

// Turret b of the time sifter; an index from 20 on or an absent turret has
// no box and no radius, so it is never met.
bool BombMeetsTurret(GameObjects& o, std::uint16_t b, double px, double py, double damage)
{
    TimeSifter& sifter = o.timeSifter;
    if (!sifter.IsActive() || b >= TimeSifter::kTurretIndexBound)
        return false;
    const int i = b;
    const double r2 = sifter.GetTurretHitRadiusSquared(i);
    double d2 = 0.0;
    if (!(r2 > 0.0) ||
        !InContact(px, py, sifter.GetTurretX(i), sifter.GetTurretY(i), sifter.GetTurretBoxSize(i), r2, d2))
        return false;
    const double amount = FallOff(damage, d2, r2);
    if (amount > 0.0)
        DamageTimeSifterTurret(o, static_cast<std::int16_t>(i), amount, px, py);
    return true;
}

// The hull: its box, the wide circle around its centre, then its hit
// circles in order. No fall-off: any circle hit takes the full damage.
bool BombMeetsHull(GameObjects& o, double px, double py, double damage)
{
    TimeSifter& sifter = o.timeSifter;
    double d2 = 0.0;
    if (!sifter.IsActive() || !InContact(px, py, sifter.GetSifterX(), sifter.GetSifterY(), sifter.GetBoxSize(),
                                         kHullRadiusSquared, d2))
        return false;
    for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
        double kx = 0.0, ky = 0.0, r = 0.0, r2 = 0.0;
        if (!sifter.GetHitPoint(k, kx, ky, r, r2) || !(r2 > 0.0))
            continue;
        if (WorldGeometry::WrappedDistanceSquared(px, py, kx, ky) <= r2) {
            DamageTimeSifter(o, damage, px, py);
            return true;
        }
    }
    return false;
}

// One landing bomb against the ground and sea targets of its cell; a bomb
// still active afterwards has hit nothing.
void WalkBomb(GameObjects& o, Bomb& bomb)
{
    const double px = bomb.GetBombX();
    const double py = bomb.GetBombY();
    const double damage = bomb.GetDamage();
    const auto column = static_cast<std::uint16_t>(bomb.GetCellX());
    const auto row = static_cast<std::uint16_t>(bomb.GetCellY());
    if (o.collisions.GetCellCount(column, row) != 0) {
        for (const CollisionEntry* e = o.collisions.GetCellHead(column, row); e && bomb.IsActive(); e = e->next) {
            switch (e->kind) {
            case CollisionLandInstallation:
                if (BombMeetsLandInstallation(o, e->b, px, py, damage))
                    bomb.Deactivate();
                break;
            case CollisionSeaInstallation:
                if (BombMeetsSeaInstallation(o, e->b, px, py, damage))
                    bomb.Deactivate();
                break;
            case CollisionBoat:
                if (BombMeetsBoat(o, e->b, px, py, damage))
                    bomb.Deactivate();
                break;
            case CollisionTimeSifterTurret:
                if (BombMeetsTurret(o, e->b, px, py, damage))
                    bomb.Deactivate();
                break;
            case CollisionTimeSifter:
                if (BombMeetsHull(o, px, py, damage))
                    bomb.Deactivate();
                break;
            // Bombs hit nothing in the air, no goodies and no enemy weapons.
            default:
                break;
            }
        }
    }
    if (bomb.IsActive())
        BombMissed(o, px, py);
}

// One cell of the aircraft's box; false once the aircraft is lost, which
// ends the pass.
bool WalkShipCell(GameObjects& o, std::uint16_t column, std::uint16_t row)
{
    PlayerShip& ship = o.playerShip;
    const double sx = ship.GetDrawnX();
    const double sy = ship.GetDrawnY();
    const double ux = ship.GetVelocityX();
    const double uy = ship.GetVelocityY();
    for (const CollisionEntry* e = o.collisions.GetCellHead(column, row); e; e = e->next) {
        if (ship.GetState() != ShipState::Flying)
            return false;
        double d2 = 0.0;
        if (e->kind == CollisionGoody) {
            Goody* goody = LiveGoody(o, e->b);
            if (goody &&
                InContact(sx, sy, goody->GetX(), goody->GetY(), goody->GetBoxSize(), kGoodyPickupRadiusSquared, d2))
                CollectGoody(o, *goody);
            continue;
        }
        if (ship.IsInvulnerable())
            continue;
        switch (e->kind) {
        case CollisionEnemyPlane:
            ShipRamsPlane(o, *e, sx, sy, ux, uy);
            break;
        case CollisionEnemyBullet:
            ShipMeetsBullet(o, o.enemyBullets, e->b, sx, sy, ux, uy);
            break;
        case CollisionEnemyMissile: {
            double mx = 0.0, my = 0.0;
            EnemyMissile* missile = LiveEnemyMissile(o, e->b, false, mx, my);
            if (!missile)
                break;
            const double r2 = o.enemyMissiles.GetMissileRadiusSquared(e->b);
            if (!InContact(sx, sy, mx, my, ship.GetHalfWidth(), r2 + kShipContactRadiusSquared, d2))
                break;
            double cx = 0.0, cy = 0.0;
            const double amount = PathDamage(missile->GetDamage(), mx, my, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
            if (amount > 0.0) {
                missile->Kill();
                PlayerShipHit(o, amount, cx, cy);
            }
            break;
        }
        case CollisionBossBullet:
            ShipMeetsBullet(o, o.bossBullets, e->b, sx, sy, ux, uy);
            break;
        case CollisionBossProjectile:
            ShipMeetsProjectile(o, e->b, sx, sy, ux, uy);
            break;
        case CollisionBlimp:
            ShipRamsBlimp(o, e->b, sx, sy, ux, uy);
            break;
        case CollisionAirMine: {
            AirMine* mine = LiveMine(o, e->b);
            if (!mine)
                break;
            // Strictly inside: every step in contact hurts, the mine stays.
            if (WorldGeometry::WithinWrappedBox(sx, sy, mine->GetX(), mine->GetY(), mine->GetBoxSize()) &&
                WorldGeometry::WrappedDistanceSquared(sx, sy, mine->GetX(), mine->GetY()) < kMineRamRadiusSquared)
                PlayerShipHit(o, o.airMines.GetRamDamage(), sx, sy);
            break;
        }
        case CollisionHelicopter:
            ShipRamsHelicopter(o, e->b, sx, sy, ux, uy);
            break;
        case CollisionBoss:
            ShipRamsBoss(o, sx, sy, ux, uy);
            break;
        default:
            break;
        }
    }
    return ship.GetState() == ShipState::Flying;
}

} // namespace

void CheckCollisions(GameObjects& o)
{
    CheckBulletCollisions(o);
    CheckMissileCollisions(o);
    CheckBombCollisions(o);
    CheckPlayerShipCollisions(o);
}

void CheckBulletCollisions(GameObjects& o)
{
    for (std::uint16_t i = 0; i < o.playerBullets.GetNumberObjects(); ++i) {
        Bullet* bullet = o.playerBullets.GetAllocatedObject(i);
        if (bullet && bullet->IsActive())
            WalkBullet(o, *bullet);
    }
}

void CheckMissileCollisions(GameObjects& o)
{
    for (std::uint16_t i = 0; i < o.playerMissiles.GetNumberObjects(); ++i) {
        Missile* missile = o.playerMissiles.GetAllocatedObject(i);
        if (missile && missile->IsActive())
            WalkMissile(o, *missile);
    }
}

void CheckBombCollisions(GameObjects& o)
{
    for (std::uint16_t i = 0; i < o.playerBombs.GetNumberObjects(); ++i) {
        Bomb* bomb = o.playerBombs.GetAllocatedObject(i);
        if (bomb && bomb->IsActive() && bomb->HasLanded())
            WalkBomb(o, *bomb);
    }
}

void CheckPlayerShipCollisions(GameObjects& o)
{
    PlayerShip& ship = o.playerShip;
    if (ship.GetState() != ShipState::Flying)
        return;
    // The cells of the box's two corners, each once: (x1, y1), (x1, y2),
    // (x2, y1), (x2, y2). Across the world edge x2 may lie below x1, so the
    // corners are visited, never a range between them.
    const std::uint16_t x1 = ship.GetCellX();
    const std::uint16_t y1 = ship.GetCellY();
    const std::uint16_t x2 = ship.GetCellX2();
    const std::uint16_t y2 = ship.GetCellY2();
    if (!WalkShipCell(o, x1, y1))
        return;
    if (y2 != y1 && !WalkShipCell(o, x1, y2))
        return;
    if (x2 == x1)
        return;
    if (!WalkShipCell(o, x2, y1))
        return;
    if (y2 != y1)
        WalkShipCell(o, x2, y2);
}

double ClosestApproach(double tx, double ty, double px, double py, double vx, double vy, double& cx, double& cy)
{
    const double w = vx * vx + vy * vy;
    if (w == 0.0) {
        cx = px;
        cy = py;
        return WorldGeometry::WrappedDistanceSquared(tx, ty, cx, cy);
    }
    const double dx = WorldGeometry::WrappedDeltaX(px, tx);
    const double dy = WorldGeometry::WrappedDeltaY(py, ty);
    const double t = (dx * vx + dy * vy) / w;
    cx = px + vx * t;
    cy = py + vy * t;
    return WorldGeometry::WrappedDistanceSquared(tx, ty, cx, cy);
}

double FallOff(double value, double q, double r2)
{
    if (!(r2 > 0.0))
        return 0.0;
    const double f = std::sqrt(q / r2);
    return value * (1.0 - f);
}

double PathDamage(double value, double tx, double ty, double px, double py, double vx, double vy, double r2,
                  double& cx, double& cy)
{
    const double q = ClosestApproach(tx, ty, px, py, vx, vy, cx, cy);
    if (vx == 0.0 && vy == 0.0)
        return 0.0;
    return FallOff(value, q, r2);
}

bool InContact(double px, double py, double qx, double qy, double halfSize, double r2, double& d2)
{
    if (!WorldGeometry::WithinWrappedBox(px, py, qx, qy, halfSize))
        return false;
    d2 = WorldGeometry::WrappedDistanceSquared(px, py, qx, qy);
    return d2 <= r2;
}

int BoatCircleHit(double px, double py, double bx, double by, double s, double c, const double offsets[3],
                  const double radiiSquared[3], double& d2, double& r2)
{
    for (int k = 0; k < 3; ++k) {
        if (!(radiiSquared[k] > 0.0))
            return -1;
        const double q = WorldGeometry::WrappedDistanceSquared(px, py, bx + offsets[k] * s, by + offsets[k] * c);
        if (q <= radiiSquared[k]) {
            d2 = q;
            r2 = radiiSquared[k];
            return k;
        }
    }
    return -1;
}

bool RicochetBullet(Bullet& bullet, double px, double py, double& vx, double& vy, double mx, double my)
{
    const double ex = WorldGeometry::Fold(px - mx);
    const double ey = WorldGeometry::Fold(py - my);
    const double w = vx * vx + vy * vy;
    if (w == 0.0)
        return false;
    const double u = ex * vx + ey * vy;
    const double g = (ex * ex + ey * ey - kMineRicochetRadiusSquared) * w;
    if (u * u < g)
        return false;
    const double root = std::sqrt(u * u - g);
    const double t = -u / w - root / w;
    const double kx = px + vx * t;
    const double ky = py + vy * t;
    // The mine centre on the bullet's side of the world edge.
    const double nearX = px - ex;
    const double nearY = py - ey;
    const double normal = WorldGeometry::DirectionOf(nearY - ky, nearX - kx);
    double heading = 2.0 * normal - bullet.GetHeading() - kPi;
    while (heading < 0.0)
        heading += kTurn;
    while (heading > kTurn)
        heading -= kTurn;
    bullet.SetHeading(heading);
    vx = bullet.GetVelocityX();
    vy = bullet.GetVelocityY();
    const double backX = vx * t;
    const double backY = vy * t;
    bullet.SetX(WorldGeometry::Fold(kx - backX));
    bullet.SetY(WorldGeometry::Fold(ky - backY));
    return true;
}

void BombMissed(GameObjects& o, double x, double y)
{
    const auto list = static_cast<std::uint16_t>(o.mainSoundList);
    if (IsOverLand(o.islands, x, y)) {
        o.groundExplosions.SpawnExplosions(2, 5, x, y, 8.0, 8.0, 0.0, 0.0);
        o.groundParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
        o.groundParticles.SpawnParticles(6, 10, x, y, 0.0, 0.0, 0.1, 0.3);
        if (BurnMark* mark = o.burnMarks.AddBurnMark()) {
            mark->Start(&g_VideoTimer, &o.burnMarkImage);
            const double angle = Random::RandomUpTo(kTurn);
            mark->SetPlacement(x, y, angle);
        }
        o.mainSounds.PlaySoundAt(list, Sound::BombOnLand, x, y, 1);
        return;
    }
    const double w = o.bombImage.GetWidth();
    const double h = o.bombImage.GetHeight();
    o.splashes.SpawnSplash(x, y, 0.4, kSplashFramesPerSecond);
    for (const double delay : {0.5, 0.6, 0.7, 0.8}) {
        const double sy = Random::RandomRange(y - h, y + h);
        const double sx = Random::RandomRange(x - w, x + w);
        o.splashes.SpawnSplash(sx, sy, delay, kSplashFramesPerSecond);
    }
    o.groundParticles.SpawnParticles(5, 50, x, y, 0.0, 0.0, 0.0, 0.0);
    o.groundParticles.SpawnParticles(7, 100, x, y, 0.0, 0.0, 0.0, 0.0);
    const int bit = g_Random.RandomBit();
    o.mainSounds.PlaySoundAt(list, bit == 0 ? Sound::BigSplash : Sound::BigSplash + 1, x, y, 1);
}

void PlayImpactSound(GameObjects& o, double x, double y)
{
    PlayPicked(o, Sound::FirstImpact, Sound::ImpactCount, x, y, 0);
}

void PlayExplosionSound(GameObjects& o, double x, double y)
{
    PlayPicked(o, Sound::FirstExplosion, Sound::ExplosionCount, x, y, 1);
}

void PlayHitSound(GameObjects& o, double x, double y)
{
    PlayPicked(o, Sound::FirstHit, Sound::HitCount, x, y, 0);
}
