/*
 * Initializes each image from its sheet number, logs the outcome and then settles what stays of
 * the file pixels. LoadGroup writes its progress line and hands over to LoadRun, which stops at
 * the first image that does not load; LoadOne takes the same steps for a single image.
 */
#include "media/SpriteLoading.h"

#include "platform/Trace.h"

#include <cstdint>

namespace SpriteLoading {

namespace {
// What a loaded image keeps of its file pixels.
void KeepFilePixels(SpriteImage& image, FilePixels pixels)
{
    // Keep matches no branch, so the image stays as Initialize left it.
    if (pixels == FilePixels::Drop)
        image.ReleaseFileImage();
    else if (pixels == FilePixels::KeepCopy)
        image.CopyFileImage();
    else if (pixels == FilePixels::AlphaOnly)
        image.KeepOnlyAlpha();
}
} // namespace

bool LoadOne(Renderer& renderer, SpriteImage& image, int number, const char* progress, const char* failure, FilePixels pixels)
{
    if (progress)
        ZX_LOG(progress);
    if (image.Initialize(static_cast<std::int16_t>(number), renderer)) {
        KeepFilePixels(image, pixels);
        return true;
    }
    ZX_LOG(failure);
    return false;
}

bool LoadRun(Renderer& renderer, SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure,
             bool indexedFailure, FilePixels pixels)
{
    for (std::size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        if (progress)
            ZX_LOGF(progress, index);
        // The sheet number follows the element: with first 200, element 3 loads sheet 203.
        if (!images[i].Initialize(static_cast<std::int16_t>(first + index), renderer)) {
            if (indexedFailure)
                ZX_LOGF(failure, index);
            else
                ZX_LOG(failure);
            // Elements before this one stay loaded and later ones are not tried.
            return false;
        }
        KeepFilePixels(images[i], pixels);
    }
    return true;
}

bool LoadGroup(Renderer& renderer, SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure)
{
    ZX_LOG(progress);
    return LoadRun(renderer, images, n, first, nullptr, failure);
}

} // namespace SpriteLoading
