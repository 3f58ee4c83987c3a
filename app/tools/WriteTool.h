#pragma once
// What the write tool's mouse side and its keyboard side share: putting a tile into a cell of the
// active nametable as the Draw Pixels and Draw Attrs switches allow.

namespace qor::tools {

// The tile number when Draw Pixels is on, the active colour's sub-palette when Draw Attrs is on.
void PlaceTile(int column, int row, int tile);

}  // namespace qor::tools
