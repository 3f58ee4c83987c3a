// The pointer on the nametable view and the colour number of a pixel, on view geometry and pages
// written out by hand.

#include "nametable/kernels/Pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::nametable;
using Bytes = std::vector<uint8_t>;

constexpr std::array<double, 4> GREYS = {0, 50, 100, 180};

TEST(InsideView, BothEndsAreInside)
{
    const ViewArea area{100, 20, 50, 30};
    EXPECT_TRUE(InsideView(area, 100, 20));
    EXPECT_TRUE(InsideView(area, 149, 49));
    EXPECT_FALSE(InsideView(area, 150, 20));
    EXPECT_FALSE(InsideView(area, 100, 50));
    EXPECT_FALSE(InsideView(area, 99, 20));
    EXPECT_FALSE(InsideView(area, 100, 19));
}

TEST(MapPointer, ScreenPointsToNametablePixelsCellsAndViewPixels)
{
    const struct {
        ViewArea area;
        ViewPosition view;
        double x, y;
        double pixelX, pixelY;
        int64_t cell;
        double viewPixelX, viewPixelY;
    } cases[] = {
        // dx 51: pixel floor(91 / 2) = 45, the zoomed pixel's corner at 150.
        {{100, 0, 400, 400}, {40, 0, 2}, 151, 0, 45, 0, 5, 150, 0},
        {{0, 0, 512, 480}, {0, 0, 1}, 17, 9, 17, 9, 34, 17, 9},
        {{10, 20, 512, 480}, {0, 16, 4}, 10 + 4 * 17 + 3, 20 + 4 * 5 + 1, 17, 9, 34, 10 + 68, 20 + 20},
        {{0, 0, 512, 480}, {0, 0, 3}, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<PointerPixel> under = MapPointer(c.area, c.view, c.x, c.y);
        ASSERT_TRUE(under.has_value());
        EXPECT_EQ(under->pixelX, c.pixelX) << c.x;
        EXPECT_EQ(under->pixelY, c.pixelY) << c.y;
        EXPECT_EQ(under->cell, c.cell) << c.x << "," << c.y;
        EXPECT_EQ(under->viewPixelX, c.viewPixelX) << c.x;
        EXPECT_EQ(under->viewPixelY, c.viewPixelY) << c.y;
    }
    EXPECT_FALSE(MapPointer({0, 0, 10, 10}, {0, 0, 0}, 1, 1).has_value());
}

// A page whose tile 33 holds grey `grey` at pixel (5, 2) of the tile, everything else grey 0.
Bytes PageWith(uint8_t grey)
{
    Bytes page(65536, 0);
    page[9268] = grey;
    return page;
}

TEST(PixelColour, TheGreyOfTheTilesPixelWithThePaletteOfItsQuadrant)
{
    Bytes nametables(4096, 0);
    // Pixel (13, 10) of nametable 2: cell 33, attribute byte 0, quadrant 0.
    nametables[2048 + 960] = 0x03;
    const struct {
        uint8_t grey;
        int nametable;
        std::optional<int> colour;
    } cases[] = {
        {100, 2, 14},
        {180, 2, 15},
        {0, 2, 12},
        {50, 0, 1},
        {75, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        const Bytes page = PageWith(c.grey);
        EXPECT_EQ(PixelColour(page, nametables, c.nametable, 13, 10, 33, GREYS), c.colour) << int{c.grey};
    }
    // Another pixel of the tile reads its own grey: (8, 10) is pixel (0, 2).
    EXPECT_EQ(PixelColour(PageWith(75), nametables, 2, 8, 10, 33, GREYS), 12);
    // A tile off the page reads grey 0.
    EXPECT_EQ(PixelColour(PageWith(75), nametables, 2, 13, 10, 300, GREYS), 12);
}

TEST(BankPage, AnythingButZeroIsPageOne)
{
    EXPECT_EQ(BankPage(0), 0);
    EXPECT_EQ(BankPage(1), 1);
    EXPECT_EQ(BankPage(2), 1);
    EXPECT_EQ(BankPage(-1), 1);
}

}  // namespace
