// The bonus, game-over, name-entry and save-game screens.
#include "menus/CMenuEngine.h"

#include "MenuTestWorld.h"
#include "ScreenScript.h"
#include "game/SavedGames.h"
#include "platform/Crc32.h"
#include "platform/ErrorBox.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using screens::ScreenScript;

// Every row starts from a new General, so no counter carries over from the row before, and
// ComputeBonus works from that object alone.
TEST(BonusAwardTest, TheFourBonusesFollowTheLevelsCounters)
{
    struct Row {
        const char* what;
        int level, shots, hits;
        double taken; // seconds the level took
        bool unlimited;
        int goodies;
        bool tanker;
        int accuracyPoints, seconds, timePoints, goodyPoints, tankerPoints;
    };
    // The rows work out at 25 points for each whole second left and 250 for a goody. Level 0
    // allows 300 seconds: 100 taken leaves 200, or 5000 points, while 100.5 taken leaves 199.5,
    // cut to 199, or 4975 points. 400 taken gives 0, not a negative bonus, but with unlimited time
    // level 2 pays its full 340 seconds. The tanker pays only when it was not used: 500 at level
    // 0, 1000 at level 2.
    const Row rows[] = {
        {"no shots", 0, 0, 0, 100.0, false, 0, false, 0, 200, 5000, 0, 500},
        {"all hits", 0, 8, 8, 100.0, false, 0, false, 10000, 200, 5000, 0, 500},
        {"half", 0, 8, 4, 100.0, false, 0, false, 1000, 200, 5000, 0, 500},
        {"three quarters", 0, 8, 6, 100.0, false, 0, false, 3430, 200, 5000, 0, 500},
        {"shots without hits", 0, 8, 0, 100.0, false, 0, false, 400, 200, 5000, 0, 500},
        // Rams and collisions count as hits: more hits than shots is still
        // every shot hit, never more.
        {"more hits than shots", 0, 2, 12, 100.0, false, 0, false, 10000, 200, 5000, 0, 500},
        {"hits without a shot", 0, 0, 12, 100.0, false, 0, false, 0, 200, 5000, 0, 500},
        {"time over", 0, 0, 0, 400.0, false, 0, false, 0, 0, 0, 0, 500},
        {"unlimited time", 2, 0, 0, 400.0, true, 0, false, 0, 340, 8500, 0, 1000},
        {"three goodies", 0, 0, 0, 100.5, false, 3, false, 0, 199, 4975, 750, 500},
        {"tanker used", 4, 0, 0, 100.0, false, 0, true, 0, 280, 7000, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        General g;
        g.SetLevel(r.level);
        g.Initialize(1, 50.0);
        g.AddShotsTaken(r.shots);
        g.AddShotsHit(r.hits);
        // The end is a point on the same clock as the start given to Initialize, not a duration.
        // Starting at 50 rather than 0 exposes a calculation that forgets to subtract the start.
        g.SetLevelEndTime(50.0 + r.taken);
        g.SetUnlimitedTime(r.unlimited ? 1 : 0);
        for (int i = 0; i < r.goodies; ++i)
            g.AddBonusGoody();
        g.SetRefuelled(r.tanker ? 1 : 0);
        const CMenuEngine::BonusAward b = CMenuEngine::ComputeBonus(g);
        EXPECT_EQ(b.accuracyPoints, r.accuracyPoints);
        // A plain ratio would give 6 for 12 hits from 2 shots and divide by zero in the rows
        // without a shot; the fraction has to stay within 0 and 1 for all of them.
        EXPECT_GE(b.accuracy, 0.0);
        EXPECT_LE(b.accuracy, 1.0);
        EXPECT_EQ(b.seconds, r.seconds);
        EXPECT_EQ(b.timePoints, r.timePoints);
        EXPECT_EQ(b.goodyPoints, r.goodyPoints);
        EXPECT_EQ(b.tankerPoints, r.tankerPoints);
        EXPECT_EQ(b.tankerUsed, r.tanker);
    }
}

TEST(GameOverTextTest, RanksTimesAndTheBlink)
{
    struct Row {
        int rank;
        bool cheated;
        const char* text;
        const char* sentence;
        int kept;
    };
    // Ranks count from 0, so rank 3 reads as 4th. 10 stands for no rank and has an empty sentence;
    // a cheater is moved to it even from rank 0, which is why the last row keeps 10.
    const Row rows[] = {
        {0, false, "High score!", "You have earned the highest score ever!", 0},
        {1, false, "2nd all-time!", "You have earned the second highest score ever!", 1},
        {2, false, "3rd all-time!", "You have  the third highest score ever!", 2},
        {3, false, "4th highest score", "You have earned the 4th highest score!", 3},
        {9, false, "10th highest score", "You have earned the 10th highest score!", 9},
        {10, false, "Unranked", "", 10},
        {0, true, "No rank for cheaters!", "", 10},
    };
    for (const Row& r : rows) {
        const CMenuEngine::RankWords w = CMenuEngine::DescribeRank(r.rank, r.cheated);
        EXPECT_STREQ(w.text.data(), r.text);
        EXPECT_STREQ(w.sentence.data(), r.sentence);
        EXPECT_EQ(w.rank, r.kept);
    }
    // Minutes do not roll over into hours and the fraction of a second is dropped, not rounded:
    // 3725.9 is 62 times 60 plus 5.9, hence 62:05.
    EXPECT_STREQ(CMenuEngine::ElapsedTimeText(3725.9).data(), "62:05");
    EXPECT_STREQ(CMenuEngine::ElapsedTimeText(59.99).data(), "0:59");

    MenuOwners owners;
    auto menu = owners.MakeMenu();
    menu->SetFinishedGameRank(3);
    // Hidden 0.25 s, shown 0.5 s, in turn, from the first frame on.
    const struct {
        double t;
        bool shown;
    } blink[] = {{1000.0, false}, {1000.2, false}, {1000.3, true}, {1000.7, true},
                 {1000.8, false}, {1001.0, false}, {1001.1, true}};
    // The times must rise, with 1000.0 asked first, because the blink is counted from the first
    // frame.
    for (const auto& b : blink)
        EXPECT_EQ(menu->IsRankSentenceShown(b.t), b.shown) << b.t;
    menu->SetFinishedGameRank(10);
    // With a ranked game 1001.2 would fall in a shown phase, as 1001.1 does above, so here it is
    // the rank alone that hides the sentence.
    EXPECT_FALSE(menu->IsRankSentenceShown(1001.2));
}

// The tests overwrite the saved games, the pilot name and the score in m_objects, so the fixture
// copies them before a test and puts them back after it. The window is set to 640 by 480 because
// the scripts click and probe at fixed positions of that size.
class GameEndTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(640, 480);
        m_savedGames = m_objects.savedGames;
        m_pilot = m_objects.general.GetPilotName();
        m_score = m_objects.general.GetScore();
        // Begins as true so that a test that finds it false knows the screen itself ended the
        // game.
        m_gameEngine.SetGameInProgress(true);
    }
    void TearDown() override
    {
        m_objects.savedGames = m_savedGames;
        m_objects.general.SetPilotName(m_pilot.c_str());
        m_objects.general.SetScore(m_score);
        // Cheats are not remembered in SetUp but simply cleared, since a count left at 1 would
        // take "Save Game" away from the bonus screen in a later test.
        m_objects.general.SetCheatsUsed(0);
        MenuTestWorld::TearDown();
    }

private:
    SavedGames m_savedGames;
    std::string m_pilot;
    int m_score = 0;
};

// A letter key by its keyboard scan code.
constexpr std::uint8_t kA = 0x1E, kC = 0x2E, kE = 0x12, k7 = 0x08, kSpace = 0x39;
} // namespace

// The whole script is laid down before NameEntryScreen is called; the screen then runs its own
// loop and the steps fire at their frames. Control returns here only when a key or button ends the
// screen, so what a step sees is kept in locals and checked afterwards.
TEST_F(GameEndTest, NameEntryOkayIsDisabledWhileEmptyAndTakesTheTypedName)
{
    m_objects.general.SetPilotName("");
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    // Starts as the opposite of what is expected, so that a step that never ran fails the test
    // instead of passing it. The other tests choose their starting values the same way.
    bool okayWhileEmpty = true;
    screens::Rgb sky;
    script.At(1, [&] {
        okayWhileEmpty = menu->Button(1).IsEnabled();
        sky = screens::Probe(320, 60);
    });
    script.KeyAt(2, 0x1C); // Return on an empty name: nothing
    // Keys start at frames 10, 16, 22, 28 and 34, and Return follows at 44. Had the earlier Return
    // on the empty name been accepted, the screen would have ended before the first letter.
    int frame = 10;
    for (std::uint8_t key : {kA, kC, kE, kSpace, k7}) {
        script.KeyAt(frame, key, 3);
        frame += 6;
    }
    script.KeyAt(frame + 4, 0x1C);
    EXPECT_TRUE(menu->NameEntryScreen());
    EXPECT_FALSE(okayWhileEmpty);
    // The night sky is dark, but not the black of a fade.
    EXPECT_GT(sky.Sum(), 15);
    EXPECT_STREQ(m_objects.general.GetPilotName(), "ace 7");
}

namespace {
// A fast typist's keys as SDL queues them when it reads them at once, each
// letter's press, text and release in turn, through the window's pump; the
// keyboard as SDL holds it already shows the burst's end. A letter or '_'
// (Space) is a tap, '<' a tap of Backspace, "S+" and "S-" the left Shift
// down and up, "R+" and "R-" Return, "E+" Escape down.
void PushBurst(const std::string& burst)
{
    // Carries the Shift state from token to token, for the modifier of each key event and for the
    // case of the text.
    bool shift = false;
    auto push = [&shift](SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = static_cast<Uint16>(shift ? KMOD_LSHIFT : KMOD_NONE);
        SDL_PushEvent(&e);
        // Keeps the held-key state in step with the queued events. As all events are queued before
        // the screen reads one, that state already shows the end of the burst while the first
        // letter still waits, so a screen that polled it would lose the order.
        FakeMenuInput::Hold(code, down);
    };
    std::istringstream tokens(burst);
    for (std::string token; tokens >> token;) {
        const char key = token[0];
        // Two characters mean a key going only down or only up, so it can stay held past the
        // burst; one character is a full tap.
        if (token.size() == 2) {
            const SDL_Scancode code = key == 'S'   ? SDL_SCANCODE_LSHIFT
                                      : key == 'R' ? SDL_SCANCODE_RETURN
                                                   : SDL_SCANCODE_ESCAPE;
            // Set before the push, so that the Shift press carries the Shift modifier itself and
            // its release does not.
            if (code == SDL_SCANCODE_LSHIFT)
                shift = token[1] == '+';
            push(code, token[1] == '+');
            continue;
        }
        // SDL numbers the scan codes of A to Z in a row, so the offset from 'a' finds the key.
        const SDL_Scancode code = key == '<'   ? SDL_SCANCODE_BACKSPACE
                                  : key == '_' ? SDL_SCANCODE_SPACE
                                               : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
        push(code, true);
        // Backspace produces no text, only the key events; neither do Shift, Return and Escape,
        // which never get this far.
        if (key != '<') {
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            // A text event has no modifier of its own, so the capital must be made here: "S+ m"
            // queues 'M'.
            text.text.text[0] = key == '_' ? ' ' : shift ? static_cast<char>(key - 'a' + 'A') : key;
            SDL_PushEvent(&text);
        }
        push(code, false);
    }
    // Leaves the modifier as the burst ended, for instance up after "S+ q S-".
    FakeMenuInput::Shift(shift);
}
} // namespace

// Both the letters and the Return come from one queue here, so the name depends on the order of
// the events and not on which keys are down when the frame looks.
TEST_F(GameEndTest, NameEntryTakesABurstOfKeysFromThePumpInOrderAndNothingTypedAfterItsReturn)
{
    struct Row {
        const char* what;
        const char* before; // the pilot name the screen starts with
        const char* burst;  // pushed at once on a settled frame
        bool accepted;
        const char* name; // the pilot name after the screen
    };
    // In the second row Shift gives 'A', then "cd" loses its 'd' to Backspace and gains an 'e':
    // "Ace". In the third, five taps of Backspace clear the five letters of "Baron" before "rex".
    // Letters after a Return are dropped, and an Escape that comes before the Return wins, so the
    // "ab" typed after "Baron" is thrown away.
    const Row rows[] = {
        {"capitals and a space, letters after the held Return", "",
         "S+ m S- a v e r i c k _ S+ j S- o n e s R+ x y z", true, "Maverick Jones"},
        {"Shift held over a letter, Backspace", "", "S+ a S- c d < e R+ R- k", true, "Ace"},
        {"the name there rubbed out and typed anew", "Baron", "< < < < < r e x R+ R- S+ q S-", true, "rex"},
        {"a tap of Return, then a second name", "", "a c e R+ R- m o r e R+", true, "ace"},
        {"Escape before the Return", "Baron", "a b E+ R+", false, "Baron"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_objects.general.SetPilotName(r.before);
        auto menu = MakeMenu();
        ScreenScript script(*menu, kFrameTime, &Advance);
        script.At(2, [&] { PushBurst(r.burst); });
        // A way out if the burst does not end the screen, so the test fails rather than hangs.
        script.At(300, [&] { menu->SetRunning(false); }); // a screen that took no key ends
        EXPECT_EQ(menu->NameEntryScreen(), r.accepted);
        EXPECT_STREQ(m_objects.general.GetPilotName(), r.name);
        // Still running means the step at frame 300 was not needed: a key from the burst closed
        // the screen.
        EXPECT_TRUE(menu->IsRunning());
        // Whatever followed the Return may still be queued, and a row such as the first leaves
        // Return held down. Events, held keys and recorded presses must all go, or the next row
        // would begin with them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        FakeMenuInput::Clear();
        AsyncInput::ClearKeyPresses();
        g_DirectInput.ClearState();
    }
}

// Typing a letter first matters: the edit has changed the field when Escape (0x01) cancels, and
// still the pilot name must not take it over.
TEST_F(GameEndTest, NoWayKeepsThePilotName)
{
    m_objects.general.SetPilotName("Baron");
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    script.KeyAt(3, kA);
    script.KeyAt(10, 0x01);
    EXPECT_FALSE(menu->NameEntryScreen());
    EXPECT_STREQ(m_objects.general.GetPilotName(), "Baron");
}

// The route is bonus screen, save screen and back to the bonus screen, which then shows its table
// a second time. That second showing is where the bonus could be added twice.
TEST_F(GameEndTest, TheBonusIsAddedOnceThroughASaveAndTheSavedFileHoldsTheRecord)
{
    General& g = m_objects.general;
    g.SetCheatsUsed(0);
    g.SetScore(1000);
    // The list as the program loads it at start, from a folder with no saved
    // games yet.
    std::filesystem::remove("zephyrix/save.dat");
    ASSERT_FALSE(m_objects.savedGames.Initialze("zephyrix/save.dat"));
    ASSERT_EQ(m_objects.savedGames.GetCount(), 0);
    // Worked out before the screen runs, from the same counters the screen will use, so it holds
    // exactly one bonus on top of the 1000.
    const int expected = 1000 + CMenuEngine::ComputeBonus(g).accuracyPoints + CMenuEngine::ComputeBonus(g).timePoints +
                         CMenuEngine::ComputeBonus(g).goodyPoints + CMenuEngine::ComputeBonus(g).tankerPoints;
    // The screens must leave the shared random sequence where it was; a draw from it would change
    // the seed checked below.
    const std::int32_t seed = Random::GetSharedSeed();
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    bool saveWhileEmpty = true;
    bool saveShown = false;
    script.At(1, [&] { saveShown = menu->Button(3).IsActive(); });
    script.ClickAt(3, 158, 456); // "Save Game"
    // In the save screen: empty name, then a name, then Return.
    script.At(12, [&] { saveWhileEmpty = menu->Button(1).IsEnabled(); });
    script.KeyAt(14, kA);
    script.KeyAt(20, kC);
    script.KeyAt(26, kE);
    script.KeyAt(34, 0x1C);
    // Return at frame 34 belongs to the save screen and stores the game; this one comes after the
    // way back and leaves the bonus screen.
    script.KeyAt(60, 0x1C); // "Play" back on the bonus screen
    menu->BonusScreen();
    EXPECT_TRUE(saveShown);
    EXPECT_FALSE(saveWhileEmpty);
    EXPECT_EQ(g.GetScore(), expected);
    EXPECT_EQ(Random::GetSharedSeed(), seed);
    EXPECT_EQ(StopRequested, 0);
    ASSERT_EQ(m_objects.savedGames.GetCount(), 1);
    const SavedGameRecord& r = *m_objects.savedGames.GetRecord(0);
    EXPECT_EQ(SavedGames::NameOf(r), "ace");
    EXPECT_EQ(r.score, expected);
    EXPECT_EQ(r.level, g.GetLevel());
    // The record counts one life more than GetLives does. Whoever reads it has to take the one off
    // again, or each save and load would add a life.
    EXPECT_EQ(r.lives, g.GetLives() + 1);
    EXPECT_EQ(r.gunPowerLevel, m_objects.world.playerBullets.GetGunType());
    EXPECT_EQ(r.bombs, m_objects.world.playerBombs.GetBombCount());
    EXPECT_EQ(r.missiles, m_objects.world.playerMissiles.GetMissileCount());
    EXPECT_EQ(r.shields, m_objects.world.playerShip.GetShields());
    // The game is on the disk from the moment it was saved, not only once the
    // program ends.
    SavedGames onDisk;
    // A second list reads the file afresh, so a game that was only added in memory cannot pass for
    // a saved one.
    ASSERT_TRUE(onDisk.Initialze("zephyrix/save.dat"));
    ASSERT_EQ(onDisk.GetCount(), 1);
    EXPECT_EQ(SavedGames::NameOf(*onDisk.GetRecord(0)), "ace");
    EXPECT_EQ(onDisk.GetRecord(0)->score, expected);
    EXPECT_TRUE(onDisk.IsPlayable(0));

    // The file as the program writes it at exit. None stands there yet: the
    // load fails, the list starts empty and nothing is taken for unreadable.
    ASSERT_FALSE(m_objects.savedGames.Initialze("zephyrix/ingame-save.dat"));
    ASSERT_FALSE(m_objects.savedGames.WasUnreadable());
    EXPECT_EQ(m_objects.savedGames.GetCount(), 0);
    m_objects.savedGames.Clear();
    m_objects.savedGames.Add(r);
    // Save takes no path: it writes to the file last named to Initialze, even though that load
    // failed.
    ASSERT_TRUE(m_objects.savedGames.Save());
    const std::vector<std::uint8_t> bytes = ReadBytes("zephyrix/ingame-save.dat");
    // A header of 8 bytes, the tag and a 32-bit count, followed by one record of 196 bytes.
    ASSERT_EQ(bytes.size(), 8u + 196u);
    EXPECT_EQ(std::memcmp(bytes.data(), "SAVE", 4), 0);
    // The low byte of the count comes first, so one game reads as 1 here.
    EXPECT_EQ(bytes[4], 1);
    // The name opens the record and fills a field of 32 bytes; the loop below wants zeros from the
    // end of "ace" to the end of the field.
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "ace", 3), 0);
    for (int i = 3; i < 32; ++i)
        EXPECT_EQ(bytes[8 + static_cast<std::size_t>(i)], 0) << i;
    // Copied out byte by byte since the vector holds plain bytes. The sum covers only the first
    // 168 bytes of the record, so the fields between there and byte 188, where it is stored, do
    // not affect it.
    std::uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + 8 + 188, 4); // after the goodies, shields and fuel
    EXPECT_EQ(stored, Crc32::Of(bytes.data() + 8, 168));
}

// A level ended below zero: the bonus brings the score up but not past zero.
// The total the table shows is the score the game goes on with, before the
// save screen and after it, and the one saved.
TEST_F(GameEndTest, ABonusThatLeavesTheScoreBelowZeroIsKeptAsShown)
{
    General& g = m_objects.general;
    g.SetCheatsUsed(0);
    g.SetLevel(0);
    g.Initialize(1, 50.0);
    g.SetLevelEndTime(50.0 + 400.0); // past the time limit: no time bonus
    g.ClearBonusGoodies();
    g.SetScore(0);
    g.AddScore(-600);
    const CMenuEngine::BonusAward b = CMenuEngine::ComputeBonus(g);
    // Guards the numbers below: they hold only if accuracy, time and goodies pay nothing, so that
    // -600 plus 500 gives -100.
    ASSERT_EQ(b.accuracyPoints + b.timePoints + b.goodyPoints + b.tankerPoints, 500) << "the tanker's bonus alone";
    std::filesystem::remove("zephyrix/save.dat");
    m_objects.savedGames.Initialze("zephyrix/save.dat");
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    // The table's texts once they have flown in.
    auto shownTotals = [this] {
        std::vector<std::string> totals;
        // Walks the live texts and skips those in state 0. It collects "-600" as well as "-100",
        // so a table that still showed the score without the bonus, or both totals, would fail the
        // comparison.
        for (auto* n = m_menuObjects.flyingTexts.GetHead(); n; n = n->next) {
            const std::string text = n->element.GetText();
            if (n->element.GetState() != 0 && (text == "-100" || text == "-600"))
                totals.push_back(text);
        }
        return totals;
    };
    std::vector<std::string> before, after;
    int scoreOnScreen = 0;
    script.At(1, [&] {
        before = shownTotals();
        scoreOnScreen = g.GetScore();
    });
    script.ClickAt(3, 158, 456); // "Save Game"
    script.KeyAt(14, kA);
    script.KeyAt(20, kC);
    script.KeyAt(26, kE);
    script.KeyAt(34, 0x1C);
    // Two frames before "Play", when the save is done and the table stands again.
    script.At(58, [&] { after = shownTotals(); });
    script.KeyAt(60, 0x1C); // "Play"
    menu->BonusScreen();
    // Exactly one entry: the total must appear once, and no other collected value beside it.
    const std::vector<std::string> shown = {"-100"};
    EXPECT_EQ(before, shown);
    EXPECT_EQ(after, shown) << "the table after the save screen";
    EXPECT_EQ(scoreOnScreen, -100);
    EXPECT_EQ(g.GetScore(), -100);
    ASSERT_EQ(m_objects.savedGames.GetCount(), 1);
    EXPECT_EQ(m_objects.savedGames.GetRecord(0)->score, -100);
    SavedGames onDisk;
    ASSERT_TRUE(onDisk.Initialze("zephyrix/save.dat"));
    ASSERT_EQ(onDisk.GetCount(), 1);
    EXPECT_EQ(onDisk.GetRecord(0)->score, -100);
    EXPECT_TRUE(onDisk.IsPlayable(0));
}

// "Save Game" is judged by IsActive, not IsEnabled as the okay button is: after a cheat the button
// is not there at all, rather than greyed.
TEST_F(GameEndTest, AfterACheatThereIsNoSaveGameAndAbortEndsTheGame)
{
    m_objects.general.SetCheatsUsed(1);
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    bool saveShown = true;
    script.At(1, [&] { saveShown = menu->Button(3).IsActive(); });
    script.ClickAt(3, 54, 456); // "Abort"
    menu->BonusScreen();
    EXPECT_FALSE(saveShown);
    EXPECT_FALSE(m_gameEngine.IsGameInProgress());
}

// Frame 200 gives the texts time to fly in before they are counted and the caption is probed;
// Return two frames later ends the screen.
TEST_F(GameEndTest, TheGameOverScreenShowsItsTableAndOkayEndsTheGame)
{
    auto menu = MakeMenu();
    ScreenScript script(*menu, kFrameTime, &Advance);
    int texts = -1;
    bool captionWhite = false;
    script.At(200, [&] {
        texts = m_menuObjects.flyingTexts.GetNumberObjects();
        // Layout heights count from the bottom and probes from the top, so 448 becomes pixel row
        // 32.
        captionWhite = screens::RowHasWhite(480 - 448, 240, 400);
    });
    script.KeyAt(202, 0x1C);
    menu->GameOverScreen();
    EXPECT_EQ(texts, 55);
    EXPECT_TRUE(captionWhite);
    EXPECT_FALSE(m_gameEngine.IsGameInProgress());
}

// Three stages: a running game is turned into a record and written, a different game is started
// over it, and the record read back from the file is loaded. Only values that came through the
// file can satisfy the checks at the end.
TEST_F(GameEndTest, ASavedGameWrittenAndLoadedAgainContinuesTheSameGame)
{
    GameObjects& o = m_objects;
    o.general.SetLevel(6);
    o.general.SetDifficulty(3);
    o.general.StartGame(VideoTimer::GetTime());
    o.general.SetScore(12345);
    o.general.AddShotsTaken(40);
    o.general.AddShotsHit(30);
    o.world.playerBullets.RestorePowerLevel(7);
    o.world.playerBombs.RestoreAllowance(5);
    o.world.playerMissiles.RestoreMissiles(9);
    // The snapshot is taken once all values are set; the lives and shields are noted beside it
    // because StartGame, not this test, chose them.
    const SavedGameRecord saved = CMenuEngine::RecordOfRunningGame(o, "Ace");
    const int lives = o.general.GetLives();
    const double shields = o.world.playerShip.GetShields();

    // Through the file, as the next run of the program reads it (none yet).
    ASSERT_FALSE(o.savedGames.Initialze("zephyrix/roundtrip-save.dat"));
    ASSERT_FALSE(o.savedGames.WasUnreadable());
    o.savedGames.Clear();
    ASSERT_TRUE(o.savedGames.Add(saved));
    ASSERT_TRUE(o.savedGames.Save());
    SavedGames again;
    ASSERT_TRUE(again.Initialze("zephyrix/roundtrip-save.dat"));
    ASSERT_EQ(again.GetCount(), 1);
    ASSERT_TRUE(again.IsPlayable(0));

    // Another game in between, then the load.
    o.general.SetLevel(0);
    // Each value set here differs from the saved one, so anything the load failed to restore would
    // show.
    o.general.SetDifficulty(0);
    o.general.StartGame(VideoTimer::GetTime());
    o.world.playerBullets.RestorePowerLevel(0);
    o.world.playerBombs.RestoreAllowance(1);
    o.world.playerMissiles.RestoreMissiles(0);
    // Only marks the load; InitializeNewGame below carries it out. The record belongs to "again",
    // which lives to the end of the test and so is still there at that point.
    o.general.SetLoadPending(again.GetRecord(0));
    ASSERT_TRUE(m_globals.InitializeNewGame());
    EXPECT_EQ(o.general.GetLevel(), 6);
    EXPECT_EQ(o.general.GetDifficulty(), 3);
    EXPECT_EQ(o.general.GetScore(), 12345);
    // Equal to the count before saving, so the extra life in the record has been taken off again.
    EXPECT_EQ(o.general.GetLives(), lives);
    EXPECT_EQ(o.general.GetTotalShotsHit(), 30);
    EXPECT_EQ(o.world.playerBullets.GetGunType(), 7);
    EXPECT_EQ(o.world.playerBombs.GetBombCount(), 5);
    EXPECT_EQ(o.world.playerMissiles.GetMissileCount(), 9);
    EXPECT_EQ(o.world.playerShip.GetShields(), shields);
    // The fixture does not put the difficulty back, so the test does it itself.
    o.general.SetDifficulty(0);
}
