#include "engine/MessageTable.h"

#include "platform/Trace.h"

#include <cstring>

#if __has_include("media/StringList.h")
#include "media/StringList.h"
#define ZX_HAVE_STRING_LIST 1
#else
#define ZX_HAVE_STRING_LIST 0
#include "platform/DataPath.h"
#include <cstdio>
#endif

MessageTexts MessageTable = {};

namespace {
constexpr short kMessageFile = 1000;

void ReadLine(char (&destination)[kMessageLength], short line)
{
#if ZX_HAVE_STRING_LIST
    ReadStringTableLine(destination, kMessageFile, line);
#else
    // Line reader of the string lists: line n (from 1), at most 255
    // characters with its line break; past the end gives an empty text.
    std::FILE* file = std::fopen(DataPath::Resolve("zephyrix/1000.str").c_str(), "r");
    if (!file)
        return;
    for (short i = 0; i < line; ++i) {
        char buffer[kMessageLength] = {};
        if (!std::fgets(buffer, sizeof buffer, file))
            buffer[0] = '\0';
        // Text mode: a carriage return before the line feed is part of the break.
        std::size_t n = std::strlen(buffer);
        if (n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n') {
            buffer[n - 2] = '\n';
            buffer[n - 1] = '\0';
        }
        std::memcpy(destination, buffer, sizeof buffer);
    }
    std::fclose(file);
#endif
}
} // namespace

void LoadMessageTable(MessageTexts& table)
{
    ZX_TRACE("CGraphicsLoader::LoadMessageTable");
    for (int i = 0; i < kMessageCount; ++i) {
        ZX_LOGF("Loading indexed string message %d.", i);
        char(&entry)[kMessageLength] = table[i];
        ReadLine(entry, static_cast<short>(i + 1));
        entry[kMessageLength - 1] = '\0';
        for (int c = 0; c < kMessageLength && entry[c] != '\0'; ++c) {
            unsigned char byte = static_cast<unsigned char>(entry[c]);
            if (byte < 32 || byte > 127)
                entry[c] = ' ';
        }
        ZX_LOGF("Message found was \"%s\".", entry);
    }
}
