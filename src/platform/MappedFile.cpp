#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_data = other.m_data;
        m_size = other.m_size;
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

bool MappedFile::Open(const std::string& path, std::size_t maxSize)
{
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<unsigned long long>(info.st_size) <= maxSize;
    if (ok && info.st_size > 0) {
        const std::size_t size = static_cast<std::size_t>(info.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        ok = mapped != MAP_FAILED;
        if (ok) {
            ::madvise(mapped, size, MADV_WILLNEED);
            m_data = static_cast<const std::uint8_t*>(mapped);
            m_size = size;
        }
    }
    ::close(fd);
    return ok;
}

void MappedFile::Close()
{
    if (m_data)
        ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
}

void MappedFile::ForgetTouchedPages()
{
    // A private mapping nobody has written to: its pages are the file's, and
    // a later touch reads them from the file again.
    if (m_data)
        ::madvise(const_cast<std::uint8_t*>(m_data), m_size, MADV_DONTNEED);
}
