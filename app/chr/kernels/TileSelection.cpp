// The CHR tile selection's bounds and tiles.

#include "chr/kernels/TileSelection.h"

#include <algorithm>

#include "chr/kernels/ViewOrder.h"
#include "document/Nes.h"

namespace qor::chr {

std::optional<document::CellSelection> SelectTiles(int first, int second, bool pairs, bool upperPage)
{
    const auto onPage = [](int tile) { return tile >= 0 && tile < nes::PAGE_TILES; };
    if (!onPage(first) || !onPage(second))
        return std::nullopt;
    // The view cell showing each corner: in 8x16 order the upper cell of its pair.
    const int firstCell = pairs ? nes::PairCell8x16(first) : first;
    // Both halves of a pair map to one cell, so corners 254 and 255 select a single pair.
    const int secondCell = pairs ? nes::PairCell8x16(second) : second;
    // A pair covers two view rows.
    const int rowStep = pairs ? 2 : 1;
    document::CellSelection selection;
    selection.left = std::min(nes::TileColumn(firstCell), nes::TileColumn(secondCell));
    // Right and down are exclusive, and min and max let the corners come in either order.
    selection.right = std::max(nes::TileColumn(firstCell), nes::TileColumn(secondCell)) + 1;
    selection.up = std::min(nes::TileRow(firstCell), nes::TileRow(secondCell));
    selection.down = std::max(nes::TileRow(firstCell), nes::TileRow(secondCell)) + rowStep;
    // Stepping by two visits only the upper cells, as up is an upper cell's row. Corners 35 and 0
    // give cells 32 and 0, so rows 0 and 2 and tiles 0, 2, 32, 34.
    for (int row = selection.up; row < selection.down; row += rowStep) {
        for (int column = selection.left; column < selection.right; ++column)
            selection.tiles.push_back(ViewCellTile(column, row, pairs, upperPage));
    }
    return selection;
}

}  // namespace qor::chr
