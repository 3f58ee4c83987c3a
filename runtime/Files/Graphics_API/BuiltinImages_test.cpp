// The built-in image table as the build made it: its layout, the font sheet's glyphs, and textures
// from its entries.

#include "Files/Graphics_API/BuiltinImages.h"

#include <cstring>

#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"

namespace {

uint32_t U32(const unsigned char* at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24; }

// The start of a "RAW " entry: the tag, then width at byte 4 and height at byte 8.
struct RawHeader {
    bool raw;
    uint32_t width, height;
};

RawHeader HeaderOf(int index)
{
    const unsigned char* data = nullptr;
    int size = 0;
    // A missing entry, or one shorter than the 16 bytes before the pixels, reads as not raw with
    // no size, so the expectations fail instead of reading past the data.
    if (!BuiltinImages_Entry(index, &data, &size) || size < 16)
        return {false, 0, 0};
    return {std::memcmp(data, "RAW ", 4) == 0, U32(data + 4), U32(data + 8)};
}

TEST(BuiltinImages, SeventeenEntriesOfShapesTheFontSheetAndAPng)
{
    ASSERT_EQ(BuiltinImages_Count(), 17);
    for (int index = 0; index < 15; ++index) {
        const RawHeader header = HeaderOf(index);
        EXPECT_TRUE(header.raw) << index;
        EXPECT_EQ(header.width, 64u) << index;
        EXPECT_EQ(header.height, 64u) << index;
    }
    const RawHeader font = HeaderOf(BUILTIN_IMAGE_DEBUG_FONT);
    EXPECT_TRUE(font.raw);
    EXPECT_EQ(font.width, 256u);
    EXPECT_EQ(font.height, 128u);
    const unsigned char* png = nullptr;
    int size = 0;
    ASSERT_TRUE(BuiltinImages_Entry(16, &png, &size));
    EXPECT_EQ(std::memcmp(png, "\x89PNG", 4), 0);
    // The nearest indices on either side of 0..16.
    for (int outside : {-1, 17})
        EXPECT_FALSE(BuiltinImages_Entry(outside, &png, &size)) << outside;
}

// Whether any pixel of the glyph's cell on the font sheet is covered.
bool Inked(const DebugGlyph& glyph)
{
    const unsigned char* data = nullptr;
    int size = 0;
    BuiltinImages_Entry(BUILTIN_IMAGE_DEBUG_FONT, &data, &size);
    // Pixels follow the 16-byte header in rows of 256, four bytes each, and the fourth byte is the
    // coverage tested. Pixel (2, 1) has it at 16 + 258 * 4 + 3 = 1051.
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y)
        for (int x = glyph.x; x < glyph.x + glyph.width; ++x)
            if (data[16 + (y * 256 + x) * 4 + 3] != 0)
                return true;
    return false;
}

TEST(BuiltinImages, EveryGlyphLiesOnTheSheetAndPrintableOnesAreInked)
{
    const DebugGlyph* glyphs = BuiltinImages_DebugGlyphs();
    // The glyph table starts at code 32, so code 65 is glyph 33.
    for (int code = DEBUG_FONT_FIRST; code <= DEBUG_FONT_LAST; ++code) {
        const DebugGlyph& glyph = glyphs[code - DEBUG_FONT_FIRST];
        EXPECT_GT(glyph.width, 0) << code;
        EXPECT_LE(glyph.x + glyph.width, 256) << code;
        EXPECT_LE(glyph.y + glyph.height, 128) << code;
        // The space must be blank because DebugOverlay_DrawText skips its quad; any other blank
        // glyph would be an invisible character.
        EXPECT_EQ(Inked(glyph), code != ' ') << code;
    }
}

using BuiltinTextureTest = NullGraphicsTest;

TEST_F(BuiltinTextureTest, EveryEntryMakesATextureAndOthersNone)
{
    for (int index = 0; index < BuiltinImages_Count(); ++index) {
        TextureObject* texture = BuiltinImages_CreateTexture(index);
        EXPECT_NE(texture, nullptr) << index;
        Graphics::FreeTexture(texture);
    }
    // Index 17 is one past the last entry, so this checks the upper bound as well as the negative
    // one.
    EXPECT_EQ(BuiltinImages_CreateTexture(17), nullptr);
    EXPECT_EQ(BuiltinImages_CreateTexture(-1), nullptr);
}

}  // namespace
