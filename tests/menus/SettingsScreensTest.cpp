// The general, volume, key and game-pad settings screens driven by injected
// clicks and keys: the bytes each writes on "Okay", nothing on "Cancel" or
// Escape, the choices applied even when the file cannot be written, and the
// bindings edited on copies until "Okay".
#include "menus/CMenuEngine.h"

#include "FakeMenuInput.h"
#include "MenuScript.h"
#include "MenuTestWorld.h"
#include "game/Preferences.h"
#include "platform/ErrorBox.h"
#include "support/BindingsState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each fixture test queues clicks, key changes and checks on a script, then calls one settings
// screen, which returns only when it closes, so checks made between clicks have to be queued too.
// Afterwards the test compares the preference file's bytes and the program-wide state with what
// was chosen. Later steps depend on earlier ones, because a slot must be clicked before the key it
// is to take goes down. The pad-panel test needs no screen and calls a static function on made-up
// pad states.
constexpr std::uint8_t kEscape = 0x01, kReturn = 0x1C;
constexpr int kCancel[2] = {478, 456}, kOkay[2] = {586, 456};

// A file that is missing or cannot be opened gives an empty list, the same as an empty file, so
// tests that expect no file ask fs::exists instead. Binary mode keeps the bytes untranslated, and
// the cast keeps a byte such as 0xCD at 205 where a signed char would give -51.
std::vector<int> FileBytes(const char* relative)
{
    std::ifstream in(relative, std::ios::binary);
    if (!in)
        return {};
    std::vector<int> bytes;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
        bytes.push_back(static_cast<unsigned char>(*it));
    return bytes;
}

// Global because the presenter is handed over as a plain function address, which cannot capture a
// test's local; a test that counts sets it to 0 first.
int s_warnings = 0;
void CountBoxes(int kind, const std::string&, const char*)
{
    if (kind == ErrorBoxWarning)
        ++s_warnings;
}

// Puts back what the screens change program-wide.
struct SavedSettings {
    explicit SavedSettings(General& g) : general(g) {}
    // Must stay the first member: the initialisers below read through it, and members are
    // initialised in the order they are declared.
    General& general;
    int difficulty = general.GetDifficulty();
    int strafing = general.GetStrafingMode();
    int detail = general.GetDetailLevel();
    JoystickStateBlock pad = g_DirectInput.JoystickState;
    std::int32_t padButtons = g_DirectInput.ButtonCount;
    // The keyboard state is cleared, not restored, so a key that a test left down does not reach
    // the next one.
    ~SavedSettings()
    {
        general.SetDifficulty(difficulty);
        general.SetKeyToggles(static_cast<std::uint8_t>(strafing));
        general.SetDetailLevel(detail);
        g_DirectInput.JoystickState = pad;
        g_DirectInput.ButtonCount = padButtons;
        g_DirectInput.KeyboardState.fill(0);
    }
};

class SettingsScreensTest : public MenuTestWorld {
protected:
    // The order matters: the base set-up comes first, the window size is read before the resize to
    // 640 x 480 that the click points rely on, and the settings are captured before a test can
    // change them. Removing the four files makes a later "file does not exist" mean that the
    // screen wrote nothing.
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        m_view = {g_Window.GetClientWidth(), g_Window.GetClientHeight()};
        g_Window.ResizeWindow(640, 480);
        settings = std::make_unique<SavedSettings>(m_objects.general);
        Fresh();
        fs::remove("zephyrix/gen.pref.dat");
        fs::remove("zephyrix/vol.pref.dat");
        fs::remove("zephyrix/key.pref.dat");
        fs::remove("zephyrix/joy.pref.dat");
        Preferences::SetDefaultKeyBindings(g_KeyBindings);
        Preferences::SetUnboundJoystickBindings(g_JoystickBindings);
    }
    void TearDown() override
    {
        owner.reset();
        settings.reset();
        g_Window.ResizeWindow(m_view[0], m_view[1]);
        MenuTestWorld::TearDown();
    }
    // Replaces the menu and its script together, menu first because the script is built on it.
    // Steps already queued go with the old script, so queue clicks after this call, and call it
    // again before each further run in a loop.
    void Fresh()
    {
        owner = MakeMenu();
        script = std::make_unique<MenuScript>(*owner, &Advance);
        script->Install();
    }
    // Runs a screen under the script; false when the script did not finish.
    bool Run(void (CMenuEngine::*screen)())
    {
        ((*owner).*screen)();
        owner->SetFrameHook(nullptr);
        // Both are asked because a screen can also close early, without a timeout, and leave steps
        // that never ran; their checks would otherwise be skipped unnoticed.
        return !script->TimedOut() && script->Finished();
    }
    static std::pair<int, int> Centre(int left, int right, int top, int bottom)
    {
        return {(left + right) / 2, (top + bottom) / 2};
    }

    SavedBindings bindings;
    std::unique_ptr<SavedSettings> settings;
    std::unique_ptr<CMenuEngine> owner;
    std::unique_ptr<MenuScript> script;

private:
    // Client width and height before the resize, put back in TearDown.
    std::array<int, 2> m_view{};
};

constexpr int kGeneral = CMenuEngine::ScreenGeneral;
constexpr int kVolumes = CMenuEngine::ScreenVolumes;
constexpr int kKeys = CMenuEngine::ScreenKeyboardConfig;
constexpr int kPad = CMenuEngine::ScreenDeviceConfig;

// The general screen's radio buttons, by index.
std::pair<int, int> GeneralButton(int i)
{
    static const int rects[13][4] = {
        {64, 160, 84, 116},   {168, 264, 84, 116},  {272, 368, 84, 116},  {376, 472, 84, 116},
        {480, 576, 84, 116},  {64, 160, 152, 184},  {168, 264, 152, 184}, {64, 160, 220, 252},
        {168, 264, 220, 252}, {272, 368, 220, 252}, {376, 472, 220, 252}, {64, 160, 288, 320},
        {168, 264, 288, 320},
    };
    // Button 0 spans 64 to 160 across and 84 to 116 down, so its centre is (112, 100). The index
    // must be 0 to 12; it is not checked.
    const int* r = rects[i];
    return {(r[0] + r[1]) / 2, (r[2] + r[3]) / 2};
}

} // namespace

TEST_F(SettingsScreensTest, GeneralOkayAppliesTheChoicesAndWritesExactlySevenBytes)
{
    struct Row {
        // These are button numbers, not stored values. Difficulty is the button itself, strafing
        // is 6 minus the button, detail is the button minus 7, and the default-resolution flag is
        // 12 minus the button. The first row's 2, 5, 9, 12 thus gives 2, 1, 2 and flag 0.
        int difficulty, strafing, complexity, resolution; // button indexes
        std::vector<int> bytes;
        unsigned char useDefault;
    };
    const Row rows[] = {
        {2, 5, 9, 12, {0x47, 0x45, 0x4E, 0x50, 2, 1, 2}, 0},
        {4, 6, 7, 11, {0x47, 0x45, 0x4E, 0x50, 4, 0, 0}, 1},
        {0, 5, 10, 12, {0x47, 0x45, 0x4E, 0x50, 0, 1, 3}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty button " << r.difficulty);
        Fresh();
        // Without this, a row whose write failed could be compared with the file of the row
        // before.
        fs::remove("zephyrix/gen.pref.dat");
        for (int b : {r.difficulty, r.strafing, r.complexity, r.resolution}) {
            auto [x, y] = GeneralButton(b);
            script->Click(kGeneral, x, y);
        }
        script->Click(kGeneral, kOkay[0], kOkay[1]);
        ASSERT_TRUE(Run(&CMenuEngine::GeneralScreen));
        EXPECT_EQ(FileBytes("zephyrix/gen.pref.dat"), r.bytes);
        // Bytes 4 to 6 of the file are difficulty, strafing and detail, so one expected list
        // serves both the file and the live settings.
        EXPECT_EQ(m_objects.general.GetDifficulty(), r.bytes[4]);
        EXPECT_EQ(m_objects.general.GetStrafingMode(), r.bytes[5]);
        EXPECT_EQ(m_objects.general.GetDetailLevel(), r.bytes[6]);
        // The resolution choice is checked on the menu alone, as the seven bytes have no place for
        // it.
        EXPECT_EQ(owner->GetUseDefaultResolution(), r.useDefault);
    }
}

TEST_F(SettingsScreensTest, GeneralCancelAndEscapeChangeAndWriteNothing)
{
    // Starting values that differ from the clicked difficulty 4, so a choice applied by mistake
    // would show. They are set once for both runs, so a change left by the first would also fail
    // the second.
    m_objects.general.SetDifficulty(1);
    m_objects.general.SetKeyToggles(0);
    m_objects.general.SetDetailLevel(1);
    for (bool escape : {false, true}) {
        Fresh();
        // The flag belongs to the menu, so it has to be set after Fresh has made a new one. Button
        // 12 would turn it to 0.
        owner->SetUseDefaultResolution(1);
        auto [x, y] = GeneralButton(4);
        script->Click(kGeneral, x, y);
        auto [px, py] = GeneralButton(12);
        script->Click(kGeneral, px, py);
        if (escape)
            script->Tap(kGeneral, kEscape);
        else
            script->Click(kGeneral, kCancel[0], kCancel[1]);
        ASSERT_TRUE(Run(&CMenuEngine::GeneralScreen));
        EXPECT_FALSE(fs::exists("zephyrix/gen.pref.dat"));
        EXPECT_EQ(m_objects.general.GetDifficulty(), 1);
        EXPECT_EQ(m_objects.general.GetStrafingMode(), 0);
        EXPECT_EQ(m_objects.general.GetDetailLevel(), 1);
        EXPECT_EQ(owner->GetUseDefaultResolution(), 1);
    }
}

TEST_F(SettingsScreensTest, GeneralChoicesApplyEvenWhenTheFileCannotBeWrittenAndTheFailureIsReported)
{
    // A folder where the file should be: the write cannot replace it.
    fs::create_directories("zephyrix/gen.pref.dat/blocked");
    s_warnings = 0;
    SetMessageBoxPresenter(&CountBoxes);
    auto [x, y] = GeneralButton(3);
    script->Click(kGeneral, x, y);
    auto [cx, cy] = GeneralButton(10);
    script->Click(kGeneral, cx, cy);
    // Return stands in for a click on "Okay" here, so this run covers the keyboard way of
    // confirming as well.
    script->Tap(kGeneral, kReturn);
    ASSERT_TRUE(Run(&CMenuEngine::GeneralScreen));
    EXPECT_EQ(m_objects.general.GetDifficulty(), 3);
    EXPECT_EQ(m_objects.general.GetDetailLevel(), 3);
    EXPECT_EQ(s_warnings, 1);
    EXPECT_TRUE(fs::is_directory("zephyrix/gen.pref.dat"));
}

TEST_F(SettingsScreensTest, VolumeBarsGiveTheirLevelsAndOkayAppliesAndWritesNineBytes)
{
    Preferences::ApplyVolumeLevels(VolumeLevels{}, m_globals.GetVolumeTargets());
    m_globals.SetEnemyDroneLevel(1);
    // Centre of bar k in a row: bars are 47 apart and rows 64 apart. Row 1, bar 5 gives x = 61 +
    // 235 + 24 = 320 and y = 108 + 64 + 12 = 184.
    auto bar = [](int row, int k) {
        return std::pair<int, int>{61 + 47 * k + 24, 108 + 64 * row + 12};
    };
    std::vector<int> seen;
    // Row 1 (speech): bar 0 alone, then bar 3, then bar 10.
    for (int k : {0, 3, 10}) {
        auto [x, y] = bar(1, k);
        script->Click(kVolumes, x, y);
        // Runs later, inside VolumesScreen, when the loop variable is gone; k is therefore
        // captured by value. Row 1 owns buttons 11 to 21: level 3 lights 12, 13 and 14, while
        // button 11 is lit only at level 0.
        script->On(kVolumes, [&, k] {
            seen.push_back(owner->VolumeRowLevel(1));
            EXPECT_EQ(owner->Button(11).IsClicked(), k == 0);
            for (int j = 1; j <= 10; ++j)
                EXPECT_EQ(owner->Button(11 + j).IsClicked(), j <= k) << k << " bar " << j;
        });
    }
    // The last of the three clicks left speech at 10, so the 5 in the file proves that the latest
    // click counts. Row 0 is set to 3, and the other rows keep their starting levels.
    auto [sx, sy] = bar(1, 5);
    script->Click(kVolumes, sx, sy);
    auto [ex, ey] = bar(0, 3);
    script->Click(kVolumes, ex, ey);
    script->Click(kVolumes, kOkay[0], kOkay[1]);
    ASSERT_TRUE(Run(&CMenuEngine::VolumesScreen));
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 10}));
    // Four fixed bytes, then one level per row from the top: 3 and 5 as clicked, then the
    // untouched 2, 1 and 5.
    EXPECT_EQ(FileBytes("zephyrix/vol.pref.dat"), (std::vector<int>{0x56, 0x4F, 0x4C, 0x50, 3, 5, 2, 1, 5}));
    // The test world has no sound lists; the drones and music take theirs.
    EXPECT_EQ(m_objects.playerDrone.GetVolumeLevel(), 2);
    EXPECT_EQ(m_objects.music.GetVolumeLevel(), 5);
    EXPECT_EQ(m_globals.GetEnemyDroneLevel(), 1);
}

TEST_F(SettingsScreensTest, VolumeCancelLeavesTheLevelsAndWritesNothingAndTheEnemyDroneRowShowsItsLevel)
{
    Preferences::ApplyVolumeLevels(VolumeLevels{}, m_globals.GetVolumeTargets());
    m_globals.SetEnemyDroneLevel(7);
    int shown = -1;
    // Read before any click, so it shows the level the screen took from the game on opening, not
    // one chosen on it.
    script->On(kVolumes, [&] { shown = owner->VolumeRowLevel(3); });
    script->Click(kVolumes, 61 + 47 * 9 + 24, 108 + 64 * 3 + 12); // enemy drones bar 9
    script->Click(kVolumes, kCancel[0], kCancel[1]);
    ASSERT_TRUE(Run(&CMenuEngine::VolumesScreen));
    EXPECT_EQ(shown, 7);
    EXPECT_FALSE(fs::exists("zephyrix/vol.pref.dat"));
    EXPECT_EQ(m_globals.GetEnemyDroneLevel(), 7);
}

TEST_F(SettingsScreensTest, AKeyClickedIntoASlotIsBoundOnOkayAndWrittenInCommandOrder)
{
    auto& keys = g_DirectInput.KeyboardState;
    script->Click(kKeys, 250, 92); // slot 0, rotate left
    // DirectInput marks a held key by the high bit of its byte, hence 0x80. The press and the
    // release are separate steps so that the screen sees the key go down and come up.
    script->On(MenuScript::kAnyScreen, [&] { keys[0x10] = 0x80; }, 2); // Q
    script->On(MenuScript::kAnyScreen, [&] { keys[0x10] = 0; }, 2);
    script->On(kKeys, [&] { EXPECT_EQ(owner->KeyBindingCopy(0).scanCode, 0x10); });
    // Queued before the click on "Okay", while the edited copy already holds 0x10: the live
    // binding must still be the default 0xCB.
    script->On(kKeys, [&] { EXPECT_EQ(g_KeyBindings[0].scanCode, 0xCB) << "bound before Okay"; });
    script->Click(kKeys, kOkay[0], kOkay[1]);
    ASSERT_TRUE(Run(&CMenuEngine::KeyboardConfig));
    // Four fixed bytes, then the eight scan codes in slot order, so slot 0 is byte 4 and slot 7 is
    // byte 11.
    EXPECT_EQ(FileBytes("zephyrix/key.pref.dat"),
              (std::vector<int>{0x4B, 0x45, 0x59, 0x50, 0x10, 0xCD, 0x1D, 0x39, 0x2D, 0x2A, 0xC8, 0x19}));
    EXPECT_EQ(g_KeyBindings[0].scanCode, 0x10);
    EXPECT_STRNE(g_KeyBindings[0].name, "");
}

TEST_F(SettingsScreensTest, ADuplicateKeyDisablesOkayAndCancelLeavesTheBindingsAndTheFile)
{
    auto& keys = g_DirectInput.KeyboardState;
    bool disabled = false, enabledAgain = false;
    script->Click(kKeys, 562, 92); // slot 1, rotate right
    // 0xCB is slot 0's default key, so giving it to slot 1 makes the duplicate.
    script->On(MenuScript::kAnyScreen, [&] { keys[0xCB] = 0x80; }, 2);
    script->On(MenuScript::kAnyScreen, [&] { keys[0xCB] = 0; }, 2);
    script->On(kKeys, [&] { disabled = owner->IsDuplicateBinding() && !owner->Button(1).IsEnabled(); });
    // Return does nothing while "Okay" is disabled.
    script->Tap(kKeys, kReturn);
    script->Click(kKeys, 562, 92);
    script->On(MenuScript::kAnyScreen, [&] { keys[0x10] = 0x80; }, 2);
    script->On(MenuScript::kAnyScreen, [&] { keys[0x10] = 0; }, 2);
    script->On(kKeys, [&] { enabledAgain = !owner->IsDuplicateBinding() && owner->Button(1).IsEnabled(); });
    script->Click(kKeys, kCancel[0], kCancel[1]);
    ASSERT_TRUE(Run(&CMenuEngine::KeyboardConfig));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(enabledAgain);
    EXPECT_FALSE(fs::exists("zephyrix/key.pref.dat"));
    // Slot 1 took two other keys on the copy, yet the live binding is still its default.
    EXPECT_EQ(g_KeyBindings[1].scanCode, 0xCD);
    EXPECT_FALSE(owner->IsDuplicateBinding());
}

TEST_F(SettingsScreensTest, EscapeWhileASlotWaitsCancelsAndReturnWhileItWaitsBindsReturnAndConfirms)
{
    auto& keys = g_DirectInput.KeyboardState;
    for (std::uint8_t key : {kEscape, kReturn}) {
        SCOPED_TRACE(int(key));
        Fresh();
        fs::remove("zephyrix/key.pref.dat");
        Preferences::SetDefaultKeyBindings(g_KeyBindings);
        script->Click(kKeys, 562, 320); // slot 7, pause
        // The key goes down in both the raw keyboard state and the menu's fake input, so the
        // waiting slot and the screen's own handling can each see the same press.
        script->On(MenuScript::kAnyScreen, [&, key] {
            keys[key] = 0x80;
            FakeMenuInput::Key(key, true);
        }, 2);
        ASSERT_TRUE(Run(&CMenuEngine::KeyboardConfig));
        // Released only after the run, because the press itself closes the screen; left down, it
        // would carry over into the next pass.
        keys[key] = 0;
        FakeMenuInput::Key(key, false);
        if (key == kEscape) {
            EXPECT_FALSE(fs::exists("zephyrix/key.pref.dat"));
            EXPECT_EQ(g_KeyBindings[7].scanCode, 0x19);
        } else {
            const std::vector<int> bytes = FileBytes("zephyrix/key.pref.dat");
            // Stops the test before bytes[11] is read from a list that is too short.
            ASSERT_EQ(bytes.size(), 12u);
            EXPECT_EQ(bytes[11], 0x1C);
            EXPECT_EQ(g_KeyBindings[7].scanCode, 0x1C);
        }
    }
}

TEST_F(SettingsScreensTest, PadButtonsBindAsTheirCodesAndOkayWaitsForEightDifferentControls)
{
    auto& pad = g_DirectInput.JoystickState;
    pad = JoystickStateBlock{};
    g_DirectInput.ButtonCount = 16;
    bool firstRunDisabled = false;
    // An empty step, so that the duplicate state is read one step later than the screen's first.
    script->On(kPad, [] {});
    script->On(kPad, [&] { firstRunDisabled = owner->IsDuplicateBinding() && !owner->Button(1).IsEnabled(); });
    for (int c = 0; c < 8; ++c) {
        // Even slots lie in the left column and odd ones in the right, two to a row. Slot 5 is at
        // x = 476 and y = 108 + 76 * 2 = 260.
        const int x = (c % 2 == 0) ? 164 : 476;
        const int y = 108 + 76 * (c / 2);
        script->Click(kPad, x, y);
        // Slot c gets button c, stored as code 0x80 + c, so all eight codes differ and the click
        // on "Okay" below can take effect.
        script->On(MenuScript::kAnyScreen, [&, c] { pad.Buttons[c] = 0x80; }, 2);
        script->On(MenuScript::kAnyScreen, [&, c] { pad.Buttons[c] = 0; }, 2);
    }
    script->Click(kPad, kOkay[0], kOkay[1]);
    ASSERT_TRUE(Run(&CMenuEngine::DeviceConfig));
    EXPECT_TRUE(firstRunDisabled);
    EXPECT_EQ(FileBytes("zephyrix/joy.pref.dat"),
              (std::vector<int>{0x4A, 0x4F, 0x59, 0x50, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}));
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(g_JoystickBindings[c].isButton, 1) << c;
        EXPECT_EQ(g_JoystickBindings[c].buttonIndex, c) << c;
    }
}

// A plain TEST, since the function works only on the binding and the state passed to it.
TEST(PadPanelTest, PanelsLightForHeldButtonsAndAxesBeyondThreeHundred)
{
    struct Row {
        std::uint8_t isButton, code, index;
        int axis, value; // axis 0..5 of the state
        bool lit;
    };
    // The limit is strict: -301 lights a panel and -300 does not. Direction and axis must both
    // match the code: 0x40 answers to X at 301 but not at -1000, and 0x61 stays dark when Y is at
    // 999. Codes 0x03 and 0x13 stay dark even with X at -1000.
    const Row rows[] = {
        {1, 0x85, 5, -1, 0, true},  {1, 0x85, 5, -1, 0, true},   {0, 0x00, 0, 0, -301, true},
        {0, 0x00, 0, 0, -300, false}, {0, 0x40, 0, 0, 301, true}, {0, 0x40, 0, 0, -1000, false},
        {0, 0x21, 0, 4, -500, true}, {0, 0x62, 0, 5, 999, true},  {0, 0x61, 0, 1, 999, false},
        {0, 0x03, 0, 0, -1000, false}, {0, 0x13, 0, 0, -1000, false},
    };
    for (const Row& r : rows) {
        JoystickStateBlock state;
        if (r.isButton)
            state.Buttons[r.index] = 0x80;
        // Lets a row name its axis by number; -1 leaves the axes alone for the button rows.
        std::int32_t* axes[6] = {&state.X, &state.Y, &state.Z, &state.Rx, &state.Ry, &state.Rz};
        if (r.axis >= 0)
            *axes[r.axis] = r.value;
        JoystickBinding b{r.isButton, r.code, r.index, {}};
        EXPECT_EQ(CMenuEngine::IsPadBindingHeld(b, state), r.lit) << int(r.code) << " " << r.value;
    }
    JoystickBinding button{1, 0x82, 2, {}};
    EXPECT_FALSE(CMenuEngine::IsPadBindingHeld(button, JoystickStateBlock{}));
}

TEST_F(SettingsScreensTest, TheDuplicateWarningBlinksHalfASecondOnAndAQuarterOff)
{
    auto& keys = g_DirectInput.KeyboardState;
    std::vector<std::pair<double, bool>> frames; // frame time, warning shown
    bool sampling = false;
    // Registered for the whole run but silent until the duplicate exists, so frames from before
    // the warning do not enter the measurement.
    script->EveryFrame([&] {
        if (sampling)
            frames.push_back({g_VideoTimer.GetCurrentTime(), owner->IsDuplicateWarningShown()});
    });
    script->Click(kKeys, 562, 92); // rotate right onto rotate left's key
    script->On(MenuScript::kAnyScreen, [&] { keys[0xCB] = 0x80; }, 2);
    script->On(MenuScript::kAnyScreen, [&] { keys[0xCB] = 0; }, 2);
    script->On(kKeys, [&] { sampling = true; });
    script->On(kKeys, [&] { sampling = false; }, 200);
    script->Tap(kKeys, kEscape);
    ASSERT_TRUE(Run(&CMenuEngine::KeyboardConfig));
    // The lengths of the runs of shown and hidden frames, whole runs only.
    std::vector<std::pair<bool, double>> runs;
    // Index of the first frame of the current run. A change at frame i closes that run with the
    // time from start to i: changes at 1.00, 1.50 and 1.75 seconds give runs of 0.5 and 0.25.
    std::size_t start = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].second == frames[start].second)
            continue;
        // The run from frame 0 may have begun before sampling did, so its length is not kept. The
        // last run has no change after it and is never added.
        if (start > 0)
            runs.push_back({frames[start].second, frames[i].first - frames[start].first});
        start = i;
    }
    // Without this, an empty list would pass the loop below. Runs alternate, so four of them hold
    // two shown and two hidden.
    ASSERT_GE(runs.size(), 4u);
    // The tolerance is needed because a change is noticed only at the next frame, which makes a
    // measured run slightly longer or shorter than the real one.
    for (const auto& [shown, length] : runs)
        EXPECT_NEAR(length, shown ? 0.5 : 0.25, 0.03) << (shown ? "shown" : "hidden");
}
