#include "support/FsyncRecorder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {
std::mutex g_mutex;
FsyncRecorder* g_recorder = nullptr;

std::string FileOf(int fd)
{
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target);
    return n < 0 ? std::string("(fd " + std::to_string(fd) + ")") : std::string(target, static_cast<std::size_t>(n));
}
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
    const std::string file = FileOf(fd);
    g_recorder->m_files.push_back(file);
    return g_recorder->m_hook ? g_recorder->m_hook(file) : 0;
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (const int error = RecordFsync(fd)) {
        errno = error;
        return -1;
    }
    return real(fd);
}
