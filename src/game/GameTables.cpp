/*
 * Holds the game's constant data, from levels, aircraft and guns to hit circles, installation
 * sites, debris kinds and default pilot names. Small constexpr helpers expand short rows into full
 * records and compute weapons, debris kinds and squared radii. Rows carry no key: a row's position
 * is its index. A level number picks a row of LevelTable, BossTypeByLevel and the installation
 * layouts, and the boss type found there picks a row of BossTypes and BossHitCircles. Slots
 * without content hold kNoGun, kNoSlot or -1.
 */
#include "game/GameTables.h"

// The position is the difficulty number, from 0 for Trivial to 4 for Diabolical. DefaultPilotNames
// is sized by the same kDifficultyCount and follows the same order, so its last row, which starts
// with The Baron, belongs to Diabolical. A name inserted here needs a row of ten pilots at the
// same position there and a higher count. With a name too few the array still compiles and ends in
// a null pointer; one too many is a compile error.
const std::array<const char*, kDifficultyCount> DifficultyNames = {
    "Trivial", "Easy", "Medium", "Challenging", "Diabolical"};

// ---- the level table ----
// Each level is a sea of aviation history: the enemy aircraft of its year.
// Kinds 0 and 1, and kinds 2 and 3, fly the same aircraft; kind 4 is the
// level's heavy type. Weapons: guns up to level 12, missiles after, except
// where the aircraft of the year carried none. Debris kinds step by eight
// from a per-level base.
namespace {
// The debris kind of an enemy aircraft from its level and kind, both counted from 0. The level
// gives a base between 0 and 32, each kind lies eight further on, and the sum wraps at 36, so the
// result is in 0..35. The five kinds of one level get five different values, because none of the
// steps 8, 16, 24 and 32 is a multiple of 36.
constexpr std::int32_t Debris(int level, int kind)
{
    // The multiplication has to come before the integer division: level * 32 / 29 spreads levels
    // 0..29 over 0..32, while 32 / 29 alone would be 1. Level 12 gives 384 / 29 = 13, so its kinds
    // get 13, 21 and 29, then 37 - 36 = 1 and 45 - 36 = 9. Three bases are skipped on the way, 10,
    // 21 and 31; level 9 has base 9 and level 10 has base 11.
    return (level * 32 / 29 + 8 * kind) % 36;
}
// Gives 0 for guns and 1 for missiles. The tests go from broad to narrow, first the level, then
// the fighters, then single heavy types, and each one relies on the returns above it. The level
// counts from 0 as in LevelTable, while the note above counts from one. The value 2 found in
// HelicopterTypes never comes from here.
constexpr std::int32_t Weapon(int level, int kind)
{
    // Index 11 is the twelfth level, 1945, the last one where all five kinds carry guns. Index 12,
    // 1950, is the first with missiles. Written with < the test would let the 1945 level through,
    // and all five of its kinds would come out with missiles.
    if (level <= 11)
        return 0;
    // From index 12 on the fighters have missiles, with one exception: at level 25 kinds 2 and 3,
    // the King Air, stay at 0, while kinds 0 and 1 of the same level, the F-117, get 1. Since this
    // returns for each kind below 4, the switch that follows is about the heavy type alone.
    if (kind < 4)
        return (level == 25 && kind >= 2) ? 0 : 1;
    // Reached only by kind 4 of levels 12 and up. There is no rule by year here, as heavy types
    // with and without missiles alternate, so the levels are listed one by one.
    switch (level) {
    // The heavy types that keep guns are, in the order of the cases, the Tu-4, B-47, C-130, A-10,
    // Atlantic and E-3. The numbers are row positions in LevelTable. When a level is moved or
    // inserted there, these cases have to move with it, or a different aircraft ends up with guns.
    case 12: case 14: case 20: case 22: case 23: case 26: return 0;
    // Covers the twelve other levels from 13 to 29. Level 25 is one of them: its P-3 Orion has
    // missiles although kinds 2 and 3 of that level do not. A level added at the end would also
    // land here and give its heavy type missiles unless it gets a case of its own.
    default: return 1;
    }
}
// The class of kinds 0 to 3. Kind 4 does not pass through here, because ZX_LEVEL takes its class
// as the argument class4. The exception is the same as in Weapon, kinds 2 and 3 of level 25, which
// get 3, the class also given to the SR-71 and the A-10. If that row of LevelTable moves, the 25
// has to change in both functions.
constexpr std::int32_t FighterClass(int level, int kind)
{
    return (level == 25 && kind >= 2) ? 3 : 0;
}
// Builds one LevelRecord with five aircraft out of three pairs of maker and model: the first pair
// fills kinds 0 and 1, the second kinds 2 and 3, the third kind 4. Two kinds of one pair agree in
// class and weapon and differ only in debris, which depends on the kind. L must be the row's own
// position in LevelTable. Nothing checks it, and a wrong number would compile and quietly give the
// row another level's weapons and debris.
#define ZX_LEVEL(L, place, year, maker0, model0, maker2, model2, maker4, model4, class4)              \
    LevelRecord                                                                                        \
    {                                                                                                  \
        place, year,                                                                                   \
        {                                                                                              \
            {maker0, model0, FighterClass(L, 0), Weapon(L, 0), Debris(L, 0)},                          \
            {maker0, model0, FighterClass(L, 1), Weapon(L, 1), Debris(L, 1)},                          \
            {maker2, model2, FighterClass(L, 2), Weapon(L, 2), Debris(L, 2)},                          \
            {maker2, model2, FighterClass(L, 3), Weapon(L, 3), Debris(L, 3)},                          \
            {maker4, model4, class4, Weapon(L, 4), Debris(L, 4)},                                      \
        }                                                                                              \
    }
} // namespace

// Thirty rows in order of year, with 1943 used twice, at 8 and 9. The last argument is the class
// of the heavy type. Row 12 traced through the helpers: the MiG-15 kinds get class 0, weapon 1 and
// debris 13 and 21, the F-86 kinds class 0, weapon 1 and debris 29 and 1, and the Tu-4 class 1,
// weapon 0 and debris 9. A new level also needs an entry in BossTypeByLevel, a row in both
// installation layouts and a look at the Weapon rules.
const std::array<LevelRecord, kLevelCount> LevelTable = {
    ZX_LEVEL(0, "The Baltic Sea, Northern Europe", 1909, "Bleriot", "XI", "Wright", "Model A", "Farman", "III", 1),
    ZX_LEVEL(1, "The Frisian Islands, Germany", 1916, "Fokker", "E.III Eindecker", "Albatros", "D.II", "Gotha", "G.IV", 1),
    ZX_LEVEL(2, "The English Channel, France", 1917, "Sopwith", "Camel", "SPAD", "S.XIII", "Handley Page", "O/400", 1),
    ZX_LEVEL(3, "The Celtic Sea, Great Britain", 1918, "Fokker", "Dr.I Triplane", "Fokker", "D.VII", "Caproni", "Ca.3", 1),
    ZX_LEVEL(4, "The Tyrrhenian Sea, Italy", 1938, "Fiat", "CR.42 Falco", "Macchi", "C.200 Saetta", "Savoia-Marchetti", "SM.79", 1),
    ZX_LEVEL(5, "The Bay of Biscay, France", 1939, "Dewoitine", "D.520", "Morane-Saulnier", "MS.406", "Bloch", "MB.210", 1),
    ZX_LEVEL(6, "The North Sea, Great Britain", 1941, "Messerschmitt", "Bf 109E", "Supermarine", "Spitfire Mk V", "Heinkel", "He 111", 1),
    ZX_LEVEL(7, "The Sea of Japan, Japan", 1942, "Mitsubishi", "A6M Zero", "Nakajima", "Ki-43 Hayabusa", "Mitsubishi", "G4M", 1),
    ZX_LEVEL(8, "The Gulf of Maine, the United States", 1943, "Grumman", "F4F Wildcat", "Curtiss", "P-40 Warhawk", "Consolidated", "PBY Catalina", 2),
    ZX_LEVEL(9, "The Baltic Sea, Germany", 1943, "Focke-Wulf", "Fw 190A", "Messerschmitt", "Bf 110", "Junkers", "Ju 88", 1),
    ZX_LEVEL(10, "The Caspian Sea, Russia", 1944, "Yakovlev", "Yak-9", "Lavochkin", "La-5", "Petlyakov", "Pe-8", 1),
    ZX_LEVEL(11, "The Bering Sea, the United States", 1945, "North American", "P-51D Mustang", "Vought", "F4U Corsair", "Boeing", "B-29 Superfortress", 1),
    ZX_LEVEL(12, "The Gulf of Alaska, the United States", 1950, "Mikoyan-Gurevich", "MiG-15", "North American", "F-86 Sabre", "Tupolev", "Tu-4", 1),
    ZX_LEVEL(13, "Lake Superior, the United States", 1953, "Lockheed", "F-94 Starfire", "Republic", "F-84 Thunderjet", "Convair", "B-36 Peacemaker", 1),
    ZX_LEVEL(14, "The Gulf of California, the United States", 1954, "Grumman", "F9F Panther", "McDonnell", "F2H Banshee", "Boeing", "B-47 Stratojet", 1),
    ZX_LEVEL(15, "The Irish Sea, Great Britain", 1957, "Hawker", "Hunter", "Gloster", "Javelin", "Avro", "Vulcan", 1),
    ZX_LEVEL(16, "Lake Erie, the United States", 1958, "North American", "F-100 Super Sabre", "McDonnell", "F-101 Voodoo", "Boeing", "B-52 Stratofortress", 1),
    ZX_LEVEL(17, "The Gulf of Mexico, the United States", 1959, "Convair", "F-102 Delta Dagger", "Lockheed", "F-104 Starfighter", "Convair", "B-58 Hustler", 1),
    ZX_LEVEL(18, "Rogers Dry Lake, Edwards Air Force Base", 1964, "Convair", "F-106 Delta Dart", "Republic", "F-105 Thunderchief", "North American", "XB-70 Valkyrie", 5),
    ZX_LEVEL(19, "The Hawaiian Islands, the United States", 1972, "McDonnell Douglas", "F-4 Phantom II", "Vought", "F-8 Crusader", "Lockheed", "SR-71 Blackbird", 3),
    ZX_LEVEL(20, "Lake Michigan, the United States", 1978, "Grumman", "F-14 Tomcat", "McDonnell Douglas", "F-15 Eagle", "Lockheed", "C-130 Hercules", 2),
    ZX_LEVEL(21, "The Sea of Okhotsk, Soviet Union", 1981, "Mikoyan", "MiG-23", "Sukhoi", "Su-15", "Tupolev", "Tu-22M", 1),
    ZX_LEVEL(22, "Lake Huron, the United States", 1982, "General Dynamics", "F-16 Falcon", "Northrop", "F-5 Tiger II", "Fairchild", "A-10 Thunderbolt II", 3),
    ZX_LEVEL(23, "The Riviera, France", 1986, "Dassault", "Mirage 2000", "Dassault", "Super Etendard", "Breguet", "Atlantic", 2),
    ZX_LEVEL(24, "The Beaufort Sea, the United States", 1988, "McDonnell Douglas", "F/A-18 Hornet", "Mikoyan", "MiG-29", "Tupolev", "Tu-95", 1),
    ZX_LEVEL(25, "The Straits of Florida, the United States", 1989, "Lockheed", "F-117 Nighthawk", "Beechcraft", "King Air", "Lockheed", "P-3 Orion", 2),
    ZX_LEVEL(26, "The Mediterranean Sea, Europe", 1994, "Panavia", "Tornado", "Sukhoi", "Su-27", "Boeing", "E-3 Sentry", 2),
    ZX_LEVEL(27, "Rosamond Dry Lake, Edwards Air Force Base", 1998, "Lockheed Martin", "F-22 Raptor", "Boeing", "X-32", "Northrop Grumman", "B-2 Spirit", 5),
    ZX_LEVEL(28, "Lake Ontario, the United States", 1999, "Eurofighter", "Typhoon", "Dassault", "Rafale", "Tupolev", "Tu-160", 1),
    ZX_LEVEL(29, "The Gulf of St. Lawrence, the United States", 2010, "Lockheed Martin", "F-35 Lightning II", "Sukhoi", "T-50", "Boeing", "X-45", 1),
};
#undef ZX_LEVEL

// The five values have the order ZX_LEVEL uses: maker, model, class, weapon, debris kind. There is
// no level to compute the last two from, so they are written out. All four rows have class 0 and
// weapon 0, and only the model and the debris kind tell them apart. What the player's guns fire
// depends on the power level and stands in GunTable, not here.
const std::array<AircraftRecord, 4> PlayerShipTypes = {{
    {"Zephyrix", "Skelvane Mk I", 0, 0, 9},
    {"Zephyrix", "Skelvane Mk II", 0, 0, 26},
    {"Zephyrix", "Skelvane Jet", 0, 0, 27},
    {"Zephyrix", "Skelvane Strike", 0, 0, 7},
}};

// Class 4 and weapon 2 occur only in this table: the level rows use classes 0, 1, 2, 3 and 5 and
// weapons 0 and 1, and the player's and boss rows stay within those values too. Code that tells
// aircraft apart by class or weapon can therefore recognise a helicopter by either one. The debris
// kinds 6, 2, 4 and 18 are chosen row by row and follow no formula.
const std::array<AircraftRecord, 4> HelicopterTypes = {{
    {"Hughes", "AH-64 Apache", 4, 2, 6},
    {"Bell", "AH-1 Cobra", 4, 2, 2},
    {"Sikorsky", "CH-53 Sea Stallion", 4, 2, 4},
    {"Boeing", "CH-47 Chinook", 4, 2, 18},
}};

// The position is the boss type, 0 to 10, as it is stored in BossTypeByLevel, and BossHitCircles
// has to keep the same order, or a boss would be hit in another one's outline. The weapon column
// is 0 for types 0 to 6 and 1 for types 7 to 10. By the level assignment below, this means weapon
// 0 up to level 19 and weapon 1 from level 20 on. The debris kinds are written out and stay below
// 36, like the computed ones.
const std::array<AircraftRecord, 11> BossTypes = {{
    {"Zeppelin-Staaken", "R.VI", 1, 0, 24},
    {"Sikorsky", "Ilya Muromets", 1, 0, 34},
    {"Dornier", "Do X", 2, 0, 26},
    {"Blohm & Voss", "BV 238", 2, 0, 33},
    {"Boeing", "B-17 Flying Fortress", 1, 0, 11},
    {"Hughes", "H-4 Hercules", 2, 0, 21},
    {"Convair", "XC-99", 2, 0, 7},
    {"Tupolev", "Tu-114", 1, 1, 35},
    {"Lockheed", "C-5 Galaxy", 2, 1, 19},
    {"Antonov", "An-225 Mriya", 2, 1, 22},
    {"Baron", "Sky Fortress", 5, 1, 15},
}};

// Types rise with the level and each serves two or three levels in a row: types 4, 7 and 9 have
// two, the others three. Level 12, for example, gives type 4, the B-17 with the circles of kBoss4,
// and level 14 already gives type 5. Each value must stay within 0..10, since BossTypes and
// BossHitCircles have eleven rows and an array index is not checked.
const std::array<std::int32_t, kLevelCount> BossTypeByLevel = {
    0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9, 10, 10, 10};

// Four names stand here while BlimpDebrisKinds has two entries, so one number cannot be used on
// both tables without a check of its range.
const std::array<const char*, 4> BlimpNames = {"Akron Class", "Parseval PL 25", "fat", "slim"};

// ---- music, speech, text ----

const std::array<std::int16_t, 22> SpeechCategorySizes = {3, 21, 4, 7,  12, 16, 10, 7, 6,  8, 4,
                                                          6, 1,  1, 1, 16, 1,  16, 1, 37, 1, 1};

// ---- player guns, one row per power level ----
namespace {
// An empty mount: no drone and no gun in either direction. The rows spell it out for unused places
// because all six mounts of a row exist in any case, and a mount left out would be filled with
// zeros. Zero is a real gun number, so such a mount would count as a drone with gun 0 sitting at
// the centre.
constexpr GunMount None{kNoGun, 0, 0, kNoGun, kNoGun};
// Takes the position first, since that reads best in the table, and puts the values into the order
// GunMount stores them in: drone, x, y, forward gun, rear gun. M(0, -16, 4, N, 4) becomes {4, 0,
// -16, kNoGun, 4}, a drone behind the centre that fires only to the rear. Swapping arguments would
// still compile, as whole numbers convert to double without complaint.
constexpr GunMount M(double x, double y, std::int32_t drone, std::int32_t fwd, std::int32_t rear)
{
    return GunMount{drone, x, y, fwd, rear};
}
// A short name that keeps the columns of the table narrow. It stands for a missing gun, so it must
// not be replaced by 0, which is a gun number of its own.
constexpr std::int32_t N = kNoGun;
} // namespace

// The rows come in ten groups of three. Within a group the mounts stay in place and the guns get
// stronger, as in rows 3, 4 and 5 with guns 0, 4 and 5. The value in front of the mounts is the
// gun that belongs to no drone, N where the drones do all the firing. More power does not always
// mean more drones: row 11 has three and row 12 two. The size is kLevelCount, so adding a game
// level without a row here would leave a zero-filled power level.
const std::array<GunTableRow, kLevelCount> GunTable = {{
    /* 0 */ {0, {None, None, None, None, None, None}},
    /* 1 */ {4, {None, None, None, None, None, None}},
    /* 2 */ {5, {None, None, None, None, None, None}},
    /* 3 */ {N, {M(-10, -10, 0, 0, N), M(10, -10, 0, 0, N), None, None, None, None}},
    /* 4 */ {N, {M(-10, -10, 4, 4, N), M(10, -10, 4, 4, N), None, None, None, None}},
    /* 5 */ {N, {M(-10, -10, 5, 5, N), M(10, -10, 5, 5, N), None, None, None, None}},
    /* 6 */ {N, {M(-10, -10, 0, 0, N), M(10, -10, 0, 0, N), M(0, -16, 0, N, 0), None, None, None}},
    /* 7 */ {N, {M(-10, -10, 4, 4, N), M(10, -10, 4, 4, N), M(0, -16, 0, N, 0), None, None, None}},
    /* 8 */ {N, {M(-10, -10, 5, 5, N), M(10, -10, 5, 5, N), M(0, -16, 4, N, 4), None, None, None}},
    /* 9 */ {0, {M(-10, -10, 0, 0, N), M(10, -10, 0, 0, N), M(0, -16, 0, N, 0), None, None, None}},
    /* 10 */ {4, {M(-10, -10, 4, 4, N), M(10, -10, 4, 4, N), M(0, -16, 0, N, 0), None, None, None}},
    /* 11 */ {5, {M(-10, -10, 5, 5, N), M(10, -10, 5, 5, N), M(0, -16, 4, N, 4), None, None, None}},
    /* 12 */ {1, {M(-10, -10, 1, 1, 1), M(10, -10, 1, 1, 1), None, None, None, None}},
    /* 13 */ {4, {M(-10, -10, 4, 4, 1), M(10, -10, 4, 4, 1), None, None, None, None}},
    /* 14 */ {5, {M(-10, -10, 5, 5, 4), M(10, -10, 5, 5, 4), None, None, None, None}},
    /* 15 */ {N, {M(-10, 2, 1, 1, N), M(10, 2, 1, 1, N), M(-16, -12, 1, 1, 1), M(16, -12, 1, 1, 1), None, None}},
    /* 16 */ {N, {M(-10, 2, 1, 1, N), M(10, 2, 1, 1, N), M(-16, -12, 4, 4, 1), M(16, -12, 4, 4, 1), None, None}},
    /* 17 */ {N, {M(-10, 2, 4, 4, N), M(10, 2, 4, 4, N), M(-16, -12, 5, 5, 4), M(16, -12, 5, 5, 4), None, None}},
    /* 18 */ {N, {M(-10, 2, 1, 1, N), M(10, 2, 1, 1, N), M(-16, -12, 1, 1, 1), M(16, -12, 1, 1, 1), M(0, -16, 1, N, 1), None}},
    /* 19 */ {N, {M(-10, 2, 1, 1, N), M(10, 2, 1, 1, N), M(-16, -12, 4, 4, 1), M(16, -12, 4, 4, 1), M(0, -16, 4, N, 4), None}},
    /* 20 */ {N, {M(-10, 2, 4, 4, N), M(10, 2, 4, 4, N), M(-16, -12, 5, 5, 4), M(16, -12, 5, 5, 4), M(0, -16, 5, N, 5), None}},
    /* 21 */ {2, {M(-10, 2, 1, 2, N), M(10, 2, 1, 2, N), M(-16, -12, 1, 2, 2), M(16, -12, 1, 2, 2), M(0, -16, 1, N, 2), None}},
    /* 22 */ {4, {M(-10, 2, 1, 2, N), M(10, 2, 1, 2, N), M(-16, -12, 4, 4, 2), M(16, -12, 4, 4, 2), M(0, -16, 4, N, 4), None}},
    /* 23 */ {5, {M(-10, 2, 4, 4, N), M(10, 2, 4, 4, N), M(-16, -12, 5, 5, 4), M(16, -12, 5, 5, 4), M(0, -16, 5, N, 5), None}},
    /* 24 */ {2, {M(-10, 2, 2, 2, 2), M(10, 2, 2, 2, 2), M(-16, -12, 2, 2, 2), M(16, -12, 2, 2, 2), None, None}},
    /* 25 */ {4, {M(-10, 2, 2, 2, 2), M(10, 2, 2, 2, 2), M(-16, -12, 4, 4, 4), M(16, -12, 4, 4, 4), None, None}},
    /* 26 */ {5, {M(-10, 2, 4, 4, 4), M(10, 2, 4, 4, 4), M(-16, -12, 5, 5, 5), M(16, -12, 5, 5, 5), None, None}},
    /* 27 */ {N, {M(-10, 2, 2, 2, 2), M(10, 2, 2, 2, 2), M(-16, -12, 2, 2, 2), M(16, -12, 2, 2, 2), M(-5, -16, 2, 2, N), M(5, -16, 2, 2, N)}},
    /* 28 */ {N, {M(-10, 2, 2, 2, 2), M(10, 2, 2, 2, 2), M(-16, -12, 4, 4, 4), M(16, -12, 4, 4, 4), M(-5, -16, 4, 4, N), M(5, -16, 4, 4, N)}},
    /* 29 */ {N, {M(-10, 2, 4, 4, 4), M(10, 2, 4, 4, 4), M(-16, -12, 5, 5, 5), M(16, -12, 5, 5, 5), M(-5, -16, 5, 5, N), M(5, -16, 5, 5, N)}},
}};

// ---- formation shapes, in rising order of member count ----

const std::array<FormationPattern, kFormationPatternCount> FormationPatterns = {{
    {1, {{0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 0
    {2, {{-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 1
    {2, {{0, 1}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 2
    {2, {{-1, 1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 3
    {2, {{-1, -1}, {1, 1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 4
    {2, {{0, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 5
    {2, {{0, 1}, {0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 6
    {2, {{0, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 7
    {2, {{0, 2}, {0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 8
    {3, {{-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 9
    {3, {{-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 10
    {3, {{0, 1}, {0, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 11
    {3, {{-1, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 12
    {3, {{0, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 13
    {3, {{0, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 14
    {3, {{0, 1}, {0, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 15
    {3, {{0, 2}, {0, 1}, {0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 16
    {3, {{0, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 17
    {3, {{-1, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 18
    {3, {{0, 2}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 19
    {3, {{-1, 1}, {1, 1}, {0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 20
    {3, {{0, 1}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 21
    {3, {{0, 2}, {0, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 22
    {3, {{0, 2}, {0, 1}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 23
    {3, {{-2, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 24
    {3, {{0, 1}, {-2, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 25
    {3, {{-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 26
    {3, {{0, 1}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 27
    {3, {{-1, 1}, {1, 1}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 28
    {4, {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 29
    {4, {{-1, 0}, {0, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 30
    {4, {{0, 1}, {0, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 31
    {4, {{0, 2}, {0, 1}, {0, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 32
    {4, {{-2, 0}, {0, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 33
    {4, {{0, 1}, {-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 34
    {4, {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 35
    {4, {{0, 1}, {0, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 36
    {4, {{-1, 0}, {1, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 37
    {4, {{0, 1}, {-1, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 38
    {4, {{0, 2}, {-1, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 39
    {4, {{0, 2}, {0, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 40
    {4, {{-1, 1}, {1, 1}, {0, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 41
    {4, {{0, 2}, {0, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 42
    {4, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 43
    {4, {{0, 1}, {-2, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 44
    {4, {{0, 2}, {-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 45
    {4, {{-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 46
    {4, {{0, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 47
    {4, {{0, 1}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 48
    {4, {{0, 2}, {0, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 49
    {4, {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 50
    {4, {{0, 2}, {-1, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 51
    {4, {{-1, 1}, {1, 1}, {0, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 52
    {4, {{-1, 1}, {0, 1}, {1, 1}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 53
    {4, {{0, 2}, {-1, 1}, {1, 1}, {0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 54
    {4, {{0, 1}, {0, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 55
    {5, {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 56
    {5, {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 57
    {5, {{0, 2}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 58
    {5, {{0, 2}, {0, 1}, {-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 59
    {5, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 60
    {5, {{0, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 61
    {5, {{-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 62
    {5, {{-1, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 63
    {5, {{0, 2}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 64
    {5, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 65
    {5, {{0, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 66
    {5, {{0, 2}, {0, 1}, {-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 67
    {5, {{-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 68
    {5, {{0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 69
    {5, {{0, 1}, {0, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 70
    {5, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 71
    {5, {{0, 2}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 72
    {5, {{-1, 1}, {1, 1}, {0, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 73
    {5, {{-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 74
    {5, {{-1, 0}, {0, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 75
    {5, {{-2, 0}, {0, 0}, {2, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 76
    {5, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 77
    {5, {{0, 2}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 78
    {5, {{-1, 1}, {1, 1}, {-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 79
    {5, {{0, 2}, {-2, 0}, {0, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 80
    {5, {{-1, 0}, {0, 0}, {1, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 81
    {5, {{-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 82
    {5, {{0, 2}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 83
    {5, {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 84
    {5, {{0, 1}, {-1, -1}, {0, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 85
    {5, {{0, 2}, {0, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 86
    {5, {{0, 2}, {0, 1}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 87
    {5, {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 88
    {5, {{0, 2}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 89
    {5, {{-1, 2}, {1, 2}, {-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 90
    {5, {{-1, 0}, {1, 0}, {-2, -1}, {0, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 91
    {5, {{0, 1}, {-1, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 92
    {5, {{0, 0}, {-2, -1}, {0, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 93
    {5, {{-2, 0}, {2, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 94
    {5, {{0, 1}, {-2, 0}, {2, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 95
    {5, {{-1, 1}, {1, 1}, {-2, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 96
    {5, {{-1, 1}, {0, 1}, {1, 1}, {-2, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 97
    {5, {{0, 2}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 98
    {5, {{-2, 1}, {2, 1}, {-1, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 99
    {5, {{-2, 1}, {0, 1}, {2, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 100
    {5, {{-2, 1}, {2, 1}, {0, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 101
    {5, {{-1, 0}, {1, 0}, {0, -1}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 102
    {5, {{0, 1}, {-1, 0}, {1, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 103
    {5, {{0, 0}, {0, -1}, {-1, -2}, {0, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 104
    {5, {{0, 1}, {0, 0}, {-1, -2}, {0, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 105
    {5, {{0, 2}, {0, 1}, {0, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 106
    {5, {{-1, 1}, {1, 1}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 107
    {6, {{0, 2}, {0, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 108
    {6, {{0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 109
    {6, {{0, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 110
    {6, {{0, 2}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 111
    {6, {{-1, 1}, {1, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 112
    {6, {{0, 2}, {0, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 113
    {6, {{-2, 1}, {2, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 114
    {6, {{-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 115
    {6, {{0, 2}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 116
    {6, {{0, 2}, {0, 1}, {0, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 117
    {6, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 118
    {6, {{0, 2}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 119
    {6, {{0, 2}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 120
    {6, {{-1, 2}, {1, 2}, {0, 1}, {-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 121
    {6, {{-2, 0}, {0, 0}, {2, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 122
    {6, {{0, 2}, {-2, 0}, {0, 0}, {2, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 123
    {6, {{0, 2}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 124
    {6, {{-1, 1}, {1, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 125
    {6, {{0, 2}, {-1, 1}, {1, 1}, {-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 126
    {6, {{-2, 1}, {2, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 127
    {6, {{0, 2}, {-1, 0}, {0, 0}, {1, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 128
    {6, {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 129
    {6, {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 130
    {6, {{0, 2}, {0, 1}, {-1, -1}, {0, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 131
    {6, {{-1, 2}, {1, 2}, {-1, 0}, {0, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 132
    {6, {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {-2, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 133
    {6, {{0, 1}, {-1, 0}, {1, 0}, {-2, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 134
    {6, {{0, 2}, {0, 1}, {-1, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 135
    {6, {{-1, 1}, {1, 1}, {0, 0}, {-2, -1}, {0, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 136
    {6, {{0, 2}, {-1, 1}, {1, 1}, {-2, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 137
    {6, {{-1, 2}, {1, 2}, {0, 1}, {-2, 0}, {0, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 138
    {6, {{-2, 1}, {2, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 139
    {6, {{0, 2}, {-2, 1}, {0, 1}, {2, 1}, {-1, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 140
    {6, {{-2, 1}, {-1, 1}, {1, 1}, {2, 1}, {0, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 141
    {6, {{-2, 2}, {2, 2}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 142
    {6, {{0, 1}, {0, 0}, {-1, -1}, {1, -1}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 143
    {6, {{-1, 1}, {1, 1}, {0, 0}, {0, -1}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 144
    {6, {{-1, 1}, {0, 1}, {1, 1}, {0, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 145
    {6, {{-1, 2}, {1, 2}, {0, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 146
    {6, {{-1, 2}, {1, 2}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 147
    {6, {{0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-2, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 148
    {6, {{0, 2}, {-1, 0}, {0, 0}, {1, 0}, {-2, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 149
    {6, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 150
    {6, {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 151
    {7, {{0, 2}, {0, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 152
    {7, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 153
    {7, {{0, 2}, {0, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 154
    {7, {{-2, 1}, {0, 1}, {2, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 155
    {7, {{-1, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 156
    {7, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 157
    {7, {{-1, 1}, {0, 1}, {1, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 158
    {7, {{0, 2}, {-1, 1}, {1, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 159
    {7, {{-1, 1}, {0, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 160
    {7, {{0, 2}, {-1, 0}, {0, 0}, {1, 0}, {-2, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 161
    {7, {{0, 2}, {0, 1}, {-1, 0}, {1, 0}, {-2, -1}, {0, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 162
    {7, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 163
    {7, {{-1, 1}, {1, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 164
    {7, {{-1, 2}, {1, 2}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 165
    {7, {{-2, 1}, {-1, 1}, {1, 1}, {2, 1}, {-1, 0}, {0, 0}, {1, 0}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 166
    {7, {{-1, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 167
    {7, {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 168
    {7, {{-1, 0}, {0, 0}, {1, 0}, {0, -1}, {-2, -2}, {0, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 169
    {7, {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {-2, -2}, {0, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 170
    {7, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-2, -1}, {0, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 171
    {7, {{0, 1}, {-2, 0}, {0, 0}, {2, 0}, {-2, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 172
    {7, {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 173
    {7, {{-1, 1}, {1, 1}, {0, 0}, {-2, -1}, {0, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 174
    {7, {{-2, 1}, {0, 1}, {2, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 175
    {7, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -1}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 176
    {7, {{-1, 1}, {1, 1}, {-2, 0}, {2, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 177
    {7, {{-1, 2}, {1, 2}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 178
    {7, {{-1, 2}, {1, 2}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 179
    {7, {{0, 2}, {-1, 1}, {1, 1}, {-1, -1}, {0, -1}, {1, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 180
    {7, {{-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {1, -1}, {-2, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 181
    {7, {{-1, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-2, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 182
    {7, {{0, 2}, {-1, 0}, {0, 0}, {1, 0}, {-2, -2}, {0, -2}, {2, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 183
    {7, {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-2, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 184
    {7, {{-2, 1}, {2, 1}, {-1, 0}, {0, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 185
    {7, {{-1, 0}, {0, 0}, {1, 0}, {-2, -1}, {2, -1}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 186
    {7, {{-1, 1}, {1, 1}, {0, 0}, {-2, -1}, {-1, -1}, {1, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 187
    {7, {{0, 2}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-2, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 188
    {7, {{0, 2}, {-1, 1}, {0, 1}, {1, 1}, {-2, -1}, {0, -1}, {2, -1}, {kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}}}, // 189
    {8, {{-2, 1}, {2, 1}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, -1}, {kNoSlot, kNoSlot}}}, // 190
    {8, {{0, 2}, {-1, 1}, {0, 1}, {1, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {kNoSlot, kNoSlot}}}, // 191
    {8, {{0, 2}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}, {kNoSlot, kNoSlot}}}, // 192
    {8, {{0, 2}, {-1, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}}}, // 193
    {8, {{-1, 2}, {1, 2}, {-1, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -2}, {kNoSlot, kNoSlot}}}, // 194
    {8, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, -1}, {-2, -2}, {2, -2}, {kNoSlot, kNoSlot}}}, // 195
    {8, {{0, 2}, {0, 1}, {-1, 0}, {1, 0}, {-2, -1}, {-1, -1}, {1, -1}, {2, -1}, {kNoSlot, kNoSlot}}}, // 196
    {8, {{-2, 1}, {0, 1}, {2, 1}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}}}, // 197
    {8, {{-1, 2}, {1, 2}, {-1, 0}, {0, 0}, {1, 0}, {-2, -1}, {2, -1}, {0, -2}, {kNoSlot, kNoSlot}}}, // 198
    {8, {{-2, 1}, {-1, 1}, {1, 1}, {2, 1}, {-2, 0}, {0, 0}, {2, 0}, {0, -2}, {kNoSlot, kNoSlot}}}, // 199
    {8, {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, -2}, {1, -2}, {kNoSlot, kNoSlot}}}, // 200
    {9, {{-2, 2}, {0, 2}, {2, 2}, {-2, 0}, {0, 0}, {2, 0}, {-2, -2}, {0, -2}, {2, -2}}}, // 201
}};

// Squares of the radii, 14 for the first four entries and 28 for the last, which fits the five
// aircraft kinds of a level with the heavy type at the end. A squared distance can be compared
// with them without taking a root: an offset of (10, 9) gives 181 and lies inside 196, an offset
// of (10, 10) gives 200 and lies outside. To change a radius, square the new one; doubling the
// entry would widen the circle only by a factor of about 1.4.
const std::array<double, 5> FormationHitRadiusSquared = {196, 196, 196, 196, 784};

// ---- hit circles ----
namespace {
// One circle from its centre and radius, with the square computed so that the two cannot drift
// apart. A circle of radius 20 is stored with 400. The centre is an offset in the craft's own
// frame, so it has to be turned with the heading and moved to the craft's position before it is
// compared with a point in the world.
constexpr HitCircle C(double x, double y, double r)
{
    return HitCircle{x, y, r, r * r};
}
// Ten circles, mirrored left and right. Together they reach from -126 to 126 in x and from -76 to
// 54 in y. Neighbours along the wing overlap, so a shot cannot slip between them: the centres at
// 106 and 70 are about 36 apart and their radii add up to 40. When a circle is moved or shrunk,
// the sum of radii has to stay above the distance to its neighbour.
constexpr HitCircle kBoss0[] = {C(-106, 14, 20), C(106, 14, 20), C(-70, 16, 20), C(70, 16, 20), C(-38, 16, 22),
                                C(38, 16, 22),   C(0, 36, 18),   C(0, -18, 30),  C(-14, -58, 18), C(14, -58, 18)};
// Thirteen circles, mirrored left and right, reaching 128 to either side. The three circles of
// radius 11 at y -39, -59 and -79 form a narrow chain: they are 20 apart with radii adding up to
// 22, so the overlap is only 2. With a radius of 10 they would just touch, and with less there
// would be gaps in the middle of the craft.
constexpr HitCircle kBoss1[] = {C(-103, -6, 25), C(103, -6, 25), C(-60, -6, 28), C(60, -6, 28), C(-19, -3, 30),
                                C(19, -3, 30),   C(0, 35, 15),   C(0, -39, 11),  C(0, -59, 11), C(0, -79, 11),
                                C(-21, -96, 16), C(21, -96, 16), C(0, -98, 16)};
// The shortest list, eight circles, made possible by large radii. The wing takes five, from radius
// 36 in the middle over 34 to 26 at the tips, and reaches 122 to either side. The other three
// carry the outline down to y -94. Each circle covers much of the shape, so removing one leaves a
// wide hole where hits would no longer register.
constexpr HitCircle kBoss2[] = {C(0, 6, 36),   C(-48, 6, 34),  C(48, 6, 34),    C(-96, -4, 26),
                                C(96, -4, 26), C(0, -40, 30), C(-18, -74, 20), C(18, -74, 20)};
// Fifteen circles that are not a mirror image. The pairs at 104 and 70 match, but the circles at
// (34, 53) and (35, -21) have no partner on the left, and the chain towards negative y runs along
// x -10 and ends to the left at (-51, -100). Edit each circle for itself here, since copying one
// side over to the other would change the outline.
constexpr HitCircle kBoss3[] = {C(-104, 16, 24), C(104, 16, 24), C(-70, 14, 26),  C(70, 14, 26),   C(-36, 14, 29),
                                C(35, 14, 29),   C(-10, 54, 17), C(3, 16, 31),    C(34, 53, 16),   C(35, -21, 14),
                                C(-10, -24, 16), C(-10, -51, 15), C(-10, -77, 14), C(-16, -99, 21), C(-51, -100, 17)};
// Fourteen circles around one large one of radius 44 at (0, 18), stored with the square 1936. From
// there a chain runs down the middle to y -36, -60 and -90, where two small circles widen it to
// both sides. The first link is the loosest, 54 between centres against radii of 44 and 14, which
// leaves an overlap of 4.
constexpr HitCircle kBoss4[] = {C(-108, 0, 14), C(108, 0, 14), C(-80, 0, 20),  C(80, 0, 20),    C(-50, 2, 20),
                                C(50, 2, 20),   C(0, 18, 44),  C(-36, 42, 20), C(36, 42, 20),   C(0, -36, 14),
                                C(0, -60, 20),  C(0, -90, 20), C(-28, -92, 14), C(28, -92, 14)};
// Sixteen circles. Two of radius 42 lie side by side at x -29 and 29 and overlap widely, 58
// between centres against 84. The small ones below them hold together by little: from (0, -40) to
// (0, -63) it is 23 against 26, and from there to (0, -97) it is 34 against 38. The order within
// the list has no meaning for the shape, only the set of circles has.
constexpr HitCircle kBoss5[] = {C(-29, 28, 42),  C(29, 28, 42),  C(9, 74, 14),     C(9, -17, 13),
                                C(-72, -1, 17),  C(72, -1, 17),  C(0, 99, 14),     C(0, -40, 13),
                                C(-97, -17, 15), C(97, -17, 15), C(-116, -28, 12), C(116, 28, 12),
                                C(0, -63, 13),   C(0, -97, 25),  C(-31, -112, 13), C(31, -112, 13)};
// Twelve circles, among them the largest of the boss lists, radius 50 at (0, -32) with the square
// 2500. The outline reaches 128 to either side and from -102 to 102 in y. Three circles of radius
// 19 stand in a row at y -83, 31 apart, and the large one overlaps the middle one of them, which
// ties that row to the rest.
constexpr HitCircle kBoss6[] = {C(-112, 14, 16), C(112, 14, 16), C(-31, -83, 19), C(31, -83, 19),
                                C(-83, 15, 20),  C(83, 15, 20),  C(0, 83, 19),    C(0, -83, 19),
                                C(0, -32, 50),   C(-44, 26, 35), C(44, 26, 35),   C(0, 45, 28)};
// The longest list, seventeen circles, for a slim shape that needs many small ones. Down the
// middle the overlaps are very thin: y 117 to 96 is 21 against radii of 23, 96 to 74 is 22 against
// 24, and -63 to -96 is 33 against exactly 33, so those two only touch. Taking even one unit off a
// radius there can open a gap.
constexpr HitCircle kBoss7[] = {C(-109, -45, 14), C(109, -45, 14), C(-29, -113, 14), C(29, -113, 14), C(0, 117, 11),
                                C(-88, -30, 16),  C(88, -30, 16),  C(0, -96, 23),    C(0, 96, 12),    C(-62, -14, 20),
                                C(62, -14, 20),   C(0, -63, 10),   C(0, 74, 12),     C(-24, 2, 32),   C(24, 2, 32),
                                C(0, -37, 18),    C(0, 38, 25)};
// Sixteen circles with wings that slant: as x goes 14, 46, 76, 104, y falls 24, 8, -8, -22, and
// the radii shrink from 32 to 16. Each wing circle overlaps the next, the last pair by the least,
// about 31 between centres against 34. The outline reaches 120 to either side and from -114 to 114
// in y.
constexpr HitCircle kBoss8[] = {C(-104, -22, 16), C(104, -22, 16), C(-76, -8, 18),   C(76, -8, 18),
                                C(-46, 8, 22),    C(46, 8, 22),    C(-14, 24, 32),   C(14, 24, 32),
                                C(0, 64, 20),     C(0, 100, 14),   C(0, -20, 14),    C(0, -44, 12),
                                C(0, -64, 10),    C(0, -88, 18),   C(-26, -100, 14), C(26, -100, 14)};
// Twelve circles and the narrowest outline of the bosses, 84 to either side against at least 120
// for the others, while in y it runs from -126 to 116. The middle line goes from y 104 over 80, 55
// and 25 to the circle of radius 40 at -27, and each step is shorter than the two radii together,
// 24 against 26 at the first one.
constexpr HitCircle kBoss9[] = {C(-68, -70, 16), C(68, -70, 16), C(-16, -109, 17), C(16, -109, 17),
                                C(0, 104, 12),   C(-40, -51, 22), C(40, -51, 22),  C(0, -73, 22),
                                C(0, 80, 14),    C(0, -27, 40),  C(0, 55, 15),     C(0, 25, 18)};
// The first circle of the last boss keeps its stored square of 1840 (not 43 x 43).
constexpr HitCircle kBoss10[] = {{0, -1, 43, 1840}, C(-36, -10, 29), C(36, -10, 29), C(-71, -10, 17), C(71, -10, 17),
                                 C(-91, -22, 16),   C(91, -22, 16),  C(-110, -29, 14), C(110, -29, 14)};
// Wraps one of the circle arrays above with its length, which the compiler takes from the array
// itself, so adding or removing a circle needs no count to be kept in step. N is the template
// parameter here and hides the N that stands for kNoGun further up. Only a real array fits the
// parameter; a plain pointer, whose length is unknown, does not compile.
template <std::size_t N>
constexpr HitCircleList L(const HitCircle (&c)[N])
{
    // The list keeps a pointer and copies no circles. That works because the arrays above live as
    // long as the program; a list made from a local array would point to nothing once its function
    // returned.
    return HitCircleList{static_cast<int>(N), c};
}
} // namespace

// The boss lists differ in length, from 8 to 17 circles, which is why each entry carries its own
// count and a loop must use that count instead of a fixed number. The position is the boss type
// and has to match BossTypes: entry 4 is the outline of the B-17, which BossTypeByLevel gives to
// levels 12 and 13.
const std::array<HitCircleList, 11> BossHitCircles = {L(kBoss0), L(kBoss1), L(kBoss2), L(kBoss3),
                                                      L(kBoss4), L(kBoss5), L(kBoss6), L(kBoss7),
                                                      L(kBoss8), L(kBoss9), L(kBoss10)};

// A single craft with a fixed number of circles, so no count is stored beside them. The outline is
// not mirrored: it reaches from -120 to 147 in x and from -190.5 to 190.5 in y. The first circle,
// of radius 99, covers most of the middle and is stored with 9801. Halves are fine, since the
// values are doubles and squares such as 34.5 x 34.5 = 1190.25 come out exactly.
const std::array<HitCircle, 13> TimeSifterHitCircles = {
    C(-16.5, -39, 99),    C(-39, -150, 39),   C(40.5, -150, 39), C(-39, 147, 39),     C(40.5, 147, 39),
    C(102, -33, 45),      C(-34.5, 87, 52.5), C(13.5, 51, 82.5), C(0, -156, 34.5),    C(0, 156, 34.5),
    C(-85.5, -88.5, 34.5), C(-85.5, 15, 34.5), C(46.5, -105, 34.5)};

// Here the squares are typed in and not computed by C, so a radius and its square have to be
// changed together: 27 goes with 729, 30 with 900 and 33 with 1089. If only one of them is
// changed, code reading the radius and code reading the square would see boats of different size.
const std::array<BoatHitCircle, 8> BoatHitCircles = {{
    {0, 27, 729}, {0, 27, 729}, {0, 30, 900}, {0, 27, 729}, {0, 30, 900}, {0, 33, 1089}, {0, 30, 900}, {0, 27, 729},
}};

// ---- installations: kind per site, -1 for none ----

const InstallationLayout LandInstallationTypes = {{
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 0
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 1
    {{ 0,  0,  0,  0,  0,  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 2
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 3
    {{ 1,  1,  1,  1,  1,  1,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 4
    {{ 0,  0,  0,  0,  1,  1,  1,  1,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 5
    {{ 0,  0,  0,  0,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 6
    {{ 2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 7
    {{ 0,  0,  0,  0,  0,  0,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 8
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  0,  0,  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 9
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  0,  0,  0,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 10
    {{ 1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 11
    {{ 0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 12
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 13
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 14
    {{ 0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 15
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1}}, // level 16
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 17
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 18
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 19
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 20
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 21
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1}}, // level 22
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1}}, // level 23
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3}}, // level 24
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3}}, // level 25
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1}}, // level 26
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1}}, // level 27
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1}}, // level 28
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3}}, // level 29
}};

// One row per level and thirty sites in each. Used sites stand at the front of a row in rising
// order of kind, and -1 fills the rest. Level 6 has four sites of kind 0 and two of kind 2, then
// 24 empty ones. Levels 0, 1, 2 and 4 have no site at all, while levels 26 to 29 use all thirty,
// so a loop must end at thirty and not count on finding a -1. Kinds go from 0 to 3, the range of
// SeaInstallationDebrisKinds.
const InstallationLayout SeaInstallationTypes = {{
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 0
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 1
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 2
    {{ 0,  0,  0,  0,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 3
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 4
    {{ 1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 5
    {{ 0,  0,  0,  0,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 6
    {{ 2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 7
    {{ 1,  1,  1,  1,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 8
    {{ 0,  0,  0,  0,  0,  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 9
    {{ 1,  1,  1,  1,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 10
    {{ 0,  0,  0,  0,  0,  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 11
    {{ 0,  0,  0,  0,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 12
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 13
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 14
    {{ 0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 15
    {{ 3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 16
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  1,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1}}, // level 17
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1}}, // level 18
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1}}, // level 19
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 20
    {{ 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 21
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 22
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 23
    {{ 3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 24
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3, -1, -1, -1, -1, -1, -1, -1, -1}}, // level 25
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3}}, // level 26
    {{ 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3}}, // level 27
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3}}, // level 28
    {{ 0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3}}, // level 29
}};

// ---- debris kinds ----

const std::array<std::int16_t, 4> LandInstallationDebrisKinds = {9, 13, 18, 2};
// Indexed by the kind of the site: DamageSeaInstallation passes GetKind to DebrisOf, which looks
// it up here. Kind 2 gives 30 and kind 3 gives 16. A kind beyond the table gets debris 0 instead
// of an error, so a fifth kind added to the layout without an entry here would go unnoticed except
// for its looks.
const std::array<std::int16_t, 4> SeaInstallationDebrisKinds = {4, 22, 30, 16};
// Two entries only, so a kind has to be 0 or 1 before it is used as an index.
const std::array<std::int16_t, 2> BlimpDebrisKinds = {9, 16};
// Indexed by the boat's kind in DamageBoat. The medium boat, kind 1, leaves debris 14 and the
// large one, kind 2, leaves 8. The same entry serves the few pieces of a hit that the boat
// survives and the larger spray when it sinks. Entries must not be negative, because DebrisOf
// casts them to an unsigned number and -1 would become 65535.
const std::array<std::int16_t, 4> BoatDebrisKinds = {13, 14, 8, 2};
// The first of two debris kinds per goody; GoodyDebrisKindsSecond holds the other at the same
// index. Index 8, for example, pairs 3 here with 13 there, and index 13 pairs 9 with 31.
// Neighbouring goodies often share a pair, as the first four do with 8 and 16.
const std::array<std::int16_t, 16> GoodyDebrisKindsFirst = {8, 8, 8, 8, 12, 12, 12, 11, 3, 4, 32, 32, 4, 9, 4, 0};
// Must keep the length and order of the table above, since the two are joined only by position: an
// entry inserted in one alone would shift the pairs of all the goodies after it. A 0 is a debris
// kind like the others, one that Debris gives to the first aircraft of level 0, and so does not
// mark a missing second kind.
const std::array<std::int16_t, 16> GoodyDebrisKindsSecond = {16, 16, 16, 16, 0, 0, 0, 16, 13, 12, 1, 0, 8, 31, 0, 0};

// ---- side panel boxes ----

const std::array<PanelRect, 6> PanelRects = {{
    {492, 220, 556, 236}, // shields
    {492, 193, 556, 209}, // fuel
    {492, 166, 556, 182}, // time left
    {564, 165, 628, 182}, // score
    {611, 261, 635, 279}, // lives
    {564, 193, 628, 209}, // level
}};

// ---- default high-score names ----

const std::array<std::array<const char*, 10>, kDifficultyCount> DefaultPilotNames = {{
    {"Rookie", "Sprocket", "Biscuit", "Dandelion", "Puddle", "Pidge", "Wobbles", "Noodle", "Tinker", "Sunny"},
    {"Cadet", "Kestrel", "Lark", "Skipper", "Tumble", "Whistler", "Bramble", "Chipper", "Marlow", "Breeze"},
    {"Falcon", "Nimbus", "Harrier", "Cinder", "Gannet", "Halyard", "Merlin", "Osprey", "Tempest", "Vesper"},
    {"Talon", "Striker", "Corsair", "Havoc", "Raptor", "Sabre", "Vortex", "Warden", "Zephyr", "Griffin"},
    {"The Baron", "Nightshade", "Reaper", "Wraith", "Inferno", "Maelstrom", "Obsidian", "Vendetta", "Banshee",
     "Skelvane"},
}};
