/*
 * Turns mouse and page-pixel positions into CHR tiles by integer arithmetic on a grid of COLUMNS
 * tiles a row. A row-order cell is worked out first, tested with OnPage, and passed through
 * CellTile8x16 when the 8x16 order is shown. Nothing is kept between calls.
 */
#include "chr/kernels/ChrPicking.h"

#include <cmath>

#include "chr/kernels/TileOrder.h"
#include "document/Nes.h"

namespace qor::chr {

namespace {

constexpr int TILE = nes::TILE_SIZE;
constexpr int COLUMNS = nes::PAGE_COLUMNS;

// The language's quotient: both operands truncated toward zero.
int Div(double value, int by) { return static_cast<int>(std::trunc(value)) / by; }

bool OnPage(int cell) { return cell >= 0 && cell < nes::PAGE_TILES; }

}  // namespace

ChrPick PickChr(
    const ChrView& view, double pointX, double pointY, double mouseX, double mouseY, bool pairs, bool upperPage)
{
    ChrPick pick;
    if (pointX < view.areaX || pointX > view.areaX + view.areaW - 1 || pointY < view.areaY
        || pointY > view.areaY + view.areaH - 1)
        return pick;
    pick.inside = true;
    const double mx = mouseX - view.areaX;
    const double my = mouseY - view.areaY;
    const double z = view.zoom;
    pick.viewPixelX = view.areaX + mx - std::fmod(mx, z);
    pick.viewPixelY = view.areaY + my - std::fmod(my, z);
    // One zoom step is taken off and one pixel added back: at zoom 4, offset 10 and no scroll, 1 +
    // 6 / 4 = 2.5, so pixel 2.
    pick.pixelX = static_cast<int>(std::floor(1 + std::floor(mx - z + view.scrollX) / z));
    pick.pixelY = static_cast<int>(std::floor(1 + std::floor(my - z + view.scrollY) / z));
    const int row = Div(pick.pixelY, TILE);
    const int column = Div(pick.pixelX, TILE);
    if (pairs) {
        // The row drops to the pair's even top row, so the code is even and has room for the page
        // bit: pixel (21, 57) is cell 98, code 100, or 101 on the upper page.
        const int cell = (row - row % 2) * COLUMNS + column;
        pick.tile = OnPage(cell) ? CellTile8x16(cell) + (upperPage ? 1 : 0) : -1;
    } else {
        const int cell = row * COLUMNS + column;
        pick.tile = OnPage(cell) ? cell : -1;
    }
    return pick;
}

int PagePixelTile(double x, double y, bool pairs)
{
    const int cell = Div(y, TILE) * COLUMNS + Div(x, TILE);
    if (!OnPage(cell))
        return -1;
    return pairs ? CellTile8x16(cell) : cell;
}

std::array<int, 2> SelectionCorners(const SelectionCells& cells, bool pairs)
{
    const int l = cells.left;
    const int r = cells.right - 1;
    int u = cells.top;
    int d = cells.bottom - 1;
    if (!pairs)
        return {l + u * COLUMNS, r + d * COLUMNS};
    // Rows become pair numbers, so a corner in the lower half of a pair moves up to its top tile:
    // rows 3 and 5 give pairs 1 and 2.
    u = static_cast<int>(std::floor(u / 2.0));
    d = static_cast<int>(std::floor(d / 2.0));
    return {PagePixelTile(l * TILE, u * 2 * TILE, true), PagePixelTile(r * TILE, d * 2 * TILE, true)};
}

}  // namespace qor::chr
