#pragma once
// The pool of the player's bombs (20) and the bomb sight. Bombs are not
// counted as ammunition: the allowance, the number that may be falling at
// once, is the pool's maximum number of objects (1, 2 or 3 by level, up to 20
// with bomb goodies). The per-level Initialize keeps it, so it lives from
// level to level.
//
// The shadow pass is the plain ObjectList pass; the sight casts none.
#include "game/ObjectList.h"
#include "world/sprites/BaseSprite.h"
#include "world/player/Bomb.h"

#include <cstdint>

class Collisions;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SplashList;
class SpriteImage;
class VideoTimer;

class BombList : public ObjectList<Bomb> {
public:
    static constexpr std::uint16_t kCapacity = 20;
    static constexpr std::uint16_t kMaxAllowance = 20;
    static constexpr double kSuperBombDamage = 1000000.0;

    BombList() = default;

    // Arms the pool, every bomb and the sight, and reads the level's bomb
    // damage. False when nothing is allocated or at the first null
    // collaborator.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bombImage,
                    SpriteImage* markerImage, SpriteImage* sightImage, ExplosionList* explosions,
                    SplashList* splashes, ParticleList* particles, Collisions* grid);
    bool IsReady() const { return m_ready != 0; }

    // A bomb from the aircraft at (x, y) facing heading; false before
    // Initialize or while the allowance's worth of bombs is falling.
    bool DropBomb(double x, double y, double heading);

    // The sight, then the plain pass over the bombs.
    void Update();
    // The sight while the aircraft flies, then the bombs.
    void Draw();
    // The bombs and the sight draw through the view.
    void BindView(const WorldView& view)
    {
        ObjectList<Bomb>::BindView(view);
        m_sight.BindView(view);
    }

    // ---- the allowance ----
    // 1 below game level 9, 2 from 9 to 18, 3 from 19; 20 with the
    // unlimited-bombs cheat.
    void SetLevelAllowance();
    // A saved or recorded allowance, 0..20; any other value keeps the
    // current one.
    void RestoreAllowance(std::int16_t n);
    // One more while below 20.
    void AddBombSlot();
    std::uint16_t GetBombCount() const { return GetMaximumObjects(); }
    // Whether the allowance lags behind the level: a bomb goody is due.
    bool NeedsUpgrade() const;

    double GetBombDamage() const { return m_bombDamage; }
    double GetSightDistance() const { return m_sightDistance; }
    double GetSightX() const { return m_sightX; }
    double GetSightY() const { return m_sightY; }
    const BaseSprite& GetSight() const { return m_sight; }

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_bombImage = nullptr;
    SpriteImage* m_markerImage = nullptr;
    SpriteImage* m_sightImage = nullptr;
    BaseSprite m_sight;
    double m_bombDamage = 0.0;
    double m_sightX = 0.0;
    double m_sightY = 0.0;
    double m_sightDistance = 0.0;
};
