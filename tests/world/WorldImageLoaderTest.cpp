// The world's own image loader, with no engine above it, on the generated
// data: every constant step fills its images with their sheets and keeps
// the file pixels only of the sheets the game reads again; the level's steps
// follow the level and two shared draws; a missing sheet stops its step at
// its failure line.
#include "world/WorldImageLoader.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "support/Files.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"
#include "world/LevelWorld.h"
#include "world/WorldImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {


// Prepare may be called more than once in a test, and each call starts again with an empty image
// set and a log in the new folder. The tests then judge a load by the sheet numbers in the images,
// the shared seed and the log text.
class WorldImageLoaderTest : public ::testing::Test {
protected:
    // The folder (without leftOut), the log open in it, a fresh image set
    // and loader.
    bool Prepare(const std::filesystem::path& folder, const char* leftOut = "")
    {
        // Runs before the log is opened, since the log lies in the same folder. An empty leftOut
        // leaves no sheet out.
        PrepareGameFolder(folder, leftOut);
        m_log = folder / "LogFile.txt";
        // The old loader was built on a reference to the old image set, so it goes before that set
        // is replaced on the next line.
        loader.reset();
        images = std::make_unique<WorldImages>();
        loader = std::make_unique<WorldImageLoader>(*images, general, gl.GetRenderer());
        // The log is not opened when the GL context could not be made; the caller's ASSERT_TRUE
        // then stops the test before it loads a texture.
        return gl.Ok() && g_LogFile.Open(m_log.c_str());
    }
    void TearDown() override
    {
        // Loader first, as it refers to the images, then the images while gl is still alive. The
        // log is closed before the members are destroyed, so its file is no longer open when the
        // temporary folder goes.
        loader.reset();
        images.reset();
        g_LogFile.Close();
    }
    // Closes the log so that everything written has reached the file before it is read. It stays
    // closed until the next Prepare, so a test must do its loading before it calls this.
    std::string Log()
    {
        g_LogFile.Close();
        return ReadText(m_log);
    }

    SavedPlatformState platform; // the seeds, the view, the log
    TempDir dir;
    GlTestContext gl;
    General general;
    std::filesystem::path m_log;
    // Gone before the context their textures belong to.
    std::unique_ptr<WorldImages> images;
    std::unique_ptr<WorldImageLoader> loader;
};

TEST_F(WorldImageLoaderTest, EveryConstantSheetIsLoadedAndOnlyTheSitesRunwayAndSifterKeepTheirPixels)
{
    ASSERT_TRUE(Prepare(dir.Path()));
    ASSERT_TRUE(loader->LoadConstantImages());
    const WorldImages& i = *images;
    // What a sheet keeps of its file pixels once loaded.
    enum Keeps { None, Alpha, Pixels };
    // The three cases are told apart by two questions: None has neither pixels nor alpha, Alpha
    // has alpha but no pixels, and Pixels has both.
    struct Row {
        const char* what;
        const SpriteImage& image;
        int number;
        Keeps keeps;
    };
    // For an array the row takes its last element in most cases, which shows that the loop reached
    // the end and kept the numbering: shipImages[3] must hold 2003, and debrisImages[35] must hold
    // 10035.
    const Row rows[] = {
        {"last ship", i.shipImages[3], 2003, None},
        {"sphere", i.sphereImage, 2200, None},
        {"parachute", i.parachuteImage, 2400, None},
        {"last cloud", i.cloudImages[15], 8015, None},
        {"last wave", i.waveImages[3], 9003, None},
        {"splash", i.splashImage, 12000, None},
        {"last debris", i.debrisImages[35], 10035, None},
        {"large explosion", i.largeExplosionImages[1], 5001, None},
        {"medium explosion", i.mediumExplosionImages[1], 5003, None},
        {"small explosion", i.smallExplosionImages[1], 5005, None},
        {"last enemy bullet", i.enemyBulletImages[11], 4011, None},
        {"last enemy projectile", i.enemyProjectileImages[10], 24010, None},
        {"last enemy missile", i.enemyMissileImages[2], 4102, None},
        {"last bullet", i.bulletImages[5], 3005, None},
        {"last bullet drone", i.bulletDroneImages[5], 3105, None},
        {"last missile", i.missileImages[2], 3202, None},
        {"missile target", i.missileTargetImage, 3300, None},
        {"bomb", i.bombImage, 3400, None},
        {"bomb crosshair", i.bombCrosshairImage, 3401, None},
        {"bomb impact", i.bombImpactImage, 3402, None},
        {"land live base", i.landLiveBaseImages[3], 13003, None},
        {"land live top", i.landLiveTopImages[3], 13007, None},
        {"land dead base", i.landDeadBaseImages[3], 13011, Alpha},
        {"sea live base", i.seaLiveBaseImages[3], 13503, None},
        {"sea live top", i.seaLiveTopImages[3], 13507, None},
        {"sea waves", i.seaWavesImage, 13508, None},
        {"last goody", i.goodyImages[14], 15014, None},
        {"last spark", i.sparkImages[12], 16012, None},
        {"fire particle", i.fireParticleImage, 19000, None},
        {"wake particle", i.wakeParticleImage, 19003, None},
        {"enemy smog particle", i.enemySmogParticleImage, 19010, None},
        {"last expanding aura", i.expandingAuraImages[3], 19203, None},
        {"last collapsing aura", i.collapsingAuraImages[3], 19403, None},
        {"last blimp", i.blimpImages[1], 22001, None},
        {"last air mine", i.airMineImages[2], 11002, None},
        {"air mine glow", i.airMineGlowImage, 11003, None},
        {"helicopter body", i.heliBodyImages[3], 21003, None},
        {"helicopter rotor", i.heliRotorImages[3], 21007, None},
        {"last boat", i.boatImages[3], 18003, None},
        {"runway", i.runwayImage, 6000, Pixels},
        {"time sifter", i.timeSifterImage, 6200, Pixels},
        {"sifter live weapon", i.timeSifterLiveWeaponImages[1], 6401, None},
        {"sifter barrel", i.timeSifterBarrelImages[1], 6601, None},
        {"sifter dead weapon", i.timeSifterDeadWeaponImages[1], 6801, None},
        {"sifter crater", i.timeSifterCraterImage, 6900, None},
        {"blanking circle", i.blankingCircleImage, 26007, None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.image.GetSpriteNumber(), row.number);
        // The number alone does not prove that a sheet was read, so the width has to be above zero
        // too. Images not yet loaded have width 0, as the checks after the loop rely on.
        EXPECT_GT(row.image.GetWidth(), 0);
        // For the land dead base (Alpha) this expects no pixel data while the next line expects
        // alpha; for the runway (Pixels) both are expected.
        EXPECT_EQ(row.image.GetPixelData() != nullptr, row.keeps == Pixels);
        EXPECT_EQ(row.image.HasAlpha(), row.keeps != None);
    }
    // The level's images wait for the level.
    EXPECT_EQ(i.bossImage.GetWidth(), 0);
    EXPECT_EQ(i.islandImages[0].GetWidth(), 0);
}

TEST_F(WorldImageLoaderTest, TheLevelSheetsFollowTheLevelAndTwoSharedDraws)
{
    ASSERT_TRUE(Prepare(dir.Path()));
    // The same loader and images are used for all 15 pairs of level and seed, so a sheet left over
    // from the pair before would show as a wrong number.
    for (const int level : {0, 7, 29}) {
        for (const std::int32_t seed : {1, 2, 3, 4, 987654}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            // The island type, then the tanker variant.
            Random::SetSharedSeed(seed);
            // Makes the loader's two draws ahead of it, in the same order, to learn what they will
            // give. The seed is then set back, so the loader draws the same numbers itself.
            const std::uint32_t islandDraw = Random::Next();
            const int variant = Random::RandomBitShared();
            const std::int32_t after = Random::GetSharedSeed();
            // The low two bits give a type from 0 to 3.
            const int type = static_cast<int>(islandDraw & 3u);

            general.SetLevel(level);
            Random::SetSharedSeed(seed);
            ASSERT_TRUE(loader->LoadLevelImages());
            // The seed must end where two draws leave it. A third draw, or a missing one, would
            // shift whatever is drawn after the level's images.
            EXPECT_EQ(Random::GetSharedSeed(), after);
            EXPECT_EQ(loader->GetIslandType(), type);
            const WorldImages& i = *images;
            // Each type has 16 sheets in a row: type 2 begins at 7000 + 32 = 7032 and ends at
            // 7047.
            EXPECT_EQ(i.islandImages[0].GetSpriteNumber(), 7000 + 16 * type);
            EXPECT_EQ(i.islandImages[15].GetSpriteNumber(), 7015 + 16 * type);
            EXPECT_NE(i.islandImages[15].GetPixelData(), nullptr) << "the land under a point is read from them";
            EXPECT_EQ(i.burnMarkImage.GetSpriteNumber(), 7500);
            // Five sheets a level: level 7 has 20035 to 20039, level 29 has 20145 to 20149.
            EXPECT_EQ(i.enemyAircraftImages[0].GetSpriteNumber(), 20000 + 5 * level);
            EXPECT_EQ(i.enemyAircraftImages[4].GetSpriteNumber(), 20004 + 5 * level);
            // The boss follows a table and not the level number itself, so the expected sheets are
            // worked out from the same table the game uses.
            const int boss = BossTypeByLevel[static_cast<std::size_t>(level)];
            EXPECT_EQ(i.bossImage.GetSpriteNumber(), 23000 + boss);
            EXPECT_NE(i.bossImage.GetPixelData(), nullptr) << "kept for the radar image";
            EXPECT_EQ(i.bossLiveWeaponImage.GetSpriteNumber(), 23400 + boss);
            EXPECT_EQ(i.bossDeadWeaponImage.GetSpriteNumber(), 23600 + boss);
            EXPECT_EQ(i.tankerImage.GetSpriteNumber(), variant == 0 ? 25000 : 25001);
            EXPECT_EQ(i.tankerImage.GetPixelData(), nullptr);
            EXPECT_EQ(i.tankerCaptureImage.GetSpriteNumber(), 25002);
        }
    }
}

TEST_F(WorldImageLoaderTest, AMissingSheetStopsItsStepAtItsFailureLineAndKeepsWhatWasLoaded)
{
    struct Row {
        const char* leftOut;
        bool level;
        const char* progress; // the missing sheet's progress line
        const char* failure;  // then its failure line
        const char* notReached;
        // A function and not a reference, because the image set it reads is made by Prepare inside
        // the loop, after these rows.
        const SpriteImage& (*earlier)(const WorldImages&); // loaded before it
        int earlierNumber;
    };
    // The last row leaves out 20002, which is 20000 + 5 * 0 + 2, so it fits level 0 alone; this
    // test relies on the level General starts with. A null notReached means the row has no later
    // step to look for.
    const Row rows[] = {
        {"Graphics/OGLS.12000.dat", false, "Loading splash graphic.", "Loading of splash graphic failed!",
         "Loading debris graphic 0.", [](const WorldImages& i) -> const SpriteImage& { return i.waveImages[3]; }, 9003},
        {"Graphics/OGLS.13009.dat", false, "Loading land installation dead base graphic 1.",
         "Loading of land installation dead base graphic failed!", "Loading land installation live base graphic 2.",
         [](const WorldImages& i) -> const SpriteImage& { return i.landLiveTopImages[1]; }, 13005},
        {"Graphics/OGLS.26007.dat", false, "Loading blanking circle image for weapon display.",
         "Loading blanking circle image for weapon display failed!", nullptr,
         [](const WorldImages& i) -> const SpriteImage& { return i.timeSifterCraterImage; }, 6900},
        {"Graphics/OGLS.20002.dat", true, "Loading enemy aircraft graphic 2.", "Loading of enemy aircraft graphic failed!",
         "Loading boss graphic for boss type",
         [](const WorldImages& i) -> const SpriteImage& { return i.enemyAircraftImages[1]; }, 20001},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.leftOut);
        // A new folder for each row, so a sheet left out for one row is present again for the next
        // and the log holds that row's lines alone.
        TempDir folder;
        ASSERT_TRUE(Prepare(folder.Path(), row.leftOut));
        Random::SetSharedSeed(5);
        EXPECT_FALSE(row.level ? loader->LoadLevelImages() : loader->LoadConstantImages());
        const std::string log = Log();
        const std::size_t progress = log.find(row.progress);
        ASSERT_NE(progress, std::string::npos) << log;
        // The search begins at the progress line, so the failure line has to come after it; the
        // same text earlier in the log would not count.
        EXPECT_NE(log.find(row.failure, progress), std::string::npos);
        if (row.notReached) {
            EXPECT_EQ(log.find(row.notReached), std::string::npos);
        }
        EXPECT_EQ(row.earlier(*images).GetSpriteNumber(), row.earlierNumber);
        // Both go while this row's folder still exists, the loader ahead of the images it refers
        // to.
        loader.reset();
        images.reset();
    }
}

} // namespace
