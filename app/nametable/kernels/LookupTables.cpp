// The nametable look-up tables' entries, from the attribute geometry of qor::nes.

#include "nametable/kernels/LookupTables.h"

namespace qor::nametable {

int AttributeByteOfCell(int cell)
{
    if (cell < 0 || cell >= ATTRIBUTE_LOOKUP_ENTRIES)
        return -1;
    return nes::AttributeByteOf(cell % nes::NAMETABLE_COLUMNS, cell / nes::NAMETABLE_COLUMNS);
}

int QuadrantOfPixelRowColumn(int index)
{
    if (index < 0 || index >= QUADRANT_LOOKUP_ENTRIES)
        return -1;
    const int pixelRow = index / nes::NAMETABLE_COLUMNS;
    return nes::QuadrantOf(index % nes::NAMETABLE_COLUMNS, pixelRow / nes::TILE_SIZE);
}

}  // namespace qor::nametable
