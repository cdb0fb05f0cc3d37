// The start-up's graphics and world set-up on a fresh holder of game objects,
// with the generated data set, under a hidden GL context.
#include "engine/HashOfWorld.h"
#include "engine/CGlobals.h"
#include "game/GameTables.h"
#include "game/WorldHash.h"
#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "support/Files.h"
#include "support/GameFolder.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The number of shared draws between two seeds (-1 beyond the limit).
int DrawsBetween(std::int32_t before, std::int32_t after, int limit = 100000)
{
    // The walk runs on an unsigned copy, so the shared sequence itself does not move. Equal seeds
    // give 0, as the comparison comes before the first step.
    std::uint32_t s = static_cast<std::uint32_t>(before);
    for (int n = 0; n <= limit; ++n) {
        if (s == static_cast<std::uint32_t>(after))
            return n;
        // One call is one draw: if two steps lead from before to after, the loop returns at n = 2.
        s = Random::Step(s);
    }
    return -1;
}

// The file whose mapping holds the address, empty when none does (the heap,
// say).
std::string FileMappedAt(const void* address)
{
    // Linux lists the process's mappings here, one to a line: address range, rights, offset,
    // device, inode and, for a file, its path.
    std::ifstream maps("/proc/self/maps");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long from = 0;
        unsigned long to = 0;
        int nameAt = 0;
        // The two bounds are the only fields counted in the result; the four starred ones are
        // skipped, and %n notes where the name starts without being counted. The range is half
        // open, so an address equal to the upper bound belongs to a later mapping.
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %*s %*s %*s %n", &from, &to, &nameAt) < 2 || wanted < from ||
            wanted >= to)
            continue;
        const std::string name = nameAt > 0 ? line.substr(static_cast<std::size_t>(nameAt)) : std::string();
        // Names such as [heap] or [stack] do not start with a slash and count as no file, as does
        // a mapping without a name.
        return name.empty() || name.front() != '/' ? std::string() : name;
    }
    return {};
}

// Gives each test a game folder of its own, an open log, a GL context and a holder of game objects
// that is not yet set up. A test calls StartUp first, then BuildLevel for other levels, and
// StartLevel when it needs the guns, the charts or a running world.
class WorldSetUpTest : public ::testing::Test {
protected:
    // The context must exist before textures are loaded, and the folder before the log is opened
    // in it. A failed ASSERT leaves the rest undone, so globals may still be null.
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        PrepareGameFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        globals = TestGame::MakeGlobals();
    }
    void TearDown() override
    {
        // The holder goes while the log is still open and the context still alive, as its release
        // writes to the log and its textures belong to the context.
        globals.reset();
        g_LogFile.Close();
    }
    std::string CloseLog()
    {
        // Closing first puts all the written lines into the file before it is read. The log stays
        // closed afterwards, so a test calls this once its work is done, or opens the log again.
        g_LogFile.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }
    // Start-up as the program runs it, short of the sound device and files.
    void StartUp()
    {
        // A fixed seed makes the start-up's own draws the same in every run.
        Random::SetSharedSeed(12345);
        // The order counts: the lists need their objects before InitializeObjects can arm them,
        // and a list with none makes it fail. The level comes last, once the constant graphics are
        // there.
        ASSERT_TRUE(globals->AllocateListObjects());
        ASSERT_TRUE(globals->InitializePlayerShip());
        ASSERT_TRUE(globals->InitializeObjects());
        globals->objects.world.playerBullets.SetPowerLevel(0);
        ASSERT_TRUE(globals->graphicsLoader.LoadConstantGraphics());
        ASSERT_TRUE(globals->InitializeNewLevel());
    }
    // What the level loop does between the world build and the first step.
    void StartLevel()
    {
        globals->objects.world.StartLevel();
        // Comes after the world's start, when the ship's shields and fuel and the level's time
        // limit, which the charts' maxima are held to, are those of this level.
        ASSERT_TRUE(globals->InitializeBarCharts());
        globals->objects.hudDisplay.BeginLevel();
    }
    // Builds a level without starting it. The seed is set directly before the set-up, so equal
    // arguments give equal hashes whatever was drawn earlier.
    std::uint64_t BuildLevel(int level, std::int32_t seed)
    {
        globals->objects.general.SetLevel(level);
        Random::SetSharedSeed(seed);
        EXPECT_TRUE(globals->InitializeNewLevel());
        return HashOfWorld(globals->objects);
    }

    // Members are destroyed from the last to the first: the holder before the context its textures
    // live in, then the folder, and the saved platform state at the end.
    SavedPlatformState platform; // the shared seed and the frame timer
    TempDir dir;
    GlTestContext gl;
    TestGame::OwnedGlobals globals;
};

} // namespace

TEST_F(WorldSetUpTest, StartUpLoadsEveryConstantGraphicAndBuildsLevelOneWithoutAFailureLine)
{
    StartUp();
    GameObjects& o = globals->objects;
    for (const SpriteImage& image : o.assets.controlImages)
        EXPECT_TRUE(image.IsValid());
    EXPECT_TRUE(o.assets.sidePanel.IsValid());
    EXPECT_TRUE(o.assets.gameWinningImages[2].IsValid());
    EXPECT_TRUE(o.assets.timeSifterCraterImage.IsValid());
    EXPECT_TRUE(o.assets.radarTimeSifterImage.IsValid());
    EXPECT_EQ(o.assets.enemyAircraftImages[0].GetSpriteNumber(), 20000);
    // The boss sheet follows the level: its number is 23000 plus the boss type in the table for
    // level 0.
    EXPECT_EQ(o.assets.bossImage.GetSpriteNumber(), 23000 + BossTypeByLevel[0]);
    // The island set is drawn at random, so only its form is checked: sets of 16 sheets start at
    // 7000, and the sixteen images are consecutive numbers of one set.
    const int islandBase = o.assets.islandImages[0].GetSpriteNumber();
    EXPECT_EQ((islandBase - 7000) % 16, 0);
    EXPECT_EQ(o.assets.islandImages[15].GetSpriteNumber(), islandBase + 15);
    EXPECT_EQ(o.world.islands.GetNumberObjects(), 30);
    EXPECT_EQ(o.world.clouds.GetNumberObjects(), 30);
    EXPECT_EQ(o.world.waves.GetNumberObjects(), 30);
    // Thirty objects share sixteen images in turn, so cloud 17 shows image 1 and cloud 29 image
    // 13.
    for (std::uint16_t i = 0; i < 30; ++i) {
        EXPECT_EQ(o.world.clouds.GetAllocatedObject(i)->GetImage(), &o.assets.cloudImages[i % 16]);
        EXPECT_EQ(o.world.islands.GetAllocatedObject(i)->GetImage(), &o.assets.islandImages[i % 16]);
        const double speed = o.world.clouds.GetAllocatedObject(i)->GetSpeed();
        EXPECT_GE(speed, 5.0);
        EXPECT_LT(speed, 20.0);
    }
    const std::string log = CloseLog();
    EXPECT_NE(log.find("All graphics loading was successful."), std::string::npos);
    EXPECT_NE(log.find("New level initialized successfully."), std::string::npos);
    for (const char* bad : {"failed", "Failed", "Couldn't"}) {
        const std::size_t at = log.find(bad);
        // On a failure the message shows the log around the word, from up to 300 characters before
        // it; the test on at keeps the subtraction from wrapping below zero.
        EXPECT_EQ(at, std::string::npos) << log.substr(at > 300 ? at - 300 : 0, 600);
    }
}

TEST_F(WorldSetUpTest, OnlyTheSheetsWhosePixelsTheGameReadsKeepTheirFileImages)
{
    StartUp();
    const Assets& a = globals->objects.assets;
    // Read after loading: the land under a point and the installation sites
    // (their alpha only, once the radar's islands are made), and the radar
    // images made at each level.
    const auto alphaOnly = [](const SpriteImage& image) {
        // The alpha remains for lookups on the processor, while the full pixel data has been let
        // go.
        EXPECT_TRUE(image.HasAlpha()) << image.GetSpriteNumber();
        EXPECT_EQ(image.GetPixelData(), nullptr) << image.GetSpriteNumber();
    };
    for (const SpriteImage& image : a.islandImages)
        alphaOnly(image);
    for (const SpriteImage& image : a.landDeadBaseImages)
        alphaOnly(image);
    EXPECT_NE(a.runwayImage.GetPixels(), nullptr);
    EXPECT_NE(a.timeSifterImage.GetPixels(), nullptr);
    // Those two are read at every level's start, for its radar images: they
    // are held whole in memory, never read through their files' mappings.
    for (const SpriteImage* kept : {&a.runwayImage, &a.timeSifterImage}) {
        // Looks up the first byte here and the last one below, so that data lying in a file
        // mapping at either end is noticed.
        EXPECT_EQ(FileMappedAt(kept->GetPixelData()), "") << kept->GetSpriteNumber();
        EXPECT_EQ(FileMappedAt(kept->GetPixelData() + kept->GetPixelDataSize() - 1), "") << kept->GetSpriteNumber();
        const std::vector<std::uint8_t> file =
            ReadBytes(dir.Path() / "Graphics" / ("OGLS." + std::to_string(kept->GetSpriteNumber()) + ".dat"));
        // Must hold before the comparison, which reads as many bytes from the image as the file
        // has.
        ASSERT_EQ(kept->GetPixelDataSize(), file.size());
        EXPECT_TRUE(std::equal(file.begin(), file.end(), kept->GetPixelData())) << kept->GetSpriteNumber();
    }
    // Drawn only: their pixels are in their textures.
    const SpriteImage* drawnOnly[] = {&a.cloudImages[0], &a.largeExplosionImages[0], &a.landLiveBaseImages[0],
                                      &a.bossImage, &a.enemyAircraftImages[0], &a.controlImages[0],
                                      &a.fontAlphaImages[0], &a.tankerImage};
    for (const SpriteImage* image : drawnOnly) {
        // An image stays valid after its pixel data is gone, so IsValid does not mean that the
        // pixels can be read.
        EXPECT_TRUE(image->IsValid()) << image->GetSpriteNumber();
        EXPECT_EQ(image->GetPixelData(), nullptr) << image->GetSpriteNumber();
    }
    EXPECT_TRUE(a.radarBossImage.IsValid());
}

TEST_F(WorldSetUpTest, TheNextLevelsRadarImagesAreBuiltWhenTheRunwayAndTimeSifterFilesWereCutShort)
{
    // The sheet folder of links to the data set, but for the two sheets,
    // which are copies that can be rewritten in place.
    const fs::path sheets = fs::path(ZX_GAME_DIR) / "Graphics";
    const fs::path folder = dir.Path() / "Graphics";
    // When the folder is a link, remove takes away the link and not what it points to, so the data
    // set is untouched. A real folder takes its place, in which single sheets can be replaced.
    fs::remove(folder);
    fs::create_directory(folder);
    // These two are copied rather than linked; cutting a link short would cut the file of the data
    // set itself.
    const char* rewritten[] = {"OGLS.6000.dat", "OGLS.6200.dat"};
    for (const fs::directory_entry& entry : fs::directory_iterator(sheets)) {
        const std::string name = entry.path().filename().string();
        if (std::find(std::begin(rewritten), std::end(rewritten), name) != std::end(rewritten))
            fs::copy_file(entry.path(), folder / name);
        else
            fs::create_symlink(entry.path(), folder / name);
    }
    // Only now, so that the sheets are loaded from the folder just made.
    StartUp();
    const Assets& a = globals->objects.assets;
    const SpriteImage* radars[] = {&a.radarRunwayImage, &a.radarTimeSifterImage};
    std::vector<std::vector<std::uint8_t>> first;
    // The bytes are copied, because the next level builds these images anew. The pointers in
    // radars stay good, as they point at members of the assets and not at pixels.
    for (const SpriteImage* radar : radars)
        first.emplace_back(radar->GetPixelData(), radar->GetPixelData() + radar->GetPixelDataSize());

    // As a copy over the running game's data leaves them midway: the same
    // files, cut short, their first bytes written again.
    for (const char* name : rewritten) {
        const std::vector<std::uint8_t> whole = ReadBytes(sheets / name);
        // Changes the length of the same file instead of putting a new one in its place, so a
        // mapping still open on it would see the cut. Reading such a mapping past the new end
        // raises a bus error.
        fs::resize_file(folder / name, 0);
        WriteBytes(folder / name, std::vector<std::uint8_t>(whole.begin(), whole.begin() + 1000));
    }
    // Makes the radar images again for the second level; with the files down to 1000 bytes, the
    // pixels have to come from memory.
    BuildLevel(1, 777);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(radars[i]->IsValid());
        // The radar images of the runway and the time sifter do not depend on the level, so they
        // must match the first level's byte for byte.
        EXPECT_EQ(std::vector<std::uint8_t>(radars[i]->GetPixelData(),
                                            radars[i]->GetPixelData() + radars[i]->GetPixelDataSize()),
                  first[i]);
    }
}

TEST_F(WorldSetUpTest, OneSeedGivesOneWorldAndTheNextSeedAnother)
{
    StartUp();
    for (int level : {0, 7, 29}) {
        SCOPED_TRACE(level);
        // The second build starts from the world the first one left, so equal hashes also show
        // that nothing of the old level leaks into the new one.
        const std::uint64_t a = BuildLevel(level, 424242);
        const std::uint64_t b = BuildLevel(level, 424242);
        const std::uint64_t c = BuildLevel(level, 424243);
        EXPECT_EQ(a, b);
        EXPECT_NE(a, c);
    }
    BuildLevel(29, 1);
    EXPECT_EQ(globals->objects.assets.enemyAircraftImages[4].GetSpriteNumber(), 20149);
    // The same rule as for the first level, now with the table's entry for the last one: level
    // graphics are loaded again at each build.
    EXPECT_EQ(globals->objects.assets.bossImage.GetSpriteNumber(), 23000 + BossTypeByLevel[29]);
}

TEST_F(WorldSetUpTest, LevelGraphicsDrawTheIslandTypeThenTheTankerVariant)
{
    StartUp();
    for (std::int32_t seed : {1, 2, 3, 99, 1000}) {
        // Takes the two draws in advance and then puts the seed back, so the loader draws the same
        // two numbers.
        Random::SetSharedSeed(seed);
        const std::uint32_t first = Random::Next();
        const std::uint32_t second = Random::Next();
        Random::SetSharedSeed(seed);
        ASSERT_TRUE(globals->graphicsLoader.LoadLevelGraphics());
        // Exactly two draws. One more or less would shift all that is drawn after them and so
        // change every world built from a given seed.
        EXPECT_EQ(DrawsBetween(seed, Random::GetSharedSeed()), 2);
        // The lowest two bits of the first draw choose one of four island sets: a draw ending in
        // binary 10 gives 7000 + 16 * 2 = 7032.
        EXPECT_EQ(globals->objects.assets.islandImages[0].GetSpriteNumber(), 7000 + 16 * static_cast<int>(first & 3u));
        // Bit 16 of the second draw chooses the tanker: 0x10000 gives 25001, and 0xFFFF gives
        // 25000.
        EXPECT_EQ(globals->objects.assets.tankerImage.GetSpriteNumber(), ((second >> 16) & 1u) ? 25001 : 25000);
    }
}

TEST_F(WorldSetUpTest, AFailingStepEndsTheWorldSetUpWithItsOwnLine)
{
    struct Case {
        const char* name;
        void (*empty)(GameObjects&); // leaves one list with no objects to arm
        const char* entry;           // the failing step's trace entry
        const char* failure;         // the line it writes
        const char* notReached;      // a line from after the failure
    };
    const Case cases[] = {
        {"first list of the first step", [](GameObjects& o) { o.world.islands.Allocate(0); },
         "Function Entry: CGlobals::InitializeIslands()", "Island list object initialization failed!",
         "Initializing cloud list object."},
        {"second list of a two-list step", [](GameObjects& o) { o.world.airAuras.Allocate(0); },
         "Function Entry: CGlobals::InitializeAuras()", "Air aura list object initialization failed!",
         "Aura list object initialization successful."},
        {"a later step", [](GameObjects& o) { o.world.burnMarks.Allocate(0); },
         "Function Entry: CGlobals::InitializeBurnMarks()", "Burn mark list object initialization failed!",
         "Initializing message list object."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new holder for each case, so that the list emptied in the last one plays no part.
        globals = TestGame::MakeGlobals();
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        ASSERT_TRUE(globals->AllocateListObjects());
        // Has to come after the allocation, which gives the lists their objects, and before the
        // step that arms them.
        c.empty(globals->objects);
        EXPECT_FALSE(globals->InitializeObjects());
        const std::string log = CloseLog();
        const std::size_t entry = log.find(c.entry);
        ASSERT_NE(entry, std::string::npos) << log;
        // Searched from the step's entry onwards, so the line must follow that entry and cannot
        // come from an earlier step.
        EXPECT_NE(log.find(c.failure, entry), std::string::npos) << log;
        // Searched in the whole log: a line belonging to later work shows that the set-up went on
        // after the failure.
        EXPECT_EQ(log.find(c.notReached), std::string::npos) << log;
        EXPECT_EQ(log.find("Object initialization successful."), std::string::npos) << log;
    }
    // A step name that does not exist is reported as a failure and not passed over.
    EXPECT_FALSE(globals->RunObjectStep("InitializeNothing"));
}

// Outside the test because the presenter is a plain function, which can keep no state of its own;
// the test sets it to 0 before use.
int s_freshHolderBoxes = 0;
void CountFreshHolderBox(int, const std::string&, const char*)
{
    ++s_freshHolderBoxes;
}

// Released and destroyed before anything was set up: no box, no stop, no
// draw from the shared sequence, no file written into the game folder, and
// no failure in the log.
TEST_F(WorldSetUpTest, AFreshHolderNeverInitializedIsDestroyedQuietly)
{
    // Kept so that the presenter can be put back once the holder is gone, before the results are
    // checked.
    const MessageBoxPresenter presenter = GetMessageBoxPresenter();
    SetMessageBoxPresenter(CountFreshHolderBox);
    s_freshHolderBoxes = 0;
    const std::int32_t seed = Random::GetSharedSeed();
    // The list of files is taken before the holder is made, so that anything its making, release
    // or destruction adds or removes shows up.
    std::vector<fs::path> before;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "zephyrix"))
        before.push_back(entry.path());
    g_LogFile.Close();
    ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));

    auto fresh = TestGame::MakeGlobals();
    // Release is called by hand and the destructor runs after it, so both have to cope with a
    // holder that was never filled.
    fresh->Release();
    fresh.reset();

    SetMessageBoxPresenter(presenter);
    EXPECT_EQ(s_freshHolderBoxes, 0);
    EXPECT_EQ(StopRequested, 0);
    EXPECT_EQ(Random::GetSharedSeed(), seed);
    std::vector<fs::path> after;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "zephyrix"))
        after.push_back(entry.path());
    // A directory is walked in no fixed order, so both lists are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    const std::string log = CloseLog();
    // Shows that the release did reach the log; without it, finding no failure words below would
    // prove nothing.
    EXPECT_NE(log.find("Function Entry: CGlobals::Release"), std::string::npos) << log;
    for (const char* bad : {"fail", "Fail", "Could Not", "could not", "Couldn't", "Error", "error"})
        EXPECT_EQ(log.find(bad), std::string::npos) << bad << " in:\n" << log;
}

TEST_F(WorldSetUpTest, TheBulletListIsReadyAfterLevelSetUpAndTheLevelStartArmsThePowerZeroGun)
{
    StartUp();
    GameObjects& o = globals->objects;
    BulletList& bullets = o.world.playerBullets;
    ASSERT_TRUE(bullets.IsReady());
    // The list holds 100 bullets ready, whatever the gun level; how many may fly at once is a
    // separate limit, 5 at power 0, checked after the level's start.
    EXPECT_EQ(bullets.GetNumberAllocated(), 100);
    for (std::uint16_t i = 0; i < bullets.GetNumberAllocated(); ++i) {
        EXPECT_TRUE(bullets.GetAllocatedObject(i)->IsInitialized());
        EXPECT_FALSE(bullets.GetAllocatedObject(i)->IsActive());
    }
    EXPECT_EQ(bullets.GetPowerLevel(), 0);
    // The world build leaves the guns unconfigured: nothing fires before the level starts.
    EXPECT_EQ(bullets.GetGunCount(), 0);
    // With no guns configured the call fires nothing and says so by returning false.
    EXPECT_FALSE(bullets.FireBullets(0.0, 0.0, 0.0));

    StartLevel();
    EXPECT_EQ(bullets.GetPowerLevel(), 0);
    // An ASSERT, as the lines below read gun 0.
    ASSERT_EQ(bullets.GetGunCount(), 1);
    EXPECT_EQ(bullets.GetGun(0).kind, 0);
    EXPECT_DOUBLE_EQ(bullets.GetGun(0).x, 0.0);
    EXPECT_DOUBLE_EQ(bullets.GetGun(0).y, 14.0);
    EXPECT_EQ(bullets.GetMaximumObjects(), 5);
    EXPECT_EQ(bullets.GetDroneCount(), 0);
    EXPECT_EQ(o.world.playerShip.GetDroneCount(), 0);
    EXPECT_GT(bullets.GetBulletVelocity(), 0.0);
    // Life time times velocity is the range, 300 units. Whoever changes the velocity has to change
    // the life time with it to keep the range.
    EXPECT_DOUBLE_EQ(bullets.GetBulletLifeTime() * bullets.GetBulletVelocity(), 300.0);
    EXPECT_TRUE(bullets.FireBullets(o.world.playerShip.GetDrawnX(), o.world.playerShip.GetDrawnY(), o.world.playerShip.GetHeading()));
    // The list was empty, so the first shot takes slot 0.
    EXPECT_TRUE(bullets.GetAllocatedObject(0)->IsActive());
    EXPECT_EQ(bullets.GetAllocatedObject(0)->GetImage(), &o.assets.bulletImages[0]);

    const std::string log = CloseLog();
    for (const char* line : {"Allocating objects for bullets.", "Initializing bullet list object.",
                             "Bullet list object initialization successful."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("failed"), std::string::npos);
}

TEST_F(WorldSetUpTest, TheBarChartsHoldTheirPanelBoxesAndStartFull)
{
    StartUp();
    StartLevel();
    GameObjects& o = globals->objects;
    // A view of 640 by 480 at the origin, for which the boxes below are given in pixels.
    const CWindow::ViewRect screen{0, 0, 640, 480};
    struct Case {
        const char* name;
        const BarChart& chart;
        const SpriteImage& image;
        int y;
    };
    // The three charts share their column and size and differ only in height, each 27 pixels from
    // the next: 220, 193, 166.
    const Case cases[] = {{"shields", o.shieldsChart, o.assets.shieldsChartImage, 220},
                          {"fuel", o.fuelChart, o.assets.fuelChartImage, 193},
                          {"time", o.timeChart, o.assets.timeChartImage, 166}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.chart.IsInitialized());
        EXPECT_TRUE(c.image.IsValid());
        const BarChart::PixelBox box = c.chart.ScissorBox(screen);
        EXPECT_EQ(box.x, 492);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, 64);
        EXPECT_EQ(box.height, 16);
        EXPECT_DOUBLE_EQ(c.chart.GetMinimum(), 0.0);
        // The right edge follows from the box: 492 + 64 = 556.
        EXPECT_DOUBLE_EQ(c.chart.GetBoxRight(), 556.0);
    }
    EXPECT_DOUBLE_EQ(o.shieldsChart.GetMaximum(), o.world.playerShip.GetMaxShields());
    // The shields are held to the ship's present value, while fuel and time are checked to be
    // full.
    EXPECT_DOUBLE_EQ(o.shieldsChart.GetValue(), o.world.playerShip.GetShields());
    EXPECT_GT(o.fuelChart.GetMaximum(), 0.0);
    EXPECT_DOUBLE_EQ(o.fuelChart.GetValue(), o.fuelChart.GetMaximum());
    EXPECT_DOUBLE_EQ(o.fuelChart.GetMaximum(), o.world.playerShip.GetFuel());
    EXPECT_GT(o.timeChart.GetMaximum(), 0.0);
    EXPECT_DOUBLE_EQ(o.timeChart.GetValue(), o.timeChart.GetMaximum());
    EXPECT_DOUBLE_EQ(o.timeChart.GetMaximum(), o.general.GetLevelTimeLimit());
}

TEST_F(WorldSetUpTest, ANewGameStartsAtPowerZeroOrAtTheSavedGamesPower)
{
    StartUp();
    GameObjects& o = globals->objects;
    // A level other than 0 first, so that the new game's return to 0 can be seen.
    o.world.playerBullets.SetPowerLevel(14);
    ASSERT_EQ(o.world.playerBullets.GetPowerLevel(), 14);
    ASSERT_TRUE(globals->InitializeNewGame());
    EXPECT_EQ(o.world.playerBullets.GetPowerLevel(), 0);

    SavedGameRecord record;
    record.gunPowerLevel = 9;
    record.shields = 50;
    // Only the record's address is handed over here, so the record has to outlive the
    // InitializeNewGame call below, which takes the saved power from it.
    o.general.SetLoadPending(&record);
    ASSERT_TRUE(globals->InitializeNewGame());
    EXPECT_EQ(o.world.playerBullets.GetPowerLevel(), 9);
    // The pending load is used up by one new game; the next one would start from power zero again.
    EXPECT_FALSE(o.general.IsRestoring());
    ASSERT_TRUE(globals->InitializeNewLevel());
    StartLevel();
    EXPECT_EQ(o.world.playerBullets.GetGunCount(), 4); // level 9: the nose gun and three drone guns
    EXPECT_EQ(o.world.playerShip.GetDroneCount(), 3);
}

TEST_F(WorldSetUpTest, BulletsAndThePowerLevelAreInTheWorldHash)
{
    StartUp();
    GameObjects& o = globals->objects;
    // Each run sets the power, builds the same level from the same seed and starts it, so two runs
    // can differ only by power, shot and number of steps.
    auto fly = [&](std::int16_t power, bool fire, int steps) {
        o.world.playerBullets.SetPowerLevel(power);
        BuildLevel(0, 2024);
        StartLevel();
        if (fire) {
            EXPECT_TRUE(o.world.playerBullets.FireBullets(o.world.playerShip.GetDrawnX(), o.world.playerShip.GetDrawnY(), 0.5));
        }
        // Only the clock and the bullets advance, so a difference between the hashes comes from
        // them and not from the rest of the world.
        for (int i = 0; i < steps; ++i) {
            g_VideoTimer.Update();
            o.world.playerBullets.Update();
        }
        return HashOfWorld(o);
    };
    // The run without a shot is the measure for the others, and its repeat shows that a run can be
    // compared at all.
    const std::uint64_t quiet = fly(0, false, 10);
    EXPECT_EQ(quiet, fly(0, false, 10));
    const std::uint64_t fired = fly(0, true, 10);
    EXPECT_NE(fired, quiet);
    EXPECT_EQ(fired, fly(0, true, 10));
    // One step more moves the bullet on, so its state in flight is in the hash and not just the
    // fact that it was fired.
    EXPECT_NE(fired, fly(0, true, 11));
    // No shot is fired in either run, so the power level alone makes the difference.
    EXPECT_NE(quiet, fly(1, false, 10));
}

TEST_F(WorldSetUpTest, TheParachuteLandsIntoTheGlobalSplashAndSparkPools)
{
    StartUp();
    StartLevel();
    GameObjects& o = globals->objects;
    // Both pools start empty, so what they hold at the end came from the landing.
    ASSERT_EQ(o.world.splashes.GetNumberObjects(), 0);
    ASSERT_EQ(o.world.sparks.GetNumberObjects(), 0);
    o.world.parachute.Start();
    ASSERT_TRUE(o.world.parachute.IsActive());
    // The limit of 2000 steps turns a parachute that never lands into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 2000 && o.world.parachute.IsActive(); ++i) {
        g_VideoTimer.Update();
        o.world.parachute.Update();
    }
    EXPECT_FALSE(o.world.parachute.IsActive());
    // The splash count is exact, while for the sparks it is enough that there are some.
    EXPECT_EQ(o.world.splashes.GetNumberObjects(), 15);
    EXPECT_GT(o.world.sparks.GetNumberObjects(), 0);
}
