#pragma once
// Fills the game's images from the numbered sprite sheet files: once at
// start-up every image that stays the same while the program runs, and at the
// start of every level the images that change with the level or with chance
// (the island set, the enemy aircraft, the boss, the tanker and the radar
// images built from them). Each step stops at its first failed image; the
// images loaded before it stay loaded. The world's images are loaded by the
// world's own loader (WorldImageLoader), step by step in their places here.
#include "world/WorldImageLoader.h"

#include <cstdint>

struct Assets;
class General;
class Renderer;

class CGraphicsLoader {
public:
    // The loader fills the given images, their textures made through the
    // renderer; the level's images follow the game's level.
    CGraphicsLoader(Assets& assets, const General& general, Renderer& renderer);
    CGraphicsLoader(const CGraphicsLoader&) = delete;
    CGraphicsLoader& operator=(const CGraphicsLoader&) = delete;

    // The 29 constant steps in order; false at the first failed step.
    bool LoadConstantGraphics();
    // The five level steps in order; two draws from the shared seed (the island
    // type, then the tanker variant).
    bool LoadLevelGraphics();

    // The constant steps.
    bool LoadPlayerShipGraphics();
    bool LoadCloudGraphics();
    bool LoadWavesGraphics();
    bool LoadSplashGraphics();
    bool LoadDebrisGraphics();
    bool LoadExplosionGraphics();
    bool LoadEnemyBulletGraphics();
    bool LoadEnemyMissileGraphics();
    bool LoadBulletGraphics();
    bool LoadMissileGraphics();
    bool LoadBombGraphics();
    bool LoadLandInstallationGraphics();
    bool LoadSeaInstallationGraphics();
    bool LoadGoodyGraphics();
    bool LoadSparkGraphics();
    bool LoadParticleGraphics();
    bool LoadAuraGraphics();
    bool LoadBlimpGraphics();
    bool LoadAirMineGraphics();
    bool LoadHelicopterGraphics();
    bool LoadBoatGraphics();
    bool LoadRunwayGraphics();
    bool LoadTimeSifterGraphics();
    bool LoadFontGraphics();
    bool LoadGameScreenGraphics();
    bool LoadHUDGraphics();
    bool LoadTitleScreenGraphics();
    bool LoadBarChartGraphics();
    bool LoadCommonInterfaceGraphics();

    // The level steps.
    bool LoadIslandGraphics();
    bool LoadEnemyAircraftGraphics();
    bool LoadBossGraphics();
    bool LoadTankerGraphics();
    bool LoadRadarGraphics();

    // The island type picked by the last LoadIslandGraphics (0..3).
    int GetIslandType() const { return m_world.GetIslandType(); }

    struct Step {
        bool (CGraphicsLoader::*load)();
        const char* failure; // the line written when the step fails
    };
    static constexpr int kConstantStepCount = 29;
    static constexpr int kLevelStepCount = 5;
    static const Step kConstantSteps[kConstantStepCount];
    static const Step kLevelSteps[kLevelStepCount];

private:
    Assets& m_assets;
    Renderer& m_renderer;
    WorldImageLoader m_world;
};
