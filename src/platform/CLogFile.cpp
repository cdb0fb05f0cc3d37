#include "platform/CLogFile.h"

#include <cstdarg>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char* kIndentUnit = " -> ";
constexpr std::size_t kIndentCapacity = CLogFile::LineCapacity - 1;
}

CLogFile::CLogFile() = default;

CLogFile::~CLogFile()
{
    Close();
}

bool CLogFile::Open(const char* path)
{
    if (m_open)
        return true;
    // The log is a new file with one name. Anything else at its name but a
    // folder (a link, a second name of another file, a FIFO, a device) is
    // removed first, so the log is never written through it into another
    // file and its open never waits for a reader; a new file takes its place.
    struct stat info {};
    if (::lstat(path, &info) == 0 && !S_ISDIR(info.st_mode) &&
        !(S_ISREG(info.st_mode) && info.st_nlink == 1))
        ::unlink(path);
    // Should something come back in between, the open neither follows a
    // link nor waits, and only a regular file with one name is emptied.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        return false;
    }
    m_open = 1;
    return true;
}

void CLogFile::Close()
{
    if (m_file) {
        std::fflush(m_file);
        std::fclose(m_file);
    }
    m_file = nullptr;
    m_open = 0;
    m_dirty = false;
}

void CLogFile::FlushIfDirty()
{
    if (!m_dirty || !m_file)
        return;
    std::fflush(m_file);
    m_dirty = false;
}

void CLogFile::Write(const char* text)
{
    if (!m_open || !text)
        return;
    std::fputs(text, m_file);
    m_dirty = true;
}

void CLogFile::WriteMessage(const char* sourcePath, int lineNumber, const char* text)
{
    if (!m_open)
        return;
    char line[LineCapacity];
    if (m_depth < MaxTraceDepth) {
        std::snprintf(line, sizeof line, "%s%-20s [%4d]: %-24s: %s\n", m_indent.c_str(),
                      sourcePath ? sourcePath : "", lineNumber,
                      m_names[static_cast<std::size_t>(m_depth + 1)].c_str(), text ? text : "");
    } else {
        std::snprintf(line, sizeof line, "%s%-20s [%4d]: Nested Function >= %d: %s\n",
                      m_indent.c_str(), sourcePath ? sourcePath : "", lineNumber, MaxTraceDepth,
                      text ? text : "");
    }
    // A line cut at the buffer still ends with its newline.
    std::size_t len = std::char_traits<char>::length(line);
    if (len == sizeof line - 1 && line[len - 1] != '\n')
        line[len - 1] = '\n';
    std::fputs(line, m_file);
    m_dirty = true;
}

void CLogFile::LogFormatted(const char* sourcePath, int lineNumber, const char* format, ...)
{
    if (!m_open || !format)
        return;
    char text[LineCapacity];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    WriteMessage(sourcePath, lineNumber, text);
}

void CLogFile::LogFunctionEntry(const char* sourcePath, int lineNumber, const char* name)
{
    if (!m_open)
        return;
    ++m_depth;
    if (m_indent.size() + 4 <= kIndentCapacity)
        m_indent += kIndentUnit;
    if (m_depth < MaxTraceDepth) {
        std::string& slot = m_names[static_cast<std::size_t>(m_depth + 1)];
        slot = name ? name : "";
        if (slot.size() > LineCapacity - 3)
            slot.resize(LineCapacity - 3);
        slot += "()";
        LogFormatted(sourcePath, lineNumber, "Function Entry: %s", slot.c_str());
    } else {
        WriteMessage(sourcePath, lineNumber, "Function Entry: (no name recorded)");
    }
}

void CLogFile::LogFunctionExit(const char* sourcePath, int lineNumber)
{
    if (!m_open)
        return;
    if (m_depth < MaxTraceDepth)
        LogFormatted(sourcePath, lineNumber, "Function Exit:  %s",
                     m_names[static_cast<std::size_t>(m_depth + 1)].c_str());
    else
        WriteMessage(sourcePath, lineNumber, "Function Exit:  (no name recorded)");
    std::size_t keep = static_cast<std::size_t>(m_depth < 0 ? 0 : m_depth) *
                       static_cast<std::size_t>(m_indentUnit);
    if (keep < m_indent.size())
        m_indent.resize(keep);
    if (m_depth > 0)
        --m_depth;
}
