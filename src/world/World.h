#pragma once
// The simulation of one level: every object list, the player aircraft and
// its parachute, the runway, the tanker, the boss, the time sifter, the
// collision grid and what the collision checks remember between steps.
// C++ member order is the construction order. Constructors only reset their
// object; the world set-up (CGlobals) brings them to life and hands each the
// images it draws.
//
// What the world reaches outside itself is given when it is made: the game's
// running state (score, lives, statistics), the main sound set and its list,
// the co-pilot's voice and the two images the bomb checks measure and mark
// the ground with.
#include "game/General.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "world/SpeechRequests.h"
#include "world/air/AirMineList.h"
#include "world/air/BlimpList.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/EnemyMissileList.h"
#include "world/air/GoodyList.h"
#include "world/air/HelicopterList.h"
#include "world/boss/Boss.h"
#include "world/boss/BossProjectileList.h"
#include "world/boss/TimeSifter.h"
#include "world/combat/Collisions.h"
#include "world/combat/CombatMemory.h"
#include "world/effects/AuraList.h"
#include "world/effects/BurnMarkList.h"
#include "world/effects/DebrisList.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SparkList.h"
#include "world/effects/SplashList.h"
#include "world/player/BombList.h"
#include "world/player/BulletList.h"
#include "world/player/MissileList.h"
#include "world/player/MissileTargets.h"
#include "world/player/PlayerParachute.h"
#include "world/player/PlayerShip.h"
#include "world/player/Runway.h"
#include "world/player/Tanker.h"
#include "world/scenery/CloudList.h"
#include "world/scenery/IslandList.h"
#include "world/scenery/WaveList.h"
#include "world/surface/BoatList.h"
#include "world/surface/LandInstallationList.h"
#include "world/surface/SeaInstallationList.h"

#include <cstdint>

class WorldHash;

struct World {
    // What the world works with outside itself (see above).
    struct Links {
        General& general;
        SoundEffects& mainSounds;
        // The main sound list inside its set, made by the sound set-up.
        const std::int16_t& mainSoundList;
        // The co-pilot's lines the combat asks for (low shields, a loss, a
        // bonus, an armed goody).
        SpeechRequests speech;
        SpriteImage& bombImage;
        SpriteImage& burnMarkImage;
    };

    explicit World(const Links& links)
        : general(links.general), mainSounds(links.mainSounds), mainSoundList(links.mainSoundList),
          speech(links.speech), bombImage(links.bombImage), burnMarkImage(links.burnMarkImage)
    {
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One step of every kind in its fixed place in the update order: the
    // boss before its bullets, the messages last.
    void Step();
    struct StepRow {
        const char* name;
        void (*run)(World&);
    };
    static const StepRow kStepRows[];
    static const int kStepRowCount;

    // No land installation stands, no sea platform is left and no armed boat
    // remains.
    bool IsGroundClear() const;

    // Adds every object of the world, in a fixed order, to the world hash
    // (not const: the pools hand out their elements only for change).
    void HashInto(WorldHash& h);
    // The same, one row a kind: HashInto adds every row in this order.
    struct HashRow {
        const char* kind;
        void (*add)(World&, WorldHash&);
    };
    static const HashRow kHashRows[];
    static const int kHashRowCount;

    // The score, lives, statistics and combat memory part of the hash.
    void HashScoreInto(WorldHash& h) const;

    General& general;
    SoundEffects& mainSounds;
    const std::int16_t& mainSoundList;
    SpeechRequests speech;
    SpriteImage& bombImage;
    SpriteImage& burnMarkImage;

    // The player aircraft and its parachute.
    PlayerShip playerShip;
    PlayerParachute parachute;

    // Scenery.
    IslandList islands;
    BurnMarkList burnMarks;
    CloudList clouds;
    WaveList waves;

    // The player's weapons.
    BulletList playerBullets;
    // What the missiles may home on: the formations, blimps, helicopters,
    // air mines and the boss below, attached when the world is set up.
    MissileTargets missileTargets;
    MissileList playerMissiles;
    BombList playerBombs;

    // Enemy weapons and aircraft.
    EnemyBulletList enemyBullets;
    EnemyMissileList enemyMissiles;
    EnemyFormationList enemyFormations;

    // Explosions, debris, splashes.
    ExplosionList groundExplosions;
    ExplosionList airExplosions;
    DebrisList debris;
    SplashList splashes;

    // Installations, goodies, sparks.
    LandInstallationList landInstallations;
    SeaInstallationList seaInstallations;
    GoodyList goodies;
    SparkList sparks;

    MessageList messages;

    // Boats, helicopters, blimps.
    BoatList boats;
    HelicopterList helicopters;
    BlimpList blimps;

    // Particles and auras.
    ParticleList groundParticles;
    ParticleList airParticles;
    AuraList airAuras;
    AuraList groundAuras;

    // Runway, tanker, air mines.
    Runway runway;
    Tanker tanker;
    // The co-pilot's voice as the tanker asks for it (set up with the tanker).
    SpeechRequests tankerSpeech;
    AirMineList airMines;

    // The boss.
    Boss boss;
    EnemyBulletList bossBullets;
    BossProjectileList bossProjectiles;

    // The time sifter.
    TimeSifter timeSifter;

    // The collision grid, cleared every step, and the collision checks'
    // ram memory and ricochet message time.
    Collisions collisions;
    CombatMemory combatMemory;
};
