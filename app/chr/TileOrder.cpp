// Which order the CHR view shows the pages in, and which tile a view cell shows: 8x16 sprites pair
// the tiles (even above odd, 32 tiles a pair row) only in the modules that show sprites.

#include "chr/Chr.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int TILES_PER_ROW = 16;

}  // namespace

KRL_SCRIPT(Get8x16CHR) { result = krl::Value(g.spr8x16mode()).Truthy() && krl::CallScript(SprModule).Truthy(); }

// (column, row): the tile at a view cell; in 8x16 order the code of the pair the cell belongs to,
// with the page bit set on pages above 0.
KRL_SCRIPT(GetChrTileFromCoord)
{
    const int column = arg(0).Int();
    const int row = arg(1).Int();
    if (!krl::CallScript(Get8x16CHR).Truthy()) {
        result = row * TILES_PER_ROW + column;
        return;
    }
    const double pair = g.chr8x16tiles(column + (row - row % 2) * TILES_PER_ROW).Real();
    result = pair + (g.active_chr() > 0 ? 1 : 0);
}
