#include "support/FsyncRecorder.h"

#include "support/DescriptorPath.h"

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {
std::mutex g_mutex;
FsyncRecorder* g_recorder = nullptr;
} // namespace

FsyncRecorder::FsyncRecorder(Hook hook, Hook folderOpenHook)
    : m_hook(std::move(hook)), m_folderOpenHook(std::move(folderOpenHook))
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

// The error number the opening of the folder at path is to fail with, 0 when
// it goes ahead.
int FolderOpenError(const char* path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_recorder && g_recorder->m_folderOpenHook ? g_recorder->m_folderOpenHook(path) : 0;
}

extern "C" int open(const char* path, int flags, ...)
{
    using Open = int (*)(const char*, int, ...);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    // O_TMPFILE holds the bits of O_DIRECTORY, and makes a file.
    if ((flags & O_DIRECTORY) != 0 && (flags & O_TMPFILE) != O_TMPFILE) {
        if (const int error = FolderOpenError(path)) {
            errno = error;
            return -1;
        }
    }
    return real(path, flags, mode);
}
