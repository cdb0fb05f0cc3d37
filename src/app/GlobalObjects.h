#pragma once
// The program's one instance of each program-wide object: the game objects,
// the start-up object, the game engine, the menus' own objects and the menus
// (GlobalObjects.cpp). Only the program entry reaches them by name; every
// layer below works on the objects it is given. The platform services (log,
// window, devices, frame timer) are in PlatformGlobals.h.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "engine/GameObjects.h"
#include "menus/CMenuEngine.h"
#include "menus/MenuObjects.h"
#include "platform/PlatformGlobals.h"

extern GameObjects g_Objects;
extern CGlobals g_Globals;
extern CGameEngine g_GameEngine;
extern MenuObjects g_MenuObjects;
extern CMenuEngine g_MenuEngine;
