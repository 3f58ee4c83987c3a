// Sprite fonts: glyphs from frames, the added space, separation, replacing, and a deleted sprite.

#include <gtest/gtest.h>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Font/Font.h"
#include "Files/Font/Font_Builtins.h"
#include "Files/Font/Font_SpriteFonts_test.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

using builtin_calls::Call;
using builtin_calls::Text;

namespace {

RValue Real(double value) { return RValue(value); }

// The sprite member is built with the fixture object, before SetUp runs, and destroyed after
// TearDown. The font table is emptied on both sides, so indexes start at 0 in each test.
class SpriteFontTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Font_Init();
    }
    void TearDown() override
    {
        Font_Init();
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }

    // Frames 0..2 opaque over columns 1-4, 2-5 and 0-7.
    SpriteFontSprite sprite{{{1, 4, {255, 0, 0, 255}}, {2, 4, {0, 255, 0, 255}}, {0, 8, {0, 0, 255, 255}}}};
};

TEST_F(SpriteFontTest, GlyphsTakeTheirFramesExtentsAndTheAddedSpaceTheWidest)
{
    // The string isn't in code order on purpose: B gets frame 0 and A frame 1, and the sort by
    // code must not swap their pictures.
    const int index = Font_AddSpriteExt(sprite.index, "BAC", true, 1);
    const CFontKR* font = Font_Get(index);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->spriteIndex, sprite.index);
    struct Case {
        uint32_t code;
        int frame, shift, offset;
    };
    // With separation 1, B and A are four columns wide and advance 5, and C is eight wide and
    // advances 9. The added space takes C's 9 and the index 3, one past the last frame, and so has
    // offset 0.
    for (const Case c : {Case{'B', 0, 5, -1}, Case{'A', 1, 5, -2}, Case{'C', 2, 9, 0}, Case{' ', 3, 9, 0}}) {
        const FontGlyph* glyph = font->GetGlyph(c.code);
        ASSERT_NE(glyph, nullptr) << c.code;
        EXPECT_EQ(glyph->w, c.frame) << c.code;
        EXPECT_EQ(glyph->h, SpriteFontSprite::HEIGHT) << c.code;
        EXPECT_EQ(glyph->shift, c.shift) << c.code;
        EXPECT_EQ(glyph->offset, c.offset) << c.code;
    }
    EXPECT_EQ(font->first, ' ');
    EXPECT_EQ(font->last, ' ' + 4);  // the added space counts
    EXPECT_EQ(Call(F_FontGetLast, {Real(index)}).val, ' ' + 4);
    EXPECT_EQ(font->LineHeight(), SpriteFontSprite::HEIGHT);
}

TEST_F(SpriteFontTest, SeparationAndFixedSpacing)
{
    struct Case {
        bool proportional;
        int separation;
        int shiftOfA;  // frame 0, four columns wide
    };
    // Proportional glyphs start from the four opaque columns, giving 4 - 1 = 3 and 4 + 0 = 4.
    // Fixed ones start from the sprite's width of 8, giving 8 and 8 + 2 = 10.
    for (const Case c : {Case{true, -1, 3}, Case{true, 0, 4}, Case{false, 0, 8}, Case{false, 2, 10}}) {
        const CFontKR* font = Font_Get(Font_AddSprite(sprite.index, 'A', c.proportional, c.separation));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetAdvance('A'), c.shiftOfA) << c.proportional << " " << c.separation;
        EXPECT_EQ(font->GetGlyph('C')->code, 'C');
        EXPECT_EQ(font->GetGlyph('D'), nullptr);  // three frames: A, B, C and the added space
    }
}

TEST_F(SpriteFontTest, StringsLongerThanTheFramesAndWideCodePoints)
{
    // U+1F600 is cut to 0xF600; the fourth character has no frame; the string's own space keeps its frame.
    const CFontKR* font = Font_Get(Font_AddSpriteExt(sprite.index, "\xF0\x9F\x98\x80 BZ", true, 0));
    ASSERT_NE(font, nullptr);
    // The string has four characters and the sprite three frames, so Z is dropped. No space is
    // added because the string brings its own.
    ASSERT_EQ(font->glyphs.size(), 3u);
    EXPECT_EQ(font->GetGlyph(0xF600)->w, 0);
    EXPECT_EQ(font->GetAdvance(' '), 4);  // frame 1's own width
    EXPECT_EQ(font->GetGlyph('Z'), nullptr);
}

TEST_F(SpriteFontTest, ReplacingFillsEvenADeletedSlotAndKeepsTheOldFontOnFailure)
{
    const int index = Font_AddSprite(sprite.index, 'A', true, 0);
    ASSERT_TRUE(Font_Delete(index));
    // The slot was emptied by the delete above but still counts in Font_Count, so its index
    // remains a valid target.
    EXPECT_EQ(Call(F_FontReplaceSprite, {Real(index), Real(sprite.index), Real('a'), Real(1), Real(0)}).val, 1);
    ASSERT_NE(Font_Get(index), nullptr);
    EXPECT_NE(Font_Get(index)->GetGlyph('a'), nullptr);
    const CFontKR* before = Font_Get(index);
    // No sprite has this index, so the new font is invalid and the slot must still hold the very
    // same object, which the pointer comparison checks.
    EXPECT_FALSE(Font_ReplaceSpriteExt(index, sprite.index + 1, "x", true, 0));
    EXPECT_EQ(Font_Get(index), before);
    // The table has one slot, so index + 1 is out of range: replacing never makes the table
    // longer.
    EXPECT_FALSE(Font_ReplaceSpriteExt(index + 1, sprite.index, "x", true, 0));
    EXPECT_EQ(Call(F_FontReplaceSpriteExt, {Real(index), Real(sprite.index), Text("xyz"), Real(1), Real(0)}).val, 1);
    // The replacement's glyphs are numbered from its own string, so x, its first character, has
    // frame 0.
    EXPECT_EQ(Font_Get(index)->GetGlyph('x')->w, 0);
}

TEST_F(SpriteFontTest, AfterTheSpriteIsDeletedTheFontDrawsNothingAndStillMeasures)
{
    CFontKR* font = Font_Get(Font_AddSprite(sprite.index, 'A', true, 1));
    ASSERT_NE(font, nullptr);
    const uint32_t text[] = {'A', 'B', 'A', 0};
    // Drawing once while the sprite exists proves that this text does produce draw calls. Without
    // that, the empty count after the delete would prove nothing.
    font->Draw(10, 5, text, 0xFFFFFF, 1);
    Graphics::FlushBatch();
    EXPECT_FALSE(DrawCounts().empty());
    // Forgets the calls of the first draw, so that the last count covers only what comes after the
    // delete.
    device->ClearCalls();
    ASSERT_TRUE(Sprite_Delete(sprite.index));
    font->Draw(10, 5, text, 0xFFFFFF, 1);
    const int corners[4] = {0, 0, 0, 0};
    // The plain, colour and transformed forms are each tried, since the gradient takes a different
    // branch from the other two in DrawSpriteLine.
    font->DrawColour(10, 5, text, corners[0], corners[1], corners[2], corners[3], 1);
    font->DrawTransformed(10, 5, text, 2, 2, 30, 0xFFFFFF, 1);
    Graphics::FlushBatch();
    EXPECT_TRUE(DrawCounts().empty());
    // Measuring needs no sprite: the shifts of 4 + 1 were stored when the font was made.
    EXPECT_EQ(font->TextWidth(text, 0), 5 + 5 + 5);
}

}  // namespace
