// The CHR view's picking: the area's edges, zoom and scroll, both orders and the page bit, cells
// off the page, the page-pixel form, and the selection corners carried between the orders.

#include "chr/kernels/ChrPicking.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::chr;

// A 256-pixel view at (300, 40), zoom 4, no scroll.
ChrView View(double scrollX = 0, double scrollY = 0, double zoom = 4)
{
    // The last positions inside are x 555 and y 295, because the area test stops at origin + size
    // - 1.
    return {300, 40, 256, 256, zoom, scrollX, scrollY};
}

TEST(PickChr, ThePixelTheCellCornerAndTheTileUnderTheMouse)
{
    // Offsets count from the area's corner. At zoom 4 a scroll of 64 adds 16 page pixels, so pixel
    // 2 becomes 18 and tile 16 becomes 18, while the cell corner stays at 8 because it is computed
    // without the scroll. The last case sets the upper page in 8x8 order to show that the page bit
    // is then ignored.
    const struct {
        const char* name;
        ChrView view;
        double offsetX, offsetY;
        bool pairs, upperPage;
        double pixelX, pixelY, cornerX, cornerY;
        int tile;
    } cases[] = {
        {"zoom 4", View(), 10, 37, false, false, 2, 9, 8, 36, 16},
        {"scrolled 64 across", View(64), 10, 37, false, false, 18, 9, 8, 36, 18},
        {"the area's last column counts", View(), 255, 0, false, false, 63, 0, 252, 0, 7},
        {"8x16 on page 1: the pair's code with the page bit", View(0, 0, 1), 21, 57, true, true, 21, 57, 21, 57, 101},
        {"8x16 on page 0", View(0, 0, 1), 21, 57, true, false, 21, 57, 21, 57, 100},
        {"8x8 at the same pixel", View(0, 0, 1), 21, 57, false, true, 21, 57, 21, 57, 114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double x = c.view.areaX + c.offsetX;
        const double y = c.view.areaY + c.offsetY;
        const ChrPick pick = PickChr(c.view, x, y, x, y, c.pairs, c.upperPage);
        EXPECT_TRUE(pick.inside);
        EXPECT_EQ(pick.pixelX, c.pixelX);
        EXPECT_EQ(pick.pixelY, c.pixelY);
        EXPECT_EQ(pick.viewPixelX, c.view.areaX + c.cornerX);
        EXPECT_EQ(pick.viewPixelY, c.view.areaY + c.cornerY);
        EXPECT_EQ(pick.tile, c.tile);
    }
}

TEST(PickChr, OutsideTheAreaEverythingIsNone)
{
    // Each point lies one pixel beyond a different edge: right, left, top, bottom.
    for (const auto& [x, y] : {std::pair{556.0, 100.0}, {299.0, 100.0}, {400.0, 39.0}, {400.0, 296.0}}) {
        const ChrPick pick = PickChr(View(), x, y, x, y, false, false);
        EXPECT_FALSE(pick.inside);
        EXPECT_EQ(pick.tile, -1);
        EXPECT_EQ(pick.pixelX, -1);
        EXPECT_EQ(pick.pixelY, -1);
    }
}

TEST(PickChr, APixelBelowThePageHasNoTileButKeepsItsPlace)
{
    // Zoom 2 over a 256 view scrolled 32 down: the bottom rows show page rows 128 on.
    for (const bool pairs : {false, true}) {
        // The mouse is 250 down the view: (250 - 2 + 32) / 2 + 1 = 141, which is tile row 17.
        // Pairing lowers it to row 16, whose first cell is 256, so both orders are off the page.
        const ChrView view{300, 40, 256, 256, 2, 0, 32};
        const ChrPick pick = PickChr(view, 310, 290, 310, 290, pairs, false);
        EXPECT_TRUE(pick.inside);
        EXPECT_EQ(pick.pixelY, 141);
        EXPECT_EQ(pick.tile, -1) << pairs;
    }
}

TEST(PickChr, TheAreaTestTakesThePointAndThePixelTheMouse)
{
    // The point is inside while the mouse is 410 across, past the area's right edge. The pixel
    // still follows the mouse: 406 / 4 + 1 = 102.5, so 102.
    const ChrPick pick = PickChr(View(), 310, 50, 310 + 400, 50, false, false);
    EXPECT_TRUE(pick.inside);
    EXPECT_EQ(pick.pixelX, 102);
}

TEST(PagePixelTile, TheCellInEitherOrder)
{
    // Pixel (21, 57) is cell 114. In 8x16 order it gives 101, the bottom tile of pair 100, since
    // this form keeps the odd row that PickChr rounds away. Row 16 starts at cell 256, the first
    // one off the page, and x = -8 gives cell -1.
    const struct {
        double x, y;
        bool pairs;
        int tile;
    } cases[] = {
        {21, 57, false, 114},
        {21, 57, true, 101},
        {0, 0, true, 0},
        {127, 127, false, 255},
        {0, 128, false, -1},
        {0, 128, true, -1},
        {-8, 0, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagePixelTile(c.x, c.y, c.pairs), c.tile) << c.x << "," << c.y << " " << c.pairs;
}

TEST(SelectionCorners, TheSameCellsInTheOtherOrder)
{
    // The far bounds are exclusive, so {2, 3, 5, 6} ends at column 4, row 5. Its pairs start at
    // rows 2 and 4, which gives tiles 36 and 72; in 8x8 order the corners are plain cells, such as
    // 2 + 2 * 16 = 34. A selection of one pair has the same tile at both corners.
    const struct {
        const char* name;
        SelectionCells cells;
        bool pairs;
        std::array<int, 2> corners;
    } cases[] = {
        {"columns 2-4, rows 3-5 to 8x16: whole pairs", {2, 3, 5, 6}, true, {36, 72}},
        {"back to 8x8 over rows 2-5", {2, 2, 5, 6}, false, {34, 84}},
        {"one tile", {0, 0, 1, 1}, false, {0, 0}},
        {"the last pair", {15, 14, 16, 16}, true, {254, 254}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectionCorners(c.cells, c.pairs), c.corners);
    }
}

}  // namespace
