#pragma once
// Tracing helpers used by every traced operation. The source path written to
// the log is the file's path below src/ (for example "platform/CWindow.cpp").
#include "platform/CLogFile.h"

#include <string_view>

extern CLogFile g_LogFile;

namespace trace_detail {
constexpr const char* SourceName(const char* file)
{
    std::string_view f(file);
    std::size_t at = f.rfind("src/");
    if (at == std::string_view::npos)
        at = f.rfind("tools/");
    return at == std::string_view::npos ? file : file + at + (f[at] == 's' ? 4 : 0);
}
} // namespace trace_detail

#define ZX_SOURCE (trace_detail::SourceName(__FILE__))

// Writes "\n" and the entry line now, the exit line and "\n" when the scope ends.
class TraceScope {
public:
    TraceScope(const char* source, int line, const char* name) : m_source(source), m_line(line)
    {
        g_LogFile.Write("\n");
        g_LogFile.LogFunctionEntry(source, line, name);
    }
    ~TraceScope()
    {
        g_LogFile.LogFunctionExit(m_source, m_line);
        g_LogFile.Write("\n");
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    const char* m_source;
    int m_line;
};

#define ZX_TRACE_CAT2(a, b) a##b
#define ZX_TRACE_CAT(a, b) ZX_TRACE_CAT2(a, b)
#define ZX_TRACE(name) TraceScope ZX_TRACE_CAT(zxTraceScope_, __LINE__)(ZX_SOURCE, __LINE__, name)
#define ZX_LOG(text) g_LogFile.WriteMessage(ZX_SOURCE, __LINE__, text)
// format is a printf format checked against its values at compile time.
#define ZX_LOGF(format, ...) g_LogFile.LogFormatted(ZX_SOURCE, __LINE__, format __VA_OPT__(, ) __VA_ARGS__)
