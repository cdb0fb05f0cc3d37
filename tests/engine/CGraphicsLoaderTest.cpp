// The graphics loader on the generated data: the constant and the level
// steps run in their order, each traced by its name (the sea installations'
// by the land installations'); a missing sheet stops its step at the
// image's failure line, the loader writes the step's own line after the
// step's exit line, and no later step runs.
#include "engine/CGraphicsLoader.h"

#include "engine/Assets.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "game/MessageTable.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "support/Files.h"
#include "support/GameFolder.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rows of the missing-sheet test index this array by position, so an entry added or moved here
// shifts the step numbers there too. LoadLandInstallationGraphics stands twice on purpose: index
// 11 is the land pass and index 12 the sea pass, which traces under the same name.
const char* const kConstantSteps[] = {
    "LoadPlayerShipGraphics", "LoadCloudGraphics", "LoadWavesGraphics", "LoadSplashGraphics",
    "LoadDebrisGraphics", "LoadExplosionGraphics", "LoadEnemyBulletGraphics", "LoadEnemyMissileGraphics",
    "LoadBulletGraphics", "LoadMissileGraphics", "LoadBombGraphics", "LoadLandInstallationGraphics",
    "LoadLandInstallationGraphics", "LoadGoodyGraphics", "LoadSparkGraphics", "LoadParticleGraphics",
    "LoadAuraGraphics", "LoadBlimpGraphics", "LoadAirMineGraphics", "LoadHelicopterGraphics",
    "LoadBoatGraphics", "LoadRunwayGraphics", "LoadTimeSifterGraphics", "LoadFontGraphics",
    "LoadGameScreenGraphics", "LoadHUDGraphics", "LoadTitleScreenGraphics", "LoadBarChartGraphics",
    "LoadCommonInterfaceGraphics",
};
// Indexed from 0 again, apart from the constant steps; a row picks between the two arrays by its
// level flag.
const char* const kLevelSteps[] = {
    "LoadIslandGraphics", "LoadEnemyAircraftGraphics", "LoadBossGraphics", "LoadTankerGraphics", "LoadRadarGraphics",
};
constexpr std::size_t kConstantCount = sizeof kConstantSteps / sizeof kConstantSteps[0];

// The loader's own entry and exit lines in the log, in order: "+Name" and
// "-Name" for "CGraphicsLoader::Name", from the loader's source file.
std::vector<std::string> LoaderTrace(const std::string& log)
{
    std::vector<std::string> trace;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // Other sources may trace into the same log, so a line counts only when it carries the
        // loader's own source path.
        if (line.find("engine/CGraphicsLoader.cpp") == std::string::npos)
            continue;
        struct Mark {
            const char* text;
            const char* sign;
        };
        // The two spaces after "Exit:" are part of the text searched for; with one space no exit
        // line would match.
        for (const Mark mark : {Mark{"Function Entry: CGraphicsLoader::", "+"}, Mark{"Function Exit:  CGraphicsLoader::", "-"}}) {
            const std::size_t at = line.find(mark.text);
            // The length test comes before the subtraction, which would wrap round on a shorter
            // line and make compare throw. A line that doesn't end in "()" is dropped.
            if (at != std::string::npos && line.size() > 2 && line.compare(line.size() - 2, 2, "()") == 0) {
                const std::size_t from = at + std::strlen(mark.text);
                // What lies between the mark and the closing "()" is the name: a line ending in
                // "Function Entry: CGraphicsLoader::LoadHUDGraphics()" gives "+LoadHUDGraphics".
                trace.push_back(mark.sign + line.substr(from, line.size() - 2 - from));
            }
        }
    }
    return trace;
}

// The line that starts at `from` (without its newline).
std::string LineAt(const std::string& log, std::size_t from)
{
    // substr throws when its start lies past the end, so a position at or beyond the end reads as
    // an empty line.
    if (from >= log.size())
        return "";
    const std::size_t end = log.find('\n', from);
    return log.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The trace of the constant steps up to `constantSteps`, and then of the
// level's up to `levelSteps`, each step's entry followed by its exit.
std::vector<std::string> ExpectedTrace(std::size_t constantSteps, std::size_t levelSteps)
{
    std::vector<std::string> trace = {"+LoadConstantGraphics"};
    for (std::size_t i = 0; i < constantSteps; ++i) {
        trace.push_back(std::string("+") + kConstantSteps[i]);
        trace.push_back(std::string("-") + kConstantSteps[i]);
    }
    // The constant load's exit is expected even when a step failed, since it leaves through its
    // traced exit either way. ExpectedTrace(3, 0) therefore has 1 + 3 * 2 + 1 = 8 entries, the
    // waves step being the last inside the pair.
    trace.push_back("-LoadConstantGraphics");
    // No enclosing pair here: the level steps are expected straight after the constant load's
    // exit, with no entry for LoadLevelGraphics itself.
    for (std::size_t i = 0; i < levelSteps; ++i) {
        trace.push_back(std::string("+") + kLevelSteps[i]);
        trace.push_back(std::string("-") + kLevelSteps[i]);
    }
    return trace;
}

class CGraphicsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the assertion, because GoogleTest runs TearDown even when SetUp fails; in
        // the other order a failed context would have TearDown copy zeros over the shared table.
        std::memcpy(m_messages, MessageTable, sizeof m_messages);
        ASSERT_TRUE(gl.Ok());
    }
    void TearDown() override
    {
        // The loader was built on a reference to the assets, so it goes first.
        loader.reset();
        assets.reset();
        // Closes the log for a test that an assertion ended before it reached Log().
        g_LogFile.Close();
        std::memcpy(MessageTable, m_messages, sizeof MessageTable);
    }
    // The folder (without leftOut), the log open in it, a fresh image set
    // and loader at level 0 from a fixed shared seed.
    bool Prepare(const std::filesystem::path& folder, const std::string& leftOut = "")
    {
        PrepareGameFolder(folder, leftOut);
        m_log = folder / "LogFile.txt";
        // Matters from the second call on: replacing the assets destroys the old set, which the
        // previous loader still refers to.
        loader.reset();
        assets = std::make_unique<Assets>();
        loader = std::make_unique<CGraphicsLoader>(*assets, general, gl.GetRenderer());
        // The fixture's General outlives each call, so the level is set anew; the boss sheet
        // number in the missing-sheet test relies on it being 0.
        general.SetLevel(0);
        Random::SetSharedSeed(77);
        return g_LogFile.Open(m_log.c_str());
    }
    // Closes the log before reading it, so that everything written is in the file. Call it after
    // the last load: logging resumes only with the next Prepare.
    std::string Log()
    {
        g_LogFile.Close();
        return ReadText(m_log);
    }

    // Declared first and so destroyed last, once the other members are gone.
    SavedPlatformState platform; // the seeds, the log, the working folder
    MessageTexts m_messages = {};
    GlTestContext gl;
    General general;
    std::filesystem::path m_log;
    // Gone before the context their textures belong to.
    std::unique_ptr<Assets> assets;
    std::unique_ptr<CGraphicsLoader> loader;
};

} // namespace

TEST_F(CGraphicsLoaderTest, EveryStepRunsInItsOrderTracedByItsName)
{
    TempDir folder;
    ASSERT_TRUE(Prepare(folder.Path()));
    ASSERT_TRUE(loader->LoadConstantGraphics());
    ASSERT_TRUE(loader->LoadLevelGraphics());
    const std::string log = Log();
    EXPECT_EQ(LoaderTrace(log), ExpectedTrace(kConstantCount, std::size(kLevelSteps)));
    const std::size_t done = log.find("CGraphicsLoader::LoadConstantGraphics(): All graphics loading was successful.\n");
    ASSERT_NE(done, std::string::npos);
    // A missing exit line fails here as well, since find then returns npos, which no position
    // exceeds.
    EXPECT_GT(done, log.find("Function Exit:  CGraphicsLoader::LoadCommonInterfaceGraphics()"));
    // Searches the whole log, not just the loader's own lines.
    EXPECT_EQ(log.find("failed"), std::string::npos);
}

TEST_F(CGraphicsLoaderTest, AMissingSheetStopsItsStepAndTheLoaderWritesTheStepsLineAfterIt)
{
    struct Row {
        int number;           // the missing sheet
        // Doubles as the expected result of the constant load, which succeeds exactly when the
        // missing sheet belongs to a level step.
        bool level;           // a level step
        std::size_t step;     // its place among its set's steps
        const char* image;    // the image's failure line, inside the step
        const char* failure;  // the loader's line for the step, after it
    };
    // The boss sheets are numbered by the boss type of level 0, the level Prepare sets; the two
    // must change together.
    const int boss = 23000 + BossTypeByLevel[0];
    // One row for each step of both sets, in step order. Where a step's image line and the
    // loader's line read alike, as for the clouds, only their places in the log tell them apart.
    const Row rows[] = {
        {2000, false, 0, "Loading of ship image 0 failed!", "Loading of player ship graphics failed!"},
        {8003, false, 1, "Loading of cloud graphics failed!", "Loading of cloud graphics failed!"},
        {9002, false, 2, "Loading of wave graphic failed!", "Loading of waves graphics failed!"},
        {12000, false, 3, "Loading of splash graphic failed!", "Loading of splash graphics failed!"},
        {10035, false, 4, "Loading of debris graphic failed!", "Loading of debris graphics failed!"},
        {5003, false, 5, "Loading of medium explosion graphic failed!", "Loading of explosion graphics failed!"},
        {24000, false, 6, "Loading of enemy projectile graphics failed!", "Loading of enemy bullet graphics failed!"},
        {4100, false, 7, "Loading of enemy missile graphic failed!", "Loading of enemy missile graphics failed!"},
        {3100, false, 8, "Loading of bullet drone graphic failed!", "Loading of bullet graphics failed!"},
        {3300, false, 9, "Loading of targeting indicator graphic failed!", "Loading of missile graphics failed!"},
        {3402, false, 10, "Loading of bomb impact graphic failed!", "Loading of bomb graphics failed!"},
        {13009, false, 11, "Loading of land installation dead base graphic failed!",
         "Loading of land installation graphics failed!"},
        {13508, false, 12, "Loading of sea installation waves graphic failed!", "Loading of sea installation graphics failed!"},
        {15000, false, 13, "Loading of goody graphic failed!", "Loading of goody graphics failed!"},
        {16000, false, 14, "Loading of spark graphic failed!", "Loading of spark graphics failed!"},
        {19010, false, 15, "Loading of enemy smog particle graphic failed!", "Loading of particle graphics failed!"},
        {19400, false, 16, "Loading of collapsing aura graphic failed!", "Loading of aura graphics failed!"},
        {22000, false, 17, "Loading of blimp graphic failed!", "Loading of blimp graphics failed!"},
        {11003, false, 18, "Loading of air mine glo graphic failed!", "Loading of air mine graphics failed!"},
        {21004, false, 19, "Loading of helicopter rotor graphics failed!", "Loading of helicopter graphics failed!"},
        {18000, false, 20, "Loading of boat graphic failed!", "Loading of boat graphics failed!"},
        {6000, false, 21, "Loading of runway graphic failed!", "Loading of runway graphics failed!"},
        {6601, false, 22, "Loading of time sifter live weapon graphic failed!", "Loading of time sifter graphics failed!"},
        {17100, false, 23, "Loading of alphabetic font graphics failed!", "Loading of font graphics failed!"},
        {26007, false, 24, "Loading blanking circle image for weapon display failed!",
         "Loading of game screen graphics failed!"},
        {26411, false, 25, "Loading of HUD mad Baron image 1 failed!", "Loading of HUD graphics failed!"},
        {27004, false, 26, "Loading of title screen Jane graphic failed!", "Loading of title screen graphics failed!"},
        {26202, false, 27, "Loading time bar chart image failed!", "Loading of bar chart graphics failed!"},
        {28031, false, 28, "Loading of control graphic with state 1 failed!", "Loading of common interface graphics failed!"},
        {7500, true, 0, "Loading of burn mark graphics failed!", "Loading of island graphics failed!"},
        {20003, true, 1, "Loading of enemy aircraft graphic failed!", "Loading of enemy aircraft graphics failed!"},
        {boss + 600, true, 2, "Loading of boss dead weapon graphic failed!", "Loading of boss graphics failed!"},
        {25002, true, 3, "Loading of tanker capture circle graphic failed!", "Loading of tanker graphics failed!"},
        {7200, true, 4, "Loading of radar micro object graphics failed!", "Loading of radar graphics failed!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        TempDir folder;
        // Each row gets a fresh folder lacking just its own sheet, such as Graphics/OGLS.8003.dat
        // for the clouds.
        ASSERT_TRUE(Prepare(folder.Path(), "Graphics/OGLS." + std::to_string(row.number) + ".dat"));
        EXPECT_EQ(loader->LoadConstantGraphics(), row.level);
        if (row.level) {
            EXPECT_FALSE(loader->LoadLevelGraphics());
        }
        const std::string log = Log();
        // The failing step is itself entered and left, hence the + 1; a level row has the whole
        // constant set before it.
        EXPECT_EQ(LoaderTrace(log), row.level ? ExpectedTrace(kConstantCount, row.step + 1) : ExpectedTrace(row.step + 1, 0));

        // Inside the step the image's line; after the step's exit line the
        // loader's own, then (the constant set) the constant load's exit line
        // or (the level set) a blank line.
        const std::string name = row.level ? kLevelSteps[row.step] : kConstantSteps[row.step];
        // Searched from the end because the land installation name can occur twice. For step 12
        // the last entry is the sea pass; for step 11 the load stopped before that pass, so the
        // last entry is the only one.
        const std::size_t entry = log.rfind("Function Entry: CGraphicsLoader::" + name + "()");
        ASSERT_NE(entry, std::string::npos);
        // The leading ": " and the newline pin the message to the end of its line, and starting at
        // the entry skips earlier steps.
        const std::size_t image = log.find(std::string(": ") + row.image + "\n", entry);
        const std::size_t exit = log.find("Function Exit:  CGraphicsLoader::" + name + "()\n\n", entry);
        ASSERT_NE(image, std::string::npos);
        ASSERT_NE(exit, std::string::npos);
        EXPECT_LT(image, exit);
        // An exit line is followed by a blank one: the newline found ends the exit line, and + 2
        // steps over it and the blank line's own.
        const std::size_t next = log.find('\n', exit) + 2;
        const std::string line = LineAt(log, next);
        const std::string tail = std::string(": ") + row.failure;
        // Keeps the subtraction below from wrapping when the line is shorter than the message.
        // Only the line's ending is compared, as the text before it is checked separately for the
        // constant set.
        ASSERT_GE(line.size(), tail.size());
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        const std::size_t after = next + line.size() + 1;
        if (row.level) {
            // A single newline is all that remains, so nothing was logged after the level step's
            // failure line.
            EXPECT_EQ(log.substr(after), "\n");
        } else {
            EXPECT_NE(line.find("CGraphicsLoader::LoadConstantGraphics(): "), std::string::npos) << line;
            EXPECT_NE(LineAt(log, after).find("Function Exit:  CGraphicsLoader::LoadConstantGraphics()"), std::string::npos);
            EXPECT_EQ(log.find("All graphics loading was successful."), std::string::npos);
        }
    }
}
