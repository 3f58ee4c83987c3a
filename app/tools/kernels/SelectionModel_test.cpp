/*
 * Checks the selection rectangle arithmetic on plain values: corner order and bounds, the clipped
 * swap block, and moves held inside a range. Bounds and Reorder are run on the same corners,
 * because the bounds are built from the reordered ones.
 */
#include "tools/kernels/SelectionModel.h"

#include <gtest/gtest.h>

#include <array>

namespace qor::tools {
namespace {

TEST(SelectionModel, BoundsDoNotDependOnTheDragDirection)
{
    const SelectionBounds expected{3, 5, 11, 21, 8, 16};
    // The same rectangle dragged from three different corners.
    for (const Corners c : {Corners{10, 20, 3, 5}, Corners{3, 5, 10, 20}, Corners{3, 20, 10, 5}}) {
        EXPECT_EQ(Bounds(c), expected) << c.x1 << "," << c.y1;
        EXPECT_EQ(Reorder(c), (Corners{3, 5, 10, 20}));
    }
    EXPECT_EQ(Bounds({7, 7, 7, 7}), (SelectionBounds{7, 7, 8, 8, 1, 1}));
}

TEST(SelectionModel, AnyMissingCornerGivesNoBounds)
{
    for (const Corners c : {Corners{}, Corners{-1, 2, 3, 4}, Corners{1, 2, 3, -1}})
        EXPECT_FALSE(Bounds(c).has_value());
}

struct BlockCase {
    const char* name;
    int tx, ty, w, h;
    Corners expected;
};

TEST(SelectionModel, SwapBlocksStayOnTheNametable)
{
    // In the third case 20 + 48 - 1 = 67 is clipped to column 31 and 10 + 40 - 1 = 49 to row 29.
    // In the last, sizes 0 and -3 both count as 1.
    const std::array<BlockCase, 5> cases{{
        {"inside", 4, 6, 3, 2, {4, 6, 6, 7}},
        {"one tile", 31, 29, 1, 1, {31, 29, 31, 29}},
        {"pixel counts clipped", 20, 10, 48, 40, {20, 10, 31, 29}},
        {"edge of the last column", 30, 28, 3, 3, {30, 28, 31, 29}},
        {"empty size takes the tile", 5, 5, 0, -3, {5, 5, 5, 5}},
    }};
    for (const BlockCase& c : cases)
        EXPECT_EQ(SwapBlock(c.tx, c.ty, c.w, c.h), c.expected) << c.name;
}

TEST(SelectionModel, MovesStopAtTheViewsEdges)
{
    EXPECT_EQ(ClampMove(-8, 3, 10, 256), -3);
    EXPECT_EQ(ClampMove(-1, 3, 10, 256), -1);
    // Only 256 - 250 = 6 of the 8 remain before the limit.
    EXPECT_EQ(ClampMove(8, 20, 250, 256), 6);
    EXPECT_EQ(ClampMove(1, 0, 16, 16), 0);
    EXPECT_EQ(ClampMove(1, 0, 20, 16), 0) << "already past the edge";
}

}  // namespace
}  // namespace qor::tools
