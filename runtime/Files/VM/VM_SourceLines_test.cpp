// Source lines of bytecode positions: line tables with "#line" directives, the line texts, and the
// debug-information look-up.

#include <gtest/gtest.h>

#include <string>

#include "Files/VM/VM_SourceLines.h"

namespace {

class SourceLinesTest : public ::testing::Test {
protected:
    // Line tables stay cached for the life of the process, so each test drops its tables and the
    // next one starts with an empty cache.
    void TearDown() override { SourceLines_ClearCache(); }
};

TEST_F(SourceLinesTest, ATextWithoutNewlinesIsOneLine)
{
    const char* text = "x = 1";
    EXPECT_EQ(SourceLines_Build(text).lineCount, 1);
    // The first, a middle and the last character of the five.
    for (const int32_t position : {0, 2, 4}) {
        const DebugInfoEntry entry{0, position};
        EXPECT_EQ(SourceLine_Number(&entry, text), 1) << position;
    }
}

TEST_F(SourceLinesTest, ALineDirectiveRenumbersAndNamesTheFile)
{
    // Line 2 is one character and then the directive; characters count code points, not bytes.
    const char* text = "\xC3\xA9t\xC3\xA9\nX#line main 20\nnext\nlast";
    // The first newline is character 3, X is 4, the directive starts at 5, and the later newlines
    // are 18 and 23. Position 24 is therefore the first letter of "last"; counted in bytes, with
    // two for each accented letter, it would still fall in "next".
    const struct {
        int32_t position;
        int32_t line;
        const char* file;
        const char* lineText;
    } cases[] = {{0, 1, "", "\xC3\xA9t\xC3\xA9"}, {5, 20, "main", "X#line main 20"}, {20, 21, "main", "next"},
        {24, 22, "main", "last"}};
    for (const auto& c : cases) {
        const DebugInfoEntry entry{0, c.position};
        std::string file;
        EXPECT_EQ(SourceLine_Number(&entry, text, &file), c.line) << c.position;
        EXPECT_EQ(file, c.file) << c.position;
        EXPECT_STREQ(SourceLine_Text(&entry, text), c.lineText) << c.position;
    }
}

TEST_F(SourceLinesTest, NoEntryIsAnUnknownLine)
{
    EXPECT_EQ(SourceLine_Number(nullptr, "text"), -1);
    EXPECT_STREQ(SourceLine_Text(nullptr, "text"), "<unknown source line>");
    // Past the end of the text only the number is unknown: the text look-up settles on the last
    // line instead.
    const DebugInfoEntry beyond{0, 400};
    EXPECT_EQ(SourceLine_Number(&beyond, "a\nb"), -1);
    EXPECT_STREQ(SourceLine_Text(&beyond, "a\nb"), "b");
}

TEST_F(SourceLinesTest, TheEntryOfAnOffsetIsTheLastOneNotBeyondIt)
{
    const DebugInfoEntry entries[] = {{8, 0}, {20, 5}, {40, 9}};
    const CodeDebugInfo info{"", entries, 3};
    EXPECT_EQ(DebugInfo_Find(info, 4), nullptr);
    EXPECT_EQ(DebugInfo_Find(info, 8), &entries[0]);
    // Offset 39 is still below the third entry's 40, so the entry at 20 covers it.
    EXPECT_EQ(DebugInfo_Find(info, 39), &entries[1]);
    EXPECT_EQ(DebugInfo_Find(info, 1000), &entries[2]);
    EXPECT_EQ(DebugInfo_Find(CodeDebugInfo{}, 0), nullptr);
}

}  // namespace
