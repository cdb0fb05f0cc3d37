#include "engine/CGlobals.h"

#include "game/GameTables.h"
#include "platform/PlatformGlobals.h"
#include "game/MessageTable.h"
#include "game/Preferences.h"
#include "platform/ErrorBox.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/WorldGeometry.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <cstdio>
#include <ctime>

namespace {

constexpr double kFullTurn = 6.283185307;

template <class List>
bool AllocateList(List& list, std::uint16_t capacity)
{
    return list.Allocate(capacity);
}

// The placements that follow arming the scenery lists. Each is false, with
// nothing logged, when a slot's own Initialize fails; its step logs why.

// One island per cell of an 8 x 8 grid where the draws allow, at a random
// offset from the cell's corner and well apart from the islands before it.
bool PlaceIslands(GameObjects& o)
{
    bool occupied[8][8] = {};
    const double w = static_cast<double>(o.assets.islandImages[0].GetWidth());
    const double root2 = std::sqrt(2.0);
    const double r = 128.0 - w * root2 * 0.5 + w * root2 * 1.5 * 0.5;

    const std::uint16_t count = o.world.islands.GetNumberAllocated();
    o.world.islands.SetNumberObjects(count);
    for (std::uint16_t k = 0; k < count; ++k) {
        Island* island = o.world.islands.GetObject(k);
        if (!island)
            continue;
        double x = 0.0;
        double y = 0.0;
        int cx = 0;
        int cy = 0;
        // Both searches are bounded: when they run out the last candidate is used.
        for (int attempt = 1;; ++attempt) {
            for (int pick = 0;; ++pick) {
                const double px = Random::RandomUpTo(2048.0);
                cx = static_cast<int>(px / 256.0);
                const double py = Random::RandomUpTo(2048.0);
                cy = static_cast<int>(py / 256.0);
                if (cx < 0 || cx > 7)
                    cx = cx < 0 ? 0 : 7;
                if (cy < 0 || cy > 7)
                    cy = cy < 0 ? 0 : 7;
                if (!occupied[cx][cy] || pick >= CGlobals::kMaxCellPicks)
                    break;
            }
            x = cx * 256.0 - 1024.0;
            y = cy * 256.0 - 1024.0;
            const double d = Random::RandomUpTo(r);
            const double a = Random::RandomUpTo(kFullTurn);
            x = x + TrigTable::Cos(a) * d;
            y = y + TrigTable::Sin(a) * d;
            if (x < -1024.0)
                x += 2048.0;
            else if (x > 1024.0)
                x -= 2048.0;
            if (y < -1024.0)
                y += 2048.0;
            else if (y > 1024.0)
                y -= 2048.0;

            double m = 1e12;
            for (std::uint16_t j = 0; j < k; ++j) {
                Island* other = o.world.islands.GetAllocatedObject(j);
                if (!other)
                    continue;
                const double dd = WorldGeometry::WrappedDistanceSquared(x, y, other->GetX(), other->GetY());
                if (dd < m)
                    m = dd;
            }
            if (m > 32768.0 || attempt > CGlobals::kMaxPlacementAttempts)
                break;
        }
        occupied[cx][cy] = true;

        const std::uint16_t image = static_cast<std::uint16_t>(k % 16);
        if (!island->Initialize(&g_VideoTimer, &o.assets.islandImages[image], image))
            return false;
        const double heading = Random::RandomRange(0.0, kFullTurn);
        island->SetPlacement(x, y, heading);
    }
    return true;
}

// Every cloud anywhere on the map, drifting at 5..20 units per second.
bool PlaceClouds(GameObjects& o)
{
    const std::uint16_t count = o.world.clouds.GetNumberAllocated();
    o.world.clouds.SetNumberObjects(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        Cloud* cloud = o.world.clouds.GetObject(i);
        if (!cloud || !cloud->Initialize(&g_VideoTimer, &o.assets.cloudImages[i % 16]))
            return false;
        const double angle = Random::RandomRange(0.0, kFullTurn);
        const double y = Random::RandomRange(-1024.0, 1024.0);
        const double x = Random::RandomRange(-1024.0, 1024.0);
        cloud->SetPlacement(x, y, angle);
        const double heading = Random::RandomRange(0.0, kFullTurn);
        const double speed = Random::RandomRange(5.0, 20.0);
        cloud->SetSpeedAndHeading(speed, heading);
    }
    return true;
}

// Every wave anywhere on the map, each at a random frame of its animation.
bool PlaceWaves(GameObjects& o)
{
    const std::uint16_t count = o.world.waves.GetNumberAllocated();
    o.world.waves.SetNumberObjects(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        SpriteImage* image = &o.assets.waveImages[i % 4];
        Wave* wave = o.world.waves.GetObject(i);
        if (!wave || !wave->Initialize(&g_VideoTimer, image))
            return false;
        const double startFrame = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
        const double y = Random::RandomRange(-1024.0, 1024.0);
        const double x = Random::RandomRange(-1024.0, 1024.0);
        wave->Start(image, x, y, 0.0, 12.0, startFrame);
    }
    return true;
}

// The ground and air lists of a kind share their collaborators.
bool InitializeParticleList(ParticleList& list, GameObjects& o)
{
    // In sprite-number order: fire, afterburner, smoke, wake, explosion,
    // splash, cloud, green glow, magenta glow, exhaust, enemy smog.
    const std::array<SpriteImage*, ParticleList::kImageSets> images = {
        &o.assets.fireParticleImage,      &o.assets.afterburnerParticleImage, &o.assets.smokeParticleImage,
        &o.assets.wakeParticleImage,      &o.assets.explosionParticleImage,   &o.assets.splashParticleImage,
        &o.assets.cloudParticleImage,     &o.assets.greenGlowParticleImage,   &o.assets.magentaGlowParticleImage,
        &o.assets.exhaustParticleImage,   &o.assets.enemySmogParticleImage};
    return list.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, images);
}

bool InitializeExplosionList(ExplosionList& list, GameObjects& o)
{
    return list.Initialize(&o.general, &g_VideoTimer, o.assets.smallExplosionImages.data(), o.assets.mediumExplosionImages.data(),
                           o.assets.largeExplosionImages.data());
}

bool InitializeAuraList(AuraList& list, GameObjects& o)
{
    return list.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.expandingAuraImages.data(),
                           o.assets.collapsingAuraImages.data());
}

// The enemy and the boss bullet lists share their collaborators.
bool InitializeEnemyBulletList(EnemyBulletList& list, GameObjects& o, bool bossList)
{
    return list.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.enemyBulletImages.data(), &o.world.splashes,
                           &o.world.groundParticles, &o.world.collisions, bossList, static_cast<std::uint16_t>(o.mainSoundList),
                           &o.mainSounds);
}

} // namespace

// The list allocation, in its fixed order, one numbered row per list.
const CGlobals::AllocationStep CGlobals::kAllocationSteps[] = {
    // 1
    {"islands", "Allocation failed for island list object!",
     [](GameObjects& o) { return AllocateList(o.world.islands, 30); }},
    // 2
    {"clouds", "Allocation failed for cloud list object!",
     [](GameObjects& o) { return AllocateList(o.world.clouds, 30); }},
    // 3
    {"waves", "Allocation failed for wave list object!",
     [](GameObjects& o) { return AllocateList(o.world.waves, 30); }},
    // 4
    {"enemy bullets", "Allocation failed for enemy bullet list object!",
     [](GameObjects& o) { return AllocateList(o.world.enemyBullets, EnemyBulletList::kEnemyCapacity); }},
    // 5
    {"boss bullets", "Allocation failed for boss bullet list object!",
     [](GameObjects& o) { return AllocateList(o.world.bossBullets, EnemyBulletList::kBossCapacity); }},
    // 6
    {"boss projectiles", "Allocation failed for boss projectile list object!",
     [](GameObjects& o) { return AllocateList(o.world.bossProjectiles, BossProjectileList::kCapacity); }},
    // 7
    {"enemy missiles", "Allocation failed for enemy missile list object!",
     [](GameObjects& o) { return AllocateList(o.world.enemyMissiles, EnemyMissileList::kCapacity); }},
    // 8
    {"enemy formations", "Allocation failed for enemy formation list object!",
     [](GameObjects& o) { return AllocateList(o.world.enemyFormations, EnemyFormationList::kCapacity); }},
    // 9
    {"splashes", "Allocation failed for splash list object!",
     [](GameObjects& o) { return AllocateList(o.world.splashes, 100); }},
    // 10
    {"ground particles", "Allocation failed for ground particle list object!",
     [](GameObjects& o) { return AllocateList(o.world.groundParticles, 2000); }},
    // 11
    {"air particles", "Allocation failed for air particle list object!",
     [](GameObjects& o) { return AllocateList(o.world.airParticles, 2000); }},
    // 12
    {"debris objects", "Allocation failed for debris list object!",
     [](GameObjects& o) { return AllocateList(o.world.debris, 250); }},
    // 13
    {"ground explosions", "Allocation failed for ground explosion list object!",
     [](GameObjects& o) { return AllocateList(o.world.groundExplosions, 1000); }},
    // 14
    {"air explosions", "Allocation failed for air explosion list object!",
     [](GameObjects& o) { return AllocateList(o.world.airExplosions, 1000); }},
    // 15
    {"bullets", "Allocation failed for bullet list object!",
     [](GameObjects& o) { return AllocateList(o.world.playerBullets, BulletList::kCapacity); }},
    // 16
    {"missiles", "Allocation failed for missile list object!",
     [](GameObjects& o) { return AllocateList(o.world.playerMissiles, MissileList::kCapacity); }},
    // 17
    {"bombs", "Allocation failed for bomb list object!",
     [](GameObjects& o) { return AllocateList(o.world.playerBombs, BombList::kCapacity); }},
    // 18
    {"land installations", "Allocation failed for land installation list object!",
     [](GameObjects& o) { return AllocateList(o.world.landInstallations, LandInstallationList::kCapacity); }},
    // 19
    {"sea installations", "Allocation failed for sea installation list object!",
     [](GameObjects& o) { return AllocateList(o.world.seaInstallations, SeaInstallationList::kCapacity); }},
    // 20
    {"goodies", "Allocation failed for goody list object!",
     [](GameObjects& o) { return AllocateList(o.world.goodies, GoodyList::kCapacity); }},
    // 21
    {"sparks", "Allocation failed for spark list object!",
     [](GameObjects& o) { return AllocateList(o.world.sparks, 100); }},
    // 22
    {"burn marks", "Allocation failed for burn mark list object!",
     [](GameObjects& o) { return AllocateList(o.world.burnMarks, 100); }},
    // 23
    {"ground auras", "Allocation failed for ground aura list object!",
     [](GameObjects& o) { return AllocateList(o.world.groundAuras, 100); }},
    // 24
    {"air auras", "Allocation failed for air aura list object!",
     [](GameObjects& o) { return AllocateList(o.world.airAuras, 100); }},
    // 25
    {"messages", "Allocation failed for message list object!",
     [](GameObjects& o) { return AllocateList(o.world.messages, 20); }},
    // 26
    {"boats", "Allocation failed for boat list object!",
     [](GameObjects& o) { return AllocateList(o.world.boats, BoatList::kCapacity); }},
    // 27
    {"helicopters", "Allocation failed for helicopter list object!",
     [](GameObjects& o) { return AllocateList(o.world.helicopters, HelicopterList::kCapacity); }},
    // 28
    {"blimps", "Allocation failed for blimp list object!",
     [](GameObjects& o) { return AllocateList(o.world.blimps, BlimpList::kCapacity); }},
    // 29
    {"air mines", "Allocation failed for air mine list object!",
     [](GameObjects& o) { return AllocateList(o.world.airMines, AirMineList::kCapacity); }},
    // 30
    {"flying sprites", "Allocation failed for flying sprite list object!", nullptr,
     &MenuObjectSteps::AllocateFlyingSprites},
    // 31
    {"flying text", "Allocation failed for flying text list object!", nullptr,
     &MenuObjectSteps::AllocateFlyingTexts},
};
const int CGlobals::kAllocationStepCount = static_cast<int>(sizeof kAllocationSteps / sizeof kAllocationSteps[0]);

// The world set-up, in its fixed order, one numbered row per step.
const CGlobals::ObjectStep CGlobals::kObjectSteps[] = {
    // 1
    {.name = "InitializeIslands",
     .starting = "Initializing island list object.",
     .calls = {{"Island list object initialization failed!", [](GameObjects& o) { return o.world.islands.Initialize(); }},
               {"Individual island object initialization failed!", &PlaceIslands}},
     .success = "Island list object initialization successful."},
    // 2
    {.name = "InitializeClouds",
     .starting = "Initializing cloud list object.",
     .calls = {{"Cloud list object initialization failed!", [](GameObjects& o) { return o.world.clouds.Initialize(); }},
               {"Individual cloud object initialization failed!", &PlaceClouds}},
     .success = "Cloud list object initialization successful."},
    // 3
    {.name = "InitializeWaves",
     .starting = "Initializing wave list object.",
     .calls = {{"Wave list object initialization failed!", [](GameObjects& o) { return o.world.waves.Initialize(); }},
               {"Individual wave object initialization failed!", &PlaceWaves}},
     .success = "Wave list object initialization successful."},
    // 4
    {.name = "InitializeSplashes",
     .starting = "Initializing splash list objects.",
     .calls = {{"Splash list object initialization failed!",
                [](GameObjects& o) { return o.world.splashes.Initialize(&g_VideoTimer, &o.assets.splashImage); }}},
     .success = "Splash list object initialization successful."},
    // 5
    {.name = "InitializeParticles",
     .starting = "Initializing particle list objects.",
     .calls = {{"Ground particle list object initialization failed!",
                [](GameObjects& o) { return InitializeParticleList(o.world.groundParticles, o); }},
               {"Air particle list object initialization failed!",
                [](GameObjects& o) { return InitializeParticleList(o.world.airParticles, o); }}},
     .success = "Particle list object initializations successful."},
    // 6
    {.name = "InitializeDebris",
     .starting = "Initializing debris list object.",
     .calls = {{"Debris list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.debris.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.debrisImages.data(),
                                               &o.world.splashes, &o.world.groundParticles,
                                               static_cast<std::uint16_t>(o.mainSoundList), &o.mainSounds);
                }}},
     .success = "Debris list object initialization successful."},
    // 7
    {.name = "InitializeExplosions",
     .starting = "Initializing explosion list objects.",
     .calls = {{"Ground explosion list object initialization failed!",
                [](GameObjects& o) { return InitializeExplosionList(o.world.groundExplosions, o); }},
               {"Air explosion list object initialization failed!",
                [](GameObjects& o) { return InitializeExplosionList(o.world.airExplosions, o); }}},
     .success = "Explosion list object initializations successful."},
    // 8
    {.name = "InitializeEnemyBullets",
     .starting = "Initializing enemy bullet, boss bullet and projectile list objects.",
     .calls = {{"Enemy bullet list object initialization failed!",
                [](GameObjects& o) { return InitializeEnemyBulletList(o.world.enemyBullets, o, false); }},
               {"Enemy boss bullet list object initialization failed!",
                [](GameObjects& o) { return InitializeEnemyBulletList(o.world.bossBullets, o, true); }},
               {"Enemy boss projectile list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.bossProjectiles.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer,
                                                        o.assets.enemyProjectileImages.data(), &o.world.bossBullets,
                                                        &o.world.enemyMissiles, &o.world.airExplosions, &o.world.splashes,
                                                        &o.world.airParticles, &o.world.groundParticles, &o.world.collisions,
                                                        static_cast<std::uint16_t>(o.mainSoundList),
                                                        &o.mainSounds);
                }}},
     .success = "Enemy bullet, boss bullet and projectile list object initializations successful."},
    // 9
    {.name = "InitializeEnemyMissiles",
     .starting = "Initializing enemy missile list objects.",
     .calls = {{"Enemy missile list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.enemyMissiles.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer,
                                                      o.assets.enemyMissileImages.data(), &o.world.splashes, &o.world.groundParticles,
                                                      &o.world.collisions, static_cast<std::uint16_t>(o.mainSoundList),
                                                      &o.mainSounds);
                }}},
     .success = "Enemy missile list object initialization successful."},
    // 10
    {.name = "InitializeEnemyFormations",
     .starting = "Initializing enemy formation list objects.",
     .calls = {{"Enemy formation list object initialization failed!",
                [](GameObjects& o) {
                    std::array<SpriteImage, 5>& images = o.assets.enemyAircraftImages;
                    return o.world.enemyFormations.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &images[0],
                                                        &images[1], &images[2], &images[3], &images[4],
                                                        &o.world.enemyBullets, &o.world.enemyMissiles, &o.world.messages,
                                                        &o.world.airExplosions, &o.world.debris, &o.world.airParticles,
                                                        &o.world.collisions);
                }},
               {"Couldn't place all enemy formations!",
                [](GameObjects& o) { return o.world.enemyFormations.PlaceFormations(); }}},
     .success = "Enemy formation list object initialization successful."},
    // 11
    {.name = "InitializeBullets",
     .starting = "Initializing bullet list object.",
     // No gun fires until the level start configures the guns of the power level.
     .calls = {{"Bullet list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.playerBullets.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.bulletImages.data(),
                                                      o.assets.bulletDroneImages.data(), &o.assets.blankingCircleImage,
                                                      &o.world.splashes, &o.world.groundParticles, &o.world.collisions);
                }}},
     .success = "Bullet list object initialization successful."},
    // 12
    {.name = "InitializeMissiles", .member = &CGlobals::InitializeMissiles},
    // 13
    {.name = "InitializeBombs", .member = &CGlobals::InitializeBombs},
    // 14
    {.name = "InitializeLandInstallations",
     .starting = "Initializing land instllation list object.",
     .calls = {{"Land installation list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.landInstallations.Initialize(
                        &o.general, &o.world.playerShip, &g_VideoTimer, o.assets.landLiveBaseImages.data(),
                        o.assets.landLiveTopImages.data(), o.assets.landDeadBaseImages.data(), &o.world.islands, &o.world.enemyBullets, &o.world.enemyMissiles,
                        &o.world.groundExplosions,
                        &o.world.debris, &o.world.groundParticles, &o.world.groundAuras, &o.world.collisions);
                }},
               {"Couldn't place all land installations!",
                [](GameObjects& o) { return o.world.landInstallations.PlaceInstallations(); }}},
     .success = "Land installation list object initialization successful."},
    // 15
    {.name = "InitializeSeaInstallations",
     .starting = "Initializing sea instllation list object.",
     .calls = {{"Sea installation list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.seaInstallations.Initialize(
                        &o.general, &o.world.playerShip, &g_VideoTimer, o.assets.seaLiveBaseImages.data(),
                        o.assets.seaLiveTopImages.data(), &o.assets.seaWavesImage, &o.world.islands, &o.world.enemyBullets, &o.world.enemyMissiles,
                        &o.world.groundExplosions, &o.world.debris,
                        &o.world.groundParticles, &o.world.groundAuras, &o.world.splashes, &o.world.collisions);
                }},
               {"Couldn't place all sea installations!",
                [](GameObjects& o) { return o.world.seaInstallations.PlaceInstallations(); }}},
     .success = "Sea installation list object initialization successful."},
    // 16
    {.name = "InitializeGoodies", .member = &CGlobals::InitializeGoodies},
    // 17
    {.name = "InitializeSparks",
     .starting = "Initializing spark list object.",
     .calls = {{"Spark list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.sparks.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.sparkImages.data(),
                                               &o.world.splashes, &o.world.groundParticles,
                                               static_cast<std::uint16_t>(o.mainSoundList), &o.mainSounds);
                }}},
     .success = "Spark list object initialization successful."},
    // 18
    {.name = "InitializeAuras",
     .starting = "Initializing aura list object.",
     .calls = {{"Ground aura list object initialization failed!",
                [](GameObjects& o) { return InitializeAuraList(o.world.groundAuras, o); }},
               {"Air aura list object initialization failed!",
                [](GameObjects& o) { return InitializeAuraList(o.world.airAuras, o); }}},
     .success = "Aura list object initialization successful."},
    // 19
    {.name = "InitializeBurnMarks",
     .starting = "Initializing burn mark list object.",
     .calls = {{"Burn mark list object initialization failed!",
                [](GameObjects& o) { return o.world.burnMarks.Initialize(); }}},
     .success = "Burn mark list object initialization successful."},
    // 20
    {.name = "InitializeMessageList",
     .starting = "Initializing message list object.",
     .calls = {{"Message list object initialization failed!",
                [](GameObjects& o) { return o.world.messages.Initialize(&g_VideoTimer, &o.textRenderer, &MessageTable); }}},
     .success = "Message list object initialization successful."},
    // 21
    {.name = "InitializeBoats",
     .starting = "Initializing boat list object.",
     .calls = {{"Boat list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.boats.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.boatImages.data(),
                                              &o.world.islands, &o.world.seaInstallations, &o.world.enemyBullets, &o.world.enemyMissiles,
                                              &o.world.groundExplosions, &o.world.debris,
                                              &o.world.groundParticles, &o.world.groundAuras, &o.world.collisions);
                }},
               {"Couldn't start all boats!", [](GameObjects& o) { return o.world.boats.StartBoats(); }}},
     .success = "Boat list object initialization successful."},
    // 22
    {.name = "InitializeHelicopters",
     .starting = "Initializing helicopter list object.",
     .calls = {{"Helicopter list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.helicopters.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer,
                                                    o.assets.heliBodyImages.data(), o.assets.heliRotorImages.data(),
                                                    &o.world.enemyBullets, &o.world.enemyMissiles, &o.world.airExplosions,
                                                    &o.world.debris, &o.world.airParticles, &o.world.airAuras, &o.world.collisions);
                }},
               {"Couldn't start all helicopters!",
                [](GameObjects& o) {
                    // The ship collision pass's helicopter memory is cleared
                    // with the rest of the combat memory in the last step.
                    return o.world.helicopters.StartHelicopters();
                }}},
     .success = "Helicopter list object initialization successful."},
    // 23
    {.name = "InitializeBlimps",
     .starting = "Initializing blimp list object.",
     .calls = {{"Blimp list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.blimps.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.blimpImages.data(),
                                               &o.world.enemyBullets, &o.world.airExplosions, &o.world.debris, &o.world.airParticles,
                                               &o.world.airAuras, &o.world.collisions);
                }},
               {"Couldn't start all blimps!",
                [](GameObjects& o) {
                    // The ship collision pass's blimp memory is cleared with
                    // the rest of the combat memory in the last step.
                    return o.world.blimps.StartBlimps();
                }}},
     .success = "Blimp list object initialization successful."},
    // 24
    {.name = "InitializeRunway",
     .starting = "Initializing runway object.",
     .calls = {{"Runway object initialization failed!",
                [](GameObjects& o) {
                    if (!o.world.runway.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.runwayImage, &o.world.messages,
                                             static_cast<std::uint16_t>(o.mainSoundList), &o.mainSounds, &o.music))
                        return false;
                    o.world.runway.PlaceAtStart();
                    return true;
                }}},
     .success = "Runway object initialization successful."},
    // 25
    {.name = "InitializeTanker", .member = &CGlobals::InitializeTanker},
    // 26
    {.name = "InitializeRadar",
     .starting = "Initializing radar object.",
     .calls = {{"Radar object initialization failed!",
                [](GameObjects& o) {
                    return o.radar.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.radarObjectImage,
                                              o.assets.radarIslandImages.data(), &o.assets.radarRunwayImage, &o.assets.radarBossImage,
                                              &o.assets.radarTimeSifterImage, &o.textRenderer, &o.world.islands,
                                              &o.world.enemyFormations, &o.world.landInstallations, &o.world.seaInstallations,
                                              &o.world.goodies, &o.world.boats, &o.world.helicopters, &o.world.blimps, &o.world.boss, &o.world.tanker,
                                              &o.world.runway, &o.world.timeSifter);
                }}},
     .success = "Radar object initialization successful."},
    // 27
    {.name = "InitializeAirMines",
     .starting = "Initializing air mine list object.",
     .calls = {{"Air mine list object initialization failed!",
                [](GameObjects& o) {
                    return o.world.airMines.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.airMineImages.data(),
                                                 &o.assets.airMineGlowImage, &o.world.airParticles, &o.world.collisions);
                }},
               {"Couldn't start all air mines!", [](GameObjects& o) { return o.world.airMines.StartAirMines(); }}},
     .success = "Air mine list object initialization successful."},
    // 28
    {.name = "InitializeBarCharts", .member = &CGlobals::InitializeBarCharts},
    // 29
    {.name = "InitializeBoss",
     .starting = "Initializing boss object.",
     .calls = {{"Boss object initialization failed!",
                [](GameObjects& o) {
                    return o.world.boss.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.bossImage,
                                             &o.assets.bossLiveWeaponImage, &o.assets.bossDeadWeaponImage, &o.world.bossBullets,
                                             &o.world.enemyMissiles, &o.world.airExplosions,
                                             &o.world.debris, &o.world.airParticles, &o.world.airAuras, &o.world.collisions,
                                             &o.world.bossProjectiles, &o.world.messages,
                                             static_cast<std::uint16_t>(o.mainSoundList), &o.mainSounds);
                }}},
     .success = "Boss object initialization successful."},
    // 30
    {.name = "InitializeTimeSifter",
     .starting = "Initializing time sifter object.",
     .calls = {{"Time sifter object initialization failed!",
                [](GameObjects& o) {
                    return o.world.timeSifter.Initialize(
                        &o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.timeSifterImage,
                        o.assets.timeSifterLiveWeaponImages.data(), o.assets.timeSifterBarrelImages.data(),
                        o.assets.timeSifterDeadWeaponImages.data(), &o.assets.timeSifterCraterImage, &o.world.bossBullets,
                        &o.world.enemyMissiles, &o.world.airExplosions, &o.world.debris,
                        &o.world.airParticles, &o.world.airAuras, &o.world.collisions, &o.world.bossProjectiles, &o.world.messages,
                        static_cast<std::uint16_t>(o.mainSoundList), &o.mainSounds);
                }}},
     .success = "Time sifter object initialization successful."},
    // 31
    {.name = "InitializeHudDisplay",
     .calls = {{"HUD display object initialization failed!",
                [](GameObjects& o) {
                    return o.hudDisplay.Initialize(&o.general, &g_VideoTimer, &o.assets.hudBackgroundImage, &o.assets.jenBaseImage,
                                                   &o.assets.jenNormalImage, &o.assets.jenHappyImage, &o.assets.jenMadImage,
                                                   &o.assets.jenShockedImage, &o.assets.lockOnImage, o.assets.baronNormalImages.data(),
                                                   o.assets.baronMadImages.data(), &o.world.playerMissiles,
                                                   static_cast<std::uint16_t>(o.speechSoundList), &o.speechSounds,
                                                   &o.world.boss, &o.world.timeSifter);
                }}}},
    // 32
    {.name = "InitializeTitleCharacters", .member = &CGlobals::InitializeTitleCharacters},
    // 33
    {.name = "InitializeTextRenderer",
     .starting = "Initializing text renderer.",
     .calls = {{"Text renderer object initialization failed!",
                [](GameObjects& o) {
                    return o.textRenderer.Initialize(&o.world.playerShip, o.assets.fontSpecialImages.data(),
                                                     o.assets.fontAlphaImages.data(), GlyphAdvanceTables.data());
                }}},
     .success = "Text renderer initialization successful."},
    // 34
    {.name = "InitializeFlyingItems", .member = &CGlobals::InitializeFlyingItems},
    // 35: what the level starts without, once the formations, helicopters,
    // blimps and the boss are set up: no pilot coming down, no ram
    // remembered, no ricochet message shown yet on this level's clock.
    {.name = "ResetCombatMemory",
     .calls = {{"Combat memory reset failed!",
                [](GameObjects& o) {
                    // A pilot still coming down when the last level or game
                    // ended does not fall into this one.
                    o.world.parachute.Stop();
                    o.world.combatMemory.ResetForLevel();
                    o.world.combatMemory.NoteLevelStatistics(o.general.GetStatistics(), o.general.GetBonusGoodies());
                    return true;
                }}}},
};
const int CGlobals::kObjectStepCount = static_cast<int>(sizeof kObjectSteps / sizeof kObjectSteps[0]);

CGlobals::CGlobals(GameObjects& gameObjects) : objects(gameObjects) {}

bool CGlobals::Init()
{
    ZX_TRACE("CGlobals::Init");
    ZX_LOG("Initalising All Game Objects");

    StartQuickTime();
    ReportProgress();

    if (!InitializeScores()) {
        ZX_LOG("Scores Could Not Be Initalised");
        return false;
    }
    WorldGeometry::SetViewHalfSize(240.0, 240.0);

    // The shared seed drives the whole first world; the instance seed only decoration.
    SeedGenerators(static_cast<std::int32_t>(std::time(nullptr)));
    ReportProgress();

    objects.general.SetScore(0);
    objects.general.SetLevel(0);
    objects.general.SetDifficulty(1);

    if (!InitSounds()) {
        ZX_LOG("Failed To Load Sounds");
        return false;
    }
    ReportProgress();

    if (!AllocateListObjects()) {
        ZX_LOG("Failed To Allocate Lists");
        return false;
    }
    ReportProgress();

    if (!InitializePlayerShip()) {
        ZX_LOG("Failed To Load Objects");
        return false;
    }
    ReportProgress();

    if (!InitializeObjects()) {
        ZX_LOG("Failed To Allocate Objects");
        return false;
    }
    // The player's weapons for the first game.
    objects.world.playerBullets.SetPowerLevel(0);
    objects.world.playerBombs.SetLevelAllowance();
    objects.world.playerMissiles.ResetAmmo();
    ReportProgress();

    if (!graphicsLoader.LoadConstantGraphics()) {
        ZX_LOG("Failed To Constant Graphics");
        return false;
    }
    ReportProgress();

    if (!InitializeNewLevel()) {
        ZX_LOG("Failed To Level Graphics");
        return false;
    }
    ReportProgress();

    LoadPreferences();
    objects.music.StartPlayingSong(0);
    ReportProgress();

    ZX_LOG("Success");
    return true;
}

void CGlobals::Release()
{
    ZX_TRACE("CGlobals::Release");
    objects.mainSounds.ReleaseAll();
    objects.speechSounds.ReleaseAll();
    objects.aircraftDrone.Release();
    objects.playerDrone.Release();
    objects.music.ShutDown();
    StopQuickTime();
}

bool CGlobals::StartQuickTime()
{
    ZX_TRACE("CGlobals::StartQuickTime");
    quickTimeRunning = true;
    return true;
}

void CGlobals::StopQuickTime()
{
    ZX_TRACE("CGlobals::StopQuickTime");
    quickTimeRunning = false;
}

bool CGlobals::InitializeScores()
{
    ZX_TRACE("CGlobals::InitializeScores");
    ZX_LOG("Initializing score files.");
    for (int i = 0; i < 5; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "zephyrix/scr%d.dat", i + 1);
        objects.scoreFiles[static_cast<std::size_t>(objects.general.GetScoreFileIndex(i))].SetPath(i, path);
    }
    for (auto& table : objects.scoreFiles) {
        if (table.Load() != 0) {
            ZX_LOG("Score file initialization failed!");
            return false;
        }
    }
    ZX_LOG("Score file initialization successful.");
    return true;
}

void CGlobals::SeedGenerators(std::int32_t now)
{
    // One reading of the clock for both: the instance seed is always the
    // shared one + 1.
    Random::SetSharedSeed(now);
    g_Random.SetSeed(now + 1);
}

bool CGlobals::SaveAtExit()
{
    ZX_TRACE("CGlobals::SaveAtExit");
    std::string failed;
    if (!objects.savedGames.Save())
        failed = "the saved games";
    bool scoresWritten = true;
    for (auto& table : objects.scoreFiles)
        if (table.Write() != 0)
            scoresWritten = false;
    if (!scoresWritten)
        failed += failed.empty() ? "the high scores" : " and the high scores";
    if (failed.empty())
        return true;
    ReportWriteFailure(failed.c_str());
    return false;
}

bool CGlobals::WriteSavedGames()
{
    if (objects.savedGames.Save())
        return true;
    ReportWriteFailure("the saved games");
    return false;
}

void CGlobals::ReportWriteFailure(const char* what)
{
    ZX_LOGF("Could not write %s.", what);
    // The player hears of each kind of file once a run, not at every attempt.
    if (!m_reportedWriteFailures.insert(what).second)
        return;
    std::string text = std::string("The game could not save ") + what +
                       "; what was saved before is kept.";
    ReportError(ErrorBoxWarning, text.c_str());
}

bool CGlobals::InitSounds()
{
    ZX_TRACE("CGlobals::InitSounds");
    GameObjects& o = objects;
    o.mainSoundList = static_cast<std::int16_t>(o.mainSounds.NewSoundList(39, 1000, &o.world.playerShip));
    if (o.mainSoundList == -1) {
        ZX_LOG("Main sound effects list initialization failed!");
        return false;
    }
    o.speechSoundList = static_cast<std::int16_t>(o.speechSounds.NewCategorizedSoundList(
        180, 2000, 22, SpeechCategorySizes.data(), &o.world.playerShip));
    if (o.speechSoundList == -1) {
        ZX_LOG("Speech effects list initialization failed!");
        return false;
    }
    // The enemy drone is heard from the formations, helicopters, blimps, air
    // mines and the boss.
    if (!o.aircraftDrone.Initialize(&o.world.playerShip, &g_VideoTimer, &o.world.enemyFormations, &o.world.helicopters, &o.world.blimps,
                                    &o.world.airMines, &o.world.boss,
                                    &o.world.messages, 3000, 15)) {
        ZX_LOG("Aircraft audio drone object initialization failed!");
        return false;
    }
    if (!o.playerDrone.Initialize(&o.world.playerShip, &g_VideoTimer, 3004, 1)) {
        ZX_LOG("Player audio drone object initialization failed!");
        return false;
    }
    if (!o.music.Initialize(&o.general, &g_VideoTimer)) {
        ZX_LOG("Music system object initialization failed!");
        return false;
    }
    m_soundsInitialized = true;
    ZX_LOG("Sounds initialized successfully.");
    return true;
}

bool CGlobals::AllocateListObjects()
{
    ZX_TRACE("CGlobals::AllocateListObjects");
    ZX_LOG("Allocating object lists.");
    for (const AllocationStep& step : kAllocationSteps) {
        g_LogFile.LogFormatted(ZX_SOURCE, __LINE__, "Allocating objects for %s.", step.noun);
        const bool allocated = step.allocate ? step.allocate(objects)
                                             : !m_menuObjects || (m_menuObjects->*step.allocateMenuList)();
        if (!allocated) {
            ZX_LOG(step.failure);
            return false;
        }
    }
    ZX_LOG("Allocation successful for all objects.");
    return true;
}

bool CGlobals::InitializePlayerShip()
{
    ZX_TRACE("CGlobals::InitializePlayerShip");
    GameObjects& o = objects;
    ZX_LOG("Initializing player ship object.");
    if (!o.world.playerShip.Initialize(&o.general, &g_VideoTimer, o.assets.shipImages.data(), &o.assets.sphereImage, &o.world.collisions,
                                 &g_Window)) {
        ZX_LOG("Player ship object initialization failed!");
        return false;
    }
    ZX_LOG("Initializing player parachute object.");
    if (!o.world.parachute.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.parachuteImage, &o.world.splashes,
                                &o.world.groundParticles, &o.world.sparks, static_cast<std::uint16_t>(o.mainSoundList),
                                &o.mainSounds)) {
        ZX_LOG("Player parachute object initialization failed!");
        return false;
    }
    ZX_LOG("Player ship object initialization successful.");
    return true;
}

// The enemy drones' volume setting, 0..10: the drones of the program's
// objects take it (the preferences and the volume screen set it).
void CGlobals::SetEnemyDroneLevel(int level)
{
    const int kept = level < 0 ? 0 : (level > 10 ? 10 : level);
    objects.aircraftDrone.SetVolumeLevel(static_cast<std::uint16_t>(kept));
}

int CGlobals::GetEnemyDroneLevel() const
{
    return objects.aircraftDrone.GetVolumeLevel();
}

VolumeTargets CGlobals::GetVolumeTargets()
{
    GameObjects& o = objects;
    VolumeTargets targets;
    targets.mainSounds = &o.mainSounds;
    targets.mainList = o.mainSoundList;
    targets.speechSounds = &o.speechSounds;
    targets.speechList = o.speechSoundList;
    targets.playerDrone = &o.playerDrone;
    targets.music = &o.music;
    // The enemy drones live above the preferences: the level comes back as
    // a plain value and goes to the drones.
    targets.setEnemyDroneLevel = [this](int level) { SetEnemyDroneLevel(level); };
    return targets;
}

void CGlobals::LoadPreferences()
{
    SavedGames& savedGames = objects.savedGames;
    Preferences::LoadPreferences(&objects.general, GetVolumeTargets(),
                                 [&savedGames] { return savedGames.Initialze("zephyrix/save.dat"); });
}

bool CGlobals::InitializeObjects()
{
    ZX_TRACE("CGlobals::InitializeObjects");
    ZX_LOG("Initializing all objects.");
    for (const ObjectStep& step : kObjectSteps) {
        if (!RunStep(step))
            return false;
    }
    ZX_LOG("Object initialization successful.");
    return true;
}

bool CGlobals::RunObjectStep(std::string_view name)
{
    for (const ObjectStep& step : kObjectSteps)
        if (name == step.name)
            return RunStep(step);
    return false;
}

bool CGlobals::RunStep(const ObjectStep& step)
{
    if (step.member)
        return (this->*step.member)();
    const std::string traced = std::string("CGlobals::") + step.name;
    ZX_TRACE(traced.c_str());
    if (step.starting)
        ZX_LOG(step.starting);
    for (const ObjectStep::Call& call : step.calls) {
        if (call.run && !call.run(objects)) {
            ZX_LOG(call.failure);
            return false;
        }
    }
    if (step.success)
        ZX_LOG(step.success);
    return true;
}

bool CGlobals::InitializeNewLevel()
{
    ZX_TRACE("CGlobals::InitializeNewLevel");
    ZX_LOG("Loading level-dependent sprite graphics.");
    if (!graphicsLoader.LoadLevelGraphics()) {
        ZX_LOG("Loading level graphics failed!");
        return false;
    }
    ZX_LOG("Initializing ship object for new level.");
    objects.world.playerShip.ResetForLevel();
    // The level's world is built on the level's own clock, from 0, as its
    // replay builds it: an object that times itself from its start (a mine's
    // first turn) must not inherit the time the last level or menu ran.
    g_VideoTimer.Init(g_VideoTimer.GetMode());
    ZX_LOG("Initializing objects.");
    if (!InitializeObjects()) {
        ZX_LOG("Object initialization failed!");
        return false;
    }
    ZX_LOG("New level initialized successfully.");
    return true;
}

bool CGlobals::InitializeNewGame()
{
    // Traced under the level set-up's name, as it always has been.
    ZX_TRACE("InitializeNewLevel");
    GameObjects& o = objects;
    const bool restoring = o.general.IsRestoring();
    // The player's weapons, fresh or from the saved game, before the game
    // state starts: the power level's floor and the bomb allowance follow
    // the level held now.
    if (restoring) {
        o.world.playerBullets.SetPowerLevel(static_cast<std::int16_t>(o.general.GetRestoreRecord().gunPowerLevel));
        // A count beyond 16 bits is refused as it stands, not wrapped into range.
        const std::int32_t bombs = o.general.GetRestoreRecord().bombs;
        o.world.playerBombs.RestoreAllowance(static_cast<std::int16_t>(bombs >= 0 && bombs <= 32767 ? bombs : -1));
        o.world.playerMissiles.RestoreMissiles(o.general.GetRestoreRecord().missiles);
    } else {
        o.world.playerBullets.SetPowerLevel(0);
        o.world.playerBombs.SetLevelAllowance();
        o.world.playerMissiles.ResetAmmo();
    }
    // Every game-state time is on the real clock: the game clock restarts
    // at each level.
    o.general.StartGame(VideoTimer::GetTime());
    InitializePlayerShip();
    if (restoring)
        o.world.playerShip.RestoreShields(o.general.GetRestoreRecord().shields);
    o.general.ClearRestoreFlag();
    ZX_LOG("New game initialized successfully.");
    return true;
}

bool CGlobals::Initializegeneral()
{
    ZX_TRACE("CGlobals::Initializegeneral");
    ZX_LOG("Initializing general object.");
    // The level's targets: formation aircraft, helicopters and blimps, the
    // armed boats and every installation placed this level, and the boss.
    GameObjects& o = objects;
    const int targets = o.world.enemyFormations.GetTotalAircraft() + o.world.helicopters.GetNumberStarted() +
                        o.world.blimps.GetNumberStarted() + o.world.boats.GetBoatsRemaining() +
                        o.world.landInstallations.GetNumberObjects() + o.world.seaInstallations.GetNumberObjects() + 1;
    // The level runs on the game clock, which starts again from 0 with the
    // level: a pause stops it and a replay keeps the same time as its
    // recording.
    objects.general.Initialize(targets, g_VideoTimer.GetCurrentTime());
    ZX_LOG("general object initialization successful.");
    return true;
}

bool CGlobals::InitializeBarCharts()
{
    ZX_TRACE("CGlobals::InitializeBarCharts");
    GameObjects& o = objects;
    auto build = [&o](BarChart& chart, SpriteImage& image, const PanelRect& box, double value, double maximum) {
        return chart.Initialize(&o.general, &image, value, 0.0, maximum, box.x0, box.y0, box.x1 - box.x0,
                                box.y1 - box.y0);
    };
    // Each chart's value pair is read just before it is built.
    if (!build(o.shieldsChart, o.assets.shieldsChartImage, PanelRects[0], o.world.playerShip.GetShields(),
               o.world.playerShip.GetMaxShields())) {
        ZX_LOG("Shields bar chart initialization failed!");
        return false;
    }
    const double fuel = o.world.playerShip.GetFuel();
    if (!build(o.fuelChart, o.assets.fuelChartImage, PanelRects[1], fuel, fuel)) {
        ZX_LOG("Fuel bar chart initialization failed!");
        return false;
    }
    const double timeLimit = o.general.GetLevelTimeLimit();
    if (!build(o.timeChart, o.assets.timeChartImage, PanelRects[2], timeLimit, timeLimit)) {
        ZX_LOG("Time bar chart initialization failed!");
        return false;
    }
    return true;
}

bool CGlobals::InitializeTitleCharacters()
{
    ZX_TRACE("CGlobals::InitializeTitleCharacters");
    return !m_menuObjects || m_menuObjects->InitializeTitleCharacters();
}

bool CGlobals::InitializeFlyingItems()
{
    ZX_TRACE("CGlobals::InitializeFlyingItems");
    return !m_menuObjects || m_menuObjects->InitializeFlyingItems();
}

bool CGlobals::InitializeBombs()
{
    ZX_TRACE("CGlobals::InitializeBombs");
    GameObjects& o = objects;
    ZX_LOG("Initializing bomb list object.");
    if (!o.world.playerBombs.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.bombImage, &o.assets.bombImpactImage,
                                  &o.assets.bombCrosshairImage, &o.world.groundExplosions, &o.world.splashes, &o.world.groundParticles,
                                  &o.world.collisions)) {
        ZX_LOG("Bomb list object initialization failed!");
        return false;
    }
    ZX_LOG("Bomb list object initialization successful.");
    return true;
}

bool CGlobals::InitializeMissiles()
{
    ZX_TRACE("CGlobals::InitializeMissiles");
    GameObjects& o = objects;
    ZX_LOG("Initializing missile list object.");
    // The enemy lists the missiles home on.
    o.world.missileTargets.AttachFormations(&o.world.enemyFormations);
    o.world.missileTargets.AttachObjects(&o.world.blimps, &o.world.helicopters, &o.world.airMines, &o.world.boss);
    if (!o.world.playerMissiles.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.missileImages.data(),
                                     &o.assets.missileTargetImage, &o.world.missileTargets, &o.world.splashes, &o.world.groundParticles,
                                     &o.textRenderer, &o.world.collisions)) {
        ZX_LOG("Missile list object initialization failed!");
        return false;
    }
    ZX_LOG("Missile list object initialization successful.");
    return true;
}

bool CGlobals::InitializeGoodies()
{
    ZX_TRACE("CGlobals::InitializeGoodies");
    GameObjects& o = objects;
    ZX_LOG("Initializing goody list object.");
    if (!o.world.goodies.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, o.assets.goodyImages.data(), &o.world.debris,
                              &o.world.groundParticles, &o.world.groundAuras, &o.world.playerBullets, &o.world.playerMissiles,
                              &o.world.playerBombs, &o.world.collisions)) {
        ZX_LOG("Goody list object initialization failed!");
        return false;
    }
    if (!o.world.goodies.StartGoodies()) {
        ZX_LOG("Couldn't start all goodies!");
        return false;
    }
    ZX_LOG("Goody list object initialization successful.");
    return true;
}

bool CGlobals::InitializeTanker()
{
    ZX_TRACE("CGlobals::InitializeTanker");
    GameObjects& o = objects;
    ZX_LOG("Initializing tanker object.");
    o.world.tankerSpeech.owner = &o.hudDisplay;
    o.world.tankerSpeech.say = [](void* hud, int type, double delay) {
        return static_cast<HudDisplay*>(hud)->Say(type, delay);
    };
    if (!o.world.tanker.Initialize(&o.general, &o.world.playerShip, &g_VideoTimer, &o.assets.tankerImage, &o.assets.tankerCaptureImage,
                             &o.world.airParticles, &o.world.messages, static_cast<std::uint16_t>(o.mainSoundList),
                             &o.mainSounds, &o.world.tankerSpeech)) {
        ZX_LOG("Tanker object initialization failed!");
        return false;
    }
    ZX_LOG("Tanker object initialization successful.");
    return true;
}
