#pragma once
// The islands of a level: a plain pool of 30, placed by index at every level
// set-up.
#include "game/ObjectList.h"
#include "world/scenery/Island.h"

using IslandList = ObjectList<Island>;

// True when (x, y) lies on an opaque pixel of the first island (in slot
// order) that covers it; false (sea) when none does.
inline bool IsOverLand(IslandList& islands, double x, double y)
{
    for (std::uint16_t i = 0; i < islands.GetNumberAllocated(); ++i) {
        const Island* island = islands.GetAllocatedObject(i);
        if (island && island->Covers(x, y))
            return island->IsOpaqueAt(x, y);
    }
    return false;
}
