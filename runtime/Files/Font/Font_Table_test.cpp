// The font block and the font table: both entry layouts, the range-start bytes, damaged blocks
// refused whole, glyph lookup with its fallback, kerning, measuring and the table's indexes.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/GameData/GameDataView.h"
#include "FontChunk.h"

using gamedata::FontDefinition;
using gamedata::FontGlyphDefinition;
using gamedata::GameDataWriter;

namespace {

// A written game data file in memory, with body as the offset of the FONT chunk's contents just
// after its tag and length. Tests patch the bytes through offsets counted from body.
struct Block {
    std::vector<uint8_t> bytes;
    uint32_t body = 0;
};

// A file holding one "FONT" chunk of the fonts, in the given format.
Block Write(int formatVersion, const std::vector<std::optional<FontDefinition>>& fonts)
{
    GameDataWriter writer;
    gamedata::AddFontChunk(writer, formatVersion, fonts);
    Block block;
    block.bytes = writer.Write()->bytes;
    // Walks the chunks behind the file's 8-byte outer header. Each has a 4-byte tag and a 4-byte
    // length that doesn't count these 8 bytes, so the next chunk is 8 + length further on.
    for (uint32_t at = 8; at + 8 <= block.bytes.size();) {
        uint32_t length = 0;
        std::memcpy(&length, block.bytes.data() + at + 4, 4);
        if (std::memcmp(block.bytes.data() + at, "FONT", 4) == 0)
            block.body = at + 8;
        at += 8 + length;
    }
    return block;
}

bool Load(Block& block, int formatVersion)
{
    const GameDataView view(block.bytes.data(), block.bytes.size());
    return Font_LoadChunk(view, block.body, formatVersion);
}

// A font whose values differ from the defaults, so that a field which isn't read shows up. Its
// glyphs are in ascending code order, which the loader insists on, and the last one is the
// fallback glyph 0x25AF.
FontDefinition Sample()
{
    FontDefinition font;
    font.assetName = "fnt_label";
    font.fontName = "Sample Sans";
    font.size = -11.0f;
    // Packs three values into one word: the first code 32 in the low half, the charset 1 in the
    // third byte and the antialias setting in the top byte. That last one is stored one higher
    // than it reads back, so 3 gives 2.
    font.rangeStart = 32u | 0u << 8 | 1u << 16 | 3u << 24;
    font.last = 1000;
    font.scaleY = 1.5f;
    font.ascenderOffset = 2;
    font.sdfSpread = 4;
    font.glyphs = {
        {'A', 1, 1, 5, 9, 6, 0, {}},
        {'V', 8, 1, 5, 13, 6, 0, {{'A', -2}, {'W', 3}}},
        {0x25AF, 15, 1, 4, 9, 5, 1, {}},
    };
    return font;
}

class FontTableTest : public testing::Test {
protected:
    void SetUp() override { Font_Init(); }
    void TearDown() override { Font_Init(); }
};

TEST_F(FontTableTest, EntriesOfBothLayoutsRead)
{
    for (int version : {16, 17}) {
        SCOPED_TRACE(version);
        // The missing second font must still take up a slot, hence a count of 2 in which index 1
        // doesn't exist.
        Block block = Write(version, {Sample(), std::nullopt});
        ASSERT_TRUE(Load(block, version));
        ASSERT_EQ(Font_Count(), 2);
        EXPECT_FALSE(Font_Exists(1));
        const CFontKR* font = Font_Get(0);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(Font_GetName(0), "fnt_label");
        EXPECT_EQ(font->name, "Sample Sans");
        // The file holds -11; the loaded size is positive.
        EXPECT_EQ(font->size, 11.0f);
        EXPECT_EQ(font->first, 32);
        EXPECT_EQ(font->charset, 1);
        EXPECT_EQ(font->antialias, 2);
        EXPECT_EQ(font->last, 1000);
        EXPECT_EQ(font->lineHeight, 13);
        // The tallest glyph is 13 high, and 13 * 1.5 = 19.5 is cut to 19.
        EXPECT_EQ(font->LineHeight(), 19);
        // The older layout has no ascender offset and no SDF spread, so version 16 must give the
        // defaults 0 and 8 with SDF off, although Sample sets both values.
        EXPECT_EQ(font->ascenderOffset, version >= 17 ? 2 : 0);
        EXPECT_EQ(font->sdfEnabled, version >= 17);
        EXPECT_EQ(font->sdfSpread, version >= 17 ? 4 : 8);
        EXPECT_EQ(Font_Find("fnt_label"), 0);
        EXPECT_EQ(Font_Find("fnt_other"), -1);
    }
}

TEST_F(FontTableTest, RangeStartWithoutHighBytesKeepsCharsetAndAntialias)
{
    FontDefinition font = Sample();
    // With the upper bytes zero the whole word is the first code. The antialias setting must then
    // remain 0 and not become 0 - 1.
    font.rangeStart = 65;
    Block block = Write(17, {font});
    ASSERT_TRUE(Load(block, 17));
    EXPECT_EQ(Font_Get(0)->first, 65);
    EXPECT_EQ(Font_Get(0)->charset, 0);
    EXPECT_EQ(Font_Get(0)->antialias, 0);
}

// Each damage is made by patching the written file, and must refuse the whole block.
TEST_F(FontTableTest, DamagedBlocksAreRefusedWhole)
{
    struct Damage {
        const char* name;
        std::function<void(Block&)> patch;
    };
    auto word = [](Block& block, uint64_t at, uint32_t value) { std::memcpy(block.bytes.data() + at, &value, 4); };
    // The list of entry offsets follows the 4-byte font count, so the first font's offset is at
    // body + 4.
    auto entryOf = [](const Block& block) {
        uint32_t entry = 0;
        std::memcpy(&entry, block.bytes.data() + block.body + 4, 4);
        return entry;
    };
    // Offset 56 of an entry holds the position of its first glyph record, right after the glyph
    // count at 52.
    auto firstGlyph = [&](const Block& block) {
        uint32_t glyph = 0;
        std::memcpy(&glyph, block.bytes.data() + entryOf(block) + 56, 4);
        return glyph;
    };
    // Some patches point inside the file but too close to its end: an entry offset of size - 8 can
    // be read itself, while the entry it leads to doesn't fit.
    const Damage damages[] = {
        {"font count past the file", [&](Block& b) { word(b, b.body, 0x10000000u); }},
        {"entry offset past the file", [&](Block& b) { word(b, b.body + 4, uint32_t(b.bytes.size()) - 8); }},
        {"font name past the file", [&](Block& b) { word(b, entryOf(b) + 4, uint32_t(b.bytes.size()) + 4); }},
        {"glyph count past the file", [&](Block& b) { word(b, entryOf(b) + 52, 0x4000000u); }},
        {"glyph offset past the file", [&](Block& b) { word(b, entryOf(b) + 56, uint32_t(b.bytes.size()) - 4); }},
        {"missing glyph", [&](Block& b) { word(b, entryOf(b) + 56, 0); }},
        {"kerning count past the file",
            [&](Block& b) {
                // The kerning count is the 16-bit field at byte 14 of a glyph record, and 32767
                // pairs would run far past this small file.
                const int16_t pairs = 0x7FFF;
                std::memcpy(b.bytes.data() + firstGlyph(b) + 14, &pairs, 2);
            }},
        {"negative kerning count",
            [&](Block& b) {
                const int16_t pairs = -1;
                std::memcpy(b.bytes.data() + firstGlyph(b) + 14, &pairs, 2);
            }},
        {"glyphs out of code order",
            [&](Block& b) {
                // Sample's first two glyphs are A and V. Turning A into Z puts code 90 before 86,
                // which breaks the ascending order that lookup by search depends on.
                const uint16_t code = 'Z';
                std::memcpy(b.bytes.data() + firstGlyph(b), &code, 2);
            }},
        {"page entry past the file", [&](Block& b) { word(b, entryOf(b) + 28, uint32_t(b.bytes.size()) - 4); }},
    };
    for (const Damage& damage : damages) {
        // Each damage gets a freshly written file, so patches don't add up. There are two fonts,
        // and the intact one must not be kept either.
        Block block = Write(17, {Sample(), Sample()});
        damage.patch(block);
        EXPECT_FALSE(Load(block, 17)) << damage.name;
        // Zero slots, not two empty ones: a refused block leaves no trace in the table.
        EXPECT_EQ(Font_Count(), 0) << damage.name;
    }
}

TEST_F(FontTableTest, GlyphLookupFallsBackAndKerningIsFound)
{
    Block block = Write(17, {Sample()});
    ASSERT_TRUE(Load(block, 17));
    const CFontKR& font = *Font_Get(0);
    EXPECT_EQ(font.GetGlyph('A')->code, 'A');
    // The font has no q, so the lookup gives the fallback glyph.
    EXPECT_EQ(font.GetGlyph('q')->code, 0x25AF);
    // The low 16 bits of 0x10041 are the code of A. A lookup that cut the code to 16 bits would
    // wrongly find A instead of the fallback.
    EXPECT_EQ(font.GetGlyph(0x10041)->code, 0x25AF);
    // The pairs belong to V's record and are found by the other character's code; B has no pair
    // there, so the result is null.
    const FontGlyph* v = font.GetGlyph('V');
    ASSERT_NE(CFontKR::FindKerning('A', v), nullptr);
    EXPECT_EQ(CFontKR::FindKerning('A', v)->amount, -2);
    EXPECT_EQ(CFontKR::FindKerning('W', v)->amount, 3);
    EXPECT_EQ(CFontKR::FindKerning('B', v), nullptr);

    // Without the fallback glyph in the font, an unknown code gives null, and so does any code in
    // a font with no glyphs. Callers have to handle that.
    const TestGlyphs bare({{'A', 0, 0, 3, 3, 4, 0}});
    const auto noFallback = bare.MakeFont();
    EXPECT_EQ(noFallback->GetGlyph('B'), nullptr);
    EXPECT_EQ(CFontKR().GetGlyph('A'), nullptr);
}

TEST_F(FontTableTest, TabledCodesFindTheGlyphsTheSearchFinds)
{
    // Gaps, a code given to several glyphs (as a sprite font's glyph string may), codes beyond the
    // table; without and with the fallback glyph.
    const std::vector<uint16_t> codes = {32, 33, 39, 39, 39, 39, 40, 41, 43, 65, 66, 200, 255, 256, 0x3042};
    std::vector<uint16_t> withFallback = codes;
    // The fallback goes just before 0x3042, which keeps the codes ascending: 256, 0x25AF, 0x3042.
    withFallback.insert(withFallback.end() - 1, static_cast<uint16_t>(FONT_FALLBACK_GLYPH));
    for (const std::vector<uint16_t>& set : {codes, withFallback}) {
        std::vector<TestGlyph> records;
        for (uint16_t code : set)
            records.push_back({code, 0, 0, 1, 1, 1, 0});
        const auto tabled = TestGlyphs(records).MakeFont();
        ASSERT_EQ(tabled->tabledGlyphs.size(), FONT_TABLED_CODES);
        // This font shares the glyph pointers but has no table, so its GetGlyph has to search. The
        // glyphs still belong to tabled, which must outlive it.
        CFontKR searched;
        searched.glyphs = tabled->glyphs;
        // Compares pointers, not codes, so for the four glyphs with code 39 both ways must pick
        // the same record. The range runs past 0x3042, the highest code in the set.
        for (uint32_t code = 0; code < 0x3100; ++code)
            EXPECT_EQ(tabled->GetGlyph(code), searched.GetGlyph(code)) << code;
        EXPECT_EQ(tabled->GetGlyph(0x10041), searched.GetGlyph(0x10041));
    }
}

TEST_F(FontTableTest, WidthsTruncateEachStepAndRangesDoNot)
{
    const TestGlyphs glyphs({{'a', 0, 0, 3, 3, 3, 0}, {'b', 0, 0, 3, 3, 5, 0}});
    const auto font = glyphs.MakeFont();
    font->scaleX = 1.5f;
    const uint32_t text[] = {'a', 'b', 'a', 0};
    // 4.5 -> 4, +0.5 -> 4, +7.5 -> 11, +0.5 -> 11, +4.5 -> 15
    EXPECT_EQ(font->TextWidth(text, 0.5f), 15);
    // Nothing is cut here: 16.5 for the glyphs plus two spacings of 0.5 make 17.5. The last glyph
    // gets no spacing because the text ends after it.
    EXPECT_FLOAT_EQ(font->RangeWidth(text, 3, 0.5f), 4.5f + 7.5f + 4.5f + 1.0f);
    // A range of one glyph does get its spacing, 4.5 + 0.5, because the text goes on after it.
    EXPECT_FLOAT_EQ(font->RangeWidth(text, 1, 0.5f), 5.0f);
    EXPECT_EQ(font->TextWidth(nullptr, 0), 0);
    const uint32_t missing[] = {'z', 'a', 0};
    // z has no glyph and adds nothing, so only a's 4.5 remains, cut to 4.
    EXPECT_EQ(font->TextWidth(missing, 0), 4);
}

TEST_F(FontTableTest, WholeStepsAddUpAsTheTruncatingSteps)
{
    // The negative shift of n moves the pen back, so a width can fall below zero, as in 3 - 4 - 4
    // = -5.
    const TestGlyphs glyphs({{'a', 0, 0, 3, 3, 3, 0}, {'b', 0, 0, 3, 3, 5, 0}, {'n', 0, 0, 3, 3, -4, 0}});
    const auto font = glyphs.MakeFont();
    struct Case {
        float scale;
        float spacing;
        std::vector<uint32_t> text;
        int width;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {'a', 'b', 'a', 0}, 3 + 1 + 5 + 1 + 3},
        {1.0f, -2.0f, {'a', 'b', 'a', 0}, 3 - 2 + 5 - 2 + 3},
        {1.0f, 0.0f, {'a', 'n', 'n', 0}, 3 - 4 - 4},
        // Not whole: 3 -> 3.5 -> 3, +5 -> 8.5 -> 8, +3 -> 11.
        {1.0f, 0.5f, {'a', 'b', 'a', 0}, 11},
        // Scaled: 2 * 3 -> 6, +1 -> 7, -8 -> -1.
        {2.0f, 1.0f, {'a', 'n', 0}, -1},
        {1.0f, 1.0f, {'b', 0}, 5},
        {1.0f, 1.0f, {0}, 0},
    };
    // The font is reused with a new scale for each case, so the width has to follow scaleX as it
    // is at the time of the call.
    for (const Case& c : cases) {
        font->scaleX = c.scale;
        EXPECT_EQ(font->TextWidth(c.text.data(), c.spacing), c.width) << c.scale << " " << c.spacing;
    }
}

TEST_F(FontTableTest, DeletedIndexesAreNeverReused)
{
    const TestGlyphs glyphs(UnitGlyphs());
    const int first = Font_Append(glyphs.MakeFont().release());
    const int second = Font_Append(glyphs.MakeFont().release());
    EXPECT_STREQ(Font_GetName(second), "__newfont1");
    EXPECT_TRUE(Font_Delete(first));
    EXPECT_FALSE(Font_Delete(first));
    EXPECT_STREQ(Font_GetName(first), "<undefined>");
    // Slot 0 is free again, yet the new font gets index 2: appending goes to the end, so an old
    // index can't come to mean another font.
    EXPECT_EQ(Font_Append(glyphs.MakeFont().release()), 2);
    auto broken = glyphs.MakeFont();
    broken->valid = false;
    // An invalid font gets no slot, and the count stays at the three appended before, one of them
    // deleted.
    EXPECT_EQ(Font_Append(broken.release()), -1);
    EXPECT_EQ(Font_Count(), 3);
    EXPECT_EQ(Font_Get(-1), nullptr);
    EXPECT_STREQ(Font_GetName(77), "<undefined>");
}

}  // namespace
