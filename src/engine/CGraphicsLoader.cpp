/*
 * Loads the game's images in two passes, one for those that stay for the whole game and one for
 * those made at each level. Each pass runs the world loader's step table first and then this
 * class's own, through one runner that stops at the first failure, so a row may build on images
 * from earlier rows. The steps fill the images of the shared Assets, most of them from a fixed
 * image number. The level pass works from pictures already loaded, so their pixels must still be
 * held when it starts. Images loaded before a failure are not undone here.
 */
#include "engine/CGraphicsLoader.h"

#include "engine/Assets.h"
#include "media/Renderer.h"
#include "media/SpriteLoading.h"
#include "game/General.h"
#include "game/MessageTable.h"
#include "platform/Trace.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

using SpriteLoading::LoadOne;
using SpriteLoading::LoadRun;

namespace {

// The steps in order, each traced by its name; the first that fails has its
// failure line written after it, and no later step runs.
template <class Loader>
bool RunSteps(Loader& loader, const ImageLoadStep<Loader>* steps, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Declared outside the block because the result is needed after the step's trace has
        // ended.
        bool loaded = false;
        {
            // A named string, so that the pointer handed to the trace stays valid until the block
            // closes; a temporary would be gone after its own statement. The prefix is the same
            // for the world loader's rows, which therefore also appear in the log under
            // CGraphicsLoader.
            const std::string traced = std::string("CGraphicsLoader::") + steps[i].name;
            ZX_TRACE(traced.c_str());
            loaded = steps[i].load(loader);
        }
        if (!loaded) {
            ZX_LOG(steps[i].failure);
            return false;
        }
    }
    return true;
}

// Single images in order, each with its progress and failure lines; false at
// the first that fails.
struct Sheet {
    // A reference, so loading through a Sheet fills the caller's image itself, even where the
    // Sheet is const. The image must outlive the Sheet.
    SpriteImage& image;
    int number;
    const char* progress;
    const char* failure;
};
// Images ahead of the failing one stay loaded, and those after it are not tried.
bool LoadEach(Renderer& renderer, std::initializer_list<Sheet> sheets)
{
    for (const Sheet& sheet : sheets)
        if (!LoadOne(renderer, sheet.image, sheet.number, sheet.progress, sheet.failure))
            return false;
    return true;
}

// Builds the radar image from the source's pixel data, so it has to run before the source gives
// that data up through KeepOnlyAlpha or ReleaseFileImage.
bool MakeRadar(Renderer& renderer, SpriteImage& radar, SpriteImage& source, const char* failure)
{
    if (radar.CreateRadarImage(source.GetPixelData(), source.GetPixelDataSize(), renderer))
        return true;
    ZX_LOG(failure);
    return false;
}

} // namespace

// Run from top to bottom after the world loader's constant rows. A row's failure text is logged
// after the more detailed line of the image that failed: a bad alphabet image gives "Loading of
// alphabetic font graphics failed!" and then "Loading of font graphics failed!".
const CGraphicsLoader::Step CGraphicsLoader::kConstantSteps[] = {
    {"LoadFontGraphics", "Loading of font graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         // Each font takes one number from each of two ranges: font 2 loads 17002 and 17102. The
         // progress argument is null because the line naming the font is written here.
         for (int i = 0; i < 4; ++i) {
             ZX_LOGF("Loading font special characters for font %d.", i);
             if (!LoadOne(g.m_renderer, a.fontSpecialImages[i], 17000 + i, nullptr,
                          "Loading of special character font graphics failed!"))
                 return false;
             ZX_LOGF("Loading font alphabetic characters for font %d.", i);
             if (!LoadOne(g.m_renderer, a.fontAlphaImages[i], 17100 + i, nullptr, "Loading of alphabetic font graphics failed!"))
                 return false;
         }
         // The in-world message texts; a missing file leaves them empty.
         LoadMessageTable();
         // Reached whatever became of the message texts, so only a font image can fail this step.
         return true;
     }},
    {"LoadGameScreenGraphics", "Loading of game screen graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         ZX_LOG("Loading side panel image for game screen.");
         if (!a.sidePanel.Initialize(1000, g.m_renderer)) {
             ZX_LOG("Loading side panel image failed!");
             return false;
         }
         if (!LoadOne(g.m_renderer, a.fuelBarImage, 26000, "Loading fuel bar image for game screen.",
                      "Loading fuel bar image failed!"))
             return false;
         ZX_LOG("Loading shield images for game screen.");
         if (!LoadRun(g.m_renderer, a.shieldImages, 26001, nullptr, "Loading shield image %d failed!", true))
             return false;
         // These images belong to the world's loader, whose result becomes the result of the step.
         return g.m_world.LoadBlankingCircleGraphics();
     }},
    {"LoadHUDGraphics", "Loading of HUD graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         if (!LoadEach(g.m_renderer,
                       {{a.jenBaseImage, 26400, "Loading HUD graphic: Jen's base image.", "Loading of Jen's base image failed!"},
                        {a.jenNormalImage, 26401, "Loading HUD graphic: Jen's normal images.",
                         "Loading of Jen's normal images failed!"},
                        {a.jenHappyImage, 26402, "Loading HUD graphic: Jen's happy images.",
                         "Loading of Jen's happy images failed!"},
                        {a.jenMadImage, 26403, "Loading HUD graphic: Jen's happy images.", "Loading of Jen's mad images failed!"},
                        {a.jenShockedImage, 26404, "Loading HUD graphic: Jen's shocked images.",
                         "Loading of Jen's shocked images failed!"},
                        {a.lockOnImage, 26405, "Loading HUD graphic: lock on images.", "Loading of HUD lock on images failed!"}}))
             return false;
         ZX_LOG("Loading HUD graphics: normal Baron images.");
         // The mad images start at 26410, which leaves 26407 to 26409 for the normal ones.
         if (!LoadRun(g.m_renderer, a.baronNormalImages, 26407, nullptr, "Loading of HUD normal Baron image %d failed!", true))
             return false;
         ZX_LOG("Loading HUD graphics: mad Baron images.");
         if (!LoadRun(g.m_renderer, a.baronMadImages, 26410, nullptr, "Loading of HUD mad Baron image %d failed!", true))
             return false;
         // Loaded last although its number, 26406, comes before the Baron's: the numbers do not
         // set the loading order.
         return LoadOne(g.m_renderer, a.hudBackgroundImage, 26406, "Loading HUD graphic: background image.",
                        "Loading of HUD background image failed!");
     }},
    {"LoadTitleScreenGraphics", "Loading of title screen graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         if (!LoadEach(g.m_renderer,
                       {{a.titleLogoImage, 27000, "Loading title screen Zephyrix logo graphic.",
                         "Loading of title screen Zephyrix logo graphic failed!"},
                        {a.titleJenImage, 27001, "Loading title screen Jen graphic.", "Loading of title screen Jen graphic failed!"},
                        {a.titleJimImage, 27002, "Loading title screen Jim graphic.", "Loading of title screen Jim graphic failed!"},
                        {a.titleJillImage, 27003, "Loading title screen Jill graphic.",
                         "Loading of title screen Jill graphic failed!"},
                        {a.titleJakeImage, 27004, "Loading title screen Jake graphic.",
                         "Loading of title screen Jane graphic failed!"}}))
             return false;
         ZX_LOG("Loading title screen cloud graphics.");
         return LoadRun(g.m_renderer, a.titleCloudImages, 27005, nullptr, "Loading of title screen cloud graphic %d failed!",
                        true);
     }},
    {"LoadBarChartGraphics", "Loading of bar chart graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         ZX_LOG("Loading bar chart graphics.");
         // The chain stops at the first failure, so without the shields image neither of the
         // others is tried.
         return LoadOne(g.m_renderer, a.shieldsChartImage, 26200, nullptr, "Loading shields bar chart image failed!") &&
                LoadOne(g.m_renderer, a.fuelChartImage, 26201, nullptr, "Loading fuel bar chart image failed!") &&
                LoadOne(g.m_renderer, a.timeChartImage, 26202, nullptr, "Loading time bar chart image failed!");
     }},
    {"LoadCommonInterfaceGraphics", "Loading of common interface graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         // 18 kinds with 3 states each fill 54 places, the states of one kind side by side. Kind 2
         // in state 1 has index 7 and number 28007; the last is index 53, number 28053, which fits
         // the 16-bit argument and stays below the black square's 28100.
         for (int kind = 0; kind < 18; ++kind) {
             for (int state = 0; state < 3; ++state) {
                 const int index = 3 * kind + state;
                 SpriteImage& image = a.controlImages[static_cast<std::size_t>(index)];
                 if (!image.Initialize(static_cast<std::int16_t>(28000 + index), g.m_renderer)) {
                     // The image number itself is not logged; it is 28000 + 3 * kind + state from
                     // these two lines.
                     ZX_LOGF("Loading control graphic image %d failed!", kind);
                     ZX_LOGF("Loading of control graphic with state %d failed!", state);
                     return false;
                 }
                 image.ReleaseFileImage();
             }
         }
         return LoadOne(g.m_renderer, a.blackSquareImage, 28100, nullptr, "Loading of black square graphic failed!") &&
                LoadOne(g.m_renderer, a.skyGradientImage, 28200, nullptr, "Loading of sky gradient graphic failed!") &&
                LoadOne(g.m_renderer, a.seaGradientImage, 28201, nullptr, "Loading of sea gradient graphic failed!") &&
                LoadOne(g.m_renderer, a.seaWaveImage, 28202, nullptr, "Loading of sea wave image failed!") &&
                LoadOne(g.m_renderer, a.skyCloudImage, 28203, nullptr, "Loading of sky cloud image failed!") &&
                LoadRun(g.m_renderer, a.menuCloudImages, 28204, nullptr, "Loading of menu cloud graphic %d failed!", true) &&
                LoadRun(g.m_renderer, a.gameWinningImages, 30000, nullptr, "Loading of game winning graphic %d failed!", true);
     }},
};

// Run after the world loader's level rows. The row strips the island and boss pictures as it goes,
// so these need their pixels again before it can run another time.
const CGraphicsLoader::Step CGraphicsLoader::kLevelSteps[] = {
    {"LoadRadarGraphics", "Loading of radar graphics failed!",
     [](CGraphicsLoader& g) {
         Assets& a = g.m_assets;
         if (!LoadOne(g.m_renderer, a.radarObjectImage, 7200, "Loading radar micro graphic for objects.",
                      "Loading of radar micro object graphics failed!"))
             return false;
         // The radar array sets the count, so islandImages must have at least as many entries, in
         // the same order.
         for (std::size_t i = 0; i < a.radarIslandImages.size(); ++i) {
             ZX_LOGF("Creating radar micro graphic for island %d.", static_cast<int>(i));
             if (!MakeRadar(g.m_renderer, a.radarIslandImages[i], a.islandImages[i], "Loading of radar island graphics failed!"))
                 return false;
             // Only after the radar image is made, which reads the full pixel data.
             a.islandImages[i].KeepOnlyAlpha();
         }
         ZX_LOG("Creating radar micro graphic for runway.");
         if (!MakeRadar(g.m_renderer, a.radarRunwayImage, a.runwayImage, "Loading of radar runway graphics failed!"))
             return false;
         ZX_LOG("Creating radar micro graphic for boss.");
         if (!MakeRadar(g.m_renderer, a.radarBossImage, a.bossImage, "Loading of radar boss graphics failed!"))
             return false;
         // The radar image was the last use of the boss's file image in this step; releasing it
         // earlier would leave MakeRadar without a source.
         a.bossImage.ReleaseFileImage();
         ZX_LOG("Creating radar micro graphic for time sifter.");
         return MakeRadar(g.m_renderer, a.radarTimeSifterImage, a.timeSifterImage,
                          "Loading of radar time sifter graphics failed!");
     }},
};

// The world's loader gets the same assets and renderer, so both loaders fill one set of images;
// general is only passed on to it.
CGraphicsLoader::CGraphicsLoader(Assets& assets, const General& general, Renderer& renderer)
    : m_assets(assets), m_renderer(renderer), m_world(assets, general, renderer)
{
}

bool CGraphicsLoader::LoadConstantGraphics()
{
    ZX_TRACE("CGraphicsLoader::LoadConstantGraphics");
    ZX_LOG("Loading all graphic objects which are constant through the game.");
    // The || keeps this class's rows from starting when one of the world's has failed.
    if (!RunSteps(m_world, WorldImageLoader::kConstantSteps, WorldImageLoader::kConstantStepCount) ||
        !RunSteps(*this, kConstantSteps, std::size(kConstantSteps)))
        return false;
    ZX_LOG("All graphics loading was successful.");
    return true;
}

bool CGraphicsLoader::LoadLevelGraphics()
{
    if (RunSteps(m_world, WorldImageLoader::kLevelSteps, WorldImageLoader::kLevelStepCount) &&
        RunSteps(*this, kLevelSteps, std::size(kLevelSteps)))
        return true;
    // Reached when a row of either table failed, after that row's failure line. Success writes no
    // closing line here, unlike the constant pass.
    g_LogFile.Write("\n");
    return false;
}
