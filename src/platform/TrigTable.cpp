/*
 * Looks sines and cosines up by cutting an angle down to a table index, without interpolating
 * between entries. Sin, Cos and SinCos all go through IndexOf and share one pair of tables, built
 * by the first lookup. A turn takes about 7196 steps, so the 7200 entries reach slightly past it.
 */
#include "platform/TrigTable.h"

#include <cmath>
#include <array>
#include <cstddef>

namespace {
struct Tables {
    std::array<double, TrigTable::TableSize> sine;
    std::array<double, TrigTable::TableSize> cosine;
};

Tables BuildTables()
{
    // Successive sums of the step, as the tables were always filled.
    Tables t;
    const double step = 1.0 / TrigTable::EntriesPerRadian;
    double a = 0.0;
    for (int i = 0; i < TrigTable::TableSize; ++i) {
        t.sine[static_cast<std::size_t>(i)] = std::sin(a);
        t.cosine[static_cast<std::size_t>(i)] = std::cos(a);
        a = a + step;
    }
    return t;
}

// The language runs a local static's initializer once, even when several threads make the first
// call together.
const Tables& SharedTables()
{
    static const Tables tables = BuildTables();
    return tables;
}
} // namespace

int TrigTable::IndexOf(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    if (angle >= FarAngle || angle <= -FarAngle)
        angle = std::fmod(angle, Turn);
    // One turn more than the whole turns is added, to land above zero: -1 becomes about 5.283,
    // index 6050, and -7 gains two turns.
    if (angle < 0.0)
        angle = angle - (std::trunc(angle * InverseTurn) - 1.0) * Turn;
    double scaled;
    if (angle < TwoPi) {
        scaled = angle * EntriesPerRadian;
    } else {
        angle = angle - std::trunc(angle * InverseTurn) * Turn;
        scaled = angle * EntriesPerRadian;
    }
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= static_cast<double>(TableSize - 1))
        return TableSize - 1;
    // Truncates, so an angle of 1.0 gives entry 1145.
    return static_cast<int>(scaled);
}

double TrigTable::Sin(double angle)
{
    return SharedTables().sine[static_cast<std::size_t>(IndexOf(angle))];
}

double TrigTable::Cos(double angle)
{
    return SharedTables().cosine[static_cast<std::size_t>(IndexOf(angle))];
}

void TrigTable::SinCos(double angle, double& sine, double& cosine)
{
    const Tables& tables = SharedTables();
    const auto i = static_cast<std::size_t>(IndexOf(angle));
    sine = tables.sine[i];
    cosine = tables.cosine[i];
}
