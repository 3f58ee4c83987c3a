// Nametable pixels and selections to cells.

#include "nametable/kernels/Cells.h"

#include <algorithm>

#include "document/Nes.h"

namespace qor::nametable {

// Integer division drops towards 0, so x from -7 to 7 all gives column 0, and callers needing a
// true bound must test the pixel themselves.
int64_t CellOfPixel(int x, int y)
{
    // In 64 bits: no pixel's cell overflows.
    return int64_t{y / nes::TILE_SIZE} * nes::NAMETABLE_COLUMNS + x / nes::TILE_SIZE;
}

std::optional<document::CellSelection> SelectCells(
    int column1, int row1, int column2, int row2, std::span<const uint8_t> nametable)
{
    // Rows 30 and 31 pass as well, so a selection can take in the attribute bytes 960 to 1023.
    const auto inside = [](int column, int row) {
        return column >= 0 && column < nes::NAMETABLE_COLUMNS && row >= 0 && row < nes::NAMETABLE_CELL_ROWS;
    };
    if (!inside(column1, row1) || !inside(column2, row2))
        return std::nullopt;
    document::CellSelection selection;
    selection.left = std::min(column1, column2);
    selection.right = std::max(column1, column2) + 1;
    selection.up = std::min(row1, row2);
    selection.down = std::max(row1, row2) + 1;
    for (int row = selection.up; row < selection.down; ++row) {
        for (int column = selection.left; column < selection.right; ++column) {
            // Tiles go in row by row, so cell (column, row) ends at index (row - up) x width +
            // (column - left).
            const auto cell = static_cast<size_t>(nes::NametableCell(column, row));
            selection.tiles.push_back(cell < nametable.size() ? nametable[cell] : 0);
        }
    }
    return selection;
}

}  // namespace qor::nametable
