#include "media/SpriteLoading.h"

#include "platform/Trace.h"

#include <cstdint>

namespace SpriteLoading {

bool LoadOne(SpriteImage& image, int number, const char* progress, const char* failure, FilePixels pixels)
{
    if (progress)
        ZX_LOG(progress);
    if (image.Initialize(static_cast<std::int16_t>(number))) {
        if (pixels == FilePixels::Drop)
            image.ReleaseFileImage();
        return true;
    }
    ZX_LOG(failure);
    return false;
}

bool LoadRun(SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure,
             bool indexedFailure, FilePixels pixels)
{
    for (std::size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        if (progress)
            ZX_LOGF(progress, index);
        if (!images[i].Initialize(static_cast<std::int16_t>(first + index))) {
            if (indexedFailure)
                ZX_LOGF(failure, index);
            else
                ZX_LOG(failure);
            return false;
        }
        if (pixels == FilePixels::Drop)
            images[i].ReleaseFileImage();
    }
    return true;
}

bool LoadGroup(SpriteImage* images, std::size_t n, int first, const char* progress, const char* failure)
{
    ZX_LOG(progress);
    return LoadRun(images, n, first, nullptr, failure);
}

} // namespace SpriteLoading
