#pragma once
// A pool of 100 sparks and the burst that sprays them out of a hit. Spark
// kinds 0..12 each have their own image (an array of 13 consecutive sheets).
#include "platform/TrigTable.h"
#include "world/effects/PieceList.h"
#include "world/effects/Spark.h"

#include <cstdint>

class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class SpriteImage;
class VideoTimer;

class SparkList : public PieceList<Spark, 13> {
public:
    static constexpr std::uint16_t kCapacity = 100;

    SparkList() = default;

    // Initialize takes the 13 spark sheets.

    // count sparks spread around the circle from a random start direction at
    // 125..200 units per second, each spinning at 2 pi..3 pi radians per
    // second either way. A kind outside 0..12 does nothing and draws nothing;
    // count 0 still draws the start direction.
    void SpawnSparks(std::int32_t kind, std::int32_t count, double x, double y, double altitude);
    // One spark; nothing for an unknown kind or a full pool.
    void SpawnSpark(std::int32_t kind, double x, double y, double vx, double vy, double altitude,
                    double elevation, double spin);
};
