// The world's set-up: the rows that bring each kind to life with its
// collaborators, the images it draws and the placements that follow, each run
// in its place of the game-object start-up.
#include "world/World.h"

#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using Media = World::Media;

// Two pi cut to nine decimals, so it lies just under a full circle. The angles drawn below are in
// radians, the unit this constant sets.
constexpr double kFullTurn = 6.283185307;

// A template rather than a base-class call: it accepts any list type with an Allocate that takes a
// 16-bit count, so the rows below can treat unrelated list types alike. The capacity is a
// std::uint16_t, so a constant above 65535 would not survive the conversion.
template <class List>
bool AllocateList(List& list, std::uint16_t capacity)
{
    // The list's own result is passed straight on. Logging is left to AllocateLists, which knows
    // the row's failure text.
    return list.Allocate(capacity);
}

// The placements that follow arming the scenery lists. Each is false, with
// nothing logged, when a slot's own Initialize fails; its step logs why.

// One island per cell of an 8 x 8 grid where the draws allow, at a random
// offset from the cell's corner and well apart from the islands before it.
bool PlaceIslands(World& w, const World::Media& m)
{
    // One flag per 256-unit cell, since 8 x 256 spans the 2048 units of the map. It starts all
    // false on each call, so nothing is remembered from an earlier level's placement.
    bool occupied[8][8] = {};
    // The width of the first island image stands for all sixteen, so the spread below suits a set
    // whose images share one size. The image set is per level, so the level's images have to be in
    // place before this runs.
    const double width = static_cast<double>(m.images.islandImages[0].GetWidth());
    const double root2 = std::sqrt(2.0);
    // The terms reduce to 128 + width x root2 / 4: half a cell plus a quarter of the image's
    // diagonal. With a width of 128 the diagonal is about 181.0, which gives 128 - 90.5 + 135.8,
    // or about 173.3 units as the longest offset.
    const double r = 128.0 - width * root2 * 0.5 + width * root2 * 1.5 * 0.5;

    // The number of islands is whatever was allocated, 30 with the capacity in the allocation
    // rows. With 64 cells there is room for each to have its own, and a capacity above 64 would
    // force cells to be shared.
    const std::uint16_t count = w.islands.GetNumberAllocated();
    w.islands.SetNumberObjects(count);
    for (std::uint16_t k = 0; k < count; ++k) {
        Island* island = w.islands.GetObject(k);
        // An empty slot is passed over here and the step goes on, unlike the clouds and waves
        // below, where it fails the step.
        if (!island)
            continue;
        double x = 0.0;
        double y = 0.0;
        int cx = 0;
        int cy = 0;
        // Both searches are bounded: when they run out the last candidate is used.
        for (int attempt = 1;; ++attempt) {
            // The cell is drawn again while it is taken, for up to kMaxCellPicks + 1 draws as the
            // count starts at 0. After that a taken cell is accepted, which keeps the loop finite
            // even with a full grid.
            for (int pick = 0;; ++pick) {
                const double px = Random::RandomUpTo(2048.0);
                // Dividing by the cell size and cutting off the fraction gives the column: a draw
                // of 700 gives 2.73 and so column 2.
                cx = static_cast<int>(px / 256.0);
                const double py = Random::RandomUpTo(2048.0);
                cy = static_cast<int>(py / 256.0);
                // A draw of exactly 2048 would give column 8, one past the end of the occupied
                // grid. The clamp keeps the index within 0..7 whatever the draw returns.
                if (cx < 0 || cx > 7)
                    cx = cx < 0 ? 0 : 7;
                // The row needs the same guard, as it is the second index into the grid.
                if (cy < 0 || cy > 7)
                    cy = cy < 0 ? 0 : 7;
                // The flag is tested before the pick limit, so a free cell ends the search at once
                // and the limit matters only for taken ones.
                if (!occupied[cx][cy] || pick >= World::kMaxCellPicks)
                    break;
            }
            // Turns the cell into its low corner in map coordinates, which run from -1024 to 1024:
            // column 0 gives -1024, column 2 gives -512 and column 7 gives 768.
            x = cx * 256.0 - 1024.0;
            y = cy * 256.0 - 1024.0;
            // The offset is drawn as a distance and a direction, so it can point to any side of
            // the corner. An island may therefore end up in a neighbouring cell, or beyond the
            // map's edge when the cell is in the first column or row.
            const double d = Random::RandomUpTo(r);
            const double a = Random::RandomUpTo(kFullTurn);
            x = x + TrigTable::Cos(a) * d;
            y = y + TrigTable::Sin(a) * d;
            // The map wraps round, so a position past one edge comes back at the other: -1124
            // becomes 924. One correction of 2048 is enough because the corner lies on the map and
            // the offset is far shorter than the map for ordinary image widths.
            if (x < -1024.0)
                x += 2048.0;
            else if (x > 1024.0)
                x -= 2048.0;
            // The same wrap for the other axis. It has to come before the distance test, so that
            // the tested position is the one the island will get.
            if (y < -1024.0)
                y += 2048.0;
            else if (y > 1024.0)
                y -= 2048.0;

            // Larger than any squared distance the wrapped map allows, which is about 2.1 million
            // (1024 squared, twice). With no earlier island to compare against it stays as it is,
            // so the first island takes its first candidate.
            double nearest = 1e12;
            // Only slots before k are compared, because the later ones have no placement for this
            // level yet. The cost grows with the square of the number of islands, and again with
            // each retry.
            for (std::uint16_t j = 0; j < k; ++j) {
                Island* other = w.islands.GetAllocatedObject(j);
                if (!other)
                    continue;
                // Measured the short way round the map: islands at x = -1000 and x = 1000 are 48
                // units apart, not 2000. The squared value is enough for comparing and saves a
                // square root per pair.
                const double dd = WorldGeometry::WrappedDistanceSquared(x, y, other->GetX(), other->GetY());
                if (dd < nearest)
                    nearest = dd;
            }
            // 32768 is the square of about 181 units, the diagonal of a 128-unit square. The test
            // is strict, so a neighbour exactly 128 units away on both axes is still too close. A
            // failed candidate starts over with a new cell as well as a new offset. The attempt
            // count starts at 1, so at most kMaxPlacementAttempts + 1 candidates are tried.
            if (nearest > 32768.0 || attempt > World::kMaxPlacementAttempts)
                break;
        }
        // Marked only once the candidate is final, so rejected candidates leave their cells free.
        // It is the drawn cell that is marked, even when the offset has carried the island into
        // another one.
        occupied[cx][cy] = true;

        // Cycles through the sixteen images by slot: with 30 islands, slots 0..15 take images
        // 0..15 and slots 16..29 take images 0..13 again. The modulus has to match the size of
        // islandImages.
        const std::uint16_t image = static_cast<std::uint16_t>(k % 16);
        // The island gets the image and also its index within the set. A failure ends the step at
        // once; the islands already placed stay as they are, and the caller writes the failure
        // line.
        if (!island->Initialize(&w.timer, &m.images.islandImages[image], image))
            return false;
        // Drawn once per island, after the position is settled, so the number of retries does not
        // depend on it.
        const double heading = Random::RandomRange(0.0, kFullTurn);
        island->SetPlacement(x, y, heading);
    }
    return true;
}

// Every cloud anywhere on the map, drifting at 5..20 units per second.
bool PlaceClouds(World& w, const World::Media& m)
{
    // All allocated clouds are put to use, and the loop runs over that same count.
    const std::uint16_t count = w.clouds.GetNumberAllocated();
    w.clouds.SetNumberObjects(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        Cloud* cloud = w.clouds.GetObject(i);
        // The null test comes first, so Initialize is not called through an empty slot. Either
        // case fails the whole step. The image index repeats after the sixteen cloud images, so
        // slot 17 takes image 1.
        if (!cloud || !cloud->Initialize(&w.timer, &m.images.cloudImages[i % 16]))
            return false;
        const double angle = Random::RandomRange(0.0, kFullTurn);
        // Each draw has a statement of its own, y before x. Written inside the SetPlacement call
        // they could run in any order, since C++ does not fix the order in which arguments are
        // evaluated, and the same seed could then give another map.
        const double y = Random::RandomRange(-1024.0, 1024.0);
        const double x = Random::RandomRange(-1024.0, 1024.0);
        cloud->SetPlacement(x, y, angle);
        // Drawn apart from the angle above, so the way a cloud is turned says nothing about where
        // it drifts.
        const double heading = Random::RandomRange(0.0, kFullTurn);
        const double speed = Random::RandomRange(5.0, 20.0);
        cloud->SetSpeedAndHeading(speed, heading);
    }
    return true;
}

// Every wave anywhere on the map, each at a random frame of its animation.
bool PlaceWaves(World& w, const World::Media& m)
{
    const std::uint16_t count = w.waves.GetNumberAllocated();
    w.waves.SetNumberObjects(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Kept in a variable because three calls need the same image: Initialize, the frame count
        // and Start. Using a different image for the count could give a start frame outside the
        // animation.
        SpriteImage* image = &m.images.waveImages[i % 4];
        Wave* wave = w.waves.GetObject(i);
        if (!wave || !wave->Initialize(&w.timer, image))
            return false;
        // The range follows the image's own frame count, so animations of different lengths are
        // each covered in full. The value is a fraction, not a whole frame: an image with 8 frames
        // may start at 5.3.
        const double startFrame = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
        const double y = Random::RandomRange(-1024.0, 1024.0);
        const double x = Random::RandomRange(-1024.0, 1024.0);
        // Unlike a cloud, a wave gets its position, start frame and image in one call, after
        // Initialize has given it the timer.
        wave->Start(image, x, y, 0.0, 12.0, startFrame);
    }
    return true;
}

// The ground and air lists of a kind share their collaborators.
bool InitializeParticleList(ParticleList& list, World& w, const World::Media& m)
{
    // In sprite-number order: fire, afterburner, smoke, wake, explosion,
    // splash, cloud, green glow, magenta glow, exhaust, enemy smog.
    const std::array<SpriteImage*, ParticleList::kImageSets> images = {
        &m.images.fireParticleImage,      &m.images.afterburnerParticleImage, &m.images.smokeParticleImage,
        &m.images.wakeParticleImage,      &m.images.explosionParticleImage,   &m.images.splashParticleImage,
        &m.images.cloudParticleImage,     &m.images.greenGlowParticleImage,   &m.images.magentaGlowParticleImage,
        &m.images.exhaustParticleImage,   &m.images.enemySmogParticleImage};
    // The array above is positional: the list tells the kinds apart by index alone. WorldImages
    // declares the wake image first, so its order must not be copied here. If kImageSets grew
    // without a new entry the code would still compile, and the last pointer would be null.
    return list.Initialize(&w.general, &w.playerShip, &w.timer, images);
}

// Serves both the ground and the air list, which differ only in the object passed in.
bool InitializeExplosionList(ExplosionList& list, World& w, const World::Media& m)
{
    // The image sets go in as bare pointers from small to large, so their length of two each is
    // not passed along. All three have the same type, and the compiler would not notice them being
    // swapped.
    return list.Initialize(&w.general, &w.timer, m.images.smallExplosionImages.data(), m.images.mediumExplosionImages.data(),
                           m.images.largeExplosionImages.data());
}

bool InitializeAuraList(AuraList& list, World& w, const World::Media& m)
{
    // Expanding images come first, then collapsing ones, four of each. The two pointers have the
    // same type, so only their order tells them apart.
    return list.Initialize(&w.general, &w.playerShip, &w.timer, m.images.expandingAuraImages.data(),
                           m.images.collapsingAuraImages.data());
}

// The enemy and the boss bullet lists share their collaborators.
bool InitializeEnemyBulletList(EnemyBulletList& list, World& w, const World::Media& m, bool bossList)
{
    // Apart from the list itself, bossList is the one argument that differs between the two
    // callers. The cast passes mainSoundList by value, so it has to be set before this step runs;
    // a later change would not reach the list through this call.
    return list.Initialize(&w.general, &w.playerShip, &w.timer, m.images.enemyBulletImages.data(), &w.splashes,
                           &w.groundParticles, &w.collisions, bossList, static_cast<std::uint16_t>(w.mainSoundList),
                           &w.mainSounds);
}

} // namespace

// The world's lists, in their fixed order.
const World::AllocationRow World::kAllocationRows[] = {
    {"islands", "Allocation failed for island list object!",
     [](World& w) { return AllocateList(w.islands, 30); }},
    {"clouds", "Allocation failed for cloud list object!",
     [](World& w) { return AllocateList(w.clouds, 30); }},
    {"waves", "Allocation failed for wave list object!",
     [](World& w) { return AllocateList(w.waves, 30); }},
    {"enemy bullets", "Allocation failed for enemy bullet list object!",
     [](World& w) { return AllocateList(w.enemyBullets, EnemyBulletList::kEnemyCapacity); }},
    {"boss bullets", "Allocation failed for boss bullet list object!",
     [](World& w) { return AllocateList(w.bossBullets, EnemyBulletList::kBossCapacity); }},
    {"boss projectiles", "Allocation failed for boss projectile list object!",
     [](World& w) { return AllocateList(w.bossProjectiles, BossProjectileList::kCapacity); }},
    {"enemy missiles", "Allocation failed for enemy missile list object!",
     [](World& w) { return AllocateList(w.enemyMissiles, EnemyMissileList::kCapacity); }},
    {"enemy formations", "Allocation failed for enemy formation list object!",
     [](World& w) { return AllocateList(w.enemyFormations, EnemyFormationList::kCapacity); }},
    {"splashes", "Allocation failed for splash list object!",
     [](World& w) { return AllocateList(w.splashes, 100); }},
    {"ground particles", "Allocation failed for ground particle list object!",
     [](World& w) { return AllocateList(w.groundParticles, 2000); }},
    {"air particles", "Allocation failed for air particle list object!",
     [](World& w) { return AllocateList(w.airParticles, 2000); }},
    {"debris objects", "Allocation failed for debris list object!",
     [](World& w) { return AllocateList(w.debris, 250); }},
    {"ground explosions", "Allocation failed for ground explosion list object!",
     [](World& w) { return AllocateList(w.groundExplosions, 1000); }},
    {"air explosions", "Allocation failed for air explosion list object!",
     [](World& w) { return AllocateList(w.airExplosions, 1000); }},
    {"bullets", "Allocation failed for bullet list object!",
     [](World& w) { return AllocateList(w.playerBullets, BulletList::kCapacity); }},
    {"missiles", "Allocation failed for missile list object!",
     [](World& w) { return AllocateList(w.playerMissiles, MissileList::kCapacity); }},
    {"bombs", "Allocation failed for bomb list object!",
     [](World& w) { return AllocateList(w.playerBombs, BombList::kCapacity); }},
    {"land installations", "Allocation failed for land installation list object!",
     [](World& w) { return AllocateList(w.landInstallations, LandInstallationList::kCapacity); }},
    {"sea installations", "Allocation failed for sea installation list object!",
     [](World& w) { return AllocateList(w.seaInstallations, SeaInstallationList::kCapacity); }},
    {"goodies", "Allocation failed for goody list object!",
     [](World& w) { return AllocateList(w.goodies, GoodyList::kCapacity); }},
    {"sparks", "Allocation failed for spark list object!",
     [](World& w) { return AllocateList(w.sparks, 100); }},
    {"burn marks", "Allocation failed for burn mark list object!",
     [](World& w) { return AllocateList(w.burnMarks, 100); }},
    {"ground auras", "Allocation failed for ground aura list object!",
     [](World& w) { return AllocateList(w.groundAuras, 100); }},
    {"air auras", "Allocation failed for air aura list object!",
     [](World& w) { return AllocateList(w.airAuras, 100); }},
    {"messages", "Allocation failed for message list object!",
     [](World& w) { return AllocateList(w.messages, 20); }},
    {"boats", "Allocation failed for boat list object!",
     [](World& w) { return AllocateList(w.boats, BoatList::kCapacity); }},
    {"helicopters", "Allocation failed for helicopter list object!",
     [](World& w) { return AllocateList(w.helicopters, HelicopterList::kCapacity); }},
    {"blimps", "Allocation failed for blimp list object!",
     [](World& w) { return AllocateList(w.blimps, BlimpList::kCapacity); }},
    {"air mines", "Allocation failed for air mine list object!",
     [](World& w) { return AllocateList(w.airMines, AirMineList::kCapacity); }},
};
// Worked out from the table, so adding or removing a row needs no second edit. The division gives
// the number of rows whatever the size of a row.
const int World::kAllocationRowCount = static_cast<int>(sizeof kAllocationRows / sizeof kAllocationRows[0]);

// Runs the allocation rows from top to bottom. The set-up rows come after this, as the placements
// above take their counts from what was allocated here.
bool World::AllocateLists()
{
    for (const AllocationRow& row : kAllocationRows) {
        // The row's noun completes the line, so the first row logs "Allocating objects for
        // islands."
        ZX_LOGF("Allocating objects for %s.", row.noun);
        // The first failure ends the run. The lists allocated before it are not released here, and
        // the rows after it are not tried.
        if (!row.allocate(*this)) {
            ZX_LOG(row.failure);
            return false;
        }
    }
    return true;
}

// Each row is one named step for SetUp. A call holds its failure text, the function to run and, if
// wanted, a line to log before it. Calls within a row run in order, so a list is initialized
// before its objects are placed or started. The rows also build on each other: the installations
// and boats, for example, are handed the island list, which an earlier row fills.
const World::SetUpRow World::kSetUpRows[] = {
    // The player aircraft and its parachute, before the rest (and again at
    // each new game).
    {.name = "InitializePlayerShip",
     .starting = "Initializing player ship object.",
     .calls = {{"Player ship object initialization failed!",
                [](World& w, const Media& m) {
                    // The collision object is passed by address, like the other collaborators in
                    // this table. Those are members of the world, so their addresses hold for as
                    // long as the world does.
                    return w.playerShip.Initialize(&w.general, &w.timer, m.images.shipImages.data(),
                                                   &m.images.sphereImage, &w.collisions, &m.window);
                }},
               {"Player parachute object initialization failed!",
                [](World& w, const Media& m) {
                    // The splash, ground particle and spark lists have their own rows further
                    // down, so at a first start they are not yet initialized here. Only their
                    // addresses are handed over, which is why this row can come first.
                    return w.parachute.Initialize(&w.general, &w.playerShip, &w.timer, &m.images.parachuteImage,
                                                  &w.splashes, &w.groundParticles, &w.sparks,
                                                  static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds);
                },
                "Initializing player parachute object."}},
     .success = "Player ship object initialization successful."},
    {.name = "InitializeIslands",
     .starting = "Initializing island list object.",
     .calls = {{"Island list object initialization failed!", [](World& w, const Media&) { return w.islands.Initialize(); }},
               {"Individual island object initialization failed!", &PlaceIslands}},
     .success = "Island list object initialization successful."},
    {.name = "InitializeClouds",
     .starting = "Initializing cloud list object.",
     .calls = {{"Cloud list object initialization failed!", [](World& w, const Media&) { return w.clouds.Initialize(); }},
               {"Individual cloud object initialization failed!", &PlaceClouds}},
     .success = "Cloud list object initialization successful."},
    {.name = "InitializeWaves",
     .starting = "Initializing wave list object.",
     .calls = {{"Wave list object initialization failed!", [](World& w, const Media&) { return w.waves.Initialize(); }},
               {"Individual wave object initialization failed!", &PlaceWaves}},
     .success = "Wave list object initialization successful."},
    {.name = "InitializeSplashes",
     .starting = "Initializing splash list objects.",
     .calls = {{"Splash list object initialization failed!",
                [](World& w, const Media& m) { return w.splashes.Initialize(&w.timer, &m.images.splashImage); }}},
     .success = "Splash list object initialization successful."},
    {.name = "InitializeParticles",
     .starting = "Initializing particle list objects.",
     .calls = {{"Ground particle list object initialization failed!",
                [](World& w, const Media& m) { return InitializeParticleList(w.groundParticles, w, m); }},
               {"Air particle list object initialization failed!",
                [](World& w, const Media& m) { return InitializeParticleList(w.airParticles, w, m); }}},
     .success = "Particle list object initializations successful."},
    {.name = "InitializeDebris",
     .starting = "Initializing debris list object.",
     .calls = {{"Debris list object initialization failed!",
                [](World& w, const Media& m) {
                    // Splashes and ground particles were set up in the two rows before this one.
                    // The 36 debris images go in as a bare pointer without a length.
                    return w.debris.Initialize(&w.general, &w.playerShip, &w.timer, m.images.debrisImages.data(),
                                               &w.splashes, &w.groundParticles,
                                               static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds);
                }}},
     .success = "Debris list object initialization successful."},
    {.name = "InitializeExplosions",
     .starting = "Initializing explosion list objects.",
     .calls = {{"Ground explosion list object initialization failed!",
                [](World& w, const Media& m) { return InitializeExplosionList(w.groundExplosions, w, m); }},
               {"Air explosion list object initialization failed!",
                [](World& w, const Media& m) { return InitializeExplosionList(w.airExplosions, w, m); }}},
     .success = "Explosion list object initializations successful."},
    {.name = "InitializeEnemyBullets",
     .starting = "Initializing enemy bullet, boss bullet and projectile list objects.",
     .calls = {{"Enemy bullet list object initialization failed!",
                [](World& w, const Media& m) { return InitializeEnemyBulletList(w.enemyBullets, w, m, false); }},
               {"Enemy boss bullet list object initialization failed!",
                [](World& w, const Media& m) { return InitializeEnemyBulletList(w.bossBullets, w, m, true); }},
               {"Enemy boss projectile list object initialization failed!",
                [](World& w, const Media& m) {
                    // Takes the boss bullet list initialized by the call just before, and the
                    // enemy missile list, whose row comes next. The second is therefore only an
                    // address at this point.
                    return w.bossProjectiles.Initialize(&w.general, &w.playerShip, &w.timer,
                                                        m.images.enemyProjectileImages.data(), &w.bossBullets,
                                                        &w.enemyMissiles, &w.airExplosions, &w.splashes,
                                                        &w.airParticles, &w.groundParticles, &w.collisions,
                                                        static_cast<std::uint16_t>(w.mainSoundList),
                                                        &w.mainSounds);
                }}},
     .success = "Enemy bullet, boss bullet and projectile list object initializations successful."},
    {.name = "InitializeEnemyMissiles",
     .starting = "Initializing enemy missile list objects.",
     .calls = {{"Enemy missile list object initialization failed!",
                [](World& w, const Media& m) {
                    // Uses the same splash, ground particle and collision objects as the enemy
                    // bullets, but has no boss variant: the formations, installations and boss are
                    // all handed this one list.
                    return w.enemyMissiles.Initialize(&w.general, &w.playerShip, &w.timer,
                                                      m.images.enemyMissileImages.data(), &w.splashes, &w.groundParticles,
                                                      &w.collisions, static_cast<std::uint16_t>(w.mainSoundList),
                                                      &w.mainSounds);
                }}},
     .success = "Enemy missile list object initialization successful."},
    {.name = "InitializeEnemyFormations",
     .starting = "Initializing enemy formation list objects.",
     .calls = {{"Enemy formation list object initialization failed!",
                [](World& w, const Media& m) {
                    // A non-const reference is possible although m is const, because the constness
                    // of Media does not extend to the image set it refers to. This is what lets
                    // the rows pass plain SpriteImage pointers.
                    std::array<SpriteImage, 5>& images = m.images.enemyAircraftImages;
                    // The five aircraft images go in one by one instead of as an array, so their
                    // order here decides which is which. PlaceFormations runs as the next call,
                    // once these collaborators are known.
                    return w.enemyFormations.Initialize(&w.general, &w.playerShip, &w.timer, &images[0],
                                                        &images[1], &images[2], &images[3], &images[4],
                                                        &w.enemyBullets, &w.enemyMissiles, &w.messages,
                                                        &w.airExplosions, &w.debris, &w.airParticles,
                                                        &w.collisions);
                }},
               {"Couldn't place all enemy formations!",
                [](World& w, const Media&) { return w.enemyFormations.PlaceFormations(); }}},
     .success = "Enemy formation list object initialization successful."},
    {.name = "InitializeBullets",
     .starting = "Initializing bullet list object.",
     // No gun fires until the level start configures the guns of the power level.
     .calls = {{"Bullet list object initialization failed!",
                [](World& w, const Media& m) {
                    // The last image is the weapon display disc, which has its own loading
                    // function apart from the numbered constant steps. What is passed here is its
                    // address in the image set.
                    return w.playerBullets.Initialize(&w.general, &w.playerShip, &w.timer, m.images.bulletImages.data(),
                                                      m.images.bulletDroneImages.data(), &m.images.blankingCircleImage,
                                                      &w.splashes, &w.groundParticles, &w.collisions);
                }}},
     .success = "Bullet list object initialization successful."},
    {.name = "InitializeMissiles",
     .starting = "Initializing missile list object.",
     .calls = {{"Missile list object initialization failed!",
                [](World& w, const Media& m) {
                    // The enemy lists the missiles home on.
                    w.missileTargets.AttachFormations(&w.enemyFormations);
                    // The blimps, helicopters, air mines and boss are set up by later rows, so
                    // this only connects their addresses. Both attachments come before the missile
                    // list is handed missileTargets.
                    w.missileTargets.AttachObjects(&w.blimps, &w.helicopters, &w.airMines, &w.boss);
                    return w.playerMissiles.Initialize(&w.general, &w.playerShip, &w.timer, m.images.missileImages.data(),
                                                       &m.images.missileTargetImage, &w.missileTargets, &w.splashes,
                                                       &w.groundParticles, &m.textRenderer, &w.collisions);
                }}},
     .success = "Missile list object initialization successful."},
    {.name = "InitializeBombs",
     .starting = "Initializing bomb list object.",
     .calls = {{"Bomb list object initialization failed!",
                [](World& w, const Media& m) {
                    // The impact image goes before the crosshair, the reverse of their order in
                    // WorldImages. Both are SpriteImage pointers, so a swap would compile and show
                    // the wrong picture.
                    return w.playerBombs.Initialize(&w.general, &w.playerShip, &w.timer, &m.images.bombImage,
                                                    &m.images.bombImpactImage, &m.images.bombCrosshairImage,
                                                    &w.groundExplosions, &w.splashes, &w.groundParticles, &w.collisions);
                }}},
     .success = "Bomb list object initialization successful."},
    {.name = "InitializeLandInstallations",
     .starting = "Initializing land instllation list object.",
     .calls = {{"Land installation list object initialization failed!",
                [](World& w, const Media& m) {
                    // The images run live base, live top, dead base, four of each, all of the same
                    // pointer type. The islands have been placed by an earlier row, and
                    // PlaceInstallations follows as a separate call with its own failure line.
                    return w.landInstallations.Initialize(
                        &w.general, &w.playerShip, &w.timer, m.images.landLiveBaseImages.data(),
                        m.images.landLiveTopImages.data(), m.images.landDeadBaseImages.data(), &w.islands, &w.enemyBullets, &w.enemyMissiles,
                        &w.groundExplosions,
                        &w.debris, &w.groundParticles, &w.groundAuras, &w.collisions);
                }},
               {"Couldn't place all land installations!",
                [](World& w, const Media&) { return w.landInstallations.PlaceInstallations(); }}},
     .success = "Land installation list object initialization successful."},
    {.name = "InitializeSeaInstallations",
     .starting = "Initializing sea instllation list object.",
     .calls = {{"Sea installation list object initialization failed!",
                [](World& w, const Media& m) {
                    // Follows the land version with two differences: a single waves image takes
                    // the place of the dead bases, and the splash list is added.
                    return w.seaInstallations.Initialize(
                        &w.general, &w.playerShip, &w.timer, m.images.seaLiveBaseImages.data(),
                        m.images.seaLiveTopImages.data(), &m.images.seaWavesImage, &w.islands, &w.enemyBullets, &w.enemyMissiles,
                        &w.groundExplosions, &w.debris,
                        &w.groundParticles, &w.groundAuras, &w.splashes, &w.collisions);
                }},
               {"Couldn't place all sea installations!",
                [](World& w, const Media&) { return w.seaInstallations.PlaceInstallations(); }}},
     .success = "Sea installation list object initialization successful."},
    {.name = "InitializeGoodies",
     .starting = "Initializing goody list object.",
     .calls = {{"Goody list object initialization failed!",
                [](World& w, const Media& m) {
                    // The three player weapon lists are passed in, and their rows all stand
                    // earlier in the table. StartGoodies is a separate call, so a failure to start
                    // is logged apart from a failed initialization.
                    return w.goodies.Initialize(&w.general, &w.playerShip, &w.timer, m.images.goodyImages.data(),
                                                &w.debris, &w.groundParticles, &w.groundAuras, &w.playerBullets,
                                                &w.playerMissiles, &w.playerBombs, &w.collisions);
                }},
               {"Couldn't start all goodies!", [](World& w, const Media&) { return w.goodies.StartGoodies(); }}},
     .success = "Goody list object initialization successful."},
    {.name = "InitializeSparks",
     .starting = "Initializing spark list object.",
     .calls = {{"Spark list object initialization failed!",
                [](World& w, const Media& m) {
                    // The parachute was handed this same list in the first row, before it was
                    // initialized here.
                    return w.sparks.Initialize(&w.general, &w.playerShip, &w.timer, m.images.sparkImages.data(),
                                               &w.splashes, &w.groundParticles,
                                               static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds);
                }}},
     .success = "Spark list object initialization successful."},
    {.name = "InitializeAuras",
     .starting = "Initializing aura list object.",
     .calls = {{"Ground aura list object initialization failed!",
                [](World& w, const Media& m) { return InitializeAuraList(w.groundAuras, w, m); }},
               {"Air aura list object initialization failed!",
                [](World& w, const Media& m) { return InitializeAuraList(w.airAuras, w, m); }}},
     .success = "Aura list object initialization successful."},
    {.name = "InitializeBurnMarks",
     .starting = "Initializing burn mark list object.",
     .calls = {{"Burn mark list object initialization failed!",
                [](World& w, const Media&) { return w.burnMarks.Initialize(); }}},
     .success = "Burn mark list object initialization successful."},
    {.name = "InitializeMessageList",
     .starting = "Initializing message list object.",
     .calls = {{"Message list object initialization failed!",
                [](World& w, const Media& m) { return w.messages.Initialize(&w.timer, &m.textRenderer, &m.messageTable); }}},
     .success = "Message list object initialization successful."},
    {.name = "InitializeBoats",
     .starting = "Initializing boat list object.",
     .calls = {{"Boat list object initialization failed!",
                [](World& w, const Media& m) {
                    // Takes both the islands and the sea installations, so this row has to follow
                    // theirs if StartBoats is to find them set up for the current level.
                    return w.boats.Initialize(&w.general, &w.playerShip, &w.timer, m.images.boatImages.data(),
                                              &w.islands, &w.seaInstallations, &w.enemyBullets, &w.enemyMissiles,
                                              &w.groundExplosions, &w.debris,
                                              &w.groundParticles, &w.groundAuras, &w.collisions);
                }},
               {"Couldn't start all boats!", [](World& w, const Media&) { return w.boats.StartBoats(); }}},
     .success = "Boat list object initialization successful."},
    {.name = "InitializeHelicopters",
     .starting = "Initializing helicopter list object.",
     .calls = {{"Helicopter list object initialization failed!",
                [](World& w, const Media& m) {
                    // Uses the air explosions, particles and auras where the boats use the ground
                    // ones. The body and rotor images are two sets of four, passed in that order.
                    return w.helicopters.Initialize(&w.general, &w.playerShip, &w.timer,
                                                    m.images.heliBodyImages.data(), m.images.heliRotorImages.data(),
                                                    &w.enemyBullets, &w.enemyMissiles, &w.airExplosions,
                                                    &w.debris, &w.airParticles, &w.airAuras, &w.collisions);
                }},
               {"Couldn't start all helicopters!",
                [](World& w, const Media&) {
                    // The ship collision pass's helicopter memory is cleared
                    // with the rest of the combat memory in the last step.
                    return w.helicopters.StartHelicopters();
                }}},
     .success = "Helicopter list object initialization successful."},
    {.name = "InitializeBlimps",
     .starting = "Initializing blimp list object.",
     .calls = {{"Blimp list object initialization failed!",
                [](World& w, const Media& m) {
                    // Like the helicopters it works with the air lists, but it is given no enemy
                    // missile list.
                    return w.blimps.Initialize(&w.general, &w.playerShip, &w.timer, m.images.blimpImages.data(),
                                               &w.enemyBullets, &w.airExplosions, &w.debris, &w.airParticles,
                                               &w.airAuras, &w.collisions);
                }},
               {"Couldn't start all blimps!",
                [](World& w, const Media&) {
                    // The ship collision pass's blimp memory is cleared with
                    // the rest of the combat memory in the last step.
                    return w.blimps.StartBlimps();
                }}},
     .success = "Blimp list object initialization successful."},
    {.name = "InitializeRunway",
     .starting = "Initializing runway object.",
     .calls = {{"Runway object initialization failed!",
                [](World& w, const Media& m) {
                    // Initialization and placing share one call here, because PlaceAtStart reports
                    // no result that could fail. The early return keeps an uninitialized runway
                    // from being placed.
                    if (!w.runway.Initialize(&w.general, &w.playerShip, &w.timer, &m.images.runwayImage, &w.messages,
                                             static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds, &m.music))
                        return false;
                    w.runway.PlaceAtStart();
                    return true;
                }}},
     .success = "Runway object initialization successful."},
    // The co-pilot's voice the tanker asks for is the caller's to wire
    // into tankerSpeech before this row runs.
    {.name = "InitializeTanker",
     .starting = "Initializing tanker object.",
     .calls = {{"Tanker object initialization failed!",
                [](World& w, const Media& m) {
                    // The tanker image differs per level but is loaded into the same SpriteImage
                    // object, so the address passed here stays the same from level to level.
                    return w.tanker.Initialize(&w.general, &w.playerShip, &w.timer, &m.images.tankerImage,
                                               &m.images.tankerCaptureImage, &w.airParticles, &w.messages,
                                               static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds,
                                               &w.tankerSpeech);
                }}},
     .success = "Tanker object initialization successful."},
    {.name = "InitializeAirMines",
     .starting = "Initializing air mine list object.",
     .calls = {{"Air mine list object initialization failed!",
                [](World& w, const Media& m) {
                    // The three mine images go in as an array and the glow as a single image.
                    // StartAirMines follows as its own call.
                    return w.airMines.Initialize(&w.general, &w.playerShip, &w.timer, m.images.airMineImages.data(),
                                                 &m.images.airMineGlowImage, &w.airParticles, &w.collisions);
                }},
               {"Couldn't start all air mines!", [](World& w, const Media&) { return w.airMines.StartAirMines(); }}},
     .success = "Air mine list object initialization successful."},
    {.name = "InitializeBoss",
     .starting = "Initializing boss object.",
     .calls = {{"Boss object initialization failed!",
                [](World& w, const Media& m) {
                    // The live weapon image comes before the dead one, and both have the same
                    // type. The bullets, projectiles and missiles passed here were all initialized
                    // by earlier rows.
                    return w.boss.Initialize(&w.general, &w.playerShip, &w.timer, &m.images.bossImage,
                                             &m.images.bossLiveWeaponImage, &m.images.bossDeadWeaponImage, &w.bossBullets,
                                             &w.enemyMissiles, &w.airExplosions,
                                             &w.debris, &w.airParticles, &w.airAuras, &w.collisions,
                                             &w.bossProjectiles, &w.messages,
                                             static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds);
                }}},
     .success = "Boss object initialization successful."},
    {.name = "InitializeTimeSifter",
     .starting = "Initializing time sifter object.",
     .calls = {{"Time sifter object initialization failed!",
                [](World& w, const Media& m) {
                    // Shares the boss's bullet and projectile lists rather than having its own.
                    // The weapon images are three sets of two, in the order live, barrel, dead,
                    // with single images for the body before them and the crater after.
                    return w.timeSifter.Initialize(
                        &w.general, &w.playerShip, &w.timer, &m.images.timeSifterImage,
                        m.images.timeSifterLiveWeaponImages.data(), m.images.timeSifterBarrelImages.data(),
                        m.images.timeSifterDeadWeaponImages.data(), &m.images.timeSifterCraterImage, &w.bossBullets,
                        &w.enemyMissiles, &w.airExplosions, &w.debris,
                        &w.airParticles, &w.airAuras, &w.collisions, &w.bossProjectiles, &w.messages,
                        static_cast<std::uint16_t>(w.mainSoundList), &w.mainSounds);
                }}},
     .success = "Time sifter object initialization successful."},
    // what the level starts without, once the formations, helicopters,
    // blimps and the boss are set up: no pilot coming down, no ram
    // remembered, no ricochet message shown yet on this level's clock.
    {.name = "ResetCombatMemory",
     .calls = {{"Combat memory reset failed!",
                [](World& w, const Media&) {
                    // A pilot still coming down when the last level or game
                    // ended does not fall into this one.
                    w.parachute.Stop();
                    // This row has no starting or success text, so it runs without writing a line.
                    // It also cannot fail, as it ends by returning true.
                    w.combatMemory.ResetForLevel();
                    // Records the statistics and bonus goodies as they stand at this moment.
                    // Coming after the reset, what is noted here cannot be wiped by it.
                    w.combatMemory.NoteLevelStatistics(w.general.GetStatistics(), w.general.GetBonusGoodies());
                    return true;
                }}}},
};
// Counted from the table itself, like the allocation rows, so it follows any added row.
const int World::kSetUpRowCount = static_cast<int>(sizeof kSetUpRows / sizeof kSetUpRows[0]);

// Lets a caller tell an unknown name from a failed step, since SetUp answers false to both.
bool World::HasSetUpRow(std::string_view name)
{
    // The names are compared by content and must match exactly, including upper and lower case.
    for (const SetUpRow& row : kSetUpRows)
        if (name == row.name)
            return true;
    return false;
}

// Runs the one row with the given name, not the whole table, so keeping the steps in a workable
// order is up to the caller. The media must be complete for that row, because its calls take the
// addresses of images and other objects through it.
bool World::SetUp(std::string_view name, const Media& media)
{
    // The first row with the name is the one that runs, and the function returns from inside the
    // loop. A second row with the same name would never be reached.
    for (const SetUpRow& row : kSetUpRows) {
        if (name != row.name)
            continue;
        // The texts are optional: the combat memory row has neither a starting nor a success line.
        if (row.starting)
            ZX_LOG(row.starting);
        for (const SetUpRow::Call& call : row.calls) {
            // Rows have different numbers of calls, so an entry without a function is an unused
            // place and is skipped.
            if (!call.run)
                continue;
            // Used by a call that announces itself within a row, as the parachute does after the
            // player ship.
            if (call.before)
                ZX_LOG(call.before);
            // A failure ends the row at once, so a placement never runs on a list that did not
            // initialize: if the island list fails, PlaceIslands is not called. What the earlier
            // calls did is left in place, and the success line is not written.
            if (!call.run(*this, media)) {
                ZX_LOG(call.failure);
                return false;
            }
        }
        if (row.success)
            ZX_LOG(row.success);
        // Reached only when each call of the row has returned true.
        return true;
    }
    // No row has this name. Nothing is logged for it, so a mistyped name shows up only as false.
    return false;
}
