// The canvas cursor's snapping.

#include "tools/kernels/CursorModel.h"

#include <cmath>

#include "document/Nes.h"

namespace qor::tools {

double SnapToCell(double pixel, double zoom, double view, bool tall)
{
    const double cell = tall ? 2 * nes::TILE_SIZE : nes::TILE_SIZE;
    // floor rather than truncation: pixel -1 belongs to the cell starting at -8, not the one at 0.
    return std::floor(pixel / cell) * cell * zoom - view;
}

}  // namespace qor::tools
