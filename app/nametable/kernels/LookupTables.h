#pragma once
// The entries of the nametable editor's two fixed look-up tables, made once at start-up.

#include "document/Nes.h"

namespace qor::nametable {

// Cell (row x 32 + column) of a nametable's 32 x 32 cells -> the attribute byte 0-63 that holds its
// palette; the attribute rows 30 and 31 continue the rule.
inline constexpr int ATTRIBUTE_LOOKUP_ENTRIES = nes::NAMETABLE_CELL_ROWS * nes::NAMETABLE_COLUMNS;
int AttributeByteOfCell(int cell);

// Pixel row y (0-239) x 32 + tile column -> the quadrant 0-3 of the attribute byte the tile is in.
inline constexpr int QUADRANT_LOOKUP_ENTRIES = nes::SCREEN_HEIGHT * nes::NAMETABLE_COLUMNS;
int QuadrantOfPixelRowColumn(int index);

// Both answer -1 for an index outside their table.

}  // namespace qor::nametable
