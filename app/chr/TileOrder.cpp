// Which order the CHR view shows the pages in, and which tile a view cell shows
// (qor::chr::ViewCellTile): 8x16 sprites pair the tiles only in the modules that show sprites.

#include "chr/Chr.h"
#include "chr/kernels/ViewOrder.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

KRL_SCRIPT(Get8x16CHR) { result = krl::Value(g.spr8x16mode()).Truthy() && krl::CallScript(SprModule).Truthy(); }

// (column, row): the tile at a view cell, -1 off the page.
KRL_SCRIPT(GetChrTileFromCoord)
{
    result
        = qor::chr::ViewCellTile(arg(0).Int(), arg(1).Int(), krl::CallScript(Get8x16CHR).Truthy(), g.active_chr() > 0);
}
