// Prints how a few of the game's tuning tables grow over the levels at each
// difficulty: a look at the design curves, not a check of them (the tests in
// tests/game/ParameterTablesTest.cpp check the tables).
//   build/zx_parameter_curves
#include "game/GameTables.h"
#include "game/General.h"
#include "game/ParameterTables.h"

#include <cstdio>

int main()
{
    const char* names[] = {"Player Ship - Velocity", "Enemy Formations - Maximum Velocity", "Enemy Bullets - Damage",
                           "Boss - Shields", "Enemy Formations - Number Formations"};
    General g;
    std::printf("%-38s %-12s %8s %8s %8s %8s\n", "table", "difficulty", "L0", "L10", "L20", "L29");
    for (const char* name : names) {
        for (int d = 0; d < 5; ++d) {
            g.SetDifficulty(d);
            std::printf("%-38s %-12s", name, DifficultyNames[d]);
            for (int level : {0, 10, 20, 29}) {
                g.SetCurrentLevel(level);
                if (FindParameter(name))
                    std::printf(" %8.2f", g.GetParameter(name));
                else
                    std::printf(" %8d", g.GetIntParameter(name));
            }
            std::printf("\n");
        }
    }
    return 0;
}
