#pragma once
// One of the three images that orbit the game-won page: its phases and where
// and how the last frame drew it.
struct OrbitRecord {
    double orbitAngle = 0.0, fadePhase = 0.0, tiltPhase = 0.0, scalePhase = 0.0;
    double x = 0.0, y = 0.0, rotation = 0.0, scale = 0.0, fade = 0.0;
};
