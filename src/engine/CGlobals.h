#pragma once
// The start-up object. Given every game object (GameObjects, in construction
// order), it brings them from their inert constructed state to a
// playable first level, builds the world of each later level, sets up each
// new game, reads the preference files and releases sound and music at exit.
//
// The fixed sequences (the list allocation, the world set-up) are tables of
// steps in their fixed order, one row per step.
//
// It works on the game objects it is given when it is made: the program's
// one instance works on the program's (src/app), a test's on a fresh holder
// of its own. The frame timer, log, window and devices stay shared globals.
#include "game/Preferences.h"
#include "engine/CGraphicsLoader.h"
#include "engine/GameObjects.h"
#include "engine/MenuObjectSteps.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

class CGlobals {
public:
    // Works on the given game objects, which outlive it.
    explicit CGlobals(GameObjects& gameObjects);
    CGlobals(const CGlobals&) = delete;
    CGlobals& operator=(const CGlobals&) = delete;

    // True when every step succeeded. Reports progress nine times on success.
    bool Init();
    // Called between the start-up steps (the start-up picture's next icon).
    void SetProgressReporter(std::function<void()> reporter) { m_progress = std::move(reporter); }
    // The menus' own objects, allocated and set up at their rows of the list
    // allocation and the world set-up; without them (a world with no menus)
    // those rows have nothing to do. Null takes them away.
    void SetMenuObjects(MenuObjectSteps* menus) { m_menuObjects = menus; }
    // Releases the sound sets, the drones and the music; safe after a failed
    // or missing Init.
    void Release();

    // Writes the saved games and the five score tables at exit. A file that
    // cannot be written is logged, and the player is told once; nothing
    // already saved is lost. False when any write failed.
    bool SaveAtExit();
    // Writes the saved games now, as each save and delete does, so a game the
    // player was told was saved is on the disk from then on. A file that
    // cannot be written is reported as ReportWriteFailure does; false then.
    bool WriteSavedGames();
    // A game file could not be written (what: "the high scores", "the
    // recorded level", ...): logged every time, and the player is warned
    // once a run for each kind of file.
    void ReportWriteFailure(const char* what);

    // The shared seed drives the whole first world, the global instance seed
    // (now + 1) only decoration; both from one reading of the clock.
    static void SeedGenerators(std::int32_t now);

    // Start-up steps. A score table or the saved games found damaged or
    // unreadable never stop the start: the player is warned once for each,
    // with the file (or the copy kept of it) named. A missing score table
    // whose default file cannot be made does: InitializeScores returns false.
    bool InitializeScores();
    bool InitSounds();
    bool AllocateListObjects();
    bool InitializePlayerShip();
    void LoadPreferences();
    // Where the volume levels go: the effects and speech lists, the player's
    // drone, the music and the enemy drones' shared level.
    VolumeTargets GetVolumeTargets();
    // The enemy engine drones' level 0..10, held by the aircraft drone
    // (clamped into range).
    void SetEnemyDroneLevel(int level);
    int GetEnemyDroneLevel() const;

    // World set-up.
    bool InitializeObjects();
    bool InitializeNewLevel();
    bool InitializeNewGame();
    // The shields, fuel and time charts of the side panel, full at the
    // aircraft's and the level's current values. Also run at each level start.
    bool InitializeBarCharts();

    // Runs the one step of InitializeObjects called name (a row of
    // kObjectSteps, e.g. "InitializeClouds"); false when it fails or there is
    // no such row.
    bool RunObjectStep(std::string_view name);
    // The title screen's portraits and clouds, as the start-up and every
    // level set them up (the menus' objects).
    bool InitializeTitleCharacters();
    // The menus' flying sprite and text pools, both empty afterwards. Every
    // menu screen's set-up runs it too.
    bool InitializeFlyingItems();
    // The player's missiles, bombs and goodies and the tanker, as the world
    // set-up's rows run them.
    bool InitializeMissiles();
    bool InitializeBombs();
    bool InitializeGoodies();
    bool InitializeTanker();

    bool quickTimeRunning = false; // the music service is up

    // Every game object, the holder's; the loader fills their images.
    GameObjects& objects;
    CGraphicsLoader graphicsLoader{objects.assets, objects.general, objects.renderer};

    // One step of the world set-up, traced as "CGlobals::<name>". A step of
    // the world's own objects runs the world's set-up row of its name
    // (World::SetUp). Any other step logs starting, runs its calls in turn on
    // the game objects (at the first that fails it logs that call's failure
    // and the step fails) and logs success. A step with a set-up of its own
    // runs member instead.
    struct ObjectStep {
        struct Call {
            const char* failure;
            bool (*run)(GameObjects&); // null: an unused call
        };
        const char* name;
        const char* starting = nullptr;
        Call calls[3] = {}; // the enemy bullets step has three
        const char* success = nullptr;
        bool (CGlobals::*member)() = nullptr;
        bool world = false;
    };
    // One step of the list allocation after the world's own lists: a list
    // of the menus' own, asked of the menus' objects.
    struct AllocationStep {
        const char* noun;    // "Allocating objects for <noun>."
        const char* failure; // traced when the allocation fails
        bool (MenuObjectSteps::*allocateMenuList)();
    };
    static const ObjectStep kObjectSteps[];
    static const int kObjectStepCount;
    static const AllocationStep kAllocationSteps[];
    static const int kAllocationStepCount;

    // What the world's set-up rows hand its kinds from above the world.
    World::Media WorldMedia();

private:
    // Traces the step name as "CGlobals::<name>" and runs the world's row.
    bool RunWorldStep(const char* name);
    void ReportProgress()
    {
        if (m_progress)
            m_progress();
    }
    bool RunStep(const ObjectStep& step);
    bool StartQuickTime();
    void StopQuickTime();
    bool m_soundsInitialized = false;
    std::function<void()> m_progress;
    MenuObjectSteps* m_menuObjects = nullptr;
    std::set<std::string> m_reportedWriteFailures;
};
