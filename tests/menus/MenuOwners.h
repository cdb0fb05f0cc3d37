#pragma once
// What a test's menus work on: a start-up object of the test's own with its
// game objects (on the heap, it is large) and a game engine, or the program's
// where a test plays games from the title (the game engine plays its levels
// on the program's game objects), and the menus' own objects, registered
// with the start-up object while the owners last. MakeMenu builds a menu
// engine on them.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "engine/GlobalObjects.h"
#include "menus/CMenuEngine.h"
#include "menus/MenuObjects.h"
#include "platform/Random.h"

#include <memory>

class MenuOwners {
public:
    enum Kind { OwnObjects, ProgramObjects };

    explicit MenuOwners(Kind kind = OwnObjects)
        : m_ownGlobals(kind == OwnObjects ? std::make_unique<CGlobals>() : nullptr),
          m_ownEngine(kind == OwnObjects ? std::make_unique<CGameEngine>() : nullptr),
          globals(m_ownGlobals ? *m_ownGlobals : g_Globals), objects(globals.objects),
          engine(m_ownEngine ? *m_ownEngine : g_GameEngine), menuObjects(objects)
    {
        globals.SetMenuObjects(&menuObjects);
    }
    ~MenuOwners() { globals.SetMenuObjects(nullptr); }
    MenuOwners(const MenuOwners&) = delete;
    MenuOwners& operator=(const MenuOwners&) = delete;

    std::unique_ptr<CMenuEngine> MakeMenu() { return std::make_unique<CMenuEngine>(objects, menuObjects, globals, engine); }

    // The program's start-up of the game objects as far as the menus and a
    // game need them, without the window and the sound device, from the
    // test's folder and the same seed: level 0 on the easiest difficulty with
    // no score and no game in progress. True when they are up.
    bool Start()
    {
        engine.SetGameInProgress(false);
        objects.general.SetDifficulty(0);
        objects.general.SetLevel(0);
        objects.general.SetScore(0);
        Random::SetSharedSeed(12345);
        return globals.InitializeScores() && globals.AllocateListObjects() && globals.InitializePlayerShip() &&
               globals.InitializeObjects() && globals.graphicsLoader.LoadConstantGraphics();
    }

private:
    std::unique_ptr<CGlobals> m_ownGlobals;
    std::unique_ptr<CGameEngine> m_ownEngine;

public:
    CGlobals& globals;
    GameObjects& objects;
    CGameEngine& engine;
    MenuObjects menuObjects;
};
