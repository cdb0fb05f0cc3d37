/*
 * Turns the online core count into a thread count and puts it in the environment, where an
 * existing value wins.
 */
#include "platform/RendererThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

int RendererThreads::CountForCores(int cores)
{
    return std::clamp(cores, 1, kMostThreads);
}

bool RendererThreads::SetUnlessSet()
{
    if (std::getenv(kVariable))
        return false;
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell, which counts as one core; the bound of 1024 keeps the
    // cast within int.
    const int count = CountForCores(cores > 0 ? static_cast<int>(std::min(cores, 1024L)) : 1);
    return ::setenv(kVariable, std::to_string(count).c_str(), 0) == 0;
}
