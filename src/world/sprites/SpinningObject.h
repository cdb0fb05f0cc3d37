#pragma once
// A moving sprite whose heading turns at a spin rate (the helicopter rotors).
// Its update only turns it; the owner places it.
#include "world/sprites/MovingSprite.h"

class SpinningObject : public MovingSprite {
public:
    SpinningObject() : MovingSprite() { Reset(); }

    // BaseSprite::Reset and spin rate 0; speed, heading and velocity stay.
    void Reset()
    {
        BaseSprite::Reset();
        m_spinRate = 0.0;
    }
    void SetSpinRate(double rate) { m_spinRate = rate; }
    double GetSpinRate() const { return m_spinRate; }

    // Turns by frame time x spin rate (0 while inactive); does not move.
    void Update() { Rotate(GetFrameTime() * m_spinRate); }
    // heading += d folded once into [0, 2pi), set through SetHeading, and the
    // drawing angle set to it.
    void Rotate(double d);

protected:
    double m_spinRate = 0.0;
};
