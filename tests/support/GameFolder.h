#pragma once
// A test's own game folder made from the generated data. The build's game
// folder is also where scripts/play runs the game, so it may hold what a
// game played there wrote (its log and lock, the preferences, high scores,
// saved games and recorded levels): no test's folder takes any of that.
#include <filesystem>
#include <string>

// The generator's files in "zephyrix": the string lists, the text pages and
// the splash tiles.
inline bool IsGeneratedZephyrixFile(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    return name.ends_with(".str") || ((name.starts_with("TEXT.") || name.starts_with("splash")) && name.ends_with(".dat"));
}

// The generated "zephyrix" data copied into the folder to (made here).
inline void CopyGeneratedZephyrixFolder(const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::create_directory(to);
    for (const auto& entry : fs::directory_iterator(fs::path(ZX_GAME_DIR) / "zephyrix"))
        if (entry.is_regular_file() && IsGeneratedZephyrixFile(entry.path()))
            fs::copy_file(entry.path(), to / entry.path().filename());
}

// A whole copy of the generated game folder in dir, as a player's own folder
// stands before the first start.
inline void CopyGameFolder(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(ZX_GAME_DIR))
        if (entry.is_directory() && entry.path().filename() != "zephyrix")
            fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
    CopyGeneratedZephyrixFolder(dir / "zephyrix");
}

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
    CopyGeneratedZephyrixFolder(dir / "zephyrix");
}
