#pragma once
// Numbered lists of user-visible texts, "zephyrix/<n>.str", one string a
// line. A line as the reader counts it is one read of at most 255
// characters up to and including the next line feed, so a longer line counts
// as two or more lines. The files are read as bytes and a carriage return and
// line feed pair ends a line like a single line feed.
#include <array>
#include <cstdint>

// Copies line lineNumber (from 1) of "zephyrix/<fileNumber>.str" into
// destination, line feed included; a line past the end gives an empty string.
// A file that does not open, or a line number below 1, leaves destination
// unchanged.
void ReadStringTableLine(char (&destination)[256], std::int16_t fileNumber, std::int16_t lineNumber);

class StringList {
public:
    static constexpr int kCapacity = 32;
    static constexpr int kStringSize = 256;

    StringList();

    // Reads the file's lines into the list, up to the first empty read or the
    // 32nd string; false (and nothing changed) when already loaded. A missing
    // file gives a valid list of no strings.
    bool Initialize(std::int16_t listNumber);
    // The string at index, taken as unsigned and clamped to the last one;
    // "<text>" when the list is not loaded or empty.
    const char* GetString(std::int16_t index);

    bool IsValid() const { return m_valid != 0; }
    std::int16_t GetListNumber() const { return m_listNumber; }
    std::uint16_t GetCount() const { return m_count; }

private:
    unsigned char m_valid = 0;
    std::int16_t m_listNumber = 0;
    std::uint16_t m_count = 0;
    std::array<std::array<char, kStringSize>, kCapacity> m_strings{};
    std::array<char, kStringSize> m_fallback{};
};
