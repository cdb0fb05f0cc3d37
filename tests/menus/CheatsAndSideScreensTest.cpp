// The cheats as one table of commands to their effects and sounds, and the
// starting-level, help and credits screens driven by clicks.
#include "menus/CMenuEngine.h"

#include "FakeMenuInput.h"
#include "MenuScript.h"
#include "MenuTestWorld.h"
#include "platform/ErrorBox.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The eight cheat flags as bits in table order.
int CheatBits(const General& g)
{
    // Each flag has its own bit, so a row can name an exact set: bullets 1, missiles 2 and bombs
    // 128 make the 131 expected after "boost paradise", and 255 means all eight.
    return (g.IsUnlimitedBulletsCheat() ? 1 : 0) | (g.IsUnlimitedMissilesCheat() ? 2 : 0) |
           (g.IsInvulnerableCheat() ? 4 : 0) | (g.IsUnlimitedFuelCheat() ? 8 : 0) | (g.IsTimeUnlimited() ? 16 : 0) |
           (g.IsSuperBullets() ? 32 : 0) | (g.IsGoodyProtected() ? 64 : 0) | (g.IsUnlimitedBombs() ? 128 : 0);
}

// Brings the cheats to all off, with the gun unlocked (a lock level of 0), both lives cheats off
// and the mark for used cheats removed. It runs before each row, as the rows share the same game
// objects.
void ClearAll(GameObjects& o)
{
    General& g = o.general;
    o.world.playerBullets.LockPowerLevel(0);
    g.SetUnlimitedBullets(0);
    g.SetUnlimitedMissiles(0);
    g.SetInvulnerable(0);
    g.SetUnlimitedFuel(0);
    g.SetUnlimitedTime(0);
    g.SetSuperBullets(0);
    g.SetIndestructibleGoodies(0);
    g.SetUnlimitedBombs(0);
    g.SetSixLivesCheat(0);
    g.SetNineLivesCheat(0);
    g.SetCheatsUsed(0);
}

// Turns on the eight flags, the gun lock at 29 and six lives. Nine lives stays off because the two
// lives cheats exclude each other, and the mark for used cheats is not set here, so a row sees the
// mark its command leaves.
void SetAll(GameObjects& o)
{
    General& g = o.general;
    o.world.playerBullets.LockPowerLevel(29);
    // The eight setters have the same signature, so their member pointers fit in one list and can
    // be called in turn.
    for (auto set : {&General::SetUnlimitedBullets, &General::SetUnlimitedMissiles, &General::SetInvulnerable,
                     &General::SetUnlimitedFuel, &General::SetUnlimitedTime, &General::SetSuperBullets,
                     &General::SetIndestructibleGoodies, &General::SetUnlimitedBombs})
        (g.*set)(1);
    g.SetSixLivesCheat(1);
}

using CheatsTest = MenuTestWorld;

// Undoes the cheats when the test is left by any path. StopRequested is a global that the "Halt"
// command raises, and it would otherwise stay raised for later tests.
struct Cleanup {
    GameObjects& objects;
    ~Cleanup()
    {
        ClearAll(objects);
        StopRequested = 0;
    }
};

} // namespace

// Starts each row from a known state, applies one typed command and compares the whole cheat
// state, so that a command changing more than its own flags fails as well.
TEST_F(CheatsTest, EveryCommandSetsItsFlagsGunLockAndCheatsUsedAndNamesItsSound)
{
    Cleanup cleanup{m_objects};
    struct Row {
        const char* typed;
        // Commands that switch something off start from all on, since from all off their clearing
        // would not be visible. For "utter mayhems" 255 & ~32 = 223 shows that super bullets alone
        // were turned off.
        bool fromAllSet; // start with every cheat on (else all off)
        int bits;
        int lock; // 0: unlocked
        bool used, six, nine;
        int sound; // 31, 35 or 0
    };
    // The rows for "armory b" to "armory g" lock the gun at 4, 9, 14, 19, 24 and 29. "purge"
    // releases the lock, while "me is not wimp" clears the flags and six lives but leaves the lock
    // at 29. Upper and lower case are treated alike, but a trailing or doubled space makes the
    // command unknown.
    const Row rows[] = {
        {"armory a", true, 255, 0, true, true, false, 31},
        {"armory b", false, 0, 4, true, false, false, 31},
        {"armory c", false, 0, 9, true, false, false, 31},
        {"armory d", false, 0, 14, true, false, false, 31},
        {"armory e", false, 0, 19, true, false, false, 31},
        {"armory f", false, 0, 24, true, false, false, 31},
        {"armory g", false, 0, 29, true, false, false, 31},
        {"purge", true, 0, 0, false, false, false, 35},
        {"invoke rex", false, 255, 29, true, false, false, 31},
        {"utter mayhems", true, 255 & ~32, 29, true, true, false, 31},
        {"boost paradise", true, 1 | 2 | 128, 29, true, true, false, 31},
        {"rounds jackpot", false, 1, 0, true, false, false, 31},
        {"rocket abundance", false, 2, 0, true, false, false, 31},
        {"weary at crash", false, 4, 0, true, false, false, 31},
        {"fuel up kid", false, 8, 0, true, false, false, 31},
        {"more seconds", false, 16, 0, true, false, false, 31},
        {"realm in pain", false, 32, 0, true, false, false, 31},
        {"marvel bonuses", false, 64, 0, true, false, false, 31},
        {"huge blast", false, 128, 0, true, false, false, 31},
        {"me is not wimp", true, 0, 29, false, false, false, 35},
        {"go easy now", false, 0, 0, true, true, false, 31},
        {"be the king", false, 0, 0, true, false, true, 31},
        {"FUEL Up KID", false, 8, 0, true, false, false, 31},
        {"fuel up kid ", false, 0, 0, false, false, false, 0},
        {"fuel  up kid", false, 0, 0, false, false, false, 0},
        {"", false, 0, 0, false, false, false, 0},
    };
    GameObjects& o = m_objects;
    auto menu = MakeMenu();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("\"") + r.typed + "\"");
        ClearAll(o);
        if (r.fromAllSet)
            SetAll(o);
        // Starts false, so that an unknown command must leave it alone and a known one has to
        // raise it.
        bool confirm = false;
        const bool known = menu->ApplyCheat(r.typed, confirm);
        EXPECT_EQ(known, r.sound != 0);
        EXPECT_EQ(confirm, r.sound != 0);
        EXPECT_EQ(CheatBits(o.general), r.bits);
        EXPECT_EQ(o.world.playerBullets.IsPowerLevelLocked(), r.lock != 0);
        if (r.lock != 0) {
            EXPECT_EQ(o.world.playerBullets.GetLockedPowerLevel(), r.lock);
        }
        EXPECT_EQ(o.general.GetCheatsUsed(), r.used);
        EXPECT_EQ(o.general.IsSixLivesCheat(), r.six);
        EXPECT_EQ(o.general.IsNineLivesCheat(), r.nine);
        if (r.sound != 0) {
            // No sound is played in this test. The row's number is compared with the one that
            // follows from the mark: 31 when cheats count as used, 35 when they do not.
            EXPECT_EQ(o.general.GetCheatsUsed() ? 31 : 35, r.sound);
        }
    }
    // The lives cheats replace each other; the victory asks without a sound.
    ClearAll(o);
    // The variable is true before the victory command, which has to lower it itself for the check
    // below to hold.
    bool confirm = true;
    menu->ApplyCheat("go easy now", confirm);
    menu->ApplyCheat("be the king", confirm);
    EXPECT_TRUE(o.general.IsNineLivesCheat());
    EXPECT_FALSE(o.general.IsSixLivesCheat());
    EXPECT_TRUE(menu->ApplyCheat("foe is defeated", confirm));
    EXPECT_FALSE(confirm);
    // The victory is only requested and the menu runs on, whereas "Halt" stops the menu and raises
    // the global stop request too.
    EXPECT_TRUE(menu->IsGameCompletedRequested());
    EXPECT_TRUE(menu->IsRunning());
    EXPECT_TRUE(menu->ApplyCheat("Halt", confirm));
    EXPECT_FALSE(menu->IsRunning());
    EXPECT_EQ(StopRequested, 1);
}

namespace {
// Gives a test a menu at layout size and a script already installed on it. Tests add steps to the
// script and then call Run, which blocks until the screen returns.
class SideScreensTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        // Read before the resize, because TearDown puts this size back.
        m_view = {g_Window.GetClientWidth(), g_Window.GetClientHeight()};
        g_Window.ResizeWindow(640, 480);
        owner = MakeMenu();
        // The script works on the menu by reference, so the menu has to exist first.
        script = std::make_unique<MenuScript>(*owner, &Advance);
        script->Install();
    }
    void TearDown() override
    {
        owner.reset();
        // The starting-level test changes the level in the shared game objects, so it is set back
        // to 0 here.
        m_objects.general.SetLevel(0);
        g_Window.ResizeWindow(m_view[0], m_view[1]);
        MenuTestWorld::TearDown();
    }
    // Runs one screen to its end and takes the script off the menu again. The result is true only
    // if the script did not time out and all its steps were done, so a screen that returns too
    // early fails just like one that hangs.
    bool Run(void (CMenuEngine::*screen)())
    {
        ((*owner).*screen)();
        owner->SetFrameHook(nullptr);
        return !script->TimedOut() && script->Finished();
    }
    std::unique_ptr<CMenuEngine> owner;
    std::unique_ptr<MenuScript> script;

private:
    std::array<int, 2> m_view{};
};
} // namespace

TEST_F(SideScreensTest, TheStartingLevelOpensOnLevelOneAndOkaySetsTheChosenLevelIndex)
{
    bool firstChosen = false;
    bool rectsRight = true;
    // Looks at the open screen before any click: which level is marked, and whether the thirty
    // buttons lie in their grid with the right labels.
    script->On(CMenuEngine::ScreenStartingLevel, [&] {
        firstChosen = owner->Button(1).IsClicked();
        for (int n = 1; n <= 30; ++n) {
            // Five buttons to a row, 100 apart across and 48 down. Button 7 has column 1 and row
            // 1, so its corner is at (172, 144).
            const int left = 72 + 100 * ((n - 1) % 5), top = 96 + 48 * ((n - 1) / 5);
            owner->OnMouseMove(MenuScript::Pack(left + 1, top + 1));
            rectsRight = rectsRight && owner->Button(n).HitTest() && std::string(owner->Button(n).GetLabel()) == std::to_string(n);
            // One point just inside the top left corner has to hit and one 93 right and 33 down
            // has to miss, which pins the place of the button and limits its size.
            owner->OnMouseMove(MenuScript::Pack(left + 93, top + 33));
            rectsRight = rectsRight && !owner->Button(n).HitTest();
        }
    });
    script->Click(CMenuEngine::ScreenStartingLevel, 586, 456);
    // A level other than the expected one, so that the 0 found at the end must come from the
    // screen. The pointer moves above pressed nothing, so level 1 is still chosen when the click
    // comes.
    m_objects.general.SetLevel(12);
    ASSERT_TRUE(Run(&CMenuEngine::StartingLevelScreen));
    EXPECT_TRUE(firstChosen);
    EXPECT_TRUE(rectsRight);
    EXPECT_EQ(m_objects.general.GetLevel(), 0);
    EXPECT_EQ(m_objects.general.GetStartLevel(), 0);
}

TEST_F(SideScreensTest, HelpPagesWrapBothWaysAndTheGoodyPageFliesItsTenIconsOnlyWhileShown)
{
    std::vector<int> pages;
    std::vector<int> sprites;
    // Notes the page and the number of flying sprites at the same moment, so that entries with the
    // same index in both lists belong together.
    auto note = [&] {
        pages.push_back(owner->GetHelpPage());
        sprites.push_back(m_menuObjects.flyingSprites.GetNumberObjects());
    };
    constexpr int kPrevious[2] = {54, 456}, kNext[2] = {586, 456};
    script->On(CMenuEngine::ScreenHelp, note);
    // Going back from page 0 leads to 10, the last page, and going on from there leads to 0 again.
    script->Click(CMenuEngine::ScreenHelp, kPrevious[0], kPrevious[1]).On(CMenuEngine::ScreenHelp, note);
    script->Click(CMenuEngine::ScreenHelp, kNext[0], kNext[1]).On(CMenuEngine::ScreenHelp, note);
    // Three clicks lead from page 0 to page 3, the one with the ten icons. The click after it goes
    // to page 4, where the sprites must be gone.
    for (int i = 0; i < 3; ++i)
        script->Click(CMenuEngine::ScreenHelp, kNext[0], kNext[1]);
    script->On(CMenuEngine::ScreenHelp, note);
    script->Click(CMenuEngine::ScreenHelp, kNext[0], kNext[1]).On(CMenuEngine::ScreenHelp, note);
    script->Tap(CMenuEngine::ScreenHelp, 0x1C);
    ASSERT_TRUE(Run(&CMenuEngine::HelpScreen));
    EXPECT_EQ(pages, (std::vector<int>{0, 10, 0, 3, 4}));
    EXPECT_EQ(sprites, (std::vector<int>{0, 0, 0, 10, 0}));
}

namespace {
// A left button event as the window's pump receives it.
void PushLeftButton(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}
} // namespace

// Makes three clicks on the next-page button in different ways and notes the page after each. The
// pages 1, 2, 3 prove both that no click was lost and that none counted twice.
TEST_F(SideScreensTest, AClickQuickerThanAFrameTurnsThePageOnceAndSoDoesOneHeldDown)
{
    // The button state the controls read stays up throughout the first two
    // clicks: only the pump sees them.
    constexpr int kNext[2] = {586, 456};
    std::vector<int> pages;
    auto note = [&] { pages.push_back(owner->GetHelpPage()); };
    script->On(CMenuEngine::ScreenHelp, [&] { owner->OnMouseMove(MenuScript::Pack(kNext[0], kNext[1])); });
    // Down and up both pumped between two frames.
    script->On(CMenuEngine::ScreenHelp, [] {
        // The button is up again before the next frame looks at it, so the page can turn only if
        // the window remembers the press. The two pumps take the press and the release one after
        // the other.
        PushLeftButton(SDL_MOUSEBUTTONDOWN);
        PushLeftButton(SDL_MOUSEBUTTONUP);
        g_Window.PumpMessages();
        g_Window.PumpMessages();
    });
    // The wait of six frames gives a wrong second turn of the page time to show up in the note.
    script->On(CMenuEngine::ScreenHelp, note, 6);
    // Both queued: the screen's own pump takes them a frame apart.
    script->On(CMenuEngine::ScreenHelp, [] {
        PushLeftButton(SDL_MOUSEBUTTONDOWN);
        PushLeftButton(SDL_MOUSEBUTTONUP);
    });
    script->On(CMenuEngine::ScreenHelp, note, 6);
    // Held down for ten frames.
    script->On(CMenuEngine::ScreenHelp, [] {
        // Here the event and the state read by the controls both report the same press, which must
        // still turn the page once.
        PushLeftButton(SDL_MOUSEBUTTONDOWN);
        FakeMenuInput::Buttons(true);
    });
    script->On(CMenuEngine::ScreenHelp, [] {
        FakeMenuInput::Buttons(false);
        // The release comes ten frames after the press, so a page that turned on each frame of
        // holding would have moved on far beyond 3.
        PushLeftButton(SDL_MOUSEBUTTONUP);
    }, 10);
    script->On(CMenuEngine::ScreenHelp, note, 6);
    script->Tap(CMenuEngine::ScreenHelp, 0x1C);
    ASSERT_TRUE(Run(&CMenuEngine::HelpScreen));
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(g_Window.IsMouseButtonDown());
}

// A press the window still holds from an earlier screen must be dropped when a new screen is set
// up. Otherwise it would count as a click on whatever lies under the pointer there.
TEST_F(SideScreensTest, APressPumpedBeforeAScreenIsSetUpArmsNoBindingSlot)
{
    // The pointer rests on the first key slot; the click was made on the
    // screen before and the window still holds its press.
    owner->OnMouseMove(MenuScript::Pack(250, 92));
    PushLeftButton(SDL_MOUSEBUTTONDOWN);
    PushLeftButton(SDL_MOUSEBUTTONUP);
    g_Window.PumpMessages();
    g_Window.PumpMessages();
    // Starts true, so the test also fails if the step that reads the slot is not reached.
    bool waiting = true;
    script->On(CMenuEngine::ScreenKeyboardConfig, [&] { waiting = owner->KeySlot(0).IsWaiting(); }, 5);
    script->Tap(CMenuEngine::ScreenKeyboardConfig, 0x01);
    ASSERT_TRUE(Run(&CMenuEngine::KeyboardConfig));
    EXPECT_FALSE(waiting) << "a press from before the screen armed the slot";
}

// Eleven rows of a name, three dashes and a role, and two closing lines. The
// names are the libraries the game runs on, the resampler of every sound too.
TEST_F(SideScreensTest, TheCreditsFlyInFiftySevenTextsNamingTheLibrariesAndOkayLeaves)
{
    // Eleven rows of five texts and two closing lines make 11 * 5 + 2 = 57. The start value of -1
    // can't be taken for a count.
    int texts = -1;
    std::vector<std::string> shown;
    script->On(CMenuEngine::ScreenCredits, [&] {
        texts = m_menuObjects.flyingTexts.GetNumberObjects();
        shown.clear();
        // Copies the texts into strings while the screen is up, because they are searched only
        // after it has returned.
        for (auto* n = m_menuObjects.flyingTexts.GetHead(); n; n = n->next)
            shown.emplace_back(n->element.GetText());
    });
    script->Tap(CMenuEngine::ScreenCredits, 0x1C);
    ASSERT_TRUE(Run(&CMenuEngine::CreditsScreen));
    EXPECT_EQ(texts, 57);
    // A name has to match a whole text, not part of one. The order of the names is not checked.
    for (const char* library : {"SDL2", "Mesa", "Dear ImGui", "mpg123", "libsoxr"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), library), shown.end()) << library;
}

namespace {
struct Pixel {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};
// Counts rows from the bottom as the drawing does, so callers turn a layout y into 480 - y.
Pixel Probe(int x, int y)
{
    unsigned char p[4] = {};
    GlTestContext::ReadPixel(x, y, p);
    return {p[0], p[1], p[2]};
}
// Near-white pixels in a band of drawing rows around y.
int WhiteIn(int x0, int x1, int y)
{
    // The band is 13 rows high, from y - 6 to y + 6, and x1 itself is left out. All three channels
    // must exceed 200, so a bright but coloured pixel does not count.
    int white = 0;
    for (int yy = y - 6; yy <= y + 6; ++yy)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = Probe(x, yy);
            if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
        }
    return white;
}
} // namespace

// Long under the sanitizers (ctest's label "long").
class SideScreensLongTest : public SideScreensTest {};

// Visits eight screens in turn by calling them through member pointers, reads three samples of the
// picture, and leaves each screen by the key in its row.
TEST_F(SideScreensLongTest, EveryScreenShowsItsPictureButtonAndTitleAfterItsFadeInAndLeavesByItsKey)
{
    struct Row {
        const char* name;
        void (CMenuEngine::*screen)();
        int type;
        bool sky;          // a picture behind (the credits stay black)
        int buttonX, buttonY; // a button's face, layout space
        bool titleRow;     // white text around drawing y 448
        std::uint8_t key;  // the way out
    };
    const Row rows[] = {
        {"general", &CMenuEngine::GeneralScreen, CMenuEngine::ScreenGeneral, true, 546, 444, true, 0x01},
        {"volumes", &CMenuEngine::VolumesScreen, CMenuEngine::ScreenVolumes, true, 546, 444, true, 0x01},
        {"keyboard", &CMenuEngine::KeyboardConfig, CMenuEngine::ScreenKeyboardConfig, true, 438, 444, true, 0x01},
        {"devices", &CMenuEngine::DeviceConfig, CMenuEngine::ScreenDeviceConfig, true, 438, 444, true, 0x01},
        {"starting level", &CMenuEngine::StartingLevelScreen, CMenuEngine::ScreenStartingLevel, true, 546, 444, true,
         0x1C},
        {"help", &CMenuEngine::HelpScreen, CMenuEngine::ScreenHelp, true, 280, 444, true, 0x1C},
        {"credits", &CMenuEngine::CreditsScreen, CMenuEngine::ScreenCredits, false, 546, 444, true, 0x1C},
        {"cheats", &CMenuEngine::CheatsScreen, CMenuEngine::ScreenCheats, true, 438, 444, true, 0x01},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new menu and script for each row, replacing those made in SetUp, so that fades and
        // pages of one screen do not reach the next.
        owner = MakeMenu();
        script = std::make_unique<MenuScript>(*owner, &Advance);
        script->Install();
        Pixel picture, face;
        int white = -1;
        script->On(r.type, [&] {
            picture = Probe(320, 240);
            // A layout y of 444 becomes drawing row 480 - 444 = 36. The title row at 448 is
            // already given in drawing rows, which is layout y 32.
            face = Probe(r.buttonX, 480 - r.buttonY);
            white = WhiteIn(200, 440, 448);
        });
        script->Tap(r.type, r.key);
        ASSERT_TRUE(Run(r.screen));
        if (r.sky) {
            // The night sky is dark, but not the black of a fade.
            EXPECT_GT(picture.Sum(), 15) << "the picture is black";
        }
        EXPECT_GT(face.Sum(), 60) << "no button face";
        if (r.titleRow) {
            // The band searched is 240 x 13 pixels, so a few stray bright points stay below the
            // limit of 20 while a line of text passes it.
            EXPECT_GT(white, 20) << "no white title text";
        }
        // A finished fade-out has its flag down and its alpha at 1. Both are needed: a fade cut
        // short could leave the flag up, and a screen that skipped the fade would still have the 0
        // of its fade-in.
        EXPECT_FALSE(owner->IsFadingOut());
        EXPECT_EQ(owner->GetFadeAlpha(), 1.0f) << "left without its fade-out";
    }
}
