#pragma once
// The program's game objects, start-up object and game engine, defined in
// src/app (GlobalObjects.cpp). The engine itself works on the objects it is
// given; this header stays for the menus until they are handed theirs. The
// platform services (log, window, devices, frame timer) are in
// PlatformGlobals.h.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "engine/GameObjects.h"
#include "platform/PlatformGlobals.h"

extern GameObjects g_Objects;
extern CGlobals g_Globals;
extern CGameEngine g_GameEngine;
