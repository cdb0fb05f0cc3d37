/*
 * Moves the player's settings between four small files and the running game: volumes, general
 * options, key bindings and joystick bindings. Each file is a four-byte magic followed by one byte
 * per setting, so the save and load methods of a pair must agree on the byte order.
 * LoadPreferences drives the start-up path, and a file that can't be used never stops the ones
 * after it. Only codes are stored for bindings; the names shown for them are rebuilt after
 * loading.
 */
#include "game/Preferences.h"

#include "game/General.h"
#include "game/InputBindings.h"
#include "media/Music.h"
#include "media/PlayerDrone.h"
#include "media/SoundEffects.h"
#include "platform/AtomicFile.h"
#include "platform/DataPath.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The whole file when it has exactly the expected length and magic.
bool ReadExact(const char* relative, const char magic[4], std::size_t size, std::vector<std::uint8_t>& bytes)
{
    std::string path = DataPath::Resolve(relative);
    // The limit is one above the expected length, so a longer file can't pass for one of the right
    // size.
    if (!AtomicFile::ReadAll(path, bytes, size + 1))
        return false;
    if (bytes.size() != size)
        return false;
    // The length test has to come first, since an empty or short file would not hold the four
    // bytes compared here. On false, bytes may still have been filled, so callers use it only on
    // true.
    return std::memcmp(bytes.data(), magic, 4) == 0;
}

// A failed write is both logged and reported to the player here, so the save methods just pass the
// result on.
bool WriteFile(const char* relative, const std::vector<std::uint8_t>& bytes)
{
    std::string path = DataPath::ResolveForWrite(relative);
    if (AtomicFile::Write(path, bytes))
        return true;
    ZX_LOGF("Could not write the preference file %s.", relative);
    std::string text = std::string("The settings could not be saved to ") + relative + ".";
    ReportError(ErrorBoxWarning, text.c_str());
    return false;
}

std::uint8_t ClampLevel(std::uint8_t level)
{
    return level > 10 ? 10 : level;
}

void SetName(char (&name)[16], const char* text)
{
    // Zeroes the whole field first, leaving nothing of a longer earlier name behind the new one;
    // the print then cuts the text at 15 characters and ends it.
    std::memset(name, 0, sizeof name);
    std::snprintf(name, sizeof name, "%s", text);
}

} // namespace

void Preferences::LoadPreferences(General* general, const VolumeTargets& targets,
                                  const std::function<bool()>& initializeSavedGames)
{
    ZX_TRACE("LoadPreferences");
    VolumeLevels levels;
    // The result can be ignored: on failure levels holds the defaults of VolumeLevels, so the
    // targets are set either way.
    LoadVolumePreferences(levels);
    ApplyVolumeLevels(levels, targets);
    if (general)
        LoadGeneralPreferences(*general);
    if (initializeSavedGames && !initializeSavedGames())
        ZX_LOG("Saved games system could not be initialized.");
    // The bindings do not depend on the saved games: a first run without a
    // "save.dat" still gets its controls.
    LoadKeyPreferences();
    LoadJoystickPreferences();
}

bool Preferences::LoadVolumePreferences(VolumeLevels& levels)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadExact(kVolumeFile, "VOLP", kVolumeFileSize, bytes)) {
        levels = VolumeLevels{};
        ZX_LOG("No volume preferences could be found to load.");
        return false;
    }
    // Kept as read, without a range check. ApplyVolumeLevels limits the values on their way out: a
    // stored 14 stays 14 in levels but reaches the targets as 10.
    levels.effects = bytes[4];
    levels.speech = bytes[5];
    levels.playerDrone = bytes[6];
    levels.enemyDrones = bytes[7];
    levels.music = bytes[8];
    ZX_LOG("Successfully loaded volume preferences.");
    return true;
}

// Every target is optional and tested on its own. The player drone and the music each have two
// receivers, an object and a callback, which get the same clamped level.
void Preferences::ApplyVolumeLevels(const VolumeLevels& levels, const VolumeTargets& targets)
{
    if (targets.mainSounds)
        targets.mainSounds->SetVolumeLevel(targets.mainList, ClampLevel(levels.effects));
    if (targets.speechSounds)
        targets.speechSounds->SetVolumeLevel(targets.speechList, ClampLevel(levels.speech));
    if (targets.playerDrone)
        targets.playerDrone->SetVolumeLevel(ClampLevel(levels.playerDrone));
    if (targets.setPlayerDroneLevel)
        targets.setPlayerDroneLevel(ClampLevel(levels.playerDrone));
    if (targets.setEnemyDroneLevel)
        targets.setEnemyDroneLevel(ClampLevel(levels.enemyDrones));
    if (targets.music)
        targets.music->SetVolumeSetting(ClampLevel(levels.music));
    if (targets.setMusicLevel)
        targets.setMusicLevel(ClampLevel(levels.music));
}

// Does its own reading instead of calling ReadExact, because a missing or wrongly sized file is
// logged while a wrong magic is not. On false, general is left untouched.
bool Preferences::LoadGeneralPreferences(General& general)
{
    std::vector<std::uint8_t> bytes;
    std::string path = DataPath::Resolve(kGeneralFile);
    if (!AtomicFile::ReadAll(path, bytes, kGeneralFileSize + 1) || bytes.size() != kGeneralFileSize) {
        ZX_LOG("No general preferences could be found to load.");
        return false;
    }
    if (std::memcmp(bytes.data(), "GENP", 4) != 0)
        return false; // a foreign file: nothing applied, nothing traced
    ZX_LOG("Successfully loaded general preferences.");
    // An out-of-range value falls back to 0, not to the nearest limit as volumes do: a stored
    // difficulty of 7 becomes 0, not 4. The detail level follows the same rule with 3 as its top.
    general.SetDifficulty(bytes[4] <= 4 ? bytes[4] : 0);
    general.SetKeyToggles(bytes[5] == 0 ? 0 : 1);
    general.SetDetailLevel(bytes[6] <= 3 ? bytes[6] : 0);
    return true;
}

bool Preferences::LoadKeyPreferences()
{
    std::vector<std::uint8_t> bytes;
    if (!ReadExact(kKeyFile, "KEYP", kBindingFileSize, bytes)) {
        SetDefaultKeyBindings(g_KeyBindings);
        return false;
    }
    for (int i = 0; i < kBindingActionCount; ++i) {
        // Action i sits at byte 4 + i, behind the magic. The scan code is taken as it is; one
        // without an entry in the name table is kept and shown as "Unknown Key".
        g_KeyBindings[i].scanCode = bytes[4 + i];
        GetKeyName(g_KeyBindings[i].name, g_KeyBindings[i].scanCode);
    }
    return true;
}

// Unlike the key loader, this puts in no defaults: on false, g_JoystickBindings stays as it was.
bool Preferences::LoadJoystickPreferences()
{
    std::vector<std::uint8_t> bytes;
    if (!ReadExact(kJoystickFile, "JOYP", kBindingFileSize, bytes))
        return false;
    for (int i = 0; i < kBindingActionCount; ++i) {
        g_JoystickBindings[i].controlCode = bytes[4 + i];
        GetJoystickControlName(g_JoystickBindings[i]);
    }
    return true;
}

void Preferences::SetDefaultKeyBindings(KeyBinding (&bindings)[kBindingActionCount])
{
    // Arrows turn, Up is the afterburner; Left Ctrl fires, Space drops a bomb,
    // X launches a missile, Left Shift strafes and P pauses.
    static constexpr std::uint8_t kDefaults[kBindingActionCount] = {203, 205, 29, 57, 45, 42, 200, 25};
    // The position in kDefaults is the action's index: action 0 gets 203, "Left Arrow", and action
    // 6 gets 200, "Up Arrow". Actions added without a default would get code 0 and the name
    // "Unknown Key".
    for (int i = 0; i < kBindingActionCount; ++i) {
        bindings[i].scanCode = kDefaults[i];
        GetKeyName(bindings[i].name, kDefaults[i]);
    }
}

void Preferences::SetUnboundJoystickBindings(JoystickBinding (&bindings)[kBindingActionCount])
{
    for (JoystickBinding& b : bindings) {
        // Sets the fields directly; GetJoystickControlName would derive the button flag and a name
        // from the code.
        b.isButton = 0;
        b.controlCode = kUnboundJoystickCode;
        b.buttonIndex = 0;
        std::memset(b.name, 0, sizeof b.name);
    }
}

bool Preferences::SaveVolumePreferences(const VolumeLevels& levels)
{
    // The order must match the offsets 4 to 8 read by LoadVolumePreferences.
    std::vector<std::uint8_t> bytes = {'V', 'O', 'L', 'P', levels.effects, levels.speech, levels.playerDrone,
                                       levels.enemyDrones, levels.music};
    return WriteFile(kVolumeFile, bytes);
}

bool Preferences::SaveGeneralPreferences(int difficulty, bool keyToggles, int detailLevel)
{
    // The casts keep the low byte only: a difficulty of -1 is stored as 255, which the loader
    // turns into 0.
    std::vector<std::uint8_t> bytes = {'G', 'E', 'N', 'P', static_cast<std::uint8_t>(difficulty),
                                       static_cast<std::uint8_t>(keyToggles ? 1 : 0),
                                       static_cast<std::uint8_t>(detailLevel)};
    return WriteFile(kGeneralFile, bytes);
}

bool Preferences::SaveKeyPreferences(const KeyBinding (&bindings)[kBindingActionCount])
{
    std::vector<std::uint8_t> bytes = {'K', 'E', 'Y', 'P'};
    for (const KeyBinding& b : bindings)
        bytes.push_back(b.scanCode);
    return WriteFile(kKeyFile, bytes);
}

bool Preferences::SaveJoystickPreferences(const JoystickBinding (&bindings)[kBindingActionCount])
{
    std::vector<std::uint8_t> bytes = {'J', 'O', 'Y', 'P'};
    // The button flag and index need no bytes of their own, as GetJoystickControlName recovers
    // both from the control code.
    for (const JoystickBinding& b : bindings)
        bytes.push_back(b.controlCode);
    return WriteFile(kJoystickFile, bytes);
}

void Preferences::GetKeyName(char (&name)[16], std::uint8_t scanCode)
{
    struct KeyName {
        std::uint8_t code;
        const char* name;
    };
    // Codes above 127 are a base code plus 128: Up Arrow is 200 = 72 + 128, and 72 alone is Num
    // Pad 8. Gaps such as 56 and 58 to 70 end in the fallback name.
    static constexpr KeyName kNames[] = {
        {1, "Escape"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"}, {9, "8"},
        {10, "9"}, {11, "0"}, {12, "Minus"}, {13, "Equals"}, {14, "Backspace"}, {15, "Tab"}, {16, "Q"},
        {17, "W"}, {18, "E"}, {19, "R"}, {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"},
        {26, "L Bracket"}, {27, "R Bracket"}, {28, "Return"}, {29, "L Control"}, {30, "A"}, {31, "S"},
        {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"}, {36, "J"}, {37, "K"}, {38, "L"}, {39, "Semicolon"},
        {40, "Apostrophe"}, {41, "Grave"}, {42, "L Shift"}, {43, "Backslash"}, {44, "Z"}, {45, "X"},
        {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"}, {51, "Comma"}, {52, "Period"}, {53, "Slash"},
        {54, "R Shift"}, {55, "Multiply"}, {57, "Space"}, {71, "Num Pad 7"}, {72, "Num Pad 8"},
        {73, "Num Pad 9"}, {74, "Num Pad Minus"}, {75, "Num Pad 4"}, {76, "Num Pad 5"}, {77, "Num Pad 6"},
        {78, "Num Pad Add"}, {79, "Num Pad 1"}, {80, "Num Pad 2"}, {81, "Num Pad 3"}, {82, "Num Pad 0"},
        {83, "Decimal"}, {181, "Num Divide"}, {197, "Pause"}, {200, "Up Arrow"}, {203, "Left Arrow"},
        {205, "Right Arrow"}, {208, "Down Arrow"},
    };
    for (const KeyName& k : kNames) {
        if (k.code == scanCode) {
            SetName(name, k.name);
            return;
        }
    }
    SetName(name, "Unknown Key");
}

// Expects controlCode to be set and derives the remaining fields from it, so it has to run after
// every change of the code.
void Preferences::GetJoystickControlName(JoystickBinding& binding)
{
    std::uint8_t code = binding.controlCode;
    // The top bit marks a button and the low seven bits give its index from 0, while the name
    // counts from 1: 0x83 is index 3, "Button 4".
    if (code & 0x80) {
        binding.isButton = 1;
        binding.buttonIndex = code & 0x7F;
        std::memset(binding.name, 0, sizeof binding.name);
        std::snprintf(binding.name, sizeof binding.name, "Button %d", binding.buttonIndex + 1);
        return;
    }
    binding.isButton = 0;
    const char* text = "Error";
    // An axis code is 0, 1 or 2 for X, Y or Z, plus 32 for rotation and 64 for the positive
    // direction: 97 = 64 + 32 + 1 is "Rot Y Axis". Other codes, such as 3, are named "Error".
    // buttonIndex keeps its old value on this path.
    switch (code) {
    case 0: text = "Neg X Axis"; break;
    case 1: text = "Neg Y Axis"; break;
    case 2: text = "Neg Z Axis"; break;
    case 32: text = "Rot Neg X Axis"; break;
    case 33: text = "Rot Neg Y Axis"; break;
    case 34: text = "Rot Neg Z Axis"; break;
    case 64: text = "X Axis"; break;
    case 65: text = "Y Axis"; break;
    case 66: text = "Z Axis"; break;
    case 96: text = "Rot X Axis"; break;
    case 97: text = "Rot Y Axis"; break;
    case 98: text = "Rot Z Axis"; break;
    default: break;
    }
    SetName(binding.name, text);
}
