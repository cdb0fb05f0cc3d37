#include "engine/CGlobals.h"

#include "engine/GlobalObjects.h"
#include "platform/ProgramEntry.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/WorldGeometry.h"

#include <cstdint>
#include <ctime>

bool CGlobals::Init()
{
    ZX_TRACE("CGlobals::Init");
    ZX_LOG("Initalising All Game Objects");

    StartQuickTime();
    AddProgressIcon();

    // The score files join here.
    WorldGeometry::SetViewHalfSize(240.0, 240.0);

    // The shared seed drives the whole first world; the instance seed only decoration.
    Random::SetSharedSeed(static_cast<std::int32_t>(std::time(nullptr)));
    g_Random.SetSeed(static_cast<std::int32_t>(std::time(nullptr)) + 1);
    AddProgressIcon();

    // Game state, then the sounds.
    AddProgressIcon();

    // Object lists.
    AddProgressIcon();

    // Player aircraft.
    AddProgressIcon();

    // Every game object, then the player's weapons for the first game.
    AddProgressIcon();

    // Constant graphics.
    AddProgressIcon();

    // The first level.
    AddProgressIcon();

    // Preferences, then the first interface song.
    AddProgressIcon();

    ZX_LOG("Success");
    return true;
}

void CGlobals::Release()
{
    ZX_TRACE("CGlobals::Release");
    StopQuickTime();
}

bool CGlobals::StartQuickTime()
{
    ZX_TRACE("CGlobals::StartQuickTime");
    quickTimeRunning = true;
    return true;
}

void CGlobals::StopQuickTime()
{
    ZX_TRACE("CGlobals::StopQuickTime");
    quickTimeRunning = false;
}
