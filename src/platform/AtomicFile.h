#pragma once
// Every file the game writes goes through here: the bytes go to a temporary
// file beside the target, which is flushed and then renamed over it, so a crash
// mid-write never loses what was saved before. The temporary file is created
// new at every write, and the rename replaces whatever stood at the target's
// name (a link there is replaced, its target left alone).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AtomicFile {
public:
    // path is used as given (resolve it with DataPath first).
    static bool Write(const std::string& path, const void* data, std::size_t size);
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        return Write(path, bytes.data(), bytes.size());
    }

    // Reads a whole file; false when it cannot be opened or read, is not a
    // regular file (ReadOnlyFile) or is larger than maxSize.
    static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::size_t maxSize = 64u << 20);
};
