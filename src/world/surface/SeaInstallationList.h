#pragma once
// The sea platforms of a level (30), from the level's row of
// SeaInstallationTypes: each in a random free cell of an 8 x 8 grid of
// 256-unit cells over the world, more than sqrt(32768) from every island and
// more than 24 from every platform before it, at whole units. The boats
// steer clear of them. The update pass is the plain one; the game step reads
// the object count to tell whether platforms remain.
#include "game/ObjectList.h"
#include "world/scenery/IslandList.h"
#include "world/surface/SeaInstallation.h"

#include <array>
#include <cstdint>

class EnemyBulletList;
class EnemyMissileList;
class General;

class SeaInstallationList : public ObjectList<SeaInstallation> {
public:
    static constexpr std::uint16_t kCapacity = 30;
    static constexpr int kGridCells = 8;
    static constexpr double kCellSize = 256.0;
    // Cell draws of one candidate while the cell is taken.
    static constexpr int kMaxCellDraws = 101;
    // Candidates of one platform; after the last one its place is taken.
    static constexpr int kMaxCandidates = 10001;
    static constexpr double kIslandClearance = 32768.0; // squared
    static constexpr double kPlatformClearance = 576.0; // squared

    SeaInstallationList() = default;

    // Each image pointer but the waves points at four consecutive sheets.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* liveBaseImages,
                    SpriteImage* liveTopImages, SpriteImage* wavesImage, IslandList* islands,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
                    DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras, SplashList* splashes,
                    Collisions* collisions);
    bool IsReady() const { return m_ready != 0; }
    void ReadLevelParameters();

    // Every platform of the level; false only when one cannot start.
    bool PlaceInstallations();
    // Slot's platform of kind 0..3 at (x, y), turned at a random angle;
    // false for another kind (no draw) or a slot past the allocation.
    bool StartInstallation(std::uint16_t slot, std::int32_t kind, double x, double y);

    std::int32_t GetInstallationCount() const { return m_installationCount; }
    // How many candidates the last platform placed needed.
    int GetLastCandidates() const { return m_lastCandidates; }
    bool AppearsInLevel(std::int32_t kind) const;
    const InstallationParameters& GetParameters() const { return m_parameters; }

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_liveBaseImages = nullptr;
    SpriteImage* m_liveTopImages = nullptr;
    SpriteImage* m_wavesImage = nullptr;
    IslandList* m_islands = nullptr;
    InstallationParameters m_parameters;
    std::int32_t m_installationCount = 0;
    std::array<std::int32_t, Installation::kKinds> m_firstLevels{-1, -1, -1, -1};
    int m_lastCandidates = 0;
};
