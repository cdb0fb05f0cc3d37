// The bomb pass against the surface targets and their hit handlers: the
// boat's circles, the fall-off across an installation, the order of the
// entries of a cell, the time sifter's hull and turrets, what each kill
// scores and counts, a wreck's small hit, and the shared draws of a handler.
#include "world/combat/CollisionChecks.h"

#include "world/combat/SurfaceHitHandlers.h"
#include "game/GameTables.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/combat/CombatWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// ---- the world ----

// A last-level world on the easiest difficulty with the grid emptied: every
// kind of surface target can be set up by hand in it and registered as its
// own update would.
class SurfaceWorld : public worldtest::CombatWorld {
protected:
    // The probe bomb has to fly before LandBomb is used, since LandBomb aims with the offsets
    // measured here. The grid is cleared last, so whatever starting the level entered in it cannot
    // catch a test's bomb.
    void SetUp() override
    {
        StartCombatLevel(29);
        // A fatal assertion inside a helper only leaves that helper, so SetUp has to look for the
        // failure itself before it touches the world.
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 10; ++i)
            o.timer.Update();
        detail = o.general.GetDetailLevel();
        o.general.SetDetailLevel(0);
        o.world.playerBombs.RestoreAllowance(20);
        // Where a bomb released along heading 0 comes down.
        Bomb& probe = Drop(0.0, 0.0, 1.0);
        // The probe was released at (0, 0), so its landing point is also the distance a bomb
        // travels. If it came down at (0, 35), LandBomb(80, 300) would release at (80, 265) to
        // land on (80, 300).
        aheadX = probe.GetBombX();
        aheadY = probe.GetBombY();
        // A landed bomb stays active until a collision pass deals with it; left alone, the probe
        // would take part in a test's first pass.
        probe.Deactivate();
        o.world.collisions.Clear();
    }
    void TearDown() override
    {
        // The saved detail level goes back before the base class takes its world down.
        o.general.SetDetailLevel(detail);
        CombatWorld::TearDown();
    }

    // Releases a bomb along heading 0 and updates it until it is down. The caller gets a landed
    // bomb that no collision pass has seen yet, so targets may still be placed around the point it
    // really reached.
    Bomb& Drop(double x, double y, double damage)
    {
        Bomb* bomb = o.world.playerBombs.GetNextObject();
        EXPECT_NE(bomb, nullptr);
        bomb->Drop(x, y, 0.0, damage, 100.0);
        // The limit of 1000 updates turns a bomb that never lands into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 1000 && !bomb->HasLanded(); ++i)
            bomb->Update();
        EXPECT_TRUE(bomb->HasLanded());
        return *bomb;
    }
    // A bomb of the damage landed at (x, y), to within rounding.
    Bomb& LandBomb(double x, double y, double damage) { return Drop(x - aheadX, y - aheadY, damage); }

    // Starts the installation in the given slot and enters it in the grid under that same slot
    // number. The two must agree, because the entry holds only the slot and the kind, and the
    // collision pass finds the object through them.
    LandInstallation& PlaceLand(std::uint16_t slot, double x, double y, std::int32_t kind = 0)
    {
        EXPECT_TRUE(o.world.landInstallations.StartInstallation(slot, kind, x, y));
        LandInstallation& site = *o.world.landInstallations.GetAllocatedObject(slot);
        o.world.collisions.AddObject(x, y, site.GetBoxSize(), site.GetHalfHeight(), 0, slot, CollisionLandInstallation);
        return site;
    }
    SeaInstallation& PlaceSea(std::uint16_t slot, double x, double y, std::int32_t kind = 0)
    {
        EXPECT_TRUE(o.world.seaInstallations.StartInstallation(slot, kind, x, y));
        SeaInstallation& site = *o.world.seaInstallations.GetAllocatedObject(slot);
        o.world.collisions.AddObject(x, y, site.GetBoxSize(), site.GetHalfHeight(), 0, slot, CollisionSeaInstallation);
        return site;
    }
    // Works like the installation helpers, except that the extents of the grid entry come from the
    // sprite image of the boat's kind. The image must therefore be the one the boat is started
    // with.
    Boat& PlaceBoat(std::uint16_t slot, std::int32_t kind, double x, double y, double heading = 0.5)
    {
        Boat& boat = *o.world.boats.GetAllocatedObject(slot);
        SpriteImage& image = o.images.boatImages[static_cast<std::size_t>(kind)];
        EXPECT_TRUE(boat.Start(kind, &image, x, y, heading));
        o.world.collisions.AddObject(x, y, image.GetHalfWidth(), image.GetHalfHeight(), 0, slot, CollisionBoat);
        return boat;
    }
    // The time sifter far from the aircraft, its hull and live turrets in
    // the grid; exposed, every turret is gone first.
    TimeSifter& PlaceSifter(bool exposed)
    {
        TimeSifter& sifter = o.world.timeSifter;
        sifter.StartTimeSifter();
        EXPECT_TRUE(sifter.IsActive());
        // Fold brings the position back into the wrapped world, which is 2048 units wide. With the
        // aircraft at x = 500, the sum of 1200 lies past the edge at 1024 and becomes -848.
        sifter.Place(WorldGeometry::Fold(o.world.playerShip.GetX() + 700.0), 100.0, 0.3);
        // DamageTurret returns true once the turret is destroyed, which ends the inner loop; a
        // turret that is not present is passed over. The damage goes in directly, without the hit
        // handlers.
        if (exposed)
            for (int i = 0; i < sifter.GetWeaponCount(); ++i)
                while (sifter.GetWeapon(i).IsPresent() && !sifter.DamageTurret(i, 1000.0)) {
                }
        // Update enters the hull and the live turrets at the new position. Clearing first drops
        // entries from an earlier placement, which would otherwise still catch bombs.
        o.world.collisions.Clear();
        sifter.Update();
        EXPECT_EQ(sifter.IsVulnerable(), exposed);
        return sifter;
    }

    // A point well inside one of the hull's circles, where
    // the hull has an entry of the grid and no live turret is near.
    bool HullPoint(TimeSifter& sifter, double& x, double& y)
    {
        // Tries five spots in each circle in turn: the centre and four points 0.6 of the radius
        // away from it. The remaining 0.4 of the radius keeps the rounding of the bomb's landing
        // from carrying it out of the circle. On failure x and y hold the last spot tried, so
        // callers must look at the result.
        for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
            double hx = 0, hy = 0, r = 0, r2 = 0;
            if (!sifter.GetHitPoint(k, hx, hy, r, r2))
                return false;
            const double offsets[5][2] = {{0.0, 0.0}, {0.6, 0.0}, {-0.6, 0.0}, {0.0, 0.6}, {0.0, -0.6}};
            for (const auto& offset : offsets) {
                x = hx + offset[0] * r;
                y = hy + offset[1] * r;
                // Lying inside a circle is not enough: the pass only looks at entries of the
                // bomb's own cell, so that cell must list the hull.
                bool clear = CellHolds(x, y, CollisionTimeSifter);
                // A spot is rejected only when it is within a live turret's box, widened by 1, on
                // both axes. With a box of 10, a turret 8 away in x and 12 away in y does not
                // matter, since 12 is more than 11.
                for (int i = 0; i < 20 && clear; ++i)
                    if (sifter.GetWeapon(i).IsPresent() && sifter.GetWeapon(i).GetState() == TimeSifterWeapon::Alive &&
                        !(std::fabs(WorldGeometry::WrappedDeltaX(x, sifter.GetTurretX(i))) >
                              sifter.GetTurretBoxSize(i) + 1.0 ||
                          std::fabs(WorldGeometry::WrappedDeltaY(y, sifter.GetTurretY(i))) >
                              sifter.GetTurretBoxSize(i) + 1.0))
                        clear = false;
                if (clear)
                    return true;
            }
        }
        return false;
    }
    // Walks the linked entries of the cell under the point. A point for which the grid gives no
    // cell counts as not holding the kind.
    bool CellHolds(double x, double y, std::uint16_t kind)
    {
        std::uint16_t column = 0, row = 0;
        if (!o.world.collisions.GetCell(x, y, column, row))
            return false;
        for (const CollisionEntry* e = o.world.collisions.GetCellHead(column, row); e; e = e->next)
            if (e->kind == kind)
                return true;
        return false;
    }

    // An active message reading text.
    bool Shown(const std::string& text)
    {
        // The whole text has to match, so looking for 5000 does not find a message that reads
        // 15000.
        for (auto* node = o.world.messages.GetHead(); node; node = node->next)
            if (node->element.IsActive() && text == node->element.GetText())
                return true;
        return false;
    }

    // Set once in SetUp from the probe bomb and subtracted from the target point by LandBomb.
    double aheadX = 0.0, aheadY = 0.0;
    int detail = 0;
};

// The expected share is 1 - distance / 24: 12 units off gives 0.5 and 18 units off gives 0.25. The
// limit itself is inclusive: at exactly 24 the bomb is used up but does no damage and counts no
// hit, while at 24.5 it misses.
TEST_F(SurfaceWorld, ABombFallsOffAcrossTwentyFourUnitsFromAnInstallationsCentre)
{
    struct Case {
        bool sea;
        double dx, dy;
        double share; // of the bomb's damage
        bool usedUp;
    };
    const Case cases[] = {
        {false, 0, 0, 1.0, true},   {false, 12, 0, 0.5, true},  {false, 0, -24, 0.0, true},
        {false, 24.5, 0, 0.0, false}, {true, 0, 0, 1.0, true},  {true, 0, 18, 0.25, true},
        {true, -24, 0, 0.0, true},  {true, 0, 25, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sea ? "sea" : "land") + " at " + std::to_string(c.dx) + ", " +
                     std::to_string(c.dy));
        // Each row reuses slot 0, and an entry left by the row before would be met first, with the
        // wrong distance.
        o.world.collisions.Clear();
        // Near x = 80 the bomb and a site 24 units off lie in one binade:
        // the differences are exact.
        // Half the site's shields: it survives every row.
        const double damage = 0.5 * (c.sea ? o.world.seaInstallations.GetParameters().shields
                                           : o.world.landInstallations.GetParameters().shields);
        ASSERT_GT(damage, 0.0);
        // The bomb lands first and the site is then placed relative to its real landing point, so
        // the rounding in LandBomb does not enter the tested distance.
        Bomb& bomb = LandBomb(80.0, 300.0, damage);
        const double px = bomb.GetBombX(), py = bomb.GetBombY();
        Installation& site = c.sea ? static_cast<Installation&>(PlaceSea(0, px + c.dx, py + c.dy))
                                   : static_cast<Installation&>(PlaceLand(0, px + c.dx, py + c.dy));
        const double shields = site.GetShields();
        // With a box at least as large as the 24 unit reach, the rows at and just inside the limit
        // are decided by the fall-off and not by the box.
        ASSERT_GE(site.GetBoxSize(), 24.0);
        const int hits = o.general.GetTotalShotsHit();
        const auto marks = o.world.burnMarks.GetNumberObjects();
        const auto splashes = o.world.splashes.GetNumberObjects();
        CheckBombCollisions(o.world);
        EXPECT_EQ(bomb.IsActive(), !c.usedUp);
        EXPECT_NEAR(shields - site.GetShields(), damage * c.share, 1e-12);
        EXPECT_EQ(o.general.GetTotalShotsHit() - hits, c.share > 0.0 ? 1 : 0) << "no handler without damage";
        // A miss may leave either a burn mark or a splash, so the two counts are added and only
        // the sum is compared.
        const auto misses = o.world.burnMarks.GetNumberObjects() + o.world.splashes.GetNumberObjects();
        if (c.usedUp) {
            EXPECT_EQ(misses, marks + splashes) << "a bomb that hit shows no miss";
        } else {
            EXPECT_GT(misses, marks + splashes);
        }
        // A bomb that missed is still active after the pass and would be checked again in the next
        // row.
        bomb.Deactivate();
    }
}

// The bomb lies 5 units from both centres, within reach of either target, so only the order in
// which the two were entered decides which one is damaged.
TEST_F(SurfaceWorld, TheFirstEntryOfTheCellTakesTheBombInstallationsBeforeBoats)
{
    for (const bool installationFirst : {true, false}) {
        SCOPED_TRACE(installationFirst ? "installation entered first" : "boat entered first");
        o.world.collisions.Clear();
        Bomb& bomb = LandBomb(-300.0, 200.0, 4.0);
        const double px = bomb.GetBombX(), py = bomb.GetBombY();
        // Exactly one of the two branches below fills this in, before or after the site is placed;
        // that is how the flag turns the order round.
        Boat* boat = nullptr;
        if (!installationFirst)
            boat = &PlaceBoat(0, 1, px + 5.0, py);
        LandInstallation& site = PlaceLand(0, px - 5.0, py);
        if (installationFirst)
            boat = &PlaceBoat(0, 1, px + 5.0, py);
        const double siteShields = site.GetShields();
        const double boatShields = boat->GetShields();
        CheckBombCollisions(o.world);
        EXPECT_FALSE(bomb.IsActive());
        EXPECT_EQ(site.GetShields() < siteShields, installationFirst);
        EXPECT_EQ(boat->GetShields() < boatShields, !installationFirst);
        // The count runs on over both passes of the loop, so it reads 1 and then 2. One hit is
        // added per bomb, which shows that the second target in the cell is not hit as well.
        EXPECT_EQ(o.general.GetTotalShotsHit(), installationFirst ? 1 : 2);
    }
}

// The box is tested first and can cut a circle short: the small boat misses at 13 although its
// circle reaches 27. After that the first circle holding the bomb decides alone. At 27.0 the
// medium boat's first circle takes the bomb with no damage, though the second would give 0.1; at
// 27.5 the first is missed and the second gives 1 - 27.5 / 30, about 0.083.
TEST_F(SurfaceWorld, ABoatIsHitWithinItsBoxAndFirstCircleOnly)
{
    struct Case {
        std::int32_t kind;
        double along; // from the centre along the heading
        double share;
        bool usedUp;
    };
    // Small boats: box 12 around circle 1 of radius 27; medium: box 28.
    // Medium: box 28, circles of radius 27, 30, 27; large: box 40, circles
    // of radius 30, 33, 30; all at the centre.
    const Case cases[] = {
        {0, 0.0, 1.0, true},  {0, 12.0, 1.0 - 12.0 / 27.0, true}, {0, 13.0, 0.0, false},
        {1, 0.0, 1.0, true},  {1, 27.0, 0.0, true},               {1, 27.5, 1.0 - 27.5 / 30.0, true},
        {1, 28.5, 0.0, false}, {2, 15.0, 0.5, true},              {2, 31.0, 1.0 - 31.0 / 33.0, true},
        {2, 33.5, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " at " + std::to_string(c.along));
        o.world.collisions.Clear();
        // Half the shields of this kind of boat, so that even a full share leaves it afloat and
        // the shield difference equals the damage dealt.
        const double damage = 0.5 * o.world.boats.GetParameters().shields[c.kind];
        ASSERT_GT(damage, 0.0);
        Bomb& bomb = LandBomb(90.0, -400.0, damage);
        const double px = bomb.GetBombX(), py = bomb.GetBombY();
        // Heading 0: "along" is +y, exact in the binade of py.
        Boat& boat = PlaceBoat(0, c.kind, px, py - c.along, 0.0);
        const double shields = boat.GetShields();
        CheckBombCollisions(o.world);
        EXPECT_EQ(bomb.IsActive(), !c.usedUp);
        EXPECT_NEAR(shields - boat.GetShields(), damage * c.share, 1e-12);
        bomb.Deactivate();
    }
}

// The closed hull still uses up the bomb, counts the hit and shows the explosion; what it lacks is
// the loss of shields and the crater.
TEST_F(SurfaceWorld, TheOpenHullTakesTheFullDamageAndTheClosedOneOnlyShowsTheSmallHit)
{
    for (const bool exposed : {true, false}) {
        SCOPED_TRACE(exposed ? "open" : "closed");
        // The second pass needs its turrets back after the first has destroyed them. PlaceSifter
        // starts the time sifter afresh each time, which also leaves the closed pass with no
        // craters.
        TimeSifter& sifter = PlaceSifter(exposed);
        double x = 0, y = 0;
        ASSERT_TRUE(HullPoint(sifter, x, y));
        const double shields = sifter.GetShields();
        // The hull has to survive a bomb of 7, because a kill would add points and break the score
        // expectation below.
        ASSERT_GT(shields, 7.0);
        const int score = o.general.GetScore();
        const int hits = o.general.GetTotalShotsHit();
        const auto explosions = o.world.airExplosions.GetNumberObjects();
        const std::int32_t own = o.random.GetSeed();
        // Well inside the circle, off its centre: no fall-off.
        Bomb& bomb = LandBomb(x, y, 7.0);
        CheckBombCollisions(o.world);
        EXPECT_FALSE(bomb.IsActive());
        EXPECT_EQ(o.general.GetTotalShotsHit(), hits + 1);
        EXPECT_EQ(o.general.GetScore(), score);
        EXPECT_EQ(o.world.airExplosions.GetNumberObjects(), explosions + 1) << "one explosion of a size";
        // One sound picked from the instance seed, either way.
        EXPECT_EQ(o.random.GetSeed(), static_cast<std::int32_t>(Random::Step(static_cast<std::uint32_t>(own))));
        if (exposed) {
            EXPECT_DOUBLE_EQ(sifter.GetShields(), shields - 7.0);
            EXPECT_EQ(sifter.GetCraterCount(), 1);
        } else {
            EXPECT_DOUBLE_EQ(sifter.GetShields(), shields);
            EXPECT_EQ(sifter.GetCraterCount(), 0);
        }
        o.world.collisions.Clear();
    }
}

// The open hull centred in a cell spans five columns and five rows of the
// grid; a bomb on any of those cells, inside one of the hull's circles, hits
// it. The middle column and row are the ones a hull entered at a few sampled
// offsets would leave out.
TEST_F(SurfaceWorld, ABombOnEveryCellUnderTheHullHitsIt)
{
    TimeSifter& sifter = PlaceSifter(true);
    // The size is a half extent. From the centre of a cell the borders lie at 64, 192 and 320, so
    // a reach of 256 passes the second border but not the third: two cells on each side and the
    // middle one make five.
    ASSERT_DOUBLE_EQ(sifter.GetBoxSize(), 256.0);
    // Centred in the cell that holds the spot the sifter was put at.
    std::uint16_t column = 0, row = 0;
    ASSERT_TRUE(o.world.collisions.GetCell(sifter.GetSifterX(), sifter.GetSifterY(), column, row));
    // Cells are 128 wide and begin at -1024, and 64 more gives the middle: column 8 has its centre
    // at x = 64.
    const double cx = -1024.0 + 128.0 * column + 64.0;
    const double cy = -1024.0 + 128.0 * row + 64.0;
    sifter.Place(cx, cy, 0.3);
    // Moving the time sifter does not move its entries; they are dropped here and made again by
    // Update at the centred position.
    o.world.collisions.Clear();
    sifter.Update();
    ASSERT_TRUE(sifter.IsVulnerable());

    // A spot well inside a hull circle, in the cell that many cells left and
    // down of the centre cell, kept clear of the cell's borders.
    auto spotIn = [&](int dc, int dr, double& x, double& y) {
        // Left and bottom borders of the wanted cell. For dc = -2 the left border is cx - 320,
        // which may lie beyond the edge of the world, hence the Fold below.
        const double left = cx - 64.0 + 128.0 * dc;
        const double bottom = cy - 64.0 + 128.0 * dr;
        // Samples the cell every 4 units from 6 to 122, so a found spot is at least 6 from each
        // border and rounding on landing cannot move the bomb into the next cell.
        for (double fx = 6.0; fx <= 122.0; fx += 4.0)
            for (double fy = 6.0; fy <= 122.0; fy += 4.0) {
                x = WorldGeometry::Fold(left + fx);
                y = WorldGeometry::Fold(bottom + fy);
                for (std::int16_t k = 0; k < sifter.GetHitPointCount(); ++k) {
                    double hx = 0, hy = 0, r = 0, r2 = 0;
                    // The spot must be more than 4 units inside the circle. The test on r is
                    // needed because the margin is squared: a radius of 1 would give (-3) * (-3) =
                    // 9 and accept spots outside the circle.
                    if (sifter.GetHitPoint(k, hx, hy, r, r2) && r > 6.0 &&
                        WorldGeometry::WrappedDistanceSquared(x, y, hx, hy) < (r - 4.0) * (r - 4.0))
                        return true;
                }
            }
        return false;
    };
    // Counts the cells really bombed; cells without a suitable spot are skipped and would
    // otherwise go unnoticed.
    int tried = 0;
    for (int dc = -2; dc <= 2; ++dc)
        for (int dr = -2; dr <= 2; ++dr) {
            double x = 0, y = 0;
            if (!spotIn(dc, dr, x, y))
                continue; // no circle reaches into this corner cell
            SCOPED_TRACE("cell " + std::to_string(dc) + ", " + std::to_string(dr) + " from the centre");
            ++tried;
            const double shields = sifter.GetShields();
            // At most 25 bombs of 0.01 fall, 0.25 of damage in all, which keeps the hull from
            // being worn down while the cells are tried.
            Bomb& bomb = LandBomb(x, y, 0.01);
            std::uint16_t bc = 0, br = 0;
            // Confirms that the bomb came down in the intended cell; otherwise a hit would say
            // nothing about that cell's entry.
            ASSERT_TRUE(o.world.collisions.GetCell(bomb.GetBombX(), bomb.GetBombY(), bc, br));
            // The grid has 16 columns and wraps round, so the mask takes column 15 + 2 = 17 to 1
            // and column 0 - 2 to 14.
            EXPECT_EQ(bc, (column + dc) & 15);
            EXPECT_EQ(br, (row + dr) & 15);
            CheckBombCollisions(o.world);
            EXPECT_FALSE(bomb.IsActive()) << "the bomb fell through the hull";
            EXPECT_NEAR(sifter.GetShields(), shields - 0.01, 1e-9);
            bomb.Deactivate();
        }
    // The centre cross is all covered by the hull's circles.
    EXPECT_GE(tried, 9);
}

// The hull comes last in the loop because it can only be destroyed once the turrets are gone, and
// after that the time sifter is dying.
TEST_F(SurfaceWorld, TurretsScoreFiveThousandWithoutAKillAndTheHullAHundredThousandWithALongShake)
{
    TimeSifter& sifter = PlaceSifter(false);
    // A large launcher (0), a small gun (3); then the hull once exposed.
    for (const int turret : {0, 3, -1}) {
        SCOPED_TRACE("turret " + std::to_string(turret));
        // The remaining turrets are destroyed directly, past the hit handlers, so the hull's score
        // and kill are measured alone.
        if (turret < 0) {
            for (int i = 0; i < sifter.GetWeaponCount(); ++i)
                while (sifter.GetWeapon(i).IsPresent() && sifter.GetWeapon(i).GetState() == TimeSifterWeapon::Alive)
                    sifter.DamageTurret(i, 1000.0);
            o.world.collisions.Clear();
            sifter.Update();
            ASSERT_TRUE(sifter.IsVulnerable());
        }
        // The grid as the next step makes it: the turrets destroyed before
        // are out of it.
        o.world.collisions.Clear();
        sifter.Update();
        double x = 0, y = 0;
        if (turret >= 0) {
            x = sifter.GetTurretX(turret);
            y = sifter.GetTurretY(turret);
        } else {
            ASSERT_TRUE(HullPoint(sifter, x, y));
        }
        const int score = o.general.GetScore();
        const int kills = o.general.GetLevelTargetsDestroyed();
        // The shakes are expected to end at exactly this time plus a fixed length, 0.8 for the
        // launcher and 3.0 for the hull, so the clock must not be updated between here and those
        // checks.
        const double now = o.timer.GetCurrentTime();
        const double shakeEnd = o.world.playerShip.GetShakeEnd();
        // The damage is so large that even a small share after fall-off destroys the target.
        Bomb& bomb = LandBomb(x, y, 1e9);
        CheckBombCollisions(o.world);
        EXPECT_FALSE(bomb.IsActive());
        if (turret >= 0) {
            EXPECT_EQ(sifter.GetWeapon(turret).GetState(), TimeSifterWeapon::Destroyed);
            EXPECT_EQ(o.general.GetScore(), score + 5000);
            EXPECT_EQ(o.general.GetLevelTargetsDestroyed(), kills);
            EXPECT_TRUE(Shown("5000"));
            // Only a launcher shakes the view.
            EXPECT_DOUBLE_EQ(o.world.playerShip.GetShakeEnd(), turret == 0 ? now + 0.8 : shakeEnd);
        } else {
            EXPECT_EQ(sifter.GetState(), TimeSifter::Dying);
            EXPECT_EQ(o.general.GetScore(), score + 100000);
            EXPECT_EQ(o.general.GetLevelTargetsDestroyed(), kills + 1);
            // At this point the hull is counted as a level target but not as a boss.
            EXPECT_EQ(o.general.GetBossesDestroyed(), 0);
            EXPECT_TRUE(Shown("100000"));
            EXPECT_DOUBLE_EQ(o.world.playerShip.GetShakeEnd(), now + 3.0);
            EXPECT_DOUBLE_EQ(o.world.playerShip.GetShakeAmplitude(), 25.0);
        }
    }
}

// What each target destroyed by a bomb scores and counts.
struct ScoreCase {
    // Chooses the set-up in the test: land, sea, boat followed by the digit of its kind, or hull;
    // other text means a turret. It also becomes part of the test's name.
    const char* target;
    int level;
    // The change in score, which may be negative: the sailboat costs 400.
    int points;
    // Whether a message showing the points must appear; where it is false, no message of any text
    // may be started.
    bool message;
    // The change in level targets destroyed. It stays 0 for the turrets and the sailboat, although
    // both change the score.
    int kills;
    // The changes expected in the four separate bombed counters; at most one of them moves per
    // target.
    int land, sea, boats, sailboats;
};

// The fixture already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SurfaceScoreTest : public SurfaceWorld, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(SurfaceScoreTest, EachTargetScoresAndCountsItsOwn)
{
    const ScoreCase& c = GetParam();
    const std::string target = c.target;
    // Used as it stands by land, sea and boats; for the hull and the turret it is replaced by a
    // point on the time sifter.
    double x = 200.0, y = -200.0;
    if (target == "land") {
        PlaceLand(3, x, y, 2);
    } else if (target == "sea") {
        PlaceSea(3, x, y, 1);
    } else if (target.rfind("boat", 0) == 0) {
        // The fifth character is the boat's kind, so boat3 places kind 3.
        PlaceBoat(4, target[4] - '0', x, y);
    } else {
        TimeSifter& sifter = PlaceSifter(target == "hull");
        if (target == "hull") {
            ASSERT_TRUE(HullPoint(sifter, x, y));
        } else {
            x = sifter.GetTurretX(5);
            y = sifter.GetTurretY(5);
        }
    }
    // Set after the target is in place, so only the scoring sees the new level. The land site
    // gives 210 at level 0 and 355 at level 29: 145 more over 29 levels, or 5 a level on average.
    o.general.SetLevel(c.level);
    General& g = o.general;
    const int score = g.GetScore(), kills = g.GetLevelTargetsDestroyed(), hits = g.GetTotalShotsHit();
    const int land = g.GetLandInstallationsBombed(), sea = g.GetSeaInstallationsBombed();
    const int boats = g.GetBoatsBombed(), sailboats = g.GetSailboatsBombed();
    const auto messages = o.world.messages.GetNumberObjects();
    Bomb& bomb = LandBomb(x, y, 1e9);
    CheckBombCollisions(o.world);
    EXPECT_FALSE(bomb.IsActive());
    EXPECT_EQ(g.GetScore() - score, c.points);
    EXPECT_EQ(Shown(std::to_string(c.points)), c.message);
    // A search for the points alone would overlook a message with another text, so the number of
    // messages must stay the same too.
    if (!c.message) {
        EXPECT_EQ(o.world.messages.GetNumberObjects(), messages);
    }
    EXPECT_EQ(g.GetLevelTargetsDestroyed() - kills, c.kills);
    EXPECT_EQ(g.GetTotalShotsHit() - hits, 1);
    EXPECT_EQ(g.GetLandInstallationsBombed() - land, c.land);
    EXPECT_EQ(g.GetSeaInstallationsBombed() - sea, c.sea);
    EXPECT_EQ(g.GetBoatsBombed() - boats, c.boats);
    EXPECT_EQ(g.GetSailboatsBombed() - sailboats, c.sailboats);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SurfaceScoreTest,
    ::testing::Values(ScoreCase{"land", 0, 210, false, 1, 1, 0, 0, 0}, ScoreCase{"land", 29, 355, false, 1, 1, 0, 0, 0},
                      ScoreCase{"sea", 0, 265, false, 1, 0, 1, 0, 0}, ScoreCase{"sea", 29, 555, false, 1, 0, 1, 0, 0},
                      ScoreCase{"boat0", 29, 250, true, 1, 0, 0, 1, 0}, ScoreCase{"boat1", 29, 515, true, 1, 0, 0, 1, 0},
                      ScoreCase{"boat2", 0, 510, true, 1, 0, 0, 1, 0}, ScoreCase{"boat2", 29, 945, true, 1, 0, 0, 1, 0},
                      ScoreCase{"boat3", 29, -400, true, 0, 0, 0, 0, 1},
                      ScoreCase{"hull", 29, 100000, true, 1, 0, 0, 0, 0},
                      ScoreCase{"turret", 0, 5000, true, 0, 0, 0, 0, 0},
                      ScoreCase{"turret", 29, 5000, true, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) {
        // Gives names such as boat2Level29. gtest requires them to be unique, so a new row needs a
        // pair of target and level not yet in the table.
        return std::string(info.param.target) + "Level" + std::to_string(info.param.level);
    });

// The target is destroyed directly, which leaves score and kills untouched; the bomb that follows
// must count as a hit but not pay or count the kill a second time.
TEST_F(SurfaceWorld, AWreckOrASinkingBoatStillCatchesTheBombAndShowsTheSmallHit)
{
    for (const bool boat : {false, true}) {
        SCOPED_TRACE(boat ? "sinking boat" : "land wreck");
        o.world.collisions.Clear();
        Bomb& bomb = LandBomb(-150.0, -150.0, 4.0);
        const double px = bomb.GetBombX(), py = bomb.GetBombY();
        double before = 0.0;
        if (boat) {
            Boat& b = PlaceBoat(1, 2, px, py);
            ASSERT_TRUE(b.TakeDamage(1e9));
            before = b.GetShields();
        } else {
            LandInstallation& site = PlaceLand(1, px, py);
            ASSERT_TRUE(site.TakeDamage(1e9));
            // The wreck has to stay active, since this test is about a destroyed site that can
            // still be met by the pass.
            ASSERT_TRUE(site.IsActive());
            before = site.GetShields();
        }
        const int score = o.general.GetScore();
        const int kills = o.general.GetLevelTargetsDestroyed();
        const int hits = o.general.GetTotalShotsHit();
        // Read after the target was destroyed, so effects of the destruction itself are not taken
        // for those of the bomb.
        const auto explosions = o.world.groundExplosions.GetNumberObjects();
        const auto debris = o.world.debris.GetNumberObjects();
        CheckBombCollisions(o.world);
        EXPECT_FALSE(bomb.IsActive());
        EXPECT_EQ(o.general.GetTotalShotsHit(), hits + 1);
        EXPECT_EQ(o.general.GetScore(), score);
        EXPECT_EQ(o.general.GetLevelTargetsDestroyed(), kills);
        EXPECT_EQ(o.world.groundExplosions.GetNumberObjects(), explosions + 1);
        EXPECT_EQ(o.world.debris.GetNumberObjects(), debris + 3);
        // The references above end with their branches, so the target is looked up again by its
        // slot, 1 in both cases.
        const double after = boat ? o.world.boats.GetAllocatedObject(1)->GetShields()
                                  : o.world.landInstallations.GetAllocatedObject(1)->GetShields();
        EXPECT_DOUBLE_EQ(after, before) << "the wreck takes nothing more";
    }
}

// The entries are written straight into the bomb's cell with numbers that no object has. The pass
// must step over each one and go on to treat the bomb as a miss.
TEST_F(SurfaceWorld, EntriesOutsideTheirListsAreSkipped)
{
    Bomb& bomb = LandBomb(60.0, 60.0, 4.0);
    const double px = bomb.GetBombX(), py = bomb.GetBombY();
    std::uint16_t column = 0, row = 0;
    ASSERT_TRUE(o.world.collisions.GetCell(px, py, column, row));
    // Slots count from 0, so the number allocated is the first one past the end; the same holds
    // for the next two entries.
    o.world.collisions.AddEntry(column, row, 0, o.world.landInstallations.GetNumberAllocated(), CollisionLandInstallation);
    o.world.collisions.AddEntry(column, row, 0, o.world.seaInstallations.GetNumberAllocated(), CollisionSeaInstallation);
    o.world.collisions.AddEntry(column, row, 0, o.world.boats.GetNumberAllocated(), CollisionBoat);
    o.world.collisions.AddEntry(column, row, 0, 20, CollisionTimeSifterTurret);
    // The largest 16-bit value, which would become -1 if it were narrowed to a signed 16-bit index
    // and so slip past a test of the upper limit alone.
    o.world.collisions.AddEntry(column, row, 0, 65535, CollisionTimeSifterTurret);
    // The time sifter not started: its hull is not in play.
    o.world.collisions.AddEntry(column, row, 0, 0, CollisionTimeSifter);
    const int hits = o.general.GetTotalShotsHit();
    CheckBombCollisions(o.world);
    EXPECT_TRUE(bomb.IsActive()) << "nothing was met: the bomb missed";
    EXPECT_EQ(o.general.GetTotalShotsHit(), hits);
    // Still active after its miss, it would otherwise be checked again together with the bomb of
    // the second part.
    bomb.Deactivate();

    // An absent turret has no box and no radius, even right at its (0, 0).
    TimeSifter& sifter = PlaceSifter(false);
    for (int i = 0; i < 20; ++i)
        if (!sifter.GetWeapon(i).IsPresent()) {
            EXPECT_DOUBLE_EQ(sifter.GetTurretHitRadiusSquared(i), 0.0);
            Bomb& origin = LandBomb(0.0, 0.0, 4.0);
            // Removes what PlaceSifter entered, so the absent turret's entry is the only one the
            // bomb can meet. One absent turret is enough, and the loop stops after it.
            o.world.collisions.Clear();
            ASSERT_TRUE(o.world.collisions.GetCell(origin.GetBombX(), origin.GetBombY(), column, row));
            o.world.collisions.AddEntry(column, row, 0, static_cast<std::uint16_t>(i), CollisionTimeSifterTurret);
            CheckBombCollisions(o.world);
            EXPECT_TRUE(origin.IsActive());
            origin.Deactivate();
            break;
        }
    EXPECT_EQ(o.general.GetTotalShotsHit(), hits);
}

// ---- the shared sequence ----

TEST_F(SurfaceWorld, ALargeBoatDrawsFromTheSharedSeedExactlyAsItsSpawnersInOrder)
{
    const double heading = 0.7;
    Boat& boat = PlaceBoat(2, 2, 310.0, 410.0, heading);
    const double px = 312.0, py = 405.0;
    // Counts before the handler; the handler's own share and later that of the calls by hand are
    // taken as differences from them.
    const auto particles = o.world.groundParticles.GetNumberObjects();
    const auto explosions = o.world.groundExplosions.GetNumberObjects();
    const auto pieces = o.world.debris.GetNumberObjects();
    Random::SetSharedSeed(90210);
    DamageBoat(o.world, boat, 1e9, px, py);
    ASSERT_EQ(boat.GetState(), Boat::Sinking);
    const std::int32_t afterHandler = Random::GetSharedSeed();
    const auto handlerParticles = o.world.groundParticles.GetNumberObjects() - particles;
    const auto handlerExplosions = o.world.groundExplosions.GetNumberObjects() - explosions;
    const auto handlerPieces = o.world.debris.GetNumberObjects() - pieces;
    // Guards the comparison at the end, where a handler that spawned nothing would match calls
    // that spawned nothing.
    ASSERT_GT(handlerExplosions, 0);

    // By hand: the centre, then fore and aft 0.7 of the half length (40).
    const double bx = boat.GetBoatX(), by = boat.GetBoatY();
    // Gives 28 units. The heading is measured from +y, so sine goes with x and cosine with y: at
    // heading 0 the outer points would lie at by + 28 and by - 28.
    const double reach = 0.7 * 40.0;
    const double xs[3] = {bx, bx + reach * TrigTable::Sin(heading), bx - reach * TrigTable::Sin(heading)};
    const double ys[3] = {by, by + reach * TrigTable::Cos(heading), by - reach * TrigTable::Cos(heading)};
    const auto debris = static_cast<std::uint16_t>(BoatDebrisKinds[2]);
    Random::SetSharedSeed(90210);
    o.world.groundParticles.SpawnParticles(4, 20, bx, by, 0.0, 0.0, 0.0, 0.0);
    // All three points get their explosions before the first debris is spawned, and the debris
    // comes before the last particles. One loop over the points doing all three would draw in
    // another order.
    for (int k = 0; k < 3; ++k)
        o.world.groundExplosions.SpawnExplosions(2, 20, xs[k], ys[k], 48.0, 48.0, 0.0, 0.75);
    for (int k = 0; k < 3; ++k)
        o.world.debris.SpawnDebris(debris, 15, xs[k], ys[k], 0.0);
    for (int k = 0; k < 3; ++k)
        o.world.groundParticles.SpawnParticles(6, 15, xs[k], ys[k], 0.0, 0.0, 0.1, 0.3);
    o.world.messages.StartPointsMessage(bx, by, 510);
    o.world.groundAuras.SpawnAura(0, bx, by);
    EXPECT_EQ(Random::GetSharedSeed(), afterHandler);
    // The total less the start and less the handler's part leaves the part spawned by hand. With
    // 10 at the start and 65 from the handler, the total must be 140, since 140 - 10 - 65 = 65.
    EXPECT_EQ(o.world.groundParticles.GetNumberObjects() - particles - handlerParticles, handlerParticles);
    EXPECT_EQ(o.world.groundExplosions.GetNumberObjects() - explosions - handlerExplosions, handlerExplosions);
    EXPECT_EQ(o.world.debris.GetNumberObjects() - pieces - handlerPieces, handlerPieces);
}

TEST_F(SurfaceWorld, AStandingSeaPlatformHitDrawsAsItsSmallHitAndItsChainWhenDestroyed)
{
    SeaInstallation& site = PlaceSea(6, -500.0, 600.0, 3);
    // The first hit of 0.5 must leave the platform standing, or the handler would take the path
    // for a kill.
    ASSERT_GT(site.GetShields(), 0.5);
    const auto debris = static_cast<std::uint16_t>(SeaInstallationDebrisKinds[3]);
    const double px = -497.0, py = 602.0;
    // Survived: the small hit at the bomb's point.
    Random::SetSharedSeed(4711);
    DamageSeaInstallation(o.world, site, 0.5, px, py);
    const std::int32_t afterHit = Random::GetSharedSeed();
    // Back to the seed the handler began with, so the calls by hand replay the same stretch of the
    // sequence.
    Random::SetSharedSeed(4711);
    o.world.groundExplosions.SpawnExplosion(1, px, py, 0.0);
    o.world.debris.SpawnDebris(debris, 3, px, py, 0.0);
    o.world.groundParticles.SpawnParticles(4, 15, px, py, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(Random::GetSharedSeed(), afterHit);

    // Destroyed: the platform's own splash chain, then the burst at its centre.
    Random::SetSharedSeed(4712);
    DamageSeaInstallation(o.world, site, 1e9, px, py);
    ASSERT_NE(site.GetState(), SeaInstallation::Standing);
    const std::int32_t afterKill = Random::GetSharedSeed();
    // The first platform is already destroyed and cannot replay its chain, so a fresh one of the
    // same kind is put at the same spot. It is placed before the seed is set, which keeps any
    // draws of its start out of the comparison.
    SeaInstallation& twin = PlaceSea(7, -500.0, 600.0, 3);
    Random::SetSharedSeed(4712);
    // The chain has to run first, as its draws come before those of the burst. The burst is
    // centred on the platform at (-500, 600) and not on the bomb's point at (-497, 602).
    twin.Destroy();
    o.world.groundParticles.SpawnParticles(4, 20, -500.0, 600.0, 0.0, 0.0, 0.0, 0.0);
    o.world.groundExplosions.SpawnExplosions(2, 10, -500.0, 600.0, 24.0, 24.0, 0.0, 0.5);
    o.world.debris.SpawnDebris(debris, 15, -500.0, 600.0, 0.0);
    o.world.groundParticles.SpawnParticles(6, 15, -500.0, 600.0, 0.0, 0.0, 0.1, 0.3);
    o.world.groundAuras.SpawnAura(0, -500.0, 600.0);
    EXPECT_EQ(Random::GetSharedSeed(), afterKill);
}

} // namespace
