// zgen: writes the complete game data set into the folder given.
//   zgen <game folder>
//   zgen --contact-sheet <game folder> <out folder>   (PNG pages of every sprite sheet)
#include "Generator.h"
#include "gfx/ContactSheet.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        int pages = gfx::WriteContactSheets(argv[2], argv[3]);
        if (pages < 0) {
            std::fprintf(stderr, "zgen: no contact sheets of %s written to %s\n", argv[2], argv[3]);
            return 1;
        }
        std::printf("zgen: %d contact pages written to %s\n", pages, argv[3]);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: zgen <game folder>\n       zgen --contact-sheet <game folder> <out folder>\n");
        return 2;
    }
    return Generator::Run(argv[1]) ? 0 : 1;
}
