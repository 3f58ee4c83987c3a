// Rectangles, coloured points and lines, and surface parts drawn into a cleared 16 x 16 surface on OpenGL (SDL's
// offscreen driver, Mesa in software), read back and compared with the pixels the test computes.

#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

constexpr int SIDE = 16;

class PrimitivesGlTest : public SurfaceFixture<GlGraphicsFixture> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        surface = GR_Surface_Create(SIDE, SIDE, -1, 6);
        ASSERT_TRUE(GR_Surface_Set_Target(surface));
        GR_Draw_Clear_Alpha(0, 0);
        GR_Draw_Set_Colour(0xFFFFFF);
        GR_Draw_Set_Alpha(1);
    }

    void TearDown() override
    {
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    // The surface's pixels, row by row, each packed 0xAABBGGRR.
    std::vector<uint32_t> Pixels()
    {
        Graphics::FlushBatch();
        std::vector<uint32_t> packed(SIDE * SIDE, 0);
        uint8_t* pixels = GR_Surface_Screenshot_Part(surface, 0, 0, SIDE, SIDE);
        EXPECT_NE(pixels, nullptr);
        if (pixels == nullptr)
            return packed;
        std::memcpy(packed.data(), pixels, packed.size() * sizeof(uint32_t));
        MemoryManager_Free(pixels);
        return packed;
    }

    // Which pixels are lit (red above 0), row by row.
    std::vector<bool> Lit()
    {
        std::vector<bool> lit;
        for (uint32_t pixel : Pixels())
            lit.push_back((pixel & 0xFFu) != 0);
        return lit;
    }

    // The box from (left, top), width x height, lit and nothing else.
    static std::vector<bool> Box(int left, int top, int width, int height)
    {
        std::vector<bool> lit(SIDE * SIDE, false);
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                lit[y * SIDE + x] = true;
        return lit;
    }

    int surface = -1;
};

TEST_F(PrimitivesGlTest, AFilledRectangleCoversItsFarRowAndColumn)
{
    const struct {
        float x1, y1, x2, y2;
        int left, top, side;
    } cases[] = {{0, 0, 10, 10, 0, 0, 11}, {10, 10, 0, 0, 1, 1, 9}};
    for (const auto& c : cases) {
        GR_Draw_Clear_Alpha(0, 0);
        GR_Draw_Rectangle(c.x1, c.y1, c.x2, c.y2, false);
        EXPECT_EQ(Lit(), Box(c.left, c.top, c.side, c.side)) << c.x1 << "," << c.y1;
    }
}

TEST_F(PrimitivesGlTest, AnOutlineLightsItsCorners)
{
    // Edges at 2, 3 and (after the offset and the 0.01 rule) 10.01, 13.01. A line lies in the pixel
    // whose span holds it; one on a pixel border (2, 3) goes to the pixel before it.
    GR_Draw_Rectangle(2, 3, 9, 12, true);
    const int left = 1, top = 2, right = 10, bottom = 13;
    std::vector<bool> ring = Box(left, top, right - left + 1, bottom - top + 1);
    const std::vector<bool> inside = Box(left + 1, top + 1, right - left - 1, bottom - top - 1);
    for (int i = 0; i < SIDE * SIDE; ++i)
        ring[i] = ring[i] && !inside[i];
    EXPECT_EQ(Lit(), ring);
}

TEST_F(PrimitivesGlTest, APointInAColourSetsExactlyItsPixel)
{
    // As the attribute view is drawn: a point per pixel, each replacing what was there.
    const uint32_t back = 0xFF102030u, colour = 0x00C08040u;
    const int points[][2] = {{0, 0}, {7, 9}, {SIDE - 1, SIDE - 1}};
    for (const auto& point : points) {
        GR_Draw_Clear_Alpha(static_cast<int>(back & 0xFFFFFFu), 1);
        GR_Draw_Point_Colour(static_cast<float>(point[0]), static_cast<float>(point[1]), static_cast<int>(colour));
        std::vector<uint32_t> expected(SIDE * SIDE, back);
        expected[point[1] * SIDE + point[0]] = 0xFF000000u | colour;
        EXPECT_EQ(Pixels(), expected) << point[0] << "," << point[1];
    }
}

TEST_F(PrimitivesGlTest, ALineInTwoColoursRunsFromTheFirstToTheSecond)
{
    // A horizontal red-to-blue line: its colours blend along it, its first pixel near red, its last near blue.
    const int red = 0x0000FF, blue = 0xFF0000, row = 6;
    RValue result;
    RValue args[] = {
        RValue(2.0), RValue(double(row)), RValue(13.0), RValue(double(row)), RValue(double(red)), RValue(double(blue))};
    F_Draw_Line_Colour(result, nullptr, nullptr, 6, args);
    const std::vector<uint32_t> pixels = Pixels();
    std::vector<int> reds, blues;
    for (int x = 0; x < SIDE; ++x)
        if (const uint32_t pixel = pixels[row * SIDE + x]; pixel != 0) {
            reds.push_back(static_cast<int>(pixel & 0xFFu));
            blues.push_back(static_cast<int>(pixel >> 16 & 0xFFu));
        }
    ASSERT_GE(reds.size(), 10u);
    EXPECT_GT(reds.front(), 0xE0);
    EXPECT_LT(blues.front(), 0x20);
    EXPECT_LT(reds.back(), 0x20);
    EXPECT_GT(blues.back(), 0xE0);
    for (size_t i = 1; i < reds.size(); ++i) {
        EXPECT_LT(reds[i], reds[i - 1]) << i;
        EXPECT_GT(blues[i], blues[i - 1]) << i;
    }
}

TEST_F(PrimitivesGlTest, APartOfASurfaceLandsWithItsTopLeftOnThePlace)
{
    // An asymmetric 4 x 4 pattern, one-pixel rectangles (each covers exactly its pixel).
    const int pattern[][2] = {{0, 0}, {1, 1}, {3, 0}, {2, 3}, {3, 2}};
    const int source = GR_Surface_Create(4, 4, -1, 6);
    ASSERT_TRUE(GR_Surface_Set_Target(source));
    GR_Draw_Clear_Alpha(0, 0);
    for (const auto& pixel : pattern)
        GR_Draw_Rectangle(pixel[0], pixel[1], pixel[0], pixel[1], false);
    ASSERT_TRUE(GR_Surface_Reset_Target());

    // Columns 1 to 3 of the pattern, all rows, with the part's top-left at (5, 6).
    const int left = 1, top = 0, width = 3, height = 4, x = 5, y = 6;
    EXPECT_TRUE(GR_Surface_Draw_Part_Ext(source, left, top, width, height, x, y, 1, 1, 0xFFFFFF, 1));
    std::vector<bool> expected(SIDE * SIDE, false);
    for (const auto& pixel : pattern)
        if (pixel[0] >= left && pixel[0] < left + width && pixel[1] >= top && pixel[1] < top + height)
            expected[(y + pixel[1] - top) * SIDE + x + pixel[0] - left] = true;
    EXPECT_EQ(Lit(), expected);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
