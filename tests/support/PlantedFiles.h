#pragma once
// Things a player may leave at the name of a file the game writes, none of
// which the game may write through or wait on: links to a file elsewhere
// (which must stay as it was, or stay missing), a second name of such a file,
// and a FIFO. Each row plants its thing at a path, with "elsewhere" as the
// file that a write through it would reach.
#include "support/Files.h"
#include "support/Fifo.h"

#include <array>
#include <filesystem>

struct PlantedFile {
    const char* name;
    void (*plant)(const std::filesystem::path& at, const std::filesystem::path& elsewhere);
    bool fifo; // the call under test is bounded by ReturnsWithoutAPeer
};

inline const std::array<PlantedFile, 4>& PlantedFiles()
{
    namespace fs = std::filesystem;
    static const std::array<PlantedFile, 4> rows = {{
        {"a link to a file elsewhere",
         [](const fs::path& at, const fs::path& elsewhere) {
             WriteText(elsewhere, "the player's own file");
             fs::create_symlink(elsewhere, at);
         },
         false},
        {"a link to a missing file",
         [](const fs::path& at, const fs::path& elsewhere) {
             fs::create_directories(elsewhere.parent_path());
             fs::create_symlink(elsewhere, at);
         },
         false},
        {"a second name of a file elsewhere",
         [](const fs::path& at, const fs::path& elsewhere) {
             WriteText(elsewhere, "the player's own file");
             fs::create_hard_link(elsewhere, at);
         },
         false},
        {"a FIFO", [](const fs::path& at, const fs::path&) { MakeFifo(at); }, true},
    }};
    return rows;
}
