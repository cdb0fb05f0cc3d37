// The main menu driven by injected keys and clicks on a fake clock: the
// sub-menus as a state table, the doors and their ways back, held keys from a
// screen before, the starting-level door, the greetings by date, and the idle
// demonstration that replays a recorded level out of the menu.
#include "engine/HashOfWorld.h"
#include "menus/CMenuEngine.h"

#include "FakeMenuInput.h"
#include "MenuScript.h"
#include "MenuTestWorld.h"
#include "game/WorldHash.h"
#include "game/Journal.h"
#include "game/SoundNumbers.h"
#include "platform/ErrorBox.h"
#include "support/NoDrawing.h"
#include "support/BindingsState.h"
#include "support/VirtualPad.h"
#include "game/Preferences.h"
#include "platform/PlatformGlobals.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kEscape = 0x01, kReturn = 0x1C, kLeftCtrl = 0x1D, kKeyA = 0x1E, kKeyC = 0x2E;
// Button centres in the layout.
constexpr int kPlay[2] = {86, 296}, kOptions[2] = {86, 336}, kSettings[2] = {202, 336};
constexpr int kGeneralDoor[2] = {326, 336}, kDevices[2] = {326, 456};

// What the game steps saw: the menu's flag and the world after each step.
struct GameWatch {
    CMenuEngine* menu = nullptr;
    GameObjects* objects = nullptr; // what the game engine plays on
    int games = 0;
    bool stepInGame = false;
    int steps = 0;
    bool inMenuDuringGame = false;
    int firstLevel = -1;
    int stopAfter = 1; // the step at which the game is left
    bool jumpClock = false;
    std::vector<std::uint64_t> hashes;
};
GameWatch s_watch;
double s_clock = 1000.0;

// Moves on a little at every reading, so the game's pacing finds its steps due.
double MovingClock()
{
    s_clock += 0.0005;
    return s_clock;
}
void AdvanceClock(double seconds)
{
    s_clock += seconds;
}

void ObserveStep(CGameEngine& engine)
{
    GameWatch& w = s_watch;
    GameObjects& o = *w.objects;
    if (!w.stepInGame) {
        w.stepInGame = true;
        ++w.games;
        w.firstLevel = o.general.GetLevel();
    }
    ++w.steps;
    if (w.menu && w.menu->IsInMenu())
        w.inMenuDuringGame = true;
    w.hashes.push_back(HashOfWorld(o));
    if (engine.IsLive() && w.steps == w.stopAfter) {
        if (w.jumpClock) {
            // A level worth keeping: a minute and more of its own time (on
            // the game clock) went by.
            s_clock += 61.0;
            o.general.SetLevelEndTime(o.general.GetLevelStartTime() + 61.0);
        }
        StopRequested = 1;
    }
}

class MainMenuTest : public MenuTestWorld {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        s_clock = 1000.0;
        VideoTimer::SetClock(&MovingClock);
        m_view = {g_Window.GetClientWidth(), g_Window.GetClientHeight()};
        g_Window.ResizeWindow(640, 480);
        Fresh();
        m_gameEngine.SetStepObserver(&ObserveStep);
        m_noDrawing = std::make_unique<NoDrawing>(m_objects.renderer);
    }
    // A new menu, script and watch.
    void Fresh()
    {
        owner = MakeMenu();
        s_watch = GameWatch();
        s_watch.menu = owner.get();
        s_watch.objects = &m_objects;
        script = std::make_unique<MenuScript>(*owner, &AdvanceClock);
        // Every menu frame is out of any game.
        script->EveryFrame([] { s_watch.stepInGame = false; });
    }
    void TearDown() override
    {
        owner.reset();
        m_gameEngine.SetStepObserver(nullptr);
        m_noDrawing.reset();
        StopRequested = 0;
        m_objects.general.SetLevel(0);
        g_Window.ResizeWindow(m_view[0], m_view[1]);
        MenuTestWorld::TearDown();
    }
    CMenuEngine& Menu() { return *owner; }
    // The game's frames and the menus' go undrawn.
    std::unique_ptr<NoDrawing> m_noDrawing;
    // Runs the title with the script; false when it ran out of frames.
    bool RunTitle()
    {
        script->Install();
        EXPECT_TRUE(Menu().GameInterfaceScreen());
        Menu().SetFrameHook(nullptr);
        return !script->TimedOut() && script->Finished();
    }

    SavedBindings bindings;
    std::unique_ptr<CMenuEngine> owner;
    std::unique_ptr<MenuScript> script;

private:
    std::array<int, 2> m_view{};
};

constexpr int kTitle = CMenuEngine::ScreenGameInterface;

} // namespace

TEST_F(MainMenuTest, OptionsAndSettingsOpenAndCloseAsAStateTableAndDevicesIsSilentWithoutAPad)
{
    CMenuEngine& m = Menu();
    struct State {
        bool options, settings;
        int activeButtons;
    };
    std::vector<State> seen;
    auto note = [&] {
        int active = 0;
        while (active < CMenuEngine::kButtonCount && m.Button(active).IsActive())
            ++active;
        seen.push_back({m.IsOptionsMenuOpen(), m.IsSettingsMenuOpen(), active});
    };
    script->On(kTitle, note)
        .Click(kTitle, kOptions[0], kOptions[1]).On(kTitle, note)
        .Click(kTitle, kOptions[0], kOptions[1]).On(kTitle, note)
        .Click(kTitle, kOptions[0], kOptions[1])
        .Click(kTitle, kSettings[0], kSettings[1]).On(kTitle, note)
        .On(kTitle, [&] { m.Services().ClearCounts(); })
        .Click(kTitle, kDevices[0], kDevices[1]).On(kTitle, note)
        .On(kTitle, [&] { EXPECT_EQ(m.Services().SoundsPlayed(Sound::MenuClick), 0); })
        .Click(kTitle, kSettings[0], kSettings[1]).On(kTitle, note)
        .Click(kTitle, kSettings[0], kSettings[1])
        .Click(kTitle, kOptions[0], kOptions[1]).On(kTitle, note)
        .Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    const std::vector<State> expected = {
        {false, false, 4}, {true, false, 8},  {false, false, 4}, {true, true, 12},
        {true, true, 12},  {true, false, 8}, {false, false, 4},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].options, expected[i].options) << i;
        EXPECT_EQ(seen[i].settings, expected[i].settings) << i;
        EXPECT_EQ(seen[i].activeButtons, expected[i].activeButtons) << i;
    }
    EXPECT_FALSE(m.Button(11).IsActive());
    EXPECT_FALSE(m.IsInMenu());
}

// The program's input on SDL's joysticks, with a virtual pad to plug in and
// pull out; stopped again, pad and all, when the test ends. The test's window
// never has the focus, and SDL takes no pad press for a window without it
// unless told to.
struct PadInput {
    PadInput()
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        running = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~PadInput()
    {
        g_DirectInput.Release();
        g_DirectInput.ClearState();
        pad.Detach();
        if (running)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    bool running = false;
    VirtualPad pad;
};

TEST_F(MainMenuTest, APadPluggedInAtTheTitleOpensDevicesAndItsButtonIsBoundOnOkay)
{
    PadInput in;
    ASSERT_TRUE(in.running) << SDL_GetError();
    if (SDL_NumJoysticks() != 0)
        GTEST_SKIP() << "a real controller is attached";
    struct Case {
        const char* name;
        bool padAtStart; // pulled out and put back at the title, else plugged in there first
    };
    const Case cases[] = {{"the pad put back", true}, {"a first pad", false}};
    // Eight different axis controls bound, so one button in the first slot
    // leaves them all different and "Okay" takes them.
    const std::uint8_t axes[8] = {0, 1, 2, 64, 65, 66, 32, 33};
    auto attach = [&in] { ASSERT_NE(in.pad.Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0), nullptr); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("zephyrix/joy.pref.dat");
        for (int i = 0; i < 8; ++i) {
            g_JoystickBindings[i] = JoystickBinding{0, axes[i], 0, {}};
            Preferences::GetJoystickControlName(g_JoystickBindings[i]);
        }
        if (c.padAtStart)
            attach();
        ASSERT_TRUE(g_DirectInput.Init());
        Fresh();
        bool bound = false;
        if (c.padAtStart)
            script->On(kTitle, [&] { in.pad.Detach(); });
        script->On(kTitle, attach)
            .Click(kTitle, kOptions[0], kOptions[1])
            .Click(kTitle, kSettings[0], kSettings[1])
            .Click(kTitle, kDevices[0], kDevices[1])
            .Click(CMenuEngine::ScreenDeviceConfig, 164, 108)
            .On(MenuScript::kAnyScreen, [&] { in.pad.Press(SDL_CONTROLLER_BUTTON_A, true); })
            .On(MenuScript::kAnyScreen, [&] { in.pad.Press(SDL_CONTROLLER_BUTTON_A, false); })
            .Click(CMenuEngine::ScreenDeviceConfig, 586, 456)
            .On(kTitle, [&] { bound = true; })
            .Tap(kTitle, kEscape);
        EXPECT_TRUE(RunTitle());
        EXPECT_TRUE(bound);
        EXPECT_EQ(g_JoystickBindings[0].controlCode, 0x80);
        EXPECT_EQ(g_JoystickBindings[0].isButton, 1);
        EXPECT_EQ(g_JoystickBindings[0].buttonIndex, 0);
        EXPECT_EQ(g_JoystickBindings[1].controlCode, 1);
        std::ifstream file("zephyrix/joy.pref.dat", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, std::string("JOYP\x80\x01\x02\x40\x41\x42\x20\x21", 12));
        g_DirectInput.Release();
        in.pad.Detach();
    }
}

TEST_F(MainMenuTest, ANestedScreenReturnsToTheMainButtonsAndEscapeHeldFromItDoesNotQuit)
{
    CMenuEngine& m = Menu();
    bool generalSeen = false, backClosed = false, stillUp = false;
    script->Click(kTitle, kOptions[0], kOptions[1])
        .Click(kTitle, kSettings[0], kSettings[1])
        .Click(kTitle, kGeneralDoor[0], kGeneralDoor[1])
        .On(CMenuEngine::ScreenGeneral, [&] {
            generalSeen = true;
            FakeMenuInput::Key(kEscape, true); // held through the fade back
        })
        .On(kTitle, [&] { backClosed = !m.IsOptionsMenuOpen() && !m.Button(4).IsActive(); })
        .On(kTitle, [&] { stillUp = true; }, 40)
        .On(kTitle, [] { FakeMenuInput::Key(kEscape, false); })
        .Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    EXPECT_TRUE(generalSeen);
    EXPECT_TRUE(backClosed);
    EXPECT_TRUE(stillUp) << "Escape held from the settings screen quit the title";
}

TEST_F(MainMenuTest, ReturnPlaysAndReturnHeldFromTheFinishedGameStartsNoOther)
{
    CMenuEngine& m = Menu();
    bool back = false;
    script->On(kTitle, [] { FakeMenuInput::Key(kReturn, true); })
        .On(kTitle, [&] { back = s_watch.games == 1; })
        .On(kTitle, [] {}, 60)
        .On(kTitle, [] { FakeMenuInput::Key(kReturn, false); })
        .Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    EXPECT_TRUE(back);
    EXPECT_EQ(s_watch.games, 1);
    EXPECT_FALSE(s_watch.inMenuDuringGame);
    EXPECT_FALSE(m.IsInMenu());
}

TEST_F(MainMenuTest, ControlAHeldThroughPlaysFadeOutPicksTheStartingLevelReleasedEarlierSkipsIt)
{
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "released");
        Fresh();
        bool levelScreen = false;
        script->On(kTitle, [held] {
            FakeMenuInput::Key(kLeftCtrl, true);
            FakeMenuInput::Key(kKeyA, true);
            if (!held) {
                FakeMenuInput::Key(kLeftCtrl, false);
                FakeMenuInput::Key(kKeyA, false);
            }
        });
        script->Click(kTitle, kPlay[0], kPlay[1]);
        if (held) {
            script->On(CMenuEngine::ScreenStartingLevel, [&] {
                levelScreen = true;
                FakeMenuInput::Key(kLeftCtrl, false);
                FakeMenuInput::Key(kKeyA, false);
            });
            script->Click(CMenuEngine::ScreenStartingLevel, 518, 352); // level 30
            script->Click(CMenuEngine::ScreenStartingLevel, 586, 456); // "Okay"
        }
        script->Tap(kTitle, kEscape);
        ASSERT_TRUE(RunTitle());
        EXPECT_EQ(levelScreen, held);
        EXPECT_EQ(s_watch.games, 1);
        EXPECT_EQ(s_watch.firstLevel, held ? 29 : 0);
        FakeMenuInput::Clear();
    }
}

TEST_F(MainMenuTest, ControlCOpensTheCheatsScreenAgainWhileHeldAndFoeIsDefeatedShowsTheVictoryOnce)
{
    CMenuEngine& m = Menu();
    int cheatsOpened = 0;
    auto type = [&](const char* text) {
        for (const char* p = text; *p; ++p) {
            const SDL_Scancode code =
                *p == ' ' ? SDL_SCANCODE_SPACE : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (*p - 'a'));
            script->On(MenuScript::kAnyScreen, [code] { FakeMenuInput::Sdl(code, true); }, 2);
            script->On(MenuScript::kAnyScreen, [code] { FakeMenuInput::Sdl(code, false); }, 2);
        }
    };
    script->On(kTitle, [] {
        FakeMenuInput::Key(kLeftCtrl, true);
        FakeMenuInput::Key(kKeyC, true);
    });
    // Still held as it closes: it opens again.
    script->On(CMenuEngine::ScreenCheats, [&] { ++cheatsOpened; });
    script->Tap(CMenuEngine::ScreenCheats, kEscape);
    script->On(CMenuEngine::ScreenCheats, [&] {
        ++cheatsOpened;
        FakeMenuInput::Key(kLeftCtrl, false);
        FakeMenuInput::Key(kKeyC, false);
    });
    type("foe is defeated");
    script->On(MenuScript::kAnyScreen, [&] { EXPECT_STREQ(m.TextField().GetText(), "foe is defeated"); });
    script->Tap(CMenuEngine::ScreenCheats, kReturn);
    script->On(CMenuEngine::ScreenCheats, [&] {
        EXPECT_TRUE(m.IsGameCompletedRequested());
        EXPECT_STREQ(m.TextField().GetText(), "");
    });
    script->Tap(CMenuEngine::ScreenCheats, kEscape);
    // The victory screen ends on its "Okay".
    script->Tap(CMenuEngine::ScreenBaronDefeated, kReturn);
    script->On(kTitle, [] {}, 30);
    script->Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    EXPECT_EQ(cheatsOpened, 2);
    EXPECT_EQ(StopRequested, 1) << "the victory screen was not shown";
    EXPECT_FALSE(m.IsGameCompletedRequested());
    EXPECT_EQ(m.Services().SoundsPlayed(31), 0);
    EXPECT_EQ(m.Services().SoundsPlayed(35), 0);
}

TEST_F(MainMenuTest, TheCOfControlCHeldIntoTheCheatsScreenTypesNothingAndTheCheatTypedAfterIsTaken)
{
    struct Cleanup {
        General& general;
        ~Cleanup()
        {
            general.SetUnlimitedBullets(0);
            general.SetCheatsUsed(0);
        }
    } cleanup{m_objects.general};
    m_objects.general.SetUnlimitedBullets(0);
    m_objects.general.SetCheatsUsed(0);
    CMenuEngine& m = Menu();
    std::string whileHeld = "(not seen)";
    script->On(kTitle, [] {
        FakeMenuInput::Key(kLeftCtrl, true);
        FakeMenuInput::Key(kKeyC, true);
    });
    // Through the whole fade-in and some frames after it.
    script->On(CMenuEngine::ScreenCheats, [&] {
        whileHeld = m.TextField().GetText();
        FakeMenuInput::Key(kLeftCtrl, false);
        FakeMenuInput::Key(kKeyC, false);
    }, 10);
    for (const char* p = "rounds jackpot"; *p; ++p) {
        const SDL_Scancode code =
            *p == ' ' ? SDL_SCANCODE_SPACE : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (*p - 'a'));
        script->On(MenuScript::kAnyScreen, [code] { FakeMenuInput::Sdl(code, true); }, 2);
        script->On(MenuScript::kAnyScreen, [code] { FakeMenuInput::Sdl(code, false); }, 2);
    }
    script->Tap(CMenuEngine::ScreenCheats, kReturn);
    script->Tap(CMenuEngine::ScreenCheats, kEscape);
    script->On(kTitle, [] {}, 30);
    script->Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    EXPECT_EQ(whileHeld, "") << "the held C typed into the field";
    EXPECT_TRUE(m_objects.general.IsUnlimitedBulletsCheat()) << "the typed cheat was refused";
    EXPECT_EQ(m.Services().SoundsPlayed(31), 1);
}

TEST_F(MainMenuTest, GreetingsFollowTheDateAndAFlagSetEarlierInTheRunStays)
{
    struct Row {
        std::vector<std::pair<int, int>> dates; // the run's title visits
        const char* greeting;                   // null: none
    };
    const Row rows[] = {
        {{{1, 1}}, "Happy New Year's Day !"},     {{{2, 14}}, "Happy Valentine's Day !"},
        {{{7, 4}}, "Happy Independence Day !"},   {{{7, 14}}, "Happy Bastille Day !"},
        {{{10, 31}}, "Happy Halloween!"},         {{{11, 5}}, "Happy Guy Fawkes' Day !"},
        {{{12, 25}}, "Merry Christmas !"},        {{{12, 26}}, "Happy Boxing Day !"},
        {{{12, 25}, {12, 26}}, "Merry Christmas !"}, {{{3, 3}}, nullptr},
        {{{8, 15}, {9, 1}}, nullptr},
    };
    for (const Row& r : rows) {
        auto menu = MakeMenu();
        for (const std::pair<int, int>& date : r.dates) {
            const int month = date.first;
            const int day = date.second;
            menu->SetDateSource([month, day](int& m, int& d) {
                m = month;
                d = day;
            });
            menu->SetRunning(false); // the title sets up, fades in and returns
            menu->SetFrameHook([] { AdvanceClock(0.02); });
            EXPECT_TRUE(menu->GameInterfaceScreen());
        }
        SCOPED_TRACE(testing::Message() << r.dates.back().first << "/" << r.dates.back().second);
        if (r.greeting)
            EXPECT_STREQ(menu->GetGreeting(), r.greeting);
        else
            EXPECT_EQ(menu->GetGreeting(), nullptr);
    }
}

TEST_F(MainMenuTest, WithoutARecordedLevelTheIdleMinuteOnlyRestartsTheIdleClock)
{
    CMenuEngine& m = Menu();
    int fadeOuts = -1;
    script->On(kTitle, [&] { m.Services().ClearCounts(); })
        .On(kTitle, [] { AdvanceClock(61.0); })
        .On(kTitle, [&] {
            fadeOuts = m.Services().SoundsPlayed(Sound::MenuFadeOut);
            EXPECT_LT(m.IdleSeconds(), 5);
        }, 10)
        .Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    EXPECT_EQ(fadeOuts, 0);
    EXPECT_EQ(s_watch.games, 0);
}

TEST_F(MainMenuTest, AnIdleMinutePlaysARecordedLevelOutOfTheMenuToTheRecordedWorldAndComesBack)
{
    CMenuEngine& m = Menu();
    // A level flown for over a minute is kept as "zephyrix/game.0.dat".
    s_watch.stopAfter = 400;
    s_watch.jumpClock = true;
    s_clock = 100000.0; // later than any level time an earlier test left
    Random::SetSharedSeed(4711);
    // Cheats would keep the level from being recorded.
    m_objects.world.playerBullets.LockPowerLevel(0);
    m_objects.general.SetCheatsUsed(0);
    ASSERT_FALSE(m_objects.general.IsAnyCheatSet());
    ASSERT_TRUE(m_gameEngine.BeginGame(true));
    ASSERT_EQ(Journal::ExistingRecordings(), std::vector<int>{0});
    const std::vector<std::uint64_t> live = s_watch.hashes;
    ASSERT_EQ(live.size(), 400u);

    s_watch = GameWatch();
    s_watch.menu = &m;
    s_watch.objects = &m_objects;
    m_objects.general.SetInvulnerable(1); // a demonstration still clears the cheats
    bool back = false;
    script->On(kTitle, [] { AdvanceClock(61.0); })
        .On(kTitle, [] {})
        .On(kTitle, [&] { back = s_watch.games == 1 && m.IdleSeconds() < 5; })
        .Tap(kTitle, kEscape);
    ASSERT_TRUE(RunTitle());
    EXPECT_TRUE(back);
    EXPECT_EQ(s_watch.games, 1);
    EXPECT_FALSE(s_watch.inMenuDuringGame);
    EXPECT_FALSE(m_objects.general.IsInvulnerableCheat());
    ASSERT_GT(s_watch.hashes.size(), 300u);
    ASSERT_LE(s_watch.hashes.size(), live.size());
    for (std::size_t i = 0; i < s_watch.hashes.size(); ++i)
        ASSERT_EQ(s_watch.hashes[i], live[i]) << "step " << i + 1;
}

namespace {
void PushKeyEvent(SDL_Scancode scancode, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
}
} // namespace

// A tap quicker than a frame: the key goes down and up again (real key events
// through the window's pump) while the keyboard reads up at every frame.
TEST_F(MainMenuTest, AnEscapeTapQuickerThanAFrameQuitsTheTitle)
{
    CMenuEngine& m = Menu();
    bool stillUp = false;
    script->On(kTitle, [] {
              PushKeyEvent(SDL_SCANCODE_ESCAPE, true);
              PushKeyEvent(SDL_SCANCODE_ESCAPE, false);
          })
        .On(MenuScript::kAnyScreen, [&] {
            // Long after the fade-out a quit would have run: the title is
            // still up, so it is left by hand.
            stillUp = true;
            m.SetRunning(false);
        }, 120);
    script->Install();
    EXPECT_TRUE(m.GameInterfaceScreen());
    m.SetFrameHook(nullptr);
    EXPECT_FALSE(stillUp) << "the tap of Escape was lost";
    EXPECT_EQ(s_watch.games, 0);
    EXPECT_FALSE(m.IsInMenu());
}
