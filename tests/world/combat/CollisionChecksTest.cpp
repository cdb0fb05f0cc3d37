// The collision checks on a level's world (the tests of the grid with no
// level are in CollisionsTest.cpp): the ricochet, the passes with hand-placed
// targets, the goody pickup and goodies shot, the aircraft's hit and loss,
// the bomb's misses on land and sea, and the shared draws of the handlers.
#include "world/combat/CollisionChecks.h"

#include "game/WorldHash.h"
#include "world/combat/GoodyPickup.h"
#include "world/combat/HitHandlers.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"
#include "world/combat/CombatWorld.h"
#include "support/SpriteDrawRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Rounded to nine decimals, so it differs from pi by about 4e-10; the heading checks that use it
// allow 1e-6 and don't notice.
constexpr double kPi = 3.141592654;
constexpr double kTurn = 6.283185307;

// ---- the world ----

// The test's own level world, the aircraft flying,
// an empty collision grid, and helpers that place targets by hand.
class CombatWorld : public worldtest::CombatWorld {
protected:
    // A bullet flying from (x, y) along heading, moved one step so it knows
    // its cell.
    Bullet& FireBullet(double x, double y, double heading, double damage = 5.0)
    {
        // The helper returns a reference, and gtest's ASSERT macros work only in functions
        // returning void, so the checks here are EXPECTs that record a failure without stopping
        // the test.
        Bullet* bullet = o.world.playerBullets.GetNextObject();
        EXPECT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->Fire(&o.images.bulletImages[0], 0, x, y, 300.0, heading, 0, 0, 0, 10.0, damage));
        // This step moves the bullet off the point it was fired from, so the tests place targets
        // relative to its GetX and GetY and not to the x and y passed in.
        bullet->Update();
        return *bullet;
    }

    // Goody slot i of the kind at (x, y), registered in the grid.
    Goody& PlaceGoody(std::uint16_t i, std::int32_t kind, double x, double y, bool registered = true)
    {
        // The slot is picked by index instead of taking the next free one, so the index stored in
        // the grid entry below leads back to this same goody.
        Goody* goody = o.world.goodies.GetAllocatedObject(i);
        EXPECT_NE(goody, nullptr);
        // The remainder keeps the image index within 0..14 for the high kinds too: kind 15 takes
        // image 0 and kind 16 takes image 1.
        EXPECT_TRUE(goody->Start(kind, &o.images.goodyImages[static_cast<std::size_t>(kind % 15)], x, y, 0.0, 0.0));
        // Picking a slot by hand does not go through the pool's own counting, so the count is
        // raised to cover slot i: slot 2 needs a count of at least 3. It is not lowered when a
        // smaller slot is filled.
        if (i >= o.world.goodies.GetNumberObjects())
            o.world.goodies.SetNumberObjects(static_cast<std::uint16_t>(i + 1));
        // With registered false the goody exists in its slot but has no grid entry, which lets a
        // test enter it in a cell of its own choosing.
        if (registered)
            o.world.collisions.AddObject(x, y, goody->GetBoxSize(), goody->GetBoxSize(), 0, i, CollisionGoody);
        return *goody;
    }

    // Enemy missile slot i at (x, y), standing still, registered.
    EnemyMissile& PlaceEnemyMissile(std::uint16_t i, double x, double y, double damage = 10.0)
    {
        EnemyMissile* missile = o.world.enemyMissiles.GetAllocatedObject(i);
        EXPECT_NE(missile, nullptr);
        EXPECT_TRUE(missile->Start(&o.images.enemyMissileImages[0], 0, x, y, 0.0, 0.0, 0.0, 0.0, 10.0, damage));
        // A grid entry names its object by two indices and a kind. Single objects such as
        // missiles, mines and goodies leave the first at 0 and put their slot in the second; an
        // aircraft of a formation uses both.
        o.world.collisions.AddObject(x, y, missile->GetBoxSize(), missile->GetBoxSize(), 0, i, CollisionEnemyMissile);
        return *missile;
    }

    // Air mine slot i at (x, y), registered.
    AirMine& PlaceMine(std::uint16_t i, double x, double y)
    {
        AirMine* mine = o.world.airMines.GetAllocatedObject(i);
        EXPECT_NE(mine, nullptr);
        EXPECT_TRUE(mine->Start(0, &o.images.airMineImages[0], x, y));
        // The entry is made from the position the mine reports after Start, the same one the tests
        // read back when they aim at it.
        o.world.collisions.AddObject(mine->GetX(), mine->GetY(), mine->GetBoxSize(), mine->GetBoxSize(), 0, i,
                               CollisionAirMine);
        return *mine;
    }

};

// A goody takes two shots: the first arms it and is used up, the second breaks it. The damaged
// count follows the goodies that are armed at the moment, so breaking this one brings it from 1
// back to 0 while the destroyed count goes to 1.
TEST_F(CombatWorld, ABulletArmsAGoodyThenASecondBreaksIt)
{
    Fly();
    Bullet& first = FireBullet(100.0, 100.0, 0.0);
    // Five units from the bullet gives d2 = 25, well inside the limit of 192 for a shot on a
    // goody.
    Goody& goody = PlaceGoody(0, 7, first.GetX(), first.GetY() + 5.0);
    CheckBulletCollisions(o.world);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(goody.IsArmed());
    EXPECT_FALSE(goody.IsTaken());
    EXPECT_EQ(o.general.GetGoodiesDamaged(), 1);
    EXPECT_EQ(o.general.GetTotalShotsHit(), 0) << "shooting a goody is no shot hit";

    Bullet& second = FireBullet(first.GetX(), first.GetY() - 3.0, 0.0);
    CheckBulletCollisions(o.world);
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(goody.IsTaken());
    EXPECT_EQ(o.general.GetGoodiesDestroyed(), 1);
    EXPECT_EQ(o.general.GetGoodiesDamaged(), 0);
    // A goody that is shot down ends up taken, just like one picked up, so the collected count is
    // what tells the two apart.
    EXPECT_EQ(o.general.GetGoodiesCollected(), 0);

    // Taken, it is never shot again.
    Bullet& third = FireBullet(first.GetX(), first.GetY() - 3.0, 0.0);
    // The grid is not cleared between the passes and the third bullet flies the second one's path,
    // so it is the goody's taken state that has to let it through.
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(third.IsActive());
    EXPECT_EQ(o.general.GetGoodiesDestroyed(), 1);
}

TEST_F(CombatWorld, BulletsPassThroughGoodiesOutsideTheirCellOrRadiusOrWithTheCheat)
{
    Fly();
    Bullet& bullet = FireBullet(64.0, 64.0, 0.0);
    std::uint16_t column = 0, row = 0;
    ASSERT_TRUE(o.world.collisions.GetCell(bullet.GetX(), bullet.GetY(), column, row));
    // Right on the bullet, but entered only in the next cell.
    Goody& neighbour = PlaceGoody(0, 7, bullet.GetX(), bullet.GetY(), false);
    // The entry is put one column beside the bullet's cell although the goody lies exactly on the
    // bullet. The distance test would pass, so a hit here would mean that the check looks beyond
    // the bullet's own cell.
    o.world.collisions.AddEntry(static_cast<std::uint16_t>(column + 1), row, 0, 0, CollisionGoody);
    Goody& outside = PlaceGoody(1, 7, bullet.GetX() + 14.0, bullet.GetY());
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(bullet.IsActive());
    EXPECT_FALSE(neighbour.IsArmed());
    EXPECT_FALSE(outside.IsArmed()) << "d2 = 196 is outside 192";

    // Placed right on the bullet and registered in its cell, this goody would be hit at once; the
    // cheat alone keeps it unarmed and the bullet flying.
    Goody& close = PlaceGoody(2, 7, bullet.GetX(), bullet.GetY());
    o.general.SetIndestructibleGoodies(1);
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(bullet.IsActive());
    EXPECT_FALSE(close.IsArmed());
    EXPECT_EQ(o.general.GetGoodiesDamaged(), 0);
    o.general.SetIndestructibleGoodies(0);
}

TEST_F(CombatWorld, TheAircraftTakesGoodiesOnlyWhileFlyingEvenWhenInvulnerable)
{
    // Passing false leaves the aircraft flying but still invulnerable, as the next line confirms;
    // the plain Fly() of the other tests gives an aircraft that can be hurt.
    Fly(false);
    ASSERT_TRUE(o.world.playerShip.IsInvulnerable());
    const double x = o.world.playerShip.GetDrawnX();
    const double y = o.world.playerShip.GetDrawnY();
    const int lives = o.general.GetLives();
    // The two goodies bracket the pickup limit: 12 * 12 + 14 * 14 = 340 is near enough, 14 * 14 +
    // 14 * 14 = 392 is not. Changing the pickup radius means choosing new offsets here.
    Goody& life = PlaceGoody(0, 0, x + 12.0, y - 14.0); // d2 = 340
    Goody& far = PlaceGoody(1, 0, x + 14.0, y - 14.0);  // d2 = 392
    CheckPlayerShipCollisions(o.world);
    EXPECT_TRUE(life.IsTaken());
    EXPECT_FALSE(far.IsTaken());
    EXPECT_EQ(o.general.GetLives(), lives + 1);
    EXPECT_TRUE(o.general.IsExtraLifeFlagSet(0));
    EXPECT_EQ(o.general.GetGoodiesCollected(), 1);

    // Taken once only.
    CheckPlayerShipCollisions(o.world);
    EXPECT_EQ(o.general.GetLives(), lives + 1);

    // Emptying the grid leaves the goody placed after the loss as the sole candidate. It lies
    // exactly on the aircraft, so distance cannot be the reason that it stays.
    o.world.collisions.Clear();
    o.world.playerShip.SetInvulnerable(false);
    ASSERT_TRUE(o.world.playerShip.TakeDamage(1e9));
    Goody& later = PlaceGoody(2, 0, x, y);
    CheckPlayerShipCollisions(o.world);
    EXPECT_FALSE(later.IsTaken()) << "a lost aircraft takes nothing";
}

// What each kind gives.
struct GainCase {
    std::int32_t kind;
    // These are changes against the values read before the pickup, not totals. The missiles have a
    // lower and an upper bound because the amount may vary: kind 4 gives from 2 to 4.
    int lives, missilesMin, missilesMax, bombs, power;
    // Unlike its neighbours this is the absolute fuel after the pickup. The test starts from 50,
    // so 50 means no change and 60 means ten were added.
    double fuel;
    int scoreMin, scoreMax;
    // The shields before and after, as shares of their maximum.
    double shieldsBefore = 0.5, shieldsAfter = 0.5;
};

// CombatWorld already is a gtest fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GoodyGainTest : public CombatWorld, public ::testing::WithParamInterface<GainCase> {};

// One pass picks up one goody of the row's kind, and then every stock is compared, not just the
// one the kind should raise. A prize that leaks into another stock fails the row as well.
TEST_P(GoodyGainTest, EachKindGivesItsPrize)
{
    const GainCase& c = GetParam();
    Fly();
    PlayerShip& ship = o.world.playerShip;
    ship.SetFuel(50.0);
    const double maxShields = ship.GetMaxShields();
    ASSERT_GT(maxShields, 0.0);
    // The shields start at a share of their maximum, so the rows hold whatever that maximum is.
    // From 0.5 kind 10 leads to 0.6, and from 0.95 it leads to 1.0 and not 1.05, which shows the
    // cap.
    ship.RestoreShields(c.shieldsBefore * maxShields);
    // The bombs are set up before their count is read below, so the expected change is measured
    // from the restored stock.
    o.world.playerBombs.RestoreAllowance(5);
    const int lives = o.general.GetLives();
    const int missiles = o.world.playerMissiles.GetMissileCount();
    const int bombs = o.world.playerBombs.GetBombCount();
    const int power = o.world.playerBullets.GetPowerLevel();
    const int score = o.general.GetScore();
    const double startTime = o.general.GetLevelStartTime();
    Goody& goody = PlaceGoody(0, c.kind, ship.GetDrawnX(), ship.GetDrawnY());
    CheckPlayerShipCollisions(o.world);
    EXPECT_TRUE(goody.IsTaken());
    EXPECT_EQ(o.general.GetGoodiesCollected(), 1);
    EXPECT_EQ(o.general.GetLives(), lives + c.lives);
    EXPECT_GE(o.world.playerMissiles.GetMissileCount(), missiles + c.missilesMin);
    EXPECT_LE(o.world.playerMissiles.GetMissileCount(), missiles + c.missilesMax);
    EXPECT_EQ(o.world.playerBombs.GetBombCount(), bombs + c.bombs);
    EXPECT_EQ(o.world.playerBullets.GetPowerLevel(), power + c.power);
    EXPECT_DOUBLE_EQ(ship.GetFuel(), c.fuel);
    EXPECT_NEAR(ship.GetShields(), c.shieldsAfter * maxShields, 1e-9 * maxShields);
    EXPECT_GE(o.general.GetScore(), score + c.scoreMin);
    EXPECT_LE(o.general.GetScore(), score + c.scoreMax);
    // Moving the level's start forward by 30 seconds gives the player that much more of the time
    // limit. Kind 11 alone may do it; for the other kinds the start must stay exactly where it
    // was.
    EXPECT_DOUBLE_EQ(o.general.GetLevelStartTime(), startTime + (c.kind == 11 ? 30.0 : 0.0));
    EXPECT_EQ(o.general.GetBonusGoodies(), c.kind == 8 ? 1 : 0);
}

// Kind 14 has no row because its prize depends on which stock is lowest, and it has a test of its
// own. Kind 15 is taken and counted as collected but changes none of the stocks.
INSTANTIATE_TEST_SUITE_P(Kinds, GoodyGainTest,
                         ::testing::Values(GainCase{0, 1, 0, 0, 0, 0, 50, 0, 0}, GainCase{3, 1, 0, 0, 0, 0, 50, 0, 0},
                                           GainCase{4, 0, 2, 4, 0, 0, 50, 0, 0}, GainCase{7, 0, 0, 0, 0, 0, 60, 0, 0},
                                           GainCase{8, 0, 0, 0, 0, 0, 50, 150, 2100},
                                           GainCase{9, 0, 0, 0, 0, 0, 50, 105, 1050},
                                           GainCase{10, 0, 0, 0, 0, 0, 50, 0, 0, 0.5, 0.6},
                                           GainCase{10, 0, 0, 0, 0, 0, 50, 0, 0, 0.95, 1.0},
                                           GainCase{11, 0, 0, 0, 0, 0, 50, 0, 0},
                                           GainCase{12, 0, 0, 0, 0, 1, 50, 0, 0}, GainCase{13, 0, 0, 0, 1, 0, 50, 0, 0},
                                           GainCase{15, 0, 0, 0, 0, 0, 50, 0, 0}),
                         [](const ::testing::TestParamInfo<GainCase>& info) {
                             // Test names within a suite must be unique, and kind 10 has two rows,
                             // so the starting shields are added: Kind10Shields50 and
                             // Kind10Shields95. The share is turned into a whole percentage
                             // because a name may not contain a dot.
                             return "Kind" + std::to_string(info.param.kind) + "Shields" +
                                    std::to_string(static_cast<int>(info.param.shieldsBefore * 100.0));
                         });

TEST_F(CombatWorld, TheRefillGoodyRefillsTheLowestOfShieldsFuelAndTime)
{
    Fly();
    PlayerShip& ship = o.world.playerShip;
    const double max = ship.GetMaxShields();
    ASSERT_GT(max, 0.0);
    const double limit = o.general.GetLevelTimeLimit();
    const double now = o.timer.GetCurrentTime();
    const double start = o.general.GetLevelStartTime();
    // The three stocks compete by the share they have left. Here the shields hold 0.2 and the fuel
    // 90 of 100, so the shields are refilled, and the fuel and the level's start must stay as they
    // were.
    ship.RestoreShields(0.2 * max);
    ship.SetFuel(90.0);
    PlaceGoody(0, 14, ship.GetDrawnX(), ship.GetDrawnY());
    CheckPlayerShipCollisions(o.world);
    EXPECT_DOUBLE_EQ(ship.GetShields(), max);
    EXPECT_DOUBLE_EQ(ship.GetFuel(), 90.0);
    EXPECT_DOUBLE_EQ(o.general.GetLevelStartTime(), start);

    // The shields are full from the first round and the fuel is down to 10 of 100, so this time
    // the fuel is the lowest and goes to its full 100.
    ship.SetFuel(10.0);
    PlaceGoody(1, 14, ship.GetDrawnX(), ship.GetDrawnY());
    CheckPlayerShipCollisions(o.world);
    EXPECT_DOUBLE_EQ(ship.GetFuel(), 100.0);
    EXPECT_DOUBLE_EQ(o.general.GetLevelStartTime(), start);

    // A tenth of the level's time left, shields and fuel full: the time.
    ship.SetFuel(100.0);
    // The time left is counted from the level's start, so a start 0.9 of the limit ago leaves a
    // tenth. Refilling it sets the start to now: with a limit of 200 it would go from now - 180 to
    // now.
    o.general.SetLevelStartTime(now - 0.9 * limit);
    PlaceGoody(2, 14, ship.GetDrawnX(), ship.GetDrawnY());
    CheckPlayerShipCollisions(o.world);
    EXPECT_DOUBLE_EQ(o.general.GetLevelStartTime(), now) << "the whole time limit given back";
    EXPECT_DOUBLE_EQ(ship.GetShields(), max);
    EXPECT_DOUBLE_EQ(ship.GetFuel(), 100.0);
    o.general.SetLevelStartTime(start);
}

TEST_F(CombatWorld, WhileTheDisplayIsBusyArmingAGoodyShowsNoMessageButStillCounts)
{
    Fly();
    ASSERT_TRUE(o.coPilot.Say(4, 5.0)) << "a queued request keeps the display busy";
    Goody& goody = PlaceGoody(0, 9, 0.0, 0.0);
    const auto messages = o.world.messages.GetNumberObjects();
    // The handler is called directly, so neither a bullet nor the grid plays a part; what is
    // checked is what the handler itself does with a busy display.
    GoodyShot(o.world, goody, 0.0, 0.0);
    EXPECT_TRUE(goody.IsArmed());
    EXPECT_EQ(o.general.GetGoodiesDamaged(), 1);
    EXPECT_EQ(o.world.messages.GetNumberObjects(), messages);
}

// Breaking a goody of kind 8 sets the bonus count to zero instead of taking one off: it stands at
// two here and must end at none. Each goody is shot twice, once to arm it and once to break it.
TEST_F(CombatWorld, ShootingTheBonusGoodyDownClearsTheBonusCountAndKindsAboveTheTablesThrowNoDebris)
{
    Fly();
    o.general.AddBonusGoody();
    o.general.AddBonusGoody();
    Goody& bonus = PlaceGoody(0, 8, 10.0, 10.0);
    GoodyShot(o.world, bonus, 10.0, 10.0);
    GoodyShot(o.world, bonus, 10.0, 10.0);
    EXPECT_TRUE(bonus.IsTaken());
    EXPECT_EQ(o.general.GetBonusGoodies(), 0);

    // The debris tables hold kinds 0..15: kind 16 lies beyond them.
    Goody& odd = PlaceGoody(1, 16, 20.0, 20.0);
    // Counted only after the bonus goody has broken, so that whatever debris it threw is already
    // included and any rise must come from kind 16.
    const auto debris = o.world.debris.GetNumberObjects();
    GoodyShot(o.world, odd, 20.0, 20.0);
    GoodyShot(o.world, odd, 20.0, 20.0);
    EXPECT_TRUE(odd.IsTaken());
    EXPECT_EQ(o.world.debris.GetNumberObjects(), debris);
    EXPECT_EQ(o.general.GetGoodiesDestroyed(), 2);
}

TEST_F(CombatWorld, TheAircraftIsLostOnceEvenWhenHitTwiceInOneStep)
{
    Fly();
    PlayerShip& ship = o.world.playerShip;
    // The level is set high so that the loss of 5 is not cut short by a lower bound, and it is
    // read back on the next line in case the setter limits it.
    o.world.playerBullets.SetPowerLevel(20);
    const int power = o.world.playerBullets.GetPowerLevel();
    PlayerShipHit(o.world, 1e9, ship.GetDrawnX(), ship.GetDrawnY());
    EXPECT_EQ(ship.GetState(), ShipState::ShotDown);
    EXPECT_EQ(o.general.GetShipsDestroyed(), 1);
    EXPECT_EQ(o.world.playerBullets.GetPowerLevel(), power - 5);
    EXPECT_TRUE(o.world.parachute.IsActive());

    // The aircraft is already shot down, so a second hit in the same step must not count another
    // lost aircraft or take another 5 off the firepower.
    PlayerShipHit(o.world, 1e9, ship.GetDrawnX(), ship.GetDrawnY());
    EXPECT_EQ(o.general.GetShipsDestroyed(), 1);
    EXPECT_EQ(o.world.playerBullets.GetPowerLevel(), power - 5);
}

TEST_F(CombatWorld, AHitLeavesTheAircraftFlyingAndWithTheCheatTakesNothing)
{
    Fly();
    PlayerShip& ship = o.world.playerShip;
    const double max = ship.GetMaxShields();
    // Half the maximum leaves exactly half only because the aircraft starts with full shields, as
    // the check two lines down requires.
    PlayerShipHit(o.world, max * 0.5, ship.GetDrawnX(), ship.GetDrawnY());
    EXPECT_EQ(ship.GetState(), ShipState::Flying);
    EXPECT_DOUBLE_EQ(ship.GetShields(), max * 0.5);
    EXPECT_TRUE(ship.IsShaking());

    o.general.SetInvulnerable(1);
    // With half the shields left, damage equal to the maximum would bring the aircraft down; the
    // unchanged state and shields show that the cheat blocks all of it. This cheat belongs to the
    // game's general state and is not the aircraft's own invulnerability.
    PlayerShipHit(o.world, max, ship.GetDrawnX(), ship.GetDrawnY());
    EXPECT_EQ(ship.GetState(), ShipState::Flying);
    EXPECT_DOUBLE_EQ(ship.GetShields(), max * 0.5);
    o.general.SetInvulnerable(0);
}

TEST_F(CombatWorld, ABulletStraightAtAFormationAircraftKillsItScoresAndCountsAndASecondFliesOn)
{
    Fly();
    EnemyFormation* formation = nullptr;
    std::uint16_t a = 0;
    double tx = 0, ty = 0;
    // The loop looks for an active formation whose member 0 has a position. The index a must
    // survive the loop, since the grid entry below names the formation by it.
    for (; a < o.world.enemyFormations.GetNumberObjects(); ++a) {
        formation = o.world.enemyFormations.GetAllocatedObject(a);
        if (formation && formation->IsActive() && formation->GetPlanePosition(0, tx, ty))
            break;
        // Without this reset a search that finds nothing would leave the last rejected formation
        // in the pointer, and the ASSERT after the loop would let it through.
        formation = nullptr;
    }
    ASSERT_NE(formation, nullptr);
    const double box = formation->GetPlaneBoxSize(0);
    const std::int32_t kind = formation->GetPlaneKind(0);
    // Both bullets start 3 units short of the aircraft with heading 0, which points along +y, so
    // they fly straight at it with x unchanged. The damage of 1e9 makes the first hit fatal
    // whatever shields the aircraft has.
    Bullet& first = FireBullet(tx, ty - 3.0, 0.0, 1e9);
    Bullet& second = FireBullet(tx, ty - 3.0, 0.0, 1e9);
    ASSERT_DOUBLE_EQ(first.GetX(), tx);
    // Here the first index is the formation and the second the member, so the entry reads as
    // member 0 of formation a.
    o.world.collisions.AddObject(tx, ty, box, box, a, 0, CollisionEnemyPlane);
    const int score = o.general.GetScore();
    CheckBulletCollisions(o.world);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive()) << "the dying aircraft no longer counts";
    // Read as a difference from the score before the pass: a kind 4 aircraft is worth 220, the
    // other kinds 125.
    EXPECT_EQ(o.general.GetScore() - score, kind == 4 ? 220 : 125);
    EXPECT_EQ(o.general.GetAircraftDestroyed(), 1);
    EXPECT_EQ(o.general.GetLevelTargetsDestroyed(), 1);
    EXPECT_EQ(o.general.GetTotalShotsHit(), 1);
}

// A bullet that shoots down a missile is not used up, unlike one that hits an aircraft. The second
// bullet therefore stays active too, yet finds the missile gone and adds no score, kill or shot
// hit.
TEST_F(CombatWorld, TwoBulletsOnOneEnemyMissileShootItDownOnceAndFlyOn)
{
    Fly();
    Bullet& first = FireBullet(200.0, 200.0, 0.0);
    Bullet& second = FireBullet(200.0, 200.0, 0.0);
    EnemyMissile& missile = PlaceEnemyMissile(0, first.GetX(), first.GetY() + 4.0);
    const int score = o.general.GetScore();
    CheckBulletCollisions(o.world);
    EXPECT_FALSE(missile.IsActive());
    EXPECT_EQ(o.general.GetScore(), score + 125);
    EXPECT_EQ(o.general.GetMissilesDestroyed(), 1);
    EXPECT_EQ(o.general.GetTotalShotsHit(), 1);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
}

TEST_F(CombatWorld, AMissileShotDownByABulletNoLongerHitsTheAircraft)
{
    Fly();
    PlayerShip& ship = o.world.playerShip;
    const double shields = ship.GetShields();
    Bullet& bullet = FireBullet(ship.GetDrawnX(), ship.GetDrawnY(), 0.0);
    PlaceEnemyMissile(0, bullet.GetX(), bullet.GetY());
    // The missile lies on the bullet, one step from the aircraft that fired it. The full check has
    // to settle the bullets before the aircraft, or the missile could hit first and the shields
    // would drop.
    CheckCollisions(o.world);
    EXPECT_EQ(o.general.GetMissilesDestroyed(), 1);
    EXPECT_DOUBLE_EQ(ship.GetShields(), shields);
}

TEST_F(CombatWorld, AnEnemyMissileOnTheAircraftsPathHitsItOnlyWhenItCanBeHurt)
{
    Fly(false);
    PlayerShip& ship = o.world.playerShip;
    ASSERT_TRUE(ship.IsInvulnerable());
    const double shields = ship.GetShields();
    // The hit deals 4, so there must be more than that in the shields for the aircraft to be still
    // flying at the end.
    ASSERT_GT(shields, 4.0);
    // 3 units ahead along the way the aircraft moves: its path passes the
    // missile's centre, so the hit deals the missile's whole damage.
    const double ux = ship.GetVelocityX();
    const double uy = ship.GetVelocityY();
    const double speed = std::sqrt(ux * ux + uy * uy);
    // The speed divides the velocity below to get a direction of length 1, so an aircraft at rest
    // must stop the test here. With a velocity of (30, 40) the speed is 50 and the missile goes
    // 1.8 and 2.4 units off, 3 in all.
    ASSERT_GT(speed, 1.0) << "the flying aircraft moves";
    EnemyMissile& missile =
        PlaceEnemyMissile(0, ship.GetDrawnX() + 3.0 * ux / speed, ship.GetDrawnY() + 3.0 * uy / speed, 4.0);
    CheckPlayerShipCollisions(o.world);
    EXPECT_TRUE(missile.IsActive()) << "flies through an invulnerable aircraft";
    EXPECT_DOUBLE_EQ(ship.GetShields(), shields);

    ship.SetInvulnerable(false);
    // The missile stands still and its grid entry is left from the first pass, so the
    // vulnerability is the one thing that has changed between the two calls.
    CheckPlayerShipCollisions(o.world);
    EXPECT_FALSE(missile.IsActive());
    EXPECT_NEAR(ship.GetShields(), shields - 4.0, 1e-6);
    EXPECT_EQ(ship.GetState(), ShipState::Flying);
}

TEST_F(CombatWorld, ABulletRicochetsOffAMineAndAMissileDestroysItOnce)
{
    Fly();
    AirMine& mine = PlaceMine(0, 300.0, 300.0);
    Bullet& bullet = FireBullet(mine.GetX(), mine.GetY() - 10.0, 0.0);
    // Makes sure that the bullet has not left the mine's circle in its first step. The circle's
    // radius squared is 128, a radius of about 11.3, and a bullet outside it would prove nothing
    // about the bounce.
    ASSERT_LE(WorldGeometry::WrappedDistanceSquared(bullet.GetX(), bullet.GetY(), mine.GetX(), mine.GetY()), 128.0);
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(bullet.IsActive());
    EXPECT_NEAR(bullet.GetHeading(), kPi, 1e-6);
    EXPECT_TRUE(mine.IsActive());
    EXPECT_EQ(o.general.GetAirMinesDestroyed(), 0);
    EXPECT_EQ(o.general.GetTotalShotsHit(), 0);

    // Missiles: the first destroys it and is used up, the second finds it gone.
    for (int i = 0; i < 2; ++i) {
        Missile* missile = o.world.playerMissiles.GetNextObject();
        ASSERT_NE(missile, nullptr);
        // Both missiles are launched from the same point, 3 units short of the mine, and are in
        // flight together when the pass runs, so the second one meets a mine destroyed earlier in
        // that very pass.
        ASSERT_TRUE(missile->Launch(&o.images.missileImages[0], 0, mine.GetX(), mine.GetY() - 3.0, 100.0, 0.0, 5.0, 50.0));
        missile->Update();
    }
    CheckMissileCollisions(o.world);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_EQ(o.general.GetAirMinesDestroyed(), 1);
}

TEST_F(CombatWorld, AMineInContactHurtsTheAircraftEveryStepAndStays)
{
    Fly();
    PlayerShip& ship = o.world.playerShip;
    AirMine& mine = PlaceMine(0, ship.GetDrawnX(), ship.GetDrawnY() + 10.0);
    const double ram = o.world.airMines.GetRamDamage();
    ASSERT_GT(ram, 0.0);
    // Ten times the ram damage leaves room for both contacts. The value is read back on the next
    // line, so the comparison starts from what the shields really took.
    ship.RestoreShields(10.0 * ram);
    const double shields = ship.GetShields();
    CheckPlayerShipCollisions(o.world);
    CheckPlayerShipCollisions(o.world);
    EXPECT_TRUE(mine.IsActive());
    // A mine is not used up by the contact, so each pass takes the whole ram damage once more: two
    // passes, two times the damage.
    EXPECT_DOUBLE_EQ(ship.GetShields(), shields - 2.0 * ram);
}

// ---- the ricochet ----

TEST_F(CombatWorld, ABulletRicochetsOffAMineTheSameWayAwayFromAndAcrossTheWorldEdge)
{
    Fly();
    // Straight at the centre from inside the circle: back the way it came,
    // and carried out of the circle as far as it had gone in.
    Bullet& straight = FireBullet(0.0, -8.0, 0.0);
    double vx = straight.GetVelocityX();
    double vy = straight.GetVelocityY();
    // The position, the velocity and the mine's centre are passed in separately. The velocity goes
    // in as the way flown and comes back as the new one, which the checks below compare with the
    // bullet's own.
    ASSERT_TRUE(RicochetBullet(straight, 0.0, -8.0, vx, vy, 0.0, 0.0));
    EXPECT_NEAR(straight.GetHeading(), kPi, 1e-6);
    EXPECT_DOUBLE_EQ(vx, straight.GetVelocityX());
    EXPECT_DOUBLE_EQ(vy, straight.GetVelocityY());
    EXPECT_LT(vy, 0.0);
    // The radius is sqrt(128), about 11.314, so at y = -8 the bullet is 3.314 inside the edge.
    // Carried the same distance back out it ends at -11.314 - 3.314 = -14.627, which is -2 *
    // 11.314 + 8.
    EXPECT_NEAR(straight.GetY(), -2.0 * std::sqrt(128.0) + 8.0, 1e-5);

    // The same geometry, once in the open and once across the edge.
    Bullet& open = FireBullet(-8.0, 3.0, 1.2);
    Bullet& edge = FireBullet(1016.0, 3.0, 1.2);
    // The world repeats every 2048 units, so from x = 1016 a centre at -1024 lies 8 units ahead
    // across the edge, just as a centre at 0 does from x = -8. Both bounces must then give the
    // same result.
    double ovx = open.GetVelocityX(), ovy = open.GetVelocityY();
    double evx = edge.GetVelocityX(), evy = edge.GetVelocityY();
    ASSERT_TRUE(RicochetBullet(open, -8.0, 3.0, ovx, ovy, 0.0, 0.0));
    ASSERT_TRUE(RicochetBullet(edge, 1016.0, 3.0, evx, evy, -1024.0, 0.0));
    EXPECT_DOUBLE_EQ(edge.GetHeading(), open.GetHeading());
    // The second case is the first one moved by 1024 in x. Folding the rest removes a whole turn
    // round the world, should one of the bullets have ended on the other side of the edge.
    EXPECT_NEAR(WorldGeometry::Fold(edge.GetX() - open.GetX() - 1024.0), 0.0, 1e-9);
    EXPECT_NEAR(edge.GetY(), open.GetY(), 1e-9);

    // A graze nearly keeps the heading.
    Bullet& graze = FireBullet(11.0, -2.0, 0.0);
    vx = graze.GetVelocityX();
    vy = graze.GetVelocityY();
    // The path runs 11 units beside the centre of a circle of radius 11.31, so it barely cuts it.
    // A mirror reflection there turns the heading by about 0.47 radians, between the two limits
    // checked below.
    ASSERT_TRUE(RicochetBullet(graze, 11.0, -2.0, vx, vy, 0.0, 0.0));
    const double turned = WorldGeometry::AngleDifference(graze.GetHeading(), 0.0);
    EXPECT_LT(turned, 0.8);
    EXPECT_GT(turned, 0.0);

    // A path that misses the circle does not bounce.
    Bullet& miss = FireBullet(12.0, -20.0, 0.0);
    vx = miss.GetVelocityX();
    vy = miss.GetVelocityY();
    const double heading = miss.GetHeading();
    // The path stays 12 units from the centre, and 12 * 12 = 144 is more than 128, so it does not
    // touch the circle. The call must report that and leave the heading alone.
    EXPECT_FALSE(RicochetBullet(miss, 12.0, -20.0, vx, vy, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(miss.GetHeading(), heading);
    double still = 0.0;
    // The point (0, -5) lies inside the circle, but with a velocity of zero there is no line to
    // trace back to the edge, so no bounce can be worked out.
    EXPECT_FALSE(RicochetBullet(miss, 0.0, -5.0, still, still, 0.0, 0.0)) << "no path, no bounce";
}

TEST_F(CombatWorld, TheRicochetMessageShowsAtMostTwiceASecondWhileTheEffectsPlayEveryTime)
{
    Fly();
    o.world.combatMemory.ricochetMessageTime = 0.0;
    const double now = o.timer.GetCurrentTime();
    // With the last message set to time 0, the clock must be past half a second for the first
    // message to be due.
    ASSERT_GT(now, 0.5);
    const auto messages = o.world.messages.GetNumberObjects();
    const auto explosions = o.world.airExplosions.GetNumberObjects();
    AirMineRicochet(o.world, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(o.world.combatMemory.ricochetMessageTime, now);
    const auto afterFirst = o.world.messages.GetNumberObjects();
    EXPECT_GT(afterFirst, messages);
    // The timer has not been updated in between, so no time has passed since the first message and
    // the second is held back. The explosions counted below have no such limit.
    AirMineRicochet(o.world, 0.0, 0.0);
    EXPECT_EQ(o.world.messages.GetNumberObjects(), afterFirst);
    EXPECT_GT(o.world.airExplosions.GetNumberObjects(), explosions + 3);
}

TEST_F(CombatWorld, TheLevelSetUpForgetsTheRamsTheRicochetMessageAndAFallingPilot)
{
    // The memory is given values other than zero first, so that a set-up which forgot to clear
    // them would show.
    o.world.combatMemory.formationIndex = 3;
    o.world.combatMemory.ricochetMessageTime = 500.0;
    o.world.combatMemory.bossRamTime = 7.0;
    // The last aircraft of a level or game lost just before it ended.
    o.world.parachute.Start();
    ASSERT_TRUE(o.world.parachute.IsActive());
    // A pilot coming down could leave a splash, so an unchanged count shows that the set-up
    // removes the parachute without playing out a landing.
    const std::uint16_t splashes = o.world.splashes.GetNumberObjects();
    ASSERT_TRUE(o.SetUpLevel());
    EXPECT_FALSE(o.world.parachute.IsActive());
    EXPECT_EQ(o.world.splashes.GetNumberObjects(), splashes) << "taken away, not landed";
    EXPECT_EQ(o.world.combatMemory.formationIndex, 0);
    EXPECT_EQ(o.world.combatMemory.memberIndex, 0);
    EXPECT_EQ(o.world.combatMemory.blimpIndex, 0);
    EXPECT_EQ(o.world.combatMemory.helicopterIndex, 0);
    EXPECT_DOUBLE_EQ(o.world.combatMemory.ricochetMessageTime, 0.0);
    EXPECT_DOUBLE_EQ(o.world.combatMemory.bossRamTime, 0.0);
    // What the set-up leaves is the memory as built.
    const CombatMemory fresh;
    EXPECT_EQ(fresh.formationIndex, o.world.combatMemory.formationIndex);
    EXPECT_EQ(fresh.blimpIndex, o.world.combatMemory.blimpIndex);
    EXPECT_EQ(fresh.helicopterIndex, o.world.combatMemory.helicopterIndex);
}

// ---- bombs that hit nothing ----

TEST_F(CombatWorld, ABombMissingOverLandBurstsAndScorchesAndOverTheSeaSplashes)
{
    Fly();
    // A point on an island's opaque pixel and one on the open sea.
    double landX = 0, landY = 0;
    // Looks around every active island in a square of 80 by 80 units, in steps of 4, and stops at
    // the first point over land. The found flag is part of all three loop conditions, so one hit
    // ends them together.
    bool found = false;
    for (std::uint16_t i = 0; i < o.world.islands.GetNumberAllocated() && !found; ++i) {
        const Island* island = o.world.islands.GetAllocatedObject(i);
        if (!island || !island->IsActive())
            continue;
        for (double dx = -40; dx <= 40 && !found; dx += 4)
            for (double dy = -40; dy <= 40 && !found; dy += 4)
                if (IsOverLand(o.world.islands, island->GetX() + dx, island->GetY() + dy)) {
                    // An island near the world's edge can give a point beyond it. Folding brings
                    // the point back into the world, which the exact comparison with the mark's
                    // position further down relies on.
                    landX = WorldGeometry::Fold(island->GetX() + dx);
                    landY = WorldGeometry::Fold(island->GetY() + dy);
                    found = true;
                }
    }
    ASSERT_TRUE(found);
    double seaX = 0, seaY = 0;
    found = false;
    // Samples the line y = 500 from west to east in steps of 37 until a point is not over land.
    for (double x = -1000; x < 1000 && !found; x += 37)
        if (!IsOverLand(o.world.islands, x, 500.0)) {
            seaX = x;
            seaY = 500.0;
            found = true;
        }
    ASSERT_TRUE(found);

    const auto marks = o.world.burnMarks.GetNumberObjects();
    const auto splashes = o.world.splashes.GetNumberObjects();
    BombMissed(o.world, landX, landY);
    ASSERT_EQ(o.world.burnMarks.GetNumberObjects(), marks + 1);
    const BurnMark* mark = nullptr;
    // The list is walked to its tail, where the newest mark is expected, so marks left from before
    // are passed over.
    for (auto* node = o.world.burnMarks.GetHead(); node; node = node->next)
        mark = &node->element;
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->GetX(), landX);
    EXPECT_DOUBLE_EQ(mark->GetY(), landY);
    EXPECT_EQ(o.world.splashes.GetNumberObjects(), splashes);

    BombMissed(o.world, seaX, seaY);
    EXPECT_EQ(o.world.burnMarks.GetNumberObjects(), marks + 1);
    // A miss at sea adds five splashes and no burn mark, while the miss on land above added one
    // mark and no splash.
    EXPECT_EQ(o.world.splashes.GetNumberObjects(), splashes + 5);
}

// ---- the shared sequence ----

TEST_F(CombatWorld, HandlersDrawFromTheSharedSeedAsTheirSpawnersDoAndTheSoundPickersNot)
{
    Fly();
    Goody& goody = PlaceGoody(0, 7, 30.0, 40.0);
    // The seed is set after the goody has been placed, so any draws made while starting it stay
    // out of the comparison.
    Random::SetSharedSeed(777);
    GoodyShot(o.world, goody, 30.0, 40.0);
    const std::int32_t afterShot = Random::GetSharedSeed();

    Random::SetSharedSeed(777);
    o.world.airParticles.SpawnParticles(4, 10, 30.0, 40.0, 0.0, 0.0, 0.0, 0.0);
    o.world.airExplosions.SpawnExplosion(1, 30.0, 40.0, 0.0);
    o.world.debris.SpawnDebris(11, 4, 30.0, 40.0, 32.0);
    o.world.debris.SpawnDebris(16, 4, 30.0, 40.0, 32.0);
    // The seeds agree only if the handler has moved the shared sequence on just as these four
    // spawner calls do. An extra or missing draw in the handler would shift every later result
    // taken from that sequence.
    EXPECT_EQ(Random::GetSharedSeed(), afterShot);

    const std::int32_t before = Random::GetSharedSeed();
    const std::int32_t own = o.random.GetSeed();
    // The choice of a sound draws from the game's own generator. The shared seed must come out
    // untouched and the own seed changed, so playing a sound cannot disturb the shared sequence.
    PlayImpactSound(o.world, 0.0, 0.0);
    PlayExplosionSound(o.world, 0.0, 0.0);
    PlayHitSound(o.world, 0.0, 0.0);
    EXPECT_EQ(Random::GetSharedSeed(), before);
    EXPECT_NE(o.random.GetSeed(), own);
}

// A level with missiles whose air holds one formation aircraft 100 units
// ahead of the flying aircraft, and nothing else a missile could lock on.
class MissileLockWorld : public worldtest::CombatWorld {
protected:
    void SetUp() override
    {
        StartCombatLevel(11);
        // A failed ASSERT inside a helper leaves only that helper, so each set-up step is followed
        // by this test; otherwise the rest would run on a half-built level.
        if (HasFatalFailure())
            return;
        Fly();
        if (HasFatalFailure())
            return;
        // Clears the air of other targets member by member. The pointer is tested in the inner
        // loop's condition, so an empty slot simply gives no rounds.
        for (std::uint16_t i = 0; i < o.world.enemyFormations.GetNumberObjects(); ++i) {
            EnemyFormation* f = o.world.enemyFormations.GetAllocatedObject(i);
            for (std::int16_t m = 0; f && m < f->GetPlaneCount(); ++m)
                f->DeactivateMember(m);
        }
        for (std::uint16_t i = 0; i < o.world.airMines.GetNumberObjects(); ++i)
            o.world.airMines.GetObject(i)->Kill();
        const double h = o.world.playerShip.GetHeading();
        // Headings are measured from +y toward +x, hence the sine for x and the cosine for y:
        // heading 0 gives a point 100 units up in y. Folding keeps the point valid when the
        // aircraft is near the world's edge.
        targetX = WorldGeometry::Fold(o.world.playerShip.GetX() + 100.0 * std::sin(h));
        targetY = WorldGeometry::Fold(o.world.playerShip.GetY() + 100.0 * std::cos(h));
        formation = o.world.enemyFormations.GetAllocatedObject(0);
        ASSERT_NE(formation, nullptr);
        ASSERT_TRUE(formation->Start(0, targetX, targetY, h, 32.0));
        formation->SetFlightMode(EnemyFormation::Wander);
        // The formation gets the aircraft's heading and no yaw, so the target does not start
        // turning away from the line on which it was placed.
        formation->SetHeadingAndYawRate(h, 0.0);
        // The slot was filled directly by index, so the pool has to count its objects again before
        // code that goes by that count can find the formation.
        o.world.enemyFormations.RecountObjects();
        // Replaces the point passed to Start with the position of member 0 itself, which is the
        // one the missile locks on and the brackets are compared with.
        ASSERT_TRUE(formation->GetPlanePosition(0, targetX, targetY));
    }

    // A missile standing still at the aircraft, turned toward the target.
    Missile& LockedMissile()
    {
        Missile* missile = o.world.playerMissiles.GetNextObject();
        EXPECT_NE(missile, nullptr);
        const double sx = o.world.playerShip.GetX(), sy = o.world.playerShip.GetY();
        // The difference in y is passed before the one in x. Both are wrapped, so the heading
        // takes the short way even when the target is across the edge.
        const double heading = WorldGeometry::DirectionOf(WorldGeometry::WrappedDeltaY(sy, targetY),
                                                          WorldGeometry::WrappedDeltaX(sx, targetX));
        // The speed of 0 keeps the missile on the aircraft. The lock has to exist as soon as
        // Launch returns, since the checks below read it without an update in between.
        EXPECT_TRUE(missile->Launch(&o.images.missileImages[1], 1, sx, sy, 0.0, heading, 5.0, 30.0));
        EXPECT_EQ(missile->GetTargetKind(), Missile::Aircraft);
        EXPECT_EQ(missile->GetTargetIndex(), 0);
        EXPECT_EQ(missile->GetTargetAircraft(), 0);
        return *missile;
    }

    // The bracket draws of one missile's draw, as screen points.
    std::vector<SpriteDrawRecorder::Draw> Brackets(Missile& missile)
    {
        SpriteDrawRecorder recorder(o.renderer);
        missile.Draw();
        std::vector<SpriteDrawRecorder::Draw> brackets;
        // Drawing a missile may bring other sprites with it, so only those using the target image
        // are kept.
        for (const SpriteDrawRecorder::Draw& d : recorder.Take())
            if (d.image == &o.images.missileTargetImage)
                brackets.push_back(d);
        return brackets;
    }

    // Points into the world's formation pool and is not owned here; SetUp fills it together with
    // the target position before each test.
    EnemyFormation* formation = nullptr;
    double targetX = 0.0, targetY = 0.0;
};

// The member two missiles are locked on is shot down (by the first, say):
// for the rest of the step it is still their valid target, and the second
// missile's brackets stay around it, where it is dying, not at the origin.
TEST_F(MissileLockWorld, BracketsStayOnAMemberThatStartsDying)
{
    Missile& first = LockedMissile();
    Missile& second = LockedMissile();
    ASSERT_EQ(Brackets(second).size(), 4u);

    // The fatal damage only starts the member's dying, so for the rest of the step the target
    // counts as valid and destroyed at once. That is the state in which the second missile is
    // drawn.
    ASSERT_TRUE(formation->DamagePlane(0, 1e9));
    first.Deactivate();
    ASSERT_EQ(formation->GetMemberState(0), EnemyPlane::Dying);
    ASSERT_TRUE(second.IsTargetValid());
    ASSERT_TRUE(second.IsTargetDestroyed());
    EXPECT_DOUBLE_EQ(formation->GetMember(0).GetX(), targetX);
    EXPECT_DOUBLE_EQ(formation->GetMember(0).GetY(), targetY);
    const std::vector<SpriteDrawRecorder::Draw> brackets = Brackets(second);
    ASSERT_EQ(brackets.size(), 4u) << "the brackets went with the member's flying position";
    double cx = 0.0, cy = 0.0;
    o.world.view.WorldToScreen(targetX, targetY, cx, cy);
    double mx = 0.0, my = 0.0;
    for (const SpriteDrawRecorder::Draw& d : brackets) {
        // Each bracket must lie as far from the target sideways as up or down, which puts it on a
        // diagonal. The bounds of 1 and 40 rule out brackets collapsed into a point or drawn
        // somewhere far away.
        EXPECT_NEAR(std::fabs(d.x - cx), std::fabs(d.y - cy), 1e-6) << "a corner of a square around it";
        EXPECT_GT(std::fabs(d.x - cx), 1.0);
        EXPECT_LT(std::fabs(d.x - cx), 40.0);
        // Adds up a quarter of each of the four brackets, which gives their mean. Corners at 12 to
        // either side of the target cancel out to its centre, whereas four brackets crowded on one
        // side would not.
        mx += d.x / 4.0;
        my += d.y / 4.0;
    }
    EXPECT_NEAR(mx, cx, 1e-6);
    EXPECT_NEAR(my, cy, 1e-6);

    // Its next step the missile searches again; with nothing else in the air
    // it has no target and draws no brackets.
    o.timer.Update();
    // The update makes the missile drop the dying member and search again. The set-up has emptied
    // the air of anything else to lock on, so it must end with no target.
    second.Update();
    EXPECT_EQ(second.GetTargetKind(), Missile::NoTarget);
    EXPECT_TRUE(Brackets(second).empty());
    second.Deactivate();
}

} // namespace
