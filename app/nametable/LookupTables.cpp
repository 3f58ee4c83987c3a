// Two fixed tables of one nametable (32 x 30 tiles and its 64-byte attribute table), made once at
// start-up and only read afterwards:
// - attributelookup: cell (row x 32 + column, rows 0-31) -> attribute byte 0-63 that holds its
//   palette. Rows 30 and 31 are the attribute bytes themselves and continue the rule.
// - namtilequadrant: pixel row y (0-239) x 32 + tile column -> quadrant 0-3 of that byte
//   (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right); quadrant q is bits 2q and 2q + 1.

#include "nametable/Nametable.h"
#include "shell/Controller.h"
#include "shell/Table.h"

namespace {

constexpr int COLUMNS = 32;
constexpr int CELLS = 32 * 32;
constexpr int PIXEL_ROWS = 240;

// An attribute byte covers 4 x 4 tiles.
int AttributeByte(int cell)
{
    const int row = cell / COLUMNS;
    const int column = cell % COLUMNS;
    return (row / 4) * 8 + column / 4;
}

// A quadrant covers 2 x 2 tiles, 16 pixel rows.
int Quadrant(int index)
{
    const int y = index / COLUMNS;
    const int column = index % COLUMNS;
    return 2 * ((y / 16) % 2) + (column / 2) % 2;
}

}  // namespace

KRL_SCRIPT(AttributeLookupTable)
{
    krl::CallScript(QuadrantLookupTable);
    g.set_attributelookup(qor::TableOf(CELLS, AttributeByte));
}

KRL_SCRIPT(QuadrantLookupTable) { g.set_namtilequadrant(qor::TableOf(PIXEL_ROWS * COLUMNS, Quadrant)); }
