#pragma once
// The level and difficulty tuning tables. A real table holds, per difficulty
// 0..4, the value at level 0 and at level 29; the levels between lie on the
// straight line. An integer table holds one value per level and difficulty.
// The data live in game/params/*.inc, one file per group; every table is
// also listed with its name, its allowed range and the trend it should follow
// over the levels, so the design can be checked as a whole.
#include <cstdint>
#include <string_view>

struct ParameterTable {
    double rows[5][2]; // [difficulty] {value at level 0, value at level 29}
};

struct IntParameterTable {
    std::int16_t rows[5][30]; // [difficulty][level]
};

// How a table runs over the levels at every difficulty.
enum class ParameterTrend { Rising, Falling, Flat, Any };

struct ParameterInfo {
    const char* name;          // "Group - Quantity"
    const ParameterTable* table;
    double minimum, maximum;   // the range every value must lie in
    ParameterTrend trend;
};

struct IntParameterInfo {
    const char* name;
    const IntParameterTable* table;
    int minimum, maximum;
    ParameterTrend trend;      // Rising: never falls from one level to the next
};

#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...) extern const ParameterTable id;
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...) extern const IntParameterTable id;
#include "game/params/AllParameters.inc"
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

constexpr int kRealParameterCount = 126;
constexpr int kIntParameterCount = 17;
extern const ParameterInfo AllParameters[kRealParameterCount];
extern const IntParameterInfo AllIntParameters[kIntParameterCount];

// Every table by its id, in table order: an id is its table's place in the
// catalogue, and a misspelt id does not compile.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...) id,
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...)
enum class RealParam {
#include "game/params/AllParameters.inc"
};
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...)
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...) id,
enum class IntParam {
#include "game/params/AllParameters.inc"
};
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

inline const ParameterInfo& ParameterInfoOf(RealParam id)
{
    return AllParameters[static_cast<int>(id)];
}
inline const IntParameterInfo& IntParameterInfoOf(IntParam id)
{
    return AllIntParameters[static_cast<int>(id)];
}

// Lookup by the table's name; null when no table has that name.
const ParameterInfo* FindParameter(std::string_view name);
const IntParameterInfo* FindIntParameter(std::string_view name);
