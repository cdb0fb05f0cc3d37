#include "app/GlobalObjects.h"

// The program's one holder of game objects, its start-up object, its game
// engine, the menus' own objects and the menus, in construction order (one
// file, so the order is the order of these lines); destroyed in reverse, all
// before the platform services.
GameObjects g_Objects;
CGlobals g_Globals{g_Objects};
CGameEngine g_GameEngine{g_Objects, g_Globals};
MenuObjects g_MenuObjects{g_Objects};
CMenuEngine g_MenuEngine{g_Objects, g_MenuObjects, g_Globals, g_GameEngine};
