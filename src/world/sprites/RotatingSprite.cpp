/*
 * Turns a sprite by frame time and then animates it; one fold is enough only while a step stays
 * within one turn.
 */
#include "world/sprites/RotatingSprite.h"

#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"

void RotatingSprite::Update()
{
    const double dt = (m_active && m_timer) ? m_timer->GetFrameTime() : 0.0;
    Rotate(dt * m_spinRate);
    Animate();
}

void RotatingSprite::Rotate(double d)
{
    m_angle += d;
    if (m_angle > TrigTable::Turn)
        m_angle -= TrigTable::Turn;
    else if (m_angle < 0.0)
        m_angle += TrigTable::Turn;
}
