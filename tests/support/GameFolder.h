#pragma once
// A test's own game folder made from the generated data.
#include <filesystem>

// The generated images, sounds and music linked into the test's folder and
// the "zephyrix" data copied (the world reads its message texts there). A
// file named by leftOut (e.g. "Graphics/OGLS.12000.dat") is left out.
inline void PrepareGameFolder(const std::filesystem::path& dir, const std::filesystem::path& leftOut = {})
{
    namespace fs = std::filesystem;
    const fs::path game = ZX_GAME_DIR;
    for (const char* d : {"Graphics", "graphics", "sounds", "Music"}) {
        if (!fs::exists(game / d))
            continue;
        if (leftOut.empty() || leftOut.parent_path() != d) {
            fs::create_directory_symlink(game / d, dir / d);
            continue;
        }
        fs::create_directory(dir / d);
        for (const auto& entry : fs::directory_iterator(game / d))
            if (fs::path(d) / entry.path().filename() != leftOut)
                fs::create_symlink(entry.path(), dir / d / entry.path().filename());
    }
    fs::copy(game / "zephyrix", dir / "zephyrix", fs::copy_options::recursive);
}
