#pragma once
// "zephyrix/res.pref.dat": the display mode to start with, 14 bytes,
// little-endian: "RESP", int32 width, int32 height, full-screen byte,
// use-default byte. The colour depth is not stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ResolutionPrefsData {
    bool found = false; // a readable file with the magic and a size the desktop can show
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
    // The smallest size the game is drawn at.
    static constexpr std::int32_t kMinWidth = 640;
    static constexpr std::int32_t kMinHeight = 480;

    // The largest size a stored mode may have: the desktop's (each side at
    // most 16384), or 16384 x 16384 when the desktop is not known (0).
    struct Limit {
        std::int32_t width = kMaxSide;
        std::int32_t height = kMaxSide;
    };
    static Limit LimitOf(std::int32_t desktopWidth, std::int32_t desktopHeight);
    // At least 640 x 480 and within the limit on both sides.
    static bool Fits(std::int32_t width, std::int32_t height, Limit limit);

    // The file's fields, from at most its first 14 bytes (a short file's
    // missing flag bytes count as 0). A size that does not fit (Fits) makes
    // the file count as absent, so the settings dialog asks again: a
    // remembered mode the desktop cannot show would otherwise open a window
    // no one can use at every start.
    static ResolutionPrefsData Parse(const std::uint8_t* bytes, std::size_t size, Limit limit);
    // Reads the file below the working folder; absent when it cannot be
    // opened or read, or is not a regular file.
    static ResolutionPrefsData Read(Limit limit);

    static std::array<std::uint8_t, kFileSize> Encode(std::int32_t width, std::int32_t height,
                                                      bool fullscreen, bool useDefault);
    // Writes the file (creating "zephyrix/" when missing); false when it cannot be written.
    static bool Write(std::int32_t width, std::int32_t height, bool fullscreen, bool useDefault);
};
