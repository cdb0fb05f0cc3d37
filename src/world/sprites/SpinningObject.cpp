/*
 * Adds a step to the heading and folds it once, so steps must stay within one turn.
 */
#include "world/sprites/SpinningObject.h"

#include "platform/TrigTable.h"

void SpinningObject::Rotate(double d)
{
    double heading = m_heading + d;
    if (heading > TrigTable::Turn)
        heading -= TrigTable::Turn;
    else if (heading < 0.0)
        heading += TrigTable::Turn;
    SetHeading(heading);
    SetAngle(heading);
}
