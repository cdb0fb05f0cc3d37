#pragma once
// A pool of 2000 particles (the game has two: the ground list, drawn with the
// surface objects, and the air list, drawn with the airborne ones) and the
// operations that emit particles into it.
//
// Every emitter first applies the detail cap: at detail level 1 nothing is
// added while the list holds more than 500 particles, at 2 more than 250, at
// 3 more than 100 (level 0 is bounded only by the pool). A full pool adds
// nothing. Every random draw comes from the shared sequence, one draw per
// statement, in the order the emitters list them; recorded levels replay only
// when these orders stay exactly as they are.
#include "game/LinkedObjectList.h"
#include "platform/TrigTable.h"
#include "world/effects/Particle.h"

#include <array>
#include <cstdint>

class General;
class PlayerShip;
class SpriteImage;
class VideoTimer;

class ParticleList : public LinkedObjectList<Particle> {
public:
    static constexpr std::uint16_t kCapacity = 2000;
    static constexpr int kImageSets = 11;

    // The image sets, one sheet each (sprites 19000 + set).
    enum ImageSet {
        SetFire = 0,
        SetAfterburner = 1,
        SetSmoke = 2,
        SetWake = 3,
        SetExplosion = 4,
        SetSplash = 5,
        SetCloud = 6,
        SetGreenGlow = 7,
        SetMagentaGlow = 8,
        SetExhaust = 9,
        SetEnemySmog = 10,
    };

    // The kinds SpawnParticles accepts.
    static constexpr std::int32_t kFirstBurstKind = 3;
    static constexpr std::int32_t kLastBurstKind = 9;

    ParticleList() = default;

    // Stores the collaborators and the eleven image sets in set order, false
    // at the first null one; then empties the pool and binds every node.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                    const std::array<SpriteImage*, kImageSets>& images);
    // The same with an array of eleven consecutive sheets.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* firstImage);
    bool IsInitialized() const { return m_ready != 0; }

    // A burst of up to count particles of kind 3..9 fanned around (x, y); the
    // carrier velocity (vx, vy) is added for kinds 4, 8 and 9, pushes kind 5
    // by at most 30 units per second and is ignored otherwise; each particle
    // waits an extra delay drawn in [minimum, maximum). A kind outside 3..9
    // does nothing and draws nothing. The detail cap ends the burst; a full
    // pool skips that particle.
    void SpawnParticles(std::int32_t kind, std::int32_t count, double x, double y, double vx,
                        double vy, double minimumExtraDelay, double maximumExtraDelay);

    // Single particles.
    void AddSmoke(double x, double y);
    void AddWake(double x, double y);
    void AddDamageSmoke(double x, double y);
    void AddTurnTrail(double x, double y, double extraDelay);
    void AddMissileTrail(double x, double y, double extraDelay);
    void AddFire(double x, double y, double extraDelay);

    // The player aircraft's afterburner trail, once per game step: while its
    // afterburner is available and boosting, one particle at once and then at
    // most one every 0.03 s.
    void EmitAfterburnerTrail();
    void AddAfterburnerParticle();

    // True when the detail level refuses another particle now.
    bool IsAtDetailCap() const;
    // The live-particle cap of a detail level; 0 means none.
    static int DetailCap(int detailLevel);

    SpriteImage* GetImage(int set) const
    {
        return set >= 0 && set < kImageSets ? m_images[static_cast<std::size_t>(set)] : nullptr;
    }
    // The image set a particle kind is drawn from; -1 for an unknown kind.
    static int ImageSetOfKind(std::int32_t kind);

private:
    struct SingleEmitter {
        std::int32_t kind;
        int imageSet;
        double speedLow, speedHigh;
        double lifeLow, lifeHigh;
        double delayHigh;
        double offsetHigh;
        bool fixedDirection;  // drifts along kDamageSmokeDirection
        bool comesToRest;     // acceleration -speed / life, else 0
    };
    void EmitSingle(const SingleEmitter& emitter, double x, double y, double extraDelay);

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    std::array<SpriteImage*, kImageSets> m_images{};
};
