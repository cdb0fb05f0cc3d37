// The menu tests' holder of game objects, start-up object and game engine,
// the ones the menus still reach by name (engine/GlobalObjects.h); in the
// program they are src/app's. Gone once the menus are handed theirs.
#include "engine/GlobalObjects.h"

GameObjects g_Objects;
CGlobals g_Globals{g_Objects};
CGameEngine g_GameEngine{g_Objects, g_Globals};
