#pragma once
// The simulation of one level: every object list, the player aircraft and
// its parachute, the runway, the tanker, the boss, the time sifter, the
// collision grid and what the collision checks remember between steps.
// C++ member order is the construction order. Constructors only reset their
// object; the world's set-up rows (SetUp, run in their places of the start-up
// by CGlobals) bring them to life and hand each the images it draws.
//
// What the world reaches outside itself is given when it is made: the game's
// running state (score, lives, statistics), the main sound set and its list,
// the co-pilot's voice, the two images the bomb checks measure and mark the
// ground with, the frame timer its kinds run on and the random generator
// whose own stream (not the shared one) picks the combat's sounds. The world
// names no program-wide object itself.
//
// The world owns its play view: the player aircraft centres it, and every
// kind, with the sprites it carries, is bound to it once when the world is
// made (a pool binds the elements it builds later as it builds them).
#include "game/General.h"
#include "game/MessageTable.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "platform/WorldView.h"
#include "world/SpeechRequests.h"
#include "world/WorldImages.h"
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
#include <string_view>

class CWindow;
class Music;
class TextRenderer;
class WorldHash;
class WorldStepHooks;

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
        VideoTimer& timer;
        Random& random;
    };

    explicit World(const Links& links)
        : general(links.general), mainSounds(links.mainSounds), mainSoundList(links.mainSoundList),
          speech(links.speech), bombImage(links.bombImage), burnMarkImage(links.burnMarkImage), timer(links.timer),
          random(links.random)
    {
        BindView();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // What the set-up hands the kinds from above the world: the images they
    // draw, the music the runway plays at a landing, the text renderer the
    // messages and the missile locks write with, the window the player
    // aircraft reads its size from and the in-world message texts.
    struct Media {
        WorldImages& images;
        Music& music;
        TextRenderer& textRenderer;
        CWindow& window;
        const MessageTexts& messageTable;
    };

    // Allocates every list of the world in its fixed order, logging
    // "Allocating objects for <noun>." before each; at the first that fails
    // it logs that row's failure and returns false.
    bool AllocateLists();
    struct AllocationRow {
        const char* noun;    // "Allocating objects for <noun>."
        const char* failure; // logged when the allocation fails
        bool (*allocate)(World&);
    };
    static const AllocationRow kAllocationRows[];
    static const int kAllocationRowCount;

    // Runs the set-up row called name (e.g. "InitializeClouds"): logs its
    // starting line, runs its calls in turn (at the first that fails it logs
    // that call's failure and stops) and logs its success. False when a call
    // fails or the world has no such row. The caller traces the row.
    bool SetUp(std::string_view name, const Media& media);
    static bool HasSetUpRow(std::string_view name);
    struct SetUpRow {
        struct Call {
            const char* failure;
            bool (*run)(World&, const Media&); // null: an unused call
            const char* before = nullptr;      // logged before the call runs
        };
        const char* name;
        const char* starting = nullptr;
        Call calls[3] = {}; // the enemy bullets row has three
        const char* success = nullptr;
    };
    static const SetUpRow kSetUpRows[];
    static const int kSetUpRowCount;

    // Island placement bounds: cell picks per attempt and attempts per island.
    static constexpr int kMaxCellPicks = 10000;
    static constexpr int kMaxPlacementAttempts = 10000;

    // The level's start once its world is set up, as the level loop starts
    // it: the clock from 0 in fixed steps, the level's state started and
    // what the game builds on it, the guns set up for the level. With no
    // game: the world alone (WorldAloneHooks).
    void StartLevel(WorldStepHooks& game);
    void StartLevel();
    // The game state's start of the level: the level's targets to count its
    // kills against and its start time on the clock, between its two lines
    // in the log.
    void StartLevelState();

    // One game step after the inputs are read: every row of the step's
    // table in turn, the game's rows through the game's operations. With no
    // game: the world alone.
    void Tick(WorldStepHooks& game);
    void Tick();
    // The step's order, one row a step: the collision grid emptied, the
    // player's weapons fired, every kind's update (the boss before its
    // bullets, the messages after the clouds), the engine drones, the gun
    // display, the head-up display, the bar charts, the collision passes, the
    // rank announcement, the level's progression and the aircraft's loss
    // sequences.
    struct StepRow {
        const char* name;
        void (*run)(World&, WorldStepHooks&);
    };
    static const StepRow kStepRows[];
    static const int kStepRowCount;

    // No land installation stands, no sea platform is left and no armed boat
    // remains.
    bool IsGroundClear() const;

    // The targets of a level just set up, which the game state counts the
    // level's kills against: every formation aircraft, the helicopters and
    // blimps started, the armed boats and every installation placed, and the
    // boss.
    int CountLevelTargets() const;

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

    // Binds every kind that draws in the world to the view (see above).
    void BindView();
    // Gives the view its size, the 480 x 480 play view around its centre;
    // the start-up does it once.
    void SetUpView() { view.SetHalfSize(WorldGeometry::ViewSize * 0.5, WorldGeometry::ViewSize * 0.5); }

    General& general;
    SoundEffects& mainSounds;
    const std::int16_t& mainSoundList;
    SpeechRequests speech;
    SpriteImage& bombImage;
    SpriteImage& burnMarkImage;
    // The frame timer every kind runs on (handed to each at its set-up).
    VideoTimer& timer;
    // Its own stream picks sounds; the shared stream is class data.
    Random& random;

    // The play view every kind draws through, centred by the player aircraft.
    WorldView view;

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
