/*
 * Checks how a text file is split into a fixed table of message texts: a line break ends a text
 * and leaves one trailing blank, and overlong lines run on into the next entry.
 */
#include "game/MessageTable.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
struct Table {
    // Starts with empty strings, so entries the loader does not reach compare equal to "".
    MessageTexts texts = {};
};
} // namespace

TEST(MessageTable, TenLinesFillTenTexts)
{
    TempDir dir;
    std::string file;
    for (int i = 0; i < 10; ++i)
        file += "Message " + std::to_string(i) + "\n";
    WriteText("zephyrix/1000.str", file);
    Table t;
    LoadMessageTable(t.texts);
    EXPECT_STREQ(t.texts[0], "Message 0 ");
    EXPECT_STREQ(t.texts[9], "Message 9 ");
    for (int i = 10; i < kMessageCount; ++i)
        EXPECT_STREQ(t.texts[i], "") << i;
}

TEST(MessageTable, ControlAndHighBytesBecomeBlanks)
{
    TempDir dir;
    // The literal is split because \xE9c would be read as one longer hex escape. The carriage
    // return and line feed together leave a single blank.
    WriteText("zephyrix/1000.str", "a\tb\xE9" "c\r\n\nlast");
    Table t;
    LoadMessageTable(t.texts);
    EXPECT_STREQ(t.texts[0], "a b c ");
    EXPECT_STREQ(t.texts[1], " "); // an empty line is one blank, not empty
    EXPECT_STREQ(t.texts[2], "last");
    EXPECT_STREQ(t.texts[3], "");
}

TEST(MessageTable, LongLineSpillsIntoTheNextText)
{
    TempDir dir;
    std::string longLine(300, 'x');
    WriteText("zephyrix/1000.str", longLine + "\nnext\n");
    Table t;
    LoadMessageTable(t.texts);
    EXPECT_EQ(std::strlen(t.texts[0]), 255u);
    // The first text takes 255 of the 300 characters, the second the other 45 plus the blank for
    // the line break; later lines move down one entry.
    EXPECT_EQ(std::string(t.texts[1]), std::string(45, 'x') + " ");
    EXPECT_STREQ(t.texts[2], "next ");
}

TEST(MessageTable, MissingFileLeavesTextsAsTheyWere)
{
    TempDir dir;
    Table t;
    // No file is written here, so this entry shows that a failed load does not clear the table.
    std::strcpy(t.texts[5], "kept");
    LoadMessageTable(t.texts);
    EXPECT_STREQ(t.texts[0], "");
    EXPECT_STREQ(t.texts[5], "kept");
}

TEST(MessageTable, LinesAfterTheLastTextAreIgnored)
{
    TempDir dir;
    std::string file;
    for (int i = 0; i < 50; ++i)
        file += std::to_string(i) + "\n";
    WriteText("zephyrix/1000.str", file);
    Table t;
    LoadMessageTable(t.texts);
    EXPECT_STREQ(t.texts[36], "36 ");
}
