#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::Acquire()
{
    if (m_fd >= 0)
        return true;
    m_whyUnlocked[0] = '\0';
    // Each open is an open file description of its own, so two lock objects
    // of one process refuse each other as two processes do.
    const int fd = ::openat(AT_FDCWD, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return AcquireFile("opening the game folder", errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    // Only a lock that another copy holds refuses; any other answer says
    // that this folder cannot be locked at all.
    if (error == EWOULDBLOCK)
        return false;
    return AcquireFile("locking the game folder", error);
}

bool InstanceLock::AcquireFile(const char* folderStep, int folderError)
{
    // Non-blocking: a FIFO or a device at the name must not hold the open.
    const int fd = ::openat(AT_FDCWD, kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    const char* step = "opening";
    int error = fd < 0 ? errno : 0;
    bool regular = true;
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            error = errno;
            step = "checking";
        } else if (!S_ISREG(st.st_mode)) {
            regular = false;
        } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        } else {
            error = errno;
            step = "locking";
        }
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
    }
    // One log line, written once the log is open.
    char file[160];
    if (regular)
        std::snprintf(file, sizeof file, "%s %s failed: %s", step, kFileName, std::strerror(error));
    else
        std::snprintf(file, sizeof file, "%s is not a regular file", kFileName);
    std::snprintf(m_whyUnlocked, sizeof m_whyUnlocked, "Running unlocked, a second copy is not kept out: %s failed: %s; %s",
                  folderStep, std::strerror(folderError), file);
    return true;
}

void InstanceLock::Release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
