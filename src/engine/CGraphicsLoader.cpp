#include "engine/CGraphicsLoader.h"

#include "engine/Assets.h"
#include "game/General.h"
#include "game/GameTables.h"
#include "game/MessageTable.h"
#include "platform/Random.h"
#include "platform/Trace.h"

#include <array>
#include <cstddef>

namespace {

// Once its texture is made, a sheet's file pixels are given back, unless the
// game reads them later: the islands (the radar's islands; then, once those
// are made, only their alpha, for the land under a point and the
// installation sites), the dead installation bases (the sites: their alpha
// only), and the runway, time sifter and boss (their radar images, made at
// each level; the boss's go once its radar image is made).
enum class FilePixels { Drop, Keep, AlphaOnly };

// One image: an optional progress line, the load, the failure line.
bool LoadOne(SpriteImage& image, int number, const char* progress, const char* failure,
             FilePixels pixels = FilePixels::Drop)
{
    if (progress)
        ZX_LOG(progress);
    if (image.Initialize(static_cast<std::int16_t>(number))) {
        if (pixels == FilePixels::Drop)
            image.ReleaseFileImage();
        else if (pixels == FilePixels::AlphaOnly)
            image.KeepOnlyAlpha();
        return true;
    }
    ZX_LOG(failure);
    return false;
}

// Images first .. first + n - 1 into consecutive elements. progress is a
// "%d" line written before every element (null: none); failure is written
// as it stands, or with the element index when indexedFailure is set.
bool LoadRun(SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure,
             bool indexedFailure = false, FilePixels pixels = FilePixels::Drop)
{
    for (std::size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        if (progress)
            ZX_LOGF(progress, index);
        if (!images[i].Initialize(static_cast<std::int16_t>(first + index))) {
            if (indexedFailure)
                ZX_LOGF(failure, index);
            else
                ZX_LOG(failure);
            return false;
        }
        if (pixels == FilePixels::Drop)
            images[i].ReleaseFileImage();
    }
    return true;
}

template <std::size_t N>
bool LoadRun(std::array<SpriteImage, N>& images, int first, const char* progress, const char* failure,
             bool indexedFailure = false, FilePixels pixels = FilePixels::Drop)
{
    return LoadRun(images.data(), N, first, progress, failure, indexedFailure, pixels);
}

// A group with one progress line before it.
template <std::size_t N>
bool LoadGroup(std::array<SpriteImage, N>& images, int first, const char* progress, const char* failure)
{
    ZX_LOG(progress);
    return LoadRun(images.data(), N, first, nullptr, failure);
}

bool MakeRadar(SpriteImage& radar, const SpriteImage& source, const char* failure)
{
    if (radar.CreateRadarImage(source.GetPixelData(), source.GetPixelDataSize()))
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
    Assets& a = m_assets;
    return LoadRun(a.shipImages, 2000, "Loading player ship %d.", "Loading of ship image %d failed!", true) &&
           LoadOne(a.sphereImage, 2200, "Loading player ship invincibility sphere.",
                   "Loading of ship's invincibility sphere failed!") &&
           LoadOne(a.parachuteImage, 2400, "Loading player's parachute image.",
                   "Loading of player's parachute image failed!");
}

bool CGraphicsLoader::LoadCloudGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadCloudGraphics");
    return LoadRun(m_assets.cloudImages, 8000, "Loading cloud graphic %d.", "Loading of cloud graphics failed!");
}

bool CGraphicsLoader::LoadWavesGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadWavesGraphics");
    return LoadRun(m_assets.waveImages, 9000, "Loading wave graphic %d.", "Loading of wave graphic failed!");
}

bool CGraphicsLoader::LoadSplashGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadSplashGraphics");
    return LoadOne(m_assets.splashImage, 12000, "Loading splash graphic.", "Loading of splash graphic failed!");
}

bool CGraphicsLoader::LoadDebrisGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadDebrisGraphics");
    return LoadRun(m_assets.debrisImages, 10000, "Loading debris graphic %d.", "Loading of debris graphic failed!");
}

bool CGraphicsLoader::LoadExplosionGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadExplosionGraphics");
    Assets& a = m_assets;
    for (int i = 0; i < 2; ++i) {
        ZX_LOGF("Loading large explosion graphic %d.", i);
        if (!LoadOne(a.largeExplosionImages[i], 5000 + i, nullptr, "Loading of large explosion graphic failed!"))
            return false;
        ZX_LOGF("Loading medium explosion graphic %d.", i);
        if (!LoadOne(a.mediumExplosionImages[i], 5002 + i, nullptr, "Loading of medium explosion graphic failed!"))
            return false;
        ZX_LOGF("Loading small explosion graphic %d.", i);
        if (!LoadOne(a.smallExplosionImages[i], 5004 + i, nullptr, "Loading of small explosion graphic failed!"))
            return false;
    }
    return true;
}

bool CGraphicsLoader::LoadEnemyBulletGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadEnemyBulletGraphics");
    Assets& a = m_assets;
    return LoadRun(a.enemyBulletImages, 4000, "Loading enemy bullet graphic %d.",
                   "Loading of enemy bullet graphic failed!") &&
           LoadRun(a.enemyProjectileImages, 24000, "Loading enemy projectile graphic %d.",
                   "Loading of enemy projectile graphics failed!");
}

bool CGraphicsLoader::LoadEnemyMissileGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadEnemyMissileGraphics");
    return LoadRun(m_assets.enemyMissileImages, 4100, "Loading enemy missile graphic %d.",
                   "Loading of enemy missile graphic failed!");
}

bool CGraphicsLoader::LoadBulletGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBulletGraphics");
    Assets& a = m_assets;
    return LoadRun(a.bulletImages, 3000, "Loading bullet graphic %d.", "Loading of bullet graphic failed!") &&
           LoadRun(a.bulletDroneImages, 3100, "Loading bullet drone graphic %d.",
                   "Loading of bullet drone graphic failed!");
}

bool CGraphicsLoader::LoadMissileGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadMissileGraphics");
    Assets& a = m_assets;
    return LoadRun(a.missileImages, 3200, "Loading missile graphic %d.", "Loading of missile graphic failed!") &&
           LoadOne(a.missileTargetImage, 3300, "Loading missile targeting indicator graphic.",
                   "Loading of targeting indicator graphic failed!");
}

bool CGraphicsLoader::LoadBombGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBombGraphics");
    Assets& a = m_assets;
    return LoadOne(a.bombImage, 3400, "Loading bomb graphic.", "Loading of bomb graphic failed!") &&
           LoadOne(a.bombCrosshairImage, 3401, "Loading bomb crosshair graphic.",
                   "Loading of bomb crosshair graphic failed!") &&
           LoadOne(a.bombImpactImage, 3402, "Loading bomb impact graphic.", "Loading of bomb impact graphic failed!");
}

bool CGraphicsLoader::LoadLandInstallationGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadLandInstallationGraphics");
    Assets& a = m_assets;
    for (int i = 0; i < 4; ++i) {
        ZX_LOGF("Loading land installation live base graphic %d.", i);
        if (!LoadOne(a.landLiveBaseImages[i], 13000 + i, nullptr,
                     "Loading of land installation live base graphic failed!"))
            return false;
        ZX_LOGF("Loading land installation live top graphic %d.", i);
        if (!LoadOne(a.landLiveTopImages[i], 13004 + i, nullptr,
                     "Loading of land installation live top graphic failed!"))
            return false;
        ZX_LOGF("Loading land installation dead base graphic %d.", i);
        if (!LoadOne(a.landDeadBaseImages[i], 13008 + i, nullptr,
                     "Loading of land installation dead base graphic failed!", FilePixels::AlphaOnly))
            return false;
    }
    return true;
}

bool CGraphicsLoader::LoadSeaInstallationGraphics()
{
    // The trace names this step after the land installations, as it always has.
    ZX_TRACE("CGraphicsLoader::LoadLandInstallationGraphics");
    Assets& a = m_assets;
    for (int i = 0; i < 4; ++i) {
        ZX_LOGF("Loading land installation live base graphic %d.", i);
        if (!LoadOne(a.seaLiveBaseImages[i], 13500 + i, nullptr,
                     "Loading of sea installation live base graphic failed!"))
            return false;
        ZX_LOGF("Loading land installation live top graphic %d.", i);
        if (!LoadOne(a.seaLiveTopImages[i], 13504 + i, nullptr,
                     "Loading of sea installation live top graphic failed!"))
            return false;
    }
    return LoadOne(a.seaWavesImage, 13508, "Loading sea installation waves graphic.",
                   "Loading of sea installation waves graphic failed!");
}

bool CGraphicsLoader::LoadGoodyGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadGoodyGraphics");
    return LoadRun(m_assets.goodyImages, 15000, "Loading goody graphic %d.", "Loading of goody graphic failed!");
}

bool CGraphicsLoader::LoadSparkGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadSparkGraphics");
    return LoadRun(m_assets.sparkImages, 16000, "Loading spark graphic %d.", "Loading of spark graphic failed!");
}

bool CGraphicsLoader::LoadParticleGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadParticleGraphics");
    Assets& a = m_assets;
    struct Row {
        SpriteImage* image;
        int number;
        const char* progress;
        const char* failure;
    };
    const Row rows[] = {
        {&a.fireParticleImage, 19000, "Loading fire particle graphic %d.", "Loading of fire particle graphic failed!"},
        {&a.afterburnerParticleImage, 19001, "Loading afterburner particle graphic %d.",
         "Loading of afterburner particle graphic failed!"},
        {&a.smokeParticleImage, 19002, "Loading smoke particle graphic %d.", "Loading of smoke particle graphic failed!"},
        {&a.wakeParticleImage, 19003, "Loading wake particle graphic %d.", "Loading of wake particle graphic failed!"},
        {&a.explosionParticleImage, 19004, "Loading explosion particle graphic %d.",
         "Loading of explosion particle graphic failed!"},
        {&a.splashParticleImage, 19005, "Loading splash particle graphic %d.",
         "Loading of splash particle graphic failed!"},
        {&a.cloudParticleImage, 19006, "Loading cloud particle graphic %d.", "Loading of cloud particle graphic failed!"},
        {&a.greenGlowParticleImage, 19007, "Loading glo green particle graphic %d.",
         "Loading of glo green particle graphic failed!"},
        {&a.magentaGlowParticleImage, 19008, "Loading glo magenta particle graphic %d.",
         "Loading of glo magenta particle graphic failed!"},
        {&a.exhaustParticleImage, 19009, "Loading exhaust particle graphic %d.",
         "Loading of exhaust particle graphic failed!"},
        {&a.enemySmogParticleImage, 19010, "Loading enemy smog particle graphic %d.",
         "Loading of enemy smog particle graphic failed!"},
    };
    for (const Row& row : rows) {
        ZX_LOGF(row.progress, 0);
        if (!LoadOne(*row.image, row.number, nullptr, row.failure))
            return false;
    }
    return true;
}

bool CGraphicsLoader::LoadAuraGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadAuraGraphics");
    Assets& a = m_assets;
    return LoadRun(a.expandingAuraImages, 19200, "Loading expanding aura graphic %d.",
                   "Loading of expanding aura graphic failed!") &&
           LoadRun(a.collapsingAuraImages, 19400, "Loading collapsing aura graphic %d.",
                   "Loading of collapsing aura graphic failed!");
}

bool CGraphicsLoader::LoadBlimpGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBlimpGraphics");
    return LoadRun(m_assets.blimpImages, 22000, "Loading blimp graphic %d.", "Loading of blimp graphic failed!");
}

bool CGraphicsLoader::LoadAirMineGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadAirMineGraphics");
    Assets& a = m_assets;
    return LoadRun(a.airMineImages, 11000, "Loading air mine graphic %d.", "Loading of air mine graphic failed!") &&
           LoadOne(a.airMineGlowImage, 11003, "Loading air mine glow graphic.",
                   "Loading of air mine glo graphic failed!");
}

bool CGraphicsLoader::LoadHelicopterGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadHelicopterGraphics");
    Assets& a = m_assets;
    for (int i = 0; i < 4; ++i) {
        ZX_LOGF("Loading helicopter body graphic %d.", i);
        if (!LoadOne(a.heliBodyImages[i], 21000 + i, nullptr, "Loading of helicopter body graphics failed!"))
            return false;
        ZX_LOGF("Loading helicopter rotor graphic %d.", i);
        if (!LoadOne(a.heliRotorImages[i], 21004 + i, nullptr, "Loading of helicopter rotor graphics failed!"))
            return false;
    }
    return true;
}

bool CGraphicsLoader::LoadBoatGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBoatGraphics");
    return LoadRun(m_assets.boatImages, 18000, "Loading boat graphic %d.", "Loading of boat graphic failed!");
}

bool CGraphicsLoader::LoadRunwayGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadRunwayGraphics");
    return LoadOne(m_assets.runwayImage, 6000, nullptr, "Loading of runway graphic failed!", FilePixels::Keep);
}

bool CGraphicsLoader::LoadTimeSifterGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadTimeSifterGraphics");
    Assets& a = m_assets;
    return LoadOne(a.timeSifterImage, 6200, "Loading time sifter graphic.", "Loading of time sifter graphic failed!",
                   FilePixels::Keep) &&
           LoadGroup(a.timeSifterLiveWeaponImages, 6400, "Loading time sifter live weapon graphics.",
                     "Loading of time sifter live weapon graphic failed!") &&
           LoadGroup(a.timeSifterBarrelImages, 6600, "Loading time sifter weapon barrel graphics.",
                     "Loading of time sifter live weapon graphic failed!") &&
           LoadGroup(a.timeSifterDeadWeaponImages, 6800, "Loading time sifter dead weapon graphics.",
                     "Loading of time sifter dead weapon graphic failed!") &&
           LoadOne(a.timeSifterCraterImage, 6900, "Loading time sifter bomb impact crater graphics.",
                   "Loading of time sifter bomb impact crater graphic failed!");
}

bool CGraphicsLoader::LoadFontGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadFontGraphics");
    Assets& a = m_assets;
    for (int i = 0; i < 4; ++i) {
        ZX_LOGF("Loading font special characters for font %d.", i);
        if (!LoadOne(a.fontSpecialImages[i], 17000 + i, nullptr, "Loading of special character font graphics failed!"))
            return false;
        ZX_LOGF("Loading font alphabetic characters for font %d.", i);
        if (!LoadOne(a.fontAlphaImages[i], 17100 + i, nullptr, "Loading of alphabetic font graphics failed!"))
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
    if (!a.sidePanel.Initialize(1000)) {
        ZX_LOG("Loading side panel image failed!");
        return false;
    }
    if (!LoadOne(a.fuelBarImage, 26000, "Loading fuel bar image for game screen.", "Loading fuel bar image failed!"))
        return false;
    ZX_LOG("Loading shield images for game screen.");
    if (!LoadRun(a.shieldImages, 26001, nullptr, "Loading shield image %d failed!", true))
        return false;
    return LoadOne(a.blankingCircleImage, 26007, "Loading blanking circle image for weapon display.",
                   "Loading blanking circle image for weapon display failed!");
}

bool CGraphicsLoader::LoadHUDGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadHUDGraphics");
    Assets& a = m_assets;
    if (!LoadOne(a.jenBaseImage, 26400, "Loading HUD graphic: Jen's base image.", "Loading of Jen's base image failed!") ||
        !LoadOne(a.jenNormalImage, 26401, "Loading HUD graphic: Jen's normal images.",
                 "Loading of Jen's normal images failed!") ||
        !LoadOne(a.jenHappyImage, 26402, "Loading HUD graphic: Jen's happy images.",
                 "Loading of Jen's happy images failed!") ||
        !LoadOne(a.jenMadImage, 26403, "Loading HUD graphic: Jen's happy images.", "Loading of Jen's mad images failed!") ||
        !LoadOne(a.jenShockedImage, 26404, "Loading HUD graphic: Jen's shocked images.",
                 "Loading of Jen's shocked images failed!") ||
        !LoadOne(a.lockOnImage, 26405, "Loading HUD graphic: lock on images.", "Loading of HUD lock on images failed!"))
        return false;
    ZX_LOG("Loading HUD graphics: normal Baron images.");
    if (!LoadRun(a.baronNormalImages, 26407, nullptr, "Loading of HUD normal Baron image %d failed!", true))
        return false;
    ZX_LOG("Loading HUD graphics: mad Baron images.");
    if (!LoadRun(a.baronMadImages, 26410, nullptr, "Loading of HUD mad Baron image %d failed!", true))
        return false;
    return LoadOne(a.hudBackgroundImage, 26406, "Loading HUD graphic: background image.",
                   "Loading of HUD background image failed!");
}

bool CGraphicsLoader::LoadTitleScreenGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadTitleScreenGraphics");
    Assets& a = m_assets;
    if (!LoadOne(a.titleLogoImage, 27000, "Loading title screen Zephyrix logo graphic.",
                 "Loading of title screen Zephyrix logo graphic failed!") ||
        !LoadOne(a.titleJenImage, 27001, "Loading title screen Jen graphic.",
                 "Loading of title screen Jen graphic failed!") ||
        !LoadOne(a.titleJimImage, 27002, "Loading title screen Jim graphic.",
                 "Loading of title screen Jim graphic failed!") ||
        !LoadOne(a.titleJillImage, 27003, "Loading title screen Jill graphic.",
                 "Loading of title screen Jill graphic failed!") ||
        !LoadOne(a.titleJakeImage, 27004, "Loading title screen Jake graphic.",
                 "Loading of title screen Jane graphic failed!"))
        return false;
    ZX_LOG("Loading title screen cloud graphics.");
    return LoadRun(a.titleCloudImages, 27005, nullptr, "Loading of title screen cloud graphic %d failed!", true);
}

bool CGraphicsLoader::LoadBarChartGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBarChartGraphics");
    Assets& a = m_assets;
    ZX_LOG("Loading bar chart graphics.");
    return LoadOne(a.shieldsChartImage, 26200, nullptr, "Loading shields bar chart image failed!") &&
           LoadOne(a.fuelChartImage, 26201, nullptr, "Loading fuel bar chart image failed!") &&
           LoadOne(a.timeChartImage, 26202, nullptr, "Loading time bar chart image failed!");
}

bool CGraphicsLoader::LoadCommonInterfaceGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadCommonInterfaceGraphics");
    Assets& a = m_assets;
    for (int kind = 0; kind < 18; ++kind) {
        for (int state = 0; state < 3; ++state) {
            const int index = 3 * kind + state;
            SpriteImage& image = a.controlImages[static_cast<std::size_t>(index)];
            if (!image.Initialize(static_cast<std::int16_t>(28000 + index))) {
                ZX_LOGF("Loading control graphic image %d failed!", kind);
                ZX_LOGF("Loading of control graphic with state %d failed!", state);
                return false;
            }
            image.ReleaseFileImage();
        }
    }
    return LoadOne(a.blackSquareImage, 28100, nullptr, "Loading of black square graphic failed!") &&
           LoadOne(a.skyGradientImage, 28200, nullptr, "Loading of sky gradient graphic failed!") &&
           LoadOne(a.seaGradientImage, 28201, nullptr, "Loading of sea gradient graphic failed!") &&
           LoadOne(a.seaWaveImage, 28202, nullptr, "Loading of sea wave image failed!") &&
           LoadOne(a.skyCloudImage, 28203, nullptr, "Loading of sky cloud image failed!") &&
           LoadRun(a.menuCloudImages, 28204, nullptr, "Loading of menu cloud graphic %d failed!", true) &&
           LoadRun(a.gameWinningImages, 30000, nullptr, "Loading of game winning graphic %d failed!", true);
}

bool CGraphicsLoader::LoadIslandGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadIslandGraphics");
    Assets& a = m_assets;
    const std::uint32_t draw = Random::Next();
    m_islandType = static_cast<int>(draw & 3u);
    ZX_LOGF("Picked island type %d.", m_islandType);
    return LoadRun(a.islandImages, 7000 + 16 * m_islandType, "Loading island graphic %d.",
                   "Loading of island graphic failed!", false, FilePixels::Keep) &&
           LoadOne(a.burnMarkImage, 7500, "Loading island burn mark graphic.", "Loading of burn mark graphics failed!");
}

bool CGraphicsLoader::LoadEnemyAircraftGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadEnemyAircraftGraphics");
    const int level = m_general.GetLevel();
    return LoadRun(m_assets.enemyAircraftImages, 20000 + 5 * level, "Loading enemy aircraft graphic %d.",
                   "Loading of enemy aircraft graphic failed!");
}

bool CGraphicsLoader::LoadBossGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadBossGraphics");
    Assets& a = m_assets;
    int level = m_general.GetLevel();
    if (level < 0 || level >= static_cast<int>(BossTypeByLevel.size()))
        level = 0;
    const int type = BossTypeByLevel[static_cast<std::size_t>(level)];
    ZX_LOGF("Loading boss graphic for boss type %d.", type);
    if (!LoadOne(a.bossImage, 23000 + type, nullptr, "Loading of boss graphic failed!", FilePixels::Keep))
        return false;
    ZX_LOGF("Loading boss live weapon graphic for boss type %d.", type);
    if (!LoadOne(a.bossLiveWeaponImage, 23400 + type, nullptr, "Loading of boss live weapon graphic failed!"))
        return false;
    ZX_LOGF("Loading boss dead weapon graphic for boss type %d.", type);
    return LoadOne(a.bossDeadWeaponImage, 23600 + type, nullptr, "Loading of boss dead weapon graphic failed!");
}

bool CGraphicsLoader::LoadTankerGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadTankerGraphics");
    Assets& a = m_assets;
    const int variant = Random::RandomBitShared();
    return LoadOne(a.tankerImage, variant == 0 ? 25000 : 25001, "Loading tanker graphic.",
                   "Loading of tanker graphic failed!") &&
           LoadOne(a.tankerCaptureImage, 25002, "Loading tanker capture circle graphic.",
                   "Loading of tanker capture circle graphic failed!");
}

bool CGraphicsLoader::LoadRadarGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadRadarGraphics");
    Assets& a = m_assets;
    if (!LoadOne(a.radarObjectImage, 7200, "Loading radar micro graphic for objects.",
                 "Loading of radar micro object graphics failed!"))
        return false;
    for (std::size_t i = 0; i < a.radarIslandImages.size(); ++i) {
        ZX_LOGF("Creating radar micro graphic for island %d.", static_cast<int>(i));
        if (!MakeRadar(a.radarIslandImages[i], a.islandImages[i], "Loading of radar island graphics failed!"))
            return false;
        a.islandImages[i].KeepOnlyAlpha();
    }
    ZX_LOG("Creating radar micro graphic for runway.");
    if (!MakeRadar(a.radarRunwayImage, a.runwayImage, "Loading of radar runway graphics failed!"))
        return false;
    ZX_LOG("Creating radar micro graphic for boss.");
    if (!MakeRadar(a.radarBossImage, a.bossImage, "Loading of radar boss graphics failed!"))
        return false;
    a.bossImage.ReleaseFileImage();
    ZX_LOG("Creating radar micro graphic for time sifter.");
    return MakeRadar(a.radarTimeSifterImage, a.timeSifterImage, "Loading of radar time sifter graphics failed!");
}
