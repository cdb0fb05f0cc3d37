/*
 * Checks how a mission briefing is worded, laid out and shown, and how the format strings of its
 * text list are filled. A list written to disk is loaded into a StringList, ComposeBriefingLines
 * turns it into one text per line, and SetUpMissionBriefingScreen puts texts and icons into the
 * flying lists, which ReadLayout copies into plain records for comparison. The tests of the whole
 * screen run MissionBriefingScreen under a ScreenScript; its actions are tied to frame numbers and
 * registered first, because the call returns only when the screen ends. The game level in
 * m_objects decides what is new, so it is set before a menu is set up.
 */
#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"
#include "menus/BoundedFormat.h"
#include "support/SpriteDrawRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using screens::ScreenScript;

// Replaces the list on disk, so it has to run before StringList::Initialize(2000) or a menu reads
// it. Binary mode keeps each line end a single "\n" on every platform, and the path is relative to
// the working directory.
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
    // The nine entries above take indexes 0 to 8, so the numbering goes on at 9. Adding an entry
    // above without moving this start would make the numbers lie.
    for (int i = 9; i < 22; ++i)
        lines.push_back("Line " + std::to_string(i) + " %s");
    return lines;
}

// Levels passed to ComposeBriefingLines as those that bring a new ship. Reaching the first of
// them, 8, announces PlayerShipTypes[1]; the ship of level 0 is announced although 0 is not listed
// here.
const std::array<int, 3> kShipLevels = {8, 15, 22};
// These are compared with EXPECT_DOUBLE_EQ, which allows only a few units in the last place, so
// the digits matter. Don't derive one from another: doubling kPi gives 6.283185308, while kTwoPi
// is 6.283185307.
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kTwoPi = 6.283185307;

// The list keeps each line's end as a blank.
std::string Trimmed(const char* text)
{
    // Only blanks at the end go; those inside or in front stay. The empty test comes before
    // back(), so a text of nothing but blanks ends as "".
    std::string s = text;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
// Reads up to the terminator, so whatever the buffer holds after it does not count.
std::string Trimmed(const MenuText& text) { return Trimmed(text.data()); }

// Sets the flags by hand, so the kind lines can be checked without looking for levels on which the
// kinds appear.
CMenuEngine::BriefingNews EverythingNew()
{
    CMenuEngine::BriefingNews news;
    news.landInstallations.fill(true);
    news.seaInstallations.fill(true);
    news.boats.fill(true);
    news.helicopters.fill(true);
    news.airMines.fill(true);
    news.blimps.fill(true);
    return news;
}

// What a set-up put into the flying lists, oldest first: where each item
// comes to rest, where it starts and when (relative to the title).
struct LaidText {
    std::string text;
    double x, y, delay;
};
// x and y are the place of rest, startX and startY the place at the time of reading. The image is
// compared by address, so it tells which asset slot was used, not what the picture looks like.
struct LaidSprite {
    const SpriteImage* image;
    double x, y, startX, startY, spin, framesPerSecond, delay;
};
struct Layout {
    std::vector<LaidText> texts;
    std::vector<LaidSprite> sprites;
};

// Call it straight after the set-up, before any frame moves the items: the current position is
// taken as the start. An item's offset is its distance from rest, so a text now at x 704 with an
// offset of 664 rests at 40.
Layout ReadLayout(const MenuObjects& o)
{
    Layout layout;
    double titleStart = 0.0;
    for (auto* node = o.flyingTexts.GetHead(); node; node = node->next) {
        const FlyingText& t = node->element;
        // The first text is the title, which is due 0.1 after the common zero, so the zero is
        // found by going back 0.1. With a title at 50.1 the zero is 50.0, and a text starting at
        // 50.4 gets a delay of 0.4. The title's own delay therefore comes out as 0.1 whatever the
        // clock says.
        if (layout.texts.empty())
            titleStart = t.GetStartTime() - 0.1;
        layout.texts.push_back({Trimmed(t.GetText()), t.GetX() - t.GetOffsetX(), t.GetY() - t.GetOffsetY(),
                                t.GetStartTime() - titleStart});
    }
    // The sprites come second because their delays need the zero found from the title. Without any
    // text it stays 0 and the delays would be plain clock times.
    for (auto* node = o.flyingSprites.GetHead(); node; node = node->next) {
        const FlyingSprite& f = node->element;
        layout.sprites.push_back({f.GetSprite().GetImage(), f.GetX() - f.GetOffsetX(), f.GetY() - f.GetOffsetY(),
                                  f.GetX(), f.GetY(), f.GetSprite().GetSpinRate(), f.GetSprite().GetFramesPerSecond(),
                                  f.GetStartTime() - titleStart});
    }
    return layout;
}

// Fixes the window at 640 by 480, the size on which the probe, click and start positions below are
// based. The base class is set up first and torn down last.
class BriefingTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(640, 480);
    }
    void TearDown() override
    {
        // Several tests leave another level behind, so it goes back to 0 while the world still
        // stands.
        m_objects.general.SetLevel(0);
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
    // The second column lists the conversion letters wanted, in order; number and kind must both
    // agree. "%%" counts as no conversion, while "*" and length marks such as "l" are refused even
    // where the letter fits.
    const Row rows[] = {
        {"Mission %d: %s, %d", "dsd", true}, {"%s%n%x", "dsd", false},   {"%d %d %d", "dsd", false},
        {"100%% sure: %s", "s", true},       {"%-5.2s", "s", true},       {"%*s", "s", false},
        {"%ls", "s", false},                 {"no conversions", "s", false}, {"%s %s", "s", false},
        {"trailing %", "", false},           {"%s", "s", true},           {"%d", "s", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(BoundedFormat::Matches(r.format, r.expected), r.matches) << r.format;
    // A format that does not match comes back as it was, with none of the values put in.
    EXPECT_STREQ(BoundedFormat::Fill("%s%n%x", "dsd", 1, "x", 2).data(), "%s%n%x");
    EXPECT_STREQ(BoundedFormat::Fill("Mission %d: %s, %d", "dsd", 3, "Paris", 1917).data(), "Mission 3: Paris, 1917");
    // The filled line would be 255 + 6 = 261 characters and is cut to 255, so nothing of the value
    // is left.
    const std::string longLine(255, 'x');
    const MenuText cut = BoundedFormat::Fill((longLine + "%s").c_str(), "s", "values");
    EXPECT_EQ(std::string(cut.data()), longLine);
}

// A field's width or precision beyond three digits would have the C library
// pad the line out to that length before it is cut: such a line is shown as
// it stands, without being filled.
TEST(BoundedFormatTest, WidthsAndPrecisionsOfMoreThanThreeDigitsAreRefused)
{
    struct Row {
        const char* format;
        const char* expected;
        bool matches;
    };
    // The digits are counted, not their value: "%5.0001s" is refused although its precision is
    // only 1. In "%0999d" the leading 0 is a flag and three digits follow. In "%%1000d %s" the
    // doubled percent sign is used up first, so "1000d" is plain text.
    const Row rows[] = {
        {"%3d", "d", true},           {"%255s", "s", true},          {"%-999.999s", "s", true},
        {"%.255s", "s", true},        {"%0999d", "d", true},         {"%1000d", "d", false},
        {"%.1000s", "s", false},      {"%2147483648d", "d", false},  {"Mission %999999999d", "d", false},
        {"%5.0001s", "s", false},     {"%%1000d %s", "s", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(BoundedFormat::Matches(r.format, r.expected), r.matches);
        // Each row wants exactly one conversion, so its first letter is enough to choose between a
        // number and a string as the value.
        const MenuText filled = r.expected[0] == 'd' ? BoundedFormat::Fill(r.format, r.expected, 7)
                                                     : BoundedFormat::Fill(r.format, r.expected, "x");
        if (!r.matches) {
            EXPECT_STREQ(filled.data(), r.format);
        }
    }
    // The widest field that still fits: 254 blanks and the "x" make 255 characters, so the value
    // is not cut off.
    EXPECT_EQ(std::string(BoundedFormat::Fill("%255s", "s", "x").data()), std::string(254, ' ') + "x");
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
    // The rows below keep only pointers into these two strings, so the strings must be named and
    // outlive the table.
    const std::string firstModel = std::string("First ship: ") + PlayerShipTypes[0].model;
    const std::string secondModel = std::string("New ship: ") + PlayerShipTypes[1].model;
    // One level for each missile, one for the first ship, one for a later ship, and level 2, where
    // both lines must stay empty.
    const Row rows[] = {{0, firstModel.c_str(), ""}, {5, "", "Missile: Aimed"}, {11, "", "Missile: Seeker"},
                        {17, "", "Missile: Hunter"}, {8, secondModel.c_str(), ""}, {2, "", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        const CMenuEngine::BriefingLines lines =
            CMenuEngine::ComposeBriefingLines(strings, r.level, kShipLevels, CMenuEngine::BriefingNews{});
        const LevelRecord& level = LevelTable[static_cast<std::size_t>(r.level)];
        // Levels count from 0 but are shown from 1: level 5 reads "Mission 6".
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingMission]),
                  "Mission " + std::to_string(r.level + 1) + ": " + level.place + ", " + std::to_string(level.year));
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingAircraft2]),
                  std::string("B: ") + level.aircraft[2].maker + " " + level.aircraft[2].model);
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingNewAircraft]), r.newAircraft);
        EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingNewMissile]), r.missile);
        // No kind is new: no kind line.
        for (int i = CMenuEngine::BriefingHelicopter0; i < CMenuEngine::BriefingLineCount; ++i)
            EXPECT_STREQ(lines[static_cast<std::size_t>(i)].data(), "") << i;
    }
    // The first match wins when a ship type's first level is level 0.
    const auto lines = CMenuEngine::ComposeBriefingLines(strings, 0, {0, 0, 0}, CMenuEngine::BriefingNews{});
    EXPECT_EQ(Trimmed(lines[CMenuEngine::BriefingNewAircraft]), firstModel);

    // Every kind new at once: each line names its own kind.
    struct KindLine {
        int index;
        const char* text;
    };
    // Kinds of one family share a list entry and differ only in the name filled in: boats use 17,
    // helicopters 19, mines 20 and blimps 21.
    const KindLine kinds[] = {
        {CMenuEngine::BriefingHelicopter0, "Line 19 Hughes AH-64 Apache"},
        {CMenuEngine::BriefingHelicopter0 + 1, "Line 19 Bell AH-1 Cobra"},
        {CMenuEngine::BriefingHelicopter0 + 2, "Line 19 Sikorsky CH-53 Sea Stallion"},
        {CMenuEngine::BriefingHelicopter0 + 3, "Line 19 Boeing CH-47 Chinook"},
        {CMenuEngine::BriefingAirMine0, "Line 20 nasty floater"},
        {CMenuEngine::BriefingAirMine0 + 1, "Line 20 evil bouncer"},
        {CMenuEngine::BriefingAirMine0 + 2, "Line 20 vicious zipper"},
        {CMenuEngine::BriefingBlimp0, "Line 21 fat Akron Class"},
        {CMenuEngine::BriefingBlimp0 + 1, "Line 21 slim Parseval PL 25"},
        {CMenuEngine::BriefingBoat0, "Line 17 small"},
        {CMenuEngine::BriefingBoat0 + 1, "Line 17 medium"},
        {CMenuEngine::BriefingBoat0 + 2, "Line 17 large"},
    };
    // The news is passed in, so level 12 has no say in which kinds are named.
    const auto all = CMenuEngine::ComposeBriefingLines(strings, 12, kShipLevels, EverythingNew());
    for (const KindLine& k : kinds)
        EXPECT_EQ(Trimmed(all[static_cast<std::size_t>(k.index)]), k.text) << k.index;
}

TEST_F(BriefingTest, HostileLinesAreDrawnAsTheyStandAndAMissingListGivesThePlaceholder)
{
    // Each replaced entry is one that a composed line uses: 1 for the mission, 3 and 4 for
    // aircraft, 17 for boats, 19 to 21 for helicopters, mines and blimps. All but entry 4 fail the
    // match and must come out unfilled.
    std::vector<std::string> lines = PlainLines();
    lines[1] = "%s%n%x";
    lines[3] = "%d %d %d";
    lines[4] = std::string(250, 'y') + "%s"; // the value takes it past 255
    lines[17] = "%n boats";
    lines[19] = "%s %s helicopters";
    lines[20] = "%d mines";
    lines[21] = "%s%s%s%s blimps";
    WriteBriefingList(lines);
    StringList strings;
    ASSERT_TRUE(strings.Initialize(2000));
    const auto composed = CMenuEngine::ComposeBriefingLines(strings, 3, kShipLevels, EverythingNew());
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingMission]), "%s%n%x");
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingAircraft1]), "%d %d %d");
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingBoat0 + 1]), "%n boats");
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingHelicopter0 + 3]), "%s %s helicopters");
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingAirMine0 + 2]), "%d mines");
    EXPECT_EQ(Trimmed(composed[CMenuEngine::BriefingBlimp0]), "%s%s%s%s blimps");
    const LevelRecord& level = LevelTable[3];
    // Entry 4 is a valid format, so it is filled and then cut: 250 times "y" and the first five
    // characters of maker and model.
    const std::string aircraft = std::string(level.aircraft[2].maker) + " " + level.aircraft[2].model;
    EXPECT_EQ(std::string(composed[CMenuEngine::BriefingAircraft2].data()),
              (std::string(250, 'y') + aircraft).substr(0, 255));

    // The list loaded above is already in memory, so a fresh StringList is needed to meet the
    // missing file. The result of Initialize is not asserted; what counts is that GetString still
    // gives a text that isn't empty.
    std::filesystem::remove("zephyrix/2000.str");
    StringList missing;
    missing.Initialize(2000);
    const auto fallback = CMenuEngine::ComposeBriefingLines(missing, 3, kShipLevels, CMenuEngine::BriefingNews{});
    EXPECT_STREQ(fallback[CMenuEngine::BriefingMission].data(), missing.GetString(1));
    EXPECT_NE(fallback[CMenuEngine::BriefingMission][0], '\0');
}

// On the easiest difficulty (the test world's) each kind first appears on the
// level of its row; the briefing of that level announces it with its line and
// its icons, in the order of the screen's rows, after the new-aircraft and
// new-missile lines. Level 1 brings nothing new.
TEST_F(BriefingTest, EachKindIsAnnouncedOnItsFirstLevelWithItsLineAndIcons)
{
    WriteBriefingList(PlainLines());
    GameObjects& o = m_objects;
    // dy is measured from the line's own height, upwards, so a rotor can sit above or below the
    // middle of its body.
    struct Icon {
        const SpriteImage* image;
        double dy;
        double spin;
        double framesPerSecond;
    };
    struct KindRow {
        const char* kind;
        int level;
        int order; // the row of the screen's layout
        const char* text;
        std::vector<Icon> icons;
        bool fromOnePoint; // an installation: base and top from one edge point
    };
    // Base first, then top: the sprites are compared by position in the list, so this order is
    // part of what is checked. Only the top turns.
    auto installation = [](std::array<SpriteImage, 4>& bases, std::array<SpriteImage, 4>& tops, int k) {
        return std::vector<Icon>{{&bases[static_cast<std::size_t>(k)], 0.0, 0.0, 0.0},
                                 {&tops[static_cast<std::size_t>(k)], 0.0, kPi, 0.0}};
    };
    auto still = [](const SpriteImage* image, double spin) { return std::vector<Icon>{{image, 0.0, spin, 0.0}}; };
    // The body comes first and doesn't turn; one rotor follows for each pair of height and spin.
    // The Chinook has two pairs with opposite spins, the others one.
    auto helicopter = [&o](int k, std::vector<std::pair<double, double>> rotors) {
        std::vector<Icon> icons{{&o.assets.heliBodyImages[static_cast<std::size_t>(k)], 0.0, 0.0, 0.0}};
        for (const auto& [dy, spin] : rotors)
            icons.push_back({&o.assets.heliRotorImages[static_cast<std::size_t>(k)], dy, spin, 0.0});
        return icons;
    };
    // Mines are the only icons here that are animated, at 24 frames per second, and they don't
    // spin.
    auto mine = [&o](int k) {
        return std::vector<Icon>{{&o.assets.airMineImages[static_cast<std::size_t>(k)], 0.0, 0.0, 24.0}};
    };
    auto& landBase = o.assets.landLiveBaseImages;
    auto& landTop = o.assets.landLiveTopImages;
    auto& seaBase = o.assets.seaLiveBaseImages;
    auto& seaTop = o.assets.seaLiveTopImages;
    const KindRow rows[] = {
        {"land installation 0", 2, 9, "Line 9 %s", installation(landBase, landTop, 0), true},
        {"land installation 1", 4, 10, "Line 10 %s", installation(landBase, landTop, 1), true},
        {"land installation 2", 4, 11, "Line 11 %s", installation(landBase, landTop, 2), true},
        {"land installation 3", 11, 12, "Line 12 %s", installation(landBase, landTop, 3), true},
        {"sea installation 0", 3, 13, "Line 13 %s", installation(seaBase, seaTop, 0), true},
        {"sea installation 1", 3, 14, "Line 14 %s", installation(seaBase, seaTop, 1), true},
        {"sea installation 2", 6, 15, "Line 15 %s", installation(seaBase, seaTop, 2), true},
        {"sea installation 3", 16, 16, "Line 16 %s", installation(seaBase, seaTop, 3), true},
        {"small boat", 5, 17, "Line 17 small", still(&o.assets.boatImages[0], kPi), false},
        {"medium boat", 7, 18, "Line 17 medium", still(&o.assets.boatImages[1], kHalfPi), false},
        {"large boat", 9, 19, "Line 17 large", still(&o.assets.boatImages[2], kHalfPi), false},
        {"sailboat", 11, 20, "Line 18 %s", still(&o.assets.boatImages[3], kPi), false},
        {"Apache", 20, 21, "Line 19 Hughes AH-64 Apache", helicopter(0, {{3.6923, -kTwoPi}}), false},
        {"Cobra", 25, 22, "Line 19 Bell AH-1 Cobra", helicopter(1, {{3.6923, -kTwoPi}}), false},
        {"Sea Stallion", 22, 23, "Line 19 Sikorsky CH-53 Sea Stallion", helicopter(2, {{5.5385, -kTwoPi}}), false},
        {"Chinook", 19, 24, "Line 19 Boeing CH-47 Chinook", helicopter(3, {{12.7, kTwoPi}, {-11.5, -kTwoPi}}), false},
        {"floater mine", 5, 25, "Line 20 nasty floater", mine(0), false},
        {"bouncer mine", 9, 26, "Line 20 evil bouncer", mine(1), false},
        {"zipper mine", 14, 27, "Line 20 vicious zipper", mine(2), false},
        {"fat blimp", 4, 28, "Line 21 fat Akron Class", still(&o.assets.blimpImages[0], kHalfPi), false},
        {"slim blimp", 6, 29, "Line 21 slim Parseval PL 25", still(&o.assets.blimpImages[1], kHalfPi), false},
    };
    const int nothingNew = 1;
    // Each level is tried once even if several rows name it, as with level 5 for the small boat
    // and the floater mine. The level without news goes first.
    std::vector<int> levels = {nothingNew};
    for (const KindRow& r : rows)
        if (std::find(levels.begin(), levels.end(), r.level) == levels.end())
            levels.push_back(r.level);

    // The menu is built on this world, so the ship levels are asked of it rather than taken from
    // kShipLevels.
    const std::array<int, 3> ships = {o.world.playerShip.GetShipTypeLevel1(), o.world.playerShip.GetShipTypeLevel2(),
                                      o.world.playerShip.GetShipTypeLevel3()};
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The level must stand before the set-up, which chooses the announcements by it. Only the
        // set-up runs, no frames, so the items are read where they start.
        o.general.SetLevel(level);
        auto menu = MakeMenu();
        menu->SetUpMissionBriefingScreen();
        const Layout laid = ReadLayout(m_menuObjects);

        // What the level should announce after its six lines and five aircraft.
        struct Announcement {
            std::string text;
            std::vector<Icon> icons;
            bool fromOnePoint;
        };
        std::vector<Announcement> expected;
        const CMenuEngine::BriefingLines& lines = menu->GetBriefingLines();
        // The ship and missile texts are taken from the menu's own lines, so below they are only
        // shown to be non-empty and to fly in at the right place. The wording of the helicopter,
        // mine, blimp and numbered boat lines is checked against the table.
        if (level == 0 || std::find(ships.begin(), ships.end(), level) != ships.end())
            expected.push_back({Trimmed(lines[CMenuEngine::BriefingNewAircraft]),
                                still(&o.assets.shipImages[o.world.playerShip.GetShipType()], -kPi), false});
        for (int k = 0; k < 3; ++k)
            if (level == std::array<int, 3>{5, 11, 17}[static_cast<std::size_t>(k)])
                expected.push_back({Trimmed(lines[CMenuEngine::BriefingNewMissile]),
                                    still(&o.assets.missileImages[static_cast<std::size_t>(k)], kPi), false});
        std::vector<const KindRow*> news;
        for (const KindRow& r : rows)
            if (r.level == level)
                news.push_back(&r);
        // The table's order values are all different, so the sorted order is fixed. It decides
        // each announcement's height and delay.
        std::sort(news.begin(), news.end(), [](const KindRow* a, const KindRow* b) { return a->order < b->order; });
        for (const KindRow* r : news)
            expected.push_back({r->text, r->icons, r->fromOnePoint});
        if (level == nothingNew) {
            EXPECT_TRUE(expected.empty());
        }

        // The fixed part: title, mission, line 2 and the aircraft with their icons.
        const double textY[6] = {440, 410, 380, 360, 320, 280};
        const double textDelay[6] = {0.1, 0.2, 0.3, 0.4, 0.6, 0.8};
        // The fixed part is six texts and five sprites. An announcement adds one text and as many
        // sprites as it has icons: the Chinook adds 1 and 3.
        std::size_t expectedTexts = 6, expectedSprites = 5;
        for (const Announcement& a : expected) {
            ++expectedTexts;
            expectedSprites += a.icons.size();
        }
        // These two stop the test at a wrong count, because the checks below index both lists by
        // position and would run past the end.
        ASSERT_EQ(laid.texts.size(), expectedTexts);
        ASSERT_EQ(laid.sprites.size(), expectedSprites);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_DOUBLE_EQ(laid.texts[i].x, 40.0) << i;
            EXPECT_DOUBLE_EQ(laid.texts[i].y, textY[i]) << i;
            EXPECT_NEAR(laid.texts[i].delay, textDelay[i], 1e-9) << i;
        }
        EXPECT_EQ(laid.texts[0].text, "Briefing");
        EXPECT_EQ(laid.texts[2].text, "Under");
        // The zeros for the start position and the frame rate are fillers; the loop below doesn't
        // compare them.
        const LaidSprite aircraft[5] = {{&o.assets.enemyAircraftImages[0], 400, 360, 0, 0, kPi, 0, 0.4},
                                        {&o.assets.enemyAircraftImages[1], 440, 360, 0, 0, -kPi, 0, 0.5},
                                        {&o.assets.enemyAircraftImages[2], 400, 320, 0, 0, -kPi, 0, 0.6},
                                        {&o.assets.enemyAircraftImages[3], 440, 320, 0, 0, kPi, 0, 0.7},
                                        {&o.assets.enemyAircraftImages[4], 420, 280, 0, 0, kPi, 0, 0.8}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(laid.sprites[i].image, aircraft[i].image) << i;
            EXPECT_DOUBLE_EQ(laid.sprites[i].x, aircraft[i].x) << i;
            EXPECT_DOUBLE_EQ(laid.sprites[i].y, aircraft[i].y) << i;
            EXPECT_DOUBLE_EQ(laid.sprites[i].spin, aircraft[i].spin) << i;
            EXPECT_NEAR(laid.sprites[i].delay, aircraft[i].delay, 1e-9) << i;
        }

        // Each announcement 40 lower and 0.1 s later than the one before, its
        // icons beside it at x 420 with its delay.
        std::size_t sprite = 5;
        // Texts go on from index 6 and sprites from 5. On level 5, if no ship is due, the missile
        // comes at y 240 with delay 0.9, the small boat at 200 with 1.0 and the floater mine at
        // 160 with 1.1.
        for (std::size_t n = 0; n < expected.size(); ++n) {
            const Announcement& a = expected[n];
            SCOPED_TRACE(a.text);
            const LaidText& t = laid.texts[6 + n];
            const double y = 240.0 - 40.0 * static_cast<double>(n);
            const double delay = 0.9 + 0.1 * static_cast<double>(n);
            EXPECT_NE(a.text, "");
            EXPECT_EQ(t.text, a.text);
            EXPECT_DOUBLE_EQ(t.x, 40.0);
            EXPECT_DOUBLE_EQ(t.y, y);
            EXPECT_NEAR(t.delay, delay, 1e-9);
            // The icon loop moves the running index on, so the first icon's place is kept for
            // comparing base and top afterwards.
            const std::size_t first = sprite;
            for (const Icon& icon : a.icons) {
                const LaidSprite& s = laid.sprites[sprite++];
                EXPECT_EQ(s.image, icon.image) << sprite - 1;
                EXPECT_DOUBLE_EQ(s.x, 420.0);
                EXPECT_DOUBLE_EQ(s.y, y + icon.dy);
                EXPECT_DOUBLE_EQ(s.spin, icon.spin);
                EXPECT_DOUBLE_EQ(s.framesPerSecond, icon.framesPerSecond);
                EXPECT_NEAR(s.delay, delay, 1e-9);
            }
            // A base and top that started from different points would fly in apart and only meet
            // at rest.
            if (a.fromOnePoint) {
                const LaidSprite& base = laid.sprites[first];
                const LaidSprite& top = laid.sprites[first + 1];
                EXPECT_DOUBLE_EQ(base.startX, top.startX);
                EXPECT_DOUBLE_EQ(base.startY, top.startY);
                // The edge points lie 64 outside the window: -64 or 640 + 64 = 704 across, -64 or
                // 480 + 64 = 544 up. One of the two is enough, since a point off the left side may
                // have any height.
                const bool offSide = base.startX == -64.0 || base.startX == 704.0;
                const bool offTopOrBottom = base.startY == -64.0 || base.startY == 544.0;
                EXPECT_TRUE(offSide || offTopOrBottom) << base.startX << " " << base.startY;
            }
        }
    }
}

TEST_F(BriefingTest, ALevelWithNothingNewFliesInSixLinesAndFiveAircraftAndReturnPlays)
{
    // A level with no new ship type, no new missile and no new kind.
    int level = 1;
    const std::array<int, 3> ship = {m_objects.world.playerShip.GetShipTypeLevel1(), m_objects.world.playerShip.GetShipTypeLevel2(),
                                     m_objects.world.playerShip.GetShipTypeLevel3()};
    // Asking about a level also makes it the game's level, because ReadBriefingNews reads it from
    // the objects.
    auto anyKindNew = [this](int l) {
        m_objects.general.SetLevel(l);
        const CMenuEngine::BriefingNews news = CMenuEngine::ReadBriefingNews(m_objects);
        auto any = [](const auto& kinds) { return std::find(kinds.begin(), kinds.end(), true) != kinds.end(); };
        return any(news.landInstallations) || any(news.seaInstallations) || any(news.boats) ||
               any(news.helicopters) || any(news.airMines) || any(news.blimps);
    };
    // The missile and ship levels are ruled out separately, as the news flags cover only
    // installations, boats, helicopters, mines and blimps.
    while (level == 5 || level == 11 || level == 17 || level == ship[0] || level == ship[1] || level == ship[2] ||
           anyKindNew(level))
        ++level;
    m_objects.general.SetLevel(level);
    m_gameEngine.SetGameInProgress(true);
    // The briefing must leave the shared random sequence where it found it; the seed is compared
    // again at the end.
    const std::int32_t seed = Random::GetSharedSeed();
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    // The -1 shows up in the checks if the action at frame 100 never ran.
    int texts = -1, sprites = -1;
    screens::Rgb sky, playFace;
    bool titleWhite = false;
    script.At(100, [&] {
        texts = m_menuObjects.flyingTexts.GetNumberObjects();
        sprites = m_menuObjects.flyingSprites.GetNumberObjects();
        sky = screens::Probe(600, 200);
        playFace = screens::Probe(548, 456);
        // Probes count rows from the top and the layout counts from the bottom, so the title at
        // 440 is looked for in row 40.
        titleWhite = screens::RowHasWhite(480 - 440, 40, 300);
    });
    // Return comes after the probes of frame 100, which need the screen still up. Leaving this way
    // makes the call return false.
    script.KeyAt(102, 0x1C);
    EXPECT_FALSE(menu->MissionBriefingScreen());
    EXPECT_EQ(texts, 6);
    EXPECT_EQ(sprites, 5);
    // The night sky is dark, but not the black of a fade.
    EXPECT_GT(sky.Sum(), 15);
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
    // Both ways must return true, but they differ in the game: Escape leaves it in progress, while
    // "Abort Game" ends it.
    for (const Row r : {Row{"Escape", false}, Row{"Pause, Abort Game", true}}) {
        SCOPED_TRACE(r.way);
        m_gameEngine.SetGameInProgress(true);
        auto menu = MakeMenu();
        ScreenScript script(*menu, kFrameTime, &Advance);
        if (r.viaPause) {
            // The pause has to be open before its button can be hit, hence the later frame for the
            // second click.
            script.ClickAt(5, 482, 456);  // "Pause"
            script.ClickAt(20, 320, 456); // "Abort Game" in the pause
        } else {
            script.KeyAt(5, 0x01);
        }
        EXPECT_TRUE(menu->MissionBriefingScreen());
        EXPECT_EQ(m_gameEngine.IsGameInProgress(), !r.viaPause);
        // A screen that ignored the input would run on well past these few frames.
        EXPECT_LT(script.SettledFrames(), 60) << "the briefing stayed up";
    }
    EXPECT_EQ(Random::GetSharedSeed(), seed);
}

// The first helicopter level, played as it comes with the generated data: the
// Chinook's line is drawn in the briefing's red beside its body and its two
// rotors.
TEST_F(BriefingTest, TheFirstHelicopterLevelShowsTheChinookBesideItsLine)
{
    GameObjects& o = m_objects;
    o.general.SetLevel(19);
    // Index 3 is the Chinook. If the data moved it to another level, every check below would be
    // pointless, so the test stops here.
    ASSERT_TRUE(o.world.helicopters.AppearsInLevel(3));
    m_gameEngine.SetGameInProgress(true);
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    std::unique_ptr<SpriteDrawRecorder> recorder;
    std::vector<SpriteDrawRecorder::Draw> draws;
    std::string line;
    double lineX = 0.0, lineY = 0.0;
    screens::Rgb body, bodySky;
    bool redText = false;
    // Recording starts one frame before the look at the screen, so only a frame's worth of draws
    // is kept. The counts of exactly one below depend on that.
    script.At(249, [&] { recorder = std::make_unique<SpriteDrawRecorder>(o.renderer); });
    script.At(250, [&] {
        draws = recorder->Take();
        recorder.reset();
        for (auto* node = m_menuObjects.flyingTexts.GetHead(); node; node = node->next)
            if (Trimmed(node->element.GetText()).find("Chinook") != std::string::npos) {
                // Text and position are copied while the screen is up, to be checked after it has
                // ended.
                line = Trimmed(node->element.GetText());
                lineX = node->element.GetX();
                lineY = node->element.GetY();
            }
        // y from the top: the line rests at 240 from the bottom, so 240.
        body = screens::Probe(420, 240);
        bodySky = screens::Probe(600, 240);
        // Searches the band around the line, 8 rows up and down, and stops at x 360, short of the
        // icons at 420. Both loops test the flag, so the first hit ends the search.
        for (int y = 232; y <= 248 && !redText; ++y)
            for (int x = 40; x < 360 && !redText; ++x) {
                const screens::Rgb c = screens::Probe(x, y);
                // Strong red with weak green and blue, which white text and the dark sky both
                // fail.
                redText = c.r > 180 && c.g < 120 && c.b < 100;
            }
    });
    script.KeyAt(252, 0x1C);
    EXPECT_FALSE(menu->MissionBriefingScreen());

    EXPECT_EQ(line, "New: Boeing CH-47 Chinook helicopters");
    EXPECT_NEAR(lineX, 40.0, 0.5);
    EXPECT_NEAR(lineY, 240.0, 0.5);
    EXPECT_TRUE(redText);
    // Positions may be off by less than half a unit, and the image must be the very same asset.
    auto drawnAt = [&](const SpriteImage* image, double x, double y) {
        return std::count_if(draws.begin(), draws.end(), [&](const SpriteDrawRecorder::Draw& d) {
            return d.image == image && std::abs(d.x - x) < 0.5 && std::abs(d.y - y) < 0.5;
        });
    };
    EXPECT_EQ(drawnAt(&o.assets.heliBodyImages[3], 420.0, 240.0), 1);
    // The rotors sit at the line's height plus their own: 240 + 12.7 = 252.7 and 240 - 11.5 =
    // 228.5. Unlike the probes, these heights count from the bottom.
    EXPECT_EQ(drawnAt(&o.assets.heliRotorImages[3], 420.0, 252.7), 1);
    EXPECT_EQ(drawnAt(&o.assets.heliRotorImages[3], 420.0, 228.5), 1);
    // Compared with the sky at the same height but away from the icon; the absolute value lets the
    // body be lighter or darker.
    EXPECT_GT(std::abs(body.Sum() - bodySky.Sum()), 60) << "the body is not drawn over the sky";
}
