#pragma once
// The clouds of a level: a plain pool of 30, every slot started by index at
// every level set-up.
#include "game/ObjectList.h"
#include "world/scenery/Cloud.h"

using CloudList = ObjectList<Cloud>;
