#pragma once
// The banking and rising of the menus' background horizon.
struct BackgroundSwing {
    double bankAngle = 0.0;
    double bankSpeed = 0.0;
    double targetBank = 0.0;
    double nextBankChange = 0.0;
    double offset = 0.0;
    double offsetSpeed = 0.0;
    double targetOffset = 0.0;
    double nextOffsetChange = 0.0;
};
