#pragma once
// The four preference files of the "zephyrix" folder: volumes, general
// settings, keyboard and game-pad bindings. Each is a four-character magic and
// one byte per value, with a fixed length; a file that is missing, of another
// length or with a foreign magic counts as missing. Writes go through
// AtomicFile, so a failed write never damages the file already there.
#include "game/InputBindings.h"

#include <cstdint>
#include <functional>

class General;
class Music;
class PlayerDrone;
class SoundEffects;

struct VolumeLevels {
    std::uint8_t effects = 4;     // main sound effects
    std::uint8_t speech = 5;
    std::uint8_t playerDrone = 2;
    std::uint8_t enemyDrones = 1;
    std::uint8_t music = 5;
};

// The sound players that receive the volume levels; null members are skipped.
struct VolumeTargets {
    SoundEffects* mainSounds = nullptr;
    std::int16_t mainList = 0;
    SoundEffects* speechSounds = nullptr;
    std::int16_t speechList = 0;
    PlayerDrone* playerDrone = nullptr;
    Music* music = nullptr;
    // The enemy engine drones share one level (AircraftDrone::SetVolumeLevel);
    // the hooks below also serve tests and players without an object here.
    std::function<void(int level)> setEnemyDroneLevel;
    void (*setPlayerDroneLevel)(int level) = nullptr;
    void (*setMusicLevel)(int level) = nullptr;
};

class Preferences {
public:
    static constexpr const char* kVolumeFile = "zephyrix/vol.pref.dat";
    static constexpr const char* kGeneralFile = "zephyrix/gen.pref.dat";
    static constexpr const char* kKeyFile = "zephyrix/key.pref.dat";
    static constexpr const char* kJoystickFile = "zephyrix/joy.pref.dat";
    static constexpr int kVolumeFileSize = 9;
    static constexpr int kGeneralFileSize = 7;
    static constexpr int kBindingFileSize = 12;

    // Start-up: volumes (applied to targets), general settings (into general),
    // the saved games (initializeSavedGames, may be null), then the key and
    // game-pad bindings, which are read whatever the saved games gave.
    static void LoadPreferences(General* general, const VolumeTargets& targets,
                                const std::function<bool()>& initializeSavedGames);

    // Reads the volume file; false (and the defaults 4, 5, 2, 1, 5) when missing.
    static bool LoadVolumePreferences(VolumeLevels& levels);
    static void ApplyVolumeLevels(const VolumeLevels& levels, const VolumeTargets& targets);
    // Reads the general file into general; false and nothing changed when missing.
    static bool LoadGeneralPreferences(General& general);
    // Read into g_KeyBindings / g_JoystickBindings. When the key file is
    // missing the default keys are bound; when the game-pad file is missing
    // the game-pad bindings are left as they are.
    static bool LoadKeyPreferences();
    static bool LoadJoystickPreferences();

    static void SetDefaultKeyBindings(KeyBinding (&bindings)[kBindingActionCount]);
    static void SetUnboundJoystickBindings(JoystickBinding (&bindings)[kBindingActionCount]);

    // The writers the settings screens call; false (logged and reported) when
    // the file could not be written.
    static bool SaveVolumePreferences(const VolumeLevels& levels);
    static bool SaveGeneralPreferences(int difficulty, bool keyToggles, int detailLevel);
    static bool SaveKeyPreferences(const KeyBinding (&bindings)[kBindingActionCount]);
    static bool SaveJoystickPreferences(const JoystickBinding (&bindings)[kBindingActionCount]);

    // Names shown by the settings screens.
    static void GetKeyName(char (&name)[16], std::uint8_t scanCode);
    static void GetJoystickControlName(JoystickBinding& binding);
};
