/*
 * Scores a level and runs the screen that shows the result. BonusScreen resets m_bonus, calls
 * SetUpBonusScreen, then loops on pumping, drawing and button clicks until the player plays on,
 * aborts or stays idle. SetUpBonusScreen takes its figures from ComputeBonus and turns them into
 * flying texts and buttons. It runs again after a pause or a save, so m_bonus.firstSetUp decides
 * whether the points go into the score.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "menus/BoundedFormat.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

namespace {
constexpr int kBonusAbort = 0;
constexpr int kBonusPause = 1;
constexpr int kBonusPlay = 2;
constexpr int kBonusSave = 3;
constexpr std::int16_t kBonusList = 3000;
} // namespace

CMenuEngine::BonusAward CMenuEngine::ComputeBonus(const General& g)
{
    BonusAward b;
    const int shots = g.GetLevelShots();
    // Without a shot there is no ratio to take, so the division is avoided and the 400 base points
    // are not granted here.
    if (shots >= 1) {
        b.accuracy = General::HitRatio(g.GetLevelHits(), shots);
        const double a2 = b.accuracy * b.accuracy;
        // The fourth power rewards high accuracy steeply: a ratio of 0.8 gives 9600 * 0.4096 + 400
        // = 4332, which the next line cuts to 4330. A full 1.0 gives 10000.
        b.accuracyPoints = static_cast<int>(9600.0 * a2 * a2 + 400.0);
        b.accuracyPoints -= b.accuracyPoints % 10;
    }
    // With unlimited time the whole limit counts as left. Otherwise a limit of 60 with 25.5
    // seconds spent leaves 34.5, which is cut to 34 whole seconds and pays 850 points.
    double left = g.IsTimeUnlimited() ? g.GetLevelTimeLimit()
                                      : g.GetLevelTimeLimit() - (g.GetLevelEndTime() - g.GetLevelStartTime());
    if (left < 0.0)
        left = 0.0;
    b.seconds = static_cast<int>(left);
    b.timePoints = 25 * b.seconds;
    b.goodies = g.GetBonusGoodies();
    b.goodyPoints = b.goodies >= 1 ? 250 * b.goodies : 0;
    b.tankerUsed = g.IsTankerUsed();
    // The tanker pays for being left alone, and more at higher levels: level 3 gives 500 + 750 =
    // 1250, and using it gives nothing.
    b.tankerPoints = b.tankerUsed ? 0 : 500 + 250 * g.GetLevel();
    return b;
}

void CMenuEngine::SetUpBonusScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenBonus;
    GameObjects& o = m_objects;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    StringList& strings = m_bonus.strings;
    strings.Initialize(kBonusList);
    const BonusAward b = ComputeBonus(o.general);
    // The bonuses are added, not set as a new total: a score below zero
    // keeps what they bring, within the score's bounds. The total shown is
    // the score kept, at this set-up and after a pause or a save.
    if (m_bonus.firstSetUp == 1)
        o.general.AddScore(b.accuracyPoints + b.timePoints + b.goodyPoints + b.tankerPoints);
    const int total = o.general.GetScore();
    // The values and the points below share one order, accuracy, time, goodies and tanker, which
    // is also the order of strings 1 to 4. A change to one needs the same change in the others.
    const MenuText values[4] = {FormatMenuText("%0.1f%%", 100.0 * b.accuracy), FormatMenuText("%d sec", b.seconds),
                                FormatMenuText("%d", b.goodies),
                                FormatMenuText(b.tankerUsed ? "Rejected" : "Awarded")};
    const int points[4] = {b.accuracyPoints, b.timePoints, b.goodyPoints, b.tankerPoints};
    FlyingTextList& texts = m_menuObjects.flyingTexts;
    const MenuText title = BoundedFormat::AsItStands(strings.GetString(0));
    texts.AddText(title.data(), 40.0, 440.0, 0, 0, 1.0, 1.0, 1.0, 0.0, 1.0, 1.0, 0.0);
    for (int row = 0; row < 4; ++row) {
        // Rows go down from 368 in steps of 48 to 224, each starting 0.1 later than the one above.
        // The total follows at 128 with delay 0.5.
        const double y = 368.0 - 48.0 * row;
        const double delay = 0.1 * (row + 1);
        const MenuText label = BoundedFormat::AsItStands(strings.GetString(static_cast<std::int16_t>(row + 1)));
        texts.AddText(label.data(), 40.0, y, 1, 0, 1.0, 0.2, 0.0, 0.0, 1.0, 1.0, delay);
        texts.AddText(values[row].data(), 400.0, y, 1, 1, 0.4, 0.9, 0.4, 0.0, 1.0, 1.0, delay);
        texts.AddText(FormatMenuText("%d", points[row]).data(), 600.0, y, 1, 2, 0.9, 0.9, 0.3, 0.0, 1.0, 1.0, delay);
    }
    const MenuText totalLabel = BoundedFormat::AsItStands(strings.GetString(5));
    texts.AddText(totalLabel.data(), 40.0, 128.0, 1, 0, 0.8, 0.9, 0.3, 0.0, 1.0, 1.0, 0.5);
    texts.AddText(FormatMenuText("%d", total).data(), 600.0, 128.0, 1, 2, 0.9, 0.9, 0.3, 0.0, 1.0, 1.0, 0.5);

    struct Layout {
        int index;
        const char* label;
        int left, right;
    };
    static const Layout kButtons[4] = {
        {kBonusAbort, "Abort", 8, 100}, {kBonusPause, "Pause", 432, 524}, {kBonusPlay, "Play", 540, 632},
        {kBonusSave, "Save Game", 112, 204}};
    // "Save Game" stands last in the table so that a count of 3 drops it once cheats were used,
    // while the other buttons keep their indices.
    const int count = o.general.GetCheatsUsed() ? 3 : 4;
    for (int i = 0; i < count; ++i)
        PlaceBottomButton(kButtons[i].index, kButtons[i].label, kButtons[i].left, kButtons[i].right);
    m_buttons[kBonusPlay].MakeDefault();
    FeedMouse();
    ZX_LOG("BonusScreen dialog setup completed.");
}

void CMenuEngine::BonusScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::BonusScreen");
    ResetIdleTimer();
    // Only the visit's first set-up adds the bonuses to the score.
    m_bonus = BonusState{.strings = StringList(), .firstSetUp = 1};
    SetUpBonusScreen();
    m_bonus.firstSetUp = 0;
    FadeIn();
    bool fadedOut = false;
    while (m_running == 1) {
        PumpOne();
        // Idling for over two minutes leaves the loop as "Play" does, with the game still in
        // progress.
        if (IdleSeconds() > 120)
            break;
        m_objects.music.Update();
        DrawScreen();
        if (m_buttons[kBonusPlay].IsClicked()) {
            m_buttons[kBonusPlay].ClearClick();
            ZX_LOG("Player chose to play in the bonus screen.");
            break;
        }
        if (m_buttons[kBonusPause].IsClicked()) {
            ZX_LOG("Player chose to pause in the bonus screen.");
            FadeOut();
            PauseScreen();
            if (!m_gameEngine.IsGameInProgress() || m_running == 0) {
                // Aborted in the pause: gone as after "Abort".
                fadedOut = true;
                break;
            }
            // The pause is over, so the screen type, buttons and texts are built anew before the
            // fade in. The timer restart below keeps the time spent paused from counting as idle.
            SetUpBonusScreen();
            FadeIn();
            ResetIdleTimer();
        } else if (m_buttons[kBonusAbort].IsClicked()) {
            m_buttons[kBonusAbort].ClearClick();
            ZX_LOG("Player chose to abort the game in the bonus screen.");
            // This method returns nothing, so the in-progress flag is what tells the rest of the
            // program that the player gave up.
            m_gameEngine.SetGameInProgress(false);
            break;
        } else if (m_buttons[kBonusSave].IsActive() && m_buttons[kBonusSave].IsClicked()) {
            m_buttons[kBonusSave].ClearClick();
            ZX_LOG("Player chose to save the game in the bonus screen.");
            FadeOut();
            SaveGameScreen();
            SetUpBonusScreen();
            FadeIn();
            ResetIdleTimer();
        }
    }
    if (!fadedOut)
        FadeOut();
    StopRequested = 0;
    ZX_LOG("Bonus screen ended.");
}

// Both screens consist of flying items in an in-game frame, so the briefing's drawing serves here
// unchanged.
void CMenuEngine::DrawBonusScreen()
{
    DrawMissionBriefingScreen();
}
