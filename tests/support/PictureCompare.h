#pragma once
// What the picture tests share: the back buffer read into a Picture, a
// pixel-by-pixel comparison of two pictures, and the check of a rendered
// picture against its stored one in tests/data/pictures (PictureFile.h).
//
// With ZX_WRITE_REFERENCE_PICTURES=1 the check writes the rendered picture as
// the stored one instead. A picture that differs by more than the tolerance
// is written, with a map of the differing pixels (red: beyond the tolerance,
// yellow: within it), as PPM files into picture-test/ in the build folder.
#include "platform/PendingDraws.h"
#include "platform/PlatformGlobals.h"
#include "support/GameWorld.h"
#include "support/PictureFile.h"

#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace PictureCompare {

// How far a rendered picture may be from its stored one: a channel off by
// at most perChannel is no difference, and at most pixelsAllowed pixels may
// be off by more; and however little, no more than differingAllowed pixels
// may differ at all (-1: any number).
struct Tolerance {
    int perChannel = 0;
    int pixelsAllowed = 0;
    int differingAllowed = -1;
};

struct Comparison {
    int maxDifference = 0;   // the largest channel difference anywhere
    int beyondTolerance = 0; // pixels with a channel off by more than the tolerance
    int differing = 0;       // pixels that differ at all
};

// A picture test's start: the game's folder in dir, the trace log there, and
// the hidden context's window at width x height, all picture, no bars.
inline void PrepareWindow(const std::filesystem::path& dir, int width, int height)
{
    TestGame::PrepareFolder(dir);
    ASSERT_TRUE(g_LogFile.Open((dir / "LogFile.txt").c_str()));
    g_Window.ResizeWindow(width, height);
}

// The back buffer of the current context, width x height from its lower left.
inline Picture ReadBackBuffer(int width, int height)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.assign(static_cast<std::size_t>(width) * height * 3u, 0);
    PendingDraws::Flush(); // the quads still waiting in the media layer's batch
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
}

inline Comparison Compare(const Picture& a, const Picture& b, int perChannel, Picture* map)
{
    Comparison c;
    if (map) {
        map->width = a.width;
        map->height = a.height;
        map->rgb.assign(a.rgb.size(), 0);
    }
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k])));
        c.maxDifference = std::max(c.maxDifference, worst);
        if (worst > 0)
            ++c.differing;
        if (worst > perChannel)
            ++c.beyondTolerance;
        if (map && worst > 0) {
            map->rgb[i] = 255;
            map->rgb[i + 1] = static_cast<std::uint8_t>(worst > perChannel ? 0 : 255);
        }
    }
    return c;
}

inline bool WritingReferences()
{
    const char* v = std::getenv("ZX_WRITE_REFERENCE_PICTURES");
    return v && std::strcmp(v, "1") == 0;
}

inline std::filesystem::path StoredPath(const std::string& stem)
{
    return std::filesystem::path(ZX_SOURCE_DIR) / "tests" / "data" / "pictures" / (stem + ".zpic");
}

// Compares actual with the stored picture tests/data/pictures/<stem>.zpic
// and prints what it saw under the picture's name; or writes it there when
// the stored pictures are being rewritten.
inline void ExpectStoredPicture(const std::string& stem, const char* name, const Picture& actual,
                                Tolerance tolerance)
{
    const std::filesystem::path stored = StoredPath(stem);
    if (WritingReferences()) {
        ASSERT_TRUE(PictureFile::Save(stored, actual)) << stored;
        std::printf("wrote %s\n", stored.c_str());
        return;
    }
    Picture expected;
    ASSERT_TRUE(PictureFile::Load(stored, expected))
        << "no stored picture at " << stored << " (ZX_WRITE_REFERENCE_PICTURES=1 writes it)";
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);

    Picture map;
    const Comparison c = Compare(actual, expected, tolerance.perChannel, &map);
    std::printf("%s: %d pixels differ, %d by more than %d, largest channel difference %d\n", name, c.differing,
                c.beyondTolerance, tolerance.perChannel, c.maxDifference);
    const std::filesystem::path out = std::filesystem::path(ZX_BINARY_DIR) / "picture-test";
    const bool tooMany = tolerance.differingAllowed >= 0 && c.differing > tolerance.differingAllowed;
    if (c.beyondTolerance > tolerance.pixelsAllowed || tooMany) {
        PictureFile::SavePpm(out / (stem + "-actual.ppm"), actual);
        PictureFile::SavePpm(out / (stem + "-expected.ppm"), expected);
        PictureFile::SavePpm(out / (stem + "-differences.ppm"), map);
    }
    EXPECT_LE(c.beyondTolerance, tolerance.pixelsAllowed)
        << c.beyondTolerance << " pixels differ by more than " << tolerance.perChannel << " (largest "
        << c.maxDifference << "); the pictures are in " << out;
    if (tolerance.differingAllowed >= 0) {
        EXPECT_LE(c.differing, tolerance.differingAllowed)
            << c.differing << " pixels differ; the pictures are in " << out;
    }
}

} // namespace PictureCompare
