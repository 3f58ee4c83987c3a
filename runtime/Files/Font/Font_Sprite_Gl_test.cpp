// A sprite font drawn on the OpenGL device (SDL's offscreen driver): every glyph's pixels land where
// the offsets, shifts and separation put them, also centred by the text layer.

#include <array>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Font/Font.h"
#include "Files/Font/Font_SpriteFonts_test.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int TARGET = 48;

class SpriteFontGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        Font_Init();
        GR_Texture_Set_Filter(false);
        target = PushRenderTarget(TARGET, TARGET);
        sprite = std::make_unique<SpriteFontSprite>(
            std::vector<FontFrame>{{1, 4, {255, 0, 0, 255}}, {2, 4, {0, 255, 0, 255}}, {0, 3, {0, 0, 255, 255}}});
    }

    void TearDown() override
    {
        Text_Reset();
        Draw_ResetStateForTests();
        Font_Init();
        sprite.reset();
        PopRenderTarget(target);
        GR_Texture_Free_All();
        GraphicsFixture::TearDown();
    }

    std::vector<Rgba> Read() { return Graphics_ReadTarget(target, TARGET, TARGET); }

    // The picture of glyphs (frame, pen) on a line starting at (x, y): frame f's opaque columns begin
    // at x + pen + offset + its left edge, with offset = -left.
    std::vector<Rgba> Expected(int x, int y, const std::vector<std::array<int, 2>>& glyphs) const
    {
        std::vector<Rgba> pixels(TARGET * TARGET, BLACK);
        for (const auto& [frame, pen] : glyphs) {
            const FontFrame& f = sprite->Frame(frame);
            for (int row = 0; row < SpriteFontSprite::HEIGHT; ++row)
                for (int column = 0; column < f.width; ++column)
                    pixels[static_cast<size_t>((y + row) * TARGET + x + pen + column)] = f.colour;
        }
        return pixels;
    }

    TextureObject* target = nullptr;
    std::unique_ptr<SpriteFontSprite> sprite;
};

TEST_F(SpriteFontGlTest, ABAFromThreeFramesWithSeparationOne)
{
    ASSERT_TRUE(s_offscreen);
    const int index = Font_AddSpriteExt(sprite->index, "ABC", true, 1);
    ASSERT_GE(index, 0);
    const uint32_t text[] = {'A', 'B', 'A', 0};
    Font_Get(index)->Draw(10, 5, text, 0xFFFFFF, 1);
    // A: 4 columns, shift 5; B: 4 columns, shift 5.
    EXPECT_EQ(Read(), Expected(10, 5, {{0, 0}, {1, 5}, {0, 10}}));
}

TEST_F(SpriteFontGlTest, ACentredLineOfFifteenPixelsStartsSevenToTheLeft)
{
    const int index = Font_AddSpriteExt(sprite->index, "ABC", true, 1);
    ASSERT_EQ(Font_Get(index)->TextWidth(std::array<uint32_t, 4>{'A', 'B', 'A', 0}.data(), 0), 15);
    Text_SetFont(index);
    Text_SetHAlign(1);
    // The text layer draws in the draw colour: white shows the frames' own colours.
    GR_Draw_Set_Colour(0xFFFFFF);
    GR_Draw_Set_Alpha(1);
    Text_Draw(20, 30, "ABA", -1, -1);
    EXPECT_EQ(Read(), Expected(20 - 7, 30, {{0, 0}, {1, 5}, {0, 10}}));
}

TEST_F(SpriteFontGlTest, SeparationMinusOneOverlapsNeighboursByOnePixel)
{
    const int index = Font_AddSpriteExt(sprite->index, "ABC", true, -1);
    const uint32_t text[] = {'C', 'A', 0};
    Font_Get(index)->Draw(4, 4, text, 0xFFFFFF, 1);
    // C is 3 wide and advances 2: A's first column covers C's last.
    EXPECT_EQ(Read(), Expected(4, 4, {{2, 0}, {0, 2}}));
}

}  // namespace
