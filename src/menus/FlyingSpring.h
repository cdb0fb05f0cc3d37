#pragma once
// The damped spring the flying items move on: one step of length dt pulls the
// offset from the target back towards 0. Each axis whose offset and velocity
// both lie strictly within +-2 comes to rest (offset 0, velocity kept).
#include "platform/TrigTable.h"

#include <cmath>

class FlyingSpring {
public:
    FlyingSpring() = delete;

    static void Step(double& offsetX, double& offsetY, double& velocityX, double& velocityY, double dt,
                     double spring, double damping)
    {
        const double d = std::sqrt(offsetX * offsetX + offsetY * offsetY);
        const double heading = 1.570796327 - std::atan2(offsetY, offsetX);
        const double s = TrigTable::Sin(heading);
        const double c = TrigTable::Cos(heading);
        velocityX += dt * (-spring * d * s - damping * velocityX);
        velocityY += dt * (-spring * d * c - damping * velocityY);
        offsetX += dt * velocityX;
        offsetY += dt * velocityY;
        if (offsetX > -2.0 && offsetX < 2.0 && velocityX > -2.0 && velocityX < 2.0)
            offsetX = 0.0;
        if (offsetY > -2.0 && offsetY < 2.0 && velocityY > -2.0 && velocityY < 2.0)
            offsetY = 0.0;
    }
};
