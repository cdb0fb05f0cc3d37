#include "platform/WorldGeometry.h"

#include <cmath>

double WorldGeometry::s_centerX = 0.0;
double WorldGeometry::s_centerY = 0.0;
double WorldGeometry::s_halfWidth = 0.0;
double WorldGeometry::s_halfHeight = 0.0;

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

void WorldGeometry::SetViewCenter(double x, double y)
{
    s_centerX = x;
    s_centerY = y;
}

void WorldGeometry::SetViewHalfSize(double halfWidth, double halfHeight)
{
    s_halfWidth = halfWidth;
    s_halfHeight = halfHeight;
}

void WorldGeometry::WorldToScreen(double x, double y, double& sx, double& sy)
{
    const double left = s_centerX - s_halfWidth;
    const double right = s_centerX + s_halfWidth;
    const double bottom = s_centerY - s_halfHeight;
    const double top = s_centerY + s_halfHeight;

    // The x tests carry a margin of one unit that the y tests do not.
    double wx = x;
    if (x + 2047.0 < right)
        wx = x + WorldSize;
    else if (x - 2047.0 > left)
        wx = x - WorldSize;
    sx = wx - left;

    double wy = y;
    if (y + WorldSize < top)
        wy = y + WorldSize;
    else if (y - WorldSize > bottom)
        wy = y - WorldSize;
    sy = wy - bottom;
}

void WorldGeometry::WorldToScreenWithRadius(double radius, double x, double y, double& sx, double& sy,
                                            double offset)
{
    const double left = s_centerX - s_halfWidth;
    const double right = s_centerX + s_halfWidth;
    const double bottom = s_centerY - s_halfHeight;
    const double top = s_centerY + s_halfHeight;

    // The shadow offset widens the x test of the copy to the left and the y
    // test of the copy above.
    double wx = x;
    if (x + WorldSize - radius < right)
        wx = x + WorldSize;
    else if (x - WorldSize + radius + offset > left)
        wx = x - WorldSize;
    sx = wx - left;

    double wy = y;
    if (y + WorldSize - radius - offset < top)
        wy = y + WorldSize;
    else if (y - WorldSize + radius > bottom)
        wy = y - WorldSize;
    sy = wy - bottom;
}

bool WorldGeometry::IsOnScreen(double sx, double sy, double r)
{
    return sx + r > 0.0 && sx - r < ViewSize && sy + r > 0.0 && sy - r < ViewSize;
}
