#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"
#include "engine/GlobalObjects.h"
#include "menus/BoundedFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using screens::ScreenScript;

void WriteBriefingList(const std::vector<std::string>& lines)
{
    std::ofstream out("zephyrix/2000.str", std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines)
        out << l << "\n";
}

std::vector<std::string> PlainLines()
{
    std::vector<std::string> lines = {"Briefing",         "Mission %d: %s, %d", "Under",
                                      "A: %s",            "B: %s",              "C: %s",
                                      "First ship: %s",   "New ship: %s",       "Missile: %s"};
    for (int i = 9; i < 22; ++i)
        lines.push_back("Line " + std::to_string(i) + " %s");
    return lines;
}

const std::array<int, 3> kShipLevels = {8, 15, 22};

// The list keeps each line's end as a blank.
std::string Trimmed(const MenuText& text)
{
    std::string s = text.data();
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

class BriefingTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(640, 480);
    }
    void TearDown() override
    {
        g_Objects.general.SetLevel(0);
        MenuTestWorld::TearDown();
    }
};
} // namespace

TEST(BoundedFormatTest, FillsOnlyTheExpectedConversions)
{
    struct Row {
        const char* format;
        const char* expected;
        bool matches;
    };
    const Row rows[] = {
        {"Mission %d: %s, %d", "dsd", true}, {"%s%n%x", "dsd", false},   {"%d %d %d", "dsd", false},
        {"100%% sure: %s", "s", true},       {"%-5.2s", "s", true},       {"%*s", "s", false},
        {"%ls", "s", false},                 {"no conversions", "s", false}, {"%s %s", "s", false},
        {"trailing %", "", false},           {"%s", "s", true},           {"%d", "s", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(BoundedFormat::Matches(r.format, r.expected), r.matches) << r.format;
    EXPECT_STREQ(BoundedFormat::Fill("%s%n%x", "dsd", 1, "x", 2).data(), "%s%n%x");
    EXPECT_STREQ(BoundedFormat::Fill("Mission %d: %s, %d", "dsd", 3, "Paris", 1917).data(), "Mission 3: Paris, 1917");
    const std::string longLine(255, 'x');
    const MenuText cut = BoundedFormat::Fill((longLine + "%s").c_str(), "s", "values");
    EXPECT_EQ(std::string(cut.data()), longLine);
}

TEST_F(BriefingTest, TheLinesOfALevelNameItsMissionAircraftAndWhatIsNew)
{
    WriteBriefingList(PlainLines());
    StringList strings;
    ASSERT_TRUE(strings.Initialize(2000));
    struct Row {
        int level;
        const char* newAircraft;
        const char* missile;
    };
    const std::string firstModel = std::string("First ship: ") + PlayerShipTypes[0].model;
    const std::string secondModel = std::string("New ship: ") + PlayerShipTypes[1].model;
    const Row rows[] = {{0, firstModel.c_str(), ""}, {5, "", "Missile: Aimed"}, {11, "", "Missile: Seeker"},
                        {17, "", "Missile: Hunter"}, {8, secondModel.c_str(), ""}, {2, "", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        const CMenuEngine::BriefingLines lines = CMenuEngine::ComposeBriefingLines(strings, r.level, kShipLevels);
        const LevelRecord& level = LevelTable[static_cast<std::size_t>(r.level)];
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingMission]),
                  "Mission " + std::to_string(r.level + 1) + ": " + level.place + ", " + std::to_string(level.year));
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingAircraft2]),
                  std::string("B: ") + level.aircraft[2].maker + " " + level.aircraft[2].model);
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingNewAircraft]), r.newAircraft);
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingNewMissile]), r.missile);
        for (int i = CMenuEngine::BriefingHelicopter0; i < CMenuEngine::BriefingLineCount; ++i)
            EXPECT_STREQ(lines[static_cast<std::size_t>(i)].data(), "") << i;
    }
    // The first match wins when a ship type's first level is level 0.
    const auto lines = CMenuEngine::ComposeBriefingLines(strings, 0, {0, 0, 0});
    EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingNewAircraft]), firstModel);
}

TEST_F(BriefingTest, HostileLinesAreDrawnAsTheyStandAndAMissingListGivesThePlaceholder)
{
    std::vector<std::string> lines = PlainLines();
    lines[1] = "%s%n%x";
    lines[3] = "%d %d %d";
    lines[4] = std::string(250, 'y') + "%s"; // the value takes it past 255
    WriteBriefingList(lines);
    StringList strings;
    ASSERT_TRUE(strings.Initialize(2000));
    const auto composed = CMenuEngine::ComposeBriefingLines(strings, 3, kShipLevels);
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingMission]), "%s%n%x");
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingAircraft1]), "%d %d %d");
    const LevelRecord& level = LevelTable[3];
    const std::string aircraft = std::string(level.aircraft[2].maker) + " " + level.aircraft[2].model;
    EXPECT_EQ(std::string(composed[CMenuEngine::BriefingAircraft2].data()),
              (std::string(250, 'y') + aircraft).substr(0, 255));

    std::filesystem::remove("zephyrix/2000.str");
    StringList missing;
    missing.Initialize(2000);
    const auto fallback = CMenuEngine::ComposeBriefingLines(missing, 3, kShipLevels);
    EXPECT_STREQ(fallback[CMenuEngine::BriefingMission].data(), missing.GetString(1));
    EXPECT_NE(fallback[CMenuEngine::BriefingMission][0], '\0');
}

TEST_F(BriefingTest, ALevelWithNothingNewFliesInSixLinesAndFiveAircraftAndReturnPlays)
{
    // A level with no new ship type and no new missile.
    int level = 1;
    const std::array<int, 3> ship = {g_Objects.playerShip.GetShipTypeLevel1(), g_Objects.playerShip.GetShipTypeLevel2(),
                                     g_Objects.playerShip.GetShipTypeLevel3()};
    while (level == 5 || level == 11 || level == 17 || level == ship[0] || level == ship[1] || level == ship[2])
        ++level;
    g_Objects.general.SetLevel(level);
    g_GameEngine.SetGameInProgress(true);
    const std::int32_t seed = Random::GetSharedSeed();
    auto menu = std::make_unique<CMenuEngine>();
    ScreenScript script(*menu, kFrameTime, &Advance);
    int texts = -1, sprites = -1;
    screens::Rgb sky, playFace;
    bool titleWhite = false;
    script.At(100, [&] {
        texts = g_Objects.flyingTexts.GetNumberObjects();
        sprites = g_Objects.flyingSprites.GetNumberObjects();
        sky = screens::Probe(600, 200);
        playFace = screens::Probe(548, 456);
        titleWhite = screens::RowHasWhite(480 - 440, 40, 300);
    });
    script.KeyAt(102, 0x1C);
    EXPECT_FALSE(menu->MissionBriefingScreen());
    EXPECT_EQ(texts, 6);
    EXPECT_EQ(sprites, 5);
    EXPECT_GT(sky.Sum(), 150);
    EXPECT_GT(playFace.Sum(), 0);
    EXPECT_TRUE(titleWhite);
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}

TEST_F(BriefingTest, AbortingInItsPauseEndsTheBriefingAsCancelAndEscapeCancels)
{
    const std::int32_t seed = Random::GetSharedSeed();
    struct Row {
        const char* way;
        bool viaPause;
    };
    for (const Row r : {Row{"Escape", false}, Row{"Pause, Abort Game", true}}) {
        SCOPED_TRACE(r.way);
        g_GameEngine.SetGameInProgress(true);
        auto menu = std::make_unique<CMenuEngine>();
        ScreenScript script(*menu, kFrameTime, &Advance);
        if (r.viaPause) {
            script.ClickAt(5, 482, 456);  // "Pause"
            script.ClickAt(20, 320, 456); // "Abort Game" in the pause
        } else {
            script.KeyAt(5, 0x01);
        }
        EXPECT_TRUE(menu->MissionBriefingScreen());
        EXPECT_EQ(g_GameEngine.IsGameInProgress(), !r.viaPause);
        EXPECT_LT(script.SettledFrames(), 60) << "the briefing stayed up";
    }
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}
