#include "platform/AtomicFile.h"

#include "platform/ReadOnlyFile.h"
#include "platform/Trace.h"

#include <algorithm>
#include <filesystem>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A write that failed, logged with the reason the failing call gave: error
// is its errno, taken before any other call could change errno.
bool Failed(const std::string& path, const std::string& step, int error)
{
    ZX_LOGF("Could not write %s: %s failed: %s", path.c_str(), step.c_str(), std::strerror(error));
    return false;
}

// A write that failed once its temporary file was made: that file goes.
bool Discarded(const std::string& path, const std::string& temp, const char* step, int error)
{
    ::unlink(temp.c_str());
    return Failed(path, step + (" " + temp), error);
}

// Syncs the folder that holds path, so that the rename into it lasts a power
// cut: until then the folder on disk may still name the old file, or none.
// The rename has already put the new file in place, so the write is done
// whatever this answers: a failure (an I/O error, a folder that cannot be
// opened) is logged with its reason, as the file may not outlast a power
// cut. A file system that cannot sync folders answers EINVAL, and there the
// rename is as lasting as it gets: nothing is logged.
void SyncFolderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const char* step = "opening";
    int error = 0;
    int fd = ::openat(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        if (::fsync(fd) != 0) {
            error = errno;
            step = "syncing";
        }
        ::close(fd);
    }
    if (error == 0 || error == EINVAL)
        return;
    ZX_LOGF("%s is in place, but may not outlast a power cut: %s its folder %s failed: %s", path.c_str(), step,
            folder.c_str(), std::strerror(error));
}
} // namespace

bool AtomicFile::Write(const std::string& path, const void* data, std::size_t size, mode_t mode)
{
    std::string temp = path + ".tmp";
    // The temporary file is always a new one. Whatever stands at its name
    // goes first: a link there would send the bytes to its target, a FIFO
    // would hold the open until a reader came, a second name of another file
    // would have that file cut. A folder there stays, and the write fails.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        const int error = errno;
        return Failed(path, "removing what stands at " + temp, error);
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        return Failed(path, "creating " + temp, error);
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n <= 0) {
            // A write that takes nothing and names no error counts as an I/O error.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return Discarded(path, temp, "writing", error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return Discarded(path, temp, "syncing", error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        return Discarded(path, temp, "closing", error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failed(path, "renaming " + temp + " over it", error);
    }
    SyncFolderOf(path);
    return true;
}

bool AtomicFile::ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxSize, int* error)
{
    bytes.clear();
    const auto failed = [&bytes, error](int why) {
        bytes.clear();
        if (error)
            *error = why;
        return false;
    };
    ReadOnlyFile file;
    if (!file.Open(path))
        return failed(file.Error());
    // Room for the whole file at once: grown chunk by chunk, the vector
    // would hold up to twice the file (the sprite sheets and sounds are
    // read this way, and some are kept).
    if (file.Size() > 0)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), maxSize)));
    unsigned char chunk[65536];
    for (;;) {
        std::size_t n = 0;
        if (!file.Read(chunk, sizeof chunk, n))
            return failed(file.Error());
        if (bytes.size() + n > maxSize)
            return failed(EFBIG);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk)
            break;
    }
    if (error)
        *error = 0;
    return true;
}
