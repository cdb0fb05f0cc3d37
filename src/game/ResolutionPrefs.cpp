/*
 * Turns the remembered display mode into its fixed-length file form and back, keeping no state
 * between calls. Read hands the raw bytes to Parse, which accepts a size only if Fits passes it
 * against the caller's limit, which LimitOf can supply. Write stores what Encode packs; the size
 * is tested on reading, not on writing.
 */
#include "game/ResolutionPrefs.h"

#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/DataPath.h"
#include "platform/ReadOnlyFile.h"

#include <cstring>

ResolutionPrefs::Limit ResolutionPrefs::LimitOf(std::int32_t desktopWidth, std::int32_t desktopHeight)
{
    // Both sides must be known: (1920, 0) leaves 16384 x 16384, while (20000, 1080) gives 16384 x
    // 1080.
    Limit limit;
    if (desktopWidth > 0 && desktopHeight > 0) {
        limit.width = desktopWidth < kMaxSide ? desktopWidth : kMaxSide;
        limit.height = desktopHeight < kMaxSide ? desktopHeight : kMaxSide;
    }
    return limit;
}

bool ResolutionPrefs::Fits(std::int32_t width, std::int32_t height, Limit limit)
{
    return width >= kMinWidth && width <= limit.width && height >= kMinHeight && height <= limit.height;
}

ResolutionPrefsData ResolutionPrefs::Parse(const std::uint8_t* bytes, std::size_t size, Limit limit)
{
    ResolutionPrefsData prefs;
    if (size > kFileSize)
        size = kFileSize;
    ByteReader in(bytes, size);
    // The length test comes first, so the magic is not taken from fewer than four bytes.
    if (size < 4 || in.I32() != kMagic)
        return prefs;
    std::int32_t width = in.I32();
    std::int32_t height = in.I32();
    unsigned char fullscreen = in.U8();
    unsigned char useDefault = in.U8();
    if (!Fits(width, height, limit))
        return prefs;
    // Set only after the last test, so a rejected file returns the default record with found
    // false.
    prefs.found = true;
    prefs.width = width;
    prefs.height = height;
    prefs.fullscreen = fullscreen == 1 ? 1 : 0;
    prefs.useDefault = useDefault == 1 ? 1 : 0;
    return prefs;
}

ResolutionPrefsData ResolutionPrefs::Read(Limit limit)
{
    ReadOnlyFile file;
    if (!file.Open(DataPath::Resolve(kPath)))
        return {};
    std::uint8_t bytes[kFileSize] = {};
    std::size_t got = 0;
    if (!file.Read(bytes, sizeof bytes, got))
        return {};
    // Passes the count really read, so a short file is not judged by the length of the zero-filled
    // buffer.
    return Parse(bytes, got, limit);
}

std::array<std::uint8_t, ResolutionPrefs::kFileSize> ResolutionPrefs::Encode(std::int32_t width,
                                                                             std::int32_t height,
                                                                             bool fullscreen,
                                                                             bool useDefault)
{
    ByteWriter w;
    w.I32(kMagic);
    w.I32(width);
    w.I32(height);
    w.U8(fullscreen ? 1 : 0);
    w.U8(useDefault ? 1 : 0);
    std::array<std::uint8_t, kFileSize> out{};
    // The fields above must add up to the 14 bytes copied here: 4 + 4 + 4 + 1 + 1.
    std::memcpy(out.data(), w.Data().data(), kFileSize);
    return out;
}

bool ResolutionPrefs::Write(std::int32_t width, std::int32_t height, bool fullscreen, bool useDefault)
{
    auto bytes = Encode(width, height, fullscreen, useDefault);
    return AtomicFile::Write(DataPath::ResolveForWrite(kPath), bytes.data(), bytes.size());
}
