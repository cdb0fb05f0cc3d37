#pragma once
// The land installations of a level (30): installation p stands on island p,
// at a site of the island's picture where its footprint lies on land, from
// the level's row of LandInstallationTypes. The update pass is the plain one,
// then the count of those still standing.
#include "game/ObjectList.h"
#include "world/scenery/IslandList.h"
#include "world/surface/LandInstallation.h"

#include <array>
#include <cstdint>

class EnemyBulletList;
class EnemyMissileList;
class General;

class LandInstallationList : public ObjectList<LandInstallation> {
public:
    static constexpr std::uint16_t kCapacity = 30;
    // Draws of one candidate's offset until its quarter point is on land.
    static constexpr int kMaxSiteRedraws = 10000;
    static constexpr int kSiteCandidates = 1000;

    LandInstallationList() = default;

    // Each image pointer points at four consecutive sheets, one per kind.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* liveBaseImages,
                    SpriteImage* liveTopImages, SpriteImage* deadBaseImages, IslandList* islands,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions,
                    DebrisList* debris, ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions);
    bool IsReady() const { return m_ready != 0; }
    void ReadLevelParameters();

    // Every installation of the level on its island; false when one cannot
    // be placed or started.
    bool PlaceInstallations();
    // Slot's installation of kind 0..3 at (x, y), turned at a random angle;
    // false for another kind (no draw) or a slot past the allocation.
    bool StartInstallation(std::uint16_t slot, std::int32_t kind, double x, double y);
    // Where an installation of the image stands on an island of the picture
    // at (islandX, islandY) turned by islandAngle: up to 1000 random offsets
    // whose quarter point is on land, the first covering every opaque pixel
    // of the footprint, else the one covering most. False for images without
    // RGBA pixels or an island not larger than the footprint.
    bool FindIslandSite(const SpriteImage* installation, const SpriteImage* island, double islandX, double islandY,
                        double islandAngle, double& x, double& y);

    void Update();
    // One past the last slot standing, as of the last update (0 when none).
    std::int32_t GetNumberRemaining() const { return m_numberRemaining; }
    std::int32_t GetInstallationCount() const { return m_installationCount; }
    // True on the first level that has an installation of the kind.
    bool AppearsInLevel(std::int32_t kind) const;
    std::int32_t GetFirstLevel(std::int32_t kind) const;
    const InstallationParameters& GetParameters() const { return m_parameters; }

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    IslandList* m_islands = nullptr;
    SpriteImage* m_liveBaseImages = nullptr;
    SpriteImage* m_liveTopImages = nullptr;
    SpriteImage* m_deadBaseImages = nullptr;
    InstallationParameters m_parameters;
    std::int32_t m_installationCount = 0;
    std::array<std::int32_t, Installation::kKinds> m_firstLevels{-1, -1, -1, -1};
    std::int32_t m_numberRemaining = 0;
};
