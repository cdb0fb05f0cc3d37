/*
 * Owns one read-only mapping of a file, from Open until Close, a move or the next Open. A non-null
 * m_data marks a live mapping and m_size is the length munmap needs, so the two change together.
 */
#include "platform/MappedFile.h"

#include "platform/ReadOnlyFile.h"

#include <cerrno>
#include <sys/mman.h>

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        // Must come before m_data is overwritten, or the old mapping could no longer be unmapped.
        Close();
        m_data = other.m_data;
        m_size = other.m_size;
        m_error = other.m_error;
        // Leaves the source empty, so its destructor does not unmap pages this object now owns.
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

bool MappedFile::Open(const std::string& path, std::size_t maxSize)
{
    Close();
    m_error = 0;
    ReadOnlyFile file;
    if (!file.Open(path)) {
        m_error = file.Error();
        return false;
    }
    if (file.Size() > maxSize) {
        m_error = EFBIG;
        return false;
    }
    // mmap refuses a length of 0.
    if (file.Size() == 0)
        return true;
    const std::size_t size = static_cast<std::size_t>(file.Size());
    // The mapping stays valid after the descriptor is closed, so file can be local.
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
    if (mapped == MAP_FAILED) {
        m_error = errno;
        return false;
    }
    ::madvise(mapped, size, MADV_WILLNEED);
    m_data = static_cast<const std::uint8_t*>(mapped);
    m_size = size;
    return true;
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
