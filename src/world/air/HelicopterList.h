#pragma once
// The pool of helicopters (100). Each level the world set-up arms it, reads
// the level's tuning and counts, and starts the helicopters kind by kind:
// Apache, Cobra, Stallion, then Chinook, at most 100 in all.
#include "world/air/Helicopter.h"
#include "world/air/LargeCraftList.h"

#include <cstdint>

class AuraList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class EnemyMissileList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;

class HelicopterList : public LargeCraftList<Helicopter> {
public:
    HelicopterList() = default;

    // bodyImages and rotorImages each point at the first of four sheets, one
    // per kind. False at the first null collaborator, an empty pool or a
    // helicopter that cannot be initialized.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bodyImages,
                    SpriteImage* rotorImages, EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles,
                    ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                    AuraList* airAuras, Collisions* grid);

    // The level's counts (total cut to 100), tuning (the missiles' times
    // too) and the first level of each kind.
    void ReadLevelParameters();
    // Starts the level's helicopters kind by kind; false at the first that
    // cannot start. A level without helicopters starts none.
    bool StartHelicopters();
    // One helicopter of the kind at a random place, speed and heading (four
    // shared draws, then the two of Helicopter::Start). False, with no draw,
    // for a kind outside 0..3 or with no free slot.
    bool StartHelicopter(std::int32_t kind);

private:
    SpriteImage* m_bodyImages = nullptr;
    SpriteImage* m_rotorImages = nullptr;
};
