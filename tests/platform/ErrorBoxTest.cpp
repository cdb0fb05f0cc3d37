// The message box: the whole text reaches the box, in lines short enough for
// it to show each of them whole.
#include "platform/ErrorBox.h"

#include "support/PlatformState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_shown;
void RecordBox(int, const std::string& text, const char*)
{
    g_shown.push_back(text);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

} // namespace

TEST(ErrorBoxTest, TheWholeTextReachesTheBoxInLinesThatFit)
{
    SavedPlatformState platform; // the presenter and the stop flag
    struct Row {
        int kind;
        const char* text;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {ErrorBoxWarning,
         "The game could not save the saved games and the high scores; what was saved before is kept.",
         {"Warning: The game could not save the saved games and the", "high scores; what was saved before is kept."}},
        {ErrorBoxWarning,
         "The game could not save the recorded level; what was saved before is kept.",
         {"Warning: The game could not save the recorded level; what", "was saved before is kept."}},
        // Its own line break stays, and the text after it keeps its blank.
        {ErrorBoxError,
         "The OpenGL render on your computer is not hardware accelerated.\n The game will not run.",
         {"Error: The OpenGL render on your computer is not hardware", "accelerated.", " The game will not run."}},
        {ErrorBoxError, "Could Not Show Window", {"Error: Could Not Show Window"}},
        // Exactly a line's length, then a space: the space is the break.
        {ErrorBoxWarning,
         "123456789012345678901234567890123456789012345678901 next",
         {"Warning: 123456789012345678901234567890123456789012345678901", "next"}},
        // A word longer than a line is broken where it reaches the edge.
        {ErrorBoxWarning,
         "zephyrix/abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz.dat",
         {"Warning:", "zephyrix/abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxy",
          "zabcdefghijklmnopqrstuvwxyz.dat"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        g_shown.clear();
        SetMessageBoxPresenter(RecordBox);
        ReportError(r.kind, r.text);
        ASSERT_EQ(g_shown.size(), 1u);
        const std::vector<std::string> lines = Lines(g_shown[0]);
        EXPECT_EQ(lines, r.lines);
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), kBoxLineLength) << line;
    }
    EXPECT_EQ(StopRequested, 1); // an error box still asks the game to stop
}

TEST(ErrorBoxTest, BreakingKeepsEveryCharacterAndOnlyTurnsBlanksIntoBreaks)
{
    const std::string text = "Warning: The game could not save the saved games and the high scores; what was saved "
                             "before is kept. The settings could not be saved to zephyrix/res.pref.dat.";
    for (std::size_t width : {25u, 40u, 60u, 200u}) {
        SCOPED_TRACE(width);
        const std::string broken = BreakBoxLines(text, width);
        ASSERT_EQ(broken.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (broken[i] != text[i]) {
                EXPECT_TRUE(broken[i] == '\n' && text[i] == ' ') << i;
            }
        }
        for (const std::string& line : Lines(broken))
            EXPECT_LE(line.size(), width) << line;
    }
    EXPECT_EQ(BreakBoxLines(text, 200), text);
}
