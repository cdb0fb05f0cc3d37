#pragma once
// A spinning, unanimated piece: it flies like debris, turning at its spin
// rate, and bursts into spray when it reaches the sea.
#include "world/effects/Debris.h"

#include <cstdint>

class WorldHash;

class Spark : public Debris {
public:
    Spark() : Debris() { m_spinAngle = 0.0; }

    // Draws its launch angle from the shared sequence (shown until the first
    // step turns it to the spin angle).
    void Start(SpriteImage* image, double x, double y, double vx, double vy, double altitude,
               double elevation, double spinRate);
    void Update();

    double GetSpinAngle() const { return m_spinAngle; }
    double GetSpinRate() const { return m_sparkFlight.spinRate; }

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    // Kept across flights by design: the spin goes on from wherever the
    // pooled spark last stopped.
    double m_spinAngle = 0.0;
    // What one flight changes; each start begins from a fresh one.
    struct SparkFlight {
        double spinRate = 0.0;
    };
    SparkFlight m_sparkFlight;
};
