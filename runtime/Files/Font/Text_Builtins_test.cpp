// The text built-ins: measuring strings and other values, and the font and alignment state.

#include "Files/Font/Text_Builtins.h"

#include <gtest/gtest.h>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Font/Text.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

using builtin_calls::Call;
using builtin_calls::Text;

namespace {

// Runs the handlers against a font whose glyphs each advance by 1, so an expected width is simply
// a count of characters. Line height is set to 13 to make heights easy to tell apart.
class TextBuiltinsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Font_Init();
        auto made = glyphs.MakeFont();
        made->lineHeight = 13;
        // The font table takes over the pointer, so the test must not delete the font.
        font = Font_Append(made.release());
    }
    void TearDown() override
    {
        Text_Reset();
        Font_Init();
        // The built-in font's texture came and went; its table entry goes too.
        GR_Texture_Free_All();
    }
    TestGlyphs glyphs{UnitGlyphs()};
    int font = -1;
};

TEST_F(TextBuiltinsTest, MeasuringStringsAndNumbers)
{
    Call(F_DrawSetFont, {RValue(static_cast<double>(font))});
    EXPECT_EQ(Call(F_DrawGetFont).val, font);
    EXPECT_EQ(Call(F_StringWidth, {Text("abc\nabcd")}).val, 4);
    EXPECT_EQ(Call(F_StringWidth, {RValue(12345.0)}).val, 5);
    // Wrapping at 2 gives the lines "ab" and "cd", hence a width of 2.
    EXPECT_EQ(Call(F_StringWidthExt, {Text("ab cd"), RValue(-1.0), RValue(2.0)}).val, 2);
    EXPECT_EQ(Call(F_StringHeight, {Text("a\nb")}).val, 26);
    // Three lines with separation 20: 13 + 2 * 20 = 53.
    EXPECT_EQ(Call(F_StringHeightExt, {Text("a\nb\nc"), RValue(20.0), RValue(-1.0)}).val, 53);
}

TEST_F(TextBuiltinsTest, FontAndAlignmentState)
{
    // The index after the one just appended has no font, so -1 is stored.
    Call(F_DrawSetFont, {RValue(static_cast<double>(font + 1))});
    EXPECT_EQ(Call(F_DrawGetFont).val, -1);
    struct AlignCase {
        double given;
        double stored;
    };
    // Only 1 and 2 are kept; 3 and -1 both become 0.
    for (const AlignCase c : {AlignCase{1, 1}, AlignCase{2, 2}, AlignCase{3, 0}, AlignCase{-1, 0}}) {
        Call(F_DrawSetHAlign, {RValue(c.given)});
        Call(F_DrawSetVAlign, {RValue(c.given)});
        EXPECT_EQ(Call(F_DrawGetHAlign).val, c.stored) << c.given;
        EXPECT_EQ(Call(F_DrawGetVAlign).val, c.stored) << c.given;
    }
}

}  // namespace
