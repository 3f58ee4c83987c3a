// The 8x16 order against its own description: pair p of the page sits at column p mod 16 of pair row
// p div 16, its even tile in the upper cell.

#include "chr/kernels/TileOrder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace qor::chr;

struct Place {
    int column, row;
};

// Where tile t stands in 8x16 order, from the pairs.
Place ReferencePlace(int tile)
{
    const int pair = tile / 2;
    return {pair % 16, 2 * (pair / 16) + tile % 2};
}

TEST(TileOrder, EveryTileHasOneCellAndItsPairsTopCell)
{
    std::set<int> cells;
    for (int tile = 0; tile < 256; ++tile) {
        SCOPED_TRACE(tile);
        const Place place = ReferencePlace(tile);
        EXPECT_EQ(Cell8x16(tile), place.row * 16 + place.column);
        EXPECT_EQ(CellTile8x16(place.row * 16 + place.column), tile);
        EXPECT_EQ(TopCell8x16(tile), (place.row - tile % 2) * 16 + place.column);
        cells.insert(Cell8x16(tile));
    }
    EXPECT_EQ(cells.size(), 256u);
}

TEST(TileOrder, TablesAsTheControllerHoldsThem)
{
    // Row 0: 0, 2, ..., 30; row 1: 1, 3, ..., 31; row 2: 32, 34, ...
    for (int column = 0; column < 16; ++column) {
        EXPECT_EQ(CellTile8x16(column), 2 * column);
        EXPECT_EQ(CellTile8x16(16 + column), 2 * column + 1);
        EXPECT_EQ(CellTile8x16(32 + column), 32 + 2 * column);
        EXPECT_EQ(CellTile8x16(240 + column), 225 + 2 * column);
    }
    const int inverse[] = {0, 0, 1, 1, 2, 2};
    for (int tile = 0; tile < 6; ++tile)
        EXPECT_EQ(TopCell8x16(tile), inverse[tile]);
    EXPECT_EQ(TopCell8x16(33), 32);
}

TEST(TileOrder, CodesCarryThePageInBitZero)
{
    const struct {
        int tile;
        bool upper;
        int code;
    } cases[] = {{70, false, 70}, {71, false, 70}, {70, true, 71}, {71, true, 71}, {255, true, 255}, {0, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PairCode(c.tile, c.upper), c.code) << c.tile;
}

}  // namespace
