/*
 * Runs drops through the planners and checks where each tile ends up, in the pixels, in the bytes
 * that name tiles and in the nametable cells. The CHR tests plan a drop first and then hand that
 * plan to the pixel and remap functions, so the three have to agree. Pages and nametables are
 * filled with values that follow from the position, which makes a wrong source visible as a wrong
 * number. Covered are shifts by one, drops past an edge, drops in place and blocks that do not
 * overlap.
 */
#include "tools/kernels/SwapperModel.h"

#include <gtest/gtest.h>

#include <numeric>

namespace qor::tools {
namespace {

using Ints = std::vector<int>;

// A page whose every tile is filled with its own number.
std::vector<uint8_t> NumberedPage()
{
    std::vector<uint8_t> page(128 * 128 * 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Only the first byte of a pixel carries the number: pixel (8, 8) holds 1 * 16 + 1 =
            // 17. All 256 tiles fit the byte without repeats.
            page[static_cast<size_t>((y * 128 + x) * 4)] = static_cast<uint8_t>(y / 8 * 16 + x / 8);
            page[static_cast<size_t>((y * 128 + x) * 4 + 3)] = 255;
        }
    return page;
}

int TileShownAt(const std::vector<uint8_t>& page, int cell)
{
    // Samples one pixel, the cell's upper left: cell 17 is pixel 8 * 128 + 8 = 1032, byte 4128.
    return page[static_cast<size_t>(((cell / 16 * 8) * 128 + cell % 16 * 8) * 4)];
}

TEST(SwapperModel, ChrDropsOneColumnRightShiftTheRow)
{
    // Source and target overlap in tiles 1 and 2, so only tile 3 is pushed out, and the only place
    // left free is 0.
    const ChrSwap swap = ChrSwapPlan({0, 1, 2}, {1, 0}, {3, 1}, {});
    EXPECT_EQ(swap.a, (Ints{0, 1, 2}));
    EXPECT_EQ(swap.b, (Ints{1, 2, 3}));
    EXPECT_EQ(swap.sourceOnly, (Ints{0}));
    EXPECT_EQ(swap.targetOnly, (Ints{3}));
    EXPECT_EQ(swap.selection, (std::array{1, 3}));
    const auto page = ChrSwapPixels(NumberedPage(), {0, 0}, {3, 1}, {1, 0}, swap, false);
    EXPECT_EQ((Ints{TileShownAt(page, 0), TileShownAt(page, 1), TileShownAt(page, 2), TileShownAt(page, 3)}),
        (Ints{3, 0, 1, 2}));
    EXPECT_EQ(TileShownAt(page, 4), 4);
    // The bytes go the way of the pixels: what showed tile 0 must now name 1, where its picture
    // went. Tile 4 is in neither list and stays.
    std::vector<uint8_t> nam{0, 1, 2, 3, 4};
    RemapFirstMatch(nam, swap.from, swap.to);
    EXPECT_EQ(nam, (std::vector<uint8_t>{1, 2, 3, 0, 4}));
}

TEST(SwapperModel, ChrDropsPastTheEdgeKeepOnlyWhatStaysOnThePage)
{
    // Tile 15 would land on column 16, so it drops out of the source list. It is still landed on
    // by 14, which makes it the pushed-out tile that goes to place 13.
    const ChrSwap swap = ChrSwapPlan({13, 14, 15}, {14, 0}, {3, 1}, {});
    EXPECT_EQ(swap.a, (Ints{13, 14}));
    EXPECT_EQ(swap.b, (Ints{14, 15}));
    EXPECT_EQ(swap.width, 2);
    EXPECT_EQ(swap.selection, (std::array{14, 15}));
    const auto page = ChrSwapPixels(NumberedPage(), {13, 0}, {3, 1}, {14, 0}, swap, false);
    EXPECT_EQ((Ints{TileShownAt(page, 13), TileShownAt(page, 14), TileShownAt(page, 15)}), (Ints{15, 13, 14}));
    EXPECT_EQ(TileShownAt(page, 16), 16);  // nothing wraps into the next row

    // The same at the lower edge: tile 240 would land on row 16, so only 224 moves and the height
    // shrinks to 1.
    const ChrSwap low = ChrSwapPlan({224, 240}, {0, 15}, {1, 2}, {});
    EXPECT_EQ(low.a, (Ints{224}));
    EXPECT_EQ(low.b, (Ints{240}));
    EXPECT_EQ(low.height, 1);
}

TEST(SwapperModel, AChrDropOnItsOwnPlaceChangesNothing)
{
    const ChrSwap swap = ChrSwapPlan({17, 18, 33, 34}, {1, 1}, {2, 2}, {});
    // Each tile maps to itself and no place is freed, so neither the pixels nor the bytes can
    // change.
    EXPECT_EQ(swap.from, swap.to);
    EXPECT_TRUE(swap.sourceOnly.empty());
    EXPECT_EQ(ChrSwapPixels(NumberedPage(), {1, 1}, {2, 2}, {1, 1}, swap, false), NumberedPage());
    EXPECT_EQ(swap.selection, (std::array{17, 34}));
}

TEST(SwapperModel, TwoSeparateChrBlocksTradePlaces)
{
    // With no overlap all four targets are pushed out, and each goes to the place of the tile that
    // landed on it.
    const ChrSwap swap = ChrSwapPlan({0, 1, 16, 17}, {4, 4}, {2, 2}, {});
    const auto page = ChrSwapPixels(NumberedPage(), {0, 0}, {2, 2}, {4, 4}, swap, false);
    for (const auto& [cell, shown] :
        std::vector<std::pair<int, int>>{{68, 0}, {69, 1}, {84, 16}, {85, 17}, {0, 68}, {1, 69}, {16, 84}, {17, 85}})
        EXPECT_EQ(TileShownAt(page, cell), shown) << cell;
    std::vector<uint8_t> oam{10, 0, 3, 20, 30, 68, 0, 40};  // Y, tile, attribute, X twice
    // Only the tile bytes are handed over. The remap cannot tell what a byte means: the second
    // sprite's attribute 0 would otherwise turn into 68.
    std::vector<uint8_t> tiles{oam[1], oam[5]};
    RemapFirstMatch(tiles, swap.from, swap.to);
    EXPECT_EQ(tiles, (std::vector<uint8_t>{68, 0}));
}

TEST(SwapperModel, PairOrderMovesWholePairsAndTheirBothTiles)
{
    // Pairs (top tiles 0 and 2) dropped one pair right, page 0.
    const ChrSwap swap = ChrSwapPlan({0, 2}, {1, 0}, {2, 2}, {true, false});
    // Size {2, 2} is two pairs side by side, as rows count 8 pixels. One step right raises the
    // tile number by 2, because a pair uses two numbers.
    EXPECT_EQ(swap.b, (Ints{2, 4}));
    EXPECT_EQ(swap.from, (Ints{0, 2, 4}));
    EXPECT_EQ(swap.to, (Ints{2, 4, 0}));
    EXPECT_EQ(swap.selection, (std::array{2, 4}));
    // Both halves follow their pair: 5 belongs to pair 4, which goes to 0, so it becomes 1. Byte 6
    // is in no listed pair.
    std::vector<uint8_t> nam{0, 1, 2, 3, 4, 5, 6};
    RemapPairTiles(nam, swap.from, swap.to);
    EXPECT_EQ(nam, (std::vector<uint8_t>{2, 3, 4, 5, 0, 1, 6}));
    // The pushed-out pair is copied 16 pixels high into the freed place.
    const auto page = ChrSwapPixels(NumberedPage(), {0, 0}, {2, 2}, {1, 0}, swap, true);
    // The page is numbered by layout cell, not by pair code, so pair 4 shows as cells 2 and 18,
    // one above the other.
    EXPECT_EQ(TileShownAt(page, 0), 2);
    EXPECT_EQ(TileShownAt(page, 16), 18);
    EXPECT_EQ(TileShownAt(page, 1), 0);
    EXPECT_EQ(TileShownAt(page, 17), 16);
}

struct Nametable {
    std::vector<uint8_t> tiles = std::vector<uint8_t>(960), attrs = std::vector<uint8_t>(960);
    Nametable()
    {
        // Tile values repeat only every 251 cells, which is not a multiple of the 32 columns, so
        // the same column in neighbouring rows differs. Palettes start at 0.
        for (int cell = 0; cell < 960; ++cell)
            tiles[static_cast<size_t>(cell)] = static_cast<uint8_t>(cell % 251);
    }
    // Column and row have to be even, or the four cells would spread over several quadrants.
    void Quadrant(int column, int row, uint8_t palette)
    {
        for (const int d : {0, 1, 32, 33})
            attrs[static_cast<size_t>(row * 32 + column + d)] = palette;
    }
};

NamBlock Block(int column, int row, int width, int height)
{
    NamBlock block{{}, width, height};
    // Row by row, the order in which NamSwap walks the drop area; its n-th cell must belong to the
    // n-th place.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            block.cells.push_back((row + j) * 32 + column + i);
    return block;
}

TEST(SwapperModel, SeparateNametableBlocksExchangeTilesAndPalettes)
{
    Nametable nam;
    nam.Quadrant(0, 0, 1);
    nam.Quadrant(6, 2, 3);
    const auto result = NamSwap(nam.tiles, nam.attrs, Block(0, 0, 2, 2), 6, 2);
    ASSERT_TRUE(result);
    // Cell (6, 2) is 2 * 32 + 6 = 70. Both directions are compared with the untouched input, so a
    // value read after being overwritten would fail.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 70}, {1, 71}, {32, 102}, {33, 103}}) {
        EXPECT_EQ(result->tiles[static_cast<size_t>(to)], nam.tiles[static_cast<size_t>(from)]);
        EXPECT_EQ(result->tiles[static_cast<size_t>(from)], nam.tiles[static_cast<size_t>(to)]);
        EXPECT_EQ(result->attrs[static_cast<size_t>(to)], 1);
        EXPECT_EQ(result->attrs[static_cast<size_t>(from)], 3);
    }
}

TEST(SwapperModel, OverlappingAndClippedNametableDropsShiftTheCellsAlong)
{
    Nametable nam;
    // Cells 101 to 103 move to 102 to 104, which pushes out 104 and frees 101.
    const auto along = NamSwap(nam.tiles, nam.attrs, Block(5, 3, 3, 1), 6, 3);
    ASSERT_TRUE(along);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(along->tiles[static_cast<size_t>(3 * 32 + 6 + i)], nam.tiles[static_cast<size_t>(3 * 32 + 5 + i)]);
    EXPECT_EQ(along->tiles[3 * 32 + 5], nam.tiles[3 * 32 + 8]);

    // Only columns 30 and 31 exist for the drop, so two of four cells move. Cell 2 was dragged but
    // clipped, and keeps its tile.
    const auto edge = NamSwap(nam.tiles, nam.attrs, Block(0, 0, 4, 1), 30, 0);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width, 2);
    EXPECT_EQ((std::array{edge->tiles[30], edge->tiles[31], edge->tiles[0], edge->tiles[1], edge->tiles[2]}),
        (std::array{nam.tiles[0], nam.tiles[1], nam.tiles[30], nam.tiles[31], nam.tiles[2]}));

    // Clipped and overlapping at once: the cells that fall off, 30 and 31, are also the ones
    // landed on, so the two halves of the block trade places.
    const auto wrap = NamSwap(nam.tiles, nam.attrs, Block(28, 0, 4, 1), 30, 0);
    ASSERT_TRUE(wrap);
    EXPECT_EQ(wrap->width, 2);
    EXPECT_EQ((std::array{wrap->tiles[28], wrap->tiles[29], wrap->tiles[30], wrap->tiles[31]}),
        (std::array{nam.tiles[30], nam.tiles[31], nam.tiles[28], nam.tiles[29]}));

    // Rows 28 and 29 are the last, leaving two of three.
    const auto bottom = NamSwap(nam.tiles, nam.attrs, Block(0, 0, 1, 3), 0, 28);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->height, 2);

    const auto own = NamSwap(nam.tiles, nam.attrs, Block(4, 4, 3, 2), 4, 4);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->tiles, nam.tiles);
    // Palettes are rewritten even here, each quadrant onto itself, so they must come out equal
    // too.
    EXPECT_EQ(own->attrs, nam.attrs);

    // Column 32 and row 30 are the first values outside; a drop starting there is refused, not
    // clipped to nothing.
    EXPECT_FALSE(NamSwap(nam.tiles, nam.attrs, Block(0, 0, 1, 1), 32, 0));
    EXPECT_FALSE(NamSwap(nam.tiles, nam.attrs, Block(0, 0, 1, 1), 0, 30));
}

TEST(SwapperModel, AnOddNametableMoveRepaintsTheSharedQuadrants)
{
    Nametable nam;
    nam.Quadrant(0, 0, 2);
    const auto result = NamSwap(nam.tiles, nam.attrs, Block(0, 0, 1, 1), 3, 0);
    ASSERT_TRUE(result);
    // The target's whole quadrant (columns 2-3) takes the source quadrant's palette, neighbour included.
    EXPECT_EQ((std::array{result->attrs[2], result->attrs[3], result->attrs[34], result->attrs[35]}),
        (std::array<uint8_t, 4>{2, 2, 2, 2}));
    // Freed cell 0 takes back the target quadrant's old palettes, written after the moved cells.
    EXPECT_EQ(result->attrs[0], 0);
    // Cell 33 was neither dragged nor landed on, but it shares cell 0's quadrant and so loses
    // palette 2 with it.
    EXPECT_EQ(result->attrs[33], 0);
}

}  // namespace
}  // namespace qor::tools
