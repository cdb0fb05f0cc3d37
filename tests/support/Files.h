/*
 * Reads and writes whole files for the tests, and turns what is at a path into one string to
 * compare before and after a step. Text is written through the byte writer, and the streams are
 * binary, so bytes pass unchanged.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

inline std::string ReadText(const std::filesystem::path& p)
{
    // A file that can't be opened gives the same empty string as an empty file.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes)
{
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& p, const std::string& text)
{
    WriteBytes(p, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// What stands at a path, to tell whether anything changed there: a link's
// target, a folder's entries, a file's bytes, or nothing.
inline std::string WhatStandsAt(const std::filesystem::path& p)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Does not follow a link, so one to a folder or to nothing still counts as a link.
    const fs::file_status link = fs::symlink_status(p, ec);
    if (fs::is_symlink(link))
        return "link to " + fs::read_symlink(p).string();
    if (fs::is_directory(link)) {
        // Sorted, as the iterator's order is unspecified. Only names go in, not the bytes of the
        // files inside.
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(p))
            names.insert(e.path().lexically_relative(p).string());
        std::string text = "folder:";
        for (const auto& n : names)
            text += " " + n;
        return text;
    }
    if (fs::is_regular_file(link)) {
        const std::string bytes = ReadText(p);
        return "file of " + std::to_string(bytes.size()) + " bytes: " + bytes;
    }
    // Also the answer for a FIFO or a device.
    return "nothing";
}
