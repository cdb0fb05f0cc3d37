/*
 * Runs the whole generation: it creates the game folder, checks for the font files, then calls the
 * writers in order and stops at the first failure.
 */
#include "Generator.h"
#include "gfx/Paint.h"

#include <cstdio>
#include <filesystem>

bool Generator::Run(const std::string& gameFolder)
{
    std::error_code ec;
    std::filesystem::create_directories(gameFolder, ec);
    if (ec) {
        std::fprintf(stderr, "zgen: cannot create %s: %s\n", gameFolder.c_str(), ec.message().c_str());
        return false;
    }
    if (!gfx::FontFilesAvailable())
        return false;
    return GenerateSplash(gameFolder) && GenerateGraphics(gameFolder) && GenerateAudio(gameFolder) && GenerateTexts(gameFolder);
}
