#pragma once
// An animated sprite whose drawing angle turns at a spin rate. It lives in
// screen space (the menus' flying sprites): its draws take x and y as
// 640 x 480 screen coordinates.
#include "world/sprites/AnimatedSprite.h"

class RotatingSprite : public AnimatedSprite {
public:
    RotatingSprite() : AnimatedSprite() {}

    void SetSpinRate(double rate) { m_spinRate = rate; }
    double GetSpinRate() const { return m_spinRate; }
    bool SetImage(SpriteImage* newImage) { return BaseSprite::SetImage(newImage); }
    void SetX(double x) { BaseSprite::SetX(x); }
    void SetY(double y) { BaseSprite::SetY(y); }

    // Turns by frame time x spin rate (nothing while inactive), then animates.
    void Update();
    // angle += d, folded once into [0, 2pi).
    void Rotate(double d);

    void Draw() { DrawAtScreenPosition(); }
    void DrawWithEffect(int effect, double amount) { DrawEffectAtScreenPosition(effect, amount); }

protected:
    double m_spinRate = 0.0;
};
