// The nametable tile selection (two corner cells) as bounds in cells and a row-major list of the
// tiles stored in the selected cells. It names the controller's variables itself, so an instance of
// any object may call it.

#include <algorithm>

#include "nametable/Nametable.h"
#include "shell/Controller.h"
#include "tools/Tools.h"

namespace {

constexpr int TILE_SIZE = 8;
constexpr int NAMETABLE_CONTEXT = 0;

}  // namespace

KRL_SCRIPT(GetAllSelectedNamTiles)
{
    g.set_allselectednamtiles(krl::Value::Array());
    if (g.namtileselection(0) == -1 || g.namtileselection(1) == -1)
        return;
    const double x1 = g.namtileselection(0).Real();
    const double y1 = g.namtileselection(1).Real();
    const double x2 = g.namtileselection(2).Real();
    const double y2 = g.namtileselection(3).Real();
    g.set_namsell(std::min(x1, x2));
    g.set_namselu(std::min(y1, y2));
    g.set_namselr(std::max(x1, x2) + 1);
    g.set_namseld(std::max(y1, y2) + 1);
    g.set_namselw(g.namselr() - g.namsell());
    g.set_namselh(g.namseld() - g.namselu());

    krl::Value tiles = krl::Value::Array();
    int index = 0;
    for (double row = g.namselu(); row < g.namseld(); ++row) {
        for (double column = g.namsell(); column < g.namselr(); ++column)
            tiles.SetAt(index++, NamTileAt(column * TILE_SIZE, row * TILE_SIZE));
    }
    g.set_allselectednamtiles(tiles);
    if (g.lastcontextselection() == NAMETABLE_CONTEXT)
        g.set_stamptiles(tiles);
}
