/*
 * The distance and box tests fold each coordinate difference, so x values of 1000 and -1000 lie 48
 * apart, not 2000; the heading and view tests take their arguments unfolded.
 */
#include "platform/WorldGeometry.h"

#include <cmath>

double WorldGeometry::WrappedDistanceSquared(double x1, double y1, double x2, double y2)
{
    const double dx = Fold(x1 - x2);
    const double dy = Fold(y1 - y2);
    return dx * dx + dy * dy;
}

bool WorldGeometry::WithinWrappedBox(double x1, double y1, double x2, double y2, double r)
{
    return std::fabs(Fold(x2 - x1)) <= r && std::fabs(Fold(y2 - y1)) <= r;
}

double WorldGeometry::DirectionOf(double dy, double dx)
{
    return QuarterTurn - std::atan2(dy, dx);
}

bool WorldGeometry::IsOnScreen(double sx, double sy, double r)
{
    // Strict comparisons: a circle that only touches the view's edge is outside.
    return sx + r > 0.0 && sx - r < ViewSize && sy + r > 0.0 && sy - r < ViewSize;
}
