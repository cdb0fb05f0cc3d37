#include "platform/AtomicFile.h"

#include "platform/ReadOnlyFile.h"

#include <algorithm>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool AtomicFile::Write(const std::string& path, const void* data, std::size_t size, mode_t mode)
{
    std::string temp = path + ".tmp";
    // The temporary file is always a new one. Whatever stands at its name
    // goes first: a link there would send the bytes to its target, a FIFO
    // would hold the open until a reader came, a second name of another file
    // would have that file cut. A folder there stays, and the open fails.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxSize)
{
    bytes.clear();
    ReadOnlyFile file;
    if (!file.Open(path))
        return false;
    // Room for the whole file at once: grown chunk by chunk, the vector
    // would hold up to twice the file (the sprite sheets and sounds are
    // read this way, and some are kept).
    if (file.Size() > 0)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), maxSize)));
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        std::size_t n = 0;
        ok = file.Read(chunk, sizeof chunk, n);
        if (n > 0) {
            if (bytes.size() + n > maxSize) {
                ok = false;
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        if (!ok || n < sizeof chunk)
            break;
    }
    if (!ok)
        bytes.clear();
    return ok;
}
