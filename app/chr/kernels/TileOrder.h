#pragma once
// Tile addressing in the two orders a CHR page is shown in. 8x8 order is the page itself (qor::nes).
// 8x16 order pairs the tiles of each 8x16 sprite, even above odd: cell (column, row) shows tile
// qor::nes::TileAt8x16(column, row). The page's 8x16 arrangement surface holds the page in the same
// order, so these also say where a tile stands in that surface. Cells are numbered row x 16 + column.

#include "document/Nes.h"

namespace qor::chr {

// The tile that cell `cell` shows in 8x16 order.
constexpr int CellTile8x16(int cell) { return nes::TileAt8x16(nes::TileColumn(cell), nes::TileRow(cell)); }

// The top cell of the pair holding `tile` in 8x16 order; both tiles of a pair give it.
constexpr int TopCell8x16(int tile) { return nes::PairCell8x16(tile); }

// The cell showing `tile` in 8x16 order: the odd tile of a pair stands below the even one.
constexpr int Cell8x16(int tile) { return TopCell8x16(tile) + (tile % 2) * nes::PAGE_COLUMNS; }

// How an 8x16 sprite names the pair holding `tile`: its even tile, with bit 0 set for the second
// pattern table.
constexpr int PairCode(int tile, bool upperPage) { return tile - tile % 2 + (upperPage ? 1 : 0); }

namespace detail {
// Every tile has one cell in 8x16 order and that cell shows it back.
constexpr bool OrdersUndoEachOther()
{
    for (int tile = 0; tile < nes::PAGE_TILES; ++tile) {
        if (CellTile8x16(Cell8x16(tile)) != tile || TopCell8x16(tile) != Cell8x16(tile - tile % 2))
            return false;
    }
    return true;
}
}  // namespace detail

static_assert(detail::OrdersUndoEachOther());

// The 8x16 table: row 0 holds the even tiles of the first band, row 1 its odd tiles.
static_assert(CellTile8x16(0) == 0 && CellTile8x16(1) == 2 && CellTile8x16(3) == 6 && CellTile8x16(16) == 1);
static_assert(CellTile8x16(32) == 32 && CellTile8x16(240) == 225 && CellTile8x16(255) == 255);
static_assert(CellTile8x16(117) == 107 && CellTile8x16(101) == 106);
// Its inverse names the top cell.
static_assert(TopCell8x16(0) == 0 && TopCell8x16(1) == 0 && TopCell8x16(31) == 15 && TopCell8x16(32) == 32);
static_assert(TopCell8x16(255) == 239 && TopCell8x16(107) == 101 && TopCell8x16(106) == 101);
// Where tiles stand in the arrangement, as (column, row): tile 1 at (0, 1), 16 at (8, 0), 254 at
// (15, 14), 15 at (7, 1), 17 at (8, 1), 31 at (15, 1).
static_assert(Cell8x16(0) == nes::TileAt(0, 0) && Cell8x16(1) == nes::TileAt(0, 1) && Cell8x16(2) == nes::TileAt(1, 0));
static_assert(
    Cell8x16(15) == nes::TileAt(7, 1) && Cell8x16(16) == nes::TileAt(8, 0) && Cell8x16(17) == nes::TileAt(8, 1));
static_assert(Cell8x16(31) == nes::TileAt(15, 1) && Cell8x16(32) == nes::TileAt(0, 2));
static_assert(Cell8x16(254) == nes::TileAt(15, 14) && Cell8x16(255) == nes::TileAt(15, 15));
static_assert(PairCode(107, false) == 106 && PairCode(106, true) == 107 && PairCode(70, true) == 71);

}  // namespace qor::chr
