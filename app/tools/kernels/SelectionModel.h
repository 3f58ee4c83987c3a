#pragma once
// Selection rectangles kept as two corners in drag order: their bounds, their corners in
// top-left / bottom-right order, and the block a tile swap takes, kept on the nametable.

#include <optional>

namespace qor::tools {

// Corners [x1, y1, x2, y2]: (x1, y1) where the drag began, (x2, y2) where it is now; both belong to
// the rectangle. -1 in any element means no rectangle.
struct Corners {
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;

    bool operator==(const Corners&) const = default;
};

// Left and top inclusive, right and bottom one past the last column and row.
struct SelectionBounds {
    int left = 0, up = 0, right = 0, down = 0, width = 1, height = 1;

    bool operator==(const SelectionBounds&) const = default;
};

// None while any corner element is -1; the drag direction does not matter.
std::optional<SelectionBounds> Bounds(Corners corners);

// The same rectangle with (x1, y1) top-left and (x2, y2) bottom-right.
Corners Reorder(Corners corners);

// The block of w x h tiles whose top-left tile is (tx, ty), its far corner clipped to the last column
// and row of the nametable, so a swap never reaches outside it; at least the one tile (tx, ty).
Corners SwapBlock(int tx, int ty, int w, int h);

// A move of a rectangle with edges [low, high) along one axis, kept inside [0, limit): a negative
// amount goes at most to 0, a positive one at most to the limit.
int ClampMove(int amount, int low, int high, int limit);

}  // namespace qor::tools
