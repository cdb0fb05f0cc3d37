#pragma once
// The game names its files the way the original data folders spelled them
// ("Graphics/OGLS.2000.dat", "sounds/snd .1.dat", "zephyrix/save.dat"), with
// folder and file names whose letter case varies. Every data path goes through
// here: each component is matched without regard to case, as the player's
// original file system did.
#include <string>
#include <string_view>

class DataPath {
public:
    // The path of an existing file or folder whose name matches relative
    // (separators '/' or '\\') letter for letter without regard to case, below
    // the working folder. Components that do not exist keep the spelling given,
    // so the result also names a file about to be created.
    static std::string Resolve(std::string_view relative);

    // Resolve, then create the missing folders of the path (not the file).
    static std::string ResolveForWrite(std::string_view relative);
};
