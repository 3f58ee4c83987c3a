// Selection rectangles: bounds, corner order and the swap block.

#include "tools/kernels/SelectionModel.h"

#include <algorithm>

#include "document/Nes.h"

namespace qor::tools {

std::optional<SelectionBounds> Bounds(Corners c)
{
    // This must come before Reorder, whose min and max would take a -1 for a real coordinate.
    if (c.x1 == -1 || c.y1 == -1 || c.x2 == -1 || c.y2 == -1)
        return std::nullopt;
    const Corners r = Reorder(c);
    // Corners are inclusive, so the far edges gain one: columns 3 to 10 give right 11 and width 8.
    return SelectionBounds{r.x1, r.y1, r.x2 + 1, r.y2 + 1, r.x2 + 1 - r.x1, r.y2 + 1 - r.y1};
}

Corners Reorder(Corners c)
{
    return {std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2), std::max(c.y1, c.y2)};
}

Corners SwapBlock(int tx, int ty, int w, int h)
{
    const int right = std::min(tx + std::max(w, 1) - 1, nes::NAMETABLE_COLUMNS - 1);
    const int down = std::min(ty + std::max(h, 1) - 1, nes::NAMETABLE_ROWS - 1);
    // If tx or ty lies past the last column or row, the clipped corner would fall before it; this
    // keeps the one tile.
    return {tx, ty, std::max(right, tx), std::max(down, ty)};
}

int ClampMove(int amount, int low, int high, int limit)
{
    if (amount < 0)
        return std::max(amount, -low);
    // A high edge already past the limit gives 0, not a move backwards.
    return std::min(amount, std::max(limit - high, 0));
}

}  // namespace qor::tools
