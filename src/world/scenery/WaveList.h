#pragma once
// The waves of a level: a plain pool of 30, every slot started by index at
// every level set-up.
#include "game/ObjectList.h"
#include "world/scenery/Wave.h"

using WaveList = ObjectList<Wave>;
