#pragma once
// The engine's long-lived objects: the start-up object with every game object
// (g_Globals, reachable as g_Objects) and the game engine. Code that works on
// them directly (world set-up, game engine, graphics loader, program
// entry) includes this header; the world
// objects get pointers through their Initialize calls instead. The platform
// services (log, window, devices, frame timer) are in PlatformGlobals.h.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"

extern CGlobals g_Globals;
extern CGameEngine g_GameEngine;
// Every game object, held by the start-up object (engine/GameObjects.h).
extern GameObjects& g_Objects;
