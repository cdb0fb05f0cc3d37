#pragma once
// The pool of blimps (100). Each level the world set-up arms it, reads the
// level's tuning and counts and starts the blimps: the Slim ones first, then
// the Fat, at most 100 in all.
#include "world/air/Blimp.h"
#include "world/air/LargeCraftList.h"

#include <cstdint>

class AuraList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;

class BlimpList : public LargeCraftList<Blimp> {
public:
    BlimpList() = default;

    // images points at the Fat sheet, the Slim one after it. False at the
    // first null collaborator, an empty pool or a blimp that cannot be
    // initialized.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    EnemyBulletList* enemyBullets, ExplosionList* airExplosions, DebrisList* debris,
                    ParticleList* airParticles, AuraList* airAuras, Collisions* grid);

    // The level's counts (total cut to 100), tuning and the first level of
    // each kind.
    void ReadLevelParameters();
    // Starts the level's blimps, Slim first; false at the first that cannot
    // start.
    bool StartBlimps();
    // One blimp of the kind at a random place, speed and heading (four shared
    // draws). False, with no draw, for a kind outside 0..1 or with no free
    // slot.
    bool StartBlimp(std::int32_t kind);

private:
    SpriteImage* m_images = nullptr;
};
