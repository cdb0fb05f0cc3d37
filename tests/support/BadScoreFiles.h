#pragma once
// High-score table files the game cannot take as they stand, one of each
// kind, made at a table's path (relative to the current folder). Each fails
// for root as well, since the tests run as root, which reads and writes
// through any permission bits: a file its permissions keep from being opened
// fails as the link to itself does, and a folder the player may not write
// fails as the folder standing where the write's temporary file goes does.
#include "game/ScoreFile.h"
#include "support/Files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct BadScoreFile {
    const char* name;
    void (*make)(const std::string& path);
    ScoreFile::FileProblem problem; // what ScoreFile::Load finds
};

// A sound default table with more after it, up to one byte past 1 MiB.
inline std::vector<std::uint8_t> OversizedScoreFileBytes()
{
    ScoreFile table;
    table.MakeDefaults();
    std::vector<std::uint8_t> bytes((1u << 20) + 1, 0x5A);
    for (int i = 0; i < ScoreFile::kEntries; ++i)
        table.GetRecord(i).Encode(bytes.data() + ScoreRecord::kFileSize * static_cast<std::size_t>(i));
    return bytes;
}

inline const BadScoreFile kBadScoreFiles[] = {
    {"cannot be opened (a link to itself)",
     [](const std::string& path) {
         const std::filesystem::path p = path;
         std::filesystem::create_directories(p.parent_path());
         std::filesystem::create_symlink(p.filename(), p);
     },
     ScoreFile::FileProblem::Unreadable},
    {"larger than 1 MiB", [](const std::string& path) { WriteBytes(path, OversizedScoreFileBytes()); },
     ScoreFile::FileProblem::Unreadable},
    {"a folder", [](const std::string& path) { std::filesystem::create_directories(path + "/a table of my own"); },
     ScoreFile::FileProblem::Unreadable},
    {"missing and cannot be created",
     [](const std::string& path) { std::filesystem::create_directories(path + ".tmp/blocker"); },
     ScoreFile::FileProblem::NotCreatable},
};
