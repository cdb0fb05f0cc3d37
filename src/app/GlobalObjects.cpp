#include "engine/GlobalObjects.h"

// The program's one holder of game objects, its start-up object and its game
// engine, in construction order; destroyed in reverse, all before the
// platform services.
GameObjects g_Objects;
CGlobals g_Globals{g_Objects};
CGameEngine g_GameEngine{g_Objects, g_Globals};
