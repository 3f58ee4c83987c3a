// Lines of glyphs on the null device: where each quad lands and what it maps, colour and alpha,
// corner ids, kerning, gradients, turned lines and the text layer's alignment.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"

using platform::gpu::CallKind;
using primitives::TexturedVertex;

namespace {

constexpr int PAGE_WIDTH = 64;
constexpr int PAGE_HEIGHT = 32;

// 'A' and 'B' are cells 5 x 7 with offset 1 and advance 5 ("ABA" is 15 wide); 'B' after 'A' is
// kerned by -2; the space has no cell.
std::vector<TestGlyph> DrawGlyphs()
{
    return {
        {' ', 0, 0, 0, 0, 4, 0},
        {'A', 10, 4, 5, 7, 5, 1},
        {'B', 20, 4, 5, 7, 5, 1, {{'A', -2}}},
        {'C', 30, 4, 5, 7, 5, 1},
    };
}

class FontDrawTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        Font_Init();
        const std::vector<uint32_t> pixels(PAGE_WIDTH * PAGE_HEIGHT, 0xFFFFFFFFu);
        auto made = glyphs.MakeFont();
        made->texture
            = GR_Texture_Create_From_Data(PAGE_WIDTH, PAGE_HEIGHT, pixels.data(), PAGE_WIDTH * PAGE_HEIGHT * 4);
        ASSERT_GE(made->texture, 0);
        made->lineHeight = 13;
        font = made.get();
        Text_SetFont(Font_Append(made.release()));
    }

    void TearDown() override
    {
        Text_Reset();
        Font_Init();
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    static std::vector<uint32_t> Codes(const char* text)
    {
        std::vector<uint32_t> codes(text, text + std::strlen(text));
        codes.push_back(0);
        return codes;
    }

    TestGlyphs glyphs{DrawGlyphs()};
    CFontKR* font = nullptr;
};

TEST_F(FontDrawTest, AGlyphIsItsCellWithAOnePixelFrame)
{
    font->Draw(20, 30, Codes("A").data(), 0xFFFFFF, 1);
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
    EXPECT_FLOAT_EQ(v[0].x, 20);
    EXPECT_FLOAT_EQ(v[0].y, 29);
    EXPECT_FLOAT_EQ(v[2].x, 27);
    EXPECT_FLOAT_EQ(v[2].y, 38);
    EXPECT_FLOAT_EQ(v[0].u, 9.0f / PAGE_WIDTH);
    EXPECT_FLOAT_EQ(v[0].v, 3.0f / PAGE_HEIGHT);
    EXPECT_FLOAT_EQ(v[2].u, 16.0f / PAGE_WIDTH);
    EXPECT_FLOAT_EQ(v[2].v, 12.0f / PAGE_HEIGHT);
    EXPECT_EQ(v[4].x, v[0].x);
    EXPECT_EQ(v[1].y, v[0].y);
}

TEST_F(FontDrawTest, PenAdvancesWithKerningAndOverCelllessGlyphs)
{
    font->Draw(0, 0, Codes("AB C").data(), 0xFFFFFF, 1);
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 18u);  // the space draws nothing
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[6].x, 5 - 2);           // kerned after 'A'
    EXPECT_FLOAT_EQ(v[12].x, 5 - 2 + 5 + 4);  // the space advances though it draws nothing
}

TEST_F(FontDrawTest, AlphaIsClampedAndCornerIdsRideInRedAndBlue)
{
    struct AlphaCase {
        float alpha;
        uint32_t top;
    };
    for (const AlphaCase c : {AlphaCase{1.5f, 0xFFu}, AlphaCase{-0.2f, 0u}, AlphaCase{0.5f, 127u}}) {
        font->Draw(0, 0, Codes("A").data(), 0x123456, c.alpha);
        const std::vector<TexturedVertex> v = Drawn();
        ASSERT_EQ(v.size(), 6u);
        EXPECT_EQ(v[0].colour, c.top << 24 | 0x123456u) << c.alpha;
    }
    Draw_State().cornerId = true;
    font->Draw(0, 0, Codes("A").data(), 0xFFFFFF, 1);
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].colour, 0xFFFEFFFEu);  // top-left: red 254, blue 254
    EXPECT_EQ(v[1].colour, 0xFFFEFFFFu);  // top-right: red 255, blue 254
    EXPECT_EQ(v[2].colour, 0xFFFFFFFEu);  // bottom-right: red 254, blue 255
    EXPECT_EQ(v[4].colour, 0xFFFFFFFFu);  // bottom-left: both 255
}

TEST_F(FontDrawTest, GradientMeetsHalfWayBetweenTwoEqualGlyphs)
{
    font->DrawColour(0, 0, Codes("AC").data(), 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1);
    const std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].colour, 0xFF0000FFu);
    EXPECT_EQ(v[1].colour, 0xFF800080u);
    EXPECT_EQ(v[6].colour, 0xFF800080u);
    EXPECT_EQ(v[7].colour, 0xFFFF0000u);
}

TEST_F(FontDrawTest, TurnedLines)
{
    font->DrawTransformed(20, 30, Codes("AC").data(), 1, 1, 0.0005f, 0xFFFFFF, 1);
    std::vector<TexturedVertex> v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].x, 20);
    EXPECT_FLOAT_EQ(v[0].y, 29);
    EXPECT_FLOAT_EQ(v[1].y, 29);
    EXPECT_FLOAT_EQ(v[6].x, 25);

    font->DrawTransformed(20, 30, Codes("AC").data(), 1, 1, 90, 0xFFFFFF, 1);
    v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    // At 90 degrees the pen moves up the screen: the second glyph sits 5 above the first.
    EXPECT_NEAR(v[6].x, v[0].x, 1e-4);
    EXPECT_NEAR(v[6].y, v[0].y - 5, 1e-4);
}

TEST_F(FontDrawTest, AlignmentMovesLinesAsThePlainAndColourFormsDo)
{
    Text_SetHAlign(1);
    Text_Draw(50, 100, "ABA", -1, -1);
    std::vector<TexturedVertex> v = Drawn();
    ASSERT_FALSE(v.empty());
    EXPECT_FLOAT_EQ(v[0].x, 50 - 7);  // 15 wide: 7 to the left; offset 1 and frame -1 cancel

    Text_SetHAlign(0);
    Text_SetVAlign(1);
    Text_Draw(0, 100, "A\nA\nA", 20, -1);
    v = Drawn();
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].y, 100 - 26 - 1);
    EXPECT_FLOAT_EQ(v[6].y, 100 - 26 + 20 - 1);

    Text_DrawColour(0, 100, "A\nA\nA", 20, -1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
    v = Drawn();
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].y, 100 - 30 - 1);
}

TEST_F(FontDrawTest, UnfittableWidthDrawsNothing)
{
    Text_Draw(0, 0, "AB", -1, 0);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
