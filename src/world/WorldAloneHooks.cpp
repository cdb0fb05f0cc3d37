/*
 * Hands the start of the level's state to the world.
 */
#include "world/WorldAloneHooks.h"

#include "world/World.h"

void WorldAloneHooks::StartLevelState(World& world)
{
    world.StartLevelState();
}
