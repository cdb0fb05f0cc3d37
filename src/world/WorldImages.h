#pragma once
// Every image the world's kinds draw, as the world set-up hands them out. The
// engine's image set holds these among its own; the world's image loader
// (WorldImageLoader) fills them, the constant ones at start-up and the
// per-level ones at each level start, in their places among the engine's own
// images. The numbers are the sprite numbers in the graphics data.
#include "media/SpriteImage.h"

#include <array>

struct WorldImages {
    WorldImages() = default;
    WorldImages(const WorldImages&) = delete;
    WorldImages& operator=(const WorldImages&) = delete;

    // The player aircraft and its parachute.
    std::array<SpriteImage, 4> shipImages;      // 2000-2003
    SpriteImage sphereImage;                    // 2200
    SpriteImage parachuteImage;                 // 2400

    // Scenery.
    std::array<SpriteImage, 16> islandImages;   // 7000 + 16 x island type + index, per level
    SpriteImage burnMarkImage;                  // 7500
    std::array<SpriteImage, 16> cloudImages;    // 8000-8015
    std::array<SpriteImage, 4> waveImages;      // 9000-9003

    // The player's weapons.
    std::array<SpriteImage, 6> bulletImages;      // 3000-3005
    std::array<SpriteImage, 6> bulletDroneImages; // 3100-3105
    std::array<SpriteImage, 3> missileImages;     // 3200-3202
    SpriteImage missileTargetImage;               // 3300
    SpriteImage bombImage;                        // 3400
    SpriteImage bombCrosshairImage;               // 3401
    SpriteImage bombImpactImage;                  // 3402

    // Enemy weapons and aircraft.
    std::array<SpriteImage, 12> enemyBulletImages;  // 4000-4011
    std::array<SpriteImage, 3> enemyMissileImages;  // 4100-4102
    std::array<SpriteImage, 5> enemyAircraftImages; // 20000 + 5 x level + index, per level

    // Explosions, debris, splashes.
    std::array<SpriteImage, 2> largeExplosionImages;  // 5000-5001
    std::array<SpriteImage, 2> mediumExplosionImages; // 5002-5003
    std::array<SpriteImage, 2> smallExplosionImages;  // 5004-5005
    std::array<SpriteImage, 36> debrisImages;         // 10000-10035
    SpriteImage splashImage;                          // 12000

    // Installations, goodies, sparks.
    std::array<SpriteImage, 4> landLiveBaseImages; // 13000-13003
    std::array<SpriteImage, 4> landLiveTopImages;  // 13004-13007
    std::array<SpriteImage, 4> landDeadBaseImages; // 13008-13011
    std::array<SpriteImage, 4> seaLiveBaseImages;  // 13500-13503
    std::array<SpriteImage, 4> seaLiveTopImages;   // 13504-13507
    SpriteImage seaWavesImage;                     // 13508
    std::array<SpriteImage, 15> goodyImages;       // 15000-15014
    std::array<SpriteImage, 13> sparkImages;       // 16000-16012

    // Boats, helicopters, blimps.
    std::array<SpriteImage, 4> boatImages;      // 18000-18003
    std::array<SpriteImage, 4> heliBodyImages;  // 21000-21003
    std::array<SpriteImage, 4> heliRotorImages; // 21004-21007
    std::array<SpriteImage, 2> blimpImages;     // 22000-22001

    // Particles, one image each.
    SpriteImage wakeParticleImage;        // 19003
    SpriteImage fireParticleImage;        // 19000
    SpriteImage afterburnerParticleImage; // 19001
    SpriteImage smokeParticleImage;       // 19002
    SpriteImage explosionParticleImage;   // 19004
    SpriteImage splashParticleImage;      // 19005
    SpriteImage cloudParticleImage;       // 19006
    SpriteImage greenGlowParticleImage;   // 19007
    SpriteImage magentaGlowParticleImage; // 19008
    SpriteImage exhaustParticleImage;     // 19009
    SpriteImage enemySmogParticleImage;   // 19010

    // Auras.
    std::array<SpriteImage, 4> expandingAuraImages;  // 19200-19203
    std::array<SpriteImage, 4> collapsingAuraImages; // 19400-19403

    // Runway, tanker, air mines.
    SpriteImage runwayImage;                 // 6000
    SpriteImage tankerImage;                 // 25000 or 25001, per level
    SpriteImage tankerCaptureImage;          // 25002, per level
    std::array<SpriteImage, 3> airMineImages; // 11000-11002
    SpriteImage airMineGlowImage;            // 11003

    // The boss.
    SpriteImage bossImage;                          // 23000 + boss type, per level
    SpriteImage bossLiveWeaponImage;                // 23400 + boss type, per level
    SpriteImage bossDeadWeaponImage;                // 23600 + boss type, per level
    std::array<SpriteImage, 11> enemyProjectileImages; // 24000-24010

    // The time sifter.
    SpriteImage timeSifterImage;                          // 6200
    std::array<SpriteImage, 2> timeSifterLiveWeaponImages; // 6400-6401
    std::array<SpriteImage, 2> timeSifterBarrelImages;     // 6600-6601
    std::array<SpriteImage, 2> timeSifterDeadWeaponImages; // 6800-6801
    SpriteImage timeSifterCraterImage;                    // 6900

    // The bullet list's weapon display: the disc under its sprite.
    SpriteImage blankingCircleImage; // 26007
};
