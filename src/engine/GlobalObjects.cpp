#include "engine/GlobalObjects.h"

// In construction order; destroyed in reverse, all before the platform
// services.
CGlobals g_Globals;
GameObjects& g_Objects = g_Globals.objects;
CGameEngine g_GameEngine;
