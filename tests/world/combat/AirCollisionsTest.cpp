// Blimps, helicopters, the boss and its projectiles in the collision passes:
// which contacts hold and use the weapon up, the boss's fall-off and its
// 240-unit factor, the rams and their memory, the projectiles that hit the
// aircraft, the score and counters of each kill, and the shared draws of a
// blimp's destruction.
#include "world/combat/AirHitHandlers.h"
#include "world/combat/CollisionChecks.h"

#include "world/combat/HitHandlers.h"
#include "game/GameTables.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/combat/CombatWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The test's own level world, the aircraft flying,
// an empty collision grid, and helpers that place the air targets by hand.
class AirCombatWorld : public worldtest::CombatWorld {
protected:
    // Steps the game until the aircraft flies under control and can be hurt,
    // then empties the grid and gives it shields to spare.
    void Fly()
    {
        worldtest::CombatWorld::Fly();
        // A failed ASSERT inside the base only returns from that function, so the failure has to
        // be looked for here before the world is used any further.
        if (HasFatalFailure())
            return;
        // Shields of exactly 1e9 are the reference for the ram and bullet tests: whatever the
        // aircraft loses shows as a value below it. Resetting the memory forgets contacts made
        // while the aircraft was getting into the air, which could otherwise hold back a ram.
        o.world.playerShip.RestoreShields(1e9);
        o.world.combatMemory.ResetForLevel();
    }

    // A bullet of the speed along heading whose walk begins exactly at
    // (x, y), in the cell of that point.
    Bullet& BulletAt(double x, double y, double heading, double damage, double speed = 300.0)
    {
        Bullet* bullet = o.world.playerBullets.GetNextObject();
        // EXPECT and not ASSERT in the helpers that return a reference: gtest's ASSERT macros
        // return without a value, which does not compile in such a function.
        EXPECT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->Fire(&o.images.bulletImages[0], 0, x, y, speed, heading, 0, 0, 0, 10.0, damage));
        bullet->Update();
        // The update moves the bullet along its heading, so the position is put back afterwards.
        // Set before the update, it would leave the walk starting a step too far on.
        bullet->SetX(x);
        bullet->SetY(y);
        return *bullet;
    }

    // A missile launched standing still at (x, y): it has no path.
    Missile& StillMissileAt(double x, double y, double damage)
    {
        Missile* missile = o.world.playerMissiles.GetNextObject();
        EXPECT_NE(missile, nullptr);
        EXPECT_TRUE(missile->Launch(&o.images.missileImages[0], 0, x, y, 0.0, 0.0, 5.0, damage));
        missile->Update();
        return *missile;
    }

    // Starts a blimp in pool slot i and enters it in the grid under that same index, by which the
    // collision pass finds it again. The grid keeps the place given here, so a blimp moved later
    // has to be registered anew.
    Blimp& PlaceBlimp(std::uint16_t i, std::int32_t kind, double x, double y, double heading)
    {
        Blimp* blimp = o.world.blimps.GetAllocatedObject(i);
        EXPECT_NE(blimp, nullptr);
        EXPECT_TRUE(blimp->Start(kind, &o.images.blimpImages[static_cast<std::size_t>(kind)], x, y, 0.0, heading));
        o.world.collisions.AddObject(x, y, blimp->GetBoxSize(), blimp->GetHalfHeight(), 0, i, CollisionBlimp);
        return *blimp;
    }

    // Works like PlaceBlimp, with the kind choosing both the body and the rotor image. The caller
    // picks the slot, which lets the ram tests set a remembered index that matches it or differs
    // from it.
    Helicopter& PlaceHelicopter(std::uint16_t i, std::int32_t kind, double x, double y)
    {
        Helicopter* helicopter = o.world.helicopters.GetAllocatedObject(i);
        EXPECT_NE(helicopter, nullptr);
        const auto k = static_cast<std::size_t>(kind);
        EXPECT_TRUE(helicopter->Start(kind, &o.images.heliBodyImages[k], &o.images.heliRotorImages[k], x, y, 0.0, 0.0));
        o.world.collisions.AddObject(x, y, helicopter->GetBoxSize(), helicopter->GetHalfHeight(), 0, i,
                               CollisionHelicopter);
        return *helicopter;
    }

    // The level's boss, alive at (x, y) facing up the screen, registered.
    Boss& PlaceBoss(double x, double y)
    {
        Boss& boss = o.world.boss;
        boss.StartBoss();
        boss.Place(x, y, 0.0);
        EXPECT_EQ(boss.GetState(), Boss::Alive);
        // Registered from the boss's own position after placing, with its box size for both
        // extents. The index is 0 because the world holds a single boss.
        o.world.collisions.AddLargeObject(boss.GetX(), boss.GetY(), boss.GetBoxSize(), boss.GetBoxSize(), 0, 0,
                                    CollisionBoss);
        return boss;
    }

    // A boss circle, from index from on, whose centre a weapon 3 units below
    // it reaches first of all the circles, within the 16384 pre-test; its
    // offset from the boss and its index.
    std::int16_t BossCircle(const Boss& boss, double& dx, double& dy, std::int16_t from = 0)
    {
        // Tries each circle with a point 3 units under its centre, the place where the tests start
        // their upward bullets. A circle qualifies if the point lies inside it, near enough to the
        // boss and in no circle of lower index.
        for (std::int16_t k = from; k < boss.GetHitCircleCount(); ++k) {
            double kx = 0, ky = 0, r = 0, r2 = 0;
            if (!boss.GetHitCircle(k, kx, ky, r, r2)) {
                ADD_FAILURE() << "circle " << k << " of " << boss.GetHitCircleCount();
                continue;
            }
            const double px = kx, py = ky - 3.0;
            // A squared radius of 9 or less would leave the point on or outside the circle. The
            // limit of 16000 stays a little under the 16384 of the pre-test, so rounding cannot
            // push a chosen point over it.
            if (r2 <= 9.0 || WorldGeometry::WrappedDistanceSquared(px, py, boss.GetX(), boss.GetY()) > 16000.0)
                continue;
            bool earlier = false;
            // Circles of lower index are searched from 0 even when from is higher. If one of them
            // also held the point, the weapon could meet that circle first, and the distance to
            // the centre, and with it the damage, would not be the expected one.
            for (std::int16_t j = 0; j < k; ++j) {
                double jx = 0, jy = 0, jr = 0, jr2 = 0;
                boss.GetHitCircle(j, jx, jy, jr, jr2);
                earlier = earlier || WorldGeometry::WrappedDistanceSquared(px, py, jx, jy) <= jr2;
            }
            if (earlier)
                continue;
            // Plain differences without wrapping, so the boss has to stand well clear of the seam
            // when this is called; the tests place it at (0, 0) or (500, 500).
            dx = kx - boss.GetX();
            dy = ky - boss.GetY();
            return k;
        }
        // On failure dx and dy keep the caller's values, and the added failure marks the test as
        // failed even where the returned index is ignored.
        ADD_FAILURE() << "no boss circle to aim at";
        return -1;
    }

    // The boss placed so that the circle at offset (dx, dy) has its centre
    // at (x, y), and registered there alone.
    void PutBossCircleAt(Boss& boss, double dx, double dy, double x, double y)
    {
        // The heading is 0 as in PlaceBoss, because the offset was measured at that heading and is
        // not turned here. Folding brings the position back into the world when the offset carries
        // it over the seam.
        boss.Place(WorldGeometry::Fold(x - dx), WorldGeometry::Fold(y - dy), 0.0);
        // Cleared first, so that the entry from the boss's former place cannot be met as well.
        o.world.collisions.Clear();
        o.world.collisions.AddLargeObject(boss.GetX(), boss.GetY(), boss.GetBoxSize(), boss.GetBoxSize(), 0, 0,
                                    CollisionBoss);
    }

    // A point ahead of the aircraft along its drawn velocity, and the unit
    // vectors along and across that velocity.
    void AlongPath(double& ax, double& ay, double& nx, double& ny)
    {
        const double ux = o.world.playerShip.GetVelocityX();
        const double uy = o.world.playerShip.GetVelocityY();
        const double speed = std::sqrt(ux * ux + uy * uy);
        // If this fails, the helper returns with its outputs unset, which is why the callers start
        // them at zero.
        ASSERT_GT(speed, 1.0) << "the flying aircraft moves";
        ax = ux / speed;
        ay = uy / speed;
        // The path turned a quarter to the right: flying straight up, (0, 1), gives (1, 0) across.
        nx = ay;
        ny = -ax;
    }

};

// ---- bullets and missiles on blimps ----

TEST_F(AirCombatWorld, ABlimpIsHitOnlyThroughItsCirclesAndAMissileThatDealsNothingFliesOn)
{
    Fly();
    const double bx = 300.0, by = 300.0;
    // Fat, facing up: circles (offset ahead, r2) (0, 196), (19, 169), (-17, 169).
    struct Case {
        bool missile;
        double x, y, speed;
        bool usedUp, damaged;
        const char* what;
    };
    // Heading 0 is up the screen, so the bullets pass beside or through the centres. At 15 units
    // aside, 225 exceeds 196 and nothing is touched. The second shot starts 16 ahead of the
    // blimp's middle, where 256 is outside the first circle but the second centre is 3 away. At 14
    // aside, 196 equals the squared radius: that still counts as contact, but nothing is left of
    // the damage.
    const Case cases[] = {
        {false, bx + 15.0, by, 300.0, false, false, "in the box, outside every circle"},
        {false, bx, by + 19.0 - 3.0, 300.0, true, true, "the second circle, straight at its centre"},
        {false, bx + 14.0, by, 300.0, true, false, "on the first circle's edge, grazing: used up, nothing dealt"},
        {false, bx + 5.0, by, 0.0, true, false, "a bullet standing still: used up, nothing dealt"},
        {true, bx + 5.0, by, 0.0, false, false, "a missile standing still deals nothing and flies on"},
    };
    for (const Case& c : cases) {
        // Each case starts a new blimp in slot 0 with a fresh grid; without the clearing, the
        // entries of earlier cases would pile up for the same slot.
        o.world.collisions.Clear();
        Blimp& blimp = PlaceBlimp(0, Blimp::kFat, bx, by, 0.0);
        // The box has to reach past 15, or the first case would miss because of the box and say
        // nothing about the circles.
        ASSERT_GT(blimp.GetBoxSize(), 15.0);
        const double shields = blimp.GetShields();
        const int hits = o.general.GetTotalShotsHit();
        bool active = false;
        if (c.missile) {
            Missile& missile = StillMissileAt(c.x, c.y, 10.0);
            CheckMissileCollisions(o.world);
            active = missile.IsActive();
            // A missile that flew on is still in its list and would be checked again in the next
            // case, so it is taken out by hand. The bullets below are treated alike.
            missile.Deactivate();
        } else {
            Bullet& bullet = BulletAt(c.x, c.y, 0.0, 10.0, c.speed);
            CheckBulletCollisions(o.world);
            active = bullet.IsActive();
            bullet.Deactivate();
        }
        EXPECT_EQ(!active, c.usedUp) << c.what;
        // A weapon without a path has no length to divide by, which could turn the shields into
        // NaN. NaN makes the comparison in the next check false, so it would pass there as
        // undamaged.
        EXPECT_FALSE(std::isnan(blimp.GetShields())) << c.what;
        EXPECT_EQ(blimp.GetShields() < shields, c.damaged) << c.what;
        // The shot counts as a hit when damage is dealt, not when the weapon is merely used up.
        EXPECT_EQ(o.general.GetTotalShotsHit() - hits, c.damaged ? 1 : 0) << c.what;
    }
}

TEST_F(AirCombatWorld, TheBlimpsCirclesLieAlongItsHeading)
{
    Fly();
    const double h = 1.1;
    Blimp& blimp = PlaceBlimp(0, Blimp::kSlim, 100.0, -200.0, h);
    // Positive offsets lie ahead of the middle and negative ones behind. Headings are measured
    // from straight up, which is why x goes with the sine and y with the cosine. The squared
    // radius of 144 is 12 units for all three circles.
    const double offsets[] = {0.0, 17.0, -19.0};
    for (int k = 0; k < 3; ++k) {
        double x = 0, y = 0, r2 = 0;
        ASSERT_TRUE(blimp.GetHitCircle(k, x, y, r2));
        EXPECT_DOUBLE_EQ(x, 100.0 + offsets[k] * TrigTable::Sin(h)) << k;
        EXPECT_DOUBLE_EQ(y, -200.0 + offsets[k] * TrigTable::Cos(h)) << k;
        EXPECT_DOUBLE_EQ(r2, 144.0) << k;
    }
    double x = 0, y = 0, r2 = 0;
    // Just past the last circle and just before the first: both indices are refused.
    EXPECT_FALSE(blimp.GetHitCircle(3, x, y, r2));
    EXPECT_FALSE(blimp.GetHitCircle(-1, x, y, r2));
}

// ---- helicopters ----

TEST_F(AirCombatWorld, AHelicopterIsHitWithinItsRadiusAndAStillOrStaleEntryDealsNothing)
{
    Fly();
    const double hx = -400.0, hy = 200.0;
    // All shots fly straight up, so a sideways offset is also the distance at which the path
    // passes the centre. At 20 units the square is 400, equal to the squared radius, and still
    // touches; at 21 it is 441 and misses.
    struct Case {
        double x, y, speed;
        bool usedUp, damaged;
        const char* what;
    };
    // The Chinook: radius squared 400.
    const Case cases[] = {
        {hx, hy - 10.0, 300.0, true, true, "straight at the centre"},
        {hx + 20.0, hy, 300.0, true, false, "at the radius, grazing"},
        {hx + 21.0, hy, 300.0, false, false, "just outside"},
        {hx + 3.0, hy, 0.0, true, false, "standing still"},
    };
    for (const Case& c : cases) {
        o.world.collisions.Clear();
        Helicopter& helicopter = PlaceHelicopter(0, Helicopter::kChinook, hx, hy);
        ASSERT_DOUBLE_EQ(helicopter.GetHitRadiusSquared(), 400.0);
        // The box must reach beyond 21 units, so that the last miss is decided by the radius and
        // not by the box.
        ASSERT_GT(helicopter.GetBoxSize(), 21.0);
        const double shields = helicopter.GetShields();
        Bullet& bullet = BulletAt(c.x, c.y, 0.0, 10.0, c.speed);
        CheckBulletCollisions(o.world);
        EXPECT_EQ(!bullet.IsActive(), c.usedUp) << c.what;
        EXPECT_FALSE(std::isnan(helicopter.GetShields())) << c.what;
        EXPECT_EQ(helicopter.GetShields() < shields, c.damaged) << c.what;
        bullet.Deactivate();
    }

    // Entries whose index lies past the pool, or whose helicopter is gone,
    // are skipped.
    o.world.collisions.Clear();
    Helicopter& helicopter = PlaceHelicopter(0, Helicopter::kChinook, hx, hy);
    // The number of allocated helicopters is the first index past the pool, one more than the last
    // valid slot. The two entries with 60000 do the same for blimps and boss projectiles, far
    // beyond the end.
    o.world.collisions.AddObject(hx, hy, 30.0, 30.0, 0, o.world.helicopters.GetNumberAllocated(), CollisionHelicopter);
    o.world.collisions.AddObject(hx, hy, 30.0, 30.0, 0, 60000, CollisionBlimp);
    o.world.collisions.AddObject(hx, hy, 30.0, 30.0, 0, 60000, CollisionBossProjectile);
    // Cleared after it was registered, so its entry now points at a slot with no live helicopter.
    helicopter.Clear();
    // The same shot as the direct hit above, so its survival shows that all four entries were
    // passed over.
    Bullet& bullet = BulletAt(hx, hy - 10.0, 0.0, 10.0);
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(bullet.IsActive());
}

// ---- the boss ----

TEST_F(AirCombatWorld, TheBossTakesFullDamageWithin240UnitsOfTheAircraftAndHalfBeyond)
{
    Fly();
    const double sx = o.world.playerShip.GetX();
    const double sy = o.world.playerShip.GetY();
    struct Case {
        double ex, ey; // hit point from the aircraft
        double factor;
    };
    // The limit is taken on each axis and includes 240 itself. (240, 240) is about 339 units away
    // in a straight line and still gets full damage, while 241 on a single axis is enough for
    // half.
    const Case cases[] = {{240.0, 240.0, 1.0}, {-240.0, 0.0, 1.0}, {241.0, 0.0, 0.5},
                          {0.0, 241.0, 0.5},   {-241.0, 100.0, 0.5}};
    for (const Case& c : cases) {
        o.world.collisions.Clear();
        // Placed at the origin first to measure the circle's offset; PutBossCircleAt then moves it
        // and replaces this grid entry.
        Boss& boss = PlaceBoss(0.0, 0.0);
        double dx = 0, dy = 0;
        BossCircle(boss, dx, dy);
        // The circle's centre, where the bullet's path meets it, lands at the
        // wanted point.
        PutBossCircleAt(boss, dx, dy, sx + c.ex, sy + c.ey);
        const double shields = boss.GetShields();
        const double kx = boss.GetX() + dx;
        const double ky = boss.GetY() + dy;
        // Starting 3 units under the centre and flying straight up, the bullet's path runs through
        // the centre, so the fall-off takes nothing. What remains is the distance factor: a loss
        // of 8 or of 4.
        Bullet& bullet = BulletAt(WorldGeometry::Fold(kx), WorldGeometry::Fold(ky - 3.0), 0.0, 8.0);
        CheckBulletCollisions(o.world);
        EXPECT_FALSE(bullet.IsActive()) << c.ex << " " << c.ey;
        EXPECT_NEAR(shields - boss.GetShields(), 8.0 * c.factor, 1e-9) << c.ex << " " << c.ey;
    }
}

TEST_F(AirCombatWorld, FromFarAwayTheSameShotsTakeTwiceAsManyHitsToDestroyTheBoss)
{
    Fly();
    const double sx = o.world.playerShip.GetX();
    const double sy = o.world.playerShip.GetY();
    int hits[2] = {0, 0};
    for (int far = 0; far < 2; ++far) {
        Boss& boss = PlaceBoss(sx, sy);
        const double shields = boss.GetShields();
        ASSERT_GT(shields, 0.0);
        // 100 units is within the 240 of full damage and 400 is beyond it. The handler is called
        // directly, so no circle or fall-off plays a part.
        const double cx = WorldGeometry::Fold(sx + (far ? 400.0 : 100.0));
        // The cap of 1000 ends the loop if the damage should stop reaching the boss; the counts
        // checked below would then fail.
        while (boss.GetState() == Boss::Alive && hits[far] < 1000) {
            DamageBoss(o.world, shields / 10.0, cx, sy);
            ++hits[far];
        }
        // The boss of the next round starts with its shields full again.
        ASSERT_TRUE(o.SetUpLevel());
        // Setting up the level may move the aircraft. It goes back to the same point so that both
        // rounds measure their distances from there.
        o.world.playerShip.SetX(sx);
        o.world.playerShip.SetY(sy);
    }
    // Ten hits of a tenth add up to the full shields, but rounding, or shields left at exactly
    // zero, can ask for one more. The far count may likewise be off by one: 21 against twice 11,
    // for example.
    EXPECT_LE(hits[0], 11);
    EXPECT_GE(hits[0], 10);
    EXPECT_NEAR(hits[1], 2 * hits[0], 1);
}

TEST_F(AirCombatWorld, AWeaponAtTheVeryCentreOfABossCircleDealsNothingAndIsStillUsedUp)
{
    Fly();
    Boss& boss = PlaceBoss(500.0, 500.0);
    double dx = 0, dy = 0;
    BossCircle(boss, dx, dy);
    const double shields = boss.GetShields();
    const int hits = o.general.GetTotalShotsHit();
    // Fired from the centre itself and not from 3 units below, so the point of contact has no
    // distance to the centre.
    Bullet& bullet = BulletAt(500.0 + dx, 500.0 + dy, 0.0, 50.0);
    CheckBulletCollisions(o.world);
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_FALSE(std::isnan(boss.GetShields()));
    EXPECT_DOUBLE_EQ(boss.GetShields(), shields);
    EXPECT_EQ(o.general.GetTotalShotsHit(), hits) << "no handler ran";

    // A missile on the same centre likewise; one a little below it hits.
    Missile& still = StillMissileAt(500.0 + dx, 500.0 + dy - 2.0, 50.0);
    CheckMissileCollisions(o.world);
    // The missile stands still 2 units from the centre, so it has no path to deal damage along.
    // Here it is spent all the same, unlike the still missile on a blimp, which flies on.
    EXPECT_FALSE(still.IsActive()) << "a circle touched uses the missile up";
    EXPECT_DOUBLE_EQ(boss.GetShields(), shields);

    // Dead, the boss is no target.
    boss.Kill();
    // From this place, 3 units under the centre, a bullet hits a living boss, so its survival
    // comes from the boss's state alone.
    Bullet& late = BulletAt(500.0 + dx, 500.0 + dy - 3.0, 0.0, 50.0);
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(late.IsActive());
    late.Deactivate();

    // Nor is a boss out of play, although its state still reads alive (the
    // state of a boss between levels).
    boss.Reset();
    boss.Place(500.0, 500.0, 0.0);
    ASSERT_EQ(boss.GetState(), Boss::Alive);
    // State and activity are separate: after Reset the state reads Alive while the boss is out of
    // play. A collision check that looked at the state alone would let this bullet hit.
    ASSERT_FALSE(boss.IsActive());
    const double resting = boss.GetShields();
    Bullet& idle = BulletAt(500.0 + dx, 500.0 + dy - 3.0, 0.0, 50.0);
    CheckBulletCollisions(o.world);
    EXPECT_TRUE(idle.IsActive());
    EXPECT_DOUBLE_EQ(boss.GetShields(), resting);
    idle.Deactivate();
    ASSERT_TRUE(o.SetUpLevel());
}

// ---- rams ----

TEST_F(AirCombatWorld, AHelicopterOrBlimpRamsOncePerHalfSecondAndAnotherInBetweenMovesTheMemory)
{
    Fly();
    const double sx = o.world.playerShip.GetDrawnX();
    const double sy = o.world.playerShip.GetDrawnY();
    const double now = o.timer.GetCurrentTime();
    double ax = 0, ay = 0, nx = 0, ny = 0;
    AlongPath(ax, ay, nx, ny);
    // Late enough that going back half a second still gives a positive time for the memory.
    ASSERT_GT(now, 1.0);

    // A ram is held back when the same index is remembered and less than 0.5 s has passed; exactly
    // 0.5 s rams again. The memory has room for one helicopter and one blimp, so a ram by slot 1
    // overwrites slot 0, which may then ram again at once.
    struct Case {
        bool blimp;
        std::int32_t remembered; // the index the memory holds
        double ago;              // and how long since that ram
        bool rams;
        const char* what;
    };
    // The target is slot 1, right ahead of the aircraft.
    const Case cases[] = {
        {false, 0, 0.0, true, "another helicopter rammed this very step"},
        {false, 1, 0.5, true, "this helicopter, just 0.5 s ago"},
        {false, 1, 0.0, false, "this helicopter, this very step"},
        {false, 1, 0.49, false, "this helicopter, within 0.5 s"},
        {true, 0, 0.0, true, "another blimp rammed this very step"},
        {true, 1, 0.5, true, "this blimp, 0.5 s ago"},
        {true, 1, 0.3, false, "this blimp, within 0.5 s"},
    };
    for (const Case& c : cases) {
        o.world.collisions.Clear();
        o.world.playerShip.RestoreShields(1e9);
        double lost = 0.0;
        std::int32_t index = 0;
        double time = 0.0;
        if (c.blimp) {
            // Three units ahead on the aircraft's own line, so the path leads right to the
            // target's centre and the ram deals damage whenever it is allowed.
            Blimp& target = PlaceBlimp(1, Blimp::kFat, sx + 3.0 * ax, sy + 3.0 * ay, 0.0);
            o.world.combatMemory.blimpIndex = c.remembered;
            o.world.combatMemory.blimpRamTime = now - c.ago;
            CheckPlayerShipCollisions(o.world);
            // The target was started anew for this case with full shields, so the difference from
            // the maximum is what this one pass took.
            lost = target.GetMaxShields() - target.GetShields();
            index = o.world.combatMemory.blimpIndex;
            time = o.world.combatMemory.blimpRamTime;
        } else {
            Helicopter& target = PlaceHelicopter(1, Helicopter::kChinook, sx + 3.0 * ax, sy + 3.0 * ay);
            o.world.combatMemory.helicopterIndex = c.remembered;
            o.world.combatMemory.helicopterRamTime = now - c.ago;
            CheckPlayerShipCollisions(o.world);
            lost = target.GetMaxShields() - target.GetShields();
            index = o.world.combatMemory.helicopterIndex;
            time = o.world.combatMemory.helicopterRamTime;
        }
        EXPECT_EQ(o.world.playerShip.GetShields() < 1e9, c.rams) << c.what;
        EXPECT_EQ(lost > 0.0, c.rams) << c.what;
        // A refused ram leaves index and time as they were. The half second therefore runs from
        // the ram that took place, and staying in contact does not prolong it.
        EXPECT_EQ(index, c.rams ? 1 : c.remembered) << c.what;
        EXPECT_DOUBLE_EQ(time, c.rams ? now : now - c.ago) << c.what;
    }
}

TEST_F(AirCombatWorld, ARamThatDealsNothingStillCountsForTheNextHalfSecond)
{
    Fly();
    const double sx = o.world.playerShip.GetDrawnX();
    const double sy = o.world.playerShip.GetDrawnY();
    const double now = o.timer.GetCurrentTime();
    double ax = 0, ay = 0, nx = 0, ny = 0;
    AlongPath(ax, ay, nx, ny);
    // The Chinook's radius squared is 400: 16 units off the aircraft's path
    // it is touched, but the path passes it beyond the 14 of a ram.
    Helicopter& helicopter = PlaceHelicopter(2, 3, sx + 16.0 * nx, sy + 16.0 * ny);
    // Slot 0 at time 0 is remembered, so nothing holds slot 2 back, and the change to 2 below can
    // come only from this contact.
    o.world.combatMemory.helicopterIndex = 0;
    o.world.combatMemory.helicopterRamTime = 0.0;
    CheckPlayerShipCollisions(o.world);
    EXPECT_DOUBLE_EQ(o.world.playerShip.GetShields(), 1e9);
    EXPECT_DOUBLE_EQ(helicopter.GetShields(), helicopter.GetMaxShields());
    // The memory is written on contact, whether or not shields were lost. A grazing touch
    // therefore also starts the half second in which the same helicopter cannot ram.
    EXPECT_EQ(o.world.combatMemory.helicopterIndex, 2);
    EXPECT_DOUBLE_EQ(o.world.combatMemory.helicopterRamTime, now);
}

TEST_F(AirCombatWorld, TheBossRamsOncePerHalfSecondEvenOnAnotherCircle)
{
    Fly();
    const double sx = o.world.playerShip.GetDrawnX();
    const double sy = o.world.playerShip.GetDrawnY();
    const double now = o.timer.GetCurrentTime();
    double ax = 0, ay = 0, nx = 0, ny = 0;
    AlongPath(ax, ay, nx, ny);
    Boss& boss = PlaceBoss(0.0, 0.0);
    double dx = 0, dy = 0, ex = 0, ey = 0;
    const std::int16_t first = BossCircle(boss, dx, dy);
    // The search goes on behind the first circle, so the second offset belongs to a different one.
    BossCircle(boss, ex, ey, static_cast<std::int16_t>(first + 1));
    // Without damage of its own to take, the boss would keep its shields in every case and the
    // comparisons would show nothing.
    ASSERT_GT(boss.GetRamDamageToBoss(), 0.0);
    const double shields = boss.GetShields();
    // One circle's centre 2 units ahead of the aircraft.
    PutBossCircleAt(boss, dx, dy, sx + 2.0 * ax, sy + 2.0 * ay);

    // Held back at 0.3 s: both sides keep their shields and the remembered time stays, so the wait
    // is not started over.
    o.world.combatMemory.bossRamTime = now - 0.3;
    CheckPlayerShipCollisions(o.world);
    EXPECT_DOUBLE_EQ(boss.GetShields(), shields) << "within 0.5 s of the last ram";
    EXPECT_DOUBLE_EQ(o.world.playerShip.GetShields(), 1e9);
    EXPECT_DOUBLE_EQ(o.world.combatMemory.bossRamTime, now - 0.3);

    // Exactly 0.5 s is enough for the next ram, which then sets the time to now.
    o.world.combatMemory.bossRamTime = now - 0.5;
    CheckPlayerShipCollisions(o.world);
    const double after = boss.GetShields();
    EXPECT_LT(after, shields);
    EXPECT_LT(o.world.playerShip.GetShields(), 1e9);
    EXPECT_DOUBLE_EQ(o.world.combatMemory.bossRamTime, now);

    // Another circle ahead of the aircraft in the same step: ignored.
    PutBossCircleAt(boss, ex, ey, sx + 2.0 * ax, sy + 2.0 * ay);
    // The boss's memory holds a time but no circle, so the ram just made holds back every circle
    // of the boss. That differs from helicopters and blimps, where another index may ram at once.
    const double ship = o.world.playerShip.GetShields();
    CheckPlayerShipCollisions(o.world);
    EXPECT_DOUBLE_EQ(boss.GetShields(), after);
    EXPECT_DOUBLE_EQ(o.world.playerShip.GetShields(), ship);
}

// ---- formation rams, enemy and boss bullets on the aircraft ----

TEST_F(AirCombatWorld, MembersRamOncePerHalfSecondAndEnemyAndBossBulletsHitOnlyAnAircraftThatCanBeHurt)
{
    Fly();
    PlayerShip& ship = o.world.playerShip;
    const double sx = ship.GetDrawnX();
    const double sy = ship.GetDrawnY();
    const double now = o.timer.GetCurrentTime();
    ASSERT_GT(now, 1.0);
    double ax = 0, ay = 0, nx = 0, ny = 0;
    AlongPath(ax, ay, nx, ny);
    // Looks for the first active formation in the pool, passing over empty slots. If there is
    // none, a ends at the count and the assertion stops the test before the slot is used.
    std::uint16_t a = 0;
    while (a < o.world.enemyFormations.GetNumberObjects() &&
           !(o.world.enemyFormations.GetAllocatedObject(a) && o.world.enemyFormations.GetAllocatedObject(a)->IsActive()))
        ++a;
    ASSERT_LT(a, o.world.enemyFormations.GetNumberObjects());
    EnemyFormation& formation = *o.world.enemyFormations.GetAllocatedObject(a);
    // Kept because the formation is started again in the member cases and should keep its pattern.
    const std::int32_t pattern = formation.GetPattern();

    enum Target { Member, EnemyBullet, BossBullet };
    // kSame and kOther are also numbers to add to the formation's index: a + 0 is this one, a + 1
    // another. kNever is not added; it stores -1 for both formation and member.
    constexpr std::int32_t kNever = -1, kSame = 0, kOther = 1;
    struct Case {
        // For the bullet cases a negative across is a mark and not a distance: the real offset
        // depends on the bullet's radius, which is read from the list during the case.
        Target target;
        double along, across;   // from the aircraft, along and beside its path
        std::int32_t formation; // the ram memory: kNever, this formation or another
        std::int32_t member;    // and its member
        double ago;             // seconds since that ram
        bool invulnerable;
        bool hurts;      // both sides of a ram lose, a bullet is removed and deals its damage
        bool remembered; // the memory moves to this member now
        const char* what;
    };
    // Beside the path by 14.5: inside a member's contact range (its hit
    // radius squared + 196) but past the 14 of a ram's fall-off. A bullet's
    // "beside" lies halfway between 14 and the edge of its contact range.
    const Case cases[] = {
        {Member, 3.0, 0.0, kNever, 0, 0.0, false, true, true, "a member on the path, never rammed"},
        {Member, 3.0, 0.0, kSame, 0, 0.5, false, true, true, "this member, 0.5 s ago"},
        {Member, 3.0, 0.0, kSame, 0, 0.49, false, false, false, "this member, within 0.5 s"},
        {Member, 3.0, 0.0, kSame, 0, 0.0, false, false, false, "this member, this very step"},
        {Member, 3.0, 0.0, kSame, 1, 0.0, false, true, true, "another member of its formation, this very step"},
        {Member, 3.0, 0.0, kOther, 0, 0.0, false, true, true, "member 0 of another formation, this very step"},
        {Member, 0.0, 14.5, kNever, 0, 0.0, false, false, true, "beside the path beyond 14: remembered, no damage"},
        {Member, 3.0, 0.0, kNever, 0, 0.0, true, false, false, "an invulnerable aircraft is not rammed"},
        {EnemyBullet, 3.0, 0.0, kNever, 0, 0.0, false, true, false, "an enemy bullet on the path"},
        {EnemyBullet, 0.0, -1.0, kNever, 0, 0.0, false, false, false, "an enemy bullet beside the path beyond 14"},
        {EnemyBullet, 3.0, 0.0, kNever, 0, 0.0, true, false, false, "an enemy bullet through an invulnerable aircraft"},
        {BossBullet, 3.0, 0.0, kNever, 0, 0.0, false, true, false, "a boss bullet on the path"},
        {BossBullet, 0.0, -1.0, kNever, 0, 0.0, false, false, false, "a boss bullet beside the path beyond 14"},
        {BossBullet, 3.0, 0.0, kNever, 0, 0.0, true, false, false, "a boss bullet through an invulnerable aircraft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o.world.collisions.Clear();
        ship.RestoreShields(1e9);
        // Set anew in each case, because the flag stays on the aircraft from one case to the next.
        ship.SetInvulnerable(c.invulnerable);
        if (c.target == Member) {
            // Member 0 put where it is wanted: the formation started again so
            // that the member's place in its pattern falls there.
            ASSERT_TRUE(formation.Start(pattern, 0.0, 0.0, 0.0, 32.0));
            // The first start at the origin shows where the pattern puts member 0. The second
            // start subtracts that from the wanted point. If the member sits at (20, -10), the
            // formation starts 20 left of and 10 above the wanted point. The heading is 0 both
            // times, so the offset holds.
            double mx = 0, my = 0;
            ASSERT_TRUE(formation.GetPlanePosition(0, mx, my));
            const double wantX = WorldGeometry::Fold(sx + c.along * ax + c.across * nx);
            const double wantY = WorldGeometry::Fold(sy + c.along * ay + c.across * ny);
            ASSERT_TRUE(formation.Start(pattern, WorldGeometry::Fold(wantX - mx), WorldGeometry::Fold(wantY - my), 0.0,
                                        32.0));
            ASSERT_TRUE(formation.GetPlanePosition(0, mx, my));
            // The difference is folded before it is compared, so two positions that are the same
            // place across the seam give zero and not a world's width.
            ASSERT_NEAR(WorldGeometry::Fold(mx - wantX), 0.0, 1e-9);
            ASSERT_NEAR(WorldGeometry::Fold(my - wantY), 0.0, 1e-9);
            const double box = formation.GetPlaneBoxSize(0);
            // The offset of 14.5 has to lie inside the member's box, or the grid might pass it
            // over before its radius is looked at.
            ASSERT_GT(box, 15.0);
            // 14.5 squared is 210.25, so the member needs a squared radius of at least 14.25 for
            // the sideways case to touch at all.
            ASSERT_GE(formation.GetPlaneHitRadiusSquared(0) + 196.0, 14.5 * 14.5);
            // Read from the formation, as the amounts belong to the plane. Both must be above
            // zero, or a ram could not be told from no ram.
            const double toShip = formation.GetPlaneRamDamageToShip(0);
            const double toPlane = formation.GetPlaneRamDamageToPlane(0);
            ASSERT_GT(toShip, 0.0);
            ASSERT_GT(toPlane, 0.0);
            // An enemy plane needs two indices in the grid: the formation's slot a and the
            // member's number 0.
            o.world.collisions.AddObject(mx, my, box, box, a, 0, CollisionEnemyPlane);
            CombatMemory& memory = o.world.combatMemory;
            memory.formationIndex = c.formation == kNever ? -1 : a + c.formation;
            memory.memberIndex = c.formation == kNever ? -1 : c.member;
            memory.formationRamTime = c.formation == kNever ? 0.0 : now - c.ago;
            // Copied before the pass, because memory is a reference and the pass may change what
            // it refers to.
            const std::int32_t index = memory.formationIndex, member = memory.memberIndex;
            const double time = memory.formationRamTime;
            const double shields = formation.GetMember(0).GetShields();

            CheckPlayerShipCollisions(o.world);
            // At 1e9 neighbouring doubles lie about 1.2e-7 apart, so the loss cannot be read back
            // exactly; the tolerance of 1e-6 leaves room for that.
            EXPECT_NEAR(1e9 - ship.GetShields(), c.hurts ? toShip : 0.0, 1e-6);
            EXPECT_NEAR(shields - formation.GetMember(0).GetShields(), c.hurts ? toPlane : 0.0, 1e-6);
            // Remembering is checked apart from the damage: at 14.5 units beside the path the
            // member is remembered although neither side loses anything.
            EXPECT_EQ(memory.formationIndex, c.remembered ? a : index);
            EXPECT_EQ(memory.memberIndex, c.remembered ? 0 : member);
            EXPECT_DOUBLE_EQ(memory.formationRamTime, c.remembered ? now : time);
            continue;
        }

        // Enemy and boss bullets use the same list type, so the steps from here on serve both and
        // differ in the list and its collision kind.
        EnemyBulletList& list = c.target == EnemyBullet ? o.world.enemyBullets : o.world.bossBullets;
        ASSERT_TRUE(list.IsReady());
        // Empties every slot, so that after the next shot the one active bullet is the one just
        // fired and liveBullet finds it.
        auto clearList = [&list] {
            for (std::int32_t i = 0; i < list.GetNumberAllocated(); ++i)
                list.KillBullet(i);
        };
        // Gives the slot of the first active bullet, or the number of allocated slots when none is
        // active.
        auto liveBullet = [&list] {
            std::int32_t i = 0;
            while (i < list.GetNumberAllocated() && !list.GetAllocatedObject(static_cast<std::uint16_t>(i))->IsActive())
                ++i;
            return i;
        };
        // A bullet's contact range: within its radius squared + 196.
        clearList();
        // A trial shot from the aircraft's place. It shows the bullet's radius and how far from
        // the firing point the bullet stands, both needed to place the real one.
        ASSERT_TRUE(list.FireDirected(sx, sy, 0.0));
        const double r2 = list.GetBulletRadiusSquared(liveBullet());
        ASSERT_GT(r2, 0.0);
        // Halfway between the 14 where damage ends and the edge of contact. With a squared radius
        // of 64, for instance, the edge is at the root of 260, about 16.12, and the bullet goes
        // 15.06 beside the path: touched, but not hurt.
        const double across = c.across < 0.0 ? 0.5 * (14.0 + std::sqrt(r2 + 196.0)) : c.across;
        const double wantX = WorldGeometry::Fold(sx + c.along * ax + across * nx);
        const double wantY = WorldGeometry::Fold(sy + c.along * ay + across * ny);
        // Fired from where it then stands at the wanted point.
        double bx = 0, by = 0;
        ASSERT_TRUE(list.GetBulletPosition(liveBullet(), bx, by));
        clearList();
        // The trial's displacement is taken off the wanted point. If the bullet stood 10 units
        // above the aircraft, this one is fired from 10 units below the target.
        ASSERT_TRUE(list.FireDirected(WorldGeometry::Fold(wantX + sx - bx), WorldGeometry::Fold(wantY + sy - by), 0.0));
        const std::int32_t i = liveBullet();
        ASSERT_LT(i, list.GetNumberAllocated());
        ASSERT_TRUE(list.GetBulletPosition(i, bx, by));
        ASSERT_NEAR(WorldGeometry::Fold(bx - wantX), 0.0, 1e-9);
        ASSERT_NEAR(WorldGeometry::Fold(by - wantY), 0.0, 1e-9);
        const double damage = list.GetBulletDamage(i);
        ASSERT_GT(damage, 0.0);
        // The list names its own collision kind, so each bullet is looked up again in the list it
        // came from.
        o.world.collisions.AddObject(bx, by, 4.0, 4.0, 0, static_cast<std::uint16_t>(i), list.GetCollisionKind());

        CheckPlayerShipCollisions(o.world);
        // Removal and damage go together for bullets: one that touches beyond 14, or meets an
        // invulnerable aircraft, stays in flight.
        EXPECT_EQ(!list.GetAllocatedObject(static_cast<std::uint16_t>(i))->IsActive(), c.hurts);
        EXPECT_NEAR(1e9 - ship.GetShields(), c.hurts ? damage : 0.0, 1e-6);
        // No bullet is left over for the next case, whose trial shot has to be the one active
        // bullet.
        clearList();
    }
    ship.SetInvulnerable(false);
}

// ---- boss projectiles ----

TEST_F(AirCombatWorld, ABossProjectileOnTheAircraftsPathHitsItAndIsKilled)
{
    Fly();
    const double sx = o.world.playerShip.GetDrawnX();
    const double sy = o.world.playerShip.GetDrawnY();
    double ax = 0, ay = 0, nx = 0, ny = 0;
    AlongPath(ax, ay, nx, ny);
    BossProjectileList& list = o.world.bossProjectiles;
    ASSERT_TRUE(list.IsInitialized());

    struct Case {
        double along, across;
        bool hits;
        const char* what;
    };
    const Case cases[] = {
        {4.0, 0.0, true, "on the path"},
        {0.0, 15.0, false, "beside the path, beyond 14"},
    };
    for (const Case& c : cases) {
        o.world.collisions.Clear();
        // With every projectile killed first, the search below can find no other than the one
        // thrown here.
        for (std::uint16_t i = 0; i < list.GetCapacity(); ++i)
            list.KillProjectile(i);
        // It leaves 15 units ahead of where it is thrown from.
        const double wantX = WorldGeometry::Fold(sx + c.along * ax + c.across * nx);
        const double wantY = WorldGeometry::Fold(sy + c.along * ay + c.across * ny);
        // At heading 0 the launch offset points straight up, so it is taken off y alone and the
        // projectile ends up on the wanted point.
        list.FireDirected(2, wantX, wantY - BossProjectile::kLaunchOffset, 0.0);
        std::uint16_t index = 0;
        // Slots without an object are skipped; finding nothing leaves index at the capacity, which
        // the assertion catches.
        while (index < list.GetCapacity() &&
               !(list.GetAllocatedObject(index) && list.GetAllocatedObject(index)->IsActive()))
            ++index;
        ASSERT_LT(index, list.GetCapacity());
        BossProjectile& projectile = *list.GetAllocatedObject(index);
        double px = 0, py = 0;
        ASSERT_TRUE(list.GetProjectilePosition(index, px, py));
        ASSERT_NEAR(WorldGeometry::Fold(px - wantX), 0.0, 1e-9);
        ASSERT_NEAR(WorldGeometry::Fold(py - wantY), 0.0, 1e-9);
        // A projectile without damage would leave the aircraft's shields whole even when it hits.
        ASSERT_GT(list.GetProjectileDamage(index), 0.0);
        o.world.collisions.AddObject(px, py, 8.0, 8.0, 0, index, CollisionBossProjectile);
        o.world.playerShip.RestoreShields(1e9);
        CheckPlayerShipCollisions(o.world);
        EXPECT_EQ(!projectile.IsActive(), c.hits) << c.what;
        EXPECT_EQ(o.world.playerShip.GetShields() < 1e9, c.hits) << c.what;
    }
    for (std::uint16_t i = 0; i < list.GetCapacity(); ++i)
        list.KillProjectile(i);
}

// ---- score and counters ----

struct KillCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores, as gtest demands.
    const char* what;
    int target; // 0 helicopter, 1 blimp, 2 boss
    // Chooses among the kinds of helicopter or blimp; for the boss it is not read.
    std::int32_t kind;
    int level;
    int points;
};

// Joins the flying world with one KillCase per test, so each kill happens in a world of its own
// and no counter carries over from another.
class AirKillTest : public AirCombatWorld, public ::testing::WithParamInterface<KillCase> {};

TEST_P(AirKillTest, EachKillScoresShowsItsPointsAndCounts)
{
    const KillCase& c = GetParam();
    Fly();
    const int level = o.general.GetLevel();
    // Changed after the world is built and flying, so it is the level number that varies the
    // points while the world stays as it was set up. The old number is put back at the end.
    o.general.SetCurrentLevel(c.level);
    ASSERT_EQ(o.general.GetLevel(), c.level);
    const double sx = o.world.playerShip.GetX();
    const double sy = o.world.playerShip.GetY();
    // One of the three pointers is set, by the case's target, and the other two stay null. The
    // null checks below pick the matching handler.
    Boss* boss = c.target == 2 ? &PlaceBoss(sx, sy) : nullptr;
    Helicopter* helicopter = c.target == 0 ? &PlaceHelicopter(0, c.kind, sx + 50.0, sy) : nullptr;
    Blimp* blimp = c.target == 1 ? &PlaceBlimp(0, c.kind, sx + 50.0, sy, 0.0) : nullptr;

    const int score = o.general.GetScore();
    const int kills = o.general.GetLevelTargetsDestroyed();
    const int hits = o.general.GetTotalShotsHit();
    // Counts are taken after placing and right before the first hit, so the checks compare
    // differences and do not rest on what flying left behind.
    const auto messages = o.world.messages.GetNumberObjects();
    const int heli = o.general.GetHelicoptersDestroyed();
    const int blimps = o.general.GetBlimpsDestroyed();
    const int bosses = o.general.GetBossesDestroyed();
    if (helicopter)
        DamageHelicopter(o.world, *helicopter, 1e12, sx + 50.0, sy);
    if (blimp)
        DamageBlimp(o.world, *blimp, 1e12, sx + 50.0, sy);
    if (boss)
        DamageBoss(o.world, 1e12, sx + 10.0, sy);
    EXPECT_EQ(o.general.GetScore() - score, c.points);
    EXPECT_EQ(o.world.messages.GetNumberObjects(), messages + 1) << "the points message";
    EXPECT_EQ(o.general.GetLevelTargetsDestroyed(), kills + 1);
    // One call raises three things at once: the shots that hit, the targets of the level and the
    // counter of the target's own sort. The other two sorts must stay unchanged.
    EXPECT_EQ(o.general.GetTotalShotsHit(), hits + 1);
    EXPECT_EQ(o.general.GetHelicoptersDestroyed() - heli, c.target == 0 ? 1 : 0);
    EXPECT_EQ(o.general.GetBlimpsDestroyed() - blimps, c.target == 1 ? 1 : 0);
    EXPECT_EQ(o.general.GetBossesDestroyed() - bosses, c.target == 2 ? 1 : 0);

    // Hit again once destroyed: refused, only the small hit and the shot.
    const int scoreAfter = o.general.GetScore();
    if (helicopter)
        DamageHelicopter(o.world, *helicopter, 1e12, sx + 50.0, sy);
    if (blimp)
        DamageBlimp(o.world, *blimp, 1e12, sx + 50.0, sy);
    if (boss)
        DamageBoss(o.world, 1e12, sx + 10.0, sy);
    // The second call still counts as a shot that hit, making two in all, but a target already
    // destroyed brings neither points nor another kill.
    EXPECT_EQ(o.general.GetScore(), scoreAfter);
    EXPECT_EQ(o.general.GetTotalShotsHit(), hits + 2);
    EXPECT_EQ(o.general.GetLevelTargetsDestroyed(), kills + 1);
    o.general.SetCurrentLevel(level);
}

// Points are a base plus a share for each level. At level 29 the Cobra gives 100 + 145 = 245, the
// Chinook 205 + 290 = 495, the slim blimp 250 + 290 = 540 and the boss 2000 + 14500 = 16500. At
// level 0 the base alone remains.
INSTANTIATE_TEST_SUITE_P(
    Targets, AirKillTest,
    ::testing::Values(KillCase{"Apache0", 0, 0, 0, 100}, KillCase{"Cobra29", 0, 1, 29, 100 + 5 * 29},
                      KillCase{"Stallion0", 0, 2, 0, 205},
                      KillCase{"Chinook29", 0, 3, 29, 205 + 10 * 29},
                      KillCase{"Fat0", 1, 0, 0, 250}, KillCase{"Slim29", 1, 1, 29, 250 + 10 * 29},
                      KillCase{"Boss0", 2, 0, 0, 2000}, KillCase{"Boss29", 2, 0, 29, 2000 + 500 * 29}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.what); });

// ---- the shared sequence ----

TEST_F(AirCombatWorld, ABlimpsDestructionDrawsAsItsSpawnersCalledByHandInOrder)
{
    Fly();
    const int detail = o.general.GetDetailLevel();
    o.general.SetDetailLevel(0); // no caps: both runs find room for every effect
    const double h = 0.7;
    const double bx = 120.0, by = -80.0;
    const double cx = 123.0, cy = -77.0;
    for (std::int32_t kind = 0; kind < Blimp::kKinds; ++kind) {
        Blimp& blimp = PlaceBlimp(0, kind, bx, by, h);
        // Each kind gets its own seed, and the same one is set again before the calls by hand, so
        // both runs begin at the same place in the shared sequence.
        Random::SetSharedSeed(31337 + kind);
        DamageBlimp(o.world, blimp, 1e12, cx, cy);
        ASSERT_NE(blimp.GetState(), Blimp::Flying);
        // The seed left behind stands for the whole run: a spawner missing, added or called with
        // another count would draw differently and leave another seed.
        const std::int32_t afterHandler = Random::GetSharedSeed();

        // The same calls by hand, from the same seed.
        const auto d = static_cast<std::uint16_t>(BlimpDebrisKinds[static_cast<std::size_t>(kind)]);
        // Offsets of the second and third circles along the heading. The first circle is not used,
        // as its place is taken by the point of the hit.
        const double offsets[2] = {Blimp::kKindTable[kind].offset[1], Blimp::kKindTable[kind].offset[2]};
        // The three places for the effects: the hit itself, then the two outer circles, turned to
        // the heading with sine for x and cosine for y.
        const double xs[3] = {cx, bx + offsets[0] * TrigTable::Sin(h), bx + offsets[1] * TrigTable::Sin(h)};
        const double ys[3] = {cy, by + offsets[0] * TrigTable::Cos(h), by + offsets[1] * TrigTable::Cos(h)};
        Random::SetSharedSeed(31337 + kind);
        // Each effect goes through all three places before the next effect begins. The order is
        // part of what is compared, as every spawner takes its draws from where the one before it
        // stopped; a change in DamageBlimp has to be followed here.
        for (int k = 0; k < 3; ++k)
            o.world.airParticles.SpawnParticles(4, 10, xs[k], ys[k], 0.0, 0.0, 0.0, 0.0);
        for (int k = 0; k < 3; ++k)
            o.world.airExplosions.SpawnExplosions(2, 15, xs[k], ys[k], 16.0, 16.0, 0.0, 1.0);
        for (int k = 0; k < 3; ++k)
            o.world.debris.SpawnDebris(d, 10, xs[k], ys[k], 32.0);
        for (int k = 0; k < 3; ++k)
            o.world.airParticles.SpawnParticles(6, 10, xs[k], ys[k], 0.0, 0.0, 0.1, 0.3);
        // The message comes last, at the point of the hit, so the run by hand covers the same
        // calls as the handler.
        o.world.messages.StartPointsMessage(cx, cy, 250);
        EXPECT_EQ(Random::GetSharedSeed(), afterHandler) << "kind " << kind;
        EXPECT_LT(o.world.debris.GetNumberObjects(), 250u);
    }
    // The detail level is put back as it was before the caps were lifted.
    o.general.SetDetailLevel(detail);
}

} // namespace
