#pragma once
// "zephyrix/res.pref.dat": the display mode to start with, 14 bytes,
// little-endian: "RESP", int32 width, int32 height, full-screen byte,
// use-default byte. The colour depth is not stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ResolutionPrefsData {
    bool found = false; // a readable file with the magic and a sane size
    std::int32_t width = 0;
    std::int32_t height = 0;
    unsigned char fullscreen = 0; // 1 when the stored byte is 1
    unsigned char useDefault = 0; // 1 when the stored byte is 1
};

class ResolutionPrefs {
public:
    static constexpr const char* kPath = "zephyrix/res.pref.dat";
    static constexpr std::size_t kFileSize = 14;
    static constexpr std::int32_t kMagic = 0x50534552; // "RESP"
    static constexpr std::int32_t kMaxSide = 16384;

    // The file's fields, from at most its first 14 bytes (a short file's
    // missing flag bytes count as 0). A width or height outside 1..16384 makes
    // the file count as absent.
    static ResolutionPrefsData Parse(const std::uint8_t* bytes, std::size_t size);
    // Reads the file below the working folder; absent when it cannot be opened.
    static ResolutionPrefsData Read();

    static std::array<std::uint8_t, kFileSize> Encode(std::int32_t width, std::int32_t height,
                                                      bool fullscreen, bool useDefault);
    // Writes the file (creating "zephyrix/" when missing); false when it cannot be written.
    static bool Write(std::int32_t width, std::int32_t height, bool fullscreen, bool useDefault);
};
