// Tile and attribute access over the nametable buffer, on the geometry of qor::nes.

#include "nametable/kernels/NametableModel.h"

#include "document/Nes.h"
#include "nametable/kernels/Cells.h"
#include "nametable/kernels/LookupTables.h"

namespace qor::nametable {

// Cell 66 is row 2, column 2: both remainders by 4 are 2, which gives bottom plus right, quadrant
// 3.
int TileQuadrant(int64_t cell)
{
    // Truncating division and a remainder with the sign of the cell, as scripts compute them.
    const int64_t blockRow = (cell / nes::NAMETABLE_COLUMNS) % nes::ATTRIBUTE_TILES;
    // A row holds 32 cells, a multiple of 4, so the cell index can stand in for the column.
    const int64_t blockColumn = cell % nes::ATTRIBUTE_TILES;
    const bool right = blockColumn == 2 || blockColumn == 3;
    const bool bottom = blockRow >= nes::QUADRANT_TILES;
    return (bottom ? 2 : 0) + (right ? 1 : 0);
}

int64_t ChangeAttrByte(int64_t byte, int64_t cell, int64_t palette)
{
    return nes::WithQuadrantPalette(byte, TileQuadrant(cell), palette);
}

// The whole nametable has to fit in the buffer, so callers that get a start of 0 or more can index
// its tiles and attributes without checking the size again.
int NametableStart(std::span<const uint8_t> nametables, int nametable)
{
    if (nametable < 0 || nametable >= nes::NAMETABLES)
        return -1;
    const int start = nametable * nes::NAMETABLE_BYTES;
    return start + nes::NAMETABLE_BYTES <= static_cast<int>(nametables.size()) ? start : -1;
}

void SetTile(std::span<uint8_t> nametables, int nametable, int column, int row, int tile)
{
    const int start = NametableStart(nametables, nametable);
    // Column and row are checked separately because column 32 of row 0 would otherwise be cell 32,
    // the start of row 1.
    if (start < 0 || column < 0 || column >= nes::NAMETABLE_COLUMNS || row < 0 || row >= nes::NAMETABLE_ROWS)
        return;
    nametables[static_cast<size_t>(start + nes::NametableCell(column, row))] = static_cast<uint8_t>(tile & 0xFF);
}

// Pixel (16, 0) is cell 2, quadrant 1 of attribute byte 0; if that byte is 0xE4, bits 3-2 give
// palette 1.
int AttributeOfPixel(std::span<const uint8_t> nametables, int nametable, int x, int y)
{
    const int start = NametableStart(nametables, nametable);
    const int64_t cell = CellOfPixel(x, y);
    if (start < 0 || x < 0 || y < 0 || cell >= nes::NAMETABLE_TILES)
        return 0;
    const int byte
        = nametables[static_cast<size_t>(start + nes::ATTRIBUTE_OFFSET + AttributeByteOfCell(static_cast<int>(cell)))];
    return nes::QuadrantPalette(static_cast<uint8_t>(byte), TileQuadrant(cell));
}

// Cells 0, 1, 32 and 33 share one quadrant, so writing any of them recolours all four.
void SetAttribute(std::span<uint8_t> nametables, int nametable, int cell, int palette)
{
    const int start = NametableStart(nametables, nametable);
    if (start < 0 || cell < 0 || cell >= ATTRIBUTE_LOOKUP_ENTRIES)
        return;
    uint8_t& byte = nametables[static_cast<size_t>(start + nes::ATTRIBUTE_OFFSET + AttributeByteOfCell(cell))];
    // A palette above 3 can carry bits past the byte in the upper quadrants; the mask drops them.
    byte = static_cast<uint8_t>(ChangeAttrByte(byte, cell, palette) & 0xFF);
}

}  // namespace qor::nametable
