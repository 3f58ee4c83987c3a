// The built-in fonts as the build made them, and the text layer choosing one when no font is set.

#include <gtest/gtest.h>

#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/BuiltinImages.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

class BuiltinFontTest : public NullGraphicsTest {
protected:
    // The order matters. Text_Reset lets go of the text layer's font and that font's texture while
    // the texture table is still whole, and only then are the remaining textures freed and the
    // base fixture ended.
    void TearDown() override
    {
        Text_Reset();
        // The flag is global and the generation test leaves it true, so without this line a later
        // test would start in the second generation.
        GameData_State().currentGeneration = false;
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }

    // Every glyph's cell lies on the font's page, and the codes run without gaps from first.
    static void ExpectCellsOnPage(const CFontKR& font, size_t count)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The size check
        // comes first because the loop indexes glyphs up to count.
        ASSERT_EQ(font.glyphs.size(), count);
        ASSERT_NE(font.pageEntry, nullptr);
        // Drawing takes the texture number from the page entry when there is one and from the font
        // otherwise, so the two must agree.
        EXPECT_EQ(font.pageEntry->texture, font.texture);
        for (size_t i = 0; i < count; ++i) {
            const FontGlyph& glyph = *font.glyphs[i];
            EXPECT_EQ(glyph.code, font.first + static_cast<int>(i));
            EXPECT_GE(glyph.x, 0);
            EXPECT_GE(glyph.y, 0);
            EXPECT_LE(glyph.x + glyph.w, font.pageWidth) << glyph.code;
            EXPECT_LE(glyph.y + glyph.h, font.pageHeight) << glyph.code;
            EXPECT_EQ(glyph.kerningCount, 0);
        }
    }
};

TEST_F(BuiltinFontTest, TheDebugFontTakesItsCellsFromTheDebugSheet)
{
    CFontKR font;
    font.CreateDebug();
    ASSERT_TRUE(font.valid);
    EXPECT_EQ(font.name, "debug");
    EXPECT_EQ(font.size, 10.0f);
    EXPECT_EQ(font.antialias, 3);
    EXPECT_EQ(font.edgeGrow, 0.5f);
    EXPECT_EQ(font.first, 32);
    EXPECT_EQ(font.last, 136);
    EXPECT_EQ(font.pageWidth, 256);
    EXPECT_EQ(font.pageHeight, 128);
    // Both ends count: codes 32 to 136 are 105 glyphs.
    ExpectCellsOnPage(font, 105);
    // The sheet's table starts at the space, code 32, so 'A' (65) is its entry 33.
    const DebugGlyph& a = BuiltinImages_DebugGlyphs()['A' - 32];
    const FontGlyph* glyph = font.GetGlyph('A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->x, a.x);
    EXPECT_EQ(glyph->y, a.y);
    EXPECT_EQ(glyph->w, a.width);
    EXPECT_EQ(glyph->h, a.height);
    // The advance equals the cell width and the offset is 0, so neighbouring cells touch without a
    // gap.
    EXPECT_EQ(glyph->shift, a.width);
    EXPECT_EQ(glyph->offset, 0);
}

TEST_F(BuiltinFontTest, TheDefaultFontIsABoldMonospacedFontOfNinetySixGlyphs)
{
    CFontKR font;
    font.CreateFromDescription();
    ASSERT_TRUE(font.valid);
    EXPECT_EQ(font.size, 11.0f);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);
    EXPECT_EQ(font.first, 32);
    EXPECT_EQ(font.charset, 1);
    EXPECT_EQ(font.antialias, 2);
    EXPECT_EQ(font.last, 127);
    ExpectCellsOnPage(font, 96);
    // 11 points at 96 dots per inch: an em of about 15 pixels, a line a little taller.
    EXPECT_GE(font.LineHeight(), 15);
    // 11 * 96 / 72 is about 14.7 pixels for the em, and the upper bound leaves room for the ascent
    // and descent around it.
    EXPECT_LE(font.LineHeight(), 20);
    const int advance = font.GetAdvance('M');
    EXPECT_GT(advance, 0);
    // Narrow, wide and blank characters must all advance like 'M', which is what makes the font
    // monospaced.
    for (uint32_t code : {U' ', U'i', U'W', U'~'})
        EXPECT_EQ(font.GetAdvance(code), advance) << code;
    // Equal advances alone would also hold for glyphs without a picture, so one cell is checked
    // for a real width.
    EXPECT_GT(font.GetGlyph('W')->w, 0);
}

TEST_F(BuiltinFontTest, WithoutAFontTextUsesTheBuiltInFontOfTheGameDataGeneration)
{
    struct Case {
        bool secondGeneration;
        const char* name;
    };
    for (const Case c : {Case{false, "debug"}, Case{true, "DejaVu Sans Mono"}}) {
        // Starts each round without the font selected in the round before, so the flag set next
        // decides the choice.
        Text_Reset();
        GameData_State().currentGeneration = c.secondGeneration;
        Text_SetFont(-1);
        const CFontKR* font = Text_SelectFont();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->name, c.name);
        EXPECT_EQ(Text_Width("AB", -1, -1), 2 * font->GetAdvance('A')) << c.name;
        EXPECT_EQ(Text_Height("A\nB", -1, -1), 2 * font->LineHeight()) << c.name;
    }
}

TEST_F(BuiltinFontTest, TheDefaultFontGoesWithItsTextureAtGameEnd)
{
    const CFontKR* font = Text_SelectFont();
    ASSERT_NE(font, nullptr);
    // The number is copied out because the font must not be read after Text_Reset.
    const int texture = font->texture;
    // Shows that the entry existed, so its absence after the reset is the reset's doing.
    ASSERT_NE(GR_Texture_Get_Entry(texture), nullptr);
    Text_Reset();
    EXPECT_EQ(GR_Texture_Get_Entry(texture), nullptr);
}

}  // namespace
