#pragma once
// The trace log "LogFile.txt": every traced operation writes an entry line,
// its messages and an exit line, indented by call depth.
#include <array>
#include <cstdio>
#include <string>

class CLogFile {
public:
    static constexpr int MaxTraceDepth = 32;
    static constexpr std::size_t LineCapacity = 512;

    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Opens the log at path as a new, empty file; true at once when already
    // open. Anything at path but a folder or a regular file of its own (a
    // link, a second name of another file, a FIFO, a device) is replaced by
    // the new file; false when the file cannot be created (a folder there,
    // for one).
    bool Open(const char* path = "LogFile.txt");
    void Close();
    bool IsOpen() const { return m_open != 0; }

    void Write(const char* text);
    void WriteMessage(const char* sourcePath, int lineNumber, const char* text);
    // A message from a printf format and its values. The compiler checks every
    // value against its conversion; text from outside (paths, file contents,
    // driver strings) goes in as a "%s" value, never as the format.
    void LogFormatted(const char* sourcePath, int lineNumber, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void LogFunctionEntry(const char* sourcePath, int lineNumber, const char* name);
    void LogFunctionExit(const char* sourcePath, int lineNumber);

    // Hands what was written since the last flush to the file. Lines are
    // buffered (the log is written line by line all the time); the window
    // calls this once a frame and the error box before it shows, so the file
    // lags the program by at most a frame and keeps the lines before a crash
    // or a kill. Costs nothing when nothing was written.
    void FlushIfDirty();

    int Depth() const { return m_depth; }

private:
    unsigned char m_open = 0;
    bool m_dirty = false; // written since the last flush
    std::array<std::string, MaxTraceDepth + 1> m_names; // slot 0 is depth -1
    std::string m_indent;
    int m_depth = -1;
    int m_indentUnit = 4;
    std::FILE* m_file = nullptr;
};
