// A nametable as sprites: the background tile, positions, quadrant palettes and the 64-sprite cap.

#include "formats/kernels/NamSprites.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor;
using namespace qor::formats;

using Nametable = std::array<uint8_t, nes::NAMETABLE_BYTES>;

// The attribute bytes stay 0, so sprites get palette 0 unless a test sets them.
Nametable Filled(uint8_t tile)
{
    Nametable nametable{};
    std::fill_n(nametable.begin(), nes::NAMETABLE_TILES, tile);
    return nametable;
}

// One sprite's four bytes in OAM order: Y, tile, attributes, X.
std::vector<uint8_t> Entry(const std::array<uint8_t, nes::OAM_BYTES>& oam, int sprite)
{
    const auto* start = oam.data() + sprite * nes::OAM_ENTRY_BYTES;
    return {start, start + nes::OAM_ENTRY_BYTES};
}

TEST(BackgroundTile, TheMostFrequentAndOfATieTheLower)
{
    Nametable nametable = Filled(9);
    // 480 cells each of 200 and 9: the tie goes to 9, though 200 comes first in the nametable.
    std::fill_n(nametable.begin(), nes::NAMETABLE_TILES / 2, 200);
    EXPECT_EQ(BackgroundTile(std::span(nametable).first<nes::NAMETABLE_TILES>()), 9);
    // Now 481 cells hold 9 and 479 hold 200.
    nametable[0] = 9;
    EXPECT_EQ(BackgroundTile(std::span(nametable).first<nes::NAMETABLE_TILES>()), 9);
    // This restores the tie, and the last cell then tips it to 481 for 200. A count that stopped
    // one cell early would still answer 9.
    nametable[0] = 200;
    nametable[nes::NAMETABLE_TILES - 1] = 200;
    EXPECT_EQ(BackgroundTile(std::span(nametable).first<nes::NAMETABLE_TILES>()), 200);
}

TEST(NametableAsSprites, OneTileEverywhereGivesOnlyFillers)
{
    // The fillers must carry the background tile 7, not 0.
    const auto oam = NametableAsSprites(Filled(7));
    for (int sprite = 0; sprite < nes::OAM_ENTRIES; ++sprite)
        EXPECT_EQ(Entry(oam, sprite), (std::vector<uint8_t>{255, 7, 0, 0})) << sprite;
}

TEST(NametableAsSprites, TheLastCellSitsAtTheScreensCorner)
{
    Nametable nametable = Filled(0);
    // The last column and row: X is 31 x 8 = 248 and Y is 29 x 8 = 232.
    nametable[nes::NametableCell(31, 29)] = 5;
    const auto oam = NametableAsSprites(nametable);
    EXPECT_EQ(Entry(oam, 0), (std::vector<uint8_t>{232, 5, 0, 248}));
    EXPECT_EQ(Entry(oam, 1), (std::vector<uint8_t>{255, 0, 0, 0}));
}

TEST(NametableAsSprites, EachQuadrantTakesItsTwoAttributeBits)
{
    Nametable nametable = Filled(0);
    // Covers columns 0 to 3 of rows 0 to 3. From the low bits up, the pairs are 0 for top left, 1
    // for top right, 2 for bottom left and 3 for bottom right.
    nametable[nes::ATTRIBUTE_OFFSET] = 0b11100100;
    const struct {
        // Kept in row order, because the checks below pair sprite n with cells[n].
        int column, row, palette;
    } cells[] = {{0, 0, 0}, {3, 1, 1}, {1, 2, 2}, {2, 3, 3}};
    for (const auto& cell : cells)
        nametable[nes::NametableCell(cell.column, cell.row)] = 1;
    const auto oam = NametableAsSprites(nametable);
    // Row order: (0,0), (3,1), (1,2), (2,3).
    for (int sprite = 0; sprite < 4; ++sprite) {
        SCOPED_TRACE(sprite);
        EXPECT_EQ(oam[sprite * 4 + nes::OAM_X], cells[sprite].column * 8);
        EXPECT_EQ(oam[sprite * 4 + nes::OAM_Y], cells[sprite].row * 8);
        EXPECT_EQ(oam[sprite * 4 + nes::OAM_ATTRIBUTES], cells[sprite].palette);
    }
}

TEST(NametableAsSprites, SeventyCellsKeepTheFirstSixtyFourInRowOrder)
{
    Nametable nametable = Filled(0);
    // Every third cell up to 207 gets its own tile, 1 to 70, so a tile number shows which cell a
    // sprite came from. The other 890 cells keep 0 the background; tiles 65 to 70 find no slot.
    for (int cell = 0; cell < 70; ++cell)
        nametable[static_cast<size_t>(cell * 3)] = static_cast<uint8_t>(1 + cell);
    const auto oam = NametableAsSprites(nametable);
    for (int sprite = 0; sprite < nes::OAM_ENTRIES; ++sprite)
        EXPECT_EQ(oam[sprite * 4 + nes::OAM_TILE], 1 + sprite) << sprite;
}

}  // namespace
