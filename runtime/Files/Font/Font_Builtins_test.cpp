// The font built-ins: queries with their fallbacks, deleting, and the errors of sprite fonts made
// from sprites that do not exist.

#include "Files/Font/Font_Builtins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

using builtin_calls::Call;
using builtin_calls::Text;
using builtin_calls::TextOf;

namespace {

// The reporter set in SetUp captures nothing, so it reaches the messages through this function.
// The list outlives each test, which is why SetUp clears it.
std::vector<std::string>& Raised()
{
    static std::vector<std::string> raised;
    return raised;
}

class FontBuiltinsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Starting from a fresh table makes the font added below the only one, on which the
        // expected name "__newfont0" and the missing number font + 1 both depend.
        Font_Init();
        Sprite_Init();
        Raised().clear();
        // The old reporter is kept for TearDown; otherwise errors of later tests would still land
        // in this list.
        m_previous = Error_SetReporter([](const char* text) { Raised().push_back(text); });
        auto made = glyphs.MakeFont();
        made->name = "Face";
        made->size = 11;
        made->bold = true;
        made->first = 65;
        made->last = 255;
        // The release hands the font over to the table, so the test keeps just its number.
        font = Font_Append(made.release());
    }
    void TearDown() override
    {
        Error_SetReporter(m_previous);
        Sprite_Free();
        Font_Init();
    }
    static RValue Real(double value) { return RValue(value); }

    // A member, so it is destroyed only after TearDown has cleared the font made from it out of
    // the table.
    TestGlyphs glyphs{UnitGlyphs()};
    int font = -1;

private:
    ErrorReporter m_previous = nullptr;
};

TEST_F(FontBuiltinsTest, QueriesAnswerTheFontOrTheirFallback)
{
    struct QueryCase {
        const char* name;
        BuiltinFunction function;
        double found;
        double missing;
    };
    const QueryCase cases[] = {
        {"exists", F_FontExists, 1, 0},
        {"size", F_FontGetSize, 11, 0},
        {"bold", F_FontGetBold, 1, 0},
        {"italic", F_FontGetItalic, 0, 0},
        {"first", F_FontGetFirst, 65, -1},
        {"last", F_FontGetLast, 255, -1},
    };
    for (const QueryCase& c : cases) {
        EXPECT_EQ(Call(c.function, {Real(font)}).val, c.found) << c.name;
        EXPECT_EQ(Call(c.function, {Real(font + 1)}).val, c.missing) << c.name;
    }
    EXPECT_EQ(TextOf(Call(F_FontGetName, {Real(font)})), "__newfont0");
    EXPECT_EQ(TextOf(Call(F_FontGetName, {Real(-1)})), "<undefined>");
    EXPECT_EQ(TextOf(Call(F_FontGetFontName, {Real(font)})), "Face");
    EXPECT_EQ(TextOf(Call(F_FontGetFontName, {Real(9)})), "");
    // Missing fonts were asked for above, and still no query may raise.
    EXPECT_TRUE(Raised().empty());
}

TEST_F(FontBuiltinsTest, DeletingTwiceRaisesTheSecondTime)
{
    EXPECT_EQ(Call(F_FontDelete, {Real(font)}).val, 1);
    EXPECT_TRUE(Raised().empty());
    EXPECT_EQ(Call(F_FontDelete, {Real(font)}).val, 0);
    // Exactly one message: the first deletion succeeded silently, and the second found the number
    // empty.
    EXPECT_EQ(Raised(), std::vector<std::string>{"Trying to delete non-existing font."});
}

TEST_F(FontBuiltinsTest, SpriteFontsOfMissingSpritesRaiseAndFail)
{
    EXPECT_EQ(Call(F_FontAddSprite, {Real(3), Real(65), Real(1), Real(1)}).val, -1);
    EXPECT_EQ(Call(F_FontAddSpriteExt, {Real(3), Text("AB"), Real(1), Real(1)}).val, -1);
    // This one call accounts for the last two messages. The missing font 7 is reported without
    // ending the call, and then the missing sprite 3 is reported and ends it with 0.
    EXPECT_EQ(Call(F_FontReplaceSprite, {Real(7), Real(3), Real(65), Real(1), Real(1)}).val, 0);
    const std::vector<std::string> expected
        = {"Trying to create font from non-existing sprite.", "Trying to create font from non-existing sprite.",
            "Trying to replace non-existing font.", "Trying to replace font from non-existing sprite."};
    EXPECT_EQ(Raised(), expected);
}

TEST_F(FontBuiltinsTest, TheAntialiasSwitch)
{
    // Counts on the switch still having its initial value.
    EXPECT_EQ(Call(F_FontAddGetEnableAa).val, 1);
    Call(F_FontAddEnableAa, {Real(0)});
    EXPECT_EQ(Call(F_FontAddGetEnableAa).val, 0);
    EXPECT_FALSE(Font_AddAntialias());
    // The switch is global and the fixture does not reset it, so the test turns it on again for
    // those that follow.
    Call(F_FontAddEnableAa, {Real(1)});
}

}  // namespace
