// The fill rectangle from the selection, the drawn value, and the CPU fill in both view orders.

#include "chr/kernels/PageFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

constexpr int IMAGE_BYTES = 128 * 128 * 4;

// The first of a pixel's four bytes is red, the one that codes its value.
int RedAt(const Bytes& image, int x, int y) { return image[static_cast<size_t>((y * 128 + x) * 4)]; }

TEST(FillRectangle, TheSelectionOrThePage)
{
    // Tile bounds are scaled by 8, so columns 2 to 4 become pixels 16 to 32. The first case keeps
    // bounds that must be ignored, and the last sets both flags.
    const struct {
        const char* name;
        FillSelection selection;
        FillRect rect;
    } cases[] = {
        {"nothing selected", {false, false, 3, 4, 5, 6}, {0, 0, 128, 128}},
        {"pixels", {true, false, 3, 4, 5, 6}, {3, 4, 5, 6}},
        {"tiles", {false, true, 2, 0, 4, 1}, {16, 0, 32, 8}},
        {"pixels win", {true, true, 3, 4, 5, 6}, {3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        const FillRect rect = FillRectangle(c.selection, 128, 128);
        EXPECT_EQ(rect.left, c.rect.left) << c.name;
        EXPECT_EQ(rect.up, c.rect.up) << c.name;
        EXPECT_EQ(rect.right, c.rect.right) << c.name;
        EXPECT_EQ(rect.down, c.rect.down) << c.name;
    }
}

TEST(DrawnValue, TheRemainderByFour)
{
    EXPECT_EQ(DrawnValue(0), 0);
    EXPECT_EQ(DrawnValue(3), 3);
    EXPECT_EQ(DrawnValue(6), 2);
    EXPECT_EQ(DrawnValue(13), 1);
    // The remainder of -1 is -1, not 3, so a negative index is not wrapped round to a value.
    EXPECT_FALSE(DrawnValue(-1).has_value());
    EXPECT_FALSE(DrawnValue(std::nan("")).has_value());
}

TEST(FillView, TilesTwoAndThreeOfRowZero)
{
    Bytes image(IMAGE_BYTES, 0);
    // 0x646464 is 100 in each channel, the grey level of value 2.
    FillView(image, FillRectangle({false, true, 2, 0, 4, 1}, 128, 128), 0x646464, false);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool inside = x >= 16 && x < 32 && y < 8;
            ASSERT_EQ(RedAt(image, x, y), inside ? 100 : 0) << x << "," << y;
        }
    }
    // Pixel (20, 3) lies inside the rectangle; its alpha was 0 before, so 255 shows that the fill
    // writes all four bytes.
    const size_t at = (3 * 128 + 20) * 4;
    EXPECT_EQ(Bytes(image.begin() + at, image.begin() + at + 4), Bytes({100, 100, 100, 255}));
}

TEST(FillView, EightBySixteenOrderFillsTheTilesTheCellsShow)
{
    Bytes image(IMAGE_BYTES, 0);
    // View cells (1, 0) and (1, 1) show tiles 2 and 3.
    FillView(image, {8, 0, 16, 16}, 0xB4B4B4, true);
    for (int tile = 0; tile < 256; ++tile) {
        const int left = tile % 16 * 8;
        const int top = tile / 16 * 8;
        // The rectangle is 8 wide and 16 high in the view, yet the filled tiles lie side by side
        // in the working copy. Without the pair order the same rectangle would fill tiles 1 and
        // 17.
        const bool filled = tile == 2 || tile == 3;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(RedAt(image, left + x, top + y), filled ? 180 : 0) << tile;
    }
}

TEST(FillView, TheRectangleIsClippedToThePage)
{
    Bytes image(IMAGE_BYTES, 0);
    // Left -10 is cut to 0, right and bottom to 128, so only rows 120 to 127 are filled, over the
    // full width.
    FillView(image, {-10, 120, 1000, 1e300}, 0x323232, false);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(RedAt(image, x, y), y >= 120 ? 50 : 0) << x << "," << y;
    Bytes untouched(IMAGE_BYTES, 0);
    // A NaN bound and a reversed rectangle both give empty runs; the comparison covers whole
    // pixels, so not even an alpha byte may change.
    FillView(untouched, {std::nan(""), 0, 5, 5}, 0x323232, false);
    FillView(untouched, {5, 5, 2, 2}, 0x323232, false);
    EXPECT_EQ(untouched, Bytes(IMAGE_BYTES, 0));
    // An image one byte short is left alone, even though most of the rectangle would fit.
    Bytes shortImage(IMAGE_BYTES - 1, 0);
    FillView(shortImage, {0, 0, 128, 128}, 0x323232, false);
    EXPECT_EQ(shortImage, Bytes(IMAGE_BYTES - 1, 0));
}

}  // namespace
