// The free-tile search: marks of use from the nametables and the OAM, then the blank test.

#include "chr/kernels/FreeTiles.h"

#include "document/Nes.h"

namespace qor::chr {

namespace {

// An RGBA pixel takes 4 bytes, so a pixel row of the 128-pixel page is 512 bytes and one tile's
// share of it 32.
constexpr int PIXEL = 4;
constexpr int PAGE_ROW = nes::PAGE_SIZE * PIXEL;
constexpr int TILE_ROW = nes::TILE_SIZE * PIXEL;

bool Blank(std::span<const uint8_t> page, int tile)
{
    // Byte of the tile's top-left pixel: tile 20 stands in row 1, column 4, so 1 * 8 * 512 + 4 *
    // 32 = 4224.
    const size_t start
        = static_cast<size_t>(nes::TileRow(tile) * nes::TILE_SIZE * PAGE_ROW + nes::TileColumn(tile) * TILE_ROW);
    // The sum is one past the tile's last byte, exactly 65536 for tile 255. A tile that a short
    // page cuts off counts as drawn, so it is not offered as free.
    if (start + static_cast<size_t>((nes::TILE_SIZE - 1) * PAGE_ROW + TILE_ROW) > page.size())
        return false;
    for (int row = 0; row < nes::TILE_SIZE; ++row) {
        for (int column = 0; column < nes::TILE_SIZE; ++column) {
            if (page[start + static_cast<size_t>(row * PAGE_ROW + column * PIXEL)] != 0)
                return false;
        }
    }
    return true;
}

// Only clears flags, so the caller must fill `free` with 1 first.
void MarkUsed(const FreeTileSearch& search, TileFlags& free)
{
    if (search.backgroundPage == search.pageNumber) {
        for (int nametable = 0; nametable < nes::NAMETABLES; ++nametable) {
            for (int cell = 0; cell < nes::NAMETABLE_TILES; ++cell) {
                const size_t at = static_cast<size_t>(nametable * nes::NAMETABLE_BYTES + cell);
                // The tile byte is itself the index and cannot leave the 256 flags; a short
                // nametable span just marks fewer tiles.
                if (at < search.nametables.size())
                    free[search.nametables[at]] = 0;
            }
        }
    }
    // The bound drops an incomplete entry at the end of the span.
    for (size_t sprite = 0; sprite + nes::OAM_ENTRY_BYTES <= search.oam.size(); sprite += nes::OAM_ENTRY_BYTES) {
        if (search.oam[sprite + nes::OAM_Y] >= nes::OAM_HIDDEN_Y)
            continue;
        const int tile = search.oam[sprite + nes::OAM_TILE];
        if (!search.sprites8x16) {
            if (search.spritePage == search.pageNumber)
                free[static_cast<size_t>(tile)] = 0;
        } else if (tile % 2 == search.pageNumber) {
            // Page 0 is matched by even bytes and page 1 by odd ones, so the partner lies above or
            // below: byte 7 on page 1 marks 7 and 6. Neither index can leave 0-255.
            free[static_cast<size_t>(tile)] = 0;
            free[static_cast<size_t>(search.pageNumber == 0 ? tile + 1 : tile - 1)] = 0;
        }
    }
}

}  // namespace

TileLists FindFreeTiles(const FreeTileSearch& search)
{
    TileLists lists;
    lists.free.fill(1);
    lists.blank.fill(1);
    MarkUsed(search, lists.free);
    const int step = search.sprites8x16 && !search.tileByTile ? 2 : 1;
    for (int tile = 0; tile < nes::PAGE_TILES; tile += step) {
        bool blank = Blank(search.page, tile);
        if (step == 2)
            blank = blank && Blank(search.page, tile + 1);
        if (blank)
            continue;
        // A drawn group loses both flags, while a blank tile on show has lost only `free`. So each
        // free tile is also blank, but not the reverse.
        for (int inGroup = tile; inGroup < tile + step; ++inGroup) {
            lists.free[static_cast<size_t>(inGroup)] = 0;
            lists.blank[static_cast<size_t>(inGroup)] = 0;
        }
    }
    return lists;
}

int FirstFreeTile(const TileFlags& list, bool pairs)
{
    const int step = pairs ? 2 : 1;
    for (int tile = 0; tile < nes::PAGE_TILES; tile += step) {
        // With pairs `tile` is even and at most 254, so tile + 1 stays inside the list.
        if (list[static_cast<size_t>(tile)] != 0 && (!pairs || list[static_cast<size_t>(tile + 1)] != 0))
            return tile;
    }
    return nes::PAGE_TILES;
}

CellOffset FreeTileCell(int tile, bool order8x16)
{
    constexpr int CELL = 2 * nes::TILE_SIZE;
    if (!order8x16)
        return {nes::TileColumn(tile) * CELL, nes::TileRow(tile) * CELL};
    const int pairRowTiles = 2 * nes::PAGE_COLUMNS;
    const int top = tile - tile % 2;
    // Tile 33 in 8x16 order: top is 32, so x = (32 % 32) * 8 = 0, and y = 1 * 32 + 1 * 16 = 48.
    return {(top % pairRowTiles) * nes::TILE_SIZE, (tile / pairRowTiles) * 2 * CELL + (tile % 2) * CELL};
}

}  // namespace qor::chr
