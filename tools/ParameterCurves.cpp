// Prints how a few of the game's tuning tables grow over the levels at each
// difficulty: a look at the design curves, not a check of them (the tests in
// tests/game/ParameterTablesTest.cpp check the tables).
//   build/zx_parameter_curves
#include "game/GameTables.h"
#include "game/General.h"
#include "game/ParameterTables.h"

#include <cstdio>

namespace {
// One table's rows: its name and difficulty, then the four levels' values.
template <class Lookup>
void PrintRows(General& g, const char* name, Lookup value)
{
    for (int d = 0; d < 5; ++d) {
        g.SetDifficulty(d);
        std::printf("%-38s %-12s", name, DifficultyNames[d]);
        for (int level : {0, 10, 20, 29}) {
            g.SetCurrentLevel(level);
            value();
        }
        std::printf("\n");
    }
}
} // namespace

int main()
{
    const RealParam reals[] = {RealParam::PlayerShipVelocity, RealParam::EnemyFormationsMaximumVelocity,
                               RealParam::EnemyBulletsDamage, RealParam::BossShields};
    const IntParam ints[] = {IntParam::EnemyFormationsNumberFormations};
    General g;
    std::printf("%-38s %-12s %8s %8s %8s %8s\n", "table", "difficulty", "L0", "L10", "L20", "L29");
    for (RealParam id : reals)
        PrintRows(g, ParameterInfoOf(id).name, [&] { std::printf(" %8.2f", g.GetParameter(id)); });
    for (IntParam id : ints)
        PrintRows(g, IntParameterInfoOf(id).name, [&] { std::printf(" %8d", g.GetIntParameter(id)); });
    return 0;
}
