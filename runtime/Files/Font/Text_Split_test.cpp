// Line splitting and measuring: line breaks of every pairing, wrapping at spaces, over-wide words
// and widths that cannot be met.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Font/Text.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

// Every split is written over the storage of the one before, as the text layer's are.
std::vector<std::string> Lines(const CFontKR& font, const char* text, int width)
{
    // Being static, it carries the previous case's lines into the next call, so a split that
    // failed to clear its storage would show up here.
    static TextLines lines;
    Text_SplitLines(&font, text, width, lines);
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.Count(); ++i) {
        std::string line;
        // Each code is narrowed to a char, which is enough because the cases use ASCII only.
        for (const uint32_t* code = lines.Line(i); *code != 0; ++code)
            line += static_cast<char>(*code);
        out.push_back(line);
    }
    return out;
}

// One row of the table: name labels a failure, and width -1 asks for no wrapping.
struct SplitCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// Each glyph advances by 1, so widths below are character counts. In "ab cd" at width 2 the sum
// reaches 2 exactly on the space and the first word stays whole; "abcdef" at width 3 finds no
// space to go back to and runs on to its end.
TEST(TextSplit, BreaksAndWrapping)
{
    const TestGlyphs glyphs(UnitGlyphs());
    const auto font = glyphs.MakeFont();
    const SplitCase cases[] = {
        {"CR LF is one break", "a\r\nb", -1, {"a", "b"}},
        {"LF CR is one break", "a\n\rb", -1, {"a", "b"}},
        {"LF alone", "a\nb", -1, {"a", "b"}},
        {"two LF make an empty line", "a\n\nb", -1, {"a", "", "b"}},
        {"two CR end in an empty line", "a\r\r", -1, {"a", ""}},
        {"CR LF LF", "a\r\n\nb", -1, {"a", "b"}},
        {"a final break adds no line", "a\n", -1, {"a"}},
        {"empty text", "", -1, {}},
        {"the no-wrap width", "ab cd", TEXT_NO_WRAP, {"ab cd"}},
        {"a first word exactly as wide stays", "ab cd", 2, {"ab", "cd"}},
        {"wrap at the last space that fits", "ab cd ef", 5, {"ab cd", "ef"}},
        {"an over-wide word stands alone", "abcdef gh", 3, {"abcdef", "gh"}},
        {"spaces after the first stay at the head", "ab   cd", 2, {"ab", "  cd"}},
        {"breaks still break while wrapping", "a\r\nb", 5, {"a", "b"}},
        {"trailing spaces are trimmed", "ab  \tx", 4, {"ab", "x"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Lines(*font, c.text, c.width), c.lines) << c.name;
}

TEST(TextSplit, WidthThatCannotFitIsReportedAndStopsTheSplit)
{
    const TestGlyphs glyphs(UnitGlyphs());
    const auto font = glyphs.MakeFont();
    ConsoleRecorder consoles;
    // At width 0 the pass takes no glyph and never leaves the line's start, so nothing is recorded
    // and one message is written.
    EXPECT_TRUE(Lines(*font, "ab", 0).empty());
    ASSERT_EQ(consoles.Debug().size(), 1u);
    EXPECT_EQ(consoles.Debug()[0], "string \"ab\" with width 0 - unable to fit\ncallstack - \n");
    // Null text still clears the storage before returning, and it writes no message.
    EXPECT_TRUE(Lines(*font, nullptr, -1).empty());
}

TEST(TextSplit, SpaceRulesFollowTheWhitespaceList)
{
    for (uint32_t code : {0u, 9u, 13u, 32u, 0x85u, 0x2000u, 0x200Du, 0x3000u})
        EXPECT_TRUE(Text_IsSpace(code)) << code;
    // The three no-break spaces must not count as places to wrap, and neither must a letter.
    for (uint32_t code : {0xA0u, 0x2007u, 0x202Fu, 65u})
        EXPECT_FALSE(Text_IsSpace(code)) << code;
}

// Installs a font of unit advances and line height 13 as the current font, so measurements can be
// worked out by hand.
class TextMeasureTest : public testing::Test {
protected:
    void SetUp() override
    {
        Font_Init();
        auto font = glyphs.MakeFont();
        font->lineHeight = 13;
        // The font table takes ownership through release, and Text_SetFont receives the index it
        // returns.
        Text_SetFont(Font_Append(font.release()));
    }
    void TearDown() override
    {
        // The text state goes first, because it owns the default font whose texture is cleared
        // from the table below.
        Text_Reset();
        Font_Init();
        // The built-in font's texture came and went; its table entry goes too.
        GR_Texture_Free_All();
    }
    TestGlyphs glyphs{UnitGlyphs()};
};

TEST_F(TextMeasureTest, WidthIsTheWidestLineAndHeightCountsSeparations)
{
    EXPECT_EQ(Text_Width("abc\nabcde\nab", -1, -1), 5);
    EXPECT_EQ(Text_Height("abc\nabcde\nab", -1, -1), 13 + 2 * 13);
    // A given separation replaces the line height between lines but not for the first one: 13 + 40
    // = 53.
    EXPECT_EQ(Text_Height("abc\nabcde\nab", 20, -1), 13 + 2 * 20);
    EXPECT_EQ(Text_Height("", -1, -1), 0);
    EXPECT_EQ(Text_Width(nullptr, -1, -1), 0);
    // Wrapping at 2 makes two lines, so the height is 13 + 13 = 26.
    EXPECT_EQ(Text_Height("ab cd", -1, 2), 26);
}

TEST_F(TextMeasureTest, FontAndAlignmentState)
{
    // No font has index 99, so the stored index becomes -1.
    Text_SetFont(99);
    EXPECT_EQ(Text_GetFont(), -1);
    Text_SetHAlign(2);
    // 7 is neither 1 nor 2 and is stored as 0.
    Text_SetVAlign(7);
    EXPECT_EQ(Text_GetHAlign(), 2);
    EXPECT_EQ(Text_GetVAlign(), 0);
    // This also discards the default font made by the failed Text_SetFont above, so the
    // Text_SelectFont call below has to build it anew.
    Text_Reset();
    EXPECT_EQ(Text_GetHAlign(), 0);
    // Without a font the built-in one measures.
    ASSERT_NE(Text_SelectFont(), nullptr);
    EXPECT_EQ(Text_Width("abc", -1, -1), 3 * Text_SelectFont()->GetAdvance('a'));
}

}  // namespace
