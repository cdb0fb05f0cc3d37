#pragma once
// The engine's long-lived objects: the start-up object with every game object
// (g_Globals, reachable as g_Objects), the game engine, and the in-game
// displays. Code that works on them directly (world set-up, game engine,
// graphics loader, menus, program entry) includes this header; the world
// objects get pointers through their Initialize calls instead. The platform
// services (log, window, devices, frame timer) are in PlatformGlobals.h.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "engine/HudDisplay.h"
#include "engine/Radar.h"
#include "platform/PlatformGlobals.h"

extern CGlobals g_Globals;
extern CGameEngine g_GameEngine;
extern HudDisplay g_HudDisplay; // stand-in until the head-up display is built
extern Radar g_Radar;           // stand-in until the radar is built
// Every game object, held by the start-up object (engine/GameObjects.h).
extern GameObjects& g_Objects;
