/*
 * Shows the results of a finished game and waits for "Okay". GameOverScreen looks up the rank of
 * the score, has SetUpGameOverScreen queue the statistics as flying texts, then loops until the
 * button is clicked or m_running changes. DrawGameOverScreen paints a frame and blinks the rank
 * sentence. These steps share m_gameOver, so the rank has to be stored there before the set-up
 * turns it into words. DescribeRank may replace that rank with 10, which stands for "no rank" in
 * the blink and music decisions.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "platform/Trace.h"

#include <cmath>

namespace {
constexpr int kGameOverOkay = 0;

struct Colour3 {
    double r, g, b;
};
constexpr Colour3 kSummary{1.0, 1.0, 0.0};
constexpr Colour3 kShots{0.5, 1.0, 0.5};
constexpr Colour3 kAir{0.0, 1.0, 1.0};
constexpr Colour3 kGround{1.0, 0.7, 0.2};
constexpr Colour3 kGoodies{1.0, 0.6, 1.0};
} // namespace

// Turns a zero-based rank into a short text for the table, a sentence for the blinking line and a
// colour. Ranks 0 to 9 are places in the score table; everything else, and any game with cheats,
// comes back as rank 10 with no sentence set. Callers should go on with the returned rank, not the
// one they passed in.
CMenuEngine::RankWords CMenuEngine::DescribeRank(int rank, bool cheated)
{
    RankWords w;
    if (cheated) {
        w.text = FormatMenuText("No rank for cheaters!");
        w.red = w.green = w.blue = 1.0;
        w.rank = 10;
        return w;
    }
    w.rank = rank;
    // Red is the colour for a ranked score; the unranked case below replaces it with the summary
    // yellow.
    w.red = 1.0;
    w.green = 0.0;
    w.blue = 0.0;
    switch (rank) {
    case 0:
        w.text = FormatMenuText("High score!");
        w.sentence = FormatMenuText("You have earned the highest score ever!");
        break;
    case 1:
        w.text = FormatMenuText("2nd all-time!");
        w.sentence = FormatMenuText("You have earned the second highest score ever!");
        break;
    case 2:
        w.text = FormatMenuText("3rd all-time!");
        w.sentence = FormatMenuText("You have  the third highest score ever!");
        break;
    default:
        // The three places above have their own wording, so "th" is right for what remains: rank 3
        // gives "4th" and rank 9 gives "10th".
        if (rank >= 3 && rank <= 9) {
            w.text = FormatMenuText("%dth highest score", rank + 1);
            w.sentence = FormatMenuText("You have earned the %dth highest score!", rank + 1);
        } else {
            w.text = FormatMenuText("Unranked");
            w.red = kSummary.r;
            w.green = kSummary.g;
            w.blue = kSummary.b;
            w.rank = 10;
        }
        break;
    }
    return w;
}

// Formats seconds as minutes and two-digit seconds, dropping fractions: 125.7 gives 2 minutes and
// 125 - 120 = 5, so "2:05". There is no hours part, so 3725 seconds reads "62:05".
MenuText CMenuEngine::ElapsedTimeText(double seconds)
{
    const int minutes = static_cast<int>(seconds / 60.0);
    const int rest = static_cast<int>(seconds) - 60 * minutes;
    return FormatMenuText("%d:%02d", minutes, rest);
}

std::int32_t CMenuEngine::RankOfFinishedGame() const
{
    const General& g = m_objects.general;
    const int difficulty = g.GetDifficulty();
    // A difficulty outside 0 to 4 falls back to the first table, which keeps the index inside the
    // five tables used here.
    return m_objects.scoreFiles[static_cast<std::size_t>(difficulty < 0 || difficulty > 4 ? 0 : difficulty)]
        .RankOfScore(g.GetScore());
}

// Expects m_gameOver.finishedGameRank to hold the looked-up rank already. The old buttons are
// reset before "Okay" is placed, and the mouse is fed last, when the button has its final
// rectangle.
void CMenuEngine::SetUpGameOverScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenGameOver;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    const General& g = m_objects.general;
    const RankWords rank = DescribeRank(m_gameOver.finishedGameRank, g.GetCheatsUsed());
    // Store the adjusted rank: a cheated game with a top score now counts as 10, so no sentence
    // blinks for it and the music test in GameOverScreen treats it as unranked.
    m_gameOver.finishedGameRank = rank.rank;
    m_gameOver.rankMessage = rank.sentence;
    auto count = [](int n) { return FormatMenuText("%d", n); };

    // One text of the table. The y values grow upwards, so the rows run down from 400 to 64,
    // whereas button rectangles are measured downwards.
    struct Item {
        double x, y;
        int alignment; // 0 label, 2 value
        MenuText text;
        Colour3 colour;
        bool ownColour = false;
        // Set for a text that should appear together with the one before it instead of 0.05 later.
        bool sharesDelay = false;
    };
    // The order of the entries is the order of appearance, because the loop below derives the
    // delays from it. Labels start at their x and values end at theirs, which lines up the digits.
    // The level is stored from zero and shown from one.
    const Item items[] = {
        {64, 400, 0, FormatMenuText("Final score:"), kSummary},
        {272, 400, 2, count(g.GetScore()), kSummary},
        {368, 400, 0, FormatMenuText("Level reached:"), kSummary},
        {576, 400, 2, count(g.GetLevel() + 1), kSummary},
        {64, 384, 0, FormatMenuText("Ships destroyed:"), kSummary},
        {272, 384, 2, count(g.GetShipsDestroyed()), kSummary},
        {368, 384, 0, FormatMenuText("Time taken:"), kSummary},
        {576, 384, 2, ElapsedTimeText(g.GetElapsedGameTime()), kSummary},
        {64, 368, 0, FormatMenuText("Difficulty level:"), kSummary},
        {272, 368, 2, FormatMenuText("%s", DifficultyNameOf(g.GetDifficulty())), kSummary},
        {368, 368, 0, FormatMenuText("Rank:"), kSummary},
        {576, 368, 2, rank.text, {rank.red, rank.green, rank.blue}, true},
        {64, 336, 0, FormatMenuText("Total shots taken:"), kShots},
        {272, 336, 2, count(g.GetTotalShotsTaken()), kShots},
        {368, 336, 0, FormatMenuText("Bullets used:"), kShots},
        {576, 336, 2, count(g.GetBulletsUsed()), kShots},
        {64, 320, 0, FormatMenuText("Total shots hit:"), kShots},
        {272, 320, 2, count(g.GetTotalShotsHit()), kShots},
        {368, 320, 0, FormatMenuText("Bombs used:"), kShots},
        {576, 320, 2, count(g.GetBombsUsed()), kShots},
        {64, 304, 0, FormatMenuText("Accuracy:"), kShots},
        {272, 304, 2, AccuracyText(g.GetTotalShotsHit(), g.GetTotalShotsTaken()), kShots},
        {368, 304, 0, FormatMenuText("Missiles used:"), kShots},
        {576, 304, 2, count(g.GetMissilesUsed()), kShots},
        {64, 272, 0, FormatMenuText("Air unit destruction:"), kAir},
        {272, 272, 0, FormatMenuText("Aircraft destroyed:"), kAir},
        {576, 272, 2, count(g.GetAircraftDestroyed()), kAir},
        {272, 256, 0, FormatMenuText("Blimps destroyed:"), kAir},
        {576, 256, 2, count(g.GetBlimpsDestroyed()), kAir},
        {272, 240, 0, FormatMenuText("Helicopters destroyed:"), kAir},
        {576, 240, 2, count(g.GetHelicoptersDestroyed()), kAir},
        {272, 224, 0, FormatMenuText("Bosses destroyed:"), kAir},
        {576, 224, 2, count(g.GetBossesDestroyed()), kAir},
        {272, 208, 0, FormatMenuText("Number missiles destroyed:"), kAir},
        {576, 208, 2, count(g.GetMissilesDestroyed()), kAir},
        {272, 192, 0, FormatMenuText("Air mines destroyed:"), kAir},
        {576, 192, 2, count(g.GetAirMinesDestroyed()), kAir},
        {64, 160, 0, FormatMenuText("Ground unit destruction:"), kGround},
        {272, 160, 0, FormatMenuText("Land installations bombed:"), kGround},
        {576, 160, 2, count(g.GetLandInstallationsBombed()), kGround},
        {272, 144, 0, FormatMenuText("Sea installations bombed:"), kGround},
        {576, 144, 2, count(g.GetSeaInstallationsBombed()), kGround},
        {272, 128, 0, FormatMenuText("Boats bombed:"), kGround},
        {576, 128, 2, count(g.GetBoatsBombed()), kGround},
        {64, 96, 0, FormatMenuText("Goodies"), kGoodies},
        {128, 96, 0, FormatMenuText("damaged:"), kGoodies},
        {272, 96, 2, count(g.GetGoodiesDamaged()), kGoodies},
        {368, 96, 0, FormatMenuText("Sailboats bombed:"), kGoodies},
        {576, 96, 2, count(g.GetSailboatsBombed()), kGoodies},
        {128, 80, 0, FormatMenuText("destroyed:"), kGoodies},
        {272, 80, 2, count(g.GetGoodiesDestroyed()), kGoodies},
        {368, 80, 0, FormatMenuText("Tankers used:"), kGoodies},
        {576, 80, 2, count(g.GetTankersUsed()), kGoodies},
        {128, 64, 0, FormatMenuText("collected:"), kGoodies},
        {272, 64, 2, count(g.GetGoodiesCollected()), kGoodies, false, true},
    };
    double delay = 0.0;
    bool firstItem = true;
    for (const Item& item : items) {
        // The first text starts at once and the others follow in steps of 0.05, so the fourth
        // entry gets 0.15. The last value shares the delay of its label "collected:".
        if (!firstItem && !item.sharesDelay)
            delay += 0.05;
        firstItem = false;
        m_menuObjects.flyingTexts.AddText(item.text.data(), item.x, item.y, 1, item.alignment, item.colour.r,
                                      item.colour.g, item.colour.b, 0.0, 1.0, 1.0, delay);
    }
    MenuButton& okay = PlaceBottomButton(kGameOverOkay, "Okay", 540, 632);
    okay.MakeDefault();
    FeedMouse();
}

// Runs the screen from fade-in to fade-out and returns after "Okay" or when m_running is no longer
// 1. Does nothing if the program is already stopping.
void CMenuEngine::GameOverScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::GameOverScreen");
    GameObjects& o = m_objects;
    // Starting from a fresh state also resets the blink timing left by an earlier game. The rank
    // must be in place before the set-up reads it.
    m_gameOver = GameOverState{.finishedGameRank = RankOfFinishedGame()};
    SetUpGameOverScreen();
    FadeIn();
    while (m_running == 1) {
        PumpAndDraw();
        MenuButton& okay = m_buttons[kGameOverOkay];
        if (okay.IsClicked()) {
            okay.ClearClick();
            m_gameEngine.SetGameInProgress(false);
            // The music keeps playing when the baron was defeated or the score made the table; it
            // fades here just for an unranked game without that victory.
            if (!o.general.IsBaronDefeated() && m_gameOver.finishedGameRank > 9)
                o.music.FadeOut();
            break;
        }
    }
    FadeOut();
    ZX_LOG("Game over screen ended.");
}

bool CMenuEngine::IsRankSentenceShown(double now)
{
    GameOverState& s = m_gameOver;
    if (s.finishedGameRank >= 10 || !(now > s.rankBlinkTime))
        return false;
    if (now <= s.rankBlinkTime + 0.5)
        return true;
    s.rankBlinkTime = now + 0.25;
    return false;
}

void CMenuEngine::DrawGameOverScreen()
{
    BeginInGameFrame();
    GameObjects& o = m_objects;
    m_menuObjects.flyingTexts.Update();
    m_menuObjects.flyingTexts.Draw();
    m_draw.SetAlphaBlending();
    m_draw.SetTexturing(false);
    m_draw.SetColour(0.1f, 0.2f, 0.3f, 0.5f);
    // Thin separators in the gaps between the groups of rows: 354 lies between the rows at 368 and
    // 336, and 114 between those at 128 and 96.
    for (const double y : {354.0, 290.0, 174.0, 114.0})
        m_draw.FillRect(64.0, y, 576.0, y + 2.0);
    // Back to opaque white and textures, since the bars were drawn untextured in a translucent
    // colour and text follows.
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetTexturing(true);
    m_gameOver.rankSentenceShown = IsRankSentenceShown(g_VideoTimer.GetCurrentTime());
    if (m_gameOver.rankSentenceShown)
        o.textRenderer.DrawStringShadowed(m_gameOver.rankMessage.data(), 1, 320.0, 16.0, 1.0, 1, 1, 1.0, 0.0, 0.0, 0.0, 1.0);
    o.textRenderer.DrawStringShadowed("Game Over", 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    UpdateControls();
    // The sprites come after the controls, so they fly in front of the button and the texts. That
    // is why the frame is closed by hand here instead of through EndInGameFrame, which would
    // switch blending off before them.
    m_menuObjects.flyingSprites.Update();
    m_menuObjects.flyingSprites.Draw();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}
