#pragma once
// The slow random curves of the boss and the time sifter: the yaw rate ramps
// at a random acceleration until it reaches or passes a random target, then
// a new target is picked. Also the far-corner arrival both share.
#include "game/WorldHash.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"

class CraftSteering {
public:
    void Reset()
    {
        m_yawRate = 0.0;
        m_targetYawRate = 0.0;
        m_yawAcceleration = 0.0;
    }

    // One step: returns the new heading, folded once into [0, 2pi). The
    // target's magnitude is drawn in [targetLow, targetHigh), the
    // acceleration's in [accelerationLow, accelerationHigh).
    double Step(double dt, double heading, double targetLow, double targetHigh, double accelerationLow,
                double accelerationHigh)
    {
        if ((m_yawAcceleration >= 0.0 && m_yawRate >= m_targetYawRate) ||
            (m_yawAcceleration <= 0.0 && m_yawRate <= m_targetYawRate)) {
            const double sign = Random::RandomSign();
            const double magnitude = Random::RandomRange(targetLow, targetHigh);
            m_targetYawRate = sign * magnitude;
            const double acceleration = Random::RandomRange(accelerationLow, accelerationHigh);
            m_yawAcceleration = m_targetYawRate > m_yawRate ? acceleration : -acceleration;
        }
        m_yawRate += dt * m_yawAcceleration;
        heading += dt * m_yawRate;
        if (heading >= 6.283185307)
            heading -= 6.283185307;
        else if (heading < 0.0)
            heading += 6.283185307;
        return heading;
    }

    // The point 1024 units away on both axes: the far corner of the world.
    static double FarCorner(double c) { return WorldGeometry::Fold(c + 1024.0); }

    // The speed factor while dying: down to a stop over the dying time.
    static double DyingFactor(double elapsed, double dyingTime)
    {
        const double f = 1.0 - elapsed / dyingTime;
        return f > 0.0 ? f : 0.0;
    }

    double GetYawRate() const { return m_yawRate; }
    double GetTargetYawRate() const { return m_targetYawRate; }
    double GetYawAcceleration() const { return m_yawAcceleration; }

    void HashInto(WorldHash& h) const
    {
        h.Add(m_yawRate);
        h.Add(m_targetYawRate);
        h.Add(m_yawAcceleration);
    }

private:
    double m_yawRate = 0.0;
    double m_targetYawRate = 0.0;
    double m_yawAcceleration = 0.0;
};
