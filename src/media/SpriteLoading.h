#pragma once
// Loading numbered sprite sheets into images, with the log lines the image
// loaders write: an optional progress line before an image, its failure line
// when it does not load. Once its texture is made, a sheet's file pixels are
// given back unless the caller keeps them, or keeps only their alpha (the
// game reads some sheets' pixels later: the land under a point, the radar
// images).
#include "media/SpriteImage.h"

#include <array>
#include <cstddef>

class Renderer;

namespace SpriteLoading {

// Keep holds the mapped file, for pixels read soon after the load (in the
// same level start); KeepCopy holds a copy in memory, for pixels read at
// every level: a data file rewritten in place while the game runs must never
// be read through an old mapping (reading past its new end kills the game).
enum class FilePixels { Drop, Keep, KeepCopy, AlphaOnly };

// One image: an optional progress line, the load, the failure line.
bool LoadOne(Renderer& renderer, SpriteImage& image, int number, const char* progress, const char* failure,
             FilePixels pixels = FilePixels::Drop);

// Images first .. first + n - 1 into consecutive elements. progress is a
// "%d" line written before every element (null: none); failure is written
// as it stands, or with the element index when indexedFailure is set.
bool LoadRun(Renderer& renderer, SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure,
             bool indexedFailure = false, FilePixels pixels = FilePixels::Drop);

template <std::size_t N>
bool LoadRun(Renderer& renderer, std::array<SpriteImage, N>& images, int first, const char* progress, const char* failure,
             bool indexedFailure = false, FilePixels pixels = FilePixels::Drop)
{
    return LoadRun(renderer, images.data(), N, first, progress, failure, indexedFailure, pixels);
}

// A group with one progress line before it.
bool LoadGroup(Renderer& renderer, SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure);

template <std::size_t N>
bool LoadGroup(Renderer& renderer, std::array<SpriteImage, N>& images, int first, const char* progress, const char* failure)
{
    return LoadGroup(renderer, images.data(), N, first, progress, failure);
}

} // namespace SpriteLoading
