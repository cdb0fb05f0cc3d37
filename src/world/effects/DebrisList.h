#pragma once
// A pool of 250 debris pieces and the burst that throws them out of a kill.
// Debris kinds 0..35 each have their own image (an array of 36 consecutive
// sheets). Random draws come from the shared sequence in the order below.
#include "platform/TrigTable.h"
#include "world/effects/Debris.h"
#include "world/effects/PieceList.h"

#include <cstdint>

class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class SpriteImage;
class VideoTimer;

class DebrisList : public PieceList<Debris, 36> {
public:
    static constexpr std::uint16_t kCapacity = 250;

    DebrisList() = default;

    // Initialize takes the 36 debris sheets.

    // count pieces, one in each of count equal sectors clockwise from +y,
    // each at 35..100 units per second. The detail cap (more than 100, 50 or
    // 25 live at detail 1, 2, 3) ends the burst. A kind of 36 or more makes
    // every draw and spawns nothing.
    void SpawnDebris(std::uint16_t kind, std::int32_t count, double x, double y, double altitude);
    // One piece; nothing for a kind of 36 or more or a full pool.
    void SpawnPiece(std::uint16_t kind, double x, double y, double vx, double vy, double angle,
                    double altitude, double elevation, double fps);

    bool IsAtDetailCap() const;
    static int DetailCap(int detailLevel);
};
