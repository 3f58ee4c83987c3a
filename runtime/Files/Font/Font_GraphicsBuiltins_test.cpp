// The font built-ins of the graphics family: the info struct, UVs, a glyph made ready, and the SDF
// switches with their errors and range.

#include "Files/Font/Font_GraphicsBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Value/Error.h"

using builtin_calls::Call;
using builtin_calls::TextOf;

namespace {

// The reporter is a plain function pointer and its lambda can capture nothing, so the messages are
// collected in a static list.
std::vector<std::string>& Raised()
{
    static std::vector<std::string> raised;
    return raised;
}

// A value that is not an array gives an empty list, so a wrong kind of result fails the comparison
// instead of being read as an array.
std::vector<double> Numbers(const RValue& value)
{
    std::vector<double> numbers;
    for (int i = 0; value.Kind() == VALUE_ARRAY && i < value.pRefArray->length; ++i)
        numbers.push_back(value.pRefArray->items[i].val);
    return numbers;
}

// Gives each test one bitmap font with a 16 x 16 texture of its own and no page entry, and
// collects raised errors instead of letting the previous reporter have them. The font and texture
// numbers are kept for comparison with what the built-ins return.
class FontGraphicsBuiltinsTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Font_Init();
        // The list outlives a single test, so messages of an earlier one must go.
        Raised().clear();
        m_previous = Error_SetReporter([](const char* text) { Raised().push_back(text); });
        auto made = glyphs.MakeFont();
        made->name = "Face";
        const std::vector<uint32_t> pixels(16 * 16, 0xFFFFFFFFu);
        made->texture = GR_Texture_Create_From_Data(16, 16, pixels.data(), 16 * 16 * 4);
        // The number is noted while the font is still held here; the next line gives the font
        // away.
        texture = made->texture;
        font = Font_Append(made.release());
    }
    void TearDown() override
    {
        // The earlier reporter is put back first, so errors during the rest of the teardown no
        // longer land in the list.
        Error_SetReporter(m_previous);
        Font_Init();
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }
    static RValue Real(double value) { return RValue(value); }

    // 'A' at (10, 4), 'B' kerned after 'A' and 'C', and the fallback glyph.
    TestGlyphs glyphs{{
        {'A', 10, 4, 5, 7, 5, 1},
        {'B', 20, 4, 5, 7, 6, 0, {{'A', -2}, {'C', 1}}},
        {0x25AF, 40, 8, 5, 7, 5, 0},
    }};
    int font = -1;
    int texture = -1;

private:
    ErrorReporter m_previous = nullptr;
};

// Reads the struct back member by member, including a glyph with kerning, one without, and one
// whose key takes several bytes.
TEST_F(FontGraphicsBuiltinsTest, InfoDescribesTheFontAndEveryGlyph)
{
    const RValue info = Call(F_FontGetInfo, {Real(font)});
    ASSERT_EQ(info.Kind(), VALUE_OBJECT);
    EXPECT_EQ(TextOf(*info.pObj->FindMember("name")), "Face");
    EXPECT_EQ(info.pObj->FindMember("texture")->val, texture);
    EXPECT_EQ(info.pObj->FindMember("spriteIndex")->val, -1);
    WZObjectBase* table = info.pObj->FindMember("glyphs")->pObj;
    WZObjectBase* b = table->FindMember("B")->pObj;
    EXPECT_EQ(b->FindMember("char")->val, 'B');
    EXPECT_EQ(b->FindMember("shift")->val, 6);
    EXPECT_EQ(Numbers(*b->FindMember("kerning")), (std::vector<double>{'A', -2, 'C', 1}));
    EXPECT_FALSE(table->FindMember("A")->pObj->HasMember("kerning"));
    // The key is U+25AF in UTF-8, three bytes long.
    EXPECT_TRUE(table->HasMember("\xE2\x96\xAF"));
    // The next font number is not in use. The result must be no struct, and the empty list below
    // shows that this lookup stays silent.
    EXPECT_NE(Call(F_FontGetInfo, {Real(font + 1)}).Kind(), VALUE_OBJECT);
    EXPECT_TRUE(Raised().empty());
}

TEST_F(FontGraphicsBuiltinsTest, UvsTextureAndCachedGlyphs)
{
    // Without a page entry the UVs span the whole texture.
    EXPECT_EQ(Numbers(Call(F_FontGetUvs, {Real(font), Real(0)})), (std::vector<double>{0, 0, 1, 1}));
    const RValue pointer = Call(F_FontGetTexture, {Real(font)});
    EXPECT_EQ(pointer.Kind(), VALUE_PTR);
    // The pointer's bits are the texture number itself, as the font has no page entry to give a
    // handle for.
    EXPECT_EQ(reinterpret_cast<intptr_t>(pointer.ptr), texture);
    // A character the font lacks gives its U+25AF glyph's place.
    const RValue missing = Call(F_FontCacheGlyph, {Real(font), Real('Z')});
    ASSERT_EQ(missing.Kind(), VALUE_OBJECT);
    EXPECT_EQ(missing.pObj->FindMember("x")->val, 40);
    EXPECT_EQ(missing.pObj->FindMember("y")->val, 8);
    Call(F_FontGetUvs, {Real(font + 1), Real(0)});
    // Comparing the whole list also proves that the valid calls before raised nothing.
    EXPECT_EQ(Raised(), std::vector<std::string>{"trying to get texture from non-existing font"});
}

TEST_F(FontGraphicsBuiltinsTest, SdfSwitchesOnlyForTrueTypeFontsAndSpreadsInRange)
{
    // The bitmap font is refused by both setters. The third call uses an unknown number and must
    // report the missing font, not its kind.
    Call(F_FontEnableSdf, {Real(font), Real(1)});
    Call(F_FontSdfSpread, {Real(font), Real(4)});
    Call(F_FontEnableSdf, {Real(font + 1), Real(1)});
    const std::vector<std::string> expected
        = {"font_enable_sdf() - SDF rendering can only be enabled for freetype fonts",
            "font_sdf_spread() - SDF spread value can only be changed for freetype fonts",
            "font_enable_sdf() - font not found"};
    EXPECT_EQ(Raised(), expected);
    EXPECT_EQ(Call(F_FontGetSdfEnabled, {Real(font)}).val, 0);

    const int trueType = Font_AddTrueType("DejaVuSans", 12, false, false, 32, 127);
    // Needs a font that can be found as DejaVuSans. Without one the test stops here, since
    // everything after uses its number.
    ASSERT_GE(trueType, 0);
    Call(F_FontEnableSdf, {Real(trueType), Real(1)});
    EXPECT_EQ(Call(F_FontGetSdfEnabled, {Real(trueType)}).val, 1);
    // 1 lies just below the range, and the exact log text is checked along with its bounds.
    Call(F_FontSdfSpread, {Real(trueType), Real(1)});
    EXPECT_TRUE(Logged("font_sdf_spread() - specified spread value 1 out of range (must be between 2 and 32)\n"));
    Call(F_FontSdfSpread, {Real(trueType), Real(-3)});
    // Compared with the font's field rather than a fixed number, so the check does not depend on
    // the default spread.
    EXPECT_EQ(Call(F_FontGetSdfSpread, {Real(trueType)}).val, Font_Get(trueType)->sdfSpread);
    const int before = Font_Get(trueType)->sdfSpread;
    // Makes sure that the next call really changes something; otherwise reading 32 back would
    // prove nothing.
    EXPECT_NE(before, 32);
    // 32 is the upper bound and must be accepted.
    Call(F_FontSdfSpread, {Real(trueType), Real(32)});
    EXPECT_EQ(Call(F_FontGetSdfSpread, {Real(trueType)}).val, 32);
}

}  // namespace
