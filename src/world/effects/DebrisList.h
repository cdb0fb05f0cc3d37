#pragma once
// A pool of 250 debris pieces and the burst that throws them out of a kill.
// Debris kinds 0..35 each have their own image (an array of 36 consecutive
// sheets). Random draws come from the shared sequence in the order below.
#include "game/LinkedObjectList.h"
#include "platform/TrigTable.h"
#include "world/effects/Debris.h"

#include <cstdint>

class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class SpriteImage;
class VideoTimer;

class DebrisList : public LinkedObjectList<Debris> {
public:
    static constexpr std::uint16_t kCapacity = 250;
    static constexpr std::uint16_t kKinds = 36;

    DebrisList() = default;

    // images points at the 36 debris sheets. False at the first null
    // collaborator or a failed element.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    SplashList* splashes, ParticleList* particles, std::uint16_t soundList,
                    SoundEffects* sounds);
    bool IsInitialized() const { return m_ready != 0; }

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

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    SpriteImage* m_images = nullptr;
};
