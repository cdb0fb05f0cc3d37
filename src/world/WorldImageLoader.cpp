/*
 * Fills the world's image set from numbered graphics by means of two tables of steps. The constant
 * steps use fixed numbers, while the level steps work out some of theirs from the game's level or
 * from random draws. Each step is a lambda without captures that is handed the loader and reaches
 * the renderer, the images and the game's state through it. LoadConstantImages and LoadLevelImages
 * run their table from top to bottom and stop at the first step that returns false; nothing loaded
 * before that point is undone here.
 */
#include "world/WorldImageLoader.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "media/SpriteLoading.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/WorldImages.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

using SpriteLoading::FilePixels;
using SpriteLoading::LoadGroup;
using SpriteLoading::LoadOne;
using SpriteLoading::LoadRun;

// Once its texture is made, a sheet's file pixels are given back, unless the
// game reads them later: the islands (the radar's islands; then, once the
// engine has made those, only their alpha, for the land under a point and
// the installation sites), the dead installation bases (the sites: their
// alpha only), and the runway, time sifter and boss (their radar images,
// made at each level; the boss's go once its radar image is made, the
// runway's and time sifter's are held in memory, not in their files'
// mappings, from the start-up on).

const WorldImageLoader::Step WorldImageLoader::kConstantSteps[] = {
    {"LoadPlayerShipGraphics", "Loading of player ship graphics failed!",
     [](WorldImageLoader& w) {
         // The reference only shortens the lines below: the images belong to the world's image set
         // and are filled in place, so nothing has to be copied back afterwards.
         WorldImages& a = w.m_images;
         // The three loads are joined with &&, so they run from left to right and a failure skips
         // the rest: if a ship image fails, neither the sphere nor the parachute is tried. The
         // other steps that join their loads this way behave the same.
         return LoadRun(w.m_renderer, a.shipImages, 2000, "Loading player ship %d.", "Loading of ship image %d failed!", true) &&
                LoadOne(w.m_renderer, a.sphereImage, 2200, "Loading player ship invincibility sphere.",
                        "Loading of ship's invincibility sphere failed!") &&
                LoadOne(w.m_renderer, a.parachuteImage, 2400, "Loading player's parachute image.",
                        "Loading of player's parachute image failed!");
     }},
    {"LoadCloudGraphics", "Loading of cloud graphics failed!",
     [](WorldImageLoader& w) {
         // LoadRun takes the whole image array and the first number. Its progress text has a place
         // for the index, which the single loads with LoadOne do not need.
         return LoadRun(w.m_renderer, w.m_images.cloudImages, 8000, "Loading cloud graphic %d.",
                        "Loading of cloud graphics failed!");
     }},
    {"LoadWavesGraphics", "Loading of waves graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.waveImages, 9000, "Loading wave graphic %d.", "Loading of wave graphic failed!");
     }},
    {"LoadSplashGraphics", "Loading of splash graphics failed!",
     [](WorldImageLoader& w) {
         return LoadOne(w.m_renderer, w.m_images.splashImage, 12000, "Loading splash graphic.",
                        "Loading of splash graphic failed!");
     }},
    {"LoadDebrisGraphics", "Loading of debris graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.debrisImages, 10000, "Loading debris graphic %d.",
                        "Loading of debris graphic failed!");
     }},
    {"LoadExplosionGraphics", "Loading of explosion graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // Each size has two pictures and each pass loads one of every size: the first takes 5000,
         // 5002 and 5004, the second 5001, 5003 and 5005. The second number of each size must
         // therefore stay next to its first.
         for (int i = 0; i < 2; ++i) {
             // The line with the index is logged here, since LoadOne is given no index to put into
             // a text; it gets null in place of a progress text so that the line is not doubled.
             ZX_LOGF("Loading large explosion graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.largeExplosionImages[i], 5000 + i, nullptr, "Loading of large explosion graphic failed!"))
                 return false;
             ZX_LOGF("Loading medium explosion graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.mediumExplosionImages[i], 5002 + i, nullptr,
                          "Loading of medium explosion graphic failed!"))
                 return false;
             ZX_LOGF("Loading small explosion graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.smallExplosionImages[i], 5004 + i, nullptr, "Loading of small explosion graphic failed!"))
                 return false;
         }
         // Reached only when all six pictures have loaded, since each failure above returns at
         // once.
         return true;
     }},
    {"LoadEnemyBulletGraphics", "Loading of enemy bullet graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // The bullets and the projectiles are two separate arrays with number ranges far apart,
         // 4000 and 24000, so each needs a run of its own. The projectiles are tried only after
         // every bullet has loaded.
         return LoadRun(w.m_renderer, a.enemyBulletImages, 4000, "Loading enemy bullet graphic %d.",
                        "Loading of enemy bullet graphic failed!") &&
                LoadRun(w.m_renderer, a.enemyProjectileImages, 24000, "Loading enemy projectile graphic %d.",
                        "Loading of enemy projectile graphics failed!");
     }},
    {"LoadEnemyMissileGraphics", "Loading of enemy missile graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.enemyMissileImages, 4100, "Loading enemy missile graphic %d.",
                        "Loading of enemy missile graphic failed!");
     }},
    {"LoadBulletGraphics", "Loading of bullet graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // The drones' bullets start at 3100 and the missiles of the next step at 3200, which
         // bounds how far each of these arrays can grow before its numbers meet the next range.
         return LoadRun(w.m_renderer, a.bulletImages, 3000, "Loading bullet graphic %d.", "Loading of bullet graphic failed!") &&
                LoadRun(w.m_renderer, a.bulletDroneImages, 3100, "Loading bullet drone graphic %d.",
                        "Loading of bullet drone graphic failed!");
     }},
    {"LoadMissileGraphics", "Loading of missile graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // The targeting indicator is a single picture outside the missiles' run, at 3300, so
         // adding a missile image does not shift its number.
         return LoadRun(w.m_renderer, a.missileImages, 3200, "Loading missile graphic %d.", "Loading of missile graphic failed!") &&
                LoadOne(w.m_renderer, a.missileTargetImage, 3300, "Loading missile targeting indicator graphic.",
                        "Loading of targeting indicator graphic failed!");
     }},
    {"LoadBombGraphics", "Loading of bomb graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // Three pictures with neighbouring numbers but separate loads, because each goes to its
         // own image and has its own failure text. A log thus shows which of the three was
         // missing.
         return LoadOne(w.m_renderer, a.bombImage, 3400, "Loading bomb graphic.", "Loading of bomb graphic failed!") &&
                LoadOne(w.m_renderer, a.bombCrosshairImage, 3401, "Loading bomb crosshair graphic.",
                        "Loading of bomb crosshair graphic failed!") &&
                LoadOne(w.m_renderer, a.bombImpactImage, 3402, "Loading bomb impact graphic.",
                        "Loading of bomb impact graphic failed!");
     }},
    {"LoadLandInstallationGraphics", "Loading of land installation graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // One pass loads the three pictures of one installation type, so index i means the same
         // type in all three arrays. For i = 2 the numbers are 13002, 13006 and 13010. The groups
         // lie 4 apart, so a fifth type would run into the next group unless the bases are moved
         // too.
         for (int i = 0; i < 4; ++i) {
             ZX_LOGF("Loading land installation live base graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.landLiveBaseImages[i], 13000 + i, nullptr,
                          "Loading of land installation live base graphic failed!"))
                 return false;
             ZX_LOGF("Loading land installation live top graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.landLiveTopImages[i], 13004 + i, nullptr,
                          "Loading of land installation live top graphic failed!"))
                 return false;
             ZX_LOGF("Loading land installation dead base graphic %d.", i);
             // These are the only pictures of the step that ask for AlphaOnly. The live bases and
             // tops leave the argument out and so take LoadOne's default.
             if (!LoadOne(w.m_renderer, a.landDeadBaseImages[i], 13008 + i, nullptr,
                          "Loading of land installation dead base graphic failed!", FilePixels::AlphaOnly))
                 return false;
         }
         return true;
     }},
    // The sea installations: their trace and progress lines name the land
    // installations.
    {"LoadLandInstallationGraphics", "Loading of sea installation graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // The sea types are numbered like the land ones, 500 higher: i = 3 takes 13503 for the
         // base and 13507 for the top. There is no dead base in this loop, so 13508 is free for
         // the waves below.
         for (int i = 0; i < 4; ++i) {
             ZX_LOGF("Loading land installation live base graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.seaLiveBaseImages[i], 13500 + i, nullptr,
                          "Loading of sea installation live base graphic failed!"))
                 return false;
             ZX_LOGF("Loading land installation live top graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.seaLiveTopImages[i], 13504 + i, nullptr,
                          "Loading of sea installation live top graphic failed!"))
                 return false;
         }
         // One waves picture is loaded after the loop, not one for each type, so it comes last and
         // only when all eight bases and tops are there.
         return LoadOne(w.m_renderer, a.seaWavesImage, 13508, "Loading sea installation waves graphic.",
                        "Loading of sea installation waves graphic failed!");
     }},
    {"LoadGoodyGraphics", "Loading of goody graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.goodyImages, 15000, "Loading goody graphic %d.",
                        "Loading of goody graphic failed!");
     }},
    {"LoadSparkGraphics", "Loading of spark graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.sparkImages, 16000, "Loading spark graphic %d.",
                        "Loading of spark graphic failed!");
     }},
    {"LoadParticleGraphics", "Loading of particle graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // A local row type, because the particle images are separate members with names of their
         // own and not an array that LoadRun could fill. The row ties each image to its number and
         // its two texts.
         struct Row {
             SpriteImage* image;
             int number;
             const char* progress;
             const char* failure;
         };
         // The table is built on each call, since it holds pointers into this loader's image set.
         // The numbers run from 19000 to 19010 without a gap, but each is written out, so the
         // order of the rows can change without changing which picture an image gets.
         const Row rows[] = {
             {&a.fireParticleImage, 19000, "Loading fire particle graphic %d.", "Loading of fire particle graphic failed!"},
             {&a.afterburnerParticleImage, 19001, "Loading afterburner particle graphic %d.",
              "Loading of afterburner particle graphic failed!"},
             {&a.smokeParticleImage, 19002, "Loading smoke particle graphic %d.", "Loading of smoke particle graphic failed!"},
             {&a.wakeParticleImage, 19003, "Loading wake particle graphic %d.", "Loading of wake particle graphic failed!"},
             {&a.explosionParticleImage, 19004, "Loading explosion particle graphic %d.",
              "Loading of explosion particle graphic failed!"},
             {&a.splashParticleImage, 19005, "Loading splash particle graphic %d.",
              "Loading of splash particle graphic failed!"},
             {&a.cloudParticleImage, 19006, "Loading cloud particle graphic %d.", "Loading of cloud particle graphic failed!"},
             {&a.greenGlowParticleImage, 19007, "Loading glo green particle graphic %d.",
              "Loading of glo green particle graphic failed!"},
             {&a.magentaGlowParticleImage, 19008, "Loading glo magenta particle graphic %d.",
              "Loading of glo magenta particle graphic failed!"},
             {&a.exhaustParticleImage, 19009, "Loading exhaust particle graphic %d.",
              "Loading of exhaust particle graphic failed!"},
             {&a.enemySmogParticleImage, 19010, "Loading enemy smog particle graphic %d.",
              "Loading of enemy smog particle graphic failed!"},
         };
         for (const Row& row : rows) {
             // Every kind has a single picture, so the index in the text is always 0, as in
             // "Loading fire particle graphic 0." The text comes from the row and is used as a
             // format, so a new row's progress text must hold exactly one %d.
             ZX_LOGF(row.progress, 0);
             if (!LoadOne(w.m_renderer, *row.image, row.number, nullptr, row.failure))
                 return false;
         }
         return true;
     }},
    {"LoadAuraGraphics", "Loading of aura graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // The expanding and the collapsing auras are separate runs at 19200 and 19400, clear of
         // the particles' numbers, which end at 19010.
         return LoadRun(w.m_renderer, a.expandingAuraImages, 19200, "Loading expanding aura graphic %d.",
                        "Loading of expanding aura graphic failed!") &&
                LoadRun(w.m_renderer, a.collapsingAuraImages, 19400, "Loading collapsing aura graphic %d.",
                        "Loading of collapsing aura graphic failed!");
     }},
    {"LoadBlimpGraphics", "Loading of blimp graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.blimpImages, 22000, "Loading blimp graphic %d.",
                        "Loading of blimp graphic failed!");
     }},
    {"LoadAirMineGraphics", "Loading of air mine graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // The glow's number, 11003, follows the run that starts at 11000, so the mines have room
         // for three pictures before the numbers would meet.
         return LoadRun(w.m_renderer, a.airMineImages, 11000, "Loading air mine graphic %d.",
                        "Loading of air mine graphic failed!") &&
                LoadOne(w.m_renderer, a.airMineGlowImage, 11003, "Loading air mine glow graphic.",
                        "Loading of air mine glo graphic failed!");
     }},
    {"LoadHelicopterGraphics", "Loading of helicopter graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // Body and rotor are loaded in pairs under the same index: i = 1 takes 21001 for the body
         // and 21005 for the rotor. Loading them in step means that a failure at one index leaves
         // the later pairs untried.
         for (int i = 0; i < 4; ++i) {
             ZX_LOGF("Loading helicopter body graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.heliBodyImages[i], 21000 + i, nullptr, "Loading of helicopter body graphics failed!"))
                 return false;
             ZX_LOGF("Loading helicopter rotor graphic %d.", i);
             if (!LoadOne(w.m_renderer, a.heliRotorImages[i], 21004 + i, nullptr,
                          "Loading of helicopter rotor graphics failed!"))
                 return false;
         }
         return true;
     }},
    {"LoadBoatGraphics", "Loading of boat graphics failed!",
     [](WorldImageLoader& w) {
         return LoadRun(w.m_renderer, w.m_images.boatImages, 18000, "Loading boat graphic %d.", "Loading of boat graphic failed!");
     }},
    {"LoadRunwayGraphics", "Loading of runway graphics failed!",
     [](WorldImageLoader& w) {
         // This is a constant step, yet the runway's pixels are read again for each level's radar
         // image. It asks for KeepCopy for that reason; without the pixels the later levels would
         // have nothing to build that image from.
         return LoadOne(w.m_renderer, w.m_images.runwayImage, 6000, nullptr, "Loading of runway graphic failed!",
                        FilePixels::KeepCopy);
     }},
    {"LoadTimeSifterGraphics", "Loading of time sifter graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // Only the sifter's body keeps its file pixels, for the radar image. The weapons, the
         // barrels and the crater pass no such argument. The weapon parts come in three groups,
         // 200 numbers apart, and LoadGroup is given one progress text without an index for each
         // group.
         return LoadOne(w.m_renderer, a.timeSifterImage, 6200, "Loading time sifter graphic.",
                        "Loading of time sifter graphic failed!", FilePixels::KeepCopy) &&
                LoadGroup(w.m_renderer, a.timeSifterLiveWeaponImages, 6400, "Loading time sifter live weapon graphics.",
                          "Loading of time sifter live weapon graphic failed!") &&
                LoadGroup(w.m_renderer, a.timeSifterBarrelImages, 6600, "Loading time sifter weapon barrel graphics.",
                          "Loading of time sifter live weapon graphic failed!") &&
                LoadGroup(w.m_renderer, a.timeSifterDeadWeaponImages, 6800, "Loading time sifter dead weapon graphics.",
                          "Loading of time sifter dead weapon graphic failed!") &&
                LoadOne(w.m_renderer, a.timeSifterCraterImage, 6900, "Loading time sifter bomb impact crater graphics.",
                        "Loading of time sifter bomb impact crater graphic failed!");
     }},
};
// Counted from the table, so it cannot fall out of step with the rows. The blanking circle has no
// row and is not part of this number.
const std::size_t WorldImageLoader::kConstantStepCount = std::size(kConstantSteps);

const WorldImageLoader::Step WorldImageLoader::kLevelSteps[] = {
    {"LoadIslandGraphics", "Loading of island graphics failed!",
     [](WorldImageLoader& w) {
         // The draw comes before any loading, so the random sequence moves on by one even if an
         // island picture then fails to load. This step stands before the tanker's, which draws
         // too: swapping the two would give each the other's value and change a replayed level.
         const std::uint32_t draw = Random::Next();
         // The lowest two bits give a type from 0 to 3. A draw of 14, binary 1110, gives 2. The
         // type is kept in a member, so it outlasts this step.
         w.m_islandType = static_cast<int>(draw & 3u);
         ZX_LOGF("Picked island type %d.", w.m_islandType);
         // Each type has a block of 16 numbers, so type 2 starts at 7032 and type 3 at 7048. The
         // burn mark at 7500 lies beyond all four blocks and is the same for every type.
         return LoadRun(w.m_renderer, w.m_images.islandImages, 7000 + 16 * w.m_islandType, "Loading island graphic %d.",
                        "Loading of island graphic failed!", false, FilePixels::Keep) &&
                LoadOne(w.m_renderer, w.m_images.burnMarkImage, 7500, "Loading island burn mark graphic.",
                        "Loading of burn mark graphics failed!");
     }},
    {"LoadEnemyAircraftGraphics", "Loading of enemy aircraft graphics failed!",
     [](WorldImageLoader& w) {
         const int level = w.m_general.GetLevel();
         // Each level has a block of five numbers: level 0 starts at 20000 and level 3 at 20015.
         return LoadRun(w.m_renderer, w.m_images.enemyAircraftImages, 20000 + 5 * level, "Loading enemy aircraft graphic %d.",
                        "Loading of enemy aircraft graphic failed!");
     }},
    {"LoadBossGraphics", "Loading of boss graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         int level = w.m_general.GetLevel();
         // A level outside the table takes entry 0, so the lookup below stays inside its bounds:
         // both -1 and a level equal to the table's size become 0. The size is cast to int because
         // comparing a negative level with an unsigned size would turn it into a huge number.
         if (level < 0 || level >= static_cast<int>(BossTypeByLevel.size()))
             level = 0;
         // The pictures follow the boss type, not the level, so levels that share a type share
         // their pictures. Type 3 takes 23003 for the body, 23403 for the live weapon and 23603
         // for the dead one.
         const int type = BossTypeByLevel[static_cast<std::size_t>(level)];
         ZX_LOGF("Loading boss graphic for boss type %d.", type);
         if (!LoadOne(w.m_renderer, a.bossImage, 23000 + type, nullptr, "Loading of boss graphic failed!", FilePixels::Keep))
             return false;
         ZX_LOGF("Loading boss live weapon graphic for boss type %d.", type);
         if (!LoadOne(w.m_renderer, a.bossLiveWeaponImage, 23400 + type, nullptr, "Loading of boss live weapon graphic failed!"))
             return false;
         ZX_LOGF("Loading boss dead weapon graphic for boss type %d.", type);
         return LoadOne(w.m_renderer, a.bossDeadWeaponImage, 23600 + type, nullptr,
                        "Loading of boss dead weapon graphic failed!");
     }},
    {"LoadTankerGraphics", "Loading of tanker graphics failed!",
     [](WorldImageLoader& w) {
         WorldImages& a = w.m_images;
         // One shared random bit picks between two tanker pictures: 0 gives 25000 and 1 gives
         // 25001. The capture circle at 25002 does not depend on it.
         const int variant = Random::RandomBitShared();
         return LoadOne(w.m_renderer, a.tankerImage, variant == 0 ? 25000 : 25001, "Loading tanker graphic.",
                        "Loading of tanker graphic failed!") &&
                LoadOne(w.m_renderer, a.tankerCaptureImage, 25002, "Loading tanker capture circle graphic.",
                        "Loading of tanker capture circle graphic failed!");
     }},
};
const std::size_t WorldImageLoader::kLevelStepCount = std::size(kLevelSteps);

bool WorldImageLoader::LoadConstantImages()
{
    // The steps run in table order and the first failure ends the load. The caller learns only
    // that something failed; the texts that say what are handed to the loads inside the steps.
    for (const Step& step : kConstantSteps)
        if (!step.load(*this))
            return false;
    // The blanking circle is loaded after the table and its result becomes the result of the whole
    // load.
    return LoadBlankingCircleGraphics();
}

// The game's level must be set before this is called, because the aircraft and boss steps read it
// to work out their numbers. Each complete run also takes two random draws, the island type and
// then the tanker picture, so an extra call would shift every later draw.
bool WorldImageLoader::LoadLevelImages()
{
    for (const Step& step : kLevelSteps)
        if (!step.load(*this))
            return false;
    return true;
}

// Unlike the table's steps this is a plain method, so code that walks kConstantSteps by itself has
// to call it separately to get the full set.
bool WorldImageLoader::LoadBlankingCircleGraphics()
{
    return LoadOne(m_renderer, m_images.blankingCircleImage, 26007, "Loading blanking circle image for weapon display.",
                   "Loading blanking circle image for weapon display failed!");
}
