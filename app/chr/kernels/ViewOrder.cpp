// The view order of the CHR pages.

#include "chr/kernels/ViewOrder.h"

#include <cmath>

#include "chr/kernels/PageConvert.h"
#include "chr/kernels/TileOrder.h"
#include "document/Nes.h"

namespace qor::chr {

namespace {

// Both lookups test the page bounds first and, in 8x16 order, translate the cell through
// TileAt8x16.
bool OnPage(int column, int row)
{
    return column >= 0 && column < nes::PAGE_COLUMNS && row >= 0 && row < nes::PAGE_ROWS;
}

bool OnPage(double x, double y) { return x >= 0 && x < nes::PAGE_SIZE && y >= 0 && y < nes::PAGE_SIZE; }

}  // namespace

int ViewCellTile(int column, int row, bool pairs, bool upperPage)
{
    if (!OnPage(column, row))
        return -1;
    if (!pairs)
        return nes::TileAt(column, row);
    return PairCode(nes::TileAt8x16(column, row), upperPage);
}

double WorkingCopyOffset(double x, double y, bool pairs)
{
    // NaN and huge coordinates fail OnPage, so the int casts below only see values within the
    // page.
    if (pairs && OnPage(x, y)) {
        const int tile = nes::TileAt8x16(static_cast<int>(x) / nes::TILE_SIZE, static_cast<int>(y) / nes::TILE_SIZE);
        // View pixel (9.5, 10) lies in a cell showing tile 3: x keeps its remainder 1.5 and gains
        // 3 * 8, giving 25.5.
        x = std::fmod(x, nes::TILE_SIZE) + nes::TileColumn(tile) * nes::TILE_SIZE;
        y = std::fmod(y, nes::TILE_SIZE) + nes::TileRow(tile) * nes::TILE_SIZE;
    }
    return y * WORKING_ROW_BYTES + x * WORKING_PIXEL_BYTES;
}

}  // namespace qor::chr
