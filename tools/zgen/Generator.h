#pragma once
#include <string>

// The data generator. Each file kind has its own writer module, called in turn
// from Generator::Run; every module writes deterministic bytes.
class Generator {
public:
    static bool Run(const std::string& gameFolder);
};

// The writer modules (one file each), all taking the game folder.
bool GenerateGraphics(const std::string& gameFolder); // sprite sheets, picture, fonts
bool GenerateSplash(const std::string& gameFolder);   // the start-up splash tiles
bool GenerateAudio(const std::string& gameFolder);    // sounds, speech, songs
bool GenerateTexts(const std::string& gameFolder);    // string lists, text pages
