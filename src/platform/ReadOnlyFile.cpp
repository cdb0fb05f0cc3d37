/*
 * Opens a path without waiting, keeps the descriptor only when fstat reports a regular file, and
 * then reads it in sequence. Open first closes what the object held, so one object can serve
 * several files in turn, and a failure leaves it closed with the reason in m_error. Read advances
 * the descriptor's own offset, so successive calls carry on through the file.
 */
#include "platform/ReadOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadOnlyFile::Open(const std::string& path)
{
    Close();
    m_error = 0;
    // Without O_NONBLOCK, opening a FIFO waits until a writer comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // errno is taken before the close below, which may overwrite it.
        m_error = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : NotRegularFile;
        ::close(fd);
        return false;
    }
    // A regular file reads the same either way; the flag was for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

void ReadOnlyFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

bool ReadOnlyFile::Read(void* into, std::size_t size, std::size_t& got)
{
    got = 0;
    if (m_fd < 0)
        return false;
    auto* bytes = static_cast<unsigned char*>(into);
    while (got < size) {
        const ssize_t n = ::read(m_fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = errno;
            return false;
        }
        // The end of the file counts as success: asking for 100 bytes where 60 remain returns true
        // with got at 60.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

const char* ReadOnlyFile::Describe(int error)
{
    return error == NotRegularFile ? "not a regular file" : std::strerror(error);
}
