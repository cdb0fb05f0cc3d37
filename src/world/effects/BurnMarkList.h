#pragma once
// The burn marks: a chained pool of 100 that the bomb pass takes nodes from.
#include "game/LinkedObjectList.h"
#include "world/effects/BurnMark.h"

class BurnMarkList : public LinkedObjectList<BurnMark> {
public:
    // A free node, or null when all are in use.
    BurnMark* AddBurnMark() { return AddObject(); }
};
