#pragma once
// The timing of one enemy weapon: disarmed (0) while the player aircraft is
// outside the shooter's window; on entering it the weapon arms with an
// initial delay drawn from the shared sequence and shoots once that time has
// come; each shot reloads with a second draw, whether or not a projectile
// was free to take it.
#include "platform/Random.h"

class WeaponTimer {
public:
    // One step of the weapon; true when it is due to shoot now (the caller
    // shoots, then calls Reload).
    static bool Due(double& nextShot, bool inWindow, double now, double minimumInitial, double maximumInitial)
    {
        if (!inWindow) {
            nextShot = 0.0;
            return false;
        }
        if (nextShot == 0.0) {
            nextShot = now + Random::RandomRange(minimumInitial, maximumInitial);
            return false;
        }
        return now >= nextShot;
    }

    static void Reload(double& nextShot, double now, double minimumReload, double maximumReload)
    {
        nextShot = now + Random::RandomRange(minimumReload, maximumReload);
    }
};
