#pragma once
// Tiles and attributes of the four nametables, read and written in the 4096-byte nametable buffer.
// Cells are addressed three ways: (column, row), the cell index row x 32 + column, or a nametable
// pixel (x, y). Positions that would land outside the addressed nametable's bytes are rejected
// (negative ones included), and a nametable outside 0-3 reads 0 and takes no writes, as a buffer
// read or write past its end does.

#include <cstdint>
#include <span>

namespace qor::nametable {

// The quadrant 0-3 (top-left, top-right, bottom-left, bottom-right) of cell index `cell` within
// its attribute byte; a negative index falls in the left half, top rows, as the arithmetic gives it.
int TileQuadrant(int64_t cell);

// `byte` with the two bits of the cell's quadrant combined with `palette` by exclusive or, the other
// bits kept: for a palette 0-3 the quadrant's palette replaced.
int64_t ChangeAttrByte(int64_t byte, int64_t cell, int64_t palette);

// Stores the low 8 bits of `tile` in cell (column, row), column 0-31, row 0-29; anything else
// writes nothing, so the attribute table is never reached.
void SetTile(std::span<uint8_t> nametables, int nametable, int column, int row, int tile);

// The palette 0-3 of nametable pixel (x, y); 0 for a pixel whose cell is 960 or more, a negative
// pixel, or a nametable outside 0-3. An x past 255 reaches into the following row's cells.
int AttributeOfPixel(std::span<const uint8_t> nametables, int nametable, int x, int y);

// Replaces the palette of cell index 0-1023 (rows 30 and 31 reach the last attribute row).
void SetAttribute(std::span<uint8_t> nametables, int nametable, int cell, int palette);

// The byte offset of a nametable's start, -1 outside 0-3 or when the buffer is too short.
int NametableStart(std::span<const uint8_t> nametables, int nametable);

}  // namespace qor::nametable
