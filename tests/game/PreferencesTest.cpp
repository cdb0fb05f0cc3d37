/*
 * Checks how preferences are loaded from and saved to the files in the zephyrix folder. Each file
 * is four magic letters followed by one byte per setting, and one with other letters or another
 * length is refused. Key and game pad bindings are loaded into global arrays, volumes reach the
 * game through callbacks, and general settings go into a General. The fixture therefore puts the
 * arrays into a known state and records what the callbacks receive.
 */
#include "game/General.h"
#include "game/InputBindings.h"
#include "game/Preferences.h"
#include "platform/ErrorBox.h"
#include "support/Files.h"
#include "support/BindingsState.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Counts the message boxes that would have been shown, so a test can check that an error was
// reported without opening a window.
int g_boxes = 0;
void CountBox(int, const std::string&, const char*) { ++g_boxes; }

// -1 means the callback has not been called since SetUp.
int g_musicLevel = -1, g_playerDroneLevel = -1, g_enemyDroneLevel = -1;
void SetMusic(int level) { g_musicLevel = level; }
void SetPlayerDrone(int level) { g_playerDroneLevel = level; }
void SetEnemyDrone(int level) { g_enemyDroneLevel = level; }

VolumeTargets Targets()
{
    VolumeTargets t;
    t.setMusicLevel = SetMusic;
    t.setPlayerDroneLevel = SetPlayerDrone;
    t.setEnemyDroneLevel = SetEnemyDrone;
    return t;
}

// Takes the place of loading the saved games and reports failure, so the tests show that
// preferences do not depend on it.
bool SavedGamesFail() { return false; }

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxPresenter(CountBox);
        g_boxes = 0;
        // Clears the names and codes left by earlier tests, so the ones a test finds must come
        // from its own load.
        std::memset(g_KeyBindings, 0, sizeof g_KeyBindings);
        Preferences::SetUnboundJoystickBindings(g_JoystickBindings);
        g_musicLevel = g_playerDroneLevel = g_enemyDroneLevel = -1;
    }
    // Members are constructed before SetUp runs, so these two exist before the presenter and the
    // bindings are changed.
    SavedPlatformState platform; // the message box presenter
    SavedBindings bindings;
    TempDir dir;
};
} // namespace

TEST_F(PreferencesTest, NoFilesGiveDefaultsAndExpectedKeys)
{
    General g;
    // With no general file the difficulty must stay at this 1.
    g.SetDifficulty(1);
    Preferences::LoadPreferences(&g, Targets(), SavedGamesFail);
    EXPECT_EQ(g_playerDroneLevel, 2);
    EXPECT_EQ(g_enemyDroneLevel, 1);
    EXPECT_EQ(g_musicLevel, 5);
    EXPECT_EQ(g.GetDifficulty(), 1);
    const char* names[8] = {"Left Arrow", "Right Arrow", "L Control", "Space", "X", "L Shift", "Up Arrow", "P"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(g_KeyBindings[i].name, names[i]);
    // The unbound code must not be 0, because 0 is a real control, one direction of the X axis.
    for (const JoystickBinding& b : g_JoystickBindings) {
        EXPECT_EQ(b.controlCode, kUnboundJoystickCode);
        EXPECT_NE(b.controlCode, 0);
        EXPECT_EQ(b.isButton, 0);
    }
}

TEST_F(PreferencesTest, BindingsAreReadEvenWhenSavedGamesFail)
{
    // One scan code per action follows the letters: 30 is A, 197 is Pause. The names are not in
    // the file but are derived from the codes.
    WriteBytes("zephyrix/key.pref.dat", {'K', 'E', 'Y', 'P', 30, 32, 57, 48, 49, 42, 17, 197});
    // A set high bit marks a button and the low bits are its index, so 0x85 is index 5, shown as
    // Button 6 because names count from one. Without that bit the code is an axis direction, and 3
    // matches none.
    WriteBytes("zephyrix/joy.pref.dat", {'J', 'O', 'Y', 'P', 0, 64, 0x80, 0x81, 0x82, 0x85, 0x41, 3});
    // The null General must not keep the bindings from being read.
    Preferences::LoadPreferences(nullptr, Targets(), SavedGamesFail);
    EXPECT_EQ(g_KeyBindings[0].scanCode, 30);
    EXPECT_STREQ(g_KeyBindings[0].name, "A");
    EXPECT_STREQ(g_KeyBindings[7].name, "Pause");
    EXPECT_STREQ(g_JoystickBindings[0].name, "Neg X Axis");
    EXPECT_STREQ(g_JoystickBindings[1].name, "X Axis");
    EXPECT_STREQ(g_JoystickBindings[2].name, "Button 1");
    EXPECT_EQ(g_JoystickBindings[5].isButton, 1);
    EXPECT_EQ(g_JoystickBindings[5].buttonIndex, 5);
    EXPECT_STREQ(g_JoystickBindings[5].name, "Button 6");
    EXPECT_STREQ(g_JoystickBindings[6].name, "Y Axis");
    EXPECT_STREQ(g_JoystickBindings[7].name, "Error");
}

// The bytes of one unusable key file, with a label for the failure message.
struct BadFileCase {
    const char* what;
    Bytes key;
};

class BadKeyFile : public PreferencesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadKeyFile, CountsAsMissing)
{
    WriteBytes("zephyrix/key.pref.dat", GetParam().key);
    // The load returns false but still fills in the default keys. Had the bytes been used, action
    // 2 would hold 3 instead of 29.
    EXPECT_FALSE(Preferences::LoadKeyPreferences());
    EXPECT_EQ(g_KeyBindings[2].scanCode, 29) << GetParam().what; // the default fire key
}

// A valid key file is 4 + 8 = 12 bytes, so 11 and 13 are tried on either side. The last two cases
// have the right length and can be refused only by their letters; one differs in the fourth letter
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadKeyFile,
    ::testing::Values(BadFileCase{"empty", {}}, BadFileCase{"magic only", {'K', 'E', 'Y', 'P'}},
                      BadFileCase{"one byte short", {'K', 'E', 'Y', 'P', 1, 2, 3, 4, 5, 6, 7}},
                      BadFileCase{"one byte long", {'K', 'E', 'Y', 'P', 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      BadFileCase{"fourth magic letter", {'K', 'E', 'Y', 'Q', 1, 2, 3, 4, 5, 6, 7, 8}},
                      BadFileCase{"other file", {'J', 'O', 'Y', 'P', 1, 2, 3, 4, 5, 6, 7, 8}}));

TEST_F(PreferencesTest, ShortOrForeignGamePadFileChangesNothing)
{
    // The first file is too short, the second has the right length but a key file's letters. Their
    // zero bytes would show up as code 0 if they were loaded.
    for (const Bytes& bytes : {Bytes{'J', 'O', 'Y', 'P', 0, 0, 0}, Bytes{'K', 'E', 'Y', 'P', 0, 0, 0, 0, 0, 0, 0, 0}}) {
        WriteBytes("zephyrix/joy.pref.dat", bytes);
        EXPECT_FALSE(Preferences::LoadJoystickPreferences());
        EXPECT_EQ(g_JoystickBindings[0].controlCode, kUnboundJoystickCode);
    }
}

TEST_F(PreferencesTest, VolumeLevelsAboveTenPlayAtTen)
{
    // The third and fourth levels are those of the two drones and the fifth is the music, whose
    // 200 must arrive as 10.
    WriteBytes("zephyrix/vol.pref.dat", {'V', 'O', 'L', 'P', 3, 3, 7, 8, 200});
    VolumeLevels levels;
    ASSERT_TRUE(Preferences::LoadVolumePreferences(levels));
    Preferences::ApplyVolumeLevels(levels, Targets());
    EXPECT_EQ(g_musicLevel, 10);
    EXPECT_EQ(g_playerDroneLevel, 7);
    EXPECT_EQ(g_enemyDroneLevel, 8);
}

TEST_F(PreferencesTest, ShortVolumeFileGivesDefaults)
{
    // One byte short of the nine needed. The levels must be the defaults, not the 9s that are
    // there.
    WriteBytes("zephyrix/vol.pref.dat", {'V', 'O', 'L', 'P', 9, 9, 9, 9});
    VolumeLevels levels;
    EXPECT_FALSE(Preferences::LoadVolumePreferences(levels));
    EXPECT_EQ(levels.effects, 4);
    EXPECT_EQ(levels.music, 5);
}

TEST_F(PreferencesTest, GeneralSettingsOutOfRangeFallBack)
{
    General g;
    g.SetDifficulty(3);
    // A value out of range does not make the file invalid: the load succeeds and each setting is
    // corrected by itself. Difficulty 7 becomes 0, not the nearest valid 4, while strafing mode 2
    // becomes 1.
    WriteBytes("zephyrix/gen.pref.dat", {'G', 'E', 'N', 'P', 7, 2, 4});
    ASSERT_TRUE(Preferences::LoadGeneralPreferences(g));
    EXPECT_EQ(g.GetDifficulty(), 0);
    EXPECT_EQ(g.GetStrafingMode(), 1);
    EXPECT_EQ(g.GetDetailLevel(), 0);

    // A refused file leaves the General alone, so the 3 stays and the file's 2 does not appear.
    g.SetDifficulty(3);
    WriteBytes("zephyrix/gen.pref.dat", {'G', 'E', 'N', 'X', 2, 0, 3});
    EXPECT_FALSE(Preferences::LoadGeneralPreferences(g));
    EXPECT_EQ(g.GetDifficulty(), 3);
    WriteBytes("zephyrix/gen.pref.dat", {'G', 'E', 'N', 'P', 2, 0});
    EXPECT_FALSE(Preferences::LoadGeneralPreferences(g));
    EXPECT_EQ(g.GetDifficulty(), 3);
}

TEST_F(PreferencesTest, WritersRoundTripWithExactLengths)
{
    // The levels are written in the order of the struct, effects first and music last.
    VolumeLevels v{1, 2, 3, 4, 10};
    ASSERT_TRUE(Preferences::SaveVolumePreferences(v)); // creates the folder
    EXPECT_EQ(ReadBytes("zephyrix/vol.pref.dat"), (Bytes{'V', 'O', 'L', 'P', 1, 2, 3, 4, 10}));
    VolumeLevels back;
    ASSERT_TRUE(Preferences::LoadVolumePreferences(back));
    EXPECT_EQ(back.music, 10);
    EXPECT_EQ(back.effects, 1);

    ASSERT_TRUE(Preferences::SaveGeneralPreferences(4, true, 2));
    EXPECT_EQ(ReadBytes("zephyrix/gen.pref.dat").size(), 7u);
    General g;
    ASSERT_TRUE(Preferences::LoadGeneralPreferences(g));
    EXPECT_EQ(g.GetDifficulty(), 4);
    EXPECT_EQ(g.GetStrafingMode(), 1);
    EXPECT_EQ(g.GetDetailLevel(), 2);

    // The save takes a local array and the load fills the global one, so the name checked below
    // must have come through the file.
    KeyBinding keys[kBindingActionCount] = {};
    Preferences::SetDefaultKeyBindings(keys);
    keys[4].scanCode = 75;
    ASSERT_TRUE(Preferences::SaveKeyPreferences(keys));
    EXPECT_EQ(ReadBytes("zephyrix/key.pref.dat").size(), 12u);
    ASSERT_TRUE(Preferences::LoadKeyPreferences());
    EXPECT_STREQ(g_KeyBindings[4].name, "Num Pad 4");

    // The remaining entries are zero, which is saved as a real control and not as unbound.
    JoystickBinding pad[kBindingActionCount] = {};
    pad[0].controlCode = 0x85;
    ASSERT_TRUE(Preferences::SaveJoystickPreferences(pad));
    ASSERT_TRUE(Preferences::LoadJoystickPreferences());
    EXPECT_STREQ(g_JoystickBindings[0].name, "Button 6");
    EXPECT_EQ(g_JoystickBindings[1].controlCode, 0); // the file's 0 is the left stick
    EXPECT_EQ(g_boxes, 0);
}

TEST_F(PreferencesTest, FailedWriteKeepsTheOldFileAndIsReported)
{
    // Creates the folder and the old file that the failed write must leave untouched.
    ASSERT_TRUE(Preferences::SaveVolumePreferences(VolumeLevels{1, 1, 1, 1, 1}));
    Bytes before = ReadBytes("zephyrix/vol.pref.dat");
    // A folder where the temporary file would go makes the write fail even for root.
    std::filesystem::create_directory("zephyrix/vol.pref.dat.tmp");
    EXPECT_FALSE(Preferences::SaveVolumePreferences(VolumeLevels{9, 9, 9, 9, 9}));
    EXPECT_EQ(ReadBytes("zephyrix/vol.pref.dat"), before);
    // Exactly one box: the successful save shows none and the failed one reports once.
    EXPECT_EQ(g_boxes, 1);
}

TEST(KeyNames, UnnamedCodes)
{
    // Large enough for the longest name expected here, with its closing zero.
    char name[16];
    for (int code : {0, 56, 59, 60, 68, 84, 180, 255}) {
        Preferences::GetKeyName(name, static_cast<std::uint8_t>(code));
        EXPECT_STREQ(name, "Unknown Key") << code;
    }
    Preferences::GetKeyName(name, 208);
    EXPECT_STREQ(name, "Down Arrow");
    JoystickBinding b{};
    // The high bit is clear in all of these, so they are read as axis codes, and none of them
    // names an axis.
    for (int code : {0x43, 3, 99, 0x3F}) {
        b.controlCode = static_cast<std::uint8_t>(code);
        Preferences::GetJoystickControlName(b);
        EXPECT_STREQ(b.name, "Error") << code;
    }
    // The highest button: the low seven bits give index 127, and names count from one.
    b.controlCode = 0xFF;
    Preferences::GetJoystickControlName(b);
    EXPECT_STREQ(b.name, "Button 128");
}
