#include "engine/CGraphicsLoader.h"

#include "engine/Assets.h"
#include "media/Renderer.h"
#include "media/SpriteLoading.h"
#include "game/General.h"
#include "game/MessageTable.h"
#include "platform/Trace.h"

#include <cstddef>

using SpriteLoading::LoadOne;
using SpriteLoading::LoadRun;

namespace {

bool MakeRadar(Renderer& renderer, SpriteImage& radar, SpriteImage& source, const char* failure)
{
    if (radar.CreateRadarImage(source.GetPixelData(), source.GetPixelDataSize(), renderer))
        return true;
    ZX_LOG(failure);
    return false;
}

} // namespace

const CGraphicsLoader::Step CGraphicsLoader::kConstantSteps[kConstantStepCount] = {
    {&CGraphicsLoader::LoadPlayerShipGraphics, "Loading of player ship graphics failed!"},
    {&CGraphicsLoader::LoadCloudGraphics, "Loading of cloud graphics failed!"},
    {&CGraphicsLoader::LoadWavesGraphics, "Loading of waves graphics failed!"},
    {&CGraphicsLoader::LoadSplashGraphics, "Loading of splash graphics failed!"},
    {&CGraphicsLoader::LoadDebrisGraphics, "Loading of debris graphics failed!"},
    {&CGraphicsLoader::LoadExplosionGraphics, "Loading of explosion graphics failed!"},
    {&CGraphicsLoader::LoadEnemyBulletGraphics, "Loading of enemy bullet graphics failed!"},
    {&CGraphicsLoader::LoadEnemyMissileGraphics, "Loading of enemy missile graphics failed!"},
    {&CGraphicsLoader::LoadBulletGraphics, "Loading of bullet graphics failed!"},
    {&CGraphicsLoader::LoadMissileGraphics, "Loading of missile graphics failed!"},
    {&CGraphicsLoader::LoadBombGraphics, "Loading of bomb graphics failed!"},
    {&CGraphicsLoader::LoadLandInstallationGraphics, "Loading of land installation graphics failed!"},
    {&CGraphicsLoader::LoadSeaInstallationGraphics, "Loading of sea installation graphics failed!"},
    {&CGraphicsLoader::LoadGoodyGraphics, "Loading of goody graphics failed!"},
    {&CGraphicsLoader::LoadSparkGraphics, "Loading of spark graphics failed!"},
    {&CGraphicsLoader::LoadParticleGraphics, "Loading of particle graphics failed!"},
    {&CGraphicsLoader::LoadAuraGraphics, "Loading of aura graphics failed!"},
    {&CGraphicsLoader::LoadBlimpGraphics, "Loading of blimp graphics failed!"},
    {&CGraphicsLoader::LoadAirMineGraphics, "Loading of air mine graphics failed!"},
    {&CGraphicsLoader::LoadHelicopterGraphics, "Loading of helicopter graphics failed!"},
    {&CGraphicsLoader::LoadBoatGraphics, "Loading of boat graphics failed!"},
    {&CGraphicsLoader::LoadRunwayGraphics, "Loading of runway graphics failed!"},
    {&CGraphicsLoader::LoadTimeSifterGraphics, "Loading of time sifter graphics failed!"},
    {&CGraphicsLoader::LoadFontGraphics, "Loading of font graphics failed!"},
    {&CGraphicsLoader::LoadGameScreenGraphics, "Loading of game screen graphics failed!"},
    {&CGraphicsLoader::LoadHUDGraphics, "Loading of HUD graphics failed!"},
    {&CGraphicsLoader::LoadTitleScreenGraphics, "Loading of title screen graphics failed!"},
    {&CGraphicsLoader::LoadBarChartGraphics, "Loading of bar chart graphics failed!"},
    {&CGraphicsLoader::LoadCommonInterfaceGraphics, "Loading of common interface graphics failed!"},
};

const CGraphicsLoader::Step CGraphicsLoader::kLevelSteps[kLevelStepCount] = {
    {&CGraphicsLoader::LoadIslandGraphics, "Loading of island graphics failed!"},
    {&CGraphicsLoader::LoadEnemyAircraftGraphics, "Loading of enemy aircraft graphics failed!"},
    {&CGraphicsLoader::LoadBossGraphics, "Loading of boss graphics failed!"},
    {&CGraphicsLoader::LoadTankerGraphics, "Loading of tanker graphics failed!"},
    {&CGraphicsLoader::LoadRadarGraphics, "Loading of radar graphics failed!"},
};

CGraphicsLoader::CGraphicsLoader(Assets& assets, const General& general, Renderer& renderer)
    : m_assets(assets), m_renderer(renderer), m_world(assets, general, renderer)
{
}

bool CGraphicsLoader::LoadConstantGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadConstantGraphics");
    ZX_LOG("Loading all graphic objects which are constant through the game.");
    for (const Step& step : kConstantSteps) {
        if (!(this->*step.load)()) {
            ZX_LOG(step.failure);
            return false;
        }
    }
    ZX_LOG("All graphics loading was successful.");
    return true;
}

bool CGraphicsLoader::LoadLevelGraphics()
{
    for (const Step& step : kLevelSteps) {
        if (!(this->*step.load)()) {
            ZX_LOG(step.failure);
            g_LogFile.Write("\n");
            return false;
        }
    }
    return true;
}

bool CGraphicsLoader::LoadPlayerShipGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadPlayerShipGraphics");
    return m_world.LoadPlayerShipGraphics();
}

bool CGraphicsLoader::LoadCloudGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadCloudGraphics");
    return m_world.LoadCloudGraphics();
}

bool CGraphicsLoader::LoadWavesGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadWavesGraphics");
    return m_world.LoadWavesGraphics();
}

bool CGraphicsLoader::LoadSplashGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadSplashGraphics");
    return m_world.LoadSplashGraphics();
}

bool CGraphicsLoader::LoadDebrisGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadDebrisGraphics");
    return m_world.LoadDebrisGraphics();
}

bool CGraphicsLoader::LoadExplosionGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadExplosionGraphics");
    return m_world.LoadExplosionGraphics();
}

bool CGraphicsLoader::LoadEnemyBulletGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadEnemyBulletGraphics");
    return m_world.LoadEnemyBulletGraphics();
}

bool CGraphicsLoader::LoadEnemyMissileGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadEnemyMissileGraphics");
    return m_world.LoadEnemyMissileGraphics();
}

bool CGraphicsLoader::LoadBulletGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBulletGraphics");
    return m_world.LoadBulletGraphics();
}

bool CGraphicsLoader::LoadMissileGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadMissileGraphics");
    return m_world.LoadMissileGraphics();
}

bool CGraphicsLoader::LoadBombGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBombGraphics");
    return m_world.LoadBombGraphics();
}

bool CGraphicsLoader::LoadLandInstallationGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadLandInstallationGraphics");
    return m_world.LoadLandInstallationGraphics();
}

bool CGraphicsLoader::LoadSeaInstallationGraphics()
{
    // The trace names this step after the land installations, as it always has.
    ZX_TRACE("CGraphicsLoader::LoadLandInstallationGraphics");
    return m_world.LoadSeaInstallationGraphics();
}

bool CGraphicsLoader::LoadGoodyGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadGoodyGraphics");
    return m_world.LoadGoodyGraphics();
}

bool CGraphicsLoader::LoadSparkGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadSparkGraphics");
    return m_world.LoadSparkGraphics();
}

bool CGraphicsLoader::LoadParticleGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadParticleGraphics");
    return m_world.LoadParticleGraphics();
}

bool CGraphicsLoader::LoadAuraGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadAuraGraphics");
    return m_world.LoadAuraGraphics();
}

bool CGraphicsLoader::LoadBlimpGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBlimpGraphics");
    return m_world.LoadBlimpGraphics();
}

bool CGraphicsLoader::LoadAirMineGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadAirMineGraphics");
    return m_world.LoadAirMineGraphics();
}

bool CGraphicsLoader::LoadHelicopterGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadHelicopterGraphics");
    return m_world.LoadHelicopterGraphics();
}

bool CGraphicsLoader::LoadBoatGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBoatGraphics");
    return m_world.LoadBoatGraphics();
}

bool CGraphicsLoader::LoadRunwayGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadRunwayGraphics");
    return m_world.LoadRunwayGraphics();
}

bool CGraphicsLoader::LoadTimeSifterGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadTimeSifterGraphics");
    return m_world.LoadTimeSifterGraphics();
}

bool CGraphicsLoader::LoadFontGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadFontGraphics");
    Assets& a = m_assets;
    for (int i = 0; i < 4; ++i) {
        ZX_LOGF("Loading font special characters for font %d.", i);
        if (!LoadOne(m_renderer, a.fontSpecialImages[i], 17000 + i, nullptr, "Loading of special character font graphics failed!"))
            return false;
        ZX_LOGF("Loading font alphabetic characters for font %d.", i);
        if (!LoadOne(m_renderer, a.fontAlphaImages[i], 17100 + i, nullptr, "Loading of alphabetic font graphics failed!"))
            return false;
    }
    // The in-world message texts; a missing file leaves them empty.
    LoadMessageTable();
    return true;
}

bool CGraphicsLoader::LoadGameScreenGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadGameScreenGraphics");
    Assets& a = m_assets;
    ZX_LOG("Loading side panel image for game screen.");
    if (!a.sidePanel.Initialize(1000, m_renderer)) {
        ZX_LOG("Loading side panel image failed!");
        return false;
    }
    if (!LoadOne(m_renderer, a.fuelBarImage, 26000, "Loading fuel bar image for game screen.", "Loading fuel bar image failed!"))
        return false;
    ZX_LOG("Loading shield images for game screen.");
    if (!LoadRun(m_renderer, a.shieldImages, 26001, nullptr, "Loading shield image %d failed!", true))
        return false;
    return m_world.LoadBlankingCircleGraphics();
}

bool CGraphicsLoader::LoadHUDGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadHUDGraphics");
    Assets& a = m_assets;
    if (!LoadOne(m_renderer, a.jenBaseImage, 26400, "Loading HUD graphic: Jen's base image.", "Loading of Jen's base image failed!") ||
        !LoadOne(m_renderer, a.jenNormalImage, 26401, "Loading HUD graphic: Jen's normal images.",
                 "Loading of Jen's normal images failed!") ||
        !LoadOne(m_renderer, a.jenHappyImage, 26402, "Loading HUD graphic: Jen's happy images.",
                 "Loading of Jen's happy images failed!") ||
        !LoadOne(m_renderer, a.jenMadImage, 26403, "Loading HUD graphic: Jen's happy images.", "Loading of Jen's mad images failed!") ||
        !LoadOne(m_renderer, a.jenShockedImage, 26404, "Loading HUD graphic: Jen's shocked images.",
                 "Loading of Jen's shocked images failed!") ||
        !LoadOne(m_renderer, a.lockOnImage, 26405, "Loading HUD graphic: lock on images.", "Loading of HUD lock on images failed!"))
        return false;
    ZX_LOG("Loading HUD graphics: normal Baron images.");
    if (!LoadRun(m_renderer, a.baronNormalImages, 26407, nullptr, "Loading of HUD normal Baron image %d failed!", true))
        return false;
    ZX_LOG("Loading HUD graphics: mad Baron images.");
    if (!LoadRun(m_renderer, a.baronMadImages, 26410, nullptr, "Loading of HUD mad Baron image %d failed!", true))
        return false;
    return LoadOne(m_renderer, a.hudBackgroundImage, 26406, "Loading HUD graphic: background image.",
                   "Loading of HUD background image failed!");
}

bool CGraphicsLoader::LoadTitleScreenGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadTitleScreenGraphics");
    Assets& a = m_assets;
    if (!LoadOne(m_renderer, a.titleLogoImage, 27000, "Loading title screen Zephyrix logo graphic.",
                 "Loading of title screen Zephyrix logo graphic failed!") ||
        !LoadOne(m_renderer, a.titleJenImage, 27001, "Loading title screen Jen graphic.",
                 "Loading of title screen Jen graphic failed!") ||
        !LoadOne(m_renderer, a.titleJimImage, 27002, "Loading title screen Jim graphic.",
                 "Loading of title screen Jim graphic failed!") ||
        !LoadOne(m_renderer, a.titleJillImage, 27003, "Loading title screen Jill graphic.",
                 "Loading of title screen Jill graphic failed!") ||
        !LoadOne(m_renderer, a.titleJakeImage, 27004, "Loading title screen Jake graphic.",
                 "Loading of title screen Jane graphic failed!"))
        return false;
    ZX_LOG("Loading title screen cloud graphics.");
    return LoadRun(m_renderer, a.titleCloudImages, 27005, nullptr, "Loading of title screen cloud graphic %d failed!", true);
}

bool CGraphicsLoader::LoadBarChartGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBarChartGraphics");
    Assets& a = m_assets;
    ZX_LOG("Loading bar chart graphics.");
    return LoadOne(m_renderer, a.shieldsChartImage, 26200, nullptr, "Loading shields bar chart image failed!") &&
           LoadOne(m_renderer, a.fuelChartImage, 26201, nullptr, "Loading fuel bar chart image failed!") &&
           LoadOne(m_renderer, a.timeChartImage, 26202, nullptr, "Loading time bar chart image failed!");
}

bool CGraphicsLoader::LoadCommonInterfaceGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadCommonInterfaceGraphics");
    Assets& a = m_assets;
    for (int kind = 0; kind < 18; ++kind) {
        for (int state = 0; state < 3; ++state) {
            const int index = 3 * kind + state;
            SpriteImage& image = a.controlImages[static_cast<std::size_t>(index)];
            if (!image.Initialize(static_cast<std::int16_t>(28000 + index), m_renderer)) {
                ZX_LOGF("Loading control graphic image %d failed!", kind);
                ZX_LOGF("Loading of control graphic with state %d failed!", state);
                return false;
            }
            image.ReleaseFileImage();
        }
    }
    return LoadOne(m_renderer, a.blackSquareImage, 28100, nullptr, "Loading of black square graphic failed!") &&
           LoadOne(m_renderer, a.skyGradientImage, 28200, nullptr, "Loading of sky gradient graphic failed!") &&
           LoadOne(m_renderer, a.seaGradientImage, 28201, nullptr, "Loading of sea gradient graphic failed!") &&
           LoadOne(m_renderer, a.seaWaveImage, 28202, nullptr, "Loading of sea wave image failed!") &&
           LoadOne(m_renderer, a.skyCloudImage, 28203, nullptr, "Loading of sky cloud image failed!") &&
           LoadRun(m_renderer, a.menuCloudImages, 28204, nullptr, "Loading of menu cloud graphic %d failed!", true) &&
           LoadRun(m_renderer, a.gameWinningImages, 30000, nullptr, "Loading of game winning graphic %d failed!", true);
}

bool CGraphicsLoader::LoadIslandGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadIslandGraphics");
    return m_world.LoadIslandGraphics();
}

bool CGraphicsLoader::LoadEnemyAircraftGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadEnemyAircraftGraphics");
    return m_world.LoadEnemyAircraftGraphics();
}

bool CGraphicsLoader::LoadBossGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBossGraphics");
    return m_world.LoadBossGraphics();
}

bool CGraphicsLoader::LoadTankerGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadTankerGraphics");
    return m_world.LoadTankerGraphics();
}

bool CGraphicsLoader::LoadRadarGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadRadarGraphics");
    Assets& a = m_assets;
    if (!LoadOne(m_renderer, a.radarObjectImage, 7200, "Loading radar micro graphic for objects.",
                 "Loading of radar micro object graphics failed!"))
        return false;
    for (std::size_t i = 0; i < a.radarIslandImages.size(); ++i) {
        ZX_LOGF("Creating radar micro graphic for island %d.", static_cast<int>(i));
        if (!MakeRadar(m_renderer, a.radarIslandImages[i], a.islandImages[i], "Loading of radar island graphics failed!"))
            return false;
        a.islandImages[i].KeepOnlyAlpha();
    }
    ZX_LOG("Creating radar micro graphic for runway.");
    if (!MakeRadar(m_renderer, a.radarRunwayImage, a.runwayImage, "Loading of radar runway graphics failed!"))
        return false;
    ZX_LOG("Creating radar micro graphic for boss.");
    if (!MakeRadar(m_renderer, a.radarBossImage, a.bossImage, "Loading of radar boss graphics failed!"))
        return false;
    a.bossImage.ReleaseFileImage();
    ZX_LOG("Creating radar micro graphic for time sifter.");
    return MakeRadar(m_renderer, a.radarTimeSifterImage, a.timeSifterImage, "Loading of radar time sifter graphics failed!");
}
