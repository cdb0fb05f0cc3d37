/*
 * Writes a byte span through a temporary file and a rename, keeping the first failed step and its
 * error code for one message at the end. The temporary file shares the target's folder, so the
 * rename stays within one file system.
 */
#include "WriteFileAtomically.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// A name beside the target that no other writer uses: the generator writes
// from several threads, and two processes may write into one folder.
std::string TempPathFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
}

bool Fail(const std::string& path, const char* step, int error)
{
    // A failed call may leave errno at 0, which would read as success, so EIO stands in.
    std::fprintf(stderr, "zgen: cannot write %s: %s: %s\n", path.c_str(), step,
                 std::generic_category().message(error ? error : EIO).c_str());
    return false;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec)
            return Fail(path, "creating its folder", ec.value());
    }
    const std::string temp = TempPathFor(path);
    // The x makes fopen fail on an existing file instead of overwriting it.
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f)
        return Fail(path, "creating the temporary file", errno);
    const char* step = nullptr;
    int error = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        step = "writing";
        error = errno;
    } else if (std::fflush(f) != 0) {
        step = "flushing";
        error = errno;
    }
    // Closes on failure too, but does not replace an earlier step's error.
    if (std::fclose(f) != 0 && !step) {
        step = "closing";
        error = errno;
    }
    if (!step) {
        std::filesystem::rename(temp, target, ec);
        if (ec) {
            step = "renaming the temporary file";
            error = ec.value();
        }
    }
    if (step) {
        // Reusing ec is fine here because the rename's code was already copied to error.
        std::filesystem::remove(temp, ec);
        return Fail(path, step, error);
    }
    return true;
}
