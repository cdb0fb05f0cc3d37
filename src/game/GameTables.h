#pragma once
// The game's constant tables, shared by every part of the program: the level
// table with its aircraft, difficulty names, the gun layouts of the 30 power
// levels, formation shapes, hit circles, installation layouts, debris kinds,
// music folders, speech category sizes, text colours and a few layout tables.
// Nothing writes them. The level and difficulty tuning tables are in
// engine/ParameterTables.h (included here).
#include "game/ParameterTables.h"
#include "media/MusicCategories.h"
#include "media/TextColours.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kLevelCount = 30;
constexpr int kDifficultyCount = 5;

// ---- aircraft ----

struct AircraftRecord {
    const char* maker;
    const char* model;
    std::int32_t aircraftClass; // 0..5, descriptive only
    std::int32_t weapon;        // 0 guns, 1 missiles, 2 helicopter
    std::int32_t debris;        // 0..35: which debris images the wreck throws
};

struct LevelRecord {
    const char* place;
    std::int32_t year;
    AircraftRecord aircraft[5]; // enemy aircraft kinds 0..4 (0/1 and 2/3 are the same aircraft)
};

extern const std::array<const char*, kDifficultyCount> DifficultyNames;
extern const std::array<LevelRecord, kLevelCount> LevelTable;
extern const std::array<AircraftRecord, 4> PlayerShipTypes;
extern const std::array<AircraftRecord, 4> HelicopterTypes;
extern const std::array<AircraftRecord, 11> BossTypes;
extern const std::array<std::int32_t, kLevelCount> BossTypeByLevel;
extern const std::array<const char*, 4> BlimpNames; // kind 0 and 1 model names, then "fat", "slim"

// ---- music, speech and text ----

extern const std::array<std::int16_t, 22> SpeechCategorySizes; // 180 clips in all


// ---- player guns ----

constexpr std::int32_t kNoGun = 7; // "none" for a gun kind or a mount's drone kind

struct GunMount {
    std::int32_t droneKind; // kNoGun: no mount
    double x;               // units to the right of the aircraft
    double y;               // units ahead of the aircraft
    std::int32_t forwardGun;
    std::int32_t rearGun;
};

struct GunTableRow {
    std::int32_t noseGun; // sits at (0, 14); kNoGun: none
    GunMount mounts[6];
};
extern const std::array<GunTableRow, kLevelCount> GunTable; // one row per power level 0..29

// ---- formations ----

constexpr int kFormationPatternCount = 202;
constexpr std::int16_t kNoSlot = -99;

struct FormationSlot {
    std::int16_t gx, gy; // -2..2; gx across the course, gy along it; kNoSlot beyond the count
};
struct FormationPattern {
    std::int16_t count; // 1..9
    FormationSlot slots[9];
};
extern const std::array<FormationPattern, kFormationPatternCount> FormationPatterns;
extern const std::array<double, 5> FormationHitRadiusSquared;

// ---- hit circles ----

struct HitCircle {
    double x, y; // offset from the object's centre in its own frame
    double r, r2; // radius and its stored square (the tests use r2 as stored)
};

struct HitCircleList {
    int count;
    const HitCircle* circles;
};
extern const std::array<HitCircleList, 11> BossHitCircles;
extern const std::array<HitCircle, 13> TimeSifterHitCircles;

struct BoatHitCircle {
    double offset, r, r2;
};
extern const std::array<BoatHitCircle, 8> BoatHitCircles;

// ---- installations ----

constexpr int kInstallationSites = 30;
using InstallationLayout = std::array<std::array<std::int32_t, kInstallationSites>, kLevelCount>;
extern const InstallationLayout LandInstallationTypes; // [level][site]: kind 0..3, -1 none
extern const InstallationLayout SeaInstallationTypes;

// ---- debris kinds ----

extern const std::array<std::int16_t, 4> LandInstallationDebrisKinds;
extern const std::array<std::int16_t, 4> SeaInstallationDebrisKinds;
extern const std::array<std::int16_t, 2> BlimpDebrisKinds;
extern const std::array<std::int16_t, 4> BoatDebrisKinds;
extern const std::array<std::int16_t, 16> GoodyDebrisKindsFirst;
extern const std::array<std::int16_t, 16> GoodyDebrisKindsSecond;

// ---- screen layout ----

struct PanelRect {
    double x0, y0, x1, y1;
};
extern const std::array<PanelRect, 6> PanelRects; // shields, fuel, time, score, lives, level

// The menus' moving background.
constexpr double kMenuBackgroundFarDepth = 20.0;
constexpr double kMenuBackgroundFadeDepth = 15.0;
constexpr double kMenuBackgroundNearDepth = 1.0;
constexpr double kMenuBackgroundApproachSpeed = 10.0;
constexpr double kMenuBackgroundScale = 400.0;
// With a = scale, b = near, c = far: a*b/(b-c) and -a*b*c/(b-c).
constexpr double kMenuBackgroundDepthA =
    kMenuBackgroundScale * kMenuBackgroundNearDepth / (kMenuBackgroundNearDepth - kMenuBackgroundFarDepth);
constexpr double kMenuBackgroundDepthB = -kMenuBackgroundScale * kMenuBackgroundNearDepth *
                                         kMenuBackgroundFarDepth /
                                         (kMenuBackgroundNearDepth - kMenuBackgroundFarDepth);

// ---- checksums and bits ----

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : (c >> 1);
        t[n] = c;
    }
    return t;
}
inline constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

// The standard CRC-32 with the table above (initial all ones, final complement).
constexpr std::uint32_t TableCrc32(const unsigned char* data, std::size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = CrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline constexpr std::array<std::uint8_t, 8> BitMasks = {0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};

// ---- scores ----

extern const std::array<std::array<const char*, 10>, kDifficultyCount> DefaultPilotNames;
inline constexpr std::array<std::int32_t, 20> ExtraLifeThresholds = {
    50000,  100000, 150000, 200000, 250000, 300000,  360000,  420000,  480000,  560000,
    640000, 720000, 810000, 900000, 1000000, 1150000, 1300000, 1500000, 1750000, 2000000};
