#pragma once
// Where nametable pixels and selections fall among a nametable's cells (row x 32 + column).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qor::nametable {

// The cell of pixel (x, y). Nothing is checked: a pixel off the nametable gives a cell off it too.
int64_t CellOfPixel(int x, int y);

struct CellSelection {
    // Cells: left and up inclusive, right and down exclusive.
    int left = 0;
    int up = 0;
    int right = 0;
    int down = 0;
    // The tile numbers stored in the selected cells, row by row.
    std::vector<int> tiles;

    int Width() const { return right - left; }
    int Height() const { return down - up; }
};

// The selection between corner cells (column1, row1) and (column2, row2) of `nametable`; none when a
// corner is outside the 32 x 32 cells. A cell past the end of `nametable` reads 0.
std::optional<CellSelection> SelectCells(
    int column1, int row1, int column2, int row2, std::span<const uint8_t> nametable);

}  // namespace qor::nametable
