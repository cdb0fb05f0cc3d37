#pragma once
// A whole file mapped read-only into memory. Its pages are read in when first
// touched and belong to the system's file cache, so a file that is loaded
// once but only partly used (the sound effects: most never play in a level)
// holds in the process only what has been touched, and nothing is held twice
// (once in the cache, once in a copy). The kernel is asked to read the file
// ahead, so a first touch (on the audio thread, say) finds it in memory.
// The file must not be cut short while it is mapped: a read past its new
// end kills the program (SIGBUS). The game keeps its sound effects mapped
// while it runs, so its data set is replaced under a running game by
// renaming new files over the old (the mapping keeps the old file), never by
// writing over them in place (as cp does). Move-only.
#include <cstddef>
#include <cstdint>
#include <string>

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile() { Close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept : m_data(other.m_data), m_size(other.m_size), m_error(other.m_error)
    {
        other.m_data = nullptr;
        other.m_size = 0;
    }
    MappedFile& operator=(MappedFile&& other) noexcept;

    // Maps the file (path as given); false when it cannot be opened or mapped,
    // is not a regular file (ReadOnlyFile) or is larger than maxSize. An
    // empty file opens with no bytes.
    bool Open(const std::string& path, std::size_t maxSize = 64u << 20);
    void Close();
    // Why the last Open failed, as ReadOnlyFile::Error (EFBIG when the file
    // was larger than maxSize); 0 when it succeeded.
    int Error() const { return m_error; }
    // Unmaps the pages touched so far from the process (they stay in the
    // file cache and come back when touched again). Reading a header maps a
    // whole run of pages around it; a loader calls this once it has read it.
    void ForgetTouchedPages();

    // Null when nothing is mapped (closed, or an empty file).
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    int m_error = 0;
};
