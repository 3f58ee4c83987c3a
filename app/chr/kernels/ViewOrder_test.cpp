// The CHR view order: view cells and pixels in 8x8 and 8x16 order, against a reference that builds
// the 8x16 view from its pairs, and cells off the page.

#include "chr/kernels/ViewOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace qor::chr;

// The 8x16 view from its pairs: pair p sits at column p % 16 of pair row p / 16, tile 2p above
// tile 2p + 1.
int ReferencePairTile(int column, int row) { return 2 * ((row / 2) * 16 + column) + row % 2; }

double ReferenceOffset(double x, double y) { return (y * 128 + x) * 4; }

TEST(ViewCellTile, BothOrdersOverTheWholePage)
{
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << column << "," << row);
            EXPECT_EQ(ViewCellTile(column, row, false, false), row * 16 + column);
            EXPECT_EQ(ViewCellTile(column, row, false, true), row * 16 + column);
            // Both cells of a pair give the pair's upper tile; page bit set above page 0.
            const int upper = ReferencePairTile(column, row - row % 2);
            EXPECT_EQ(ViewCellTile(column, row, true, false), upper);
            EXPECT_EQ(ViewCellTile(column, row, true, true), upper + 1);
        }
    }
    EXPECT_EQ(ViewCellTile(5, 7, true, false), 106);
    EXPECT_EQ(ViewCellTile(15, 15, true, false), 254);
}

TEST(ViewCellTile, CellsOffThePageHaveNoTile)
{
    const struct {
        int column, row;
    } cells[] = {{-1, 0}, {0, -1}, {16, 0}, {0, 16}, {-2147483647 - 1, 2147483647}};
    for (const auto& cell : cells) {
        for (const bool pairs : {false, true}) {
            EXPECT_EQ(ViewCellTile(cell.column, cell.row, pairs, false), -1) << cell.column << "," << cell.row;
            EXPECT_EQ(ViewCellTile(cell.column, cell.row, pairs, true), -1) << cell.column << "," << cell.row;
        }
    }
}

TEST(WorkingCopyOffset, EightByEightOrderIsThePageItself)
{
    const struct {
        double x, y, offset;
    } cases[] = {{0, 0, 0}, {127, 127, 65532}, {8, 8, 4128}, {0.5, 0, 2}, {-1, 0, -4}, {130, 0, 520}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkingCopyOffset(c.x, c.y, false), c.offset) << c.x << "," << c.y;
}

TEST(WorkingCopyOffset, EightBySixteenOrderMovesEveryPixelToItsTile)
{
    std::set<double> offsets;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int tile = ReferencePairTile(x / 8, y / 8);
            const double expected = ReferenceOffset(tile % 16 * 8 + x % 8, tile / 16 * 8 + y % 8);
            ASSERT_EQ(WorkingCopyOffset(x, y, true), expected) << x << "," << y;
            offsets.insert(expected);
        }
    }
    // Each pixel of the page shows exactly once.
    EXPECT_EQ(offsets.size(), 128u * 128u);
    // View cell 17 shows tile 3, at (24, 0); a fraction stays.
    EXPECT_EQ(WorkingCopyOffset(9.5, 10, true), ReferenceOffset(25.5, 2));
}

TEST(WorkingCopyOffset, PixelsOffThePageAreNotMoved)
{
    const struct {
        double x, y;
    } pixels[] = {{-1, 0}, {128, 0}, {0, 128}, {130, 3}, {1e300, 0}, {0, -1e300}};
    for (const auto& pixel : pixels)
        EXPECT_EQ(WorkingCopyOffset(pixel.x, pixel.y, true), ReferenceOffset(pixel.x, pixel.y))
            << pixel.x << "," << pixel.y;
    EXPECT_TRUE(std::isnan(WorkingCopyOffset(std::nan(""), 0, true)));
}

}  // namespace
