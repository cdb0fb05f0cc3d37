/*
 * Expands one list, AllParameters.inc, again and again under changing macros: into the tables, the
 * two catalogues and the compile-time counts. All passes read the list in the same order as the
 * enums in the header, so an enum value is also the catalogue index that ParameterInfoOf and
 * IntParameterInfoOf use. The lookups by name scan those same catalogues.
 */
#include "game/ParameterTables.h"

#include <cstddef>

// The tables themselves.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...) extern const ParameterTable id = {__VA_ARGS__};
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...) extern const IntParameterTable id = {{__VA_ARGS__}};
#include "game/params/AllParameters.inc"
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

// The catalogue of real tables, in table order.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...) {name, &id, lo, hi, ParameterTrend::trend},
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...)
const ParameterInfo AllParameters[kRealParameterCount] = {
#include "game/params/AllParameters.inc"
};
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

// The catalogue of integer tables, in table order.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...)
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...) {name, &id, lo, hi, ParameterTrend::trend},
const IntParameterInfo AllIntParameters[kIntParameterCount] = {
#include "game/params/AllParameters.inc"
};
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

// Every table has its id and every id its table.
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...) +1
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...)
// Real tables add 1 each, integer tables nothing. With too few tables the catalogue would end in
// zeroed entries, whose null names FindByName would compare.
static_assert(0
#include "game/params/AllParameters.inc"
              == kRealParameterCount);
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM
#define ZX_REAL_PARAM(id, name, lo, hi, trend, ...)
#define ZX_INT_PARAM(id, name, lo, hi, trend, ...) +1
static_assert(0
#include "game/params/AllParameters.inc"
              == kIntParameterCount);
#undef ZX_REAL_PARAM
#undef ZX_INT_PARAM

namespace {

template <class Info, std::size_t N>
const Info* FindByName(const Info (&catalogue)[N], std::string_view name)
{
    // The match is exact, case included; of two equal names the earlier in the list wins.
    for (const Info& p : catalogue)
        if (name == p.name)
            return &p;
    return nullptr;
}

} // namespace

const ParameterInfo* FindParameter(std::string_view name)
{
    return FindByName(AllParameters, name);
}

const IntParameterInfo* FindIntParameter(std::string_view name)
{
    return FindByName(AllIntParameters, name);
}
