#pragma once
// Every long-lived game object in its construction order: the images, the
// object lists, the single world and interface objects, the sound sets and the
// game-side services. C++ member order is the construction order, and the
// members go in reverse order when the holder is destroyed. Constructors only
// reset their object; CGlobals brings them to life.
//
// The program has one holder, inside the start-up object (g_Globals.objects,
// reachable as g_Objects); a test can build a fresh one of its own. The
// window, input, sound device, log and frame timer are the platform's
// (platform/PlatformGlobals.h).
#include "game/General.h"
#include "game/ObjectList.h"
#include "game/LinkedObjectList.h"
#include "game/SavedGames.h"
#include "game/ScoreFile.h"
#include "media/Music.h"
#include "media/PictureImage.h"
#include "media/PlayerDrone.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "hud/BarChart.h"
#include "engine/CombatMemory.h"
#include "hud/HudDisplay.h"
#include "hud/Radar.h"
#include "world/air/AircraftDrone.h"
#include "world/air/AirMineList.h"
#include "world/effects/AuraList.h"
#include "world/air/BlimpList.h"
#include "world/surface/BoatList.h"
#include "world/player/BombList.h"
#include "world/boss/Boss.h"
#include "world/boss/BossProjectileList.h"
#include "world/player/BulletList.h"
#include "world/effects/BurnMarkList.h"
#include "world/scenery/CloudList.h"
#include "world/player/MissileList.h"
#include "world/player/MissileTargets.h"
#include "world/combat/Collisions.h"
#include "world/effects/DebrisList.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ExplosionList.h"
#include "world/air/GoodyList.h"
#include "world/air/HelicopterList.h"
#include "world/scenery/IslandList.h"
#include "world/surface/LandInstallationList.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerParachute.h"
#include "world/player/PlayerShip.h"
#include "world/player/Runway.h"
#include "world/surface/SeaInstallationList.h"
#include "world/effects/SparkList.h"
#include "world/SpeechRequests.h"
#include "world/effects/SplashList.h"
#include "world/player/Tanker.h"
#include "world/boss/TimeSifter.h"
#include "world/scenery/WaveList.h"

#include <array>

struct GameObjects {
    GameObjects() = default;
    GameObjects(const GameObjects&) = delete;
    GameObjects& operator=(const GameObjects&) = delete;

    // The player aircraft and its parachute.
    std::array<SpriteImage, 4> shipImages;      // 2000-2003
    SpriteImage sphereImage;                    // 2200
    PlayerShip playerShip;
    SpriteImage parachuteImage;                 // 2400
    PlayerParachute parachute;

    // Scenery.
    std::array<SpriteImage, 16> islandImages;   // 7000 + 16 x island type + index, per level
    SpriteImage burnMarkImage;                  // 7500
    IslandList islands;
    BurnMarkList burnMarks;
    std::array<SpriteImage, 16> cloudImages;    // 8000-8015
    CloudList clouds;
    std::array<SpriteImage, 4> waveImages;      // 9000-9003
    WaveList waves;

    // The player's weapons.
    std::array<SpriteImage, 6> bulletImages;      // 3000-3005
    std::array<SpriteImage, 6> bulletDroneImages; // 3100-3105
    BulletList playerBullets;
    std::array<SpriteImage, 3> missileImages;     // 3200-3202
    SpriteImage missileTargetImage;               // 3300
    // What the missiles may home on: no candidates until the enemy lists
    // plug in here.
    MissileTargets missileTargets;
    MissileList playerMissiles;
    SpriteImage bombImage;                        // 3400
    SpriteImage bombCrosshairImage;               // 3401
    SpriteImage bombImpactImage;                  // 3402
    BombList playerBombs;

    // Enemy weapons and aircraft.
    std::array<SpriteImage, 12> enemyBulletImages;  // 4000-4011
    EnemyBulletList enemyBullets;
    std::array<SpriteImage, 3> enemyMissileImages;  // 4100-4102
    EnemyMissileList enemyMissiles;
    std::array<SpriteImage, 5> enemyAircraftImages; // 20000 + 5 x level + index, per level
    EnemyFormationList enemyFormations;

    // Explosions, debris, splashes.
    std::array<SpriteImage, 2> largeExplosionImages;  // 5000-5001
    std::array<SpriteImage, 2> mediumExplosionImages; // 5002-5003
    std::array<SpriteImage, 2> smallExplosionImages;  // 5004-5005
    ExplosionList groundExplosions;
    ExplosionList airExplosions;
    std::array<SpriteImage, 36> debrisImages;         // 10000-10035
    DebrisList debris;
    SpriteImage splashImage;                          // 12000
    SplashList splashes;

    // Radar images.
    SpriteImage radarObjectImage;                   // 7200, per level
    std::array<SpriteImage, 16> radarIslandImages;  // built per level from the island images
    SpriteImage radarRunwayImage;                   // built from the runway image
    SpriteImage radarBossImage;                     // built from the boss image
    SpriteImage radarTimeSifterImage;               // built from the time sifter image
    Radar radar;

    // Installations, goodies, sparks.
    std::array<SpriteImage, 4> landLiveBaseImages; // 13000-13003
    std::array<SpriteImage, 4> landLiveTopImages;  // 13004-13007
    std::array<SpriteImage, 4> landDeadBaseImages; // 13008-13011
    LandInstallationList landInstallations;
    std::array<SpriteImage, 4> seaLiveBaseImages;  // 13500-13503
    std::array<SpriteImage, 4> seaLiveTopImages;   // 13504-13507
    SpriteImage seaWavesImage;                     // 13508
    SeaInstallationList seaInstallations;
    std::array<SpriteImage, 15> goodyImages;       // 15000-15014
    GoodyList goodies;
    std::array<SpriteImage, 13> sparkImages;       // 16000-16012
    SparkList sparks;

    // Fonts and the text renderer.
    std::array<SpriteImage, 4> fontSpecialImages; // 17000-17003
    std::array<SpriteImage, 4> fontAlphaImages;   // 17100-17103
    TextRenderer textRenderer;
    MessageList messages;

    // Boats, helicopters, blimps.
    std::array<SpriteImage, 4> boatImages;      // 18000-18003
    BoatList boats;
    std::array<SpriteImage, 4> heliBodyImages;  // 21000-21003
    std::array<SpriteImage, 4> heliRotorImages; // 21004-21007
    HelicopterList helicopters;
    std::array<SpriteImage, 2> blimpImages;     // 22000-22001
    BlimpList blimps;

    // Particle images, one each.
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
    ParticleList groundParticles;
    ParticleList airParticles;

    // Auras.
    std::array<SpriteImage, 4> expandingAuraImages;  // 19200-19203
    std::array<SpriteImage, 4> collapsingAuraImages; // 19400-19403
    AuraList airAuras;
    AuraList groundAuras;

    // Runway, tanker, air mines.
    SpriteImage runwayImage;                 // 6000
    Runway runway;
    SpriteImage tankerImage;                 // 25000 or 25001, per level
    SpriteImage tankerCaptureImage;          // 25002, per level
    Tanker tanker;
    // The co-pilot's voice as the tanker asks for it (set up with the tanker).
    SpeechRequests tankerSpeech;
    std::array<SpriteImage, 3> airMineImages; // 11000-11002
    SpriteImage airMineGlowImage;            // 11003
    AirMineList airMines;

    // The boss.
    Boss boss;
    EnemyBulletList bossBullets;
    BossProjectileList bossProjectiles;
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
    TimeSifter timeSifter;

    // Game screen and bar charts.
    PictureImage sidePanel;                  // picture 1000
    SpriteImage fuelBarImage;                // 26000
    std::array<SpriteImage, 6> shieldImages; // 26001-26006
    SpriteImage blankingCircleImage;         // 26007
    SpriteImage shieldsChartImage;           // 26200
    SpriteImage fuelChartImage;              // 26201
    SpriteImage timeChartImage;              // 26202
    BarChart shieldsChart;
    BarChart fuelChart;
    BarChart timeChart;

    // Head-up display.
    SpriteImage hudBackgroundImage;                // 26406
    SpriteImage jenBaseImage;                      // 26400
    SpriteImage jenNormalImage;                    // 26401
    SpriteImage jenHappyImage;                     // 26402
    SpriteImage jenMadImage;                       // 26403
    SpriteImage jenShockedImage;                   // 26404
    SpriteImage lockOnImage;                       // 26405
    std::array<SpriteImage, 3> baronNormalImages;  // 26407-26409
    std::array<SpriteImage, 3> baronMadImages;     // 26410-26412
    HudDisplay hudDisplay;

    // Title screen.
    SpriteImage titleLogoImage;                  // 27000
    SpriteImage titleJenImage;                   // 27001
    SpriteImage titleJimImage;                   // 27002
    SpriteImage titleJillImage;                  // 27003
    SpriteImage titleJakeImage;                  // 27004
    std::array<SpriteImage, 4> titleCloudImages; // 27005-27008

    // Common interface images.
    std::array<SpriteImage, 54> controlImages;  // 28000 + 3 x control kind + state
    SpriteImage blackSquareImage;               // 28100
    SpriteImage skyGradientImage;               // 28200
    SpriteImage seaGradientImage;               // 28201
    SpriteImage seaWaveImage;                   // 28202
    SpriteImage skyCloudImage;                  // 28203
    std::array<SpriteImage, 3> gameWinningImages; // 30000-30002

    // Sound.
    SoundEffects mainSounds;
    SoundEffects speechSounds;
    // The main and speech sound lists inside their sets, made by the sound set-up.
    std::int16_t mainSoundList = 0;
    std::int16_t speechSoundList = 0;
    AircraftDrone aircraftDrone;
    PlayerDrone playerDrone;

    // Game-side services.
    General general;
    Music music;
    SavedGames savedGames;
    Collisions collisions;
    // The collision checks' ram memory and ricochet message time.
    CombatMemory combatMemory;
    std::array<ScoreFile, 5> scoreFiles; // one per difficulty 0..4
    WorldGeometry geometry;
};
