/*
 * Fixes malloc's mmap threshold through mallopt, unless the environment already names one.
 */
#include "platform/HeapSettings.h"

#include <cstdlib>
#include <malloc.h>

bool HeapSettings::FixLargeBlockSizeUnlessSet()
{
    if (std::getenv(kVariable))
        return false;
    return ::mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) == 1;
}
