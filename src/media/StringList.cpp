#include "media/StringList.h"

#include "platform/AtomicFile.h"
#include "platform/DataPath.h"
#include "platform/ReadOnlyFile.h"
#include "platform/Trace.h"

#include <cstring>
#include <string>
#include <vector>

void ReadStringTableLine(char (&destination)[256], std::int16_t fileNumber, std::int16_t lineNumber)
{
    const std::string path = "zephyrix/" + std::to_string(fileNumber) + ".str";
    const std::string resolved = DataPath::Resolve(path);
    std::vector<std::uint8_t> raw;
    int error = 0;
    if (!AtomicFile::ReadAll(resolved, raw, AtomicFile::kMaxReadSize, &error)) {
        ZX_LOGF("Could not load %s: %s", resolved.c_str(), ReadOnlyFile::Describe(error));
        return;
    }
    // Carriage return and line feed pairs end a line like a single line feed.
    std::vector<std::uint8_t> text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        text.push_back(raw[i]);
    }
    std::size_t pos = 0;
    for (int line = 0; line < lineNumber; ++line) {
        char buffer[256] = {};
        // One read: at most 255 characters, stopping after a line feed.
        std::size_t n = 0;
        // Stopping at 255 leaves the last byte of the zeroed buffer as terminator.
        while (n < 255 && pos < text.size()) {
            const std::uint8_t c = text[pos++];
            buffer[n++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
        // Each pass overwrites the one before, so the last line read remains; past the end n stays
        // 0 and zeros are copied.
        std::memcpy(destination, buffer, sizeof buffer);
    }
}

StringList::StringList()
{
    const char fallback[] = "<text>";
    std::memcpy(m_fallback.data(), fallback, sizeof fallback);
}

bool StringList::Initialize(std::int16_t listNumber)
{
    if (m_valid)
        return false;
    ZX_TRACE("StringList::Initialize");
    ZX_LOGF("Initializing STR# resource %d.", listNumber);
    m_listNumber = listNumber;
    m_count = 0;
    while (m_count < kCapacity) {
        char line[256] = {};
        ReadStringTableLine(line, listNumber, static_cast<std::int16_t>(m_count + 1));
        // A blank line arrives as a lone line feed, so it does not end the list.
        if (line[0] == '\0')
            break;
        std::array<char, kStringSize>& slot = m_strings[m_count];
        slot.fill('\0');
        for (std::size_t i = 0; i < 255 && line[i] != '\0'; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            // The line feed turns into a blank here, so a line "Yes" is stored as "Yes ".
            slot[i] = (c < 32 || c > 127) ? ' ' : static_cast<char>(c);
        }
        ZX_LOGF("String found was \"%s\".", slot.data());
        ++m_count;
    }
    m_valid = 1;
    ZX_LOG("StringList initialization was successful.");
    return true;
}

const char* StringList::GetString(std::int16_t index)
{
    if (!m_valid) {
        ZX_LOG("This string list has not been initialized yet!");
        return m_fallback.data();
    }
    if (m_count == 0) {
        ZX_LOGF("There are no strings available in string list with resource ID %d!", m_listNumber);
        return m_fallback.data();
    }
    std::uint16_t slot = static_cast<std::uint16_t>(index);
    // A negative index has wrapped high by now: -1 became 65535 and picks the last string.
    if (slot >= m_count)
        slot = static_cast<std::uint16_t>(m_count - 1);
    return m_strings[slot].data();
}
