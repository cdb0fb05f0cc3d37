/*
 * Copies each line of the message file into its table entry, ends it within its 256 bytes and
 * blanks what can't be printed.
 */
#include "game/MessageTable.h"

#include "media/StringList.h"
#include "platform/Trace.h"

MessageTexts MessageTable = {};

namespace {
constexpr short kMessageFile = 1000;

void ReadLine(char (&destination)[kMessageLength], short line)
{
    ReadStringTableLine(destination, kMessageFile, line);
}
} // namespace

void LoadMessageTable(MessageTexts& table)
{
    ZX_TRACE("CGraphicsLoader::LoadMessageTable");
    for (int i = 0; i < kMessageCount; ++i) {
        ZX_LOGF("Loading indexed string message %d.", i);
        char(&entry)[kMessageLength] = table[i];
        ReadLine(entry, static_cast<short>(i + 1));
        // Ends even an entry filled to its last byte, so the scan below and the log's %s stop
        // inside it.
        entry[kMessageLength - 1] = '\0';
        for (int c = 0; c < kMessageLength && entry[c] != '\0'; ++c) {
            // A tab (9) fails the lower test and 233 the upper; each becomes one blank, so the
            // length stays the same.
            unsigned char byte = static_cast<unsigned char>(entry[c]);
            if (byte < 32 || byte > 127)
                entry[c] = ' ';
        }
        ZX_LOGF("Message found was \"%s\".", entry);
    }
}
