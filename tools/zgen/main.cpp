// zgen: writes the complete game data set into the folder given.
#include "Generator.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zgen <game folder>\n");
        return 2;
    }
    return Generator::Run(argv[1]) ? 0 : 1;
}
