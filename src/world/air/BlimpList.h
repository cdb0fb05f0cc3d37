#pragma once
// The pool of blimps (100). Each level the world set-up arms it, reads the
// level's tuning and counts and starts the blimps: the Slim ones first, then
// the Fat, at most 100 in all. The passes are the plain ObjectList ones.
#include "game/ObjectList.h"
#include "world/air/Blimp.h"
#include "world/LevelKindCounts.h"

#include <array>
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

class BlimpList : public ObjectList<Blimp> {
public:
    static constexpr std::uint16_t kCapacity = 100;
    static constexpr std::int16_t kMaxTotal = 100;
    static constexpr double kDegreesToRadians = 0.017453292519444445;

    BlimpList() = default;

    // images points at the Fat sheet, the Slim one after it. False at the
    // first null collaborator, an empty pool or a blimp that cannot be
    // initialized.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    EnemyBulletList* enemyBullets, ExplosionList* airExplosions, DebrisList* debris,
                    ParticleList* airParticles, AuraList* airAuras, Collisions* grid);
    bool IsInitialized() const { return m_initialized != 0; }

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

    // True on the level where the kind is first met (the briefing shows it).
    bool AppearsInLevel(std::int32_t kind) const;
    // The level's total, whether or not all of it could start.
    std::uint16_t GetNumberStarted() const { return static_cast<std::uint16_t>(m_counts.GetTotal()); }
    std::int16_t GetCount(std::int32_t kind) const { return m_counts.GetCount(kind); }
    std::int16_t GetFirstLevel(std::int32_t kind) const { return m_counts.GetFirstLevel(kind); }
    const Blimp::Parameters& GetParameters() const { return m_parameters; }

private:
    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_images = nullptr;
    LevelKindCounts<Blimp::kKinds> m_counts; // Fat, Slim
    Blimp::Parameters m_parameters;
};
