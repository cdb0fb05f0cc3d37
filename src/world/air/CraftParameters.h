#pragma once
// The level's tuning that the blimps and the helicopters read alike, shared
// by every craft of a list (bearing changes in radians, times in seconds),
// and the row of parameter ids it is read from.
#include "game/ParameterTables.h"

struct CraftParameters {
    // Where each field comes from; the bearing changes are stored in degrees.
    struct Ids {
        RealParam minimumVelocity;
        RealParam maximumVelocity;
        RealParam minimumTurnTime;
        RealParam maximumTurnTime;
        RealParam minimumBearingChange;
        RealParam maximumBearingChange;
        RealParam minimumTurnDelay;
        RealParam maximumTurnDelay;
        RealParam minimumInitialBulletTime;
        RealParam maximumInitialBulletTime;
        RealParam minimumReloadBulletTime;
        RealParam maximumReloadBulletTime;
        RealParam shields;
    };

    double minimumVelocity = 0.0;
    double maximumVelocity = 0.0;
    double minimumTurnTime = 0.0;
    double maximumTurnTime = 0.0;
    double minimumBearingChange = 0.0;
    double maximumBearingChange = 0.0;
    double minimumTurnDelay = 0.0;
    double maximumTurnDelay = 0.0;
    double minimumInitialBulletTime = 0.0;
    double maximumInitialBulletTime = 0.0;
    double minimumReloadBulletTime = 0.0;
    double maximumReloadBulletTime = 0.0;
    double shields = 0.0;
};
