#pragma once
// The game's own file names mix the letter case of their folders and files
// ("Graphics/OGLS.2000.dat", "sounds/snd .1.dat", "zephyrix/save.dat"), and a
// game folder copied from elsewhere may spell them otherwise. Every data path
// goes through here: each component is matched without regard to case, so
// the names work on a file system that tells cases apart.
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
