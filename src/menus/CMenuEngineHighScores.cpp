/*
 * Lets the player page through the score tables by difficulty and see the details of the row under
 * the pointer. HighScoreScreen runs the loop and changes m_highScores.difficulty when an arrow is
 * clicked; SetUpHighScoreScreen then replaces the flying texts with those of the new table.
 * DrawHighScoreScreen works out the row from the pointer height in each frame and hands it to
 * DrawHighScoreDetails. The row spacing is therefore shared knowledge between the set-up and the
 * drawing. The remaining functions shorten names and format levels, ranks and hit rates.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "menus/MenuFormat.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {
constexpr int kScoresLeft = 0;
// Left edge of the name column; HighScoreNameText also subtracts it when working out how wide a
// name may be.
constexpr double kNameX = 36.0;
constexpr double kLevelX = 272.0; // the level column is centred here
constexpr int kRowFont = 1;
// The detail panel spans the separator bars: the name is drawn from its left end.
constexpr double kPanelLeft = 12.0;
// Right end of the panel and of its separator bars. The last value column of the details ends here
// too.
constexpr double kPanelRight = 628.0;
constexpr int kScoresRight = 1;
constexpr int kScoresOkay = 2;

// Picks the table for a difficulty and holds the index in range: -1 uses table 0 and 7 uses table
// 4.
const ScoreFile& TableOf(const GameObjects& o, int difficulty)
{
    const int d = difficulty < 0 ? 0 : (difficulty > 4 ? 4 : difficulty);
    return o.scoreFiles[static_cast<std::size_t>(d)];
}

// Expects a rank counted from one. The rows on this screen give 1 to 10, so the three special
// endings and "th" cover them.
MenuText RankText(int rank)
{
    switch (rank) {
    case 1:
        return FormatMenuText("1st");
    case 2:
        return FormatMenuText("2nd");
    case 3:
        return FormatMenuText("3rd");
    default:
        return FormatMenuText("%dth", rank);
    }
}
} // namespace

// Levels are stored from zero and shown from one. A game started at 2 that ended at 6 reads "3 to
// 7"; one that ended where it started, at 4, reads just "5".
MenuText CMenuEngine::HighScoreLevelText(const ScoreRecord& r)
{
    if (r.GetStartLevel() == r.GetLevel())
        return FormatMenuText("%d", r.GetLevel() + 1);
    return FormatMenuText("%d to %d", r.GetStartLevel() + 1, r.GetLevel() + 1);
}

namespace {
// As much of the name's start as is at most room wide in the font.
std::string FittingStartOf(const TextRenderer& text, const std::string& name, int font, double room)
{
    // Measure the first count characters and drop one at a time until they fit. A name that fits
    // is returned whole, and if the room is zero or negative the loop ends at an empty string.
    auto count = static_cast<std::int32_t>(name.size());
    while (count > 0 && text.StringWidth(name.c_str(), font, count) > room)
        --count;
    return name.substr(0, static_cast<std::size_t>(count));
}
} // namespace

// Cuts a name so that it cannot run into the level column. The widest of all the level labels is
// used rather than the row's own, so names are cut at the same width in every row.
std::string CMenuEngine::HighScoreNameText(const TextRenderer& text, const std::string& name)
{
    double widestLevel = 0.0;
    for (int level = 1; level <= kLevelCount; ++level)
        widestLevel = std::max(widestLevel, text.StringWidth(FormatMenuText("Level %d", level).data(), kRowFont, -1));
    // The level text is centred on kLevelX, so half of it reaches to the left. With a label 80
    // wide and a space of 5, the room is 272 - 40 - 5 - 36 = 191.
    const double room = kLevelX - widestLevel / 2.0 - text.StringWidth(" ", kRowFont, -1) - kNameX;
    return FittingStartOf(text, name, kRowFont, room);
}

// In the panel the name has a line to itself, so it may use the full 616 units between the two
// panel edges.
std::string CMenuEngine::HighScoreDetailNameText(const TextRenderer& text, const std::string& name)
{
    return FittingStartOf(text, name, 1, kPanelRight - kPanelLeft);
}

// Formats the share of hits with one decimal, so a ratio of 0.375 reads "37.5%". With no shots
// there is nothing to divide by, and the text is "N/A".
MenuText CMenuEngine::AccuracyText(int hits, int shots)
{
    if (shots > 0)
        return FormatMenuText("%0.1f%%", General::HitRatio(hits, shots) * 100.0);
    return FormatMenuText("N/A");
}

// Steps to the next difficulty and wraps from 4 to 0. A value outside 0 to 4 comes back unchanged.
int CMenuEngine::NextDifficulty(int difficulty)
{
    if (difficulty >= 0 && difficulty <= 3)
        return difficulty + 1;
    return difficulty == 4 ? 0 : difficulty;
}

// The reverse of NextDifficulty, wrapping from 0 to 4 and likewise leaving values out of range
// alone.
int CMenuEngine::PreviousDifficulty(int difficulty)
{
    if (difficulty >= 1 && difficulty <= 4)
        return difficulty - 1;
    return difficulty == 0 ? 4 : difficulty;
}

// Fills the screen with the table of the current difficulty. It runs with first set when the
// screen opens and without it after an arrow click; in the second case the buttons stay as they
// are and just the texts are exchanged.
void CMenuEngine::SetUpHighScoreScreen(bool first)
{
    m_inMenu = 1;
    if (first)
        ResetButtons();
    m_screenType = ScreenHighScore;
    EnterScreen();
    FlyingTextList& texts = m_menuObjects.flyingTexts;
    // The texts of the previous table have to go first, or both tables would be on the screen
    // together.
    texts.DismissAll();
    SeedBackground();
    const int difficulty = m_highScores.difficulty;
    const ScoreFile& table = TableOf(m_objects, difficulty);
    const int newTable = m_gameEngine.GetHighScoreHighlightTable();
    const int newRank = m_gameEngine.GetHighScoreHighlightRank();
    for (int i = 0; i < ScoreFile::kEntries; ++i) {
        const ScoreRecord& r = table.GetRecord(i);
        // Row 0 sits at 404 and row 9 at 188. The step of 24 must match the one
        // DrawHighScoreScreen uses to find the row under the pointer.
        const double y = 404.0 - 24.0 * i;
        // The new entry is marked in yellow, the others in light blue. Both table and rank have to
        // match, otherwise the same row would light up in all the difficulties.
        const bool fresh = difficulty == newTable && i == newRank;
        const double red = fresh ? 1.0 : 0.2, green = 1.0, blue = fresh ? 0.0 : 1.0;
        // Kept in local strings so that the character pointers stay valid during the calls below.
        const std::string name = HighScoreNameText(m_objects.textRenderer, r.GetName());
        const std::string date = r.GetDate();
        texts.AddText(FormatMenuText("%d.", i + 1).data(), 12.0, y, 1, 0, red, green, blue, 0.0, 1.0, 1.0, 0.0);
        texts.AddText(name.c_str(), kNameX, y, kRowFont, 0, red, green, blue, 0.0, 1.0, 1.0, 0.0);
        texts.AddText(FormatMenuText("Level %d", r.GetLevel() + 1).data(), kLevelX, y, kRowFont, 1, red, green, blue,
                      0.0, 1.0, 1.0, 0.0);
        texts.AddText(FormatMenuText("%d points", r.GetScore()).data(), 432.0, y, 1, 2, red, green, blue, 0.0, 1.0,
                      1.0, 0.0);
        texts.AddText(date.c_str(), 472.0, y, 1, 0, red, green, blue, 0.0, 1.0, 1.0, 0.0);
    }
    texts.AddText(FormatMenuText("Difficulty: %s", DifficultyNameOf(difficulty)).data(), 320.0, 24.0, 1,
                  1, 0.3, 1.0, 1.0, 0.0, 1.0, 1.0, 0.0);
    if (first) {
        MenuButton& left = m_buttons[kScoresLeft];
        left.SetKind(MenuButtonLeftArrow);
        left.SetRect(216, 248, 440, 472);
        MenuButton& right = m_buttons[kScoresRight];
        right.SetKind(MenuButtonRightArrow);
        right.SetRect(392, 424, 440, 472);
        PlaceBottomButton(kScoresOkay, "Okay", 540, 632).MakeDefault();
        FeedMouse();
    }
}

// Opens with the table of the current difficulty setting and runs until "Okay" or until m_running
// changes.
void CMenuEngine::HighScoreScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::HighScoreScreen");
    m_highScores = HighScoreState{.difficulty = m_objects.general.GetDifficulty()};
    // Done once here rather than in the set-up, so that turning a page does not start the flying
    // items afresh.
    m_globals.InitializeFlyingItems();
    SetUpHighScoreScreen(true);
    FadeIn();
    while (m_running == 1) {
        PumpAndDraw();
        if (m_buttons[kScoresOkay].IsClicked()) {
            m_buttons[kScoresOkay].ClearClick();
            if (StopRequested)
                m_objects.music.FadeOut();
            break;
        }
        if (m_buttons[kScoresRight].IsClicked()) {
            // The click is cleared before the page is rebuilt; left set, it would turn another
            // page in the next pass.
            m_buttons[kScoresRight].ClearClick();
            m_highScores.difficulty = NextDifficulty(m_highScores.difficulty);
            // The left arrow is tested in the else branch, so one pass turns at most one page.
            SetUpHighScoreScreen(false);
        } else if (m_buttons[kScoresLeft].IsClicked()) {
            m_buttons[kScoresLeft].ClearClick();
            m_highScores.difficulty = PreviousDifficulty(m_highScores.difficulty);
            SetUpHighScoreScreen(false);
        }
    }
    FadeOut();
    ZX_LOG("High score screen ended.");
}

// Draws the lower panel for a zero-based row of the table now shown. It formats all the values
// anew on each call, so it needs no update when the table changes.
void CMenuEngine::DrawHighScoreDetails(int row)
{
    const ScoreRecord& r = TableOf(m_objects, m_highScores.difficulty).GetRecord(row);
    TextRenderer& text = m_objects.textRenderer;
    const std::string name = HighScoreDetailNameText(text, r.GetName());
    text.DrawStringShadowed(name.c_str(), 1, kPanelLeft, 155.0, 1.0, 1, 0, 1.0, 1.0, 0.0, 0.0, 1.0);
    const MenuText level = HighScoreLevelText(r);
    const MenuText accuracy = AccuracyText(r.GetShotsHit(), r.GetShotsTaken());
    auto count = [](int n) { return FormatMenuText("%d", n); };
    struct Pair {
        const char* label;
        MenuText value;
    };
    const Pair rows[6][3] = {
        {{"Rank:", RankText(row + 1)},
         {"Ships destroyed:", count(r.GetShipsDestroyed())},
         {"Aircraft destroyed:", count(r.GetAircraftDestroyed())}},
        {{"Score:", count(r.GetScore())},
         {"Tankers used:", count(r.GetTankersUsed())},
         {"Blimps destroyed:", count(r.GetBlimpsDestroyed())}},
        {{"Level:", level},
         {"Goodies collected:", count(r.GetGoodiesCollected())},
         {"Helicopters destroyed:", count(r.GetHelicoptersDestroyed())}},
        {{"Shots taken:", count(r.GetShotsTaken())},
         {"Bullets used:", count(r.GetBulletsUsed())},
         {"Land units destroyed:", count(r.GetLandUnitsDestroyed())}},
        {{"Shots hit:", count(r.GetShotsHit())},
         {"Bombs used:", count(r.GetBombsUsed())},
         {"Sea units destroyed:", count(r.GetSeaUnitsDestroyed())}},
        {{"Accuracy:", accuracy},
         {"Missiles used:", count(r.GetMissilesUsed())},
         {"Boats destroyed:", count(r.GetBoatsDestroyed())}},
    };
    // Labels start at the first set of positions and values end at the second, so the first column
    // spans 12 to 170.
    static const double kLabelX[3] = {12.0, 234.0, 470.0};
    static const double kValueX[3] = {170.0, 406.0, 628.0};
    for (int i = 0; i < 6; ++i) {
        // Six lines from 139 down to 59, which lie between the separator bars at 166 and 46.
        const double y = 139.0 - 16.0 * i;
        const bool upper = i < 3;
        // The first two columns change colour after the third line; the third column stays orange
        // throughout.
        const Draw2D::Colour colours[3] = {
            upper ? Draw2D::Colour{0.2f, 1.0f, 1.0f, 1.0f} : Draw2D::Colour{1.0f, 0.2f, 0.2f, 1.0f},
            upper ? Draw2D::Colour{0.5f, 1.0f, 0.0f, 1.0f} : Draw2D::Colour{1.0f, 0.5f, 1.0f, 1.0f},
            Draw2D::Colour{1.0f, 0.5f, 0.0f, 1.0f},
        };
        for (int j = 0; j < 3; ++j) {
            const Draw2D::Colour& c = colours[j];
            text.DrawStringShadowed(rows[i][j].label, 1, kLabelX[j], y, 1.0, 1, 0, c.r, c.g, c.b, 0.0, 1.0);
            text.DrawStringShadowed(rows[i][j].value.data(), 1, kValueX[j], y, 1.0, 1, 2, c.r, c.g, c.b, 0.0, 1.0);
        }
    }
}

void CMenuEngine::DrawHighScoreScreen()
{
    BeginInGameFrame();
    GameObjects& o = m_objects;
    DrawFlyingItems(true);
    o.textRenderer.DrawStringShadowed("High Scores", 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    m_draw.SetAlphaBlending();
    m_draw.SetTexturing(false);
    m_draw.SetColour(0.1f, 0.2f, 0.3f, 0.5f);
    m_draw.FillRect(12.0, 422.0, 628.0, 424.0);
    m_draw.FillRect(12.0, 166.0, 628.0, 168.0);
    m_draw.FillRect(12.0, 46.0, 628.0, 48.0);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetTexturing(true);
    // The panel and the controls are text: blending stays on for them.
    const int row = (m_mouseY >= 64 && m_mouseY <= 303) ? (m_mouseY - 64) / 24 : -1;
    m_highScores.detailRow = row;
    if (row >= 0)
        DrawHighScoreDetails(row);
    EndInGameFrame();
}
