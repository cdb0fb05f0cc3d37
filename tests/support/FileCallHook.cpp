#include "support/FileCallHook.h"

#include "support/DescriptorPath.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

int FileCallAnswer(FileCallHook::Call call, int fd, const char* path);

namespace {
std::mutex g_mutex;
FileCallHook* g_hook = nullptr;
// Set while the hook runs on this thread: what it calls goes straight through.
thread_local bool t_inHook = false;

// The absolute path that openat (dirfd, path) names.
std::string FileNamed(int dirfd, const char* path)
{
    std::string file;
    if (path[0] != '/') {
        if (dirfd == AT_FDCWD) {
            char cwd[PATH_MAX];
            file = ::getcwd(cwd, sizeof cwd) ? cwd : "(working folder)";
        } else {
            file = PathOfDescriptor(dirfd);
        }
        if (file.empty() || file.back() != '/')
            file += '/';
    }
    file += path;
    // "." names the folder itself.
    if (file.size() > 2 && file.compare(file.size() - 2, 2, "/.") == 0)
        file.resize(file.size() - 2);
    return file.empty() ? "/" : file;
}

bool NeedsMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using OpenAt = int (*)(int, const char*, int, ...);

int ForwardOpenAt(OpenAt real, int dirfd, const char* path, int flags, mode_t mode)
{
    if (const int error = FileCallAnswer(FileCallHook::Call::Open, dirfd, path)) {
        errno = error;
        return -1;
    }
    return real(dirfd, path, flags, mode);
}
} // namespace

FileCallHook::FileCallHook(Hook hook) : m_hook(std::move(hook))
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = this;
}

FileCallHook::~FileCallHook()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = nullptr;
}

// The error number the call is to fail with, 0 when it goes ahead: openat
// (fd, path), or flock of fd (path null).
int FileCallAnswer(FileCallHook::Call call, int fd, const char* path)
{
    const bool open = call == FileCallHook::Call::Open;
    if (t_inHook || (open && !path))
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_hook || !g_hook->m_hook)
        return 0;
    t_inHook = true;
    const std::string file = open ? FileNamed(fd, path) : PathOfDescriptor(fd);
    const int error = g_hook->m_hook(call, file);
    t_inHook = false;
    return error;
}

// openat and openat64 alike: the mode is there only for a call that may
// create a file.
int OpenAtThroughHook(OpenAt real, int dirfd, const char* path, int flags, va_list args)
{
    const mode_t mode = NeedsMode(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    return ForwardOpenAt(real, dirfd, path, flags, mode);
}

extern "C" int openat(int dirfd, const char* path, int flags, ...)
{
    static const OpenAt real = Real<OpenAt>("openat");
    va_list args;
    va_start(args, flags);
    const int fd = OpenAtThroughHook(real, dirfd, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int openat64(int dirfd, const char* path, int flags, ...)
{
    static const OpenAt real = Real<OpenAt>("openat64");
    va_list args;
    va_start(args, flags);
    const int fd = OpenAtThroughHook(real, dirfd, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const Flock real = Real<Flock>("flock");
    if (const int error = FileCallAnswer(FileCallHook::Call::Lock, fd, nullptr)) {
        errno = error;
        return -1;
    }
    return real(fd, operation);
}
