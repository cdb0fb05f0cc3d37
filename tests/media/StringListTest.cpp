/*
 * Writes small numbered text files and checks the two ways of reading them. ReadStringTableLine
 * fetches one line by number into the caller's buffer, and StringList loads a whole file as a list
 * of cleaned strings. Both work with pieces of limited length, so the tests centre on line breaks,
 * long lines and numbers outside the file.
 */
#include "media/StringList.h"

#include "MediaTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace mediatest;

namespace {

void WriteList(int number, const std::string& text)
{
    WriteText("zephyrix/" + std::to_string(number) + ".str", text);
}

// Fills the buffer with a known text first, so that a call that leaves it alone can be told from
// one that empties it.
std::string Line(int file, int line, const char* before = "untouched")
{
    char buffer[256] = {};
    std::strcpy(buffer, before);
    ReadStringTableLine(buffer, static_cast<std::int16_t>(file), static_cast<std::int16_t>(line));
    return buffer;
}

// Lines count from 1, and CRLF comes back as a single line feed. A number past the end empties the
// buffer, while a number below 1 or a missing file leaves it as it was.
TEST(ReadStringTableLineTest, CountsLinesOfAtMost255Characters)
{
    TempDir dir;
    WriteList(5, "one\r\ntwo\nthree");
    EXPECT_EQ(Line(5, 1), "one\n");
    EXPECT_EQ(Line(5, 2), "two\n");
    EXPECT_EQ(Line(5, 3), "three");
    EXPECT_EQ(Line(5, 5), "");
    EXPECT_EQ(Line(5, 0), "untouched");
    EXPECT_EQ(Line(5, -3), "untouched");
    EXPECT_EQ(Line(6, 1), "untouched"); // no such file
    // A lone carriage return is no line break.
    WriteList(7, "a\rb\r\n");
    EXPECT_EQ(Line(7, 1), "a\rb\n");
}

// Strings of a list loaded from the given file text.
std::vector<std::string> Strings(const std::string& fileText)
{
    TempDir dir;
    WriteList(2000, fileText);
    StringList list;
    // An EXPECT, since ASSERT can be used only in functions that return void.
    EXPECT_TRUE(list.Initialize(2000));
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.emplace_back(list.GetString(static_cast<std::int16_t>(i)));
    return out;
}

// A line break becomes a blank and counts towards the 255 characters of a string. So 254
// characters and their break fit in one string, while after exactly 255 the break is left over and
// forms a string of its own.
TEST(StringListTest, ChunksAndCleansLines)
{
    const std::string a254(254, 'a'), a255(255, 'a'), b300(300, 'b');
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> strings;
    };
    // In the control and high bytes case the tab, 0xE9, 0x01 and the line feed each become one
    // blank, hence the two at the end.
    const Case cases[] = {
        {"plain lines", "one\ntwo\n", {"one ", "two "}},
        {"CRLF lines", "one\r\ntwo\r\n", {"one ", "two "}},
        {"last line without a break", "one\ntwo", {"one ", "two"}},
        {"an empty line is a blank", "one\n\nthree\n", {"one ", " ", "three "}},
        {"254 characters", a254 + "\nz\n", {a254 + " ", "z "}},
        {"exactly 255 characters", a255 + "\nz\n", {a255, " ", "z "}},
        {"exactly 255 characters, CRLF", a255 + "\r\nz\r\n", {a255, " ", "z "}},
        {"300 characters", b300 + "\nz\n", {std::string(255, 'b'), std::string(45, 'b') + " ", "z "}},
        {"control and high bytes", "a\tb\xE9" "c\x01\n", {"a b c  "}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Strings(c.file), c.strings);
    }
}

// Lines past the 32nd are dropped without failing the load, which Strings checks.
TEST(StringListTest, StopsAfter32Strings)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\n";
    const std::vector<std::string> strings = Strings(text);
    ASSERT_EQ(strings.size(), 32u);
    EXPECT_EQ(strings[31], "line 31 ");
}

// An index outside the list, negative ones included, gives the last string; with no strings at all
// the answer is a fixed text, so callers always get something to show here.
TEST(StringListTest, LookupsClampAndFallBack)
{
    TempDir dir;
    WriteList(3000, "first\nsecond\nthird\n");
    StringList list;
    EXPECT_STREQ(list.GetString(0), "<text>");
    ASSERT_TRUE(list.Initialize(3000));
    EXPECT_STREQ(list.GetString(1), "second ");
    EXPECT_STREQ(list.GetString(3), "third ");
    EXPECT_STREQ(list.GetString(-1), "third ");
    EXPECT_STREQ(list.GetString(32767), "third ");
    // Loaded once: a second Initialize changes nothing.
    WriteList(3001, "other\n");
    EXPECT_FALSE(list.Initialize(3001));
    EXPECT_EQ(list.GetListNumber(), 3000);
    EXPECT_STREQ(list.GetString(0), "first ");

    StringList missing;
    LogCapture log;
    // A missing file still counts as loaded, with no strings, and is reported only in the log.
    EXPECT_TRUE(missing.Initialize(4000));
    EXPECT_TRUE(missing.IsValid());
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_STREQ(missing.GetString(0), "<text>");
    EXPECT_NE(log.Text().find("There are no strings available in string list with resource ID 4000!"),
              std::string::npos);
}

} // namespace
