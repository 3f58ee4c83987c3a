// The CHR tile selection (two corner tiles) as bounds and a row-major list of the selected tiles,
// in the order the view shows: in 8x16 order a row of the list is a row of tile pairs.

#include <algorithm>

#include "chr/Chr.h"
#include "shell/Controller.h"

namespace {

constexpr int TILES_PER_ROW = 16;
constexpr int CHR_CONTEXT = 2;

}  // namespace

KRL_SCRIPT(GetAllSelectedChrTiles)
{
    g.set_allselectedchrtiles(krl::Value::Array());
    if (g.chrtileselection(0) == -1 || g.chrtileselection(1) == -1)
        return;
    const bool pairs = krl::CallScript(Get8x16CHR).Truthy();
    int columns[2];
    int rows[2];
    for (int corner = 0; corner < 2; ++corner) {
        const krl::Value tile = g.chrtileselection(corner);
        const int place = pairs ? g.chr8x16tilesinverse(tile.Int()).Int() : tile.Int();
        columns[corner] = place % TILES_PER_ROW;
        rows[corner] = place / TILES_PER_ROW;
    }
    g.set_chrsell(std::min(columns[0], columns[1]));
    g.set_chrselr(std::max(columns[0], columns[1]) + 1);
    g.set_chrselu(std::min(rows[0], rows[1]));
    g.set_chrseld(std::max(rows[0], rows[1]) + (pairs ? 2 : 1));
    g.set_chrselw(g.chrselr() - g.chrsell());
    g.set_chrselh(g.chrseld() - g.chrselu());

    krl::Value tiles = krl::Value::Array();
    int index = 0;
    for (double row = g.chrselu(); row < g.chrseld(); row += pairs ? 2 : 1) {
        for (double column = g.chrsell(); column < g.chrselr(); ++column) {
            tiles.SetAt(index++,
                pairs ? krl::CallScript(GetChrTileFromCoord, column, row) : krl::Value(row * TILES_PER_ROW + column));
        }
    }
    g.set_allselectedchrtiles(tiles);
    if (g.lastcontextselection() == CHR_CONTEXT)
        g.set_stamptiles(tiles);
}
