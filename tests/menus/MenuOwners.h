#pragma once
// What a test's menus work on: a start-up object of the test's own with its
// game objects (on the heap, it is large) and a game engine, and the menus'
// own objects, registered with the start-up object while the owners last.
// MakeMenu builds a menu engine on them.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "menus/CMenuEngine.h"
#include "menus/MenuObjects.h"
#include "support/GameWorld.h"
#include "support/TestProgram.h"

#include <memory>

class MenuOwners {
public:
    MenuOwners() { globals.SetMenuObjects(&menuObjects); }
    ~MenuOwners() { globals.SetMenuObjects(nullptr); }
    MenuOwners(const MenuOwners&) = delete;
    MenuOwners& operator=(const MenuOwners&) = delete;

    std::unique_ptr<CMenuEngine> MakeMenu() { return std::make_unique<CMenuEngine>(objects, menuObjects, globals, engine); }

    // The program's start-up of the game objects as far as the menus and a
    // game need them, without the window and the sound device, from the
    // test's folder and the same seed: level 0 on the easiest difficulty with
    // no score and no game in progress. True when they are up.
    bool Start() { return TestGame::StartGlobals(objects, globals, engine); }

private:
    TestGame::TestProgram m_program;

public:
    GameObjects& objects = *m_program.objects;
    CGlobals& globals = m_program.globals;
    CGameEngine& engine = m_program.engine;
    MenuObjects menuObjects{objects};
};
