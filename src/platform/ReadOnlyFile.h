#pragma once
// A file of the game folder opened for reading, and only when it is a
// regular file. The open never waits: a FIFO or a device in a file's place
// (whose open or read could block the game for ever) is refused before
// anything is read, as is a folder; the caller then treats the file as one
// it cannot read, and may log why (Error, Describe). AtomicFile::ReadAll,
// MappedFile and TargaImage open through here.
#include <cstddef>
#include <cstdint>
#include <string>

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile() { Close(); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens the file (path as given); false when it is missing, cannot be
    // opened or is not a regular file.
    bool Open(const std::string& path);
    void Close();

    // The open file's descriptor, -1 when none.
    int Descriptor() const { return m_fd; }
    // The file's size when it was opened.
    std::uint64_t Size() const { return m_size; }
    // Reads from where the last read ended until size bytes are in or the
    // file ends; got is the count read. False on a read error.
    bool Read(void* into, std::size_t size, std::size_t& got);

    // Error() of a file of another kind than a folder or a regular file (a
    // FIFO, a device), which the system opens without complaint.
    static constexpr int NotRegularFile = -1;
    // Why the last Open, or a Read since, failed: the system's errno (EISDIR
    // for a folder) or NotRegularFile; 0 while neither has.
    int Error() const { return m_error; }
    // The words for an Error() in a log line: the system's text for an
    // errno, "not a regular file" for NotRegularFile.
    static const char* Describe(int error);

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    int m_error = 0;
};
