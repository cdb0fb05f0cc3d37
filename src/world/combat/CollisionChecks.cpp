// The four collision passes of a game step and what they share.
#include "world/combat/CollisionChecks.h"

#include "game/SoundNumbers.h"
#include "world/combat/AirHitHandlers.h"
#include "world/World.h"
#include "world/combat/GoodyPickup.h"
#include "world/combat/HitHandlers.h"
#include "world/combat/SurfaceHitHandlers.h"
#include "world/scenery/IslandList.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"

#include <bit>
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
Goody* LiveGoody(World& world, std::uint16_t b)
{
    if (b >= world.goodies.GetNumberAllocated())
        return nullptr;
    Goody* goody = world.goodies.GetAllocatedObject(b);
    if (!goody || !goody->IsActive() || goody->IsTaken())
        return nullptr;
    return goody;
}

// The formation of an aircraft entry and its member's position while the
// member flies and can be hit; null otherwise.
EnemyFormation* LivePlane(World& world, const CollisionEntry& e, double& x, double& y)
{
    if (e.a >= world.enemyFormations.GetNumberObjects() || e.b >= kMaxMembers)
        return nullptr;
    EnemyFormation* formation = world.enemyFormations.GetAllocatedObject(e.a);
    if (!formation || !formation->IsActive() || static_cast<std::int16_t>(e.b) >= formation->GetPlaneCount())
        return nullptr;
    if (!formation->GetPlanePosition(static_cast<std::int16_t>(e.b), x, y))
        return nullptr;
    return formation;
}

// A bullet or missile at P moving at V with damage D against the aircraft of
// an entry: true when the contact held (the weapon is used up).
bool WeaponMeetsPlane(World& world, const CollisionEntry& e, double px, double py, double vx, double vy,
                      double damage)
{
    double tx = 0.0, ty = 0.0, d2 = 0.0;
    EnemyFormation* formation = LivePlane(world, e, tx, ty);
    if (!formation)
        return false;
    const auto m = static_cast<std::int16_t>(e.b);
    const double r2 = formation->GetPlaneHitRadiusSquared(m);
    if (!InContact(px, py, tx, ty, formation->GetPlaneBoxSize(m), r2, d2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, tx, ty, px, py, vx, vy, r2, cx, cy);
    if (amount > 0.0)
        DamageFormationAircraft(world, *formation, m, amount, tx, ty, cx, cy);
    return true;
}

// The ram of formation member e.b: at most once per 0.5 s for the same
// member; both sides share the fall-off across 196 around the member.
void ShipRamsPlane(World& world, const CollisionEntry& e, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = world.combatMemory;
    const double now = world.timer.GetCurrentTime();
    if (memory.formationIndex == e.a && memory.memberIndex == e.b &&
        now < memory.formationRamTime + CombatMemory::kRamInterval)
        return;
    double tx = 0.0, ty = 0.0, d2 = 0.0;
    EnemyFormation* formation = LivePlane(world, e, tx, ty);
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
    PlayerShipHit(world, toShip, cx, cy);
    DamageFormationAircraft(world, *formation, m, formation->GetPlaneRamDamageToPlane(m) * share, tx, ty, cx, cy);
}

AirMine* LiveMine(World& world, std::uint16_t b)
{
    if (b >= world.airMines.GetNumberAllocated())
        return nullptr;
    AirMine* mine = world.airMines.GetAllocatedObject(b);
    if (!mine || !mine->IsActive() || mine->GetState() != 0)
        return nullptr;
    return mine;
}

// An enemy missile still in play (for the bullets: and not yet exploding at
// the end of its life).
EnemyMissile* LiveEnemyMissile(World& world, std::uint16_t b, bool notExploding, double& x, double& y)
{
    if (b >= world.enemyMissiles.GetNumberAllocated())
        return nullptr;
    EnemyMissile* missile = world.enemyMissiles.GetAllocatedObject(b);
    if (!missile || !missile->IsActive() || (notExploding && missile->IsExploding() != 0))
        return nullptr;
    if (!world.enemyMissiles.GetMissilePosition(b, x, y))
        return nullptr;
    return missile;
}

// An enemy or boss bullet against the aircraft at S moving at U: killed and
// the hit passed on when its path comes close enough to deal damage.
void ShipMeetsBullet(World& world, EnemyBulletList& list, std::uint16_t b, double sx, double sy, double ux,
                     double uy)
{
    if (b >= list.GetNumberAllocated())
        return;
    const EnemyBullet* bullet = list.GetAllocatedObject(b);
    double bx = 0.0, by = 0.0, d2 = 0.0;
    if (!bullet || !bullet->IsActive() || !list.GetBulletPosition(b, bx, by))
        return;
    if (!InContact(sx, sy, bx, by, world.playerShip.GetHalfWidth(), list.GetBulletRadiusSquared(b) + kShipContactRadiusSquared,
                   d2))
        return;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(list.GetBulletDamage(b), bx, by, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    if (amount > 0.0) {
        list.KillBullet(b);
        PlayerShipHit(world, amount, cx, cy);
    }
}

// The blimp of an entry while it flies; null otherwise.
Blimp* LiveBlimp(World& world, std::uint16_t b)
{
    if (b >= world.blimps.GetNumberAllocated())
        return nullptr;
    Blimp* blimp = world.blimps.GetAllocatedObject(b);
    if (!blimp || !blimp->IsActive() || blimp->GetState() != Blimp::Flying)
        return nullptr;
    return blimp;
}

// The helicopter of an entry while it flies; null otherwise.
Helicopter* LiveHelicopter(World& world, std::uint16_t b)
{
    if (b >= world.helicopters.GetNumberAllocated())
        return nullptr;
    Helicopter* helicopter = world.helicopters.GetAllocatedObject(b);
    if (!helicopter || !helicopter->IsActive() || helicopter->GetState() != Helicopter::Flying)
        return nullptr;
    return helicopter;
}

// The boss while it is alive and in play; null otherwise.
Boss* LiveBoss(World& world)
{
    Boss& boss = world.boss;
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
bool WeaponMeetsBlimp(World& world, std::uint16_t b, double px, double py, double vx, double vy, double damage,
                      bool& dealt)
{
    dealt = false;
    Blimp* blimp = LiveBlimp(world, b);
    double kx = 0.0, ky = 0.0, r2 = 0.0;
    if (!blimp || !BlimpCircleHit(*blimp, px, py, kx, ky, r2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, kx, ky, px, py, vx, vy, r2, cx, cy);
    if (amount > 0.0) {
        DamageBlimp(world, *blimp, amount, cx, cy);
        dealt = true;
    }
    return true;
}

// The same against a helicopter: true when the contact held.
bool WeaponMeetsHelicopter(World& world, std::uint16_t b, double px, double py, double vx, double vy,
                           double damage)
{
    Helicopter* helicopter = LiveHelicopter(world, b);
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
        DamageHelicopter(world, *helicopter, amount, cx, cy);
    return true;
}

// The same against the boss: true when a hit circle was touched. The fall-off
// runs across the weapon's own squared distance to that circle's centre, so
// a weapon right on the centre deals nothing.
bool WeaponMeetsBoss(World& world, double px, double py, double vx, double vy, double damage)
{
    Boss* boss = LiveBoss(world);
    double kx = 0.0, ky = 0.0, d2 = 0.0;
    if (!boss || !BossCircleHit(*boss, px, py, kx, ky, d2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount = PathDamage(damage, kx, ky, px, py, vx, vy, d2, cx, cy);
    if (amount > 0.0)
        DamageBoss(world, amount, cx, cy);
    return true;
}

// The rams of a blimp, a helicopter and the boss: each at most once per
// 0.5 s (blimps and helicopters per index, the boss at all); the memory
// moves on contact whatever the ram deals. Both sides share the fall-off
// across 196 around the centre met.
void ShipRamsBlimp(World& world, std::uint16_t b, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = world.combatMemory;
    const double now = world.timer.GetCurrentTime();
    if (memory.blimpIndex == static_cast<std::int32_t>(b) && now < memory.blimpRamTime + CombatMemory::kRamInterval)
        return;
    Blimp* blimp = LiveBlimp(world, b);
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
    PlayerShipHit(world, toShip, cx, cy);
    DamageBlimp(world, *blimp, blimp->GetRamDamageToBlimp() * share, cx, cy);
}

void ShipRamsHelicopter(World& world, std::uint16_t b, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = world.combatMemory;
    const double now = world.timer.GetCurrentTime();
    if (memory.helicopterIndex == static_cast<std::int32_t>(b) &&
        now < memory.helicopterRamTime + CombatMemory::kRamInterval)
        return;
    Helicopter* helicopter = LiveHelicopter(world, b);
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
    PlayerShipHit(world, toShip, cx, cy);
    DamageHelicopter(world, *helicopter, helicopter->GetRamDamageToHelicopter() * share, cx, cy);
}

void ShipRamsBoss(World& world, double sx, double sy, double ux, double uy)
{
    CombatMemory& memory = world.combatMemory;
    const double now = world.timer.GetCurrentTime();
    if (now < memory.bossRamTime + CombatMemory::kRamInterval)
        return;
    Boss* boss = LiveBoss(world);
    double kx = 0.0, ky = 0.0, d2 = 0.0;
    if (!boss || !BossCircleHit(*boss, sx, sy, kx, ky, d2))
        return;
    memory.bossRamTime = now;
    double cx = 0.0, cy = 0.0;
    const double share = PathDamage(1.0, kx, ky, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    const double toShip = boss->GetRamDamageToShip() * share;
    if (!(toShip > 0.0))
        return;
    PlayerShipHit(world, toShip, cx, cy);
    DamageBoss(world, boss->GetRamDamageToBoss() * share, cx, cy);
}

// A boss projectile against the aircraft at S moving at U: killed and the
// hit passed on when its path comes close enough to deal damage.
void ShipMeetsProjectile(World& world, std::uint16_t b, double sx, double sy, double ux, double uy)
{
    BossProjectileList& list = world.bossProjectiles;
    if (b >= list.GetCapacity())
        return;
    const BossProjectile* projectile = list.GetAllocatedObject(b);
    double bx = 0.0, by = 0.0, d2 = 0.0;
    if (!projectile || !projectile->IsActive() || !list.GetProjectilePosition(b, bx, by))
        return;
    if (!InContact(sx, sy, bx, by, world.playerShip.GetHalfWidth(),
                   list.GetProjectileRadiusSquared(b) + kShipContactRadiusSquared, d2))
        return;
    double cx = 0.0, cy = 0.0;
    const double amount =
        PathDamage(list.GetProjectileDamage(b), bx, by, sx, sy, ux, uy, kShipContactRadiusSquared, cx, cy);
    if (amount > 0.0) {
        list.KillProjectile(b);
        PlayerShipHit(world, amount, cx, cy);
    }
}

void PlayPicked(World& world, int first, std::uint32_t count, double x, double y, int priority)
{
    const std::uint32_t value = world.random.NextOwn();
    const int sound = first + static_cast<int>(value % count);
    world.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(world.mainSoundList), sound, x, y, priority);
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
bool BombMeetsSite(World& world, Site* site, double px, double py, double damage, Handler handler)
{
    double d2 = 0.0;
    if (!site || !InContact(px, py, site->GetX(), site->GetY(), site->GetBoxSize(), kBombSiteRadiusSquared, d2))
        return false;
    const double amount = FallOff(damage, d2, kBombSiteRadiusSquared);
    if (amount > 0.0)
        handler(world, *site, amount, px, py);
    return true;
}

bool BombMeetsLandInstallation(World& world, std::uint16_t b, double px, double py, double damage)
{
    return BombMeetsSite(world, ActiveSite(world.landInstallations, b), px, py, damage, DamageLandInstallation);
}

bool BombMeetsSeaInstallation(World& world, std::uint16_t b, double px, double py, double damage)
{
    return BombMeetsSite(world, ActiveSite(world.seaInstallations, b), px, py, damage, DamageSeaInstallation);
}

// The boat's box, then its circles along the heading in order; a circle of
// no radius is no circle. The fall-off runs across the circle hit.
bool BombMeetsBoat(World& world, std::uint16_t b, double px, double py, double damage)
{
    Boat* boat = ActiveSite(world.boats, b);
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
        DamageBoat(world, *boat, amount, px, py);
    return true;
}

// Turret b of the time sifter; an index from 20 on or an absent turret has
// no box and no radius, so it is never met.
bool BombMeetsTurret(World& world, std::uint16_t b, double px, double py, double damage)
{
    TimeSifter& sifter = world.timeSifter;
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
        DamageTimeSifterTurret(world, static_cast<std::int16_t>(i), amount, px, py);
    return true;
}

// The hull: its box, the wide circle around its centre, then its hit
// circles in order. No fall-off: any circle hit takes the full damage.
bool BombMeetsHull(World& world, double px, double py, double damage)
{
    TimeSifter& sifter = world.timeSifter;
    double d2 = 0.0;
    if (!sifter.IsActive() || !InContact(px, py, sifter.GetSifterX(), sifter.GetSifterY(), sifter.GetBoxSize(),
                                         kHullRadiusSquared, d2))
        return false;
    for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
        double kx = 0.0, ky = 0.0, r = 0.0, r2 = 0.0;
        if (!sifter.GetHitPoint(k, kx, ky, r, r2) || !(r2 > 0.0))
            continue;
        if (WorldGeometry::WrappedDistanceSquared(px, py, kx, ky) <= r2) {
            DamageTimeSifter(world, damage, px, py);
            return true;
        }
    }
    return false;
}

// ---- the target table: one row a collision kind ----

// What a weapon brings to an entry of its cell: where it is, how it moves
// (the ricochet turns a bullet, so the entries after see its new course),
// its damage, and the bullet itself for the ricochet.
struct Shot {
    double px = 0.0;
    double py = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double damage = 0.0;
    Bullet* bullet = nullptr;
};

// The contact test and handler of one weapon against one kind: true when
// the contact held (and the handler ran).
using ShotMeets = bool (*)(World&, const CollisionEntry&, Shot&);

struct WeaponRow {
    ShotMeets meets = nullptr; // null: the weapon passes through this kind
    bool usedUp = false;       // a contact that held uses the weapon up
};

struct TargetRow {
    CollisionKind kind;
    WeaponRow bullet;
    WeaponRow missile;
    WeaponRow bomb;
    WeaponRow ship;
    // The aircraft meets this kind while it cannot be hurt.
    bool shipWhileInvulnerable = false;
};

// The bullets and missiles.

bool ShotMeetsPlane(World& world, const CollisionEntry& e, Shot& s)
{
    return WeaponMeetsPlane(world, e, s.px, s.py, s.vx, s.vy, s.damage);
}

bool BulletMeetsGoody(World& world, const CollisionEntry& e, Shot& s)
{
    if (world.general.IsGoodyProtected())
        return false;
    Goody* goody = LiveGoody(world, e.b);
    double d2 = 0.0;
    if (!goody || !InContact(s.px, s.py, goody->GetX(), goody->GetY(), goody->GetBoxSize(), kGoodyShotRadiusSquared, d2))
        return false;
    GoodyShot(world, *goody, goody->GetX(), goody->GetY());
    return true;
}

// Any circle touched uses a bullet up, damage or none.
bool BulletMeetsBlimp(World& world, const CollisionEntry& e, Shot& s)
{
    bool dealt = false;
    return WeaponMeetsBlimp(world, e.b, s.px, s.py, s.vx, s.vy, s.damage, dealt);
}

// A missile is used up on a blimp only by a hit that hurt it.
bool MissileHurtsBlimp(World& world, const CollisionEntry& e, Shot& s)
{
    bool dealt = false;
    return WeaponMeetsBlimp(world, e.b, s.px, s.py, s.vx, s.vy, s.damage, dealt) && dealt;
}

// A bullet glances off a mine and flies on.
bool BulletRicochetsOffMine(World& world, const CollisionEntry& e, Shot& s)
{
    AirMine* mine = LiveMine(world, e.b);
    if (!mine)
        return false;
    const double mx = mine->GetX();
    const double my = mine->GetY();
    double d2 = 0.0;
    if (!InContact(s.px, s.py, mx, my, mine->GetBoxSize(), kMineRicochetRadiusSquared, d2))
        return false;
    if (RicochetBullet(*s.bullet, s.px, s.py, s.vx, s.vy, mx, my))
        AirMineHit(world, *mine, false, mx, my);
    return true;
}

bool MissileMeetsMine(World& world, const CollisionEntry& e, Shot& s)
{
    AirMine* mine = LiveMine(world, e.b);
    if (!mine)
        return false;
    const double mx = mine->GetX();
    const double my = mine->GetY();
    double d2 = 0.0;
    if (!InContact(s.px, s.py, mx, my, mine->GetBoxSize(), kMineMissileRadiusSquared, d2))
        return false;
    AirMineHit(world, *mine, true, mx, my);
    return true;
}

// A bullet shoots an enemy missile down and flies on.
bool BulletMeetsEnemyMissile(World& world, const CollisionEntry& e, Shot& s)
{
    double ex = 0.0, ey = 0.0, d2 = 0.0;
    EnemyMissile* missile = LiveEnemyMissile(world, e.b, true, ex, ey);
    if (!missile || !InContact(s.px, s.py, ex, ey, missile->GetBoxSize(), kEnemyMissileShotRadiusSquared, d2))
        return false;
    EnemyMissileShotDown(world, *missile, ex, ey);
    missile->Kill();
    return true;
}

bool ShotMeetsHelicopter(World& world, const CollisionEntry& e, Shot& s)
{
    return WeaponMeetsHelicopter(world, e.b, s.px, s.py, s.vx, s.vy, s.damage);
}

bool ShotMeetsBoss(World& world, const CollisionEntry&, Shot& s)
{
    return WeaponMeetsBoss(world, s.px, s.py, s.vx, s.vy, s.damage);
}

// The landing bombs.

bool BombOnLandInstallation(World& world, const CollisionEntry& e, Shot& s)
{
    return BombMeetsLandInstallation(world, e.b, s.px, s.py, s.damage);
}

bool BombOnSeaInstallation(World& world, const CollisionEntry& e, Shot& s)
{
    return BombMeetsSeaInstallation(world, e.b, s.px, s.py, s.damage);
}

bool BombOnBoat(World& world, const CollisionEntry& e, Shot& s)
{
    return BombMeetsBoat(world, e.b, s.px, s.py, s.damage);
}

bool BombOnTurret(World& world, const CollisionEntry& e, Shot& s)
{
    return BombMeetsTurret(world, e.b, s.px, s.py, s.damage);
}

bool BombOnHull(World& world, const CollisionEntry&, Shot& s) { return BombMeetsHull(world, s.px, s.py, s.damage); }

// The aircraft (its shot is its drawn position and its velocity).

bool ShipTakesGoody(World& world, const CollisionEntry& e, Shot& s)
{
    Goody* goody = LiveGoody(world, e.b);
    double d2 = 0.0;
    if (!goody ||
        !InContact(s.px, s.py, goody->GetX(), goody->GetY(), goody->GetBoxSize(), kGoodyPickupRadiusSquared, d2))
        return false;
    CollectGoody(world, *goody);
    return true;
}

bool ShipMeetsPlane(World& world, const CollisionEntry& e, Shot& s)
{
    ShipRamsPlane(world, e, s.px, s.py, s.vx, s.vy);
    return true;
}

bool ShipMeetsEnemyBullet(World& world, const CollisionEntry& e, Shot& s)
{
    ShipMeetsBullet(world, world.enemyBullets, e.b, s.px, s.py, s.vx, s.vy);
    return true;
}

bool ShipMeetsEnemyMissile(World& world, const CollisionEntry& e, Shot& s)
{
    double mx = 0.0, my = 0.0, d2 = 0.0;
    EnemyMissile* missile = LiveEnemyMissile(world, e.b, false, mx, my);
    if (!missile)
        return false;
    const double r2 = world.enemyMissiles.GetMissileRadiusSquared(e.b);
    if (!InContact(s.px, s.py, mx, my, world.playerShip.GetHalfWidth(), r2 + kShipContactRadiusSquared, d2))
        return false;
    double cx = 0.0, cy = 0.0;
    const double amount =
        PathDamage(missile->GetDamage(), mx, my, s.px, s.py, s.vx, s.vy, kShipContactRadiusSquared, cx, cy);
    if (amount > 0.0) {
        missile->Kill();
        PlayerShipHit(world, amount, cx, cy);
    }
    return true;
}

bool ShipMeetsBossBullet(World& world, const CollisionEntry& e, Shot& s)
{
    ShipMeetsBullet(world, world.bossBullets, e.b, s.px, s.py, s.vx, s.vy);
    return true;
}

bool ShipMeetsBossProjectile(World& world, const CollisionEntry& e, Shot& s)
{
    ShipMeetsProjectile(world, e.b, s.px, s.py, s.vx, s.vy);
    return true;
}

bool ShipMeetsBlimp(World& world, const CollisionEntry& e, Shot& s)
{
    ShipRamsBlimp(world, e.b, s.px, s.py, s.vx, s.vy);
    return true;
}

// Strictly inside: every step in contact hurts, the mine stays.
bool ShipMeetsMine(World& world, const CollisionEntry& e, Shot& s)
{
    AirMine* mine = LiveMine(world, e.b);
    if (!mine)
        return false;
    if (!WorldGeometry::WithinWrappedBox(s.px, s.py, mine->GetX(), mine->GetY(), mine->GetBoxSize()) ||
        !(WorldGeometry::WrappedDistanceSquared(s.px, s.py, mine->GetX(), mine->GetY()) < kMineRamRadiusSquared))
        return false;
    PlayerShipHit(world, world.airMines.GetRamDamage(), s.px, s.py);
    return true;
}

bool ShipMeetsHelicopter(World& world, const CollisionEntry& e, Shot& s)
{
    ShipRamsHelicopter(world, e.b, s.px, s.py, s.vx, s.vy);
    return true;
}

bool ShipMeetsBoss(World& world, const CollisionEntry&, Shot& s)
{
    ShipRamsBoss(world, s.px, s.py, s.vx, s.vy);
    return true;
}

// Every collision kind, in the order of its bit: what each weapon does on
// meeting it. Bombs hit nothing in the air, no goodies and no enemy weapons;
// missiles never hit goodies; the enemies' own weapons and the ground
// targets meet only what their rows say.
constexpr WeaponRow kNone{};
constexpr TargetRow kTargets[] = {
    {CollisionUnused, kNone, kNone, kNone, kNone},
    {CollisionEnemyPlane, {ShotMeetsPlane, true}, {ShotMeetsPlane, true}, kNone, {ShipMeetsPlane, false}},
    {CollisionEnemyBullet, kNone, kNone, kNone, {ShipMeetsEnemyBullet, false}},
    {CollisionLandInstallation, kNone, kNone, {BombOnLandInstallation, true}, kNone},
    {CollisionSeaInstallation, kNone, kNone, {BombOnSeaInstallation, true}, kNone},
    {CollisionBoat, kNone, kNone, {BombOnBoat, true}, kNone},
    {CollisionBlimp, {BulletMeetsBlimp, true}, {MissileHurtsBlimp, true}, kNone, {ShipMeetsBlimp, false}},
    {CollisionAirMine, {BulletRicochetsOffMine, false}, {MissileMeetsMine, true}, kNone, {ShipMeetsMine, false}},
    {CollisionHelicopter, {ShotMeetsHelicopter, true}, {ShotMeetsHelicopter, true}, kNone,
     {ShipMeetsHelicopter, false}},
    {CollisionBoss, {ShotMeetsBoss, true}, {ShotMeetsBoss, true}, kNone, {ShipMeetsBoss, false}},
    {CollisionGoody, {BulletMeetsGoody, true}, kNone, kNone, {ShipTakesGoody, false}, true},
    {CollisionBossBullet, kNone, kNone, kNone, {ShipMeetsBossBullet, false}},
    {CollisionBossProjectile, kNone, kNone, kNone, {ShipMeetsBossProjectile, false}},
    {CollisionEnemyMissile, {BulletMeetsEnemyMissile, false}, kNone, kNone, {ShipMeetsEnemyMissile, false}},
    {CollisionTimeSifter, kNone, kNone, {BombOnHull, true}, kNone},
    {CollisionTimeSifterTurret, kNone, kNone, {BombOnTurret, true}, kNone},
};
constexpr int kTargetCount = 16;
constexpr bool RowsInBitOrder()
{
    for (int i = 0; i < kTargetCount; ++i)
        if (kTargets[i].kind != (1u << i))
            return false;
    return true;
}
static_assert(sizeof(kTargets) / sizeof(kTargets[0]) == kTargetCount && RowsInBitOrder(), "one row a kind bit");

// The row of an entry's kind; null for a value that is no single kind bit.
const TargetRow* TargetOf(std::uint16_t kind)
{
    if (kind == 0 || (kind & (kind - 1)) != 0)
        return nullptr;
    return &kTargets[std::countr_zero(kind)];
}

// One weapon against the entries of its cell in their order, until it is
// used up.
template <class Weapon>
void WalkCell(World& world, std::uint16_t column, std::uint16_t row, Weapon& weapon, WeaponRow TargetRow::*which,
              Shot& shot)
{
    for (const CollisionEntry* e = world.collisions.GetCellHead(column, row); e && weapon.IsActive(); e = e->next) {
        const TargetRow* target = TargetOf(e->kind);
        if (!target)
            continue;
        const WeaponRow& w = target->*which;
        if (w.meets && w.meets(world, *e, shot) && w.usedUp)
            weapon.Deactivate();
    }
}

// One bullet against the entries of its cell, until it is used up.
void WalkBullet(World& world, Bullet& bullet)
{
    Shot shot{bullet.GetX(), bullet.GetY(), bullet.GetVelocityX(), bullet.GetVelocityY(), bullet.GetDamage(),
              &bullet};
    const auto column = static_cast<std::uint16_t>(bullet.GetCellX());
    const auto row = static_cast<std::uint16_t>(bullet.GetCellY());
    if (world.collisions.GetCellCount(column, row) != 0)
        WalkCell(world, column, row, bullet, &TargetRow::bullet, shot);
}

// One missile against the entries of its cell, until it is used up.
void WalkMissile(World& world, Missile& missile)
{
    Shot shot{missile.GetX(), missile.GetY(), missile.GetVelocityX(), missile.GetVelocityY(), missile.GetDamage()};
    const auto column = static_cast<std::uint16_t>(missile.GetCellX());
    const auto row = static_cast<std::uint16_t>(missile.GetCellY());
    if (world.collisions.GetCellCount(column, row) != 0)
        WalkCell(world, column, row, missile, &TargetRow::missile, shot);
}

// One landing bomb against the ground and sea targets of its cell; a bomb
// still active afterwards has hit nothing.
void WalkBomb(World& world, Bomb& bomb)
{
    Shot shot{bomb.GetBombX(), bomb.GetBombY(), 0.0, 0.0, bomb.GetDamage()};
    const auto column = static_cast<std::uint16_t>(bomb.GetCellX());
    const auto row = static_cast<std::uint16_t>(bomb.GetCellY());
    if (world.collisions.GetCellCount(column, row) != 0)
        WalkCell(world, column, row, bomb, &TargetRow::bomb, shot);
    if (bomb.IsActive())
        BombMissed(world, shot.px, shot.py);
}

// One cell of the aircraft's box; false once the aircraft is lost, which
// ends the pass. While it cannot be hurt it meets only what its row lets it.
bool WalkShipCell(World& world, std::uint16_t column, std::uint16_t row)
{
    PlayerShip& ship = world.playerShip;
    Shot shot{ship.GetDrawnX(), ship.GetDrawnY(), ship.GetVelocityX(), ship.GetVelocityY(), 0.0};
    for (const CollisionEntry* e = world.collisions.GetCellHead(column, row); e; e = e->next) {
        if (ship.GetState() != ShipState::Flying)
            return false;
        const TargetRow* target = TargetOf(e->kind);
        if (!target || !target->ship.meets || (ship.IsInvulnerable() && !target->shipWhileInvulnerable))
            continue;
        target->ship.meets(world, *e, shot);
    }
    return ship.GetState() == ShipState::Flying;
}

} // namespace

void CheckCollisions(World& world)
{
    CheckBulletCollisions(world);
    CheckMissileCollisions(world);
    CheckBombCollisions(world);
    CheckPlayerShipCollisions(world);
}

void CheckBulletCollisions(World& world)
{
    for (std::uint16_t i = 0; i < world.playerBullets.GetNumberObjects(); ++i) {
        Bullet* bullet = world.playerBullets.GetAllocatedObject(i);
        if (bullet && bullet->IsActive())
            WalkBullet(world, *bullet);
    }
}

void CheckMissileCollisions(World& world)
{
    for (std::uint16_t i = 0; i < world.playerMissiles.GetNumberObjects(); ++i) {
        Missile* missile = world.playerMissiles.GetAllocatedObject(i);
        if (missile && missile->IsActive())
            WalkMissile(world, *missile);
    }
}

void CheckBombCollisions(World& world)
{
    for (std::uint16_t i = 0; i < world.playerBombs.GetNumberObjects(); ++i) {
        Bomb* bomb = world.playerBombs.GetAllocatedObject(i);
        if (bomb && bomb->IsActive() && bomb->HasLanded())
            WalkBomb(world, *bomb);
    }
}

void CheckPlayerShipCollisions(World& world)
{
    PlayerShip& ship = world.playerShip;
    if (ship.GetState() != ShipState::Flying)
        return;
    // The cells of the box's two corners, each once: (x1, y1), (x1, y2),
    // (x2, y1), (x2, y2). Across the world edge x2 may lie below x1, so the
    // corners are visited, never a range between them.
    const std::uint16_t x1 = ship.GetCellX();
    const std::uint16_t y1 = ship.GetCellY();
    const std::uint16_t x2 = ship.GetCellX2();
    const std::uint16_t y2 = ship.GetCellY2();
    if (!WalkShipCell(world, x1, y1))
        return;
    if (y2 != y1 && !WalkShipCell(world, x1, y2))
        return;
    if (x2 == x1)
        return;
    if (!WalkShipCell(world, x2, y1))
        return;
    if (y2 != y1)
        WalkShipCell(world, x2, y2);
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

void BombMissed(World& world, double x, double y)
{
    const auto list = static_cast<std::uint16_t>(world.mainSoundList);
    if (IsOverLand(world.islands, x, y)) {
        world.groundExplosions.SpawnExplosions(2, 5, x, y, 8.0, 8.0, 0.0, 0.0);
        world.groundParticles.SpawnParticles(4, 20, x, y, 0.0, 0.0, 0.0, 0.0);
        world.groundParticles.SpawnParticles(6, 10, x, y, 0.0, 0.0, 0.1, 0.3);
        if (BurnMark* mark = world.burnMarks.AddBurnMark()) {
            mark->Start(&world.timer, &world.burnMarkImage);
            const double angle = Random::RandomUpTo(kTurn);
            mark->SetPlacement(x, y, angle);
        }
        world.mainSounds.PlaySoundAt(list, Sound::BombOnLand, x, y, 1);
        return;
    }
    const double w = world.bombImage.GetWidth();
    const double h = world.bombImage.GetHeight();
    world.splashes.SpawnSplash(x, y, 0.4, kSplashFramesPerSecond);
    for (const double delay : {0.5, 0.6, 0.7, 0.8}) {
        const double sy = Random::RandomRange(y - h, y + h);
        const double sx = Random::RandomRange(x - w, x + w);
        world.splashes.SpawnSplash(sx, sy, delay, kSplashFramesPerSecond);
    }
    world.groundParticles.SpawnParticles(5, 50, x, y, 0.0, 0.0, 0.0, 0.0);
    world.groundParticles.SpawnParticles(7, 100, x, y, 0.0, 0.0, 0.0, 0.0);
    const int bit = world.random.RandomBit();
    world.mainSounds.PlaySoundAt(list, bit == 0 ? Sound::BigSplash : Sound::BigSplash + 1, x, y, 1);
}

void PlayImpactSound(World& world, double x, double y)
{
    PlayPicked(world, Sound::FirstImpact, Sound::ImpactCount, x, y, 0);
}

void PlayExplosionSound(World& world, double x, double y)
{
    PlayPicked(world, Sound::FirstExplosion, Sound::ExplosionCount, x, y, 1);
}

void PlayHitSound(World& world, double x, double y)
{
    PlayPicked(world, Sound::FirstHit, Sound::HitCount, x, y, 0);
}
