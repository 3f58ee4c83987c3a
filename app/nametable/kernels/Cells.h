#pragma once
// Where nametable pixels and selections fall among a nametable's cells (row x 32 + column).

#include <cstdint>
#include <optional>
#include <span>

#include "document/kernels/CellSelection.h"

namespace qor::nametable {

// The cell of pixel (x, y). Nothing is checked: a pixel off the nametable gives a cell off it too.
int64_t CellOfPixel(int x, int y);

// The selection between corner cells (column1, row1) and (column2, row2) of `nametable`, with the
// tile numbers stored in the selected cells; none when a corner is outside the 32 x 32 cells. A cell
// past the end of `nametable` reads 0.
std::optional<document::CellSelection> SelectCells(
    int column1, int row1, int column2, int row2, std::span<const uint8_t> nametable);

}  // namespace qor::nametable
