#pragma once
// Every file the game writes goes through here: the bytes go to a temporary
// file beside the target, which is synced and then renamed over it, and the
// folder is synced after the rename, so neither a crash mid-write nor a power
// cut loses what was saved before. The temporary file is created new at every
// write, and the rename replaces whatever stood at the target's name (a link
// there is replaced, its target left alone).
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class AtomicFile {
public:
    // The mode of a file the game writes: its saves, tables and preferences.
    static constexpr mode_t kShared = 0644;
    // The mode of a copy kept of a damaged file before the game replaces it:
    // that file may have been the player's alone (a link at its name can
    // lead to any file the player can read).
    static constexpr mode_t kPrivate = 0600;

    // path is used as given (resolve it with DataPath first). The file gets
    // mode, less the process's umask, whatever the file it replaces had.
    // False when the write failed before the rename, with the step and its
    // reason in the log; what stood at path is then as it was. Once the
    // rename has put the new file in place the write is done and true: a
    // folder that cannot then be opened or synced is only logged, as the
    // file may not outlast a power cut.
    static bool Write(const std::string& path, const void* data, std::size_t size, mode_t mode = kShared);
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode = kShared)
    {
        return Write(path, bytes.data(), bytes.size(), mode);
    }

    // The largest file ReadAll reads unless told otherwise.
    static constexpr std::size_t kMaxReadSize = 64u << 20;

    // Reads a whole file; false when it cannot be opened or read, is not a
    // regular file (ReadOnlyFile) or is larger than maxSize. A given error
    // then gets why, as ReadOnlyFile::Error (EFBIG for a file too large),
    // and 0 on success.
    static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::size_t maxSize = kMaxReadSize, int* error = nullptr);
};
