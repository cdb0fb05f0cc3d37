#include "platform/WorldView.h"

#include "platform/WorldGeometry.h"

void WorldView::WorldToScreen(double x, double y, double& sx, double& sy) const
{
    const double left = m_centerX - m_halfWidth;
    const double right = m_centerX + m_halfWidth;
    const double bottom = m_centerY - m_halfHeight;
    const double top = m_centerY + m_halfHeight;

    // The x tests carry a margin of one unit that the y tests do not.
    double wx = x;
    if (x + 2047.0 < right)
        wx = x + WorldGeometry::WorldSize;
    else if (x - 2047.0 > left)
        wx = x - WorldGeometry::WorldSize;
    sx = wx - left;

    double wy = y;
    if (y + WorldGeometry::WorldSize < top)
        wy = y + WorldGeometry::WorldSize;
    else if (y - WorldGeometry::WorldSize > bottom)
        wy = y - WorldGeometry::WorldSize;
    sy = wy - bottom;
}

void WorldView::WorldToScreenWithRadius(double radius, double x, double y, double& sx, double& sy,
                                        double offset) const
{
    const double left = m_centerX - m_halfWidth;
    const double right = m_centerX + m_halfWidth;
    const double bottom = m_centerY - m_halfHeight;
    const double top = m_centerY + m_halfHeight;

    // The shadow offset widens the x test of the copy to the left and the y
    // test of the copy above.
    const double size = WorldGeometry::WorldSize;
    double wx = x;
    if (x + size - radius < right)
        wx = x + size;
    else if (x - size + radius + offset > left)
        wx = x - size;
    sx = wx - left;

    double wy = y;
    if (y + size - radius - offset < top)
        wy = y + size;
    else if (y - size + radius > bottom)
        wy = y - size;
    sy = wy - bottom;
}
