// The four-colour check of a picture's 16 x 16 areas.

#include "formats/kernels/ImageCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::formats;

// An RGBA picture that starts all zero, so its untouched pixels are black and count as one of an
// area's colours.
struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(4 * w * h), 0) { }
    void Set(int x, int y, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
    {
        // The position is not checked: x and y must lie inside the canvas.
        uint8_t* pixel = &rgba[static_cast<size_t>(4 * (y * width + x))];
        pixel[0] = red;
        pixel[1] = green;
        pixel[2] = blue;
        pixel[3] = alpha;
    }
};

TEST(AreasOverFourColours, FiveColoursInOneAreaNameIt)
{
    Canvas canvas(256, 240);
    // Black and four more colours in area (3, 2); four in area (1, 0), which passes.
    for (int colour = 1; colour <= 4; ++colour)
        canvas.Set(3 * 16 + colour, 2 * 16 + 5, static_cast<uint8_t>(colour), 0, 0);
    // Three greens and the black around them make exactly four colours, the most an area may hold.
    for (int colour = 1; colour <= 3; ++colour)
        canvas.Set(16 + colour, 0, 0, static_cast<uint8_t>(colour), 0);
    EXPECT_EQ(AreasOverFourColours(canvas.rgba, canvas.width, canvas.height), (std::vector<CheckArea>{{3, 2}}));
}

TEST(AreasOverFourColours, AreasComeInRowOrderAndColoursDifferInEveryByte)
{
    Canvas canvas(64, 48);
    const auto five = [&](int column, int row) {
        // With black these make five. The first three differ from black in one byte each, so a
        // comparison that dropped a channel would find four at most and miss the area.
        const uint8_t colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        for (int index = 0; index < 4; ++index)
            canvas.Set(column * 16 + index, row * 16, colours[index][0], colours[index][1], colours[index][2]);
    };
    // Marked out of order, so the expected order can only come from the scan.
    five(2, 1);
    five(0, 2);
    five(3, 0);
    EXPECT_EQ(AreasOverFourColours(canvas.rgba, canvas.width, canvas.height),
        (std::vector<CheckArea>{{3, 0}, {2, 1}, {0, 2}}));
}

TEST(AreasOverFourColours, AlphaIsNotReadAndEdgeStripsBelongToNoArea)
{
    // 360 high: 22 rows, the last 8 pixel rows in none.
    Canvas canvas(16, 360);
    // Area row 21 is the last whole one, pixel rows 336 to 351. The alphas of 1 to 4 must not hide
    // these colours.
    for (int colour = 1; colour <= 4; ++colour)
        canvas.Set(colour, 21 * 16, static_cast<uint8_t>(colour), 0, 0, static_cast<uint8_t>(colour));
    // Pixel row 355 lies in the strip from 352 to 359, so its five colours name no area.
    for (int colour = 1; colour <= 4; ++colour)
        canvas.Set(colour, 355, 0, static_cast<uint8_t>(colour), 0);
    EXPECT_EQ(AreasOverFourColours(canvas.rgba, canvas.width, canvas.height), (std::vector<CheckArea>{{0, 21}}));
}

TEST(AreasOverFourColours, AShortBufferReadsBlack)
{
    // All four areas read black throughout, one colour each; the negative width returns before any
    // pixel is read.
    EXPECT_TRUE(AreasOverFourColours({}, 32, 32).empty());
    EXPECT_TRUE(AreasOverFourColours({}, -1, 5).empty());
}

}  // namespace
