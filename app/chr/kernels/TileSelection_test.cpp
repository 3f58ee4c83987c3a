// The CHR tile selection: bounds and tiles in both view orders, corners at the page's edges, and
// corners off the page.

#include "chr/kernels/TileSelection.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::chr;

TEST(SelectTiles, CornersGiveBoundsAndTheTilesRowByRow)
{
    const struct {
        const char* name;
        int first, second;
        bool pairs, upperPage;
        int left, right, up, down;
        std::vector<int> tiles;
    } cases[] = {
        {"8x8, corners either way", 34, 17, false, false, 1, 3, 1, 3, {17, 18, 33, 34}},
        {"8x8, swapped", 17, 34, false, false, 1, 3, 1, 3, {17, 18, 33, 34}},
        {"8x8, the page bit does not count", 17, 34, false, true, 1, 3, 1, 3, {17, 18, 33, 34}},
        {"8x8, the last column", 15, 255, false, false, 15, 16, 0, 16,
            {15, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175, 191, 207, 223, 239, 255}},
        // Tile 107 is the lower half of pair 106, shown at cell (5, 6).
        {"8x16, one pair", 107, 107, true, false, 5, 6, 6, 8, {106}},
        {"8x16, one pair above page 0", 106, 106, true, true, 5, 6, 6, 8, {107}},
        // Tile 35 is in pair 34, at cell (1, 2): two pair rows of two pairs.
        {"8x16, two pair rows", 35, 0, true, false, 0, 2, 0, 4, {0, 2, 32, 34}},
        {"8x16, the last pair", 255, 254, true, false, 15, 16, 14, 16, {254}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<qor::document::CellSelection> selection
            = SelectTiles(c.first, c.second, c.pairs, c.upperPage);
        ASSERT_TRUE(selection.has_value());
        EXPECT_TRUE(*selection == (qor::document::CellSelection{c.left, c.up, c.right, c.down, c.tiles}));
        EXPECT_EQ(selection->tiles, c.tiles);
        EXPECT_EQ(selection->Width(), c.right - c.left);
        EXPECT_EQ(selection->Height(), c.down - c.up);
    }
}

TEST(SelectTiles, TheWholePageInBothOrders)
{
    const std::optional<qor::document::CellSelection> tiles = SelectTiles(255, 0, false, false);
    ASSERT_TRUE(tiles.has_value());
    ASSERT_EQ(tiles->tiles.size(), 256u);
    for (int tile = 0; tile < 256; ++tile)
        EXPECT_EQ(tiles->tiles[tile], tile);
    // 8x16: the 128 pairs, each once, in view order.
    const std::optional<qor::document::CellSelection> pairs = SelectTiles(0, 255, true, false);
    ASSERT_TRUE(pairs.has_value());
    ASSERT_EQ(pairs->tiles.size(), 128u);
    for (int pair = 0; pair < 128; ++pair)
        EXPECT_EQ(pairs->tiles[pair], 2 * pair);
}

TEST(SelectTiles, CornersOffThePageSelectNothing)
{
    for (const int bad : {-1, 256, -2147483647 - 1, 2147483647}) {
        for (const bool pairs : {false, true}) {
            EXPECT_FALSE(SelectTiles(bad, 0, pairs, false).has_value()) << bad;
            EXPECT_FALSE(SelectTiles(0, bad, pairs, true).has_value()) << bad;
        }
    }
}

}  // namespace
