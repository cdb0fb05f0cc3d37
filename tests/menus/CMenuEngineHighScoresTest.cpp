#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {
using screens::ScreenScript;

ScoreRecord Entry(int level, int startLevel, int hits, int shots)
{
    std::int32_t stats[20] = {};
    stats[0] = shots;
    stats[1] = hits;
    ScoreRecord r;
    r.SetValues(2, 5000, level, startLevel, stats, 600);
    return r;
}

// Whether some pixel of a table row (name column) is yellow rather than cyan.
bool RowIsYellow(int row)
{
    const int layoutY = 480 - (404 - 24 * row);
    for (int x = 36; x < 260; ++x)
        for (int dy = -3; dy <= 3; ++dy) {
            const screens::Rgb c = screens::Probe(x, layoutY + dy);
            if (c.r > 200 && c.g > 200 && c.b < 90)
                return true;
        }
    return false;
}

class HighScoreTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(640, 480);
        m_tables = m_objects.scoreFiles;
        m_difficulty = m_objects.general.GetDifficulty();
        m_table = m_gameEngine.GetHighScoreHighlightTable();
        m_rank = m_gameEngine.GetHighScoreHighlightRank();
    }
    void TearDown() override
    {
        m_objects.scoreFiles = m_tables;
        m_objects.general.SetDifficulty(m_difficulty);
        m_gameEngine.SetHighScoreHighlight(m_table, m_rank);
        StopRequested = 0;
        MenuTestWorld::TearDown();
    }

private:
    std::array<ScoreFile, 5> m_tables;
    int m_difficulty = 0, m_table = 0, m_rank = -1;
};
} // namespace

TEST(HighScoreTextTest, DifficultiesStepRoundTheEndsAndOtherValuesStay)
{
    const int next[][2] = {{0, 1}, {3, 4}, {4, 0}, {-1, -1}, {5, 5}};
    for (const auto& r : next)
        EXPECT_EQ(CMenuEngine::NextDifficulty(r[0]), r[1]) << r[0];
    const int previous[][2] = {{4, 3}, {1, 0}, {0, 4}, {-1, -1}, {7, 7}};
    for (const auto& r : previous)
        EXPECT_EQ(CMenuEngine::PreviousDifficulty(r[0]), r[1]) << r[0];
}

TEST(HighScoreTextTest, LevelsAndAccuracyReadAsTheTableShowsThem)
{
    EXPECT_STREQ(CMenuEngine::HighScoreLevelText(Entry(4, 4, 0, 0)).data(), "5");
    EXPECT_STREQ(CMenuEngine::HighScoreLevelText(Entry(9, 0, 0, 0)).data(), "1 to 10");
    EXPECT_STREQ(CMenuEngine::AccuracyText(0, 0).data(), "N/A");
    EXPECT_STREQ(CMenuEngine::AccuracyText(1, 3).data(), "33.3%");
    EXPECT_STREQ(CMenuEngine::AccuracyText(7, 7).data(), "100.0%");
    // Beyond an int's hundredfold: the product is taken in double.
    EXPECT_STREQ(CMenuEngine::AccuracyText(2000000000, 2000000000).data(), "100.0%");
    // A game with 0 shots and 12 hits from rams and collisions, and one with
    // more hits than shots: never above every shot.
    EXPECT_STREQ(CMenuEngine::AccuracyText(12, 0).data(), "N/A");
    EXPECT_STREQ(CMenuEngine::AccuracyText(12, 3).data(), "100.0%");
    EXPECT_STREQ(CMenuEngine::AccuracyText(2000000000, 1).data(), "100.0%");
}

// Long under the sanitizers (ctest's label "long").
class HighScoreLongTest : public HighScoreTest {};

TEST_F(HighScoreLongTest, TheNewEntryIsYellowOnlyInItsTableTheArrowsStepAndThePointerPicksADetailRow)
{
    m_objects.general.SetDifficulty(2);
    m_gameEngine.SetHighScoreHighlight(2, 3);
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    bool yellowInTable2 = false, otherRowYellow = true, yellowInTable3 = true;
    int table3 = -1, table1 = -1;
    screens::Rgb sky;
    bool captionWhite = false;
    // The rows fly in on their springs: read them once they have settled.
    script.At(200, [&] {
        yellowInTable2 = RowIsYellow(3);
        otherRowYellow = RowIsYellow(2) || RowIsYellow(4);
        sky = screens::Probe(320, 460);
        captionWhite = screens::RowHasWhite(480 - 448, 240, 400);
    });
    script.ClickAt(202, 408, 456); // right arrow
    script.At(420, [&] {
        table3 = menu->GetHighScoreDifficulty();
        yellowInTable3 = RowIsYellow(3);
    });
    script.ClickAt(422, 232, 456); // left arrow, twice
    script.ClickAt(430, 232, 456);
    script.At(440, [&] { table1 = menu->GetHighScoreDifficulty(); });
    const int bands[][2] = {{63, -1}, {64, 0}, {87, 0}, {88, 1}, {303, 9}, {304, -1}};
    int frame = 450;
    std::vector<int> rows;
    for (const auto& b : bands) {
        const int y = b[0];
        script.At(frame, [&menu, y] { menu->OnMouseMove(screens::Pack(100, y)); });
        script.At(frame + 1, [&menu, &rows] { rows.push_back(menu->GetHighScoreDetailRow()); });
        frame += 2;
    }
    script.KeyAt(frame + 2, 0x1C);
    menu->HighScoreScreen();
    // The night sky is dark, but not the black of a fade.
    EXPECT_GT(sky.Sum(), 15);
    EXPECT_TRUE(captionWhite) << "no \"High Scores\" caption";
    EXPECT_TRUE(yellowInTable2);
    EXPECT_FALSE(otherRowYellow);
    EXPECT_EQ(table3, 3);
    EXPECT_FALSE(yellowInTable3);
    EXPECT_EQ(table1, 1);
    ASSERT_EQ(rows.size(), std::size(bands));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], bands[i][1]) << "mouse y " << bands[i][0];
    EXPECT_EQ(menu->GetScreenType(), CMenuEngine::ScreenHighScore);
}

TEST_F(HighScoreTest, NoRowIsYellowBeforeTheFirstGame)
{
    m_objects.general.SetDifficulty(0);
    m_gameEngine.SetHighScoreHighlight(0, -1);
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    bool anyYellow = true;
    script.At(200, [&] {
        anyYellow = false;
        for (int row = 0; row < 10; ++row)
            anyYellow = anyYellow || RowIsYellow(row);
    });
    script.KeyAt(202, 0x1C);
    menu->HighScoreScreen();
    EXPECT_FALSE(anyYellow);
}

// A name as wide as the field takes (32 capital W's) stops short of the
// level column instead of running through it and the points; a short name
// shows whole, and the table keeps every name whole.
TEST_F(HighScoreTest, ALongNameIsDrawnCutAtItsColumnAndStaysWholeInTheTable)
{
    const std::string wide(32, 'W');
    const std::string longest(63, 'M');
    const std::string shortName = "Maverick Jones";
    const std::string names[] = {wide, longest, shortName};
    ScoreFile& table = m_objects.scoreFiles[0];
    for (const std::string& name : names) {
        const std::int32_t stats[20] = {};
        ScoreRecord r;
        r.SetValues(0, 900000000, 29, 0, stats, 600); // "Level 30", the widest level there is
        r.SetName(name);
        table.Insert(r, false);
    }
    m_objects.general.SetDifficulty(0);
    auto menu = MakeMenu();
    menu->SetUpHighScoreScreen(true);
    const TextRenderer& text = m_objects.textRenderer;
    auto isName = [&](const std::string& s) {
        return s == shortName || (!s.empty() && (s.find_first_not_of('W') == std::string::npos ||
                                                 s.find_first_not_of('M') == std::string::npos));
    };
    std::vector<std::string> shown; // the name column's texts
    double levelLeft = 1e9;         // the left edge of the leftmost level text
    for (auto* n = m_menuObjects.flyingTexts.GetHead(); n; n = n->next) {
        if (n->element.GetState() == 0)
            continue;
        const std::string s = n->element.GetText();
        if (s.rfind("Level ", 0) == 0)
            levelLeft = std::min(levelLeft, 272.0 - text.StringWidth(s.c_str(), 1, -1) / 2.0);
        else if (isName(s))
            shown.push_back(s);
    }
    ASSERT_LT(levelLeft, 1e9);
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& s : shown) {
        SCOPED_TRACE(s);
        EXPECT_LT(36.0 + text.StringWidth(s.c_str(), 1, -1), levelLeft);
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), shortName), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), wide), shown.end()) << "the W's are drawn whole";
    EXPECT_EQ(CMenuEngine::HighScoreNameText(text, shortName), shortName);
    for (int i = 0; i < 3; ++i) {
        const std::string kept = table.GetRecord(i).GetName();
        EXPECT_TRUE(kept == wide || kept == longest || kept == shortName) << kept;
    }
}

// The detail panel of a name of 63 M's, the longest a record keeps: the name
// is cut where the panel ends instead of running off the screen, and the
// record keeps it whole.
TEST_F(HighScoreTest, TheDetailPanelCutsALongNameWhereThePanelEnds)
{
    const std::string longest(63, 'M');
    ScoreFile& table = m_objects.scoreFiles[0];
    const std::int32_t stats[20] = {};
    ScoreRecord r;
    r.SetValues(0, 900000000, 29, 0, stats, 600);
    r.SetName(longest);
    table.Insert(r, false);
    m_objects.general.SetDifficulty(0);
    m_gameEngine.SetHighScoreHighlight(0, -1);
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    // Whether some pixel of the panel's name line is yellow between x0 and x1.
    auto yellowBetween = [](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int layoutY = 300; layoutY <= 345; ++layoutY) {
                const screens::Rgb c = screens::Probe(x, layoutY);
                if (c.r > 200 && c.g > 200 && c.b < 90)
                    return true;
            }
        return false;
    };
    int row = -1;
    bool inPanel = false, pastPanel = true;
    script.At(200, [&menu] { menu->OnMouseMove(screens::Pack(100, 70)); });
    script.At(202, [&] {
        row = menu->GetHighScoreDetailRow();
        inPanel = yellowBetween(560, 628);
        pastPanel = yellowBetween(629, 640);
    });
    script.KeyAt(204, 0x1C);
    menu->HighScoreScreen();
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(inPanel) << "the name does not reach the panel's end";
    EXPECT_FALSE(pastPanel) << "the name runs past the panel's end";
    const TextRenderer& text = m_objects.textRenderer;
    const std::string shown = CMenuEngine::HighScoreDetailNameText(text, longest);
    EXPECT_LE(12.0 + text.StringWidth(shown.c_str(), 1, -1), 628.0);
    EXPECT_EQ(longest.rfind(shown, 0), 0u);
    EXPECT_EQ(CMenuEngine::HighScoreDetailNameText(text, "Maverick Jones"), "Maverick Jones");
    EXPECT_EQ(table.GetRecord(0).GetName(), longest);
}
