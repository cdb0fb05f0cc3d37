// The order of the shared draws of every hit handler, the goody pickup,
// goodies shot and the bomb that hits nothing. Each row sets one scene up on
// twin worlds, runs the program's handler on world A and, on world B, the
// handler's steps written out one call at a time from what the game must do:
// damage, score, statistics, effects, messages, speech and sounds. A replay
// cannot catch a wrong order, since the recording and the replay run the same
// code; the written-out steps can.
#include "world/combat/AirHitHandlers.h"
#include "world/combat/CollisionChecks.h"
#include "world/combat/GoodyPickup.h"
#include "world/combat/HitHandlers.h"
#include "world/combat/SurfaceHitHandlers.h"
#include "game/GameTables.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/combat/TwinLevelWorlds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using worldtest::LevelObjects;

// These are rounded to ten digits one by one, so they must not be derived from each other: twice
// kPi is 6.283185308, while kTurn is 6.283185307. They give the directions of messages and the
// range of the burn mark's angle, where a changed last digit gives a different number.
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kQuarterPi = 0.7853981635;
constexpr double kEighthPi = 0.3926990817;
constexpr double kTurn = 6.283185307;

// ---- the effects, one spawner call each, as the handlers are written ----

void AirParticles(LevelObjects& o, int kind, int count, double x, double y, double d0 = 0.0, double d1 = 0.0)
{
    // The two zeros suit every air burst below except that of the large turret, which needs 1.0 in
    // the second place and therefore calls the spawner directly.
    o.world.airParticles.SpawnParticles(kind, count, x, y, 0.0, 0.0, d0, d1);
}
void GroundParticles(LevelObjects& o, int kind, int count, double x, double y, double d0 = 0.0, double d1 = 0.0)
{
    o.world.groundParticles.SpawnParticles(kind, count, x, y, 0.0, 0.0, d0, d1);
}
void AirExplosions(LevelObjects& o, int kind, int count, double x, double y, double w, double h, double d0,
                   double d1)
{
    o.world.airExplosions.SpawnExplosions(kind, static_cast<std::int16_t>(count), x, y, w, h, d0, d1);
}
void GroundExplosions(LevelObjects& o, int kind, int count, double x, double y, double w, double h, double d0,
                      double d1)
{
    o.world.groundExplosions.SpawnExplosions(kind, static_cast<std::int16_t>(count), x, y, w, h, d0, d1);
}
void AirExplosion(LevelObjects& o, int size, double x, double y) { o.world.airExplosions.SpawnExplosion(size, x, y, 0.0); }
void GroundExplosion(LevelObjects& o, int size, double x, double y)
{
    o.world.groundExplosions.SpawnExplosion(size, x, y, 0.0);
}
void Debris(LevelObjects& o, int kind, int count, double x, double y, double altitude)
{
    // The altitude does not follow from the target being in the air. Aircraft, blimps,
    // helicopters, goodies and the boss use 32.0 and surface targets 0.0, but the sifter's turrets
    // and its surviving hull use 0.0 as well, and its destroyed hull 32.0.
    o.world.debris.SpawnDebris(static_cast<std::uint16_t>(kind), count, x, y, altitude);
}
void AirAura(LevelObjects& o, int kind, double x, double y) { o.world.airAuras.SpawnAura(kind, x, y); }
void GroundAura(LevelObjects& o, int kind, double x, double y) { o.world.groundAuras.SpawnAura(kind, x, y); }
void Sparks(LevelObjects& o, int kind, int count, double x, double y) { o.world.sparks.SpawnSparks(kind, count, x, y, 32.0); }
void Sound(LevelObjects& o, int sound, double x, double y)
{
    // This sound has a place in the world. The crash of the aircraft is the exception among the
    // rows and calls PlaySound, which takes no position.
    o.mainSounds.PlaySoundAt(static_cast<std::uint16_t>(o.mainSoundList), sound, x, y, 1);
}
void Message(LevelObjects& o, int index, double x, double y, double direction)
{
    o.world.messages.StartTextMessage(static_cast<std::int16_t>(index), x, y, direction);
}
// Points with their floating figure at (x, y).
void Points(LevelObjects& o, int base, int perLevel, double x, double y)
{
    // The score has to be added first, because the message shows the amount AddPoints returns.
    // Handlers that score without a floating figure, those of formation aircraft and of both kinds
    // of installation, call AddPoints alone.
    const int points = o.general.AddPoints(base, perLevel);
    o.world.messages.StartPointsMessage(x, y, points);
}

// ---- the scenes: the same slots and places in both worlds ----

int ShipDebris(LevelObjects& o) { return PlayerShipTypes[o.world.playerShip.GetShipType()].debris; }

// The hit point of the aircraft rows, beside its drawn position.
double HitX(LevelObjects& o) { return o.world.playerShip.GetDrawnX() + 2.0; }
// The hit point is off the aircraft by different amounts in x and y, so effects put at the wrong
// one of the two places, or with the coordinates swapped, get other positions than the written-out
// steps.
double HitY(LevelObjects& o) { return o.world.playerShip.GetDrawnY() + 3.0; }

// The search has no randomness, so worlds in the same state settle on the same formation. It runs
// anew at every call, and once member 0 is shot down it can pass that formation over. Rows
// therefore take the position and the debris kind before they apply the damage. The return after
// the failure only gives the reference something to bind to.
EnemyFormation& Formation(LevelObjects& o)
{
    for (std::uint16_t a = 0; a < o.world.enemyFormations.GetNumberObjects(); ++a) {
        EnemyFormation* f = o.world.enemyFormations.GetAllocatedObject(a);
        double x = 0, y = 0;
        if (f && f->IsActive() && f->GetPlanePosition(0, x, y))
            return *f;
    }
    ADD_FAILURE() << "no formation with a flying member 0";
    return *o.world.enemyFormations.GetAllocatedObject(0);
}
void MemberAt(LevelObjects& o, double& tx, double& ty) { Formation(o).GetPlanePosition(0, tx, ty); }
int MemberDebris(LevelObjects& o)
{
    // The debris depends on the level as well as on the member's kind, so a scene that sets the
    // kind must have run before this is read.
    const std::int32_t kind = Formation(o).GetPlaneKind(0);
    return LevelTable[static_cast<std::size_t>(o.general.GetLevel())].aircraft[kind].debris;
}

// The handlers are called directly with their target, so this place needs no entry in the
// collision grid. Its x and y differ, which makes a swapped pair visible.
constexpr double kTargetX = 200.0, kTargetY = 150.0;

// Each Place helper fills slot 0 of its pool and the accessor beside it reads the same slot. That
// lets the scene, the handler and the written-out steps name one object without passing it along.
AirMine& Mine(LevelObjects& o) { return *o.world.airMines.GetAllocatedObject(0); }
void PlaceMine(LevelObjects& o) { EXPECT_TRUE(Mine(o).Start(0, &o.images.airMineImages[0], kTargetX, kTargetY)); }

EnemyMissile& Missile(LevelObjects& o) { return *o.world.enemyMissiles.GetAllocatedObject(0); }
void PlaceMissile(LevelObjects& o)
{
    EXPECT_TRUE(Missile(o).Start(&o.images.enemyMissileImages[0], 0, kTargetX, kTargetY, 0.0, 0.0, 0.0, 0.0, 10.0, 10.0));
}

Blimp& TheBlimp(LevelObjects& o) { return *o.world.blimps.GetAllocatedObject(0); }
void PlaceBlimp(LevelObjects& o, std::int32_t kind)
{
    EXPECT_TRUE(TheBlimp(o).Start(kind, &o.images.blimpImages[static_cast<std::size_t>(kind)], kTargetX, kTargetY, 0.0, 0.7));
}

Helicopter& Heli(LevelObjects& o) { return *o.world.helicopters.GetAllocatedObject(0); }
void PlaceHeli(LevelObjects& o, std::int32_t kind)
{
    const auto k = static_cast<std::size_t>(kind);
    EXPECT_TRUE(Heli(o).Start(kind, &o.images.heliBodyImages[k], &o.images.heliRotorImages[k], kTargetX, kTargetY, 0.0, 0.0));
}
int HeliDebris(LevelObjects& o) { return HelicopterTypes[static_cast<std::size_t>(Heli(o).GetKind())].debris; }

// The boss alive beside the aircraft.
void PlaceBoss(LevelObjects& o)
{
    // The boss must be started before it is placed. Fold keeps the sum inside the world: with the
    // aircraft at x = 1000 the boss goes to 1060, which is -988. The state is checked because the
    // damage rows below count on a living boss.
    o.world.boss.StartBoss();
    o.world.boss.Place(WorldGeometry::Fold(o.world.playerShip.GetX() + 60.0), o.world.playerShip.GetY(), 0.0);
    EXPECT_EQ(o.world.boss.GetState(), Boss::Alive);
}
int BossDebris(LevelObjects& o) { return BossTypes[static_cast<std::size_t>(o.world.boss.GetDebrisKind())].debris; }
// A hit on the boss near the aircraft (full damage) or beyond 240 units of it (half).
double NearX(LevelObjects& o) { return WorldGeometry::Fold(o.world.playerShip.GetX() + 40.0); }
double FarX(LevelObjects& o) { return WorldGeometry::Fold(o.world.playerShip.GetX() + 300.0); }
// The hit shares the aircraft's y, so its distance is the x offset alone: 40 for the near point
// and 300 for the far one, clearly on either side of 240.
double BossHitY(LevelObjects& o) { return o.world.playerShip.GetY(); }

LandInstallation& Land(LevelObjects& o) { return *o.world.landInstallations.GetAllocatedObject(0); }
SeaInstallation& Sea(LevelObjects& o) { return *o.world.seaInstallations.GetAllocatedObject(0); }
// The type given here, 2, and the 3 for the sea installation are the indexes with which the rows
// read their debris tables. Changing one means changing the other.
void PlaceLand(LevelObjects& o) { EXPECT_TRUE(o.world.landInstallations.StartInstallation(0, 2, kTargetX, kTargetY)); }
void PlaceSea(LevelObjects& o) { EXPECT_TRUE(o.world.seaInstallations.StartInstallation(0, 3, kTargetX, kTargetY)); }
// The bomb's point beside the installation's or boat's centre.
constexpr double kBombX = kTargetX + 3.0, kBombY = kTargetY - 2.0;

Boat& TheBoat(LevelObjects& o) { return *o.world.boats.GetAllocatedObject(0); }
void PlaceBoat(LevelObjects& o, std::int32_t kind)
{
    EXPECT_TRUE(TheBoat(o).Start(kind, &o.images.boatImages[static_cast<std::size_t>(kind)], kTargetX, kTargetY, 0.7));
}
int BoatDebris(LevelObjects& o) { return BoatDebrisKinds[static_cast<std::size_t>(TheBoat(o).GetKind())]; }

// The time sifter placed away from the aircraft; exposed, every turret is
// gone and the hull open.
void PlaceSifter(LevelObjects& o, bool exposed)
{
    // DamageTurret returns true on the blow that destroys, which ends the inner loop for that
    // turret. A turret that is not present is skipped, and the limit of 100 blows keeps a turret
    // that never falls from hanging the test; the check at the end would then fail.
    TimeSifter& sifter = o.world.timeSifter;
    sifter.StartTimeSifter();
    sifter.Place(WorldGeometry::Fold(o.world.playerShip.GetX() + 700.0), 100.0, 0.3);
    if (exposed)
        for (int i = 0; i < sifter.GetWeaponCount(); ++i)
            for (int n = 0; n < 100 && sifter.GetWeapon(i).IsPresent() && !sifter.DamageTurret(i, 1000.0); ++n) {
            }
    // Update runs after the last turret has gone and before the hull is asked whether it is open.
    // The sifter rows depend on this state, since an open hull and a closed one give different
    // effects.
    sifter.Update();
    EXPECT_EQ(sifter.IsVulnerable(), exposed);
}
// The first live turret of the kind.
int Turret(LevelObjects& o, std::int32_t kind)
{
    // Only living turrets count, so the index has to be found before DamageTurret is called. Asked
    // again after a kill, the search would move on to the next turret of the kind.
    TimeSifter& sifter = o.world.timeSifter;
    for (int i = 0; i < sifter.GetWeaponCount(); ++i) {
        const TimeSifterWeapon& w = sifter.GetWeapon(i);
        if (w.IsPresent() && w.GetState() == TimeSifterWeapon::Alive && w.GetKind() == kind)
            return i;
    }
    ADD_FAILURE() << "no live turret of kind " << kind;
    return 0;
}
double SifterHitX(LevelObjects& o) { return o.world.timeSifter.GetSifterX() + 4.0; }
double SifterHitY(LevelObjects& o) { return o.world.timeSifter.GetSifterY() - 6.0; }

Goody& TheGoody(LevelObjects& o) { return *o.world.goodies.GetAllocatedObject(0); }
void PlaceGoody(LevelObjects& o, std::int32_t kind)
{
    // The images repeat after 15, so kinds 15 and 16 borrow images 0 and 1 while the goody keeps
    // its real kind. This lets the rows test kinds for which there is no prize or message.
    EXPECT_TRUE(TheGoody(o).Start(kind, &o.images.goodyImages[static_cast<std::size_t>(kind % 15)], kTargetX, kTargetY,
                                  0.0, 0.0));
}

// A point of an island's opaque pixel, and one on the open sea.
void LandPoint(LevelObjects& o, double& x, double& y)
{
    for (std::uint16_t i = 0; i < o.world.islands.GetNumberAllocated(); ++i) {
        const Island* island = o.world.islands.GetAllocatedObject(i);
        if (!island || !island->IsActive())
            continue;
        // The scan tries 21 by 21 points, 4 units apart, around the island's centre and stops at
        // the first over land. It draws nothing, so both worlds find the same point and their
        // random sequences stay untouched.
        for (double dx = -40; dx <= 40; dx += 4)
            for (double dy = -40; dy <= 40; dy += 4)
                if (IsOverLand(o.world.islands, island->GetX() + dx, island->GetY() + dy)) {
                    x = WorldGeometry::Fold(island->GetX() + dx);
                    y = WorldGeometry::Fold(island->GetY() + dy);
                    return;
                }
    }
    ADD_FAILURE() << "no land";
}
void SeaPoint(LevelObjects& o, double& x, double& y)
{
    // The loop variable is the caller's own x, so returning from inside the loop leaves the found
    // point in x and y. The tries run along y = 500 in steps of 37.
    for (x = -1000; x < 1000; x += 37) {
        y = 500.0;
        if (!IsOverLand(o.world.islands, x, y))
            return;
    }
    ADD_FAILURE() << "no sea";
}

// ---- the goody pickup, written out ----

// The sparks, message and prize of a kind collected at G, by the table of
// prizes; the points a points goody gave.
int GoodyPrizeByHand(LevelObjects& o, std::int32_t kind, double gx, double gy)
{
    General& general = o.general;
    // The heading is read once, and every message direction is an angle from it. Most kinds send
    // theirs backwards with kPi; the points goody of kind 8 uses an eighth turn, and the refill
    // sends two messages to opposite sides.
    const double h = o.world.playerShip.GetHeading();
    const int level = general.GetLevel();
    // Within a case the bursts stand in the handler's order. Swapping two of them would hand the
    // same random numbers to other sparks, even where the counts are equal.
    switch (kind) {
    case 0: case 1: case 2: case 3:
        Sparks(o, 7, 8, gx, gy);
        Sparks(o, 1, 8, gx, gy);
        Sparks(o, 5, 8, gx, gy);
        Sparks(o, 2, 8, gx, gy);
        Message(o, 3, gx, gy, h + kPi);
        general.AddLife();
        general.SetExtraLifeAwarded();
        break;
    case 4: case 5: case 6:
        Sparks(o, 11, 8, gx, gy);
        Sparks(o, 2, 8, gx, gy);
        Message(o, 1, gx, gy, h + kPi);
        o.world.playerMissiles.AddMissiles();
        break;
    case 7:
        Sparks(o, 4, 8, gx, gy);
        Sparks(o, 5, 8, gx, gy);
        Message(o, 2, gx, gy, h + kPi);
        o.world.playerShip.AddFuel();
        break;
    case 8: {
        Sparks(o, 3, 8, gx, gy);
        Sparks(o, 10, 8, gx, gy);
        Message(o, 6, gx, gy, h + kEighthPi);
        // The points are drawn after both bursts and the message, so they depend on how many
        // numbers those took. The remainder gives 1 to 14 steps of 150. With r = 30 on level 17
        // that is (2 + 1) * 150 + 1700 = 2150.
        const std::uint32_t r = Random::NextCopy();
        const int points = static_cast<int>(r % 14u + 1u) * 150 + 100 * level;
        // AddScore takes the sum as it is, since the level's share is already in it. The same
        // figure goes to the message and back to the caller.
        general.AddScore(points);
        o.world.messages.StartPointsMessage(gx, gy, points);
        general.AddBonusGoody();
        o.coPilot.Say(1, 0.5);
        return points;
    }
    case 9: {
        Sparks(o, 0, 8, gx, gy);
        Sparks(o, 2, 8, gx, gy);
        Message(o, 4, gx, gy, h + kPi);
        // The same scheme with 1 to 10 steps of 105 and 55 a level. With r = 30 on level 23 it
        // gives 1 * 105 + 1265 = 1370. Unlike kind 8 there is no bonus goody to count and nothing
        // for the co-pilot to say.
        const std::uint32_t r = Random::NextCopy();
        const int points = static_cast<int>(r % 10u + 1u) * 105 + 55 * level;
        general.AddScore(points);
        o.world.messages.StartPointsMessage(gx, gy, points);
        return points;
    }
    case 10:
        Sparks(o, 6, 8, gx, gy);
        Sparks(o, 7, 8, gx, gy);
        Message(o, 5, gx, gy, h + kPi);
        o.world.playerShip.RechargeShields();
        break;
    case 11:
        Sparks(o, 6, 8, gx, gy);
        Sparks(o, 11, 8, gx, gy);
        Message(o, 8, gx, gy, h + kPi);
        general.AddTimeBonus();
        break;
    case 12:
        Sparks(o, 0, 8, gx, gy);
        Sparks(o, 1, 8, gx, gy);
        Message(o, 0, gx, gy, h + kPi);
        o.world.playerBullets.PowerUp();
        break;
    case 13:
        Sparks(o, 9, 8, gx, gy);
        Sparks(o, 8, 8, gx, gy);
        Message(o, 7, gx, gy, h + kPi);
        o.world.playerBombs.AddBombSlot();
        break;
    case 14: {
        Sparks(o, 1, 4, gx, gy);
        Sparks(o, 0, 4, gx, gy);
        Sparks(o, 11, 8, gx, gy);
        PlayerShip& ship = o.world.playerShip;
        const double now = o.timer.GetCurrentTime();
        // All three become fractions of a full supply so that they can be compared. Time counts
        // what is left: with nine tenths of the limit gone, t is 0.1.
        const double s = ship.GetShields() / ship.GetMaxShields();
        const double f = ship.GetFuel() / 100.0;
        const double t = 1.0 - (now - general.GetLevelStartTime()) / general.GetLevelTimeLimit();
        // The comparisons are strict, so any tie for the lowest falls through to the time. Shields
        // at 0.2 and fuel at 0.3 refill the shields; both at 0.3 would refill the time. Moving the
        // level's start to now is what gives the whole limit back.
        if (s < f && s < t) {
            ship.ResetShields();
            Message(o, 5, gx, gy, h - kHalfPi);
        } else if (f < s && f < t) {
            ship.SetFuel(100.0);
            Message(o, 2, gx, gy, h - kHalfPi);
        } else {
            general.SetLevelStartTime(now);
            Message(o, 8, gx, gy, h - kHalfPi);
        }
        // This second message follows whichever branch was taken and leaves on the other side of
        // the aircraft, half a turn from the first.
        Message(o, 9, gx, gy, h + kHalfPi);
        break;
    }
    // A kind without a prize gives no sparks, message or points. The caller still shows the
    // explosion, counts the goody and plays the sound, which the row for kind 15 covers.
    default:
        break;
    }
    return 0;
}

int CollectGoodyByHand(LevelObjects& o)
{
    Goody& goody = TheGoody(o);
    // The position is copied before Collect changes the goody, while the kind is read afterwards,
    // so Collect has to leave the kind as it was.
    const double gx = goody.GetX(), gy = goody.GetY();
    AirExplosion(o, 0, gx, gy);
    goody.Collect();
    o.general.AddGoodyCollected();
    // The prize is given between the count and the sound. Its draws come after those of the
    // explosion, which is why the points of kinds 8 and 9 depend on the explosion too.
    const int points = GoodyPrizeByHand(o, goody.GetKind(), gx, gy);
    Sound(o, 27, gx, gy);
    return points;
}

// A goody shot at G: armed by the first hit, destroyed by the second.
void GoodyShotByHand(LevelObjects& o)
{
    Goody& goody = TheGoody(o);
    const double gx = goody.GetX(), gy = goody.GetY();
    const std::int32_t kind = goody.GetKind();
    const double h = o.world.playerShip.GetHeading();
    // The range is tested before either table is read, because the rows also use kinds past the 15
    // with images. A kind outside the table gets no debris, and its remaining effects go on as
    // usual.
    const bool tabled = kind >= 0 && kind < static_cast<std::int32_t>(GoodyDebrisKindsFirst.size());
    const int first = tabled ? GoodyDebrisKindsFirst[static_cast<std::size_t>(kind)] : 0;
    const int second = tabled ? GoodyDebrisKindsSecond[static_cast<std::size_t>(kind)] : 0;
    // The index is the kind: kinds 0 to 3 share message 13 and 4 to 6 share 11, and from there on
    // every kind has its own. Kind 13, for example, shows message 17.
    constexpr int kShotMessages[15] = {13, 13, 13, 13, 11, 11, 11, 12, 16, 14, 15, 18, 10, 17, 19};
    // TakeHit both changes the goody and decides the branch, so it is called exactly once. It
    // returns false for the hit that arms and true for the one that destroys.
    if (goody.TakeHit()) {
        AirParticles(o, 4, 20, gx, gy);
        AirExplosions(o, 2, 10, gx, gy, 16.0, 16.0, 0.0, 0.5);
        if (tabled) {
            Debris(o, first, 10, gx, gy, 32.0);
            Debris(o, second, 10, gx, gy, 32.0);
        }
        // The message has its own limit of 14, apart from the size of the debris tables, so a kind
        // may have the one without the other. The direction is a quarter turn from the heading,
        // where the arming message turns an eighth the other way.
        if (kind >= 0 && kind <= 14)
            Message(o, kShotMessages[kind], gx, gy, h + kHalfPi);
        if (kind == 8) {
            o.general.ClearBonusGoodies();
            o.world.combatMemory.NoteBonusGoodiesCleared(); // the world hash's own bookkeeping
        }
        Sound(o, 26, gx, gy);
        o.general.AddGoodyDestroyed();
        return;
    }
    AirParticles(o, 4, 10, gx, gy);
    AirExplosion(o, 1, gx, gy);
    if (tabled) {
        Debris(o, first, 4, gx, gy, 32.0);
        Debris(o, second, 4, gx, gy, 32.0);
    }
    Sound(o, 25, gx, gy);
    // Say returns whether the line was accepted, and the message appears only with it. The call
    // belongs after the sound and before the statistics; making it earlier would change the order
    // of the steps being compared.
    if (o.coPilot.Say(0, 0.0))
        Message(o, 20, gx, gy, h - kQuarterPi);
    o.general.AddGoodyDamaged();
}

// ---- the rows ----

struct DrawCase {
    // The three steps are plain function pointers, so the lambdas in the rows cannot capture
    // anything. Whatever a row needs has to be stored in the world by its scene or worked out
    // again from the world in each step.
    const char* what;
    int level;
    void (*scene)(LevelObjects&); // the same on both worlds; may draw
    void (*code)(LevelObjects&);  // the program's handler, on world A
    void (*byHand)(LevelObjects&); // its steps written out, on world B
};

// In the last lambda of a row the sequence of calls is itself the expectation, so lines must not
// be sorted or merged. Amounts taken from shields are worked out before the damage, as afterwards
// they would come out smaller. The small offsets keep the hit point apart from the target's
// centre.
const DrawCase kCases[] = {
    // ---- the aircraft ----
    {"PlayerShipHit: a hit that leaves a quarter and more", 0,
     [](LevelObjects& o) { o.world.playerShip.RestoreShields(o.world.playerShip.GetMaxShields()); },
     [](LevelObjects& o) { PlayerShipHit(o.world, 0.1 * o.world.playerShip.GetMaxShields(), HitX(o), HitY(o)); },
     [](LevelObjects& o) {
         // Full shields less a tenth leave 0.9, far above the quarter, so no warning follows. The
         // shake grows with the damage, at four times the amount.
         const double amount = 0.1 * o.world.playerShip.GetMaxShields();
         const double hx = HitX(o), hy = HitY(o);
         EXPECT_FALSE(o.world.playerShip.TakeDamage(amount));
         o.world.playerShip.StartShake(0.8, 4.0 * amount);
         AirParticles(o, 4, 20, hx, hy);
         AirExplosion(o, 1, hx, hy);
         Debris(o, ShipDebris(o), 3, hx, hy, 32.0);
     }},
    {"PlayerShipHit: a hit that leaves exactly a quarter", 0,
     [](LevelObjects& o) { o.world.playerShip.RestoreShields(0.5 * o.world.playerShip.GetMaxShields()); },
     [](LevelObjects& o) { PlayerShipHit(o.world, 0.25 * o.world.playerShip.GetMaxShields(), HitX(o), HitY(o)); },
     [](LevelObjects& o) {
         const double amount = 0.25 * o.world.playerShip.GetMaxShields();
         const double hx = HitX(o), hy = HitY(o);
         EXPECT_FALSE(o.world.playerShip.TakeDamage(amount));
         // Half the maximum less a quarter is exact in binary floating point, so plain equality
         // holds. The row pins the limit: exactly a quarter left gives no warning, which starts
         // only below it.
         EXPECT_EQ(o.world.playerShip.GetShields(), o.world.playerShip.GetMaxShields() / 4.0);
         o.world.playerShip.StartShake(0.8, 4.0 * amount);
         AirParticles(o, 4, 20, hx, hy);
         AirExplosion(o, 1, hx, hy);
         Debris(o, ShipDebris(o), 3, hx, hy, 32.0);
     }},
    {"PlayerShipHit: a hit that leaves less than a quarter", 0,
     [](LevelObjects& o) { o.world.playerShip.RestoreShields(0.3 * o.world.playerShip.GetMaxShields()); },
     [](LevelObjects& o) { PlayerShipHit(o.world, 0.1 * o.world.playerShip.GetMaxShields(), HitX(o), HitY(o)); },
     [](LevelObjects& o) {
         const double amount = 0.1 * o.world.playerShip.GetMaxShields();
         const double hx = HitX(o), hy = HitY(o);
         EXPECT_FALSE(o.world.playerShip.TakeDamage(amount));
         o.world.playerShip.StartShake(0.8, 4.0 * amount);
         AirParticles(o, 4, 20, hx, hy);
         AirExplosion(o, 1, hx, hy);
         Debris(o, ShipDebris(o), 3, hx, hy, 32.0);
         // From 0.3 a tenth is taken, which leaves 0.2 and is below the quarter. The warning
         // follows the usual effects: first the message at the hit point, sent backwards, then the
         // co-pilot's line.
         Message(o, 33, hx, hy, o.world.playerShip.GetHeading() + kPi);
         o.coPilot.Say(8, 0.0);
     }},
    {"PlayerShipHit: with the invulnerability cheat", 0, [](LevelObjects& o) { o.general.SetInvulnerable(1); },
     [](LevelObjects& o) { PlayerShipHit(o.world, 2.0 * o.world.playerShip.GetMaxShields(), HitX(o), HitY(o)); },
     [](LevelObjects& o) {
         const double amount = 2.0 * o.world.playerShip.GetMaxShields();
         const double hx = HitX(o), hy = HitY(o);
         // Twice the maximum would otherwise be fatal. With the cheat TakeDamage returns false,
         // yet the shake, burst, explosion and debris still come, the shake at eight times the
         // maximum shields. Neither the warning nor the steps of a lost aircraft may appear.
         EXPECT_FALSE(o.world.playerShip.TakeDamage(amount));
         o.world.playerShip.StartShake(0.8, 4.0 * amount);
         AirParticles(o, 4, 20, hx, hy);
         AirExplosion(o, 1, hx, hy);
         Debris(o, ShipDebris(o), 3, hx, hy, 32.0);
     }},
    {"PlayerShipHit: the aircraft is lost", 0, [](LevelObjects& o) { o.world.playerBullets.SetPowerLevel(12); },
     [](LevelObjects& o) { PlayerShipHit(o.world, 2.0 * o.world.playerShip.GetMaxShields(), HitX(o), HitY(o)); },
     [](LevelObjects& o) {
         PlayerShip& ship = o.world.playerShip;
         const double hx = HitX(o), hy = HitY(o);
         EXPECT_TRUE(ship.TakeDamage(2.0 * ship.GetMaxShields()));
         // Once the aircraft is lost the explosions, particles and debris move to its own
         // position, spread over a square of one and a half image widths. Only the sound stays at
         // the hit point, so the two places must not be merged.
         const double sx = ship.GetX(), sy = ship.GetY();
         const double side = 1.5 * ship.GetImageWidth();
         o.world.parachute.Start();
         ship.StartShake(1.0, 6.0);
         AirExplosions(o, 2, 50, sx, sy, side, side, 0.0, 1.0);
         AirParticles(o, 4, 50, sx, sy);
         Debris(o, ShipDebris(o), 30, sx, sy, 32.0);
         // The scene raises the bullets to level 12 so that this step has something to take away
         // and leaving it out changes the state.
         o.world.playerBullets.PowerDown();
         Sound(o, 0, hx, hy);
         o.coPilot.Say(3, 1.0);
     }},
    {"PlayerShipCrash", 0, [](LevelObjects& o) { o.world.playerBullets.SetPowerLevel(12); },
     [](LevelObjects& o) { PlayerShipCrash(o.world); },
     [](LevelObjects& o) {
         PlayerShip& ship = o.world.playerShip;
         const double sx = ship.GetX(), sy = ship.GetY();
         ship.StartShake(0.8, 5.0);
         // A crash uses the ground's particles and aura, with debris at altitude 0.0. There is no
         // hit point, so everything is placed at the aircraft. Unlike the loss in the air it
         // starts no parachute.
         GroundParticles(o, 5, 25, sx, sy);
         GroundParticles(o, 4, 25, sx, sy);
         Debris(o, ShipDebris(o), 30, sx, sy, 0.0);
         o.world.playerBullets.PowerDown();
         o.coPilot.Say(3, 1.0);
         GroundAura(o, 0, sx, sy);
         o.world.splashes.SpawnSplashes(25, sx, sy, 32.0, 32.0, 0.5, 1.5);
         o.mainSounds.PlaySound(o.mainSoundList, 22, 1);
     }},

    // ---- formation aircraft ----
    {"DamageFormationAircraft: a hit", 0, [](LevelObjects& o) { Formation(o); },
     [](LevelObjects& o) {
         double tx = 0, ty = 0;
         MemberAt(o, tx, ty);
         EnemyFormation& f = Formation(o);
         DamageFormationAircraft(o.world, f, 0, 0.25 * f.GetMember(0).GetShields(), tx, ty, tx + 2.0, ty - 3.0);
     },
     [](LevelObjects& o) {
         double tx = 0, ty = 0;
         MemberAt(o, tx, ty);
         EnemyFormation& f = Formation(o);
         // The debris kind is looked up before the damage, while the search still finds this
         // member. The hit is counted next, ahead of the damage, as in the other rows that count
         // shots.
         const int d = MemberDebris(o);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(f.DamagePlane(0, 0.25 * f.GetMember(0).GetShields()));
         // An aircraft that survives shows its effects where it was hit, at (tx + 2, ty - 3). In
         // the two rows that destroy one they move to its centre at (tx, ty).
         AirExplosion(o, 0, tx + 2.0, ty - 3.0);
         Debris(o, d, 3, tx + 2.0, ty - 3.0, 32.0);
         PlayHitSound(o.world, tx + 2.0, ty - 3.0);
     }},
    {"DamageFormationAircraft: a kind 1 destroyed", 0, [](LevelObjects& o) { Formation(o).SetMemberKind(0, 1); },
     [](LevelObjects& o) {
         double tx = 0, ty = 0;
         MemberAt(o, tx, ty);
         DamageFormationAircraft(o.world, Formation(o), 0, 1e9, tx, ty, tx + 2.0, ty - 3.0);
     },
     [](LevelObjects& o) {
         double tx = 0, ty = 0;
         MemberAt(o, tx, ty);
         const int d = MemberDebris(o);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(Formation(o).DamagePlane(0, 1e9));
         AirParticles(o, 4, 15, tx, ty);
         AirExplosions(o, 2, 15, tx, ty, 24.0, 24.0, 0.0, 0.2);
         Debris(o, d, 10, tx, ty, 32.0);
         AirParticles(o, 6, 15, tx, ty, 0.1, 0.3);
         // The score is added without a floating figure, and the sound comes before the kill and
         // the aircraft are counted. Blimps and helicopters do both the other way: a figure first,
         // then the counts, then the sound.
         o.general.AddPoints(125, 5);
         PlayExplosionSound(o.world, tx, ty);
         o.general.AddKill();
         o.general.AddAircraftDestroyed();
     }},
    {"DamageFormationAircraft: a kind 4 destroyed", 0, [](LevelObjects& o) { Formation(o).SetMemberKind(0, 4); },
     [](LevelObjects& o) {
         double tx = 0, ty = 0;
         MemberAt(o, tx, ty);
         DamageFormationAircraft(o.world, Formation(o), 0, 1e9, tx, ty, tx + 2.0, ty - 3.0);
     },
     [](LevelObjects& o) {
         double tx = 0, ty = 0;
         MemberAt(o, tx, ty);
         const int d = MemberDebris(o);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(Formation(o).DamagePlane(0, 1e9));
         // Kind 4 follows the same steps as kind 1 with larger numbers: 30 particles for 15, a
         // square of 48 for 24, and 220 points with 10 a level for 125 with 5.
         AirParticles(o, 4, 30, tx, ty);
         AirExplosions(o, 2, 25, tx, ty, 48.0, 48.0, 0.0, 0.3);
         Debris(o, d, 15, tx, ty, 32.0);
         AirParticles(o, 6, 30, tx, ty, 0.1, 0.3);
         o.general.AddPoints(220, 10);
         PlayExplosionSound(o.world, tx, ty);
         o.general.AddKill();
         o.general.AddAircraftDestroyed();
     }},

    // ---- air mines and enemy missiles ----
    {"AirMineHit: a ricochet with its message", 0,
     [](LevelObjects& o) {
         PlaceMine(o);
         o.world.combatMemory.ricochetMessageTime = 0.0;
     },
     [](LevelObjects& o) { AirMineHit(o.world, Mine(o), false, kTargetX, kTargetY); },
     [](LevelObjects& o) {
         const double now = o.timer.GetCurrentTime();
         // The scene sets the last message to time 0, and this makes sure that more than half a
         // second has passed since. Otherwise the row would silently test the case without a
         // message.
         EXPECT_GT(now, o.world.combatMemory.ricochetMessageTime + 0.5);
         Message(o, 27, kTargetX, kTargetY, o.world.playerShip.GetHeading() + kHalfPi);
         // The time is stored only when a message was shown, so ricochets in between do not push
         // the next message back. A mine's ricochet is not counted as a shot that hit.
         o.world.combatMemory.ricochetMessageTime = now;
         AirParticles(o, 8, 10, kTargetX, kTargetY);
         AirExplosions(o, 0, 3, kTargetX, kTargetY, 8.0, 8.0, 0.0, 0.0);
         PlayHitSound(o.world, kTargetX, kTargetY);
     }},
    {"AirMineHit: a ricochet within 0.5 s of the last message", 0,
     [](LevelObjects& o) {
         PlaceMine(o);
         // A gap of 0.2 s is below the half second, so the message is left out and the remembered
         // time stays. The burst, the explosions and the sound still come.
         o.world.combatMemory.ricochetMessageTime = o.timer.GetCurrentTime() - 0.2;
     },
     [](LevelObjects& o) { AirMineHit(o.world, Mine(o), false, kTargetX, kTargetY); },
     [](LevelObjects& o) {
         AirParticles(o, 8, 10, kTargetX, kTargetY);
         AirExplosions(o, 0, 3, kTargetX, kTargetY, 8.0, 8.0, 0.0, 0.0);
         PlayHitSound(o.world, kTargetX, kTargetY);
     }},
    {"AirMineHit: destroyed by a missile", 0, PlaceMine,
     [](LevelObjects& o) { AirMineHit(o.world, Mine(o), true, kTargetX, kTargetY); },
     [](LevelObjects& o) {
         // The mine is killed outright: no shields are involved, and no points, message or shot
         // that hit is recorded. It is taken out and counted before the first effect.
         Mine(o).Kill();
         o.general.AddAirMineDestroyed();
         AirParticles(o, 4, 15, kTargetX, kTargetY);
         AirParticles(o, 8, 25, kTargetX, kTargetY);
         AirExplosions(o, 2, 10, kTargetX, kTargetY, 12.0, 12.0, 0.0, 0.0);
         PlayExplosionSound(o.world, kTargetX, kTargetY);
     }},
    {"EnemyMissileShotDown", 0, PlaceMissile,
     [](LevelObjects& o) { EnemyMissileShotDown(o.world, Missile(o), kTargetX, kTargetY); },
     [](LevelObjects& o) {
         o.general.AddShotsHit(1);
         AirParticles(o, 4, 15, kTargetX, kTargetY);
         AirExplosions(o, 1, 3, kTargetX, kTargetY, 8.0, 8.0, 0.0, 0.0);
         // The score is a fixed 125 with nothing added for the level, so AddScore is used and no
         // figure is shown.
         o.general.AddScore(125);
         o.general.AddMissileDestroyed();
         PlayHitSound(o.world, kTargetX, kTargetY);
     }},

    // ---- blimps ----
    {"DamageBlimp: a hit", 0, [](LevelObjects& o) { PlaceBlimp(o, 0); },
     [](LevelObjects& o) { DamageBlimp(o.world, TheBlimp(o), 0.25 * TheBlimp(o).GetShields(), kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = BlimpDebrisKinds[0];
         o.general.AddShotsHit(1);
         EXPECT_FALSE(TheBlimp(o).TakeDamage(0.25 * TheBlimp(o).GetShields()));
         AirExplosion(o, 0, kBombX, kBombY);
         Debris(o, d, 3, kBombX, kBombY, 32.0);
         PlayHitSound(o.world, kBombX, kBombY);
     }},
    {"DamageBlimp: a slim blimp destroyed", 0, [](LevelObjects& o) { PlaceBlimp(o, 1); },
     [](LevelObjects& o) { DamageBlimp(o.world, TheBlimp(o), 1e12, kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = BlimpDebrisKinds[1];
         const double h = TheBlimp(o).GetHeading();
         // The first burst is at the hit point and the other two on the blimp's axis, at x +
         // offset * sin(h) and y + offset * cos(h), so heading 0 points along +y. Heading and
         // places are worked out before the damage.
         const double x[3] = {kBombX, kTargetX + Blimp::kKindTable[1].offset[1] * TrigTable::Sin(h),
                              kTargetX + Blimp::kKindTable[1].offset[2] * TrigTable::Sin(h)};
         const double y[3] = {kBombY, kTargetY + Blimp::kKindTable[1].offset[1] * TrigTable::Cos(h),
                              kTargetY + Blimp::kKindTable[1].offset[2] * TrigTable::Cos(h)};
         o.general.AddShotsHit(1);
         EXPECT_TRUE(TheBlimp(o).TakeDamage(1e12));
         // Each effect visits all three places before the next effect begins. Joining these loops
         // into one would keep the calls but mix their order, and later effects would receive
         // other random numbers.
         for (int k = 0; k < 3; ++k)
             AirParticles(o, 4, 10, x[k], y[k]);
         for (int k = 0; k < 3; ++k)
             AirExplosions(o, 2, 15, x[k], y[k], 16.0, 16.0, 0.0, 1.0);
         for (int k = 0; k < 3; ++k)
             Debris(o, d, 10, x[k], y[k], 32.0);
         for (int k = 0; k < 3; ++k)
             AirParticles(o, 6, 10, x[k], y[k], 0.1, 0.3);
         Points(o, 250, 10, kBombX, kBombY);
         o.general.AddKill();
         o.general.AddBlimpDestroyed();
         PlayExplosionSound(o.world, kBombX, kBombY);
     }},

    // ---- helicopters ----
    {"DamageHelicopter: a hit", 0, [](LevelObjects& o) { PlaceHeli(o, 2); },
     [](LevelObjects& o) { DamageHelicopter(o.world, Heli(o), 0.25 * Heli(o).GetShields(), kBombX, kBombY); },
     [](LevelObjects& o) {
         o.general.AddShotsHit(1);
         EXPECT_FALSE(Heli(o).TakeDamage(0.25 * Heli(o).GetShields()));
         AirExplosion(o, 0, kBombX, kBombY);
         Debris(o, HeliDebris(o), 3, kBombX, kBombY, 32.0);
         PlayHitSound(o.world, kBombX, kBombY);
     }},
    {"DamageHelicopter: a light one destroyed", 0, [](LevelObjects& o) { PlaceHeli(o, 1); },
     [](LevelObjects& o) { DamageHelicopter(o.world, Heli(o), 1e12, kBombX, kBombY); },
     [](LevelObjects& o) {
         o.general.AddShotsHit(1);
         EXPECT_TRUE(Heli(o).TakeDamage(1e12));
         // Here the debris comes first and the fire particles of kind 4 last, nearly the reverse
         // of the blimp. The handlers share no common order, so steps must not be copied from one
         // to the other.
         Debris(o, HeliDebris(o), 15, kBombX, kBombY, 32.0);
         AirExplosions(o, 2, 15, kBombX, kBombY, 12.0, 12.0, 0.0, 0.5);
         AirParticles(o, 6, 10, kBombX, kBombY, 0.1, 0.3);
         AirParticles(o, 4, 15, kBombX, kBombY);
         Points(o, 100, 5, kBombX, kBombY);
         o.general.AddKill();
         o.general.AddHelicopterDestroyed();
         PlayExplosionSound(o.world, kBombX, kBombY);
     }},
    {"DamageHelicopter: a heavy one destroyed", 0, [](LevelObjects& o) { PlaceHeli(o, 3); },
     [](LevelObjects& o) { DamageHelicopter(o.world, Heli(o), 1e12, kBombX, kBombY); },
     [](LevelObjects& o) {
         o.general.AddShotsHit(1);
         EXPECT_TRUE(Heli(o).TakeDamage(1e12));
         // The heavy helicopter keeps the light one's order. The counts, the square and the time
         // go up, the particles of kind 4 from 15 to 30 for instance, and the score is 205 with 10
         // a level.
         Debris(o, HeliDebris(o), 25, kBombX, kBombY, 32.0);
         AirExplosions(o, 2, 20, kBombX, kBombY, 24.0, 24.0, 0.0, 1.0);
         AirParticles(o, 6, 20, kBombX, kBombY, 0.1, 0.3);
         AirParticles(o, 4, 30, kBombX, kBombY);
         Points(o, 205, 10, kBombX, kBombY);
         o.general.AddKill();
         o.general.AddHelicopterDestroyed();
         PlayExplosionSound(o.world, kBombX, kBombY);
     }},

    // ---- the boss ----
    {"DamageBoss: a hit close by", 0, PlaceBoss,
     [](LevelObjects& o) { DamageBoss(o.world, 0.01 * o.world.boss.GetMaxShields(), NearX(o), BossHitY(o)); },
     [](LevelObjects& o) {
         const double cx = NearX(o), cy = BossHitY(o);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(o.world.boss.TakeDamage(1.0 * 0.01 * o.world.boss.GetMaxShields()));
         // The boss is asked to give up a weapon after every blow it survives, even one of a
         // hundredth of its shields that costs none. The call has to stay in this place although
         // it returns false.
         EXPECT_FALSE(o.world.boss.DestroyRandomWeapon());
         AirExplosion(o, 1, cx, cy);
         Debris(o, BossDebris(o), 2, cx, cy, 32.0);
         PlayHitSound(o.world, cx, cy);
     }},
    {"DamageBoss: a hit that costs a weapon", 0, PlaceBoss,
     [](LevelObjects& o) { DamageBoss(o.world, 0.9 * o.world.boss.GetMaxShields(), NearX(o), BossHitY(o)); },
     [](LevelObjects& o) {
         const double cx = NearX(o), cy = BossHitY(o);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(o.world.boss.TakeDamage(1.0 * 0.9 * o.world.boss.GetMaxShields()));
         EXPECT_TRUE(o.world.boss.DestroyRandomWeapon());
         // When a weapon is lost the explosion sound comes before the effects, whereas the
         // ordinary hit plays its sound last. The larger explosion, 15 pieces of debris and an
         // aura take the place of the small hit's effects.
         PlayExplosionSound(o.world, cx, cy);
         AirExplosion(o, 2, cx, cy);
         Debris(o, BossDebris(o), 15, cx, cy, 32.0);
         AirAura(o, 0, cx, cy);
     }},
    {"DamageBoss: a hit from beyond 240 units counts half", 0, PlaceBoss,
     [](LevelObjects& o) { DamageBoss(o.world, 0.9 * o.world.boss.GetMaxShields(), FarX(o), BossHitY(o)); },
     [](LevelObjects& o) {
         const double cx = FarX(o), cy = BossHitY(o);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(o.world.boss.TakeDamage(0.5 * 0.9 * o.world.boss.GetMaxShields()));
         // At half strength the blow takes 0.45 of the maximum. Whether that costs a weapon is not
         // fixed by this row, so both outcomes are written out and the boss's own answer chooses
         // between them.
         if (o.world.boss.DestroyRandomWeapon()) {
             PlayExplosionSound(o.world, cx, cy);
             AirExplosion(o, 2, cx, cy);
             Debris(o, BossDebris(o), 15, cx, cy, 32.0);
             AirAura(o, 0, cx, cy);
         } else {
             AirExplosion(o, 1, cx, cy);
             Debris(o, BossDebris(o), 2, cx, cy, 32.0);
             PlayHitSound(o.world, cx, cy);
         }
     }},
    {"DamageBoss: destroyed", 3, PlaceBoss,
     [](LevelObjects& o) { DamageBoss(o.world, 1e12, NearX(o), BossHitY(o)); },
     [](LevelObjects& o) {
         const double cx = NearX(o), cy = BossHitY(o);
         const int d = BossDebris(o);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(o.world.boss.TakeDamage(1.0 * 1e12));
         // More than one circle is needed for the order of the loop to matter: all the effects of
         // one circle come before the next. This is the opposite of the blimp, which finishes one
         // effect at all its places first.
         EXPECT_GT(o.world.boss.GetHitCircleCount(), 1);
         for (std::int16_t k = 0; k < o.world.boss.GetHitCircleCount(); ++k) {
             double kx = 0, ky = 0, r = 0, r2 = 0;
             EXPECT_TRUE(o.world.boss.GetHitCircle(k, kx, ky, r, r2));
             // The square's side is twice the radius, so a circle of radius 20 gets explosions
             // over 40 by 40. The circles are read after the fatal blow, so a destroyed boss must
             // still report them.
             AirExplosions(o, 2, 10, kx, ky, 2.0 * r, 2.0 * r, 0.0, 0.0);
             AirExplosions(o, 2, 30, kx, ky, 2.0 * r, 2.0 * r, 0.0, 3.0);
             AirParticles(o, 4, 30, kx, ky, 0.0, 3.0);
             Debris(o, d, 10, kx, ky, 32.0);
             AirAura(o, 0, kx, ky);
             AirAura(o, 2, kx, ky + 22.0);
             AirAura(o, 2, kx - 20.0, ky - 10.0);
             AirAura(o, 2, kx + 20.0, ky - 10.0);
         }
         Points(o, 2000, 500, cx, cy);
         o.general.AddKill();
         o.general.AddBossDestroyed();
         // The points stand at the hit, but the closing sounds are placed around the boss itself:
         // two explosions 5 units to either side, then one impact at its centre. The shake comes
         // last.
         const double ox = o.world.boss.GetX(), oy = o.world.boss.GetY();
         PlayExplosionSound(o.world, ox - 5.0, oy);
         PlayExplosionSound(o.world, ox + 5.0, oy);
         PlayImpactSound(o.world, ox, oy);
         o.world.playerShip.StartShake(0.8, 5.0);
     }},

    // ---- installations ----
    {"DamageLandInstallation: a hit", 0, PlaceLand,
     [](LevelObjects& o) { DamageLandInstallation(o.world, Land(o), 0.25 * Land(o).GetShields(), kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = LandInstallationDebrisKinds[2];
         o.general.AddShotsHit(1);
         EXPECT_FALSE(Land(o).TakeDamage(0.25 * Land(o).GetShields()));
         // While the installation stands, the effects are at the bomb's point. When it is
         // destroyed they move to its centre. The debris lies at altitude 0.0 in both cases.
         GroundExplosion(o, 1, kBombX, kBombY);
         Debris(o, d, 3, kBombX, kBombY, 0.0);
         GroundParticles(o, 4, 15, kBombX, kBombY);
         PlayHitSound(o.world, kBombX, kBombY);
     }},
    {"DamageLandInstallation: destroyed", 4, PlaceLand,
     [](LevelObjects& o) { DamageLandInstallation(o.world, Land(o), 1e9, kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = LandInstallationDebrisKinds[2];
         o.general.AddShotsHit(1);
         EXPECT_TRUE(Land(o).TakeDamage(1e9));
         GroundParticles(o, 4, 20, kTargetX, kTargetY);
         GroundExplosions(o, 2, 10, kTargetX, kTargetY, 24.0, 24.0, 0.0, 0.5);
         Debris(o, d, 15, kTargetX, kTargetY, 0.0);
         GroundParticles(o, 6, 15, kTargetX, kTargetY, 0.1, 0.3);
         GroundAura(o, 0, kTargetX, kTargetY);
         o.general.AddPoints(210, 5);
         o.general.AddKill();
         // The sound comes before the bombed installation is counted. The sea installation counts
         // first, and then adds a second sound at the bomb's point.
         PlayExplosionSound(o.world, kTargetX, kTargetY);
         o.general.AddLandInstallationBombed();
     }},
    {"DamageLandInstallation: a wreck", 0,
     [](LevelObjects& o) {
         PlaceLand(o);
         EXPECT_TRUE(Land(o).TakeDamage(1e9));
     },
     [](LevelObjects& o) { DamageLandInstallation(o.world, Land(o), 5.0, kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = LandInstallationDebrisKinds[2];
         o.general.AddShotsHit(1);
         // A wreck returns false for further damage, so the handler treats it as a hit that was
         // survived. This is what keeps a second bomb from earning the points and the kill again,
         // though the shot still counts as a hit.
         EXPECT_FALSE(Land(o).TakeDamage(5.0));
         GroundExplosion(o, 1, kBombX, kBombY);
         Debris(o, d, 3, kBombX, kBombY, 0.0);
         GroundParticles(o, 4, 15, kBombX, kBombY);
         PlayHitSound(o.world, kBombX, kBombY);
     }},
    {"DamageSeaInstallation: a hit", 0, PlaceSea,
     [](LevelObjects& o) { DamageSeaInstallation(o.world, Sea(o), 0.25 * Sea(o).GetShields(), kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = SeaInstallationDebrisKinds[3];
         o.general.AddShotsHit(1);
         EXPECT_FALSE(Sea(o).TakeDamage(0.25 * Sea(o).GetShields()));
         GroundExplosion(o, 1, kBombX, kBombY);
         Debris(o, d, 3, kBombX, kBombY, 0.0);
         GroundParticles(o, 4, 15, kBombX, kBombY);
         PlayHitSound(o.world, kBombX, kBombY);
     }},
    {"DamageSeaInstallation: destroyed", 7, PlaceSea,
     [](LevelObjects& o) { DamageSeaInstallation(o.world, Sea(o), 1e9, kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = SeaInstallationDebrisKinds[3];
         o.general.AddShotsHit(1);
         EXPECT_TRUE(Sea(o).TakeDamage(1e9));
         GroundParticles(o, 4, 20, kTargetX, kTargetY);
         GroundExplosions(o, 2, 10, kTargetX, kTargetY, 24.0, 24.0, 0.0, 0.5);
         Debris(o, d, 15, kTargetX, kTargetY, 0.0);
         GroundParticles(o, 6, 15, kTargetX, kTargetY, 0.1, 0.3);
         GroundAura(o, 0, kTargetX, kTargetY);
         o.general.AddPoints(265, 10);
         o.general.AddKill();
         o.general.AddSeaInstallationBombed();
         PlayExplosionSound(o.world, kTargetX, kTargetY);
         // The explosion is heard from the installation's centre and this sound from the bomb's
         // point, 3 units right and 2 down in y. The land installation has no such sound.
         Sound(o, 21, kBombX, kBombY);
     }},

    // ---- boats ----
    {"DamageBoat: a hit", 0, [](LevelObjects& o) { PlaceBoat(o, 2); },
     [](LevelObjects& o) { DamageBoat(o.world, TheBoat(o), 0.25 * TheBoat(o).GetShields(), kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = BoatDebris(o);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(TheBoat(o).TakeDamage(0.25 * TheBoat(o).GetShields()));
         GroundExplosion(o, 1, kBombX, kBombY);
         Debris(o, d, 3, kBombX, kBombY, 0.0);
         GroundParticles(o, 4, 15, kBombX, kBombY);
         // These five particles of kind 5 set the boat apart from an installation that is hit, as
         // does sound 21 in place of the shared hit sound.
         GroundParticles(o, 5, 5, kBombX, kBombY);
         Sound(o, 21, kBombX, kBombY);
     }},
    {"DamageBoat: a small boat sunk", 0, [](LevelObjects& o) { PlaceBoat(o, 0); },
     [](LevelObjects& o) { DamageBoat(o.world, TheBoat(o), 1e9, kBombX, kBombY); },
     [](LevelObjects& o) {
         o.general.AddShotsHit(1);
         EXPECT_TRUE(TheBoat(o).TakeDamage(1e9));
         // The small boat throws no debris and no particles of kind 6, unlike the other three. Its
         // points come before the kill and the aura.
         GroundParticles(o, 4, 20, kTargetX, kTargetY);
         GroundExplosions(o, 2, 15, kTargetX, kTargetY, 16.0, 16.0, 0.0, 0.25);
         Points(o, 105, 5, kTargetX, kTargetY);
         o.general.AddKill();
         o.general.AddBoatBombed();
         GroundAura(o, 0, kTargetX, kTargetY);
         Sound(o, 21, kBombX, kBombY);
     }},
    {"DamageBoat: a sailboat sunk", 0, [](LevelObjects& o) { PlaceBoat(o, 3); },
     [](LevelObjects& o) { DamageBoat(o.world, TheBoat(o), 1e9, kBombX, kBombY); },
     [](LevelObjects& o) {
         const int d = BoatDebris(o);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(TheBoat(o).TakeDamage(1e9));
         GroundParticles(o, 4, 20, kTargetX, kTargetY);
         GroundExplosions(o, 2, 15, kTargetX, kTargetY, 12.0, 12.0, 0.0, 0.25);
         Debris(o, d, 10, kTargetX, kTargetY, 0.0);
         GroundParticles(o, 6, 10, kTargetX, kTargetY, 0.1, 0.3);
         Message(o, 28, kTargetX, kTargetY, TheBoat(o).GetHeading());
         // The penalty is a fixed -400, and the figure shows the same number. The score and the
         // sailboat's own count come before the figure, and no kill is added, so a sailboat must
         // not go through the steps of the other boats.
         o.general.AddScore(-400);
         o.general.AddSailboatBombed();
         o.world.messages.StartPointsMessage(kTargetX, kTargetY, -400);
         GroundAura(o, 0, kTargetX, kTargetY);
         Sound(o, 21, kBombX, kBombY);
     }},
    {"DamageBoat: a medium boat sunk", 0, [](LevelObjects& o) { PlaceBoat(o, 1); },
     [](LevelObjects& o) { DamageBoat(o.world, TheBoat(o), 1e9, kBombX, kBombY); },
     [](LevelObjects& o) {
         Boat& boat = TheBoat(o);
         const int d = BoatDebris(o);
         // The three places are the centre and two points on the boat's axis, 0.7 of its box size
         // ahead and astern. With a box of 100 and heading 0 they would be (200, 150), (200, 220)
         // and (200, 80).
         const double l = 0.7 * boat.GetBoxSize();
         const double s = TrigTable::Sin(boat.GetHeading()), c = TrigTable::Cos(boat.GetHeading());
         const double x[3] = {kTargetX, kTargetX + l * s, kTargetX - l * s};
         const double y[3] = {kTargetY, kTargetY + l * c, kTargetY - l * c};
         o.general.AddShotsHit(1);
         EXPECT_TRUE(boat.TakeDamage(1e9));
         GroundParticles(o, 4, 20, kTargetX, kTargetY);
         // The first burst is at the centre alone. Explosions, debris and the later particles then
         // each visit centre, bow and stern in turn before the next effect starts.
         for (int k = 0; k < 3; ++k)
             GroundExplosions(o, 2, 10, x[k], y[k], 24.0, 24.0, 0.0, 0.5);
         for (int k = 0; k < 3; ++k)
             Debris(o, d, 10, x[k], y[k], 0.0);
         for (int k = 0; k < 3; ++k)
             GroundParticles(o, 6, 10, x[k], y[k], 0.1, 0.3);
         Points(o, 225, 10, kTargetX, kTargetY);
         o.general.AddKill();
         o.general.AddBoatBombed();
         GroundAura(o, 0, kTargetX, kTargetY);
         Sound(o, 21, kBombX, kBombY);
     }},
    {"DamageBoat: a large boat sunk", 0, [](LevelObjects& o) { PlaceBoat(o, 2); },
     [](LevelObjects& o) { DamageBoat(o.world, TheBoat(o), 1e9, kBombX, kBombY); },
     [](LevelObjects& o) {
         Boat& boat = TheBoat(o);
         const int d = BoatDebris(o);
         // The places are found as for the medium boat. Only the amounts grow: 20 explosions over
         // 48 by 48 at each place in place of 10 over 24 by 24, 15 pieces of debris for 10, and
         // 510 points with 15 a level.
         const double l = 0.7 * boat.GetBoxSize();
         const double s = TrigTable::Sin(boat.GetHeading()), c = TrigTable::Cos(boat.GetHeading());
         const double x[3] = {kTargetX, kTargetX + l * s, kTargetX - l * s};
         const double y[3] = {kTargetY, kTargetY + l * c, kTargetY - l * c};
         o.general.AddShotsHit(1);
         EXPECT_TRUE(boat.TakeDamage(1e9));
         GroundParticles(o, 4, 20, kTargetX, kTargetY);
         for (int k = 0; k < 3; ++k)
             GroundExplosions(o, 2, 20, x[k], y[k], 48.0, 48.0, 0.0, 0.75);
         for (int k = 0; k < 3; ++k)
             Debris(o, d, 15, x[k], y[k], 0.0);
         for (int k = 0; k < 3; ++k)
             GroundParticles(o, 6, 15, x[k], y[k], 0.1, 0.3);
         Points(o, 510, 15, kTargetX, kTargetY);
         o.general.AddKill();
         o.general.AddBoatBombed();
         GroundAura(o, 0, kTargetX, kTargetY);
         Sound(o, 21, kBombX, kBombY);
     }},

    // ---- the time sifter ----
    {"DamageTimeSifterTurret: a hit", 29, [](LevelObjects& o) { PlaceSifter(o, false); },
     [](LevelObjects& o) {
         // The index is searched for in each world rather than handed over, since the steps cannot
         // share a variable. Damage of 0.01 is small enough to leave the turret standing.
         const int i = Turret(o, TimeSifterWeapon::LargeLauncher);
         DamageTimeSifterTurret(o.world, static_cast<std::int16_t>(i), 0.01, SifterHitX(o), SifterHitY(o));
     },
     [](LevelObjects& o) {
         const int i = Turret(o, TimeSifterWeapon::LargeLauncher);
         const double px = SifterHitX(o), py = SifterHitY(o);
         const int d = o.world.timeSifter.GetTurretDebrisKind(i);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(o.world.timeSifter.DamageTurret(i, 0.01));
         AirExplosion(o, 1, px, py);
         Debris(o, d, 3, px, py, 0.0);
         AirParticles(o, 4, 15, px, py);
         PlayHitSound(o.world, px, py);
     }},
    {"DamageTimeSifterTurret: a large turret destroyed", 29, [](LevelObjects& o) { PlaceSifter(o, false); },
     [](LevelObjects& o) {
         const int i = Turret(o, TimeSifterWeapon::LargeLauncher);
         DamageTimeSifterTurret(o.world, static_cast<std::int16_t>(i), 1e9, SifterHitX(o), SifterHitY(o));
     },
     [](LevelObjects& o) {
         const int i = Turret(o, TimeSifterWeapon::LargeLauncher);
         const double px = SifterHitX(o), py = SifterHitY(o);
         const int d = o.world.timeSifter.GetTurretDebrisKind(i);
         // The turret's place and debris kind are taken while it is still alive. The destruction
         // is shown there, but the sounds stay at the hit point.
         const double tx = o.world.timeSifter.GetTurretX(i), ty = o.world.timeSifter.GetTurretY(i);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(o.world.timeSifter.DamageTurret(i, 1e9));
         // The 1.0 sits in a place where the AirParticles helper passes 0.0, so the call cannot be
         // shortened to the helper without changing the burst.
         o.world.airParticles.SpawnParticles(4, 30, tx, ty, 0.0, 1.0, 0.0, 0.0);
         AirExplosions(o, 2, 20, tx, ty, 48.0, 48.0, 0.0, 0.0);
         AirExplosions(o, 2, 50, tx, ty, 48.0, 48.0, 0.0, 1.0);
         Debris(o, d, 25, tx, ty, 0.0);
         AirParticles(o, 6, 25, tx, ty, 0.2, 0.6);
         AirAura(o, 0, tx, ty);
         AirAura(o, 2, tx, ty + 22.0);
         AirAura(o, 2, tx - 20.0, ty - 10.0);
         AirAura(o, 2, tx + 20.0, ty - 10.0);
         o.world.playerShip.StartShake(0.8, 5.0);
         Points(o, 5000, 0, tx, ty);
         // The sound is called twice at the same point, and so it is for the small turret. Both
         // calls are part of the sequence and neither is a duplicate to be dropped.
         PlayExplosionSound(o.world, px, py);
         PlayExplosionSound(o.world, px, py);
     }},
    {"DamageTimeSifterTurret: a small turret destroyed", 29, [](LevelObjects& o) { PlaceSifter(o, false); },
     [](LevelObjects& o) {
         const int i = Turret(o, TimeSifterWeapon::SmallGun);
         DamageTimeSifterTurret(o.world, static_cast<std::int16_t>(i), 1e9, SifterHitX(o), SifterHitY(o));
     },
     [](LevelObjects& o) {
         const int i = Turret(o, TimeSifterWeapon::SmallGun);
         const double px = SifterHitX(o), py = SifterHitY(o);
         const int d = o.world.timeSifter.GetTurretDebrisKind(i);
         const double tx = o.world.timeSifter.GetTurretX(i), ty = o.world.timeSifter.GetTurretY(i);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(o.world.timeSifter.DamageTurret(i, 1e9));
         // A small turret leaves out the shake and the three auras around the centre, and its
         // bursts are smaller. The score is the same 5000 as for a large one, with nothing added
         // for the level.
         AirParticles(o, 4, 20, tx, ty);
         AirExplosions(o, 2, 5, tx, ty, 24.0, 24.0, 0.0, 0.0);
         AirExplosions(o, 2, 20, tx, ty, 24.0, 24.0, 0.0, 0.5);
         Debris(o, d, 15, tx, ty, 0.0);
         AirParticles(o, 6, 15, tx, ty, 0.1, 0.3);
         AirAura(o, 0, tx, ty);
         Points(o, 5000, 0, tx, ty);
         PlayExplosionSound(o.world, px, py);
         PlayExplosionSound(o.world, px, py);
     }},
    {"DamageTimeSifter: the closed hull", 29, [](LevelObjects& o) { PlaceSifter(o, false); },
     [](LevelObjects& o) { DamageTimeSifter(o.world, 50.0, SifterHitX(o), SifterHitY(o)); },
     [](LevelObjects& o) {
         const double px = SifterHitX(o), py = SifterHitY(o);
         o.general.AddShotsHit(1);
         // The closed hull returns false and keeps its state, but the shot counts as a hit and the
         // small effects are shown. The hit point goes in with the damage, which the other
         // targets' TakeDamage does not take.
         EXPECT_FALSE(o.world.timeSifter.TakeDamage(50.0, px, py));
         EXPECT_FALSE(o.world.timeSifter.IsVulnerable());
         AirExplosion(o, 1, px, py);
         Debris(o, 0, 3, px, py, 0.0);
         AirParticles(o, 4, 15, px, py);
         PlayHitSound(o.world, px, py);
     }},
    {"DamageTimeSifter: a hit on the open hull", 29, [](LevelObjects& o) { PlaceSifter(o, true); },
     [](LevelObjects& o) { DamageTimeSifter(o.world, 0.01 * o.world.timeSifter.GetShields(), SifterHitX(o), SifterHitY(o)); },
     [](LevelObjects& o) {
         const double px = SifterHitX(o), py = SifterHitY(o);
         o.general.AddShotsHit(1);
         EXPECT_FALSE(o.world.timeSifter.TakeDamage(0.01 * o.world.timeSifter.GetShields(), px, py));
         EXPECT_TRUE(o.world.timeSifter.IsVulnerable());
         // An open hull answers a hit that it survives with a larger explosion, three times the
         // debris, 25 particles for 15 and the explosion sound. TakeDamage returns false in both
         // cases, so it is IsVulnerable that tells them apart.
         AirExplosion(o, 2, px, py);
         Debris(o, 0, 9, px, py, 0.0);
         AirParticles(o, 4, 25, px, py);
         PlayExplosionSound(o.world, px, py);
     }},
    {"DamageTimeSifter: the hull destroyed", 29, [](LevelObjects& o) { PlaceSifter(o, true); },
     [](LevelObjects& o) { DamageTimeSifter(o.world, 1e12, SifterHitX(o), SifterHitY(o)); },
     [](LevelObjects& o) {
         TimeSifter& sifter = o.world.timeSifter;
         const double px = SifterHitX(o), py = SifterHitY(o);
         o.general.AddShotsHit(1);
         EXPECT_TRUE(sifter.TakeDamage(1e12, px, py));
         EXPECT_GT(sifter.GetHitPointCount(), 1);
         for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
             double kx = 0, ky = 0, r = 0, r2 = 0;
             EXPECT_TRUE(sifter.GetHitPoint(k, kx, ky, r, r2));
             // Compared with the boss's circles, the first of the last two values is 1.0 and not
             // 0.0, and the second reaches 5.0 in place of 3.0. The square is again twice the
             // radius.
             AirExplosions(o, 2, 10, kx, ky, 2.0 * r, 2.0 * r, 1.0, 0.0);
             AirExplosions(o, 2, 30, kx, ky, 2.0 * r, 2.0 * r, 1.0, 5.0);
             AirParticles(o, 4, 30, kx, ky, 1.0, 5.0);
             Debris(o, 0, 10, kx, ky, 32.0);
             // Seven auras of kind 2 surround each point: one at the centre, a triangle, and a
             // second triangle that is the first turned over and doubled. (0, 22) thus becomes (0,
             // -44), and (20, -10) becomes (-40, 20).
             AirAura(o, 2, kx, ky);
             AirAura(o, 2, kx, ky + 22.0);
             AirAura(o, 2, kx - 20.0, ky - 10.0);
             AirAura(o, 2, kx + 20.0, ky - 10.0);
             AirAura(o, 2, kx, ky - 44.0);
             AirAura(o, 2, kx - 40.0, ky + 20.0);
             AirAura(o, 2, kx + 40.0, ky + 20.0);
         }
         Points(o, 100000, 0, px, py);
         o.general.AddKill();
         const double ox = sifter.GetSifterX(), oy = sifter.GetSifterY();
         // The four explosions stand at the corners of a square 40 units wide around the hull's
         // centre, left side first and upper before lower. The long shake ends the sequence, after
         // the points and the kill.
         PlayExplosionSound(o.world, ox - 20.0, oy + 20.0);
         PlayExplosionSound(o.world, ox - 20.0, oy - 20.0);
         PlayExplosionSound(o.world, ox + 20.0, oy + 20.0);
         PlayExplosionSound(o.world, ox + 20.0, oy - 20.0);
         o.world.playerShip.StartShake(3.0, 25.0);
     }},

    // ---- goodies collected: every kind, and each refill ----
#define ZX_COLLECT_ROW(kind, level)                                                                          \
    {"CollectGoody: kind " #kind, level, [](LevelObjects& o) { PlaceGoody(o, kind); },                        \
     [](LevelObjects& o) { CollectGoody(o.world, TheGoody(o)); }, [](LevelObjects& o) { CollectGoodyByHand(o); }}
    ZX_COLLECT_ROW(0, 0), ZX_COLLECT_ROW(1, 0), ZX_COLLECT_ROW(2, 0), ZX_COLLECT_ROW(3, 0),
    ZX_COLLECT_ROW(4, 0), ZX_COLLECT_ROW(5, 0), ZX_COLLECT_ROW(6, 0), ZX_COLLECT_ROW(7, 0),
    ZX_COLLECT_ROW(8, 0), ZX_COLLECT_ROW(8, 17), ZX_COLLECT_ROW(9, 0), ZX_COLLECT_ROW(9, 23),
    ZX_COLLECT_ROW(10, 0), ZX_COLLECT_ROW(11, 5), ZX_COLLECT_ROW(12, 0), ZX_COLLECT_ROW(13, 0),
    ZX_COLLECT_ROW(15, 0),
#undef ZX_COLLECT_ROW
    {"CollectGoody: the refill, shields lowest", 0,
     [](LevelObjects& o) {
         // Shields at 0.2 and fuel at 0.3 are both low, so the row also shows that the lower of
         // the two wins and not merely the first one found to be low.
         PlaceGoody(o, 14);
         o.world.playerShip.RestoreShields(0.2 * o.world.playerShip.GetMaxShields());
         o.world.playerShip.SetFuel(30.0);
     },
     [](LevelObjects& o) { CollectGoody(o.world, TheGoody(o)); }, [](LevelObjects& o) { CollectGoodyByHand(o); }},
    {"CollectGoody: the refill, fuel lowest", 0,
     [](LevelObjects& o) {
         PlaceGoody(o, 14);
         o.world.playerShip.SetFuel(10.0);
     },
     [](LevelObjects& o) { CollectGoody(o.world, TheGoody(o)); }, [](LevelObjects& o) { CollectGoodyByHand(o); }},
    {"CollectGoody: the refill, time lowest", 0,
     [](LevelObjects& o) {
         PlaceGoody(o, 14);
         o.world.playerShip.SetFuel(80.0);
         // Moving the start back by nine tenths of the limit leaves a tenth of the time. Fuel at
         // 0.8 is safely above that, so the last branch is reached because time is lowest and not
         // through a tie.
         o.general.SetLevelStartTime(o.timer.GetCurrentTime() - 0.9 * o.general.GetLevelTimeLimit());
     },
     [](LevelObjects& o) { CollectGoody(o.world, TheGoody(o)); }, [](LevelObjects& o) { CollectGoodyByHand(o); }},

    // ---- goodies shot ----
    {"GoodyShot: armed", 0, [](LevelObjects& o) { PlaceGoody(o, 9); },
     [](LevelObjects& o) { GoodyShot(o.world, TheGoody(o), kTargetX, kTargetY); }, GoodyShotByHand},
    {"GoodyShot: armed while the display is busy", 0,
     [](LevelObjects& o) {
         PlaceGoody(o, 12);
         // The co-pilot accepts this line first, so the arming hit asks for its own line while one
         // is already up. Whether message 20 follows then depends on the answer Say gives.
         EXPECT_TRUE(o.coPilot.Say(4, 5.0));
     },
     [](LevelObjects& o) { GoodyShot(o.world, TheGoody(o), kTargetX, kTargetY); }, GoodyShotByHand},
    {"GoodyShot: destroyed", 0,
     [](LevelObjects& o) {
         PlaceGoody(o, 13);
         // The scene spends the arming hit and checks that it returned false, so the hit that the
         // row itself makes is the second and destroys the goody.
         EXPECT_FALSE(TheGoody(o).TakeHit());
     },
     [](LevelObjects& o) { GoodyShot(o.world, TheGoody(o), kTargetX, kTargetY); }, GoodyShotByHand},
    {"GoodyShot: the bonus goody destroyed", 0,
     [](LevelObjects& o) {
         PlaceGoody(o, 8);
         // One bonus goody is counted beforehand, so clearing the count in the destroying branch
         // makes a difference that can be seen.
         o.general.AddBonusGoody();
         EXPECT_FALSE(TheGoody(o).TakeHit());
     },
     [](LevelObjects& o) { GoodyShot(o.world, TheGoody(o), kTargetX, kTargetY); }, GoodyShotByHand},
    {"GoodyShot: a kind 15 destroyed", 0,
     [](LevelObjects& o) {
         // Kind 15 lies just past the last shot message, at index 14, so the goody is destroyed
         // with its burst, sound and count but shows no message.
         PlaceGoody(o, 15);
         EXPECT_FALSE(TheGoody(o).TakeHit());
     },
     [](LevelObjects& o) { GoodyShot(o.world, TheGoody(o), kTargetX, kTargetY); }, GoodyShotByHand},
    {"GoodyShot: a kind 16 armed", 0, [](LevelObjects& o) { PlaceGoody(o, 16); },
     [](LevelObjects& o) { GoodyShot(o.world, TheGoody(o), kTargetX, kTargetY); }, GoodyShotByHand},

    // ---- a bomb that hits nothing ----
    {"BombMissed: over land", 0, [](LevelObjects&) {},
     [](LevelObjects& o) {
         double x = 0, y = 0;
         LandPoint(o, x, y);
         BombMissed(o.world, x, y);
     },
     [](LevelObjects& o) {
         double x = 0, y = 0;
         LandPoint(o, x, y);
         GroundExplosions(o, 2, 5, x, y, 8.0, 8.0, 0.0, 0.0);
         GroundParticles(o, 4, 20, x, y);
         GroundParticles(o, 6, 10, x, y, 0.1, 0.3);
         // The mark is asked for after the explosions and both bursts. Its angle is drawn only if
         // there is a mark to place, so the two rows over land use a different number of shared
         // draws.
         BurnMark* mark = o.world.burnMarks.AddBurnMark();
         EXPECT_NE(mark, nullptr);
         if (mark) {
             mark->Start(&o.timer, &o.images.burnMarkImage);
             const double angle = Random::RandomUpTo(kTurn);
             mark->SetPlacement(x, y, angle);
         }
         Sound(o, 31, x, y);
     }},
    {"BombMissed: over land with every burn mark in use", 0,
     [](LevelObjects& o) {
         // The loop takes marks until the pool refuses one; 1000 is only a bound against running
         // on. Every mark is started as it is taken, and no angle is drawn, so filling the pool
         // uses up no shared numbers here.
         for (int i = 0; i < 1000; ++i) {
             BurnMark* mark = o.world.burnMarks.AddBurnMark();
             if (!mark)
                 break;
             mark->Start(&o.timer, &o.images.burnMarkImage);
         }
     },
     [](LevelObjects& o) {
         double x = 0, y = 0;
         LandPoint(o, x, y);
         BombMissed(o.world, x, y);
     },
     [](LevelObjects& o) {
         double x = 0, y = 0;
         LandPoint(o, x, y);
         GroundExplosions(o, 2, 5, x, y, 8.0, 8.0, 0.0, 0.0);
         GroundParticles(o, 4, 20, x, y);
         GroundParticles(o, 6, 10, x, y, 0.1, 0.3);
         // With no mark to be had the angle must not be drawn at all. Drawing it and throwing it
         // away would shift every later number of the shared sequence.
         EXPECT_EQ(o.world.burnMarks.AddBurnMark(), nullptr);
         Sound(o, 31, x, y);
     }},
    {"BombMissed: over the sea", 0, [](LevelObjects&) {},
     [](LevelObjects& o) {
         double x = 0, y = 0;
         SeaPoint(o, x, y);
         BombMissed(o.world, x, y);
     },
     [](LevelObjects& o) {
         double x = 0, y = 0;
         SeaPoint(o, x, y);
         // The smaller splashes spread by the bomb image's full width and height to each side, so
         // the area is twice the image in both directions. The first splash lies exactly on the
         // point.
         const double w = o.images.bombImage.GetWidth(), h = o.images.bombImage.GetHeight();
         o.world.splashes.SpawnSplash(x, y, 0.4, 24.0);
         for (const double delay : {0.5, 0.6, 0.7, 0.8}) {
             // The y is drawn before the x. The two draws are separate statements because C++ does
             // not fix the order in which a call's arguments are evaluated, and the wrong order
             // would swap the two random numbers.
             const double sy = Random::RandomRange(y - h, y + h);
             const double sx = Random::RandomRange(x - w, x + w);
             o.world.splashes.SpawnSplash(sx, sy, delay, 24.0);
         }
         GroundParticles(o, 5, 50, x, y);
         GroundParticles(o, 7, 100, x, y);
         // The choice between the two sounds comes from the world's own generator and not from the
         // shared one, so it takes nothing from the shared sequence. It is made last, once all
         // splashes and particles are out.
         Sound(o, o.random.RandomBit() == 0 ? 22 : 23, x, y);
     }},
};

class HandlerDrawOrderTest : public worldtest::TwinLevelWorlds {};

TEST_F(HandlerDrawOrderTest, EveryHandlerDrawsAsItsStepsCalledByHandInOrder)
{
    // The seed goes up before each use, so the first row gets 5151 and every row has its own. A
    // row put in the middle gives all later rows a different seed.
    int seed = 5150;
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.what);
        StartLevel(c.level, ++seed);
        // A fatal assertion inside StartLevel leaves only that function. Without this check the
        // row would go on with a level that had not started.
        if (HasFatalFailure())
            return;
        // The scene runs on both worlds before either side of the comparison, so any numbers it
        // draws are used up alike and the handler and its steps begin from the same state.
        Both(c.scene);
        Agree(c.what, c.code, c.byHand);
    }
}

// A points goody flown into: the aircraft pass collects it, and its points
// come from the shared draw after its sparks, as the pickup written out
// draws them; the same seed gives the same points again.
TEST_F(HandlerDrawOrderTest, APointsGoodyFlownIntoGivesThePointsOfTheDrawAfterItsSparks)
{
    struct Case {
        std::int32_t kind;
        int level, least, most;
    };
    // The bounds are the smallest and largest draw plus the level's share: 1 to 14 times 150 for
    // kind 8 and 1 to 10 times 105 for kind 9. Level 12 adds 12 * 100 = 1200 or 12 * 55 = 660.
    const Case cases[] = {{8, 0, 150, 2100}, {9, 0, 105, 1050}, {8, 12, 150 + 1200, 2100 + 1200},
                          {9, 12, 105 + 660, 1050 + 660}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " on level " + std::to_string(c.level));
        int given[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            // Both runs start the level anew with one seed, so everything drawn up to the pickup
            // is repeated as well.
            StartLevel(c.level, 4242);
            if (HasFatalFailure())
                return;
            const std::int32_t kind = c.kind;
            Both([kind](LevelObjects& o) {
                // The grid is emptied first so that the goody is the only thing the aircraft can
                // meet. Anything else registered there could add its own draws and points ahead of
                // the pickup.
                o.world.collisions.Clear();
                const double x = o.world.playerShip.GetDrawnX() + 4.0, y = o.world.playerShip.GetDrawnY() - 4.0;
                EXPECT_TRUE(TheGoody(o).Start(kind, &o.images.goodyImages[static_cast<std::size_t>(kind)], x, y, 0.0, 0.0));
                // The pass finds its targets through the grid, so a started goody must also be
                // registered. The last index, 0, is the slot that TheGoody reads, and the box is
                // the goody's own size around its centre.
                o.world.collisions.AddObject(x, y, TheGoody(o).GetBoxSize(), TheGoody(o).GetBoxSize(), 0, 0,
                                       CollisionGoody);
            });
            // The score is read before the pass, so the difference afterwards is what the pickup
            // alone gave. It must equal the points returned by the written-out steps, which shows
            // that nothing else scored.
            const int score = A().general.GetScore();
            int byHand = 0;
            Agree("the pickup", [](LevelObjects& o) { CheckPlayerShipCollisions(o.world); },
                  [&byHand](LevelObjects& o) { byHand = CollectGoodyByHand(o); });
            EXPECT_TRUE(TheGoody(A()).IsTaken());
            given[run] = A().general.GetScore() - score;
            EXPECT_EQ(given[run], byHand);
            EXPECT_GE(given[run], c.least);
            EXPECT_LE(given[run], c.most);
        }
        EXPECT_EQ(given[1], given[0]) << "the same seed, the same points";
    }
}

} // namespace
