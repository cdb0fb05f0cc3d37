/*
 * An fsync that asks RecordFsync for an error before it goes on to the C library's; g_mutex guards
 * the registered recorder and its list.
 */
#include "support/FsyncRecorder.h"

#include "support/DescriptorPath.h"

#include <cerrno>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {
std::mutex g_mutex;
FsyncRecorder* g_recorder = nullptr;
} // namespace

FsyncRecorder::FsyncRecorder(Hook hook) : m_hook(std::move(hook))
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recorder = this;
}

FsyncRecorder::~FsyncRecorder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recorder = nullptr;
}

std::vector<std::string> FsyncRecorder::Files() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return m_files;
}

// The error number the call is to fail with, 0 when it goes ahead.
int RecordFsync(int fd)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_recorder)
        return 0;
    const std::string file = PathOfDescriptor(fd);
    // Listed first, so a sync the hook fails counts too.
    g_recorder->m_files.push_back(file);
    // Runs under g_mutex, so a hook that calls fsync or Files() would lock it twice.
    return g_recorder->m_hook ? g_recorder->m_hook(file) : 0;
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT looks past this definition, which would otherwise call itself.
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (const int error = RecordFsync(fd)) {
        errno = error;
        return -1;
    }
    return real(fd);
}
